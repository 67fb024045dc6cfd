#pragma once
// The wing animations of a butterfly: the flight loop, the three rest poses and their take-off. A rest pose
// waits for the end of the wing beat running, so the wings never jump.
#include <string>

#include "engine/object/Component.h"

namespace engine {
class Animator;
}

namespace game {

class ButterflyAnimationController : public engine::Component {
    ENGINE_COMPONENT(ButterflyAnimationController)
public:
    static constexpr const char* AniName = "ButterFlyFly";
    static constexpr const char* AniNameBeginFormat = "ButterFlyStop_begin{0}";
    static constexpr const char* AniNameStopFormat = "ButterFlyStop{0}";

    engine::Animator* AnimatorButterFly = nullptr;
    std::string _nextPlayAniName;

    void PlayDefaultFlyAni();
    void PlayBeginFlyAni(int butterFlyStyle);
    void PlayStopAni(int butterFlyStyle);
    // The fly clip's end of a wing beat.
    void FlyAniCallback();
    std::string CurrentState() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
