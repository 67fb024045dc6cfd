/*
 * Holds the privacy dialog's pointers into its template, null until Create fills them. The
 * dialog's code uses them to set the wording and to react to the three buttons.
 */
#pragma once
// The binding of the privacy consent dialog's template: its title, notice, two links and OK.
#include "engine/object/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/shell/GameUI.h"
#include "ui/widgets/UIButton.h"

namespace game {

// Panel appears in every path but has no field here, so the dialog's box itself can't be reached
// through this class.
class PrivacyPolicyUI : public GameUI {
    ENGINE_COMPONENT(PrivacyPolicyUI)
public:
    engine::Node* TitleGo = nullptr;
    engine::RectTransform* TitleTrans = nullptr;
    engine::Text* TitleText = nullptr;
    engine::Node* ContextGo = nullptr;
    engine::RectTransform* ContextTrans = nullptr;
    engine::Text* ContextText = nullptr;
    // For each button, the UIButton belongs to the outer node and the Text to the inner one;
    // change the wording through the Text fields.
    engine::Node* BtnPrivacyGo = nullptr;
    engine::RectTransform* BtnPrivacyTrans = nullptr;
    ::game::UIButton* BtnPrivacyUIButton = nullptr;
    engine::Node* TextPrivacyGo = nullptr;
    engine::RectTransform* TextPrivacyTrans = nullptr;
    engine::Text* TextPrivacyText = nullptr;
    engine::Node* BtnServiceGo = nullptr;
    engine::RectTransform* BtnServiceTrans = nullptr;
    ::game::UIButton* BtnServiceUIButton = nullptr;
    engine::Node* TextServiceGo = nullptr;
    engine::RectTransform* TextServiceTrans = nullptr;
    engine::Text* TextServiceText = nullptr;
    engine::Node* BtnOKGo = nullptr;
    engine::RectTransform* BtnOKTrans = nullptr;
    ::game::UIButton* BtnOKUIButton = nullptr;
    engine::Node* TextOKGo = nullptr;
    engine::RectTransform* TextOKTrans = nullptr;
    engine::Text* TextOKText = nullptr;

    void Create() override;
};

}  // namespace game
