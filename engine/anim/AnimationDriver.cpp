/*
 * Ticks the registered objects from a late hook of the player. The list holds raw pointers it does
 * not own, so an object has to remove itself before it is destroyed. During a tick a removal only
 * blanks its slot, which keeps the indexes of the running loop valid.
 */
#include "engine/anim/AnimationDriver.h"

#include <algorithm>

#include "engine/loop/Player.h"

namespace engine {

AnimationDriver::AnimationDriver(Player& player) : _player(&player) {
    _hook = player.AddLateHook(hook_order::kAnimation, [this] {
        const TimeState& t = _player->GetTime();
        Tick(t.deltaTime, t.unscaledDeltaTime);
    });
}

// The hook captures this driver, so it must not outlive it.
AnimationDriver::~AnimationDriver() {
    _player->RemoveLateHook(_hook);
}

AnimationDriver* AnimationDriver::Current() {
    Player* p = Player::Current();
    return p ? &p->Service<AnimationDriver>() : nullptr;
}

void AnimationDriver::Add(Animated* animated) {
    if (animated && std::find(_animated.begin(), _animated.end(), animated) == _animated.end())
        _animated.push_back(animated);
}

void AnimationDriver::Remove(Animated* animated) {
    auto it = std::find(_animated.begin(), _animated.end(), animated);
    if (it == _animated.end()) return;
    if (_ticking)
        *it = nullptr;  // swept after the tick
    else
        _animated.erase(it);
}

void AnimationDriver::Tick(float deltaTime, float unscaledDeltaTime) {
    // A depth count rather than a flag: if a callback ticks again, only the outermost tick sweeps
    // the blanked slots.
    ++_ticking;
    const size_t count = _animated.size();  // added during the tick: next frame
    for (size_t i = 0; i < count; ++i)
        if (Animated* a = _animated[i]) a->AnimationTick(deltaTime, unscaledDeltaTime);
    if (--_ticking == 0) _animated.erase(std::remove(_animated.begin(), _animated.end(), nullptr), _animated.end());
}

}  // namespace engine
