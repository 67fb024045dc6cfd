/*
 * Switches nodes on and off and lifts one above the rest of the UI by giving it a canvas with its
 * own sorting order.
 */
#include "ui/widgets/NodeExtension.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "ui/framework/UILayer.h"
#include "ui/shell/UIMgr.h"

namespace game {

void NodeExtension::SetActiveExt(engine::Node* node, bool active) {
    // Leaves a node already in the wanted state alone, as well as a null one.
    if (node && node->ActiveSelf() != active) node->SetActive(active);
}

void NodeExtension::Highlight(engine::Node* node, bool highlight, const BaseUILayer* layer, bool raycast) {
    Highlight(node, highlight, (layer ? layer : &UILayer::Effect)->Key, raycast);
}

void NodeExtension::Highlight(engine::Node* node, bool highlight, int order, bool raycast) {
    if (!node) return;
    if (highlight) {
        auto* canvas = node->GetOrAddComponent<engine::Canvas>();
        // Added only when missing, so highlighting twice does not stack raycasters. Passing
        // raycast as false leaves an existing one in place.
        if (raycast && !node->GetComponent<engine::GraphicRaycaster>()) node->AddComponent<engine::GraphicRaycaster>();
        canvas->overrideSorting = true;
        canvas->sortingOrder = order;
        // Without a UIMgr the name comes from default settings.
        canvas->sortingLayerName = UIMgr::Inst ? UIMgr::Inst->Settings.SortingLayerName : UISettings{}.SortingLayerName;
        return;
    }
    if (auto* raycaster = node->GetComponent<engine::GraphicRaycaster>()) raycaster->Destroy();
    if (auto* canvas = node->GetComponent<engine::Canvas>()) canvas->Destroy();
}

}  // namespace game
