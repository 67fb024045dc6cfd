#pragma once
// A cell of the journey map: three nodes at the map's bottom (Start) and top (End), four in between (Mid).
#include <functional>
#include <vector>

#include "engine/assets/TemplateFields.h"
#include "engine/ui/RecyclingScrollView.h"
#include "journey/views/JourneyNodeView.h"
#include "journey/views/JourneyPath.h"

namespace engine {
class RectTransform;
}

namespace game {

class JourneyPage;

class JourneyCellView : public engine::RecyclingCellView, public engine::TemplateSerializable {
    ENGINE_COMPONENT(JourneyCellView)
public:
    // In node order: the cell's children holding a JourneyNodeView, and "Mask{j}" beside node j (may be null).
    std::vector<JourneyNodeView*> nodes;
    std::vector<engine::RectTransform*> nodeMasks;
    // The 0-based index of the cell's first node in the page's node list.
    int NodeStartIndex = 0;
    // One per node slot, from the template ("pathGroup": the pieces leaving node j, in walking order, and their
    // in-progress fills), filled by the node's state whenever the node is drawn.
    std::vector<JourneyPathGroup> pathGroup;

    void RefreshCellView() override;
    virtual void SetData(JourneyPage* journeyPage, int nodeStartIndex, const JourneyNodeView::ClickCallback& onClick,
                         std::vector<JourneyNodeData>& nodeDataList);

    void Awake() override;
    void ReadTemplate(const engine::TemplateReader& reader) override;
    void WriteTemplate(engine::TemplateWriter& writer) const override;

private:
    void Collect();
    // Path group j by the state node j shows (nothing for a slot not drawn yet).
    void FillPathGroup(size_t j);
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
