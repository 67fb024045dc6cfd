/*
 * Fills the claim dialog's member pointers from node paths once the base Create has run. Each path
 * starts with the root's name, so renaming a node means editing its path here.
 */
#include "ui/bindings/RewardUI.h"

#include "engine/object/ComponentFactory.h"

namespace game {

ENGINE_REGISTER_COMPONENT(RewardUI);

void RewardUI::Create() {
    GameUI::Create();
    Bind("RewardUI/Content/Panel/Ribbon/Title", TitleGo, TitleText);
    Bind("RewardUI/Content/Panel/CoinIcon", CoinIconGo, CoinIconImg);
    Bind("RewardUI/Content/Panel/Count", CountGo, CountText);
    Bind("RewardUI/Content/Panel/ClaimBtn", ClaimBtnGo, ClaimBtnUIButton);
    Bind("RewardUI/Content/Panel/ClaimBtn/ClaimLabel", ClaimLabelGo, ClaimLabelText);
}

}  // namespace game
