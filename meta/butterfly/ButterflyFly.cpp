/*
 * One butterfly flies from waypoint to waypoint in an endless loop of legs. SetButterflyInfo
 * starts it; ButterFlyFlyToTarget then locks a waypoint, follows a curved path there, rests and
 * calls itself for the next leg. A tap cuts a rest short or skips the coming one. HideButterfly
 * and disabling the component both end in ClearButterfly, which frees the waypoint and switches
 * the node off. _waypoint always has to be the one whose lock this butterfly holds, since locking
 * and unlocking go through it.
 */
#include "meta/butterfly/ButterflyFly.h"

#include <cmath>

#include "core/GameMgr.h"
#include "core/Messager.h"
#include "core/data/ButterflyDataMgr.h"
#include "engine/assets/TemplateFields.h"
#include "engine/loop/Random.h"
#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"
#include "engine/tween/PathTweener.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "meta/butterfly/ButterflyAnimationController.h"
#include "meta/butterfly/ButterflyHandler.h"
#include "meta/butterfly/ButterflyIcon.h"
#include "meta/butterfly/Waypoint.h"
#include "meta/butterfly/WaypointSlots.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "platform/device/VibrateMgr.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIParticles.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ButterflyFly);

using Platform::Analyze::EventBtnClick;

namespace {
const bool kFields = [] {
    engine::TemplateFields::Register<ButterflyFly>([](ButterflyFly& b, engine::TemplateFieldVisitor& v) {
        v.Ref("AnimationController", b.AnimationController);
        v.Ref("Icon", b.Icon);
        v.Ref("UIButtonButterfly", b.UIButtonButterfly);
        v.Ref("CanvasGroupButterfly", b.CanvasGroupButterfly);
        v.NodeField("UIParticlesRating2", b.UIParticlesRating2);
        v.NodeField("GlowRating2", b.GlowRating2);
        v.NodeField("UIParticlesRating3", b.UIParticlesRating3);
        v.NodeField("TrailRating3", b.TrailRating3);
    });
    return true;
}();

void Show(engine::Node* node, bool shown) {
    if (node && node->ActiveSelf() != shown) node->SetActive(shown);
}
}  // namespace

void ButterflyFly::Awake() {
    // The flight eases in and out: slow off the waypoint, quick across, gentle into the next.
    if (!FlyCurve.HasKeys())
        FlyCurve = engine::AnimationCurve({{0, 0, 0, 0.6f}, {0.5f, 0.55f, 1.4f, 1.4f}, {1, 1, 0.6f, 0}});
}

void ButterflyFly::Start() {
    // The template's references are set by now.
    if (!UIButtonButterfly || _tapWired) return;
    _tapWired = true;
    engine::Handle<ButterflyFly> self(this);
    UIButtonButterfly->onClick.AddListener([self] {
        if (ButterflyFly* fly = self.GetLive()) fly->OnClickButterFlyButton();
    });
}

void ButterflyFly::OnEnable() {
    if (_subscribed) return;
    Messager::Add(MessageCmd::OnUpgradeButterFly, this, &ButterflyFly::UpgradeButterFly);
    _subscribed = true;
}

void ButterflyFly::OnDisable() {
    if (_subscribed) Messager::Remove(MessageCmd::OnUpgradeButterFly, this, &ButterflyFly::UpgradeButterFly);
    _subscribed = false;
    // Disabling ends the flight for good: enabling the node again only subscribes, and a new
    // flight needs SetButterflyInfo.
    ClearButterfly();
}

void ButterflyFly::UpgradeButterFly(int butterflyIndex) {
    if (butterflyIndex == _butterFlyIndex) ShowRatingEffect();
}

void ButterflyFly::SetButterflyInfo(WaypointSlots* waypointSlots, int index, bool isJustCollect) {
    // An earlier HideButterfly may have left the alpha at 0.
    if (CanvasGroupButterfly) CanvasGroupButterfly->alpha = 1;
    Show(GetNode(), true);
    _waypointSlots = waypointSlots;
    _butterFlyIndex = index;
    _isJustCollect = isJustCollect;
    _isClickButterFly = false;
    const float scale = isJustCollect ? ButterFlyBeginScale : ButterFlyScale;
    GetNode()->SetLocalScale({scale, scale, scale});
    GetNode()->SetLocalRotationZ(0);
    if (Icon) Icon->SetButterFlyIcon(index, true);
    ShowRatingEffect();
    ReadyFly(isJustCollect);
}

void ButterflyFly::ShowRatingEffect() {
    ButterflyDataMgr* data = ButterflyHandler::Data();
    const int rating = data ? data->GetButterFlyStarRatings(_butterFlyIndex) : 0;
    // Rating 2 shows the first two effects, rating 3 all four, and lower ratings none.
    Show(UIParticlesRating2, rating > 1);
    Show(GlowRating2, rating > 1);
    Show(UIParticlesRating3, rating == 3);
    Show(TrailRating3, rating == 3);
}

void ButterflyFly::ReadyFly(bool isJustCollect) {
    // A butterfly already in the scene is put straight onto a waypoint and leaves at once. One
    // just collected starts from where its node stands, after TimeDelayFly.
    if (!isJustCollect && _waypointSlots) {
        _waypoint = _waypointSlots->GetNextWaypoint();
        if (_waypoint) GetNode()->SetPosition(_waypoint->GetNode()->Position());
    }
    ButterFlyFlyToTarget(isJustCollect ? TimeDelayFly : 0);
}

void ButterflyFly::ButterFlyFlyToTarget(float delay) {
    // While the butterfly fades out no new leg may start, as KillAni below would also kill the
    // fade and its callback.
    if (_isHiding || !_waypointSlots) return;
    // The lock goes through _waypoint, so the old waypoint must be freed before the path callback
    // replaces the pointer.
    SetWaypointLockState(false);
    Waypoint* next = _waypointSlots->GetNextWaypoint();
    if (!next) {
        // No waypoint on screen: the butterfly stays where it is, resting.
        _isFlying = false;
        return;
    }
    _paths =
        _waypointSlots->GetBezierPath(GetNode()->Position(), next, [this](Waypoint* chosen) { _waypoint = chosen; });
    // Relies on the callback having set _waypoint to the chosen target by now.
    SetWaypointLockState(true);
    _pathPointIndex = 0;
    _timeFly = _waypointSlots->GetFlyTime();
    // One style serves the whole leg: it picks the stop animation, the resting angle and the
    // animation for taking off again. The modulo keeps it inside StopAngles.
    _butterFlyStyle = ButterflyHandler::Rand().Range(0, 3) % static_cast<int>(StopAngles.size());
    // The sequence killed here can be the one whose last callback led to this call.
    KillAni();
    _sequence = engine::Tweens::MakeSequence();
    _sequence->SetTarget(this);
    _isFlying = true;
    if (delay > 0) _sequence->AppendInterval(delay);
    engine::PathTweenerPtr path = engine::Tweens::PathMove(GetNode(), _paths, _timeFly);
    path->SetEase(FlyCurve);
    engine::Handle<ButterflyFly> self(this);
    path->OnWaypointChange([self](int /*index*/) {
        if (ButterflyFly* fly = self.GetLive()) fly->WaypointChange();
    });
    _sequence->Append(path);
    // The growth runs beside the path for the same time, so a butterfly just collected reaches
    // full size as it arrives.
    if (_isJustCollect) _sequence->Join(engine::Tweens::Scale(GetNode(), ButterFlyScale, _timeFly));
    _sequence->AppendCallback([self] {
        if (ButterflyFly* fly = self.GetLive()) fly->OnArrive();
    });
    // The turn to the resting angle takes TimeRotate of this wait, which leaves TimeDelay of
    // stillness.
    _sequence->AppendInterval(TimeDelay + TimeRotate);
    _sequence->AppendCallback([self] {
        ButterflyFly* fly = self.GetLive();
        if (!fly) return;
        if (fly->AnimationController) fly->AnimationController->PlayBeginFlyAni(fly->_butterFlyStyle);
        fly->ButterFlyFlyToTarget(0);
    });
}

void ButterflyFly::OnArrive() {
    _isJustCollect = false;
    // A tap during the flight is used up here: the butterfly goes straight on to its next leg
    // without resting.
    if (_isClickButterFly) {
        _isClickButterFly = false;
        if (AnimationController) AnimationController->PlayDefaultFlyAni();
        ButterFlyFlyToTarget(0);
        return;
    }
    if (AnimationController) AnimationController->PlayStopAni(_butterFlyStyle);
    _isFlying = false;
    // The heading and rest tweens turn the same node, so one is paused before the other runs.
    if (_headingTween) _headingTween->Pause();
    TurnTo(_restTween, StopAngles[static_cast<size_t>(_butterFlyStyle)], TimeRotate, engine::RotateMode::Fast);
}

// Turns to an absolute angle from the present one, replaying the kept tween when it is still
// active. The mode counts only when the tween is created, so each kept tween must be used with one
// mode.
void ButterflyFly::TurnTo(engine::TweenerPtr<float>& kept, float degrees, float time, engine::RotateMode mode) {
    if (kept && kept->IsActive()) {
        kept->ChangeValues(GetNode()->LocalRotationZ(), degrees).ChangeDuration(time);
        engine::Tweens::Replay(*kept);
        return;
    }
    // The first turn, or the tween was killed from outside (a kill by target): a new one, kept for reuse.
    kept = engine::Tweens::LocalRotateZ(GetNode(), degrees, time, mode);
    // Without this the tween would be killed on finishing and could not be replayed.
    kept->SetAutoKill(false);
}

void ButterflyFly::StopTurning() {
    if (_headingTween) _headingTween->Pause();
    if (_restTween) _restTween->Pause();
}

void ButterflyFly::WaypointChange() {
    // Counting up first makes the first change aim at point 1, since the index starts at 0. The
    // change after the last point has nothing to aim at and returns.
    ++_pathPointIndex;
    if (_pathPointIndex >= static_cast<int>(_paths.size())) return;
    const float angle = LookAtAngle(_paths[static_cast<size_t>(_pathPointIndex)]);
    if (_restTween) _restTween->Pause();
    // Each turn gets an equal share of the flight: a time of 2 over 4 points gives 0.5.
    const float time = _paths.empty() ? 0 : _timeFly / static_cast<float>(_paths.size());
    TurnTo(_headingTween, GetNode()->LocalRotationZ() + angle, time, engine::RotateMode::FastBeyond360);
}

// Gives the turn, relative to the present rotation, that points the node's local up at the target.
// A target at local (1, 0) gives -90, one at (-1, 0) gives 90, and one straight behind gives 180.
// A target at the node's own position gives 0, which avoids dividing by zero.
float ButterflyFly::LookAtAngle(engine::Vec3 target) const {
    const engine::Vec2 local = GetNode()->InverseTransformPoint(target.xy());
    const float length = std::sqrt(local.x * local.x + local.y * local.y);
    if (length <= 0.00001f) return 0;
    const float nx = local.x / length, ny = local.y / length;
    const float a = std::fabs(std::atan2(nx, ny)) * 180.0f / static_cast<float>(M_PI);
    return nx <= 0 ? a : -a;
}

void ButterflyFly::OnClickButterFlyButton() {
    AnalyzeMgr::SendEventBtnClick(EventBtnClick::BtnNameEnum::BtnNameButterfly,
                                  EventBtnClick::SourceEnum::SourceButterflySceneDlg);
    if (GameMgr::Inst && GameMgr::Inst->VibrateMgr) GameMgr::Inst->VibrateMgr->PlayVibrate(AmplitudeType::Light);
    // At rest the tap starts the next leg at once, and KillAni drops the waiting sequence. In
    // flight it only sets a flag that OnArrive reads.
    if (!_isFlying) {
        if (AnimationController) AnimationController->PlayBeginFlyAni(_butterFlyStyle);
        ButterFlyFlyToTarget(0);
    } else {
        _isClickButterFly = true;
    }
}

void ButterflyFly::HideButterfly(std::function<void()> action) {
    // Set before the fade so that the leg under way can finish but no other begins. With or
    // without a canvas group, the action runs before the butterfly is cleared.
    _isHiding = true;
    engine::Tweens::KillAndReset(_hideTween);
    if (!CanvasGroupButterfly) {
        if (action) action();
        ClearButterfly();
        return;
    }
    _hideTween = engine::UiTweens::Fade(CanvasGroupButterfly, 0, TimeAlpha);
    engine::Handle<ButterflyFly> self(this);
    _hideTween->OnComplete([self, action = std::move(action)] {
        if (action) action();
        // The handle is asked only after the action, which may itself have destroyed this
        // component.
        if (ButterflyFly* fly = self.GetLive()) fly->ClearButterfly();
    });
}

void ButterflyFly::ClearButterfly() {
    KillAni();
    _isHiding = false;
    _isFlying = false;
    // The lock must be released while _waypoint still points at the waypoint.
    SetWaypointLockState(false);
    _waypoint = nullptr;
    // Comes last because switching the node off can run OnDisable, which calls this method again;
    // by then everything is already reset.
    Show(GetNode(), false);
}

void ButterflyFly::KillAni() {
    engine::Tweens::KillAndReset(_sequence);
    // The turning tweens are paused, not killed, so that TurnTo can reuse them on the next leg.
    StopTurning();
    engine::Tweens::KillAndReset(_hideTween);
}

void ButterflyFly::SetWaypointLockState(bool isLock) {
    if (_waypoint) _waypoint->_isLock = isLock;
}

void ButterflyFly::SortingLayer(const std::string& layerName, int order) {
    auto sort = [&layerName](engine::Node* node, int at) {
        if (!node) return;
        if (auto* particles = node->GetComponent<UIParticles>()) particles->SetParticlesOrder(layerName, at);
    };
    // An order of 10 puts the rating 2 particles at 12 and the rating 3 particles and trail at 10.
    // A node without UIParticles is passed over.
    sort(UIParticlesRating2, order + 2);
    sort(UIParticlesRating3, order);
    sort(TrailRating3, order);
}

}  // namespace game
