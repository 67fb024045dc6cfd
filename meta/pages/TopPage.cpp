/*
 * Turns messages into changes of the bar, from AddEvent until RemoveEvent. Each side keeps its
 * current state with an enter and an exit sequence: a new state finishes the running slides,
 * starts the exit from the old state, is stored, and then starts the enter. Elements leave by
 * sliding past the screen edge and stay active. The coin number is the page's own copy: AddCoin
 * counts it up or down, SyncCoin reloads it from the store and CheckCoin compares the two. Taps on
 * Back, Settings and Shop ask the click counter first, then report an event for the current screen
 * and act through the UI manager.
 */
#include "meta/pages/TopPage.h"

#include <algorithm>
#include <string>

#include "core/D.h"
#include "core/Messager.h"
#include "core/data/DataMgr.h"
#include "engine/object/ComponentFactory.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "meta/SettingsHandler.h"
#include "meta/dictionary/GameDictionaryHandler.h"
#include "meta/props/PropsHandler.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "platform/support/AIHelpMgr.h"
#include "ui/bindings/TopUI.h"
#include "ui/framework/UILayer.h"
#include "ui/shell/UIMgr.h"
#include "ui/widgets/ButtonExtension.h"
#include "ui/widgets/NodeExtension.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TopPage);

using Platform::Analyze::BtnClick;
using Platform::Analyze::GameBtnClick;

namespace {

// Falls back to Home while the data managers don't exist, so a tap at that time is handled and
// reported as one on the home screen.
GameScr CurrentScr() {
    return DataMgr::Inst && DataMgr::Inst->CommonDataMgr ? DataMgr::Inst->CommonDataMgr->CurrentGameScr : GameScr::Home;
}

int StoredCoins() {
    return DataMgr::Inst && DataMgr::Inst->PropsDataMgr ? DataMgr::Inst->PropsDataMgr->CoinNum() : 0;
}

// The journey source by the kind of the level in play; Crumbs when the record names none.
const GameBtnClick::SourceEnum& JourneySource() {
    JourneyDataMgr* journey = DataMgr::Inst ? DataMgr::Inst->JourneyDataMgr.get() : nullptr;
    // The type is an optional that stays empty without a journey manager. An empty optional
    // compares unequal to Initials, so that case ends in Crumbs with no test of its own.
    auto type = journey ? journey->CurrentJourneyType() : std::nullopt;
    return type == JourneyType::Initials ? GameBtnClick::SourceEnum::SourceJourneyInitials
                                         : GameBtnClick::SourceEnum::SourceJourneyCrumbs;
}

// With keepY false the element is also put back on height 0; with true only x changes.
void SetAnchoredX(engine::RectTransform* rect, float x, bool keepY) {
    if (!rect) return;
    engine::Vec2 p = rect->anchoredPosition();
    rect->SetAnchoredPosition({x, keepY ? p.y : 0.0f});
}

void Enable(engine::Button* button, bool enabled) {
    if (button) button->SetEnabled(enabled);
}

}  // namespace

// Without a TopUI binding the page stays inert: no listeners are added, and the methods that touch
// the widgets test _ui first. The slots must be set up before the first refresh, because an enter
// slide starts from the hidden position set here.
void TopPage::Init() {
    GamePage::Init();
    PlayDefaultSound = false;
    CanEnterStack = false;
    ClickBlankClose = false;
    IsShowAnim = false;
    _ui = dynamic_cast<TopUI*>(BaseUI);
    if (!_ui) return;
    ButtonExtension::AddListener(_ui->BackUIButton, [this] { OnClickBack(); });
    ButtonExtension::AddListener(_ui->SettingsUIButton, [this] { OnClickSetting(); });
    ButtonExtension::AddListener(_ui->ShopUIButton, [this] { OnClickShop(); });
    ButtonExtension::AddListener(_ui->DicBtnUIButton, [this] { OnClickDicBtn(); });
    InitLeft();
    InitRight();
    SyncCoin();
    // The dot starts from the helper's present state; later changes arrive through
    // OnUnreadMessage.
    RedDotUpdate(AIHelpMgr::Inst && AIHelpMgr::Inst->HasUnreadMessage());
}

void TopPage::InitTop() {
    InitLeft();
    InitRight();
}

// Hides by position, not by activity: the nodes are switched on and parked at x -355, so a later
// slide only has to move them to 0.
void TopPage::InitLeft() {
    if (!_ui) return;
    for (engine::Node* n : {_ui->BackGo, _ui->DicBtnGo, _ui->SettingsWrapperGo})
        if (n) n->SetActive(true);
    for (engine::RectTransform* r : {_ui->BackTrans, _ui->DicBtnTrans, _ui->SettingsWrapperTrans})
        if (r) r->SetAnchoredPosition({LeftHideOffset, 0});
}

// The same for the shop on the other side, parked at x 550.
void TopPage::InitRight() {
    if (!_ui) return;
    if (_ui->ShopGo) _ui->ShopGo->SetActive(true);
    if (_ui->ShopTrans) _ui->ShopTrans->SetAnchoredPosition({RightHideOffset, 0});
}

void TopPage::Prepare(std::shared_ptr<PageArg> arg) {
    GamePage::Prepare(std::move(arg));
    // Set again after the base call, so the bar opens without the show animation whatever the base
    // leaves in the flag.
    IsShowAnim = false;
}

// Each Add here needs its matching Remove in RemoveEvent, with the same message and method; a slot
// left behind could be called on a page that is gone.
void TopPage::AddEvent() {
    GamePage::AddEvent();
    Messager::Add(MessageCmd::TopRefresh, this, &TopPage::TopRefresh);
    Messager::Add(MessageCmd::TopHide, this, &TopPage::TopHide);
    Messager::Add(MessageCmd::TopRefreshNoAnim, this, &TopPage::TopRefreshNoAnim);
    Messager::Add(MessageCmd::AddCoin, this, &TopPage::AddCoin);
    Messager::Add(MessageCmd::SyncCoin, this, &TopPage::SyncCoin);
    Messager::Add(MessageCmd::CoinAnim, this, &TopPage::CoinAnim);
    Messager::Add(MessageCmd::TopClick, this, &TopPage::UpdateTopClick);
    Messager::Add(MessageCmd::CheckCoin, this, &TopPage::CheckCoin);
    Messager::Add(MessageCmd::HighlightShopCoin, this, &TopPage::HighlightShop);
    Messager::Add(MessageCmd::OnUnreadMessage, this, &TopPage::RedDotUpdate);
    // Publishes two bar nodes under fixed names, so that other code can find the coin's landing
    // point and the shop entrance without knowing this page.
    if (AbstractUIManager* ui = Manager(); ui && _ui) {
        ui->AddTransform(CoinFlyTransform, _ui->CoinFlyPosGo);
        ui->AddTransform(ShopEntranceTransform, _ui->ShopGo);
    }
}

void TopPage::RemoveEvent() {
    GamePage::RemoveEvent();
    Messager::Remove(MessageCmd::TopRefresh, this, &TopPage::TopRefresh);
    Messager::Remove(MessageCmd::TopHide, this, &TopPage::TopHide);
    Messager::Remove(MessageCmd::TopRefreshNoAnim, this, &TopPage::TopRefreshNoAnim);
    Messager::Remove(MessageCmd::AddCoin, this, &TopPage::AddCoin);
    Messager::Remove(MessageCmd::SyncCoin, this, &TopPage::SyncCoin);
    Messager::Remove(MessageCmd::CoinAnim, this, &TopPage::CoinAnim);
    Messager::Remove(MessageCmd::TopClick, this, &TopPage::UpdateTopClick);
    Messager::Remove(MessageCmd::CheckCoin, this, &TopPage::CheckCoin);
    Messager::Remove(MessageCmd::HighlightShopCoin, this, &TopPage::HighlightShop);
    Messager::Remove(MessageCmd::OnUnreadMessage, this, &TopPage::RedDotUpdate);
    // The names are taken back even without a binding, as removal needs only the names and not the
    // nodes.
    if (AbstractUIManager* ui = Manager()) {
        ui->RemoveTransform(CoinFlyTransform);
        ui->RemoveTransform(ShopEntranceTransform);
    }
}

// ---- slots ----

void TopPage::TopRefresh(::game::TopInfo topInfo, const ::game::BaseUIType* /*uiType*/) {
    UpdateToState(topInfo);
}

// Runs the normal change and then completes its slides at once, so both ways end in the same
// positions. If the state is unchanged no new slide is made, but one still running from an earlier
// refresh is completed too.
void TopPage::TopRefreshNoAnim(::game::TopInfo topInfo, const ::game::BaseUIType* uiType) {
    TopRefresh(topInfo, uiType);
    for (engine::SequencePtr* s : {&_leftEnterSequence, &_leftExitSequence, &_rightEnterSequence, &_rightExitSequence})
        if (*s) (*s)->Kill(true);
}

void TopPage::TopHide() {
    UpdateToState(::game::TopInfo::Empty());
}

void TopPage::UpdateToState(const ::game::TopInfo& topInfo) {
    UpdateLeft(topInfo.LeftState);
    UpdateRight(topInfo.RightState);
}

void TopPage::UpdateLeft(LeftState leftState) {
    // Pages may ask again for what is already shown; returning here keeps a running slide from
    // being restarted.
    if (leftState == _leftState) return;
    // Old slides are finished first, so the new ones start from settled positions and no two
    // sequences move one element.
    if (_leftEnterSequence) _leftEnterSequence->Kill(true);
    if (_leftExitSequence) _leftExitSequence->Kill(true);
    const LeftState previous = _leftState;
    // The order matters: the exit reads the old state from _leftState and the enter reads the new
    // one. From Back to BackAndDic in English nothing leaves, Back is kept, and the dictionary
    // button comes in from -355 to 0 in 0.43 seconds.
    TopLeftExit(leftState);
    _leftState = leftState;
    TopLeftEnter(previous);
}

void TopPage::UpdateRight(RightState rightState) {
    if (rightState == _rightState) return;
    if (_rightEnterSequence) _rightEnterSequence->Kill(true);
    if (_rightExitSequence) _rightExitSequence->Kill(true);
    // As on the left, the exit must run before the new state is stored. No next state is passed,
    // because the shop is the one element here and two different states can't share it.
    TopRightExit();
    _rightState = rightState;
    TopRightEnter();
}

// Null entries are possible when a binding lacks an element, so callers test each pointer. Without
// a binding, or for None, the list is empty and the slides have nothing to move.
std::vector<engine::RectTransform*> TopPage::LeftElements(LeftState state, bool entering) const {
    if (!_ui) return {};
    switch (state) {
        case LeftState::Back:
            return {_ui->BackTrans};
        case LeftState::Settings:
            return {_ui->SettingsWrapperTrans};
        case LeftState::BackAndDic:
            // The dictionary knows English words only: in another language its button would open nothing, so
            // it stays out of the bar (it still leaves with Back, in case the language changed meanwhile).
            if (entering && !SettingsHandler::IsEnglish()) return {_ui->BackTrans};
            return {_ui->BackTrans, _ui->DicBtnTrans};
        case LeftState::None:
            break;
    }
    return {};
}

void TopPage::TopLeftExit(LeftState next) {
    _leftExitSequence = engine::Tweens::MakeSequence();
    // Asked with entering true, so the language rule applies: if the next state won't show the
    // dictionary button, it isn't kept and slides out. Going from BackAndDic to Back therefore
    // moves just that button, to -355 in 0.5 seconds.
    const auto kept = LeftElements(next, true);
    for (engine::RectTransform* rect : LeftElements(_leftState, false))
        if (rect && std::find(kept.begin(), kept.end(), rect) == kept.end())
            _leftExitSequence->Join(engine::UiTweens::AnchorPosX(rect, LeftHideOffset, ExitAnimTime));
}

void TopPage::TopLeftEnter(LeftState previous) {
    _leftEnterSequence = engine::Tweens::MakeSequence();
    // What was shown already slides home from where it stands; the rest comes in from the side.
    const auto shown = LeftElements(previous, false);
    for (engine::RectTransform* rect : LeftElements(_leftState, true)) {
        if (!rect) continue;
        // Only an element that wasn't shown is moved to the edge first; doing this to a shared one
        // would make it jump out and slide back in.
        if (std::find(shown.begin(), shown.end(), rect) == shown.end()) rect->SetAnchoredPosition({LeftHideOffset, 0});
        _leftEnterSequence->Join(engine::UiTweens::AnchorPosX(rect, 0, EnterAnimTime));
    }
}

void TopPage::TopRightExit() {
    _rightExitSequence = engine::Tweens::MakeSequence();
    // The sequence is made before this return, so the field holds a fresh, empty one when there is
    // no shop to move.
    if (_rightState != RightState::Shop || !_ui || !_ui->ShopTrans) return;
    // Blocks taps while the shop slides away. This is a different switch from the enabled flag
    // that ApplyClick sets, so the click lock and the slide don't overwrite each other.
    if (_ui->ShopUIButton) _ui->ShopUIButton->interactable = false;
    // The callback runs after the slide, when the button may have been destroyed; the handle gives
    // null then.
    engine::Handle<UIButton> button(_ui->ShopUIButton);
    _rightExitSequence->Append(engine::UiTweens::AnchorPosX(_ui->ShopTrans, RightHideOffset, ExitAnimTime));
    _rightExitSequence->AppendCallback([button] {
        if (UIButton* b = button.GetLive()) b->interactable = true;
    });
}

void TopPage::TopRightEnter() {
    _rightEnterSequence = engine::Tweens::MakeSequence();
    if (_rightState != RightState::Shop || !_ui || !_ui->ShopTrans) return;
    // Starts at x 550 and keeps the present height, then slides to 0.
    SetAnchoredX(_ui->ShopTrans, RightHideOffset, true);
    _rightEnterSequence->Append(engine::UiTweens::AnchorPosX(_ui->ShopTrans, 0, EnterAnimTime));
}

// ---- coins ----

void TopPage::ShowCoin(int value) {
    if (_ui && _ui->CoinNumText) _ui->CoinNumText->SetText(std::to_string(value));
}

// Takes the stored number at once, without counting. A store of 1200000 gives 999999, and a
// negative one gives 0.
void TopPage::SyncCoin() {
    _coinNum = std::clamp(StoredCoins(), 0, MaxCoin);
    ShowCoin(_coinNum);
}

// Changes the page's copy only; the store is not written here. A negative count lowers the number,
// but not below 0.
void TopPage::AddCoin(int count) {
    // If an earlier count is still under way, the label jumps to that count's end value, from
    // which the new one starts.
    ShowCoin(_coinNum);
    const int start = _coinNum;
    // Added as long long so that a huge count can't overflow before the clamp: 999990 plus 50 is
    // 1000040 and becomes 999999.
    _coinNum = static_cast<int>(std::clamp<long long>(static_cast<long long>(_coinNum) + count, 0, MaxCoin));
    // Two counts running together would both write the label, so the old one is finished before
    // the new one is made.
    if (_coinAddSequence) _coinAddSequence->Kill(true);
    // The getter and setter run after this method has returned, so they share the counting value
    // on the heap. The page is reached through a handle because it may be gone by then.
    auto shown = std::make_shared<int>(start);
    engine::Handle<TopPage> self(this);
    _coinAddSequence = engine::Tweens::To<int>([shown] { return *shown; },
                                               [shown, self](int v) {
                                                   *shown = v;
                                                   if (TopPage* page = self.GetLive()) page->ShowCoin(v);
                                               },
                                               _coinNum, 1.0f);
    _coinAddSequence->SetEase(engine::Ease::OutCubic).SetTarget(this);
}

void TopPage::CoinAnim() {
    if (!_ui || !_ui->AddBgGo) return;
    // The first coin builds the pulse, up to 1.1 and back in 0.06 seconds. Without
    // SetAutoKill(false) the sequence would be dropped at its end, and the Restart for later coins
    // would have nothing to play.
    if (!_coinSequence) {
        _coinSequence = engine::Tweens::MakeSequence();
        _coinSequence->Append(engine::Tweens::Scale(_ui->AddBgGo, 1.1f, 0.03f));
        _coinSequence->Append(engine::Tweens::Scale(_ui->AddBgGo, 1.0f, 0.03f));
        _coinSequence->SetAutoKill(false);
        return;
    }
    _coinSequence->Restart();
}

void TopPage::CheckCoin() {
    const int stored = StoredCoins();
    // A store above MaxCoin is skipped, since the page's copy is capped and would differ by
    // design. The comparison uses _coinNum, not the label, so a count still running raises no
    // error.
    if (stored <= MaxCoin && stored != _coinNum) D::Error("CheckCoin error view {0} data {1}", _coinNum, stored);
}

// ---- click lock, red dot, highlight ----

void TopPage::UpdateTopClick(bool canClick) {
    _click.Update(canClick);
    ApplyClick();
}

void TopPage::ApplyClick() {
    if (!_ui) return;
    const bool on = _click.CanClick();
    Enable(_ui->BackUIButton, on);
    Enable(_ui->SettingsUIButton, on);
    Enable(_ui->ShopUIButton, on);
}

void TopPage::RedDotUpdate(bool hasMessage) {
    if (_ui && _ui->RedDotGo) _ui->RedDotGo->SetActive(hasMessage);
}

void TopPage::HighlightShop(bool highlight, const BaseUILayer* uiLayer) {
    if (!_ui) return;
    // Without a layer from the sender the shop is raised to the Effect layer.
    NodeExtension::Highlight(_ui->ShopGo, highlight, uiLayer ? uiLayer : &UILayer::Effect, true);
    // The raised shop is there to be looked at, so its button is off meanwhile. Turning it on
    // again doesn't get round the click lock, because OnClickShop asks the counter itself.
    Enable(_ui->ShopUIButton, !highlight);
}

// ---- buttons ----

bool TopPage::IsNewbie() const {
    return DataMgr::Inst && DataMgr::Inst->MainPlayDataMgr && DataMgr::Inst->MainPlayDataMgr->IsNewBieState();
}

// Asks the counter again although ApplyClick disables the button, because SetCanClick changes the
// counter without touching the buttons. Home and Journey report nothing, but the manager still
// gets the back step.
void TopPage::OnClickBack() {
    if (!_click.CanClick()) return;
    switch (CurrentScr()) {
        case GameScr::JourneyPlay:
            AnalyzeMgr::SendGameBtnClick(GameBtnClick::BtnNameEnum::BtnNameBackBtn, JourneySource());
            break;
        case GameScr::PlayFinish:
            AnalyzeMgr::SendGameBtnClick(GameBtnClick::BtnNameEnum::BtnNameBackBtn,
                                         GameBtnClick::SourceEnum::SourceLevelResultDlg);
            break;
        case GameScr::Play:
            AnalyzeMgr::SendGameBtnClick(GameBtnClick::BtnNameEnum::BtnNameBackBtn,
                                         GameBtnClick::SourceEnum::SourceMgScr);
            break;
        default:
            break;
    }
    if (AbstractUIManager* ui = Manager()) ui->OnBack();
}

void TopPage::OnClickSetting() {
    // During the newbie state a tap on Settings does nothing and isn't reported.
    if (!_click.CanClick() || IsNewbie()) return;
    switch (CurrentScr()) {
        case GameScr::Home:
            AnalyzeMgr::SendBtnClick(BtnClick::BtnNameEnum::BtnNameSettingsBtn, BtnClick::SourceEnum::SourceHomeScr);
            break;
        case GameScr::PlayFinish:
            AnalyzeMgr::SendBtnClick(BtnClick::BtnNameEnum::BtnNameSettingsBtn,
                                     BtnClick::SourceEnum::SourceLevelResultDlg);
            break;
        case GameScr::Journey:
            AnalyzeMgr::SendBtnClick(BtnClick::BtnNameEnum::BtnNameSettingsBtn, BtnClick::SourceEnum::SourceJourneyScr);
            break;
        default:
            break;
    }
    if (AbstractUIManager* ui = Manager()) ui->OpenPage(UIType::Settings);
}

void TopPage::OnClickShop() {
    if (!_click.CanClick() || IsNewbie()) return;
    // A pointer, so that null can mean a screen with no source; the shop opens even then. Both
    // journey screens share one source.
    const BtnClick::SourceEnum* source = nullptr;
    switch (CurrentScr()) {
        case GameScr::Home:
            source = &BtnClick::SourceEnum::SourceHomeScr;
            break;
        case GameScr::Play:
            source = &BtnClick::SourceEnum::SourceMgScr;
            break;
        case GameScr::PlayFinish:
            source = &BtnClick::SourceEnum::SourceLevelResultDlg;
            break;
        case GameScr::Journey:
        case GameScr::JourneyPlay:
            source = &BtnClick::SourceEnum::SourceJourneyScr;
            break;
    }
    if (source) AnalyzeMgr::SendBtnClick(BtnClick::BtnNameEnum::BtnNameShopBtn, *source);
    if (AbstractUIManager* ui = Manager()) ui->OpenPage(UIType::ShopVideo);
}

void TopPage::OnClickDicBtn() {
    // A reference to one of the existing source objects: the result dialog on PlayFinish,
    // otherwise the source for the journey level's kind.
    const GameBtnClick::SourceEnum& source =
        CurrentScr() == GameScr::PlayFinish ? GameBtnClick::SourceEnum::SourceLevelResultDlg : JourneySource();
    AnalyzeMgr::SendGameBtnClick(GameBtnClick::BtnNameEnum::BtnNameDictionaryBtn, source);
    // The finished level's found words.
    GameDictionaryHandler::OpenDictionary("", true);
}

}  // namespace game
