/*
 * Ties the background page's fields to six nodes of its template, each named by its full path from
 * the template's root.
 */
#include "ui/bindings/BackgroundUI.h"

#include "engine/object/ComponentFactory.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BackgroundUI);

void BackgroundUI::Create() {
    GameUI::Create();
    Bind("BackgroundUI/Content/Layer1", Layer1Go, Layer1Trans);
    Bind("BackgroundUI/Content/Leaf", LeafGo, LeafTrans, LeafAnim);
    Bind("BackgroundUI/Content/Layer2", Layer2Go, Layer2Trans);
    // The puppy hangs under Layer2, so renaming or moving that layer breaks both paths.
    Bind("BackgroundUI/Content/Layer2/Puppy", PuppyGo, PuppyTrans, PuppyCanvasGroup);
    Bind("BackgroundUI/Content/Logo", LogoGo, LogoTrans, LogoAnim);
    Bind("BackgroundUI/Content/BlurMask", BlurMaskGo, BlurMaskTrans, BlurMaskImg, BlurMaskCanvasGroup);
}

}  // namespace game
