#pragma once
// The binding of the bottom bar's template: the Home and Journey tabs.
#include "engine/object/Node.h"
#include "engine/ui/RectTransform.h"
#include "ui/shell/GameUI.h"

namespace game {

class HomeNavigationUI : public GameUI {
    ENGINE_COMPONENT(HomeNavigationUI)
public:
    engine::Node* HomeBtnItemGo = nullptr;
    engine::RectTransform* HomeBtnItemTrans = nullptr;
    engine::Node* JourneyBtnItemGo = nullptr;
    engine::RectTransform* JourneyBtnItemTrans = nullptr;

    void Create() override;
};

}  // namespace game
