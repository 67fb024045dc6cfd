/*
 * Collects the effect behaviours below its node once, hides them, and runs each as a routine on a
 * request filled from the behaviour's own settings. Show builds the request and places the node,
 * then PreviewRoutine steps through delay, enter, stay, tweens and exit. RecyclePfx and IsPlaying
 * work from the routine map, keyed by request id, whose entry goes when a preview is stopped or
 * reaches its end.
 */
#include "ui/effects/PfxPreview.h"

#include "engine/object/ComponentFactory.h"
#include "engine/tween/Tweens.h"
#include "ui/effects/AbstractPfxManager.h"
#include "ui/effects/PfxPos.h"
#include "ui/effects/PfxType.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PfxPreview);

void PfxPreview::Start() {
    if (!_collected) Collect();
}

// Runs once, from whichever comes first of Start and the show button. A later search would miss
// the nodes hidden here, as it skips inactive ones.
void PfxPreview::Collect() {
    _collected = true;
    std::vector<PfxBehaviour*> found;
    GetNode()->GetComponentsInChildren(found, false);
    _pfxBehaviours.clear();
    _pfxBehaviours.reserve(found.size());
    for (PfxBehaviour* b : found) {
        _pfxBehaviours.emplace_back(b);
        b->GetNode()->SetActive(false);
    }
}

void PfxPreview::OnClickShowBtn() {
    if (!_collected) Collect();
    for (const auto& handle : _pfxBehaviours)
        if (PfxBehaviour* b = handle.GetLive()) Show(b);
}

PfxInfo PfxPreview::Show(PfxBehaviour* behaviour) {
    PfxInfo info(PfxType::TokenCollect);
    info.OriginScale = {1, 1, 1};
    info.TargetScale = {1, 1, 1};
    // With no behaviour the caller gets the bare request back and no routine starts.
    if (!behaviour) return info;
    behaviour->ApplyPlacement(info);
    behaviour->ApplyTimings(info);
    engine::Node* node = behaviour->GetNode();
    if (auto* pos = node->GetComponent<PfxPos>()) {
        if (pos->OriginPos) node->SetPosition(pos->OriginPos->Position());
        if (pos->TargetPos) info.TargetPos = pos->TargetPos->Position();
    }
    // An unset scale falls back to 1; a set one gives x and y, while z stays at 1.
    if (PfxInfo::Equal(info.OriginScale, PfxInfo::InvalidScale))
        node->SetLocalScale({1, 1, 1});
    else
        node->SetLocalScale({info.OriginScale.x, info.OriginScale.y, 1});
    if (info.Rotation > -1) node->SetLocalRotationZ(info.Rotation);
    const uint32_t id = info.Id;
    const engine::RoutineId routine = StartRoutine(PreviewRoutine(info, behaviour));
    if (routine != 0) _routines[id] = routine;
    return info;
}

void PfxPreview::RecyclePfx(const PfxInfo& info) {
    auto it = _routines.find(info.Id);
    if (it == _routines.end()) return;
    const engine::RoutineId routine = it->second;
    _routines.erase(it);
    StopRoutine(routine);
}

// The game's show routine, but the node shows before its enter hook even without a delay, a looping effect
// ends after its duration like any other, and at the end the node is hidden, not recycled.
engine::Routine PfxPreview::PreviewRoutine(PfxInfo r, engine::Handle<PfxBehaviour> handle) {
    const uint32_t id = r.Id;
    if (r.DelayTime > 0) {
        handle->GetNode()->SetActive(false);
        engine::WaitSeconds delay(r.DelayTime);
        co_await delay;
        // The node can be destroyed while the routine waits, so the handle is checked again after
        // each wait.
        if (!handle.GetLive()) co_return;
    }
    handle->GetNode()->SetActive(true);
    handle->OnEnter(r);
    if (r.StayTime > 0) {
        engine::WaitSeconds stay(r.StayTime);
        co_await stay;
    }
    if (!handle.GetLive()) co_return;
    AbstractPfxManager::StartTweens(r, handle->GetNode());
    if (r.Duration > 0) {
        engine::WaitSeconds duration(r.Duration);
        co_await duration;
    } else {
        // A zero duration still leaves one frame between starting the tweens and calling OnExit.
        co_await engine::NextFrame();
    }
    if (!handle.GetLive()) co_return;
    handle->OnExit();
    if (r.OnFinish && handle.GetLive()) r.OnFinish(handle.Get());
    if (r.DelayDestroy > 0) {
        engine::WaitSeconds linger(r.DelayDestroy);
        co_await linger;
    }
    _routines.erase(id);
    if (PfxBehaviour* b = handle.GetLive()) {
        // A looping move would go on under the hidden node.
        engine::Tweens::KillTarget(b->GetNode());
        b->GetNode()->SetActive(false);
    }
}

}  // namespace game
