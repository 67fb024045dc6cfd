/*
 * Ties the interstitial loading page's panel, and the text nested inside it, to the template by
 * path.
 */
#include "ui/bindings/LoadingInterUI.h"

#include "engine/object/ComponentFactory.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LoadingInterUI);

void LoadingInterUI::Create() {
    GameUI::Create();
    Bind("LoadingInterUI/Content/Panel", PanelGo, PanelTrans);
    Bind("LoadingInterUI/Content/Panel/Loading", LoadingGo, LoadingTrans, LoadingText);
}

}  // namespace game
