#pragma once
// Runs the scene one frame at a time from a delta the host gives:
//   main-thread queue, input, Update, routines, LateUpdate, late hooks (tweens, layout, drawing),
//   end-of-frame routines, deferred destroys.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/loop/Input.h"
#include "engine/loop/MainThreadQueue.h"
#include "engine/loop/Routine.h"
#include "engine/loop/Time.h"
#include "engine/object/Scene.h"

namespace engine {

// Order keys of the late hooks; later layers register between or after these.
namespace hook_order {
inline constexpr int kTweens = 100;
inline constexpr int kAnimation = 150;
inline constexpr int kLayout = 200;
inline constexpr int kDraw = 300;
}  // namespace hook_order

class Player {
public:
    Player();
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // The player whose frame is running, or the last one made (Time, Input and the like read it).
    static Player* Current();
    void MakeCurrent();

    Scene& GetScene() { return *_scene; }
    RoutineScheduler& Routines() { return _routines; }
    InputState& Input() { return _input; }
    MainThreadQueue& MainThread() { return _mainThread; }
    const TimeState& GetTime() const { return _time; }
    void SetTimeScale(float scale) { _time.timeScale = scale < 0 ? 0 : scale; }

    // One whole frame; `deltaSeconds` is unscaled (the host measures it or uses a fixed step).
    void RunFrame(float deltaSeconds);

    using HookId = int;
    // Called every frame after LateUpdate, in `order` (ties keep registration order).
    HookId AddLateHook(int order, std::function<void()> hook);
    void RemoveLateHook(HookId id);
    // Called every frame right after the main-thread queue, before input (message delivery from the
    // device side). Removed with RemoveLateHook too: ids are shared.
    HookId AddStartHook(int order, std::function<void()> hook);

    // Application notices, delivered to every live component.
    void SendPause(bool paused);
    void SendQuit();
    bool IsPaused() const { return _paused; }

    // The game asks to end; the host sees it and quits.
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

    // A service of a later layer (tweens, animation) that lives as long as this player: made on first use
    // with `T(Player&)`, destroyed after the scene when the player goes.
    template <class T>
    T& Service() {
        static const char key = 0;
        for (auto& s : _services)
            if (s.key == &key) return *static_cast<T*>(s.object.get());
        auto owned = std::shared_ptr<T>(new T(*this));
        T* raw = owned.get();
        _services.push_back(ServiceSlot{&key, std::move(owned)});
        return *raw;
    }

    // Screen size in pixels (the host keeps it current).
    int ScreenWidth() const { return _screenWidth; }
    int ScreenHeight() const { return _screenHeight; }
    void SetScreenSize(int width, int height) {
        _screenWidth = width;
        _screenHeight = height;
    }

private:
    struct Hook {
        HookId id;
        int order;
        std::shared_ptr<std::function<void()>> fn;
    };

    static void RunHooks(std::vector<Hook>& hooks);
    struct ServiceSlot {
        const void* key;
        std::shared_ptr<void> object;
    };

    // Declared first so the scene (and its components' routines) go before the scheduler.
    RoutineScheduler _routines;
    std::vector<ServiceSlot> _services;
    InputState _input;
    MainThreadQueue _mainThread;
    std::unique_ptr<Scene> _scene;
    TimeState _time;
    std::vector<Hook> _hooks;
    std::vector<Hook> _startHooks;
    HookId _nextHook = 1;
    bool _paused = false;
    bool _quitRequested = false;
    int _targetFrameRate = 60;
    int _screenWidth = 1080;
    int _screenHeight = 1920;
};

}  // namespace engine
