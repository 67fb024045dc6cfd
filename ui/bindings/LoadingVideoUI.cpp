/*
 * Ties the video loading dialog's text and spinner to the template, without asking for their
 * rectangles.
 */
#include "ui/bindings/LoadingVideoUI.h"

#include "engine/object/ComponentFactory.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LoadingVideoUI);

void LoadingVideoUI::Create() {
    GameUI::Create();
    Bind("LoadingVideoUI/Content/Panel/Context", ContextGo, ContextText);
    Bind("LoadingVideoUI/Content/Panel/Spinner", SpinnerGo);
}

}  // namespace game
