#pragma once
// The binding the two video offers share (the shop offer and the out-of-coins offer): close, title,
// subtitle, the coins offered with their count, and the watch button with its video and waiting icons.
#include "engine/object/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/LangText.h"
#include "ui/shell/GameUI.h"
#include "ui/widgets/UIButton.h"

namespace game {

class VideoOfferUI : public GameUI {
public:
    engine::Node* CloseBtnGo = nullptr;
    ::game::UIButton* CloseBtnUIButton = nullptr;
    engine::Node* TitleGo = nullptr;
    ::game::LangText* TitleText = nullptr;
    engine::Node* SubTitleGo = nullptr;
    ::game::LangText* SubTitleText = nullptr;
    engine::Node* CoinGo = nullptr;
    engine::Image* CoinImg = nullptr;
    engine::Node* CountGo = nullptr;
    ::game::LangText* CountText = nullptr;
    engine::Node* WatchBtnGo = nullptr;
    engine::RectTransform* WatchBtnTrans = nullptr;
    ::game::UIButton* WatchBtnUIButton = nullptr;
    engine::Node* VideoIconGo = nullptr;
    engine::Node* LoadingIconGo = nullptr;

    void Create() override;
};

class ShopVideoUI : public VideoOfferUI {
    ENGINE_COMPONENT(ShopVideoUI)
};

class FreeCoinsUI : public VideoOfferUI {
    ENGINE_COMPONENT(FreeCoinsUI)
};

}  // namespace game
