/*
 * Registers the extra-words page as a component and, in Create, ties its fields to fourteen nodes
 * of the template by path.
 */
#include "ui/bindings/ExtraInfoUI.h"

#include "engine/object/ComponentFactory.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ExtraInfoUI);

void ExtraInfoUI::Create() {
    GameUI::Create();
    Bind("ExtraInfoUI/Content/Panel", PanelGo, PanelTrans);
    Bind("ExtraInfoUI/Content/Panel/CloseBtn", CloseBtnGo, CloseBtnTrans, CloseBtnUIButton);
    Bind("ExtraInfoUI/Content/Panel/Title", TitleGo, TitleTrans, TitleText);
    Bind("ExtraInfoUI/Content/Panel/SubTitle", SubTitleGo, SubTitleTrans, SubTitleText);
    Bind("ExtraInfoUI/Content/Panel/Scroll", ScrollGo, ScrollTrans, ScrollScroll);
    // Viewport lies between the scroll area and its content and has no field, yet it must stay in
    // the path.
    Bind("ExtraInfoUI/Content/Panel/Scroll/Viewport/ScrollContent", ScrollContentGo, ScrollContentTrans);
    Bind("ExtraInfoUI/Content/Panel/Progress", ProgressGo, ProgressTrans, ProgressSlider);
    Bind("ExtraInfoUI/Content/Panel/Progress/ProgressCount", ProgressCountGo, ProgressCountTrans, ProgressCountText);
    // Reward is likewise only a step in the path to the coin and its count.
    Bind("ExtraInfoUI/Content/Panel/Reward/Coin", CoinGo, CoinTrans, CoinImg);
    Bind("ExtraInfoUI/Content/Panel/Reward/Count", CountGo, CountTrans, CountText);
    Bind("ExtraInfoUI/Content/Panel/ClaimBtn", ClaimBtnGo, ClaimBtnTrans, ClaimBtnUIButton);
    Bind("ExtraInfoUI/Content/Panel/ClaimBtn/ClaimEnable", ClaimEnableGo, ClaimEnableTrans);
    Bind("ExtraInfoUI/Content/Panel/ClaimBtn/ClaimDisable", ClaimDisableGo, ClaimDisableTrans);
    // The label is a sibling of ClaimEnable and ClaimDisable, not a child of either, so one text
    // serves both looks.
    Bind("ExtraInfoUI/Content/Panel/ClaimBtn/Claim", ClaimGo, ClaimTrans, ClaimText);
}

}  // namespace game
