#pragma once
// Fills the host hooks from a player's UI: where a node is on screen ("tap @Path"), screenshots through
// the software renderer, and presenting frames to the host's renderer. Clears them when it goes.
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Math.h"
#include "engine/loop/Player.h"
#include "engine/render/Renderer.h"

namespace engine {

class UIHostBridge {
public:
    // `frameRenderer` receives every frame that changed; null draws nothing (headless), though with
    // `countFrames` the frames that would have been drawn are still told apart (for --stats).
    UIHostBridge(Player& player, std::unique_ptr<Renderer> frameRenderer, bool countFrames = false);
    ~UIHostBridge();
    UIHostBridge(const UIHostBridge&) = delete;
    UIHostBridge& operator=(const UIHostBridge&) = delete;

    // Renders the current screen offscreen and writes it as PNG.
    bool Screenshot(const std::string& file);
    // The host's whole output (pixels) and the part of it the player's screen fills (PortraitFrame):
    // frames and screenshots are of the whole output, the sides in the clear colour.
    void SetOutput(int width, int height, const Rect& frame);

    // The screen point a script's "tap @Path" (mustBeOnTop) or "drag @From @To" uses, or why there is none.
    std::optional<Vec2> Locate(const std::string& path, bool mustBeOnTop, std::string* why);

private:
    Player& _player;
    std::unique_ptr<Renderer> _frameRenderer;
    int _outputWidth = 0, _outputHeight = 0;  // 0: the player's screen
    std::optional<Rect> _frame;
    NullRenderer _counting{1, 1};
};

}  // namespace engine
