/*
 * Pays out a video reward and holds the page until its coins have flown. Prepare takes the count
 * and callback from the LoadingVideoArg, credits the coins and raises the top bar's counter; Clear
 * undoes the raising. The claim button and the back key both end in CloseUI, which starts the
 * flight, and CloseNow does the real close afterwards. _responseOperate is true from Prepare until
 * the first close, so one showing starts at most one flight.
 */
#include "meta/pages/RewardPage.h"

#include <string>

#include "core/GameMgr.h"
#include "core/Messager.h"
#include "engine/object/ComponentFactory.h"
#include "meta/props/PropsHandler.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "ui/bindings/RewardUI.h"
#include "ui/effects/PfxMgr.h"
#include "ui/framework/UILayer.h"
#include "ui/widgets/ButtonExtension.h"

namespace game {

ENGINE_REGISTER_COMPONENT(RewardPage);

void RewardPage::Init() {
    GamePage::Init();
    IsRemove = true;
    _ui = dynamic_cast<RewardUI*>(BaseUI);
    if (_ui) ButtonExtension::AddListener(_ui->ClaimBtnUIButton, [this] { OnClickClaimBtn(); });
}

void RewardPage::LocaleTranslate() {
    if (!_ui) return;
    if (_ui->TitleText) _ui->TitleText->Lang("Vide_Reward_Title");
    if (_ui->ClaimLabelText) _ui->ClaimLabelText->Lang("Common_Btn_Claim");
}

void RewardPage::Prepare(std::shared_ptr<PageArg> arg) {
    GamePage::Prepare(arg);
    // An argument of another type, or none, gives a null _arg: the count becomes 0, nothing is
    // credited and no callback runs.
    _arg = std::dynamic_pointer_cast<LoadingVideoArg>(arg);
    _count = _arg ? _arg->Count : 0;
    _rewardPageType = _arg ? _arg->RewardPageType : RewardPageType::None;
    _closeAll = _arg ? _arg->CloseAllRewardCallback : nullptr;
    if (_ui && _ui->CountText) _ui->CountText->SetText("×" + std::to_string(_count));
    _responseOperate = true;
    if (_count > 0) {
        // The store first; the coins on screen follow when they land.
        PropsHandler::DoAddCoin(_count, false);
        AnalyzeMgr::SendCoinChange(PropsHandler::PropsToString(_count, 0, 0, 0),
                                   _arg ? _arg->CoinSource : Platform::Analyze::CoinsChange::SourceEnum(), _count, 0, 0,
                                   0);
    }
    Messager::Dispatch<bool, const BaseUILayer*>(MessageCmd::HighlightShopCoin, true, &UILayer::DialogHigh);
    Messager::Dispatch<bool>(MessageCmd::TopClick, false);
}

void RewardPage::Clear() {
    GamePage::Clear();
    Messager::Dispatch<bool, const BaseUILayer*>(MessageCmd::HighlightShopCoin, false, &UILayer::PlayOverlay2);
    Messager::Dispatch<bool>(MessageCmd::TopClick, true);
}

void RewardPage::OnClickClaimBtn() {
    CloseUI();
}

bool RewardPage::OnBack() {
    if (!_responseOperate) return false;
    CloseUI();
    return true;
}

void RewardPage::CloseUI() {
    if (!_responseOperate) return;
    _responseOperate = false;
    // The flight may outlast the page; the handle lets the callback do nothing if the page is
    // gone.
    engine::Handle<RewardPage> self(this);
    auto done = [self] {
        if (RewardPage* page = self.GetLive()) page->CloseNow();
    };
    PfxMgr* pfx = GameMgr::Inst ? GameMgr::Inst->PfxMgr : nullptr;
    // Without coins there is no flight to wait for: the dialog goes at once.
    if (_count <= 0 || !pfx) {
        done();
        return;
    }
    pfx->DoAddStackOfCoins(_count, true, _ui ? _ui->CoinIconGo : nullptr, done);
}

void RewardPage::CloseNow() {
    // The callback is copied out so that it can still run if closing takes the page, and _closeAll
    // with it. GamePage's version is called directly, since this class's CloseUI would return at
    // once with _responseOperate already false.
    std::function<void()> closeAll = _closeAll;
    GamePage::CloseUI();
    if (closeAll) closeAll();
}

}  // namespace game
