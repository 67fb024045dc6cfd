/*
 * Switches between the home page and the journey map and records the open one in _currentType.
 * OpenHome sets the current screen, marks the tab, closes the old area and opens the new one.
 * GameEnter sets the record back to None, which lets GameExit open the same area again after play.
 * Page calls get their manager from UI and are skipped when it is null.
 */
#include "meta/home/HomeViewMgr.h"

#include "core/D.h"
#include "core/data/DataMgr.h"
#include "journey/JourneyDataMgr.h"
#include "journey/pages/JourneyPage.h"
#include "meta/CommonHandler.h"
#include "meta/pages/HomeNavigationPage.h"
#include "meta/pages/HomePage.h"
#include "ui/shell/UIMgr.h"

namespace game {

namespace {
JourneyDataMgr* JourneyData() {
    return DataMgr::Inst ? DataMgr::Inst->JourneyDataMgr.get() : nullptr;
}
}  // namespace

UIMgr* HomeViewMgr::UI() {
    // The flag limits the error to one entry, as several steps of a single switch ask for the
    // manager.
    if (!UIMgr::Inst && !_loggedNoUI) {
        _loggedNoUI = true;
        D::Error("[HomeViewMgr] No page manager; the home areas cannot open");
    }
    return UIMgr::Inst;
}

void HomeViewMgr::OpenHome(HomeType homeType, std::shared_ptr<PageArg> args) {
    if (homeType == HomeType::None) return;
    CommonHandler::DoSetCurrentScr(homeType == HomeType::Home ? GameScr::Home : GameScr::Journey);
    // The args are dropped here: with Home open, a second call for Home does not pass them to the
    // page.
    if (homeType == _currentType) return;
    TrySetHomeNavigationType(homeType);
    // _currentType still names the old area at this point, so it is updated only after the close.
    if (_currentType != HomeType::None) CloseHome(_currentType);
    OpenHomeView(homeType, std::move(args));
    _currentType = homeType;
}

void HomeViewMgr::GameEnter() {
    if (_currentType == HomeType::None) return;
    CloseHome(_currentType);
    TryCloseHomeNavigation();
    _currentType = HomeType::None;
}

void HomeViewMgr::GameExit(HomeType homeType, std::shared_ptr<PageArg> pageArg) {
    // A week that opened or closed during play decides the bar on the way home.
    if (homeType == HomeType::Home)
        if (JourneyDataMgr* journey = JourneyData()) journey->CheckIsOpen();
    // The bar is opened before the area because OpenHome marks a tab only on a bar that already
    // exists.
    TryOpenHomeNavigation();
    OpenHome(homeType, std::move(pageArg));
}

void HomeViewMgr::TryOpenHomeNavigation() {
    JourneyDataMgr* journey = JourneyData();
    if (!journey || !journey->IsOpen) return;
    if (UIMgr* ui = UI()) ui->OpenPage(UIType::HomeNavigation);
}

void HomeViewMgr::TryCloseHomeNavigation() {
    UIMgr* ui = UI();
    // Asking first avoids a close call for a bar that was not made, as when the journey week is
    // closed.
    if (ui && ui->GetPage(UIType::HomeNavigation, true)) ui->ClosePage(UIType::HomeNavigation);
}

void HomeViewMgr::TrySetHomeNavigationType(HomeType homeType) {
    UIMgr* ui = UI();
    if (!ui) return;
    if (auto* bar = ui->GetPage<HomeNavigationPage>(UIType::HomeNavigation, true)) bar->SetTapType(homeType);
}

void HomeViewMgr::CloseHome(HomeType homeType) {
    UIMgr* ui = UI();
    if (!ui) return;
    if (homeType == HomeType::Home) ui->ClosePage(UIType::Home);
    if (homeType == HomeType::Journey) ui->ClosePage(UIType::Journey);
}

BasePage* HomeViewMgr::OpenHomeView(HomeType homeType, std::shared_ptr<PageArg> args) {
    switch (homeType) {
        case HomeType::Home:
            return OpenAndGetPage<HomePage>(UIType::Home, std::move(args));
        case HomeType::Journey:
            return OpenAndGetPage<JourneyPage>(UIType::Journey, std::move(args));
        case HomeType::None:
            break;
    }
    return nullptr;
}

BasePage* HomeViewMgr::OpenAndGetBasePage(const UIType& type, std::shared_ptr<PageArg> args) {
    UIMgr* ui = UI();
    if (!ui) return nullptr;
    ui->OpenPage(type, std::move(args));
    // The lookup comes after the open because it does not make a page by itself.
    return ui->GetPage(type, true);
}

}  // namespace game
