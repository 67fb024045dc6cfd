/*
 * Switches the home area between two tabs and keeps the bar's own record of which one is active. A
 * tab click passes the click gate, reports to analytics, opens the other home through HomeViewMgr
 * and then updates _currentType, while SetTapType brings the bar in line with a given type. The
 * red dot is redrawn on Prepare, on a Journey click and about once a second while Home is active,
 * each time from the flag in JourneyDataMgr.
 */
#include "meta/pages/HomeNavigationPage.h"

#include "core/D.h"
#include "core/Messager.h"
#include "core/data/DataMgr.h"
#include "engine/loop/Time.h"
#include "engine/object/ComponentFactory.h"
#include "journey/JourneyHandler.h"
#include "meta/home/HomeBehaviourItem.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "ui/bindings/HomeNavigationUI.h"
#include "ui/framework/AbstractUIManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(HomeNavigationPage);

using Platform::Analyze::BtnClick;
using Platform::Analyze::ScrShow;

namespace {
JourneyDataMgr* JourneyData() {
    return DataMgr::Inst ? DataMgr::Inst->JourneyDataMgr.get() : nullptr;
}
HomeViewMgr* Homes() {
    return DataMgr::Inst ? DataMgr::Inst->HomeViewMgr.get() : nullptr;
}
}  // namespace

void HomeNavigationPage::Init() {
    GamePage::Init();
    CanEnterStack = false;
    ClickBlankClose = false;
    PlayDefaultSound = false;
    IsShowAnim = false;
    _ui = dynamic_cast<HomeNavigationUI*>(BaseUI);
    if (!_ui) return;
    _homePageBehaviour = _ui->HomeBtnItemGo ? _ui->HomeBtnItemGo->GetComponent<HomeBehaviourItem>() : nullptr;
    _journeyBehaviour = _ui->JourneyBtnItemGo ? _ui->JourneyBtnItemGo->GetComponent<HomeBehaviourItem>() : nullptr;
    if (_homePageBehaviour) {
        _homePageBehaviour->AddClickListener([this] { OnClickMain(); });
        _homePageBehaviour->SetTerm("Home_Btn_Home_Start");
        _homePageBehaviour->OnClickMe();
    }
    if (_journeyBehaviour) {
        _journeyBehaviour->AddClickListener([this] { OnClickJourney(); });
        _journeyBehaviour->SetTerm("Home_Btn_Journey_Start");
    }
    // Registered here and removed in OnRemove under the same key, so the anchor lasts as long as
    // the page itself and not just while its events are connected.
    if (AbstractUIManager* ui = Manager()) ui->AddTransform(JourneyTabTransform, _ui->JourneyBtnItemGo);
}

void HomeNavigationPage::OnRemove() {
    GamePage::OnRemove();
    if (AbstractUIManager* ui = Manager()) ui->RemoveTransform(JourneyTabTransform);
}

void HomeNavigationPage::Prepare(std::shared_ptr<PageArg> arg) {
    GamePage::Prepare(std::move(arg));
    IsShowAnim = false;
    RefreshRedDot();
}

void HomeNavigationPage::AddEvent() {
    GamePage::AddEvent();
    Messager::Add(MessageCmd::HomeNavigationClick, this, &HomeNavigationPage::UpdateClick);
}

void HomeNavigationPage::RemoveEvent() {
    GamePage::RemoveEvent();
    Messager::Remove(MessageCmd::HomeNavigationClick, this, &HomeNavigationPage::UpdateClick);
}

void HomeNavigationPage::OnUpdate() {
    GamePage::OnUpdate();
    UpdateJourneyRedDot();
}

void HomeNavigationPage::RefreshRedDot() {
    JourneyDataMgr* journey = JourneyData();
    // Without journey data the dot is off.
    if (_journeyBehaviour) _journeyBehaviour->SetRedDot(journey && journey->CanShowRedDot);
    if (_homePageBehaviour) _homePageBehaviour->SetRedDot(false);
}

void HomeNavigationPage::UpdateJourneyRedDot() {
    // Time is counted on the Home tab alone; on Journey the counter stands still and resumes from
    // where it was.
    if (_currentType != HomeType::Home) return;
    _time += engine::Time::DeltaTime();
    if (_time <= 1.0f) return;
    // A new week may begin while the player waits on the home page.
    if (JourneyDataMgr* journey = JourneyData()) journey->CheckIsOpen();
    RefreshRedDot();
    // Subtracting keeps the remainder, so the average pace stays at one second: 1.25 leaves 0.25
    // for the next round. After one long frame of 3.5 the checks run on the following frames until
    // the backlog is used up.
    _time -= 1.0f;
}

void HomeNavigationPage::OnClickJourney() {
    // A click on the active tab is ignored, so it neither reopens the page nor sends events.
    if (!_click.CanClick() || _currentType == HomeType::Journey) return;
    AnalyzeMgr::SendBtnClick(BtnClick::BtnNameEnum::BtnNameJourneyBtn, BtnClick::SourceEnum::SourceHomeScr);
    // Comes before RefreshRedDot, which only reads the stored flag and would otherwise draw the
    // dot as it was.
    JourneyHandler::DoUpdateRedDot(false);
    RefreshRedDot();
    if (JourneyDataMgr* journey = JourneyData()) journey->CheckIsOpen();
    AnalyzeMgr::SendScrShow(ScrShow::ScrNameEnum::ScrNameJourneyScr, ScrShow::SourceEnum::SourceHomeScr);
    if (HomeViewMgr* homes = Homes()) homes->OpenHome(HomeType::Journey, nullptr);
    _currentType = HomeType::Journey;
    // Sent last, so listeners that ask for CurrentType already get Journey.
    Messager::Dispatch<>(MessageCmd::OnClickJourneyTab);
}

void HomeNavigationPage::OnClickMain() {
    if (!_click.CanClick() || _currentType == HomeType::Home) return;
    AnalyzeMgr::SendBtnClick(BtnClick::BtnNameEnum::BtnNameHomeBtn, BtnClick::SourceEnum::SourceJourneyScr);
    AnalyzeMgr::SendScrShow(ScrShow::ScrNameEnum::ScrNameHomeScr, ScrShow::SourceEnum::SourceJourneyScr);
    if (HomeViewMgr* homes = Homes()) homes->OpenHome(HomeType::Home, nullptr);
    _currentType = HomeType::Home;
}

void HomeNavigationPage::SetTapType(HomeType type) {
    // Both tabs are released first, so the old one does not stay highlighted beside the new one. A
    // type other than Journey or Home leaves both released and _currentType unchanged.
    LoseFocus();
    if (type == HomeType::Journey) {
        if (_journeyBehaviour) _journeyBehaviour->OnClickMe();
        _currentType = HomeType::Journey;
    } else if (type == HomeType::Home) {
        if (_homePageBehaviour) _homePageBehaviour->OnClickMe();
        _currentType = HomeType::Home;
    }
}

void HomeNavigationPage::LoseFocus() {
    if (_homePageBehaviour) _homePageBehaviour->OnLoseFocus();
    if (_journeyBehaviour) _journeyBehaviour->OnLoseFocus();
}

void HomeNavigationPage::UpdateClick(bool flag) {
    // The flag goes into the counter that gates both tabs, so whoever sends HomeNavigationClick
    // can block or release switching for the whole bar.
    _click.Update(flag);
}

}  // namespace game
