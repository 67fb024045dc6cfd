/*
 * Registers the privacy dialog and, in Create, ties its fields to eight template nodes: two texts,
 * then three buttons each followed by its label. It attaches no click handlers.
 */
#include "ui/bindings/PrivacyPolicyUI.h"

#include "engine/object/ComponentFactory.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PrivacyPolicyUI);

void PrivacyPolicyUI::Create() {
    GameUI::Create();
    Bind("PrivacyPolicyUI/Content/Panel/Title", TitleGo, TitleTrans, TitleText);
    Bind("PrivacyPolicyUI/Content/Panel/Context", ContextGo, ContextTrans, ContextText);
    // Each button and its label are separate nodes, so the label's path runs through the button's,
    // as with BtnPrivacy and TextPrivacy.
    Bind("PrivacyPolicyUI/Content/Panel/BtnPrivacy", BtnPrivacyGo, BtnPrivacyTrans, BtnPrivacyUIButton);
    Bind("PrivacyPolicyUI/Content/Panel/BtnPrivacy/TextPrivacy", TextPrivacyGo, TextPrivacyTrans, TextPrivacyText);
    Bind("PrivacyPolicyUI/Content/Panel/BtnService", BtnServiceGo, BtnServiceTrans, BtnServiceUIButton);
    Bind("PrivacyPolicyUI/Content/Panel/BtnService/TextService", TextServiceGo, TextServiceTrans, TextServiceText);
    Bind("PrivacyPolicyUI/Content/Panel/BtnOK", BtnOKGo, BtnOKTrans, BtnOKUIButton);
    Bind("PrivacyPolicyUI/Content/Panel/BtnOK/TextOK", TextOKGo, TextOKTrans, TextOKText);
}

}  // namespace game
