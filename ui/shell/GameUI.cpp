/*
 * Looks up the canvas groups and the clip player that GamePage animates.
 */
#include "ui/shell/GameUI.h"

#include "engine/anim/ClipAnimation.h"
#include "engine/object/ComponentFactory.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

ENGINE_REGISTER_COMPONENT(GameUI);

void GameUI::Create() {
    BaseUI::Create();
    // Without a content node both lookups give null, and GamePage then completes Full and the clip
    // kinds at once. A missing "BlurBg" child likewise leaves the page with the plain backdrop.
    engine::Node* content = Content ? Content->GetNode() : nullptr;
    Anim = content ? content->GetComponent<engine::ClipAnimation>() : nullptr;
    ContentCanvasGroup = content ? content->GetComponent<engine::CanvasGroup>() : nullptr;
    engine::Node* blur = GetNode()->FindChild("BlurBg");
    BlurBgCanvasGroup = blur ? blur->GetComponent<engine::CanvasGroup>() : nullptr;
}

}  // namespace game
