/*
 * Plays the puppy's animations and pairs them with lines in its bubble. The ShowPuppy line methods
 * choose a text and a state, then set the state and show the translated text. One-shot states
 * queue the resting loop behind them, and that loop's start moves _state back to Idle2. _isActive,
 * set by ShowPuppy and cleared by HidePuppy, gates states, lines and taps, so ShowPuppy must come
 * before any of them.
 */
#include "ui/widgets/PuppyController.h"

#include "core/GameMgr.h"
#include "core/LocaleMgr.h"
#include "core/SkeletonAnimExtension.h"
#include "core/sound/SoundMgr.h"
#include "engine/anim/SkeletonView.h"
#include "engine/loop/Random.h"
#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"
#include "ui/widgets/ButtonExtension.h"
#include "ui/widgets/ChatBarItem.h"
#include "ui/widgets/PuppySkeleton.h"
#include "ui/widgets/UIButton.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PuppyController);

namespace {
// n uniform in first .. last, both ends included.
std::string Key(const char* stem, int first, int last) {
    return stem + std::to_string(engine::Random::Shared().Range(first, last + 1));
}
}  // namespace

void PuppyController::Init(std::function<void()> onClickPuppy) {
    _onClickPuppy = std::move(onClickPuppy);
    if (puppy && !puppy->GetSkeletonData()) puppy->SetSkeletonData(PuppySkeleton::Puppy());
    if (button) {
        // Cleared first so that a second Init does not make one tap count twice. Taps go through
        // OnClickPuppy, which ignores them while the puppy is hidden.
        ButtonExtension::RemoveAllListeners(button);
        ButtonExtension::AddListener(button, [this] { OnClickPuppy(); });
    }
    if (chatBarItem) chatBarItem->Init([this] { OnClickPuppy(); });
    HidePuppy();
}

// Removes the button's listener, which holds a raw `this`, and releases the bubble.
void PuppyController::Release() {
    if (chatBarItem) chatBarItem->Release();
    if (button) ButtonExtension::RemoveAllListeners(button);
}

// Starts no animation and leaves _state as it was; a SetState or a line does that.
void PuppyController::ShowPuppy() {
    _isActive = true;
    GetNode()->SetActive(true);
}

void PuppyController::HidePuppy() {
    _isActive = false;
    GetNode()->SetActive(false);
}

void PuppyController::ShowTip(const std::string& text, float duration, bool showRedDot, float extraHeight) {
    if (!_isActive || !chatBarItem) return;
    chatBarItem->Show(text, duration, showRedDot, TipDelay, extraHeight);
}

void PuppyController::HideTip() {
    if (chatBarItem) chatBarItem->Hide();
}

void PuppyController::OnClickPuppy() {
    if (!_isActive) return;
    if (_onClickPuppy) _onClickPuppy();
}

bool PuppyController::IsIdle() const {
    return _state == PuppyState::Idle || _state == PuppyState::Idle1 || _state == PuppyState::Idle2;
}

void PuppyController::SetState(PuppyState state) {
    if (!_isActive || !puppy) return;
    // None changes only this value and leaves the track playing what it was.
    _state = state;
    engine::SkeletonState& track = puppy->AnimationState();
    switch (state) {
        case PuppyState::Idle:
            track.SetAnimation(0, idle, true);
            break;
        case PuppyState::Idle1:
            track.SetAnimation(0, idle1, true);
            break;
        case PuppyState::Idle2:
            // idle, idle again, idle1, round and round: one looping animation, so the resting puppy costs
            // nothing new each round.
            track.SetAnimation(0, idle2, true);
            break;
        case PuppyState::Laugh:
            PlayOnce(laugh);
            break;
        case PuppyState::Exciting:
            PlayOnce(exciting);
            break;
        case PuppyState::Happy:
            PlayOnce(happy);
            break;
        case PuppyState::Bark: {
            engine::TrackEntry* entry = track.SetAnimation(0, bark, false);
            if (!entry) break;
            // The bark's sound key, for this play only.
            if (!SkeletonAnimExtension::AddCustomEventForPlay(puppy->GetSkeletonData(), entry, BarkEventName,
                                                              BarkEventTime))
                break;
            // The callback lives on the track entry, so it holds a handle and checks it on each
            // event instead of keeping a raw pointer to a component that may be gone.
            engine::Handle<PuppyController> self(this);
            entry->Event += [self](engine::TrackEntry* e, const engine::SkeletonEvent& ev) {
                if (PuppyController* p = self.GetLive()) p->OnBarkEventCallback(e, ev);
            };
            // The bark is already on the track, so the empty name only queues the resting loop;
            // naming it here would start it again on an entry without the sound event.
            PlayOnce("");
            break;
        }
        case PuppyState::None:
        default:
            break;
    }
}

void PuppyController::PlayOnce(const std::string& animation) {
    engine::SkeletonState& track = puppy->AnimationState();
    // An animation that cannot be set ends here, with no resting loop queued.
    if (!animation.empty() && !track.SetAnimation(0, animation, false)) return;
    engine::TrackEntry* rest = track.AddAnimation(0, idle2, true, 0);
    if (!rest) return;
    engine::Handle<PuppyController> self(this);
    // _state stays on the one-shot until the loop really starts, so IsIdle is false for the whole
    // play.
    rest->Start += [self](engine::TrackEntry*) {
        if (PuppyController* p = self.GetLive()) p->_state = PuppyState::Idle2;
    };
}

void PuppyController::OnBarkEventCallback(engine::TrackEntry* /*entry*/, const engine::SkeletonEvent& e) {
    // Other events on the same entry are ignored. The count goes up even when there is no sound
    // manager.
    if (e.name != BarkEventName) return;
    ++_barkCount;
    if (GameMgr::Inst && GameMgr::Inst->SoundMgr)
        GameMgr::Inst->SoundMgr->PlaySound(AudioIndex::DurodBark, 0, 1, PitchLevel::Level5);
}

PuppyState PuppyController::BarkOrLaugh() {
    // An even choice: the upper bound is excluded, so the draw is 0 or 1.
    return engine::Random::Shared().Range(0, 2) == 0 ? PuppyState::Bark : PuppyState::Laugh;
}

void PuppyController::Speak(const std::string& key, PuppyState state, float duration, bool redDot, float extraHeight) {
    if (!_isActive) return;
    // The animation starts at once, while the bubble follows after TipDelay.
    SetState(state);
    ShowTip(LocaleMgr::TranslateFromLocaleKey(key), duration, redDot, extraHeight);
}

void PuppyController::ShowPuppyWelcome() {
    // Speak checks _isActive too; testing it here as well keeps a hidden puppy from drawing a
    // random number for a line it will not say.
    if (_isActive) Speak(Key("Welcome_Dialogue_Content_", 1, 11), PuppyState::Bark, TipDuration, false, 0);
}

void PuppyController::ShowPuppyReward() {
    if (_isActive) Speak(Key("Daily_Reward_Dialogue_Content_", 1, 10), PuppyState::Bark, -1, true, 0);
}

void PuppyController::ShowPuppyTouch() {
    if (_isActive) Speak(Key("Touch_Dialogue_Content_", 1, 10), BarkOrLaugh(), TipDuration, false, 0);
}

void PuppyController::ShowPuppyLevelStart(int todayLevelCount) {
    if (!_isActive) return;
    // Ten levels today still get the first text, eleven the second. The count goes into the
    // translation, which Speak has no parameter for, so its two steps are written out here.
    const char* key = todayLevelCount <= 10 ? "Game_Finish_Dialogue_Content_1" : "Game_Finish_Dialogue_Content_2";
    SetState(BarkOrLaugh());
    ShowTip(LocaleMgr::TranslateFromLocaleKey(key, todayLevelCount), TipDuration, false, 0);
}

void PuppyController::ShowPuppyWordComplete() {
    if (_isActive) Speak(Key("Game_Reward_Dialogue_Content_", 1, 20), BarkOrLaugh(), TipDuration, false, 0);
}

void PuppyController::ShowPuppyLongWait() {
    if (_isActive) Speak(Key("Game_LongWait_Dialogue_Content_", 1, 7), PuppyState::Bark, TipDuration, false, 0);
}

void PuppyController::ShowPuppyJourneyGuide() {
    // One fixed text, with no random pick.
    if (_isActive) Speak("Journey_Guide_Content", PuppyState::Bark, -1, false, 30);
}

void PuppyController::OnDestroy() {
    if (puppy) puppy->AnimationState().ClearTracks();
}

}  // namespace game
