/*
 * Ties a recycled map cell to a run of consecutive node records and fills the path pieces that
 * leave each node. Node views, masks and path groups are matched by slot number, so slot j must
 * mean the same node in all three. SetData gives each slot a pointer into the caller's list, and
 * RefreshCellView later redraws through those pointers without being given the list again. Path
 * groups come from the template and are written back to it.
 */
#include "journey/views/JourneyCellView.h"

#include <string>

#include "engine/io/Json.h"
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
    // Both Awake and SetData call this, so whichever runs first does the search and the other
    // finds the list filled.
    if (!nodes.empty()) return;
    // Before any node is renamed by its level: the template's own order and names.
    engine::Node* cell = GetNode();
    for (size_t i = 0; i < cell->ChildCount(); ++i)
        if (auto* view = cell->Child(i)->GetComponent<JourneyNodeView>()) nodes.push_back(view);
    // Sized with nulls first, so a node without a mask still has a valid entry.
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
        // Signed, so a negative start is skipped rather than wrapping. With a start of 4, slot 2
        // takes record 6 and shows level 7.
        const long index = static_cast<long>(nodeStartIndex) + static_cast<long>(j);
        // A slot past the node list is left as it is.
        if (index < 0 || index >= static_cast<long>(nodeDataList.size())) continue;
        nodes[j]->SetData(journeyPage, static_cast<int>(index) + 1, onClick, &nodeDataList[static_cast<size_t>(index)],
                          nodeMasks[j]);
        // Must follow the node's SetData, since the fill reads the record the node has just been
        // given.
        FillPathGroup(j);
    }
}

void JourneyCellView::RefreshCellView() {
    for (size_t j = 0; j < nodes.size(); ++j) {
        if (nodes[j]) nodes[j]->Redraw();
        FillPathGroup(j);
    }
}

// The template may list fewer groups than the cell has nodes; the extra nodes draw no path.
void JourneyCellView::FillPathGroup(size_t j) {
    if (j >= pathGroup.size() || j >= nodes.size() || !nodes[j] || !nodes[j]->NodeData()) return;
    pathGroup[j].SetPathFillAmount(nodes[j]->NodeData()->state);
}

void JourneyCellView::ReadTemplate(const engine::TemplateReader& reader) {
    if (!reader.Has("pathGroup")) return;
    const engine::Json& list = reader.Raw()["pathGroup"];
    if (!list.is_array()) return reader.Error("pathGroup must be a list of {paths, percents}");
    // A malformed group stays empty but keeps its place, so the groups after it still match their
    // nodes.
    pathGroup.assign(list.size(), JourneyPathGroup{});
    for (size_t i = 0; i < list.size(); ++i) {
        const engine::Json& group = list[i];
        const std::string where = "pathGroup[" + std::to_string(i) + "]";
        if (!group.is_object()) {
            reader.Error(where + " must be {paths, percents}");
            continue;
        }
        if (group.contains("percents")) {
            const engine::Json& percents = group["percents"];
            if (!percents.is_array()) {
                reader.Error(where + ".percents must be a list of numbers");
            } else {
                for (const engine::Json& p : percents) {
                    if (!p.is_number()) {
                        reader.Error(where + ".percents must be a list of numbers");
                        // One bad entry drops the whole list: 0.2, "x", 0.8 leaves no percents,
                        // while the group's paths are still read.
                        pathGroup[i].percents.clear();
                        break;
                    }
                    pathGroup[i].percents.push_back(p.get<float>());
                }
            }
        }
        if (!group.contains("paths")) continue;
        const engine::Json& paths = group["paths"];
        if (!paths.is_array()) {
            reader.Error(where + ".paths must be a list of JourneyPath references");
            continue;
        }
        // Sized before the references are requested, so each callback writes to its own index and
        // the walking order holds. A component of another type becomes null.
        pathGroup[i].paths.assign(paths.size(), nullptr);
        for (size_t k = 0; k < paths.size(); ++k)
            reader.ComponentRefIn(paths[k], where + ".paths", [this, i, k](engine::Component* c) {
                pathGroup[i].paths[k] = dynamic_cast<JourneyPath*>(c);
            });
    }
}

// A path that is null or has no relative path is left out, but its group is written even when
// empty, which keeps later groups at their slots.
void JourneyCellView::WriteTemplate(engine::TemplateWriter& writer) const {
    engine::Json list = engine::Json::array();
    for (const JourneyPathGroup& group : pathGroup) {
        engine::Json paths = engine::Json::array();
        for (const JourneyPath* path : group.paths)
            if (auto p = path ? writer.RelativePath(path->GetNode()) : std::nullopt)
                paths.push_back({{"node", *p}, {"component", std::string(path->ClassName())}});
        list.push_back({{"paths", std::move(paths)}, {"percents", group.percents}});
    }
    writer.Raw("pathGroup", list);
}

}  // namespace game
