#pragma once
// A cell of the journey map: three nodes at the map's bottom (Start) and top (End), four in between (Mid).
#include <functional>
#include <vector>

#include "engine/ui/RecyclingScrollView.h"
#include "journey/views/JourneyNodeView.h"

namespace engine {
class RectTransform;
}

namespace game {

class JourneyPage;

class JourneyCellView : public engine::RecyclingCellView {
    ENGINE_COMPONENT(JourneyCellView)
public:
    // In node order: the cell's children holding a JourneyNodeView, and "Mask{j}" beside node j (may be null).
    std::vector<JourneyNodeView*> nodes;
    std::vector<engine::RectTransform*> nodeMasks;
    // The 0-based index of the cell's first node in the page's node list.
    int NodeStartIndex = 0;
    // The path groups of the nodes (one per node) are filled by node state here once the path views exist.

    void RefreshCellView() override;
    virtual void SetData(JourneyPage* journeyPage, int nodeStartIndex, const JourneyNodeView::ClickCallback& onClick,
                         std::vector<JourneyNodeData>& nodeDataList);

    void Awake() override;

private:
    void Collect();
};

class JourneyStartCellView : public JourneyCellView {
    ENGINE_COMPONENT(JourneyStartCellView)
};
class JourneyMidCellView : public JourneyCellView {
    ENGINE_COMPONENT(JourneyMidCellView)
};
class JourneyEndCellView : public JourneyCellView {
    ENGINE_COMPONENT(JourneyEndCellView)
};

}  // namespace game
