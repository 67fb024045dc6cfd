#pragma once
// The binding of the loading page's template: its background picture and the progress bar.
#include "engine/object/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "ui/shell/GameUI.h"

namespace game {

class LoadingUI : public GameUI {
    ENGINE_COMPONENT(LoadingUI)
public:
    engine::Node* BackgroundGo = nullptr;
    engine::RectTransform* BackgroundTrans = nullptr;
    engine::Node* ProgressGo = nullptr;
    engine::RectTransform* ProgressTrans = nullptr;
    engine::Slider* ProgressSlider = nullptr;

    void Create() override;
};

}  // namespace game
