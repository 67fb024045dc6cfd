/*
 * Plugs one particular offer into VideoOfferPage through three overrides: the view taken from its
 * own UI binding, the constants that label the offer in analytics, and the event sent when the
 * dialog is shown.
 */
#include "meta/pages/FreeCoinsPage.h"

#include "engine/object/ComponentFactory.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "ui/bindings/FreeCoinsUI.h"

namespace game {

ENGINE_REGISTER_COMPONENT(FreeCoinsPage);

using Platform::Analyze::BtnClick;
using Platform::Analyze::CoinsChange;
using Platform::Analyze::DlgShow;

VideoOfferPage::View FreeCoinsPage::MakeView() const {
    // BaseUI of another type makes the cast null, and ViewOf is then handed that null.
    return ViewOf(dynamic_cast<const FreeCoinsUI*>(BaseUI));
}

const VideoOfferPage::Values& FreeCoinsPage::Offer() const {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const Values values{"need_coins_reward", BtnClick::BtnNameEnum::BtnNameNeedCoinsReward,
                               BtnClick::SourceEnum::SourceNeedCoinsRewardDlg,
                               BtnClick::PositionEnum::PositionNeedCoinsReward,
                               CoinsChange::SourceEnum::SourceNeedCoinsReward};
    return values;
}

void FreeCoinsPage::SendDlgShow() {
    AnalyzeMgr::SendDlgShow(DlgShow::DlgNameEnum::DlgNameNeedCoinsRewardDlg, DlgShow::SourceEnum::SourceMgScr,
                            DlgShow::TimingEnum::TimingClick);
}

}  // namespace game
