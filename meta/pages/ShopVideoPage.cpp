/*
 * Supplies the coin-for-video offer with its shop values: the widgets found through the page's
 * binding, the event and ad names the base page reports under, and the dialog-shown event, whose
 * source depends on the current screen.
 */
#include "meta/pages/ShopVideoPage.h"

#include "core/data/DataMgr.h"
#include "engine/object/ComponentFactory.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "ui/bindings/ShopVideoUI.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ShopVideoPage);

using Platform::Analyze::BtnClick;
using Platform::Analyze::CoinsChange;
using Platform::Analyze::DlgShow;

VideoOfferPage::View ShopVideoPage::MakeView() const {
    // A binding of another type casts to null, and ViewOf then gives an empty view.
    return ViewOf(dynamic_cast<const ShopVideoUI*>(BaseUI));
}

const VideoOfferPage::Values& ShopVideoPage::Offer() const {
    // Static because callers get a reference and Offer() is called again at each opening and
    // click.
    static const Values values{"shop_reward", BtnClick::BtnNameEnum::BtnNameShopReward,
                               BtnClick::SourceEnum::SourceVideoDlg, BtnClick::PositionEnum::PositionShopReward,
                               CoinsChange::SourceEnum::SourceShopReward};
    return values;
}

void ShopVideoPage::SendDlgShow() {
    const GameScr scr =
        DataMgr::Inst && DataMgr::Inst->CommonDataMgr ? DataMgr::Inst->CommonDataMgr->CurrentGameScr : GameScr::Home;
    // Null means no event is sent; without the data manager the screen counts as Home.
    const DlgShow::SourceEnum* source = nullptr;
    if (scr == GameScr::Home) source = &DlgShow::SourceEnum::SourceHomeScr;
    if (scr == GameScr::Play) source = &DlgShow::SourceEnum::SourceMgScr;
    if (scr == GameScr::PlayFinish) source = &DlgShow::SourceEnum::SourceLevelResultDlg;
    // The journey screens send none.
    if (source)
        AnalyzeMgr::SendDlgShow(DlgShow::DlgNameEnum::DlgNameVideoDlg, *source, DlgShow::TimingEnum::TimingClick);
}

}  // namespace game
