#pragma once
// Hosts run a player: the window host from SDL2 events and the wall clock, the headless host from a fixed
// step and an optional script. The game plugs in through HostApp.
#include <functional>
#include <optional>
#include <string>

#include "engine/base/Math.h"
#include "engine/host/Options.h"
#include "engine/loop/Player.h"

namespace engine {

class HostApp {
public:
    virtual ~HostApp() = default;
    // Asked once the folders are set and before anything is created or written: false, with one line in
    // `problem` saying what is missing, when the app must not start. The host then exits with 1.
    virtual bool CanStart(std::string* /*problem*/) { return true; }
    // Builds the first scene (the launcher and whatever it needs).
    virtual void Boot(Player& player) = 0;
    // After the quit notice, before the player goes.
    virtual void Shutdown(Player& /*player*/) {}
    // Asked after Shutdown: false, with one line in `problem`, when the run lost something the player
    // should know of (its last save failed). The host prints the line and exits with 1.
    virtual bool EndedWell(std::string* /*problem*/) { return true; }
};

// Hooks later layers fill in: where a node is on screen (for "tap @Path"), and writing a screenshot.
struct HostServices {
    // The screen point (pixels) of the active node at `path`; nothing, with `why` saying so, when there is
    // none, it is hidden or takes no touches, or (`mustBeOnTop`) something else lies over it there.
    std::function<std::optional<Vec2>(const std::string& path, bool mustBeOnTop, std::string* why)> locateNode;
    std::function<bool(const std::string& file)> screenshot;
    // Draws the frame when something on it changed since the last one drawn; true when it drew. The window
    // host calls it after every frame, the headless one only to count (--stats).
    std::function<bool()> present;
    // The next present draws whatever (the window was uncovered or resized).
    std::function<void()> redraw;
    // The window host's: the app leaves the foreground (the window is minimised), and an address goes to the
    // desktop's opener. Unset headless, where the device only logs them.
    std::function<void()> minimise;
    std::function<void(const std::string& url)> openUrl;
};

// What --stats prints at exit: the frames run, the frames drawn and the process's CPU time.
void PrintStats(long long framesRun, unsigned long long framesDrawn);

HostServices& GetHostServices();

// Reference resolution of the UI (portrait).
inline constexpr float kReferenceWidth = 1080.0f;
inline constexpr float kReferenceHeight = 1920.0f;

// The part of a screen of `width` x `height` pixels the game draws into (lower-left origin): all of it
// for a portrait screen; on one wider than the reference's shape, the full height and a portrait width,
// centred, the sides left to the clear colour. The game never sees a landscape screen.
Rect PortraitFrame(int width, int height);

// Runs until the frames or the script run out, or the game quits; returns the process exit code.
int RunHeadless(const HostOptions& options, HostApp& app);
int RunWindow(const HostOptions& options, HostApp& app);

// Applies --save-dir and --data-dir.
void ApplyFolders(const HostOptions& options);
// The app's CanStart; on a refusal its line goes to stderr. False when the host must exit.
bool CheckCanStart(HostApp& app);
// The app's EndedWell; on a problem its line goes to stderr. False when the host must exit with 1.
bool CheckEndedWell(HostApp& app);

}  // namespace engine
