#pragma once
// Holds the running top-level tweens of one player and advances them from its late frame hook
// (after LateUpdate, before layout and drawing).
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Player;

class TweenManager {
public:
    explicit TweenManager(Player& player);
    // Not attached to a player: tweens move only through Update.
    TweenManager() = default;
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // A tween added while tweens are being advanced starts moving in the next frame.
    void Add(TweenPtr tween);
    // A held tween restarted now moves from the step a new one made now would take: while tweens are being
    // advanced, the next frame.
    void Replayed(Tween& tween);
    // One frame: scaled and unscaled deltas.
    void Update(float deltaTime, float unscaledDeltaTime);

    // Returns how many tweens were killed.
    int Kill(const TweenId& id, bool complete = false);
    int KillTarget(const void* target, bool complete = false);
    void KillAll(bool complete = false);
    int Complete(const TweenId& id);
    int Pause(const TweenId& id);
    int Play(const TweenId& id);
    bool IsTweening(const TweenId& id) const;
    bool IsTweeningTarget(const void* target) const;
    // Top-level tweens not killed (kept completed ones included).
    size_t Count() const;

private:
    template <class Pred>
    std::vector<TweenPtr> Matching(Pred pred) const;
    void Sweep();

    Player* _player = nullptr;
    int _hook = 0;
    std::vector<TweenPtr> _tweens;
    bool _updating = false;
    unsigned long long _updates = 0;  // Update calls so far
};

}  // namespace engine
