#pragma once
// The binding of the home page's template: the game logo with its show clip, the Play button with the
// next level's number, and the holder of the activity entrances.
#include "engine/anim/ClipAnimation.h"
#include "engine/object/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/LangText.h"
#include "ui/shell/GameUI.h"
#include "ui/widgets/UIButton.h"

namespace game {

class HomeUI : public GameUI {
    ENGINE_COMPONENT(HomeUI)
public:
    engine::Node* GameLogoGo = nullptr;
    engine::RectTransform* GameLogoTrans = nullptr;
    engine::Image* GameLogoImg = nullptr;
    engine::ClipAnimation* GameLogoAnim = nullptr;
    engine::Node* PlayBtnRootGo = nullptr;
    engine::RectTransform* PlayBtnRootTrans = nullptr;
    engine::Node* PlayGo = nullptr;
    engine::RectTransform* PlayTrans = nullptr;
    ::game::UIButton* PlayUIButton = nullptr;
    engine::Node* PlayLevelGo = nullptr;
    engine::RectTransform* PlayLevelTrans = nullptr;
    ::game::LangText* PlayLevelText = nullptr;
    engine::Node* LeftActivityEntranceGo = nullptr;
    engine::RectTransform* LeftActivityEntranceTrans = nullptr;

    void Create() override;
};

}  // namespace game
