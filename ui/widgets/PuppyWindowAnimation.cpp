/*
 * Runs a dialog's opening and closing by pairing the window's clips with the puppy and paw
 * skeletons. Opening starts the clip and both skeletons at once; closing plays the skeletons'
 * appear animation backwards first and the window's hide clip afterwards. One sequence times the
 * caller's callback, and each new run kills the one before it, so an open and a close never time
 * their callbacks side by side.
 */
#include "ui/widgets/PuppyWindowAnimation.h"

#include "engine/anim/ClipAnimation.h"
#include "engine/anim/SkeletonView.h"
#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"
#include "engine/tween/Tweens.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PuppyWindowAnimation);

namespace {
constexpr float AppearFrom = 0.1f;
constexpr float LeaveFrom = 0.3f;
}  // namespace

void PuppyWindowAnimation::Appear(engine::SkeletonView* view) {
    if (!view) return;
    view->GetNode()->SetActive(true);
    engine::SkeletonState& state = view->AnimationState();
    state.ClearTracks();
    // Skips the first 0.1 s of the 0.5 s animation; the looping idle is queued behind it on the
    // same track.
    if (engine::TrackEntry* e = state.SetAnimation(0, PuppyAppear, false)) e->SetTrackTime(AppearFrom);
    state.AddAnimation(0, PuppyIdle, true, 0);
    view->Refresh();
}

void PuppyWindowAnimation::Leave(engine::SkeletonView* view) {
    if (!view) return;
    engine::SkeletonState& state = view->AnimationState();
    engine::TrackEntry* e = state.SetAnimation(0, PuppyAppear, false);
    // Without the animation there would be no Complete event to hide the node, so it is hidden at
    // once.
    if (!e) {
        view->GetNode()->SetActive(false);
        return;
    }
    e->Reverse = true;
    e->SetTrackTime(LeaveFrom);
    // The view may be destroyed before the animation completes, so the callback holds a handle,
    // not the pointer.
    engine::Handle<engine::SkeletonView> handle(view);
    e->Complete += [handle](engine::TrackEntry*) {
        if (engine::SkeletonView* v = handle.GetLive()) v->GetNode()->SetActive(false);
    };
    view->Refresh();
}

void PuppyWindowAnimation::PlayInAnimation(std::function<void()> callback) {
    engine::Tweens::KillAndReset(_sequence);
    if (puppy) puppy->GetNode()->SetActive(false);
    if (puppyPaw) puppyPaw->GetNode()->SetActive(false);
    if (anim) anim->Play("PageShow");
    Appear(puppy);
    Appear(puppyPaw);
    _sequence = engine::Tweens::MakeSequence();
    _sequence->SetTarget(GetNode());
    _sequence->InsertCallback(InTime, std::move(callback));
}

void PuppyWindowAnimation::PlayOutAnimation(std::function<void()> callback) {
    engine::Tweens::KillAndReset(_sequence);
    Leave(puppy);
    Leave(puppyPaw);
    _sequence = engine::Tweens::MakeSequence();
    _sequence->SetTarget(GetNode());
    engine::Handle<PuppyWindowAnimation> self(this);
    // The window starts to hide at 0.5 s, after the puppy's retreat, and the caller hears at 0.83
    // s, leaving the clip 0.33 s.
    _sequence->InsertCallback(OutClipTime, [self] {
        if (PuppyWindowAnimation* w = self.GetLive(); w && w->anim) w->anim->Play("PageHide");
    });
    _sequence->InsertCallback(OutTime, std::move(callback));
}

void PuppyWindowAnimation::OnDestroy() {
    engine::Tweens::KillAndReset(_sequence);
}

}  // namespace game
