#pragma once
// The binding of the interstitial loading page's template: its panel and the loading text.
#include "engine/object/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/shell/GameUI.h"

namespace game {

class LoadingInterUI : public GameUI {
    ENGINE_COMPONENT(LoadingInterUI)
public:
    engine::Node* PanelGo = nullptr;
    engine::RectTransform* PanelTrans = nullptr;
    engine::Node* LoadingGo = nullptr;
    engine::RectTransform* LoadingTrans = nullptr;
    engine::Text* LoadingText = nullptr;

    void Create() override;
};

}  // namespace game
