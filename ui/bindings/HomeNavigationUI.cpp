/*
 * Ties the bottom bar's two tab items to their template nodes, taking just node and rectangle for
 * each.
 */
#include "ui/bindings/HomeNavigationUI.h"

#include "engine/object/ComponentFactory.h"

namespace game {

ENGINE_REGISTER_COMPONENT(HomeNavigationUI);

void HomeNavigationUI::Create() {
    GameUI::Create();
    Bind("HomeNavigationUI/Content/Bar/HomeBtnItem", HomeBtnItemGo, HomeBtnItemTrans);
    Bind("HomeNavigationUI/Content/Bar/JourneyBtnItem", JourneyBtnItemGo, JourneyBtnItemTrans);
}

}  // namespace game
