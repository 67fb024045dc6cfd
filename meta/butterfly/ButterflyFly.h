#pragma once
// One butterfly of the scene: flies from waypoint to waypoint along a bent path, heads along it, rests at
// the target in one of three poses and flies on; a tap sends a resting one off at once, or lets a flying
// one skip its next rest. Its star rating shows as glow, particles and a trail. Pooled by the scene page.
#include <array>
#include <functional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Component.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Tweens.h"

namespace engine {
class CanvasGroup;
class Node;
}  // namespace engine

namespace game {

class ButterflyAnimationController;
class ButterflyIcon;
class UIButton;
class Waypoint;
class WaypointSlots;

class ButterflyFly : public engine::Component {
    ENGINE_COMPONENT(ButterflyFly)
public:
    static constexpr float TimeDelay = 5.3f;
    static constexpr float TimeRotate = 0.38f;
    static constexpr float ButterFlyBeginScale = 1.5f;
    static constexpr float ButterFlyScale = 0.56f;
    static constexpr float TimeTrail = 1.5f;
    static constexpr float TimeTrailEnd = 0.8f;
    static constexpr float TimeAlpha = 0.5f;
    static constexpr float TimeDelayFly = 0.2f;
    // The rest poses, degrees about z.
    static constexpr std::array<float, 3> StopAngles{-24, 18, -25};

    ButterflyAnimationController* AnimationController = nullptr;
    ButterflyIcon* Icon = nullptr;
    UIButton* UIButtonButterfly = nullptr;
    engine::AnimationCurve FlyCurve;
    engine::CanvasGroup* CanvasGroupButterfly = nullptr;
    // Rating 2 and up: the particles and the glow; rating 3: its particles and the trail.
    engine::Node* UIParticlesRating2 = nullptr;
    engine::Node* GlowRating2 = nullptr;
    engine::Node* UIParticlesRating3 = nullptr;
    engine::Node* TrailRating3 = nullptr;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpgradeButterFly(int butterflyIndex);
    void SetButterflyInfo(WaypointSlots* waypointSlots, int index, bool isJustCollect);
    void ShowRatingEffect();
    void ReadyFly(bool isJustCollect);
    void ButterFlyFlyToTarget(float delay);
    void OnClickButterFlyButton();
    void HideButterfly(std::function<void()> action);
    void ClearButterfly();
    void KillAni();
    void SetWaypointLockState(bool isLock);
    void SortingLayer(const std::string& layerName, int order);
    float GetTimeFly() const { return _timeFly; }
    float LookAtAngle(engine::Vec3 target) const;
    void WaypointChange();

    int ButterflyIndex() const { return _butterFlyIndex; }
    bool IsFlying() const { return _isFlying; }
    bool IsHiding() const { return _isHiding; }
    Waypoint* CurrentWaypoint() const { return _waypoint; }
    int Style() const { return _butterFlyStyle; }

private:
    void OnArrive();
    // Turns the butterfly to `degrees` over `time` with a kept tween, replayed each turn.
    void TurnTo(engine::TweenerPtr<float>& kept, float degrees, float time, engine::RotateMode mode);
    void StopTurning();

    WaypointSlots* _waypointSlots = nullptr;
    Waypoint* _waypoint = nullptr;
    bool _isFlying = false;
    engine::SequencePtr _sequence;
    // Heading along the path and turning into the rest pose: kept and replayed, so turns allocate nothing.
    engine::TweenerPtr<float> _headingTween;
    engine::TweenerPtr<float> _restTween;
    engine::TweenPtr _hideTween;
    std::vector<engine::Vec3> _paths;
    int _pathPointIndex = 0;
    int _butterFlyStyle = 0;
    int _butterFlyIndex = -1;
    bool _isJustCollect = false;
    bool _isClickButterFly = false;
    bool _isHiding = false;
    float _timeFly = 0;
    bool _subscribed = false;
    bool _tapWired = false;
};

}  // namespace game
