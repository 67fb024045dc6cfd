#pragma once
// Node helpers: the active flag set only on change, a component got or added, and raising a node above the
// UI (a guide's target above the guide's backdrop) with a canvas of its own.
#include "engine/object/Node.h"

namespace game {

class BaseUILayer;

class NodeExtension {
public:
    static void SetActiveExt(engine::Node* node, bool active);

    template <class T>
    static T* GetOrAddComponent(engine::Node* node) {
        return node ? node->GetOrAddComponent<T>() : nullptr;
    }

    // On: the node's canvas (added when missing) sorts over everything below `order` on the UI sorting
    // layer, and takes touches of its own when `raycast` (a raycaster is added). Off: the node's raycaster
    // and canvas are destroyed, a canvas it had before being raised included.
    static void Highlight(engine::Node* node, bool highlight, int order, bool raycast);
    // At the layer's key; no layer means Effect.
    static void Highlight(engine::Node* node, bool highlight, const BaseUILayer* layer, bool raycast);
};

}  // namespace game
