#include "journey/views/JourneyCellView.h"

#include <string>

#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"
#include "engine/ui/RectTransform.h"

namespace game {

ENGINE_REGISTER_COMPONENT(JourneyCellView);
ENGINE_REGISTER_COMPONENT(JourneyStartCellView);
ENGINE_REGISTER_COMPONENT(JourneyMidCellView);
ENGINE_REGISTER_COMPONENT(JourneyEndCellView);

void JourneyCellView::Awake() {
    Collect();
}

void JourneyCellView::Collect() {
    if (!nodes.empty()) return;
    // Before any node is renamed by its level: the template's own order and names.
    engine::Node* cell = GetNode();
    for (size_t i = 0; i < cell->ChildCount(); ++i)
        if (auto* view = cell->Child(i)->GetComponent<JourneyNodeView>()) nodes.push_back(view);
    nodeMasks.assign(nodes.size(), nullptr);
    for (size_t j = 0; j < nodes.size(); ++j)
        if (engine::Node* mask = cell->FindChild("Mask" + std::to_string(j)))
            nodeMasks[j] = mask->GetComponent<engine::RectTransform>();
}

void JourneyCellView::SetData(JourneyPage* journeyPage, int nodeStartIndex,
                              const JourneyNodeView::ClickCallback& onClick,
                              std::vector<JourneyNodeData>& nodeDataList) {
    Collect();
    NodeStartIndex = nodeStartIndex;
    for (size_t j = 0; j < nodes.size(); ++j) {
        const long index = static_cast<long>(nodeStartIndex) + static_cast<long>(j);
        // A slot past the node list is left as it is.
        if (index < 0 || index >= static_cast<long>(nodeDataList.size())) continue;
        nodes[j]->SetData(journeyPage, static_cast<int>(index) + 1, onClick, &nodeDataList[static_cast<size_t>(index)],
                          nodeMasks[j]);
        // Path group j is filled here by the node's state (SetPathFillAmount) once the path views exist.
    }
}

void JourneyCellView::RefreshCellView() {
    for (JourneyNodeView* node : nodes)
        if (node) node->Redraw();
}

}  // namespace game
