/*
 * Ties the loading page's background and progress bar to the template, the bar with its slider.
 */
#include "ui/bindings/LoadingUI.h"

#include "engine/object/ComponentFactory.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LoadingUI);

void LoadingUI::Create() {
    GameUI::Create();
    Bind("LoadingUI/Content/Background", BackgroundGo, BackgroundTrans);
    Bind("LoadingUI/Content/Progress", ProgressGo, ProgressTrans, ProgressSlider);
}

}  // namespace game
