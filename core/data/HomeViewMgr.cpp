/*
 * Keeps the open home page in _current and has the UI manager close and open pages to match.
 * GameEnter resets it to None, which is what lets a later GameExit open the same page again.
 */
#include "core/data/HomeViewMgr.h"

#include "core/data/CommonDataMgr.h"
#include "core/data/DataMgr.h"
#include "ui/framework/UIType.h"
#include "ui/shell/UIMgr.h"

namespace game {

namespace {
const UIType* PageOf(HomeType type) {
    switch (type) {
        case HomeType::Home:
            return &UIType::Home;
        case HomeType::Journey:
            return &UIType::Journey;
        case HomeType::None:
            break;
    }
    return nullptr;
}

void SetScreen(GameScr screen) {
    if (DataMgr::Inst && DataMgr::Inst->CommonDataMgr) DataMgr::Inst->CommonDataMgr->SetCurrentGameScr(screen);
}
}  // namespace

void HomeViewMgr::GameEnter() {
    if (_current == HomeType::None) return;
    if (UIMgr* ui = UIMgr::Inst) {
        if (const UIType* page = PageOf(_current)) ui->ClosePage(*page);
        ui->ClosePage(UIType::HomeNavigation);
    }
    _current = HomeType::None;
}

void HomeViewMgr::GameExit(HomeType type, std::shared_ptr<PageArg> arg) {
    OpenHome(type, std::move(arg));
}

void HomeViewMgr::OpenHome(HomeType type, std::shared_ptr<PageArg> arg) {
    if (type == HomeType::None) return;
    // The screen is recorded before the early return, so it is right even when the page is already
    // open.
    SetScreen(type == HomeType::Home ? GameScr::Home : GameScr::Journey);
    if (type == _current) return;
    UIMgr* ui = UIMgr::Inst;
    if (ui)
        if (const UIType* open = PageOf(_current)) ui->ClosePage(*open);
    // Set before OpenPage, so code run by the opening page already sees the new home.
    _current = type;
    if (ui)
        if (const UIType* page = PageOf(type)) ui->OpenPage(*page, std::move(arg));
}

}  // namespace game
