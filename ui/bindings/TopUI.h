#pragma once
// The binding of the top bar's template: the left slot (back, settings with its red dot, dictionary) and
// the right slot (the shop group with the coin panel, the coin count and the point coins fly to).
#include "engine/object/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/shell/GameUI.h"
#include "ui/widgets/UIButton.h"

namespace game {

class TopUI : public GameUI {
    ENGINE_COMPONENT(TopUI)
public:
    engine::Node* BackGo = nullptr;
    engine::RectTransform* BackTrans = nullptr;
    ::game::UIButton* BackUIButton = nullptr;
    engine::Node* SettingsWrapperGo = nullptr;
    engine::RectTransform* SettingsWrapperTrans = nullptr;
    engine::Node* SettingsGo = nullptr;
    engine::RectTransform* SettingsTrans = nullptr;
    ::game::UIButton* SettingsUIButton = nullptr;
    engine::Node* RedDotGo = nullptr;
    engine::RectTransform* RedDotTrans = nullptr;
    engine::Image* RedDotImg = nullptr;
    engine::Node* DicBtnGo = nullptr;
    engine::RectTransform* DicBtnTrans = nullptr;
    ::game::UIButton* DicBtnUIButton = nullptr;
    engine::Node* ShopGo = nullptr;
    engine::RectTransform* ShopTrans = nullptr;
    ::game::UIButton* ShopUIButton = nullptr;
    engine::Node* AddBgGo = nullptr;
    engine::RectTransform* AddBgTrans = nullptr;
    engine::Image* AddBgImg = nullptr;
    engine::Node* CoinNumGo = nullptr;
    engine::RectTransform* CoinNumTrans = nullptr;
    engine::Text* CoinNumText = nullptr;
    engine::Node* CoinFlyPosGo = nullptr;
    engine::RectTransform* CoinFlyPosTrans = nullptr;

    void Create() override;
};

}  // namespace game
