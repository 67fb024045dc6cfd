/*
 * Drives the scene, routines, input and hooks through one frame in a fixed order, from a delta the
 * host passes in. RunFrame first settles the time values, so everything later in the frame reads
 * the same ones, and sweeps removed hooks at the end. The static Time calls read whichever player
 * is current. Pausing only records a flag and notifies components; RunFrame does not check it.
 */
#include "engine/loop/Player.h"

#include <algorithm>

namespace engine {
namespace {
Player* g_current = nullptr;
}

Player::Player() : _scene(std::make_unique<Scene>(this)) {
    // Ties routines to their owner: once the scene reports a component gone, its routines stop and
    // cannot resume on it.
    _scene->SetComponentGoneCallback([this](Component* c) { _routines.StopOwner(c); });
    g_current = this;
}

Player::~Player() {
    // The scene goes first because its callback uses _routines, and so that components can still
    // reach the services while they are torn down.
    _scene.reset();
    _routines.StopAll();
    // Newest first: a later service may use an earlier one while it goes.
    while (!_services.empty()) _services.pop_back();
    // Another player may have become current since; its pointer must survive.
    if (g_current == this) g_current = nullptr;
}

Player* Player::Current() { return g_current; }
void Player::MakeCurrent() { g_current = this; }

void Player::RunFrame(float deltaSeconds) {
    g_current = this;
    if (!(deltaSeconds >= 0)) deltaSeconds = 0;  // also catches NaN
    _time.unscaledDeltaTime = deltaSeconds;
    // With a delta of 0.02 and a scale of 0.5, time advances by 0.01 and unscaledTime by 0.02. A
    // scale of 0 freezes only the scaled values.
    _time.deltaTime = deltaSeconds * _time.timeScale;
    _time.unscaledTime += deltaSeconds;
    _time.time += _time.deltaTime;
    _time.realtimeSinceStartup += deltaSeconds;
    ++_time.frameCount;
    // Set before any work runs, so the scheduler's time matches the frame's.
    _routines.SetTime(_time.frameCount, _time.time, _time.realtimeSinceStartup);

    _mainThread.Drain();
    RunHooks(_startHooks);
    _input.BeginFrame();
    _scene->UpdateComponents();
    _routines.RunFrameStep();
    _scene->LateUpdateComponents();
    RunHooks(_hooks);
    _routines.RunEndOfFrame();
    _scene->FlushDestroyed();
    // Removal only empties fn. Erasing waits until both lists have run, so the index loops in
    // RunHooks never have entries shift down under them.
    auto removed = [](const Hook& h) { return !h.fn; };
    _hooks.erase(std::remove_if(_hooks.begin(), _hooks.end(), removed), _hooks.end());
    _startHooks.erase(std::remove_if(_startHooks.begin(), _startHooks.end(), removed), _startHooks.end());
}

void Player::RunHooks(std::vector<Hook>& hooks) {
    // Index loop: a hook may add or remove hooks.
    for (size_t i = 0; i < hooks.size(); ++i) {
        std::shared_ptr<std::function<void()>> fn = hooks[i].fn;  // survives the hook removing itself
        if (fn) (*fn)();
    }
}

Player::HookId Player::AddLateHook(int order, std::function<void()> hook) {
    HookId id = _nextHook++;
    // upper_bound places the hook after those of equal order: adding order 100 to 100, 200 puts it
    // between them.
    auto at = std::upper_bound(_hooks.begin(), _hooks.end(), order, [](int o, const Hook& h) { return o < h.order; });
    _hooks.insert(at, Hook{id, order, std::make_shared<std::function<void()>>(std::move(hook))});
    return id;
}

Player::HookId Player::AddStartHook(int order, std::function<void()> hook) {
    HookId id = _nextHook++;
    auto at = std::upper_bound(_startHooks.begin(), _startHooks.end(), order,
                               [](int o, const Hook& h) { return o < h.order; });
    _startHooks.insert(at, Hook{id, order, std::make_shared<std::function<void()>>(std::move(hook))});
    return id;
}

// Both lists draw ids from _nextHook, so an id matches at most one hook. An unknown id does
// nothing.
void Player::RemoveLateHook(HookId id) {
    for (auto* list : {&_hooks, &_startHooks})
        for (auto& h : *list)
            if (h.id == id) h.fn = nullptr;  // swept after the frame
}

void Player::SendPause(bool paused) {
    // Set before the notices go out, so a component asking IsPaused in its handler sees the new
    // state.
    _paused = paused;
    _scene->ForEachLiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Player::SendQuit() {
    _scene->ForEachLiveComponent([](Component& c) { c.OnApplicationQuit(); });
}

// Without a current player these readers return 0, and TimeScale returns 1.
float Time::DeltaTime() { return Player::Current() ? Player::Current()->GetTime().deltaTime : 0.0f; }
float Time::UnscaledDeltaTime() { return Player::Current() ? Player::Current()->GetTime().unscaledDeltaTime : 0.0f; }
double Time::TimeSinceStart() { return Player::Current() ? Player::Current()->GetTime().time : 0.0; }
double Time::UnscaledTime() { return Player::Current() ? Player::Current()->GetTime().unscaledTime : 0.0; }
double Time::RealtimeSinceStartup() {
    return Player::Current() ? Player::Current()->GetTime().realtimeSinceStartup : 0.0;
}
unsigned long long Time::FrameCount() { return Player::Current() ? Player::Current()->GetTime().frameCount : 0; }
float Time::TimeScale() { return Player::Current() ? Player::Current()->GetTime().timeScale : 1.0f; }
void Time::SetTimeScale(float scale) {
    // Dropped when there is no current player; the player itself raises a negative scale to 0.
    if (Player::Current()) Player::Current()->SetTimeScale(scale);
}

}  // namespace engine
