/*
 * Drives a butterfly's wings through an Animator on the same node or one assigned beforehand.
 * Flight and take-off play at once, while a rest pose is only noted in _nextPlayAniName and
 * started by FlyAniCallback when a flight beat ends. Awake installs the callback that makes this
 * hand-over work. Starting a flight or take-off clears the noted name, so the latest request wins.
 */
#include "meta/butterfly/ButterflyAnimationController.h"

#include <nlohmann/json.hpp>

#include "core/D.h"
#include "engine/anim/Animator.h"
#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ButterflyAnimationController);

namespace {
// The wing beats, as data: a quick flight loop, three slow rest poses and a one-beat take-off from each
// into the flight. The wings fold toward the body by their x scale.
constexpr const char* WingStates =
    R"json({"default":"ButterFlyFly","clips":[{"name":"fly","length":0.28,"loop":true,"tracks":[{"path":"Icon/Left","property":"localScale.x","keys":[[0,1.0],[0.14,0.3],[0.28,1.0]]},{"path":"Icon/MidLeft","property":"localScale.x","keys":[[0,1.0],[0.14,0.85],[0.28,1.0]]},{"path":"Icon/Right","property":"localScale.x","keys":[[0,-1.0],[0.14,-0.3],[0.28,-1.0]]},{"path":"Icon/MidRight","property":"localScale.x","keys":[[0,-1.0],[0.14,-0.85],[0.28,-1.0]]}]},{"name":"stop1","length":1.6,"loop":true,"tracks":[{"path":"Icon/Left","property":"localScale.x","keys":[[0,1.0],[0.8,0.75],[1.6,1.0]]},{"path":"Icon/MidLeft","property":"localScale.x","keys":[[0,1.0],[0.8,0.85],[1.6,1.0]]},{"path":"Icon/Right","property":"localScale.x","keys":[[0,-1.0],[0.8,-0.75],[1.6,-1.0]]},{"path":"Icon/MidRight","property":"localScale.x","keys":[[0,-1.0],[0.8,-0.85],[1.6,-1.0]]}]},{"name":"begin1","length":0.2,"loop":false,"tracks":[{"path":"Icon/Left","property":"localScale.x","keys":[[0,1.0],[0.1,0.25],[0.2,1.0]]},{"path":"Icon/MidLeft","property":"localScale.x","keys":[[0,1.0],[0.1,0.85],[0.2,1.0]]},{"path":"Icon/Right","property":"localScale.x","keys":[[0,-1.0],[0.1,-0.25],[0.2,-1.0]]},{"path":"Icon/MidRight","property":"localScale.x","keys":[[0,-1.0],[0.1,-0.85],[0.2,-1.0]]}]},{"name":"stop2","length":2.2,"loop":true,"tracks":[{"path":"Icon/Left","property":"localScale.x","keys":[[0,1.0],[1.1,0.6],[2.2,1.0]]},{"path":"Icon/MidLeft","property":"localScale.x","keys":[[0,1.0],[1.1,0.85],[2.2,1.0]]},{"path":"Icon/Right","property":"localScale.x","keys":[[0,-1.0],[1.1,-0.6],[2.2,-1.0]]},{"path":"Icon/MidRight","property":"localScale.x","keys":[[0,-1.0],[1.1,-0.85],[2.2,-1.0]]}]},{"name":"begin2","length":0.2,"loop":false,"tracks":[{"path":"Icon/Left","property":"localScale.x","keys":[[0,1.0],[0.1,0.25],[0.2,1.0]]},{"path":"Icon/MidLeft","property":"localScale.x","keys":[[0,1.0],[0.1,0.85],[0.2,1.0]]},{"path":"Icon/Right","property":"localScale.x","keys":[[0,-1.0],[0.1,-0.25],[0.2,-1.0]]},{"path":"Icon/MidRight","property":"localScale.x","keys":[[0,-1.0],[0.1,-0.85],[0.2,-1.0]]}]},{"name":"stop3","length":1.2,"loop":true,"tracks":[{"path":"Icon/Left","property":"localScale.x","keys":[[0,1.0],[0.6,0.85],[1.2,1.0]]},{"path":"Icon/MidLeft","property":"localScale.x","keys":[[0,1.0],[0.6,0.85],[1.2,1.0]]},{"path":"Icon/Right","property":"localScale.x","keys":[[0,-1.0],[0.6,-0.85],[1.2,-1.0]]},{"path":"Icon/MidRight","property":"localScale.x","keys":[[0,-1.0],[0.6,-0.85],[1.2,-1.0]]}]},{"name":"begin3","length":0.2,"loop":false,"tracks":[{"path":"Icon/Left","property":"localScale.x","keys":[[0,1.0],[0.1,0.25],[0.2,1.0]]},{"path":"Icon/MidLeft","property":"localScale.x","keys":[[0,1.0],[0.1,0.85],[0.2,1.0]]},{"path":"Icon/Right","property":"localScale.x","keys":[[0,-1.0],[0.1,-0.25],[0.2,-1.0]]},{"path":"Icon/MidRight","property":"localScale.x","keys":[[0,-1.0],[0.1,-0.85],[0.2,-1.0]]}]}],"states":[{"name":"ButterFlyFly","clip":"fly","loop":true},{"name":"ButterFlyStop1","clip":"stop1","loop":true},{"name":"ButterFlyStop_begin1","clip":"begin1","next":"ButterFlyFly"},{"name":"ButterFlyStop2","clip":"stop2","loop":true},{"name":"ButterFlyStop_begin2","clip":"begin2","next":"ButterFlyFly"},{"name":"ButterFlyStop3","clip":"stop3","loop":true},{"name":"ButterFlyStop_begin3","clip":"begin3","next":"ButterFlyFly"}]})json";
}  // namespace

void ButterflyAnimationController::Awake() {
    if (!AnimatorButterFly) AnimatorButterFly = GetNode()->GetComponent<engine::Animator>();
    if (!AnimatorButterFly) return;
    // An animator that already has states keeps them. The built-in text must stay valid JSON,
    // since parse throws otherwise, and its state names must match AniName and the two name
    // formats.
    if (AnimatorButterFly->states.empty()) AnimatorButterFly->LoadJson(nlohmann::json::parse(WingStates));
    // The callback is stored in the animator, so it holds a handle instead of a bare pointer and
    // does nothing once the controller is gone.
    engine::Handle<ButterflyAnimationController> self(this);
    AnimatorButterFly->onStateEnd = [self](const std::string& state) {
        ButterflyAnimationController* c = self.GetLive();
        // Only the end of a flight beat counts. Ends of rest and take-off states are ignored; the
        // built-in data itself leads each take-off into the flight through "next".
        if (c && state == AniName) c->FlyAniCallback();
    };
}

void ButterflyAnimationController::PlayDefaultFlyAni() {
    // Cancels a rest pose that was asked for but hasn't begun; otherwise the next beat's end would
    // stop the wings again.
    _nextPlayAniName.clear();
    if (AnimatorButterFly) AnimatorButterFly->Play(AniName);
}

// Styles count from 0 and state names from 1: style 0 plays "ButterFlyStop_begin1". The built-in
// data has three poses, so the style must be 0 to 2; 3 would ask for a state it doesn't contain.
void ButterflyAnimationController::PlayBeginFlyAni(int butterFlyStyle) {
    _nextPlayAniName.clear();
    if (AnimatorButterFly) AnimatorButterFly->Play(D::SafeFormat(AniNameBeginFormat, butterFlyStyle + 1));
}

// Plays nothing yet: style 1 stores "ButterFlyStop2", which starts when the running flight beat
// ends, at most 0.28 seconds later with the built-in clip at normal speed. A second call before
// then replaces the first.
void ButterflyAnimationController::PlayStopAni(int butterFlyStyle) {
    _nextPlayAniName = D::SafeFormat(AniNameStopFormat, butterFlyStyle + 1);
}

void ButterflyAnimationController::FlyAniCallback() {
    if (_nextPlayAniName.empty()) return;
    std::string next;
    // The swap empties the field before Play, so a request is used once and later beats don't
    // restart the pose.
    next.swap(_nextPlayAniName);
    if (AnimatorButterFly) AnimatorButterFly->Play(next);
}

std::string ButterflyAnimationController::CurrentState() const {
    if (!AnimatorButterFly) return {};
    // Gives the first state in list order that the animator reports being in, or an empty string
    // when there is none or no animator.
    for (const auto& state : AnimatorButterFly->states)
        if (AnimatorButterFly->IsInState(state.name)) return state.name;
    return {};
}

// A butterfly shown again starts in flight, whatever pose it had; a rest noted before it was
// hidden is dropped here, as OnDisable leaves that name alone.
void ButterflyAnimationController::OnEnable() {
    _nextPlayAniName.clear();
    PlayDefaultFlyAni();
}

void ButterflyAnimationController::OnDisable() {
    if (AnimatorButterFly) AnimatorButterFly->ResetTrigger(AniName);
}

}  // namespace game
