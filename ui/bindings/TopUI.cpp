/*
 * Fills the top bar's member pointers from full node paths, after the base Create. Each call hands
 * over the node, its RectTransform and, where one is wanted, the component on that same node.
 */
#include "ui/bindings/TopUI.h"

#include "engine/object/ComponentFactory.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TopUI);

void TopUI::Create() {
    GameUI::Create();
    Bind("TopUI/Content/Left/Back", BackGo, BackTrans, BackUIButton);
    Bind("TopUI/Content/Left/SettingsWrapper", SettingsWrapperGo, SettingsWrapperTrans);
    Bind("TopUI/Content/Left/SettingsWrapper/Settings", SettingsGo, SettingsTrans, SettingsUIButton);
    Bind("TopUI/Content/Left/SettingsWrapper/Settings/RedDot", RedDotGo, RedDotTrans, RedDotImg);
    Bind("TopUI/Content/Left/DicSlot/DicBtn", DicBtnGo, DicBtnTrans, DicBtnUIButton);
    Bind("TopUI/Content/Right/Shop", ShopGo, ShopTrans, ShopUIButton);
    Bind("TopUI/Content/Right/Shop/AddBg", AddBgGo, AddBgTrans, AddBgImg);
    Bind("TopUI/Content/Right/Shop/AddBg/CoinNum", CoinNumGo, CoinNumTrans, CoinNumText);
    // CoinFlyPos has no component to bind: it serves as a position only.
    Bind("TopUI/Content/Right/Shop/AddBg/CoinFlyPos", CoinFlyPosGo, CoinFlyPosTrans);
}

}  // namespace game
