#pragma once
// The binding of the claim dialog: title, the coins won with their count, and Claim.
#include "engine/object/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/LangText.h"
#include "ui/shell/GameUI.h"
#include "ui/widgets/UIButton.h"

namespace game {

class RewardUI : public GameUI {
    ENGINE_COMPONENT(RewardUI)
public:
    engine::Node* TitleGo = nullptr;
    ::game::LangText* TitleText = nullptr;
    engine::Node* CoinIconGo = nullptr;
    engine::Image* CoinIconImg = nullptr;
    engine::Node* CountGo = nullptr;
    engine::Text* CountText = nullptr;
    engine::Node* ClaimBtnGo = nullptr;
    ::game::UIButton* ClaimBtnUIButton = nullptr;
    engine::Node* ClaimLabelGo = nullptr;
    ::game::LangText* ClaimLabelText = nullptr;

    void Create() override;
};

}  // namespace game
