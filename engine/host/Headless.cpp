#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/host/Host.h"
#include "engine/host/Script.h"
#include "engine/io/Paths.h"
#include "engine/loop/Clock.h"
#include "engine/ui/UIHostBridge.h"

namespace engine {

HostServices& GetHostServices() {
    static HostServices services;
    return services;
}

void ApplyFolders(const HostOptions& options) {
    if (!options.saveDir.empty()) Paths::SetPersistentDataPath(options.saveDir);
    if (!options.dataDir.empty()) Paths::SetStreamingAssetsPath(options.dataDir);
}

void PrintStats(long long framesRun, unsigned long long framesDrawn) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    std::printf("stats: frames run %lld, frames drawn %llu, cpu time %.3f s\n", framesRun, framesDrawn,
                seconds(usage.ru_utime) + seconds(usage.ru_stime));
    std::fflush(stdout);
}

bool CheckCanStart(HostApp& app) {
    std::string problem;
    if (app.CanStart(&problem)) return true;
    std::fprintf(stderr, "%s\n", problem.c_str());
    return false;
}

Rect PortraitFrame(int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float portraitWidth = std::round(h * kReferenceWidth / kReferenceHeight);
    if (w <= portraitWidth) return {0, 0, w, h};
    return {std::floor((w - portraitWidth) / 2), 0, portraitWidth, h};
}

bool CheckEndedWell(HostApp& app) {
    std::string problem;
    if (app.EndedWell(&problem)) return true;
    std::fprintf(stderr, "%s\n", problem.c_str());
    return false;
}

namespace {

// Drives the player at a fixed step; every clock the game reads advances by that step.
class HeadlessRunner {
public:
    HeadlessRunner(const HostOptions& options, Player& player, ManualDeviceClock& device, ManualRealClock& real)
        : _options(options), _player(player), _device(device), _real(real), _start(device.Now()) {}

    // False once the game asked to quit.
    bool Step() {
        // Clocks are set from the step count, so float steps do not drift over long runs.
        ++_steps;
        double elapsed = static_cast<double>(_steps) * _options.dt;
        _device.Set(_start + TimeSpan::FromSeconds(elapsed));
        _real.Set(elapsed);
        if (_paused) return true;  // in the background the app does not tick
        _player.RunFrame(_options.dt);
        if (auto& present = GetHostServices().present; present && present()) ++_drawn;
        return !_player.QuitRequested();
    }

    bool Frames(long long n) {
        for (long long i = 0; i < n; ++i)
            if (!Step()) return false;
        return true;
    }

    unsigned long long FramesDrawn() const { return _drawn; }

    long long FramesFor(double seconds) const {
        return static_cast<long long>(std::ceil(seconds / _options.dt - 1e-9));
    }

    Vec2 ToScreen(Vec2 reference) const {
        return {reference.x * _player.ScreenWidth() / kReferenceWidth,
                reference.y * _player.ScreenHeight() / kReferenceHeight};
    }

    // A tap must land on its node; a drag's ends need only be shown (a drag runs over what lies on top).
    std::optional<Vec2> Resolve(const std::string& node, Vec2 reference, int line, bool mustBeOnTop) const {
        if (node.empty()) return ToScreen(reference);
        auto& locate = GetHostServices().locateNode;
        std::string why = "no node at @" + node;
        std::optional<Vec2> p = locate ? locate(node, mustBeOnTop, &why) : std::nullopt;
        if (!p) Log::Error("[Headless] script line " + std::to_string(line) + ": " + why);
        return p;
    }

    // Returns false when the script must stop (quit, or the game quit).
    bool Run(const ScriptCommand& c, bool* failed) {
        using K = ScriptCommand::Kind;
        InputState& input = _player.Input();
        switch (c.kind) {
            case K::Frames:
                return Frames(c.frames);
            case K::Wait:
                return Frames(FramesFor(c.seconds));
            case K::Tap: {
                auto p = Resolve(c.fromNode, c.from, c.line, true);
                if (!p) return !(*failed = true);
                input.PushPointer(PointerPhase::Down, *p);
                if (!Step()) return false;
                input.PushPointer(PointerPhase::Up, *p);
                return Step();
            }
            case K::Drag: {
                auto a = Resolve(c.fromNode, c.from, c.line, false);
                auto b = Resolve(c.toNode, c.to, c.line, false);
                if (!a || !b) return !(*failed = true);
                long long steps = std::max<long long>(1, FramesFor(c.seconds));
                input.PushPointer(PointerPhase::Down, *a);
                if (!Step()) return false;
                for (long long i = 1; i <= steps; ++i) {
                    float t = static_cast<float>(i) / static_cast<float>(steps);
                    input.PushPointer(PointerPhase::Move, Vec2::Lerp(*a, *b, t));
                    if (!Step()) return false;
                }
                input.PushPointer(PointerPhase::Up, *b);
                return Step();
            }
            case K::KeyBack:
                input.PushKey(Key::Back);
                return Step();
            case K::Pause:
                if (!_paused) {
                    _player.SendPause(true);
                    _paused = true;
                }
                return true;
            case K::Resume:
                if (_paused) {
                    _paused = false;
                    _player.SendPause(false);
                }
                return true;
            case K::Screenshot: {
                auto& shot = GetHostServices().screenshot;
                if (!shot || !shot(c.file)) {
                    Log::Error("[Headless] script line " + std::to_string(c.line) + ": could not write screenshot " +
                               c.file);
                    *failed = true;
                }
                return true;
            }
            case K::Quit:
                return false;
        }
        return true;
    }

private:
    const HostOptions& _options;
    Player& _player;
    ManualDeviceClock& _device;
    ManualRealClock& _real;
    DateTime _start;
    long long _steps = 0;
    unsigned long long _drawn = 0;
    bool _paused = false;
};

}  // namespace

int RunHeadless(const HostOptions& options, HostApp& app) {
    ApplyFolders(options);
    if (!CheckCanStart(app)) return 1;
    std::optional<Script> script;
    if (!options.scriptPath.empty()) {
        std::string error;
        script = Script::Load(options.scriptPath, &error);
        if (!script) {
            Log::Error("[Headless] " + error);
            return 2;
        }
    }
    DateTime start = Clock::Now();
    if (!options.now.empty()) {
        auto parsed = DateTime::Parse(options.now);
        if (!parsed) {
            Log::Error("[Headless] --now needs YYYY-MM-DDTHH:MM:SS, not '" + options.now + "'");
            return 2;
        }
        start = *parsed;
    }
    ManualDeviceClock device(start);
    ManualRealClock real;
    ScopedClocks clocks(&device, &real);

    int exitCode = 0;
    {
        Player player;
        const int width = options.sizeGiven ? options.width : static_cast<int>(kReferenceWidth);
        const int height = options.sizeGiven ? options.height : static_cast<int>(kReferenceHeight);
        const Rect frame = PortraitFrame(width, height);
        player.SetScreenSize(static_cast<int>(frame.width), static_cast<int>(frame.height));
        // Draw lists are built every frame; pixels only for screenshots. With --stats the frames that changed
        // are told apart, as the window would draw them.
        UIHostBridge ui(player, nullptr, options.stats);
        ui.SetOutput(width, height, frame);  // screenshots are of the whole screen
        app.Boot(player);
        HeadlessRunner runner(options, player, device, real);
        bool failed = false;
        if (script) {
            for (const auto& command : script->commands)
                if (!runner.Run(command, &failed)) break;
        } else {
            runner.Frames(options.frames.value_or(600));
        }
        player.SendQuit();
        if (options.stats) PrintStats(static_cast<long long>(player.GetTime().frameCount), runner.FramesDrawn());
        if (!options.screenshotPath.empty()) {
            auto& shot = GetHostServices().screenshot;
            if (!shot || !shot(options.screenshotPath)) {
                Log::Error("[Headless] could not write screenshot " + options.screenshotPath);
                failed = true;
            }
        }
        app.Shutdown(player);
        if (!CheckEndedWell(app)) failed = true;
        exitCode = failed ? 1 : 0;
    }
    return exitCode;
}

}  // namespace engine
