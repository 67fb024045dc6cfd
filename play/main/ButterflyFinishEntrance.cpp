/*
 * Shows how many chrysalises are held against the number the next hatch needs, and animates what
 * the last level added. Enter stores the level's gain and draws the state before it, by taking the
 * gain off the current total; CustomAnim then runs the bar up to that total, so it relies on the
 * count Enter stored. CheckShowPage leaves its answer in a cached flag that DelayCallback reads
 * once the timed wait is over. Messages heard between OnEnable and OnDisable redraw or highlight
 * the entrance.
 */
#include "play/main/ButterflyFinishEntrance.h"

#include <algorithm>
#include <string>

#include "core/GameMgr.h"
#include "core/Messager.h"
#include "core/data/ButterflyDataMgr.h"
#include "core/data/CommonDataMgr.h"
#include "core/data/DataMgr.h"
#include "core/sound/SoundMgr.h"
#include "core/store/StoreRoot.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/assets/TemplateFields.h"
#include "engine/object/ComponentFactory.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "journey/JourneyDataMgr.h"
#include "meta/butterfly/ButterflyHandler.h"
#include "platform/abtest/AbTestMgr.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "play/main/MainPlayDataMgr.h"
#include "play/main/MainPlayHandler.h"
#include "ui/framework/UILayer.h"
#include "ui/widgets/ButtonExtension.h"
#include "ui/widgets/NodeExtension.h"
#include "ui/widgets/UIButton.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ButterflyFinishEntrance);

using Platform::Analyze::EventBtnClick;

namespace {
// Runs during static initialisation for its side effect; the returned true only gives the constant
// a value. The strings are the names under which the visitor is offered the fields, leading
// underscores included.
const bool kFields = [] {
    engine::TemplateFields::Register<ButterflyFinishEntrance>(
        [](ButterflyFinishEntrance& b, engine::TemplateFieldVisitor& v) {
            v.Ref("animationChrysalis", b.animationChrysalis);
            v.Ref("textProgress", b.textProgress);
            v.Ref("textAdd", b.textAdd);
            v.Ref("imageProgress", b.imageProgress);
            v.NodeField("redDot", b.redDot);
            v.Ref("hatchButton", b.hatchButton);
            v.NodeField("effect", b.effect);
            v.Field("_waitAnim", b._waitAnim);
            v.Field("_waitTime", b._waitTime);
        });
    return true;
}();

ButterflyDataMgr* Butterfly() {
    return DataMgr::Inst ? DataMgr::Inst->ButterflyDataMgr.get() : nullptr;
}

// Without the data managers this answers Home, so the journey tests below come out false and the
// rules for the other screens apply.
GameScr Screen() {
    auto* common = DataMgr::Inst ? DataMgr::Inst->CommonDataMgr.get() : nullptr;
    return common ? common->CurrentGameScr : GameScr::Home;
}

// The callers subtract the level's gain from this to get the earlier count, so the gain must
// already be in the store when they run.
int Total() {
    ButterflyDataMgr* butterfly = Butterfly();
    return butterfly && StoreRoot::Inst ? butterfly->GetUnhatchedChrysalisCount() : 0;
}

std::string Fraction(int a, int b) {
    return std::to_string(a) + "/" + std::to_string(b);
}

void ShowNode(engine::Node* node, bool active) {
    if (node && node->ActiveSelf() != active) node->SetActive(active);
}
}  // namespace

// ---- the butterfly rules ----

bool ButterflyFinishEntrance::IsUnlockFromFinish() {
    // The activity's own window and conditions are the butterfly collection's.
    if (!DataMgr::Inst || !DataMgr::Inst->Context().Butterfly->IsButterflyUnlock()) return false;
    const auto* main = DataMgr::Inst ? DataMgr::Inst->MainPlayDataMgr.get() : nullptr;
    const int level = main ? main->StageData.LevelIndex() : 0;
    const GameScr screen = Screen();
    const bool journey = screen == GameScr::Journey || screen == GameScr::JourneyPlay;
    // The first level differs by screen: index 31 is enough in the journey, while elsewhere 31 is
    // still refused and 32 passes. Missing main play data counts as level 0 and is refused on
    // both.
    if (journey ? level <= 30 : level < 32) return false;
    return AbTestMgr::Inst && AbTestMgr::Inst->IsButterfly;
}

int ButterflyFinishEntrance::HatchNextButterFlyNeedChrysalis() {
    return ButterflyHandler::HatchNextButterFlyNeedChrysalis();
}

float ButterflyFinishEntrance::GetCollectChrysalisProgress(int oldCount) {
    return ButterflyHandler::GetCollectChrysalisProgress(oldCount);
}

// Only PlayFinish reads the main level's count; any other screen, the Home fallback included,
// reads the journey's.
int ButterflyFinishEntrance::LevelGain() {
    if (Screen() == GameScr::PlayFinish) {
        const auto* main = DataMgr::Inst ? DataMgr::Inst->MainPlayDataMgr.get() : nullptr;
        return main ? main->LevelChrysalisCount() : 0;
    }
    const auto* journey = DataMgr::Inst ? DataMgr::Inst->JourneyDataMgr.get() : nullptr;
    return journey ? journey->LevelChrysalisCount() : 0;
}

// ---- the entrance ----

void ButterflyFinishEntrance::ShowProgress(int held) {
    if (textProgress) textProgress->SetText(Fraction(held, _needChrysalis));
}

void ButterflyFinishEntrance::Enter() {
    _levelChrysalisCount = LevelGain();
    // Cleared so that an answer from an earlier level cannot reach DelayCallback before
    // CheckShowPage has run again.
    _cachedCanShowPage = false;
    CollectAndAddProgress();
}

void ButterflyFinishEntrance::CollectAndAddProgress() {
    _highlight = false;
    ShowNode(redDot, false);
    ShowNode(effect, false);
    EnterAnim(true);
    const int n = _levelChrysalisCount;
    _needChrysalis = HatchNextButterFlyNeedChrysalis();
    // Shows the state before the level: with 7 held now and 2 just gained, the text and bar start
    // at 5 and the added text reads +2.
    _oldChrysalisCount = Total() - n;
    ShowProgress(_oldChrysalisCount);
    _progress = GetCollectChrysalisProgress(_oldChrysalisCount);
    if (imageProgress) imageProgress->fillAmount = _progress;
    if (textAdd) textAdd->SetText("+" + std::to_string(n));
    // With no gain there is nothing to count in later, so the final text, bar and red dot are set
    // at once.
    if (n == 0) SetProgress();
}

void ButterflyFinishEntrance::SetProgress() {
    // Read again because this also runs on the hatched message, when the next hatch may need a
    // different number.
    _needChrysalis = HatchNextButterFlyNeedChrysalis();
    _nowChrysalisCount = Total();
    ShowProgress(_nowChrysalisCount);
    const float progress = GetCollectChrysalisProgress(-1);
    if (imageProgress) imageProgress->fillAmount = progress;
    ShowNode(redDot, progress >= 1);
}

bool ButterflyFinishEntrance::CheckShowPage() {
    _progress = GetCollectChrysalisProgress(-1);
    ButterflyDataMgr* butterfly = Butterfly();
    // Just under 1 is accepted to allow for float rounding. The level must have yielded something,
    // so a bar that was merely full from before does not open the page, and neither does one whose
    // hatch guide has been shown.
    _cachedCanShowPage = _levelChrysalisCount > 0 && _progress > 0.999f && butterfly && StoreRoot::Inst &&
                         !butterfly->IsShowHatchGuide() && IsUnlockFromFinish();
    return _cachedCanShowPage;
}

float ButterflyFinishEntrance::GetEnterAnimTime() {
    const int gain = LevelGain();
    const int old = Total() - gain;
    // The same two cases make CustomAnim draw the final state without a sequence, so there is no
    // animation to wait for.
    if (gain == 0 || old < 0) return 0;
    // A bar that was not yet full takes 1.1 seconds; one already full takes 1.6 with the default
    // _waitAnim.
    return GetCollectChrysalisProgress(old) < 1 ? 1.1f : _waitAnim + 0.5f;
}

void ButterflyFinishEntrance::ShowHatchGuide() {
    ButterflyDataMgr* butterfly = Butterfly();
    // Once the guide has been shown this returns without effect, so the fill's completion can call
    // it whenever the bar is full.
    if (!butterfly || !StoreRoot::Inst || butterfly->IsShowHatchGuide()) return;
    // The guide points at this entrance.
    ButterflyHandler::ShowHatchGuide(GetNode()->Position());
}

void ButterflyFinishEntrance::CustomAnim() {
    const int n = _levelChrysalisCount;
    _oldChrysalisCount = Total() - n;
    if (n == 0 || _oldChrysalisCount < 0) {
        SetProgress();
        return;
    }
    // A sequence left from an earlier call is stopped first, so two of them never drive the same
    // bar and text.
    engine::Tweens::KillAndReset(_sequence);
    _sequence = engine::Tweens::MakeSequence();
    if (animationChrysalis) animationChrysalis->Play(AniName);
    // A skipped entrance stays silent.
    if (!_isSkip && GameMgr::Inst && GameMgr::Inst->SoundMgr)
        GameMgr::Inst->SoundMgr->PlaySound(AudioIndex::CollectChrysalis, 1, 1, PitchLevel::Level5);
    _needChrysalis = HatchNextButterFlyNeedChrysalis();
    ShowProgress(_oldChrysalisCount);
    _progress = GetCollectChrysalisProgress(_oldChrysalisCount);
    if (imageProgress) imageProgress->fillAmount = _progress;
    if (textAdd) textAdd->SetText("+" + std::to_string(n));
    // The tween callbacks may fire after the component is gone, so they hold this handle and check
    // it instead of using a raw pointer.
    engine::Handle<ButterflyFinishEntrance> self(this);
    if (_progress < 1) {
        // From here _progress is the target, which the completion below tests again. With a need
        // of 5, 3 held before and 2 gained, the bar goes from 0.6 to 1, so the red dot lights and
        // the guide is tried.
        _progress = GetCollectChrysalisProgress(-1);
        _sequence->AppendInterval(_waitAnim);
        if (imageProgress) {
            auto fill = engine::UiTweens::FillAmount(imageProgress, _progress, 0.6f);
            fill->SetId(static_cast<const void*>(this));
            fill->OnComplete([self] {
                ButterflyFinishEntrance* entrance = self.GetLive();
                if (!entrance) return;
                entrance->_nowChrysalisCount = Total();
                entrance->ShowProgress(entrance->_nowChrysalisCount);
                const bool full = entrance->_progress >= 1;
                ShowNode(entrance->redDot, full);
                if (full) entrance->ShowHatchGuide();
            });
            _sequence->Append(fill);
        }
    } else {
        // The bar was full before this level, so there is nothing to fill: the dot lights at once
        // and only the text changes, after _waitTime.
        ShowNode(redDot, true);
        _sequence->AppendInterval(_waitTime);
        _sequence->AppendCallback([self] {
            if (ButterflyFinishEntrance* entrance = self.GetLive()) entrance->DelayCallback();
        });
    }
    _sequence->SetTarget(this);
}

void ButterflyFinishEntrance::DelayCallback() {
    _nowChrysalisCount = Total();
    ShowProgress(_nowChrysalisCount);
    ButterflyDataMgr* butterfly = Butterfly();
    // The guide comes first. The message goes out only when the guide has already been shown by
    // now and CheckShowPage had agreed earlier.
    if (butterfly && StoreRoot::Inst && !butterfly->IsShowHatchGuide())
        ShowHatchGuide();
    else if (_cachedCanShowPage)
        Messager::Dispatch<>(MessageCmd::RemoveShowNextEntranceFlag);
}

void ButterflyFinishEntrance::OnSkip() {
    BaseFinishEntrance::OnSkip();
    PlayCompleteAnim(animationChrysalis);
}

void ButterflyFinishEntrance::Highlight(bool highlight) {
    _highlight = highlight;
    ShowNode(redDot, true);
    NodeExtension::Highlight(GetNode(), highlight, &UILayer::Effect, true);
}

void ButterflyFinishEntrance::OnClickProgressButton() {
    Messager::Dispatch<>(MessageCmd::ClickButterflyEntrance);
    // Only the Journey screen itself counts here; any other, JourneyPlay included, is reported and
    // opened as the level result.
    const bool journey = Screen() == GameScr::Journey;
    AnalyzeMgr::SendEventBtnClick(
        EventBtnClick::BtnNameEnum::BtnNameButterflySceneBtn,
        journey ? EventBtnClick::SourceEnum::SourceJourneyScr : EventBtnClick::SourceEnum::SourceLevelResultDlg);
    ButterflyHandler::ShowButterFly(journey ? ButterflyFrom::Journey : ButterflyFrom::MainPlayFinish);
}

void ButterflyFinishEntrance::OnEnable() {
    // The flag keeps a repeated enable from registering the handlers twice, which would run each
    // of them twice per message or click.
    if (_listening) return;
    Messager::Add(MessageCmd::OnHatchedButterfly, Action<>(this, &ButterflyFinishEntrance::UpdateChrysalisState));
    Messager::Add(MessageCmd::HighlightButterflyEntrance, Action<bool>(this, &ButterflyFinishEntrance::Highlight));
    ButtonExtension::AddListener(hatchButton, [this] { OnClickProgressButton(); });
    _listening = true;
}

void ButterflyFinishEntrance::OnDisable() {
    if (!_listening) return;
    // The removals name the same object and methods as OnEnable did, so the two lists must be
    // changed together.
    Messager::Remove(MessageCmd::OnHatchedButterfly, Action<>(this, &ButterflyFinishEntrance::UpdateChrysalisState));
    Messager::Remove(MessageCmd::HighlightButterflyEntrance, Action<bool>(this, &ButterflyFinishEntrance::Highlight));
    // Drops every listener on the button, including any that other code has added.
    ButtonExtension::RemoveAllListeners(hatchButton);
    _listening = false;
}

}  // namespace game
