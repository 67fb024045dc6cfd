/*
 * Keeps shared pointers to tweens and moves them once per frame from a late hook on the player.
 * Update advances the list in order, then Sweep drops the tweens that are killed or nested. The
 * group calls collect their tweens with Matching and act on that copy, so the list itself may
 * change meanwhile. While Update runs, _updating makes the kill calls leave the list alone, which
 * keeps its indices valid until the closing Sweep.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/loop/Player.h"

namespace engine {

TweenManager::TweenManager(Player& player) : _player(&player) {
    _hook = player.AddLateHook(hook_order::kTweens, [this] {
        const TimeState& time = _player->GetTime();
        Update(time.deltaTime, time.unscaledDeltaTime);
    });
}

// The hook's lambda holds this, so it has to leave the player before the manager is gone. A
// manager built without a player has no hook to remove.
TweenManager::~TweenManager() {
    if (_player) _player->RemoveLateHook(_hook);
}

void TweenManager::Add(TweenPtr tween) {
    if (tween) _tweens.push_back(std::move(tween));
}

void TweenManager::Replayed(Tween& tween) {
    // Update raises _updates before its loop, so the first step is 1 and a mark of 0 holds nothing
    // back. A tween replayed during step 7 is marked 7, skipped for the rest of that step and
    // moved in step 8.
    tween._heldIn = _updating ? _updates : 0;
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    _updating = true;
    ++_updates;
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        const TweenPtr tween = _tweens[i];  // the vector may grow while the tween runs
        if (!tween->IsActive() || tween->IsNested() || tween->_heldIn == _updates) continue;
        if (!tween->TargetAlive()) {
            // Its target is gone: it dies quietly and never touches it.
            tween->_killed = true;
            tween->_playing = false;
            continue;
        }
        tween->Advance(tween->UnscaledTime() ? unscaledDeltaTime : deltaTime);
    }
    _updating = false;
    Sweep();
}

void TweenManager::Sweep() {
    // Erasing releases just the manager's reference; a tween that a caller still holds lives on.
    _tweens.erase(std::remove_if(_tweens.begin(), _tweens.end(),
                                 [](const TweenPtr& t) { return !t->IsActive() || t->IsNested(); }),
                  _tweens.end());
}

template <class Pred>
std::vector<TweenPtr> TweenManager::Matching(Pred pred) const {
    std::vector<TweenPtr> out;
    for (const auto& t : _tweens)
        if (t->IsActive() && !t->IsNested() && pred(*t)) out.push_back(t);
    return out;
}

int TweenManager::Kill(const TweenId& id, bool complete) {
    // Two unset ids compare equal, so without this test an unset id would kill the tweens that
    // have no id.
    if (std::holds_alternative<std::monostate>(id)) return 0;
    auto found = Matching([&](const Tween& t) { return t.Id() == id; });
    for (auto& t : found) t->Kill(complete);
    if (!_updating) Sweep();
    return static_cast<int>(found.size());
}

int TweenManager::KillTarget(const void* target, bool complete) {
    if (!target) return 0;
    auto found = Matching([&](const Tween& t) { return t.TargetKey() == target; });
    for (auto& t : found) t->Kill(complete);
    if (!_updating) Sweep();
    return static_cast<int>(found.size());
}

void TweenManager::KillAll(bool complete) {
    auto found = Matching([](const Tween&) { return true; });
    for (auto& t : found) t->Kill(complete);
    if (!_updating) Sweep();
}

int TweenManager::Complete(const TweenId& id) {
    auto found = Matching([&](const Tween& t) { return t.Id() == id; });
    for (auto& t : found) t->Complete();
    return static_cast<int>(found.size());
}

int TweenManager::Pause(const TweenId& id) {
    auto found = Matching([&](const Tween& t) { return t.Id() == id; });
    for (auto& t : found) t->Pause();
    return static_cast<int>(found.size());
}

int TweenManager::Play(const TweenId& id) {
    auto found = Matching([&](const Tween& t) { return t.Id() == id; });
    for (auto& t : found) t->Play();
    return static_cast<int>(found.size());
}

bool TweenManager::IsTweening(const TweenId& id) const {
    return !Matching([&](const Tween& t) { return t.Id() == id && t.IsPlaying(); }).empty();
}

bool TweenManager::IsTweeningTarget(const void* target) const {
    return target && !Matching([&](const Tween& t) { return t.TargetKey() == target && t.IsPlaying(); }).empty();
}

size_t TweenManager::Count() const {
    return static_cast<size_t>(std::count_if(_tweens.begin(), _tweens.end(),
                                             [](const TweenPtr& t) { return t->IsActive() && !t->IsNested(); }));
}

}  // namespace engine
