#pragma once
// Advances the clip players, animators and skeletons of one player from its late frame hook, after the
// tweens and before layout.
#include <string>
#include <vector>

namespace engine {

class Player;

class Animated {
public:
    virtual ~Animated() = default;
    virtual void AnimationTick(float deltaTime, float unscaledDeltaTime) = 0;
};

// Components that want clip and skeleton events by name implement this next to the animated component.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const std::string& name) = 0;
};

class AnimationDriver {
public:
    explicit AnimationDriver(Player& player);
    ~AnimationDriver();
    AnimationDriver(const AnimationDriver&) = delete;
    AnimationDriver& operator=(const AnimationDriver&) = delete;

    // The current player's driver; null when no player exists.
    static AnimationDriver* Current();

    void Add(Animated* animated);
    void Remove(Animated* animated);
    void Tick(float deltaTime, float unscaledDeltaTime);

private:
    Player* _player;
    int _hook = 0;
    std::vector<Animated*> _animated;
    int _ticking = 0;
};

}  // namespace engine
