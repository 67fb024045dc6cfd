/*
 * Runs a bar of five buttons: it prepares and lays out their items, and turns clicks into
 * messages, analytics events and callbacks. Init has to come first, since it stores the callbacks
 * and fills sideItems, the list that Prepare and Close walk. AddEvent and RemoveEvent then open
 * and close the span in which clicks and ShowExtraItem are handled, sharing _listening as their
 * guard. A click first asks its item whether it is unlocked; Extra and Dictionary clicks also
 * depend on the current screen and on whether its game has ended.
 */
#include "play/views/SideView.h"

#include "core/GameMgr.h"
#include "core/LocaleMgr.h"
#include "core/Messager.h"
#include "core/data/CommonDataMgr.h"
#include "core/data/DataMgr.h"
#include "core/sound/SoundMgr.h"
#include "engine/assets/TemplateFields.h"
#include "engine/object/ComponentFactory.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "journey/JourneyDataMgr.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "play/main/MainPlayDataMgr.h"
#include "play/views/DicItem.h"
#include "play/views/ExtraItem.h"
#include "play/views/SideItem.h"
#include "ui/effects/PfxMgr.h"
#include "ui/framework/UIType.h"
#include "ui/shell/UIMgr.h"
#include "ui/widgets/ButtonExtension.h"
#include "ui/widgets/UIButton.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SideView);

using Platform::Analyze::GameBtnClick;

namespace {
const bool kFields = [] {
    engine::TemplateFields::Register<SideView>([](SideView& s, engine::TemplateFieldVisitor& v) {
        v.Ref("hintUIButton", s.hintUIButton);
        v.Ref("shuffleUIButton", s.shuffleUIButton);
        v.Ref("fireworkUIButton", s.fireworkUIButton);
        v.Ref("extraUIButton", s.extraUIButton);
        v.Ref("dicUIButton", s.dicUIButton);
        v.Ref("rectTransform", s.rectTransform);
        v.Ref("leftLayoutGroup", s.leftLayoutGroup);
        v.Ref("rightLayoutGroup", s.rightLayoutGroup);
    });
    return true;
}();

CommonDataMgr* Common() {
    return DataMgr::Inst ? DataMgr::Inst->CommonDataMgr.get() : nullptr;
}
MainPlayDataMgr* Main() {
    return DataMgr::Inst ? DataMgr::Inst->MainPlayDataMgr.get() : nullptr;
}
JourneyDataMgr* JourneyData() {
    return DataMgr::Inst ? DataMgr::Inst->JourneyDataMgr.get() : nullptr;
}
// The journey's own source: its kind of level.
const GameBtnClick::SourceEnum& JourneySource(const JourneyDataMgr& journey) {
    const auto type = journey.CurrentJourneyType();
    return type && *type == JourneyType::Initials ? GameBtnClick::SourceEnum::SourceJourneyInitials
                                                  : GameBtnClick::SourceEnum::SourceJourneyCrumbs;
}

// Without common data the screen reads as Home, which matches neither play mode.
GameScr Screen() {
    CommonDataMgr* common = Common();
    return common ? common->CurrentGameScr : GameScr::Home;
}
}  // namespace

// Null both for a missing button and for one whose node has no SideItem; the click handlers let a
// click through when there is no item to ask.
SideItem* SideView::ItemOf(UIButton* button) const {
    return button ? button->GetNode()->GetComponent<SideItem>() : nullptr;
}

void SideView::Init(bool /*isDc*/, Actions actions) {
    _actions = std::move(actions);
    sideItems.clear();
    for (UIButton* button : {hintUIButton, shuffleUIButton, fireworkUIButton, extraUIButton, dicUIButton})
        if (SideItem* item = ItemOf(button)) sideItems.push_back(item->Init());
    // Kept by its own type because ForceEnter, which ExtraTryEnter calls, is not part of SideItem;
    // null if the button carries another kind of item.
    _extraItem = dynamic_cast<ExtraItem*>(ItemOf(extraUIButton));
}

void SideView::Prepare(const std::vector<std::shared_ptr<PageArg>>& /*args*/) {
    for (SideItem* item : sideItems) {
        // Content is refreshed before Enter decides on showing the node, so a prop appears with
        // its current badge or price.
        item->Prepare();
        item->Enter();
    }
}

// Spreads five equal buttons over the width, with one gap fewer than buttons. For a width of 1000,
// paddings of 20 on either side and buttons of 120, the gap is (1000 - 40 - 600) / 4 = 90. The
// extra button's width stands for all five.
void SideView::UpdateLayout(float width) {
    const float n = 5;
    const float button =
        extraUIButton ? extraUIButton->GetNode()->GetComponent<engine::RectTransform>()->rect().width : 0;
    const float left = leftLayoutGroup ? static_cast<float>(leftLayoutGroup->padding.left) : 0;
    const float right = rightLayoutGroup ? static_cast<float>(rightLayoutGroup->padding.right) : 0;
    const float spacing = (width - left - right - n * button) / (n - 1);
    // The bar is as wide as the board it sits under.
    if (rectTransform) rectTransform->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
    // A group that already has this gap is left alone, so a repeated call with the same width does
    // not mark it dirty.
    for (engine::HorizontalLayoutGroup* group : {leftLayoutGroup, rightLayoutGroup})
        if (group && group->spacing != spacing) {
            group->spacing = spacing;
            group->SetDirty();
        }
}

void SideView::Close() {
    for (SideItem* item : sideItems) {
        // A PropsItem stops listening in Exit, so this is the last refresh the bar gives it until
        // the next Init or Prepare.
        item->UpdateState();
        item->Exit();
    }
}

void SideView::AddEvent() {
    // A second call without RemoveEvent in between changes nothing, so the click handlers and the
    // message subscription are not added twice.
    if (_listening) return;
    ButtonExtension::AddListener(hintUIButton, [this] { OnClickHint(); });
    ButtonExtension::AddListener(shuffleUIButton, [this] { OnClickShuffle(); });
    ButtonExtension::AddListener(fireworkUIButton, [this] { OnClickFirework(); });
    ButtonExtension::AddListener(extraUIButton, [this] { OnClickExtra(); });
    ButtonExtension::AddListener(dicUIButton, [this] { OnClickDic(); });
    Messager::Add(MessageCmd::ShowExtraItem, Action<>(this, &SideView::ExtraTryEnter));
    if (UIMgr* ui = UIMgr::Inst) {
        if (fireworkUIButton) ui->AddTransform(FireworkTrans, fireworkUIButton->GetNode());
        if (hintUIButton) ui->AddTransform(HintTrans, hintUIButton->GetNode());
        if (shuffleUIButton) ui->AddTransform(ShuffleTrans, shuffleUIButton->GetNode());
    }
    _listening = true;
}

void SideView::RemoveEvent() {
    if (!_listening) return;
    for (UIButton* button : {hintUIButton, shuffleUIButton, fireworkUIButton, extraUIButton, dicUIButton})
        ButtonExtension::RemoveAllListeners(button);
    Messager::Remove(MessageCmd::ShowExtraItem, Action<>(this, &SideView::ExtraTryEnter));
    if (UIMgr* ui = UIMgr::Inst) {
        ui->RemoveTransform(FireworkTrans);
        ui->RemoveTransform(HintTrans);
        ui->RemoveTransform(ShuffleTrans);
    }
    _listening = false;
}

// Ends the message subscription when the bar is destroyed without RemoveEvent, since the Action
// refers to this object and would otherwise be called on a dead one.
void SideView::OnDestroy() {
    if (!_listening) return;
    Messager::Remove(MessageCmd::ShowExtraItem, Action<>(this, &SideView::ExtraTryEnter));
    _listening = false;
}

void SideView::ExtraTryEnter() {
    if (_extraItem) _extraItem->ForceEnter();
}

void SideView::OnClickHint() {
    SideItem* item = ItemOf(hintUIButton);
    if (item && !item->IsUnlock()) return;
    Messager::Dispatch<>(MessageCmd::ClickHint);
}

void SideView::OnClickShuffle() {
    SideItem* item = ItemOf(shuffleUIButton);
    if (item && !item->IsUnlock()) return;
    if (GameMgr::Inst && GameMgr::Inst->SoundMgr)
        GameMgr::Inst->SoundMgr->PlaySound(AudioIndex::PropsShuffle, 0, 1, PitchLevel::Level5);
    Messager::Dispatch<>(MessageCmd::ClickShuffle);
    // The button rests while the board turns.
    if (!shuffleUIButton) return;
    // The callbacks run later, when the button may be gone, so they hold a handle and ask it for a
    // live pointer instead of capturing the raw one.
    engine::Handle<UIButton> button(shuffleUIButton);
    // Ends a lock still running from an earlier click, so its closing callback cannot enable the
    // button partway through the new rest.
    engine::Tweens::KillAndReset(_shuffleLock);
    auto lock = engine::Tweens::MakeSequence();
    lock->AppendCallback([button] {
        if (UIButton* b = button.GetLive()) b->SetEnabled(false);
    });
    lock->AppendInterval(ShuffleLockTime);
    lock->AppendCallback([button] {
        if (UIButton* b = button.GetLive()) b->SetEnabled(true);
    });
    lock->SetTarget(this);
    _shuffleLock = lock;
}

void SideView::OnClickFirework() {
    SideItem* item = ItemOf(fireworkUIButton);
    if (item && !item->IsUnlock()) return;
    Messager::Dispatch<>(MessageCmd::ClickFirework);
}

// On the two play screens a missing data manager or an ended game drops the click entirely; on
// other screens it goes through without an analytics event.
void SideView::OnClickExtra() {
    SideItem* item = ItemOf(extraUIButton);
    if (item && !item->IsUnlock()) return;
    const GameScr screen = Screen();
    if (screen == GameScr::JourneyPlay) {
        JourneyDataMgr* journey = JourneyData();
        if (!journey || journey->IsGameEnd) return;
        AnalyzeMgr::SendGameBtnClick(GameBtnClick::BtnNameEnum::BtnNameExtraWordBtn, JourneySource(*journey));
    } else if (screen == GameScr::Play) {
        MainPlayDataMgr* main = Main();
        if (!main || main->IsGameEnd) return;
        AnalyzeMgr::SendGameBtnClick(GameBtnClick::BtnNameEnum::BtnNameExtraWordBtn,
                                     GameBtnClick::SourceEnum::SourceMgScr);
    }
    Messager::Dispatch<>(MessageCmd::ClickExtra);
    if (_actions.OpenExtraInfo) _actions.OpenExtraInfo();
}

// Unlike the Extra click, a screen other than Play is handled as a journey here, so it needs
// journey data and a game that has not ended.
void SideView::OnClickDic() {
    SideItem* item = ItemOf(dicUIButton);
    if (item && !item->IsUnlock()) return;
    const std::vector<std::string>* found = nullptr;
    if (Screen() == GameScr::Play) {
        MainPlayDataMgr* main = Main();
        if (!main || main->IsGameEnd) return;
        AnalyzeMgr::SendGameBtnClick(GameBtnClick::BtnNameEnum::BtnNameDictionaryBtn,
                                     GameBtnClick::SourceEnum::SourceMgScr);
        found = &main->GetFinishWord();
    } else {
        JourneyDataMgr* journey = JourneyData();
        if (!journey || journey->IsGameEnd) return;
        AnalyzeMgr::SendGameBtnClick(GameBtnClick::BtnNameEnum::BtnNameDictionaryBtn, JourneySource(*journey));
        found = &journey->GetFinishWord();
    }
    // With no word found yet a toast takes the place of the dictionary; the analytics event has
    // been sent by then in either case.
    if (found && !found->empty()) {
        // The dictionary shows the last found word.
        if (_actions.OpenDictionary) _actions.OpenDictionary();
    } else if (GameMgr::Inst && GameMgr::Inst->PfxMgr) {
        GameMgr::Inst->PfxMgr->ShowToast(LocaleMgr::TranslateFromLocaleKey("Dictionary_Context_NoWord"));
    }
}

}  // namespace game
