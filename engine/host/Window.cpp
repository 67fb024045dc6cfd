#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/base/QuietStderr.h"
#include "engine/host/Host.h"
#include "engine/host/MousePointer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/UIHostBridge.h"

namespace engine {
namespace {

extern "C" char** environ;

// The desktop's opener with the address as its one argument: no shell ever reads it. The child is reaped
// on a thread of its own so that the frame never waits for it.
void OpenWithDesktopOpener(const std::string& url) {
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::Error("[Window] Cannot run the desktop's opener (xdg-open)");
        return;
    }
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
}

// Longest frame we let through: a stall (a debugger, a dragged window) must not fling every animation.
constexpr float kMaxFrameSeconds = 1.0f / 3.0f;

bool IsInvisibleDriver(const char* name) {
    return SDL_strcasecmp(name, "offscreen") == 0 || SDL_strcasecmp(name, "dummy") == 0 ||
           SDL_strcasecmp(name, "evdev") == 0;
}

struct SdlSession {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~SdlSession() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

}  // namespace

int RunWindow(const HostOptions& options, HostApp& app) {
    ApplyFolders(options);
    if (!CheckCanStart(app)) return 1;
    const std::string headlessHint =
        "To run without a window: " + options.program + " --headless --frames 600 [--screenshot out.png]\n";
    int initialised = 0;
    {
        QuietStderr quiet;  // display client libraries print their probing; SDL's own error is reported below
        initialised = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    }
    if (initialised != 0) {
        std::fprintf(stderr, "%s: cannot open a display: %s\n%s", options.program.c_str(), SDL_GetError(),
                     headlessHint.c_str());
        return 1;
    }
    SdlSession sdl;
    // With no display SDL falls back to a driver that draws nowhere; a window nobody can see is no use,
    // unless someone asked for that driver by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (driver && IsInvisibleDriver(driver) && !(asked && SDL_strcasecmp(asked, driver) == 0)) {
        std::fprintf(stderr, "%s: no display found (only SDL's \"%s\" video driver, which shows nothing).\n%s",
                     options.program.c_str(), driver, headlessHint.c_str());
        return 1;
    }
    sdl.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!sdl.window) {
        Log::Error(std::string("[Window] Cannot create the window: ") + SDL_GetError());
        return 1;
    }
    // Presents wait for the display's refresh where the driver can; without it the frame pacing below holds.
    sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdl.renderer) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_ACCELERATED);
    if (!sdl.renderer) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl.renderer) {
        Log::Error(std::string("[Window] Cannot create a renderer: ") + SDL_GetError());
        return 1;
    }
    // Opened before the player and closed after it, so no source outlives the device.
    struct AudioSession {
        AudioSession() { AudioSystem::OpenDevice(); }
        ~AudioSession() { AudioSystem::Shutdown(); }
    } audio;
    Player player;
    UIHostBridge ui(player, SdlRenderer::ForWindow(sdl.renderer));
    // A landscape or widened window shows the portrait game centred in it.
    Rect frame;
    auto syncSize = [&] {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdl.renderer, &w, &h);
        frame = PortraitFrame(w, h);
        player.SetScreenSize(static_cast<int>(frame.width), static_cast<int>(frame.height));
        ui.SetOutput(w, h, frame);
    };
    syncSize();
    app.Boot(player);

    // Window pixels (top-left origin) to the player's screen pixels (lower-left origin, inside the frame).
    auto toScreen = [&](int x, int y) {
        int ww = 1, wh = 1, ow = 1, oh = 1;
        SDL_GetWindowSize(sdl.window, &ww, &wh);
        SDL_GetRendererOutputSize(sdl.renderer, &ow, &oh);
        float sx = static_cast<float>(ow) / static_cast<float>(std::max(ww, 1));
        float sy = static_cast<float>(oh) / static_cast<float>(std::max(wh, 1));
        return Vec2{static_cast<float>(x) * sx - frame.x,
                    static_cast<float>(oh) - static_cast<float>(y) * sy - frame.y};
    };

    MousePointer mouse(player.Input());
    auto& services = GetHostServices();
    SDL_Window* window = sdl.window;
    services.minimise = [window] { SDL_MinimizeWindow(window); };
    services.openUrl = [](const std::string& url) { OpenWithDesktopOpener(url); };
    auto redraw = [&] {
        if (services.redraw) services.redraw();
    };
    bool running = true, paused = false;
    auto handle = [&](const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                running = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) mouse.Press(toScreen(e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) mouse.Release(toScreen(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION: {
                int ww = 0, wh = 0;
                SDL_GetWindowSize(sdl.window, &ww, &wh);
                const bool inside = e.motion.x >= 0 && e.motion.y >= 0 && e.motion.x < ww && e.motion.y < wh;
                mouse.Move(toScreen(e.motion.x, e.motion.y), (e.motion.state & SDL_BUTTON_LMASK) != 0, inside);
                break;
            }
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                switch (e.key.keysym.sym) {
                    case SDLK_ESCAPE:
                        player.Input().PushKey(Key::Back);
                        break;
                    case SDLK_BACKSPACE:
                        player.Input().PushKey(Key::Backspace);
                        break;
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER:
                        player.Input().PushKey(Key::Enter);
                        break;
                    case SDLK_a:
                        player.Input().PushKey(Key::A);
                        break;
                    default:
                        player.Input().PushKey(Key::Other);
                        break;
                }
                break;
            case SDL_TEXTINPUT:
                player.Input().PushText(e.text.text);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !paused) {
                    paused = true;
                    player.SendPause(true);
                } else if ((e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) &&
                           paused) {
                    paused = false;
                    player.SendPause(false);
                } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    syncSize();
                }
                // The window's pixels were lost or are shown anew: the next frame is drawn whatever changed.
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)
                    redraw();
                if (e.window.event == SDL_WINDOWEVENT_LEAVE || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    mouse.Lost();
                break;
            default:
                break;
        }
    };

    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    unsigned long long drawn = 0;
    bool drewPlaceholder = false;
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
        if (!running) break;
        Uint64 now = SDL_GetPerformanceCounter();
        float dt = std::min(static_cast<float>(now - last) / static_cast<float>(frequency), kMaxFrameSeconds);
        last = now;
        if (!paused) {
            player.RunFrame(dt);
            if (player.QuitRequested()) running = false;
            // --frames also bounds a window run, so a scripted check can see it close by itself.
            if (options.frames && static_cast<long long>(player.GetTime().frameCount) >= *options.frames)
                running = false;
        }
        // Only a frame where something visible changed is drawn and presented; a calm screen costs its
        // frame's logic and nothing more.
        if (services.present) {
            if (services.present()) ++drawn;
        } else if (!drewPlaceholder) {
            SDL_SetRenderDrawColor(sdl.renderer, 0xF4, 0xEF, 0xE6, 0xFF);  // the game's paper tone
            SDL_RenderClear(sdl.renderer);
            SDL_RenderPresent(sdl.renderer);
            drewPlaceholder = true;
        }
        // Frame pacing to the target rate: until the next frame is due the loop sleeps on the event queue, so
        // a touch is taken at once and a calm screen wakes only for its frame clock.
        int fps = player.TargetFrameRate();
        if (fps > 0 && running) {
            const double budget = 1.0 / fps;
            for (;;) {
                const double spent =
                    static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
                if (spent >= budget || !running) break;
                const int ms = std::max(1, static_cast<int>((budget - spent) * 1000.0));
                if (SDL_WaitEventTimeout(&e, ms)) handle(e);
            }
        }
    }
    if (options.stats) PrintStats(static_cast<long long>(player.GetTime().frameCount), drawn);
    player.SendQuit();
    app.Shutdown(player);
    services.minimise = nullptr;
    services.openUrl = nullptr;
    return CheckEndedWell(app) ? 0 : 1;
}

}  // namespace engine
