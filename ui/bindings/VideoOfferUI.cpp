/*
 * Binds the node tree both video offers share, so one Create serves two templates with different
 * root names.
 */
#include "ui/bindings/VideoOfferUI.h"

#include "engine/object/ComponentFactory.h"

namespace game {

// VideoOfferUI itself is not registered; these two add no members and inherit its Create, so their
// templates must keep the same paths.
ENGINE_REGISTER_COMPONENT(ShopVideoUI);
ENGINE_REGISTER_COMPONENT(FreeCoinsUI);

void VideoOfferUI::Create() {
    GameUI::Create();
    // Below the root, whose name is the binding's.
    Bind("Content/Panel/CloseBtn", CloseBtnGo, CloseBtnUIButton);
    Bind("Content/Panel/Ribbon/Title", TitleGo, TitleText);
    Bind("Content/Panel/SubTitle", SubTitleGo, SubTitleText);
    Bind("Content/Panel/Coin", CoinGo, CoinImg);
    Bind("Content/Panel/Coin/Count", CountGo, CountText);
    Bind("Content/Panel/WatchBtn", WatchBtnGo, WatchBtnTrans, WatchBtnUIButton);
    Bind("Content/Panel/WatchBtn/VideoIcon", VideoIconGo);
    Bind("Content/Panel/WatchBtn/LoadingIcon", LoadingIconGo);
}

}  // namespace game
