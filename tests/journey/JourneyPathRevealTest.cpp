// The journey map's path animations over a scroll view's visible cells, on hand-made cells: fills by node
// state, the reveal of an ordinary visit (the unwalked and the walked colour at one speed, the nodes popping in
// turn) and the walk from one node to another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/io/Json.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RecyclingScrollView.h"
#include "engine/ui/ScrollRect.h"
#include "journey/pages/JourneyPage.h"
#include "journey/views/JourneyCellView.h"
#include "tests/engine/ui/UiTestScene.h"

namespace game {
namespace {

using engine::Json;
using engine::test::UiTestScene;

// Each piece is a vertical straight of this length; every node's group holds two, the second shown half
// walked while the node is in progress.
constexpr float kPiece = 100;
// Indexed by piece number, so it must keep one entry for each of the two pieces that CellTemplate
// builds and RevealAt walks.
const std::vector<float> kPercents{1, 0.5f};

// A component reference by slash-separated node path and component type. Paths leave out the
// root's own name: the second piece of node 0 is "Path0/Piece1", not "Cell/Path0/Piece1".
Json Ref(const std::string& node, const char* component) {
    return {{"node", node}, {"component", component}};
}
Json RectOf(float x, float y, float w, float h) {
    return {{"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}};
}
// The image must be of the Filled type, since the tests read all progress from fillAmount.
Json FilledImage() {
    return {{"type", "Image"}, {"fields", {{"type", "Filled"}, {"fillMethod", "Vertical"}}}};
}

// A cell of `nodes` nodes, each with its root, canvas group and a group of two path pieces.
std::shared_ptr<engine::Template> CellTemplate(int nodes, float height, Json groups = nullptr) {
    // Nodes and path pieces are siblings under the cell's root, while pathGroup ties them together
    // purely by index: group j belongs to node j.
    Json children = Json::array();
    Json pathGroup = Json::array();
    for (int j = 0; j < nodes; ++j) {
        const std::string node = "Node" + std::to_string(j);
        // Nodes stack upwards 120 units apart from 60 above the bottom edge. In a 400-unit cell
        // nodes 0, 1 and 2 get y = -140, -20 and 100.
        children.push_back(
            {{"name", node},
             {"rect", RectOf(0, -height / 2 + 60 + 120.0f * j, 100, 100)},
             {"children", {{{"name", "Root"}, {"rect", RectOf(0, 0, 100, 100)}}}},
             {"components",
              {{{"type", "CanvasGroup"}},
               {{"type", "JourneyNodeView"},
                {"fields", {{"root", {{"node", node + "/Root"}}}, {"canvasGroup", Ref(node, "CanvasGroup")}}}}}}});
        // The order of these references is the walking order within a node, so piece 0 has to come
        // before piece 1.
        Json paths = Json::array();
        for (int k = 0; k < 2; ++k) {
            const std::string piece = "Path" + std::to_string(j) + "/Piece" + std::to_string(k);
            paths.push_back(Ref(piece, "JourneyPath"));
        }
        Json pieces = Json::array();
        for (int k = 0; k < 2; ++k) {
            const std::string name = "Piece" + std::to_string(k);
            const std::string path = "Path" + std::to_string(j) + "/" + name;
            Json disable = {{"name", "BgDisable"}, {"rect", RectOf(0, 0, 20, kPiece)}, {"components", {FilledImage()}}};
            Json enable = {{"name", "BgEnable"}, {"rect", RectOf(0, 0, 20, kPiece)}, {"components", {FilledImage()}}};
            // The two colours are children of the piece, so their references extend the piece's
            // own path. With a size of 20 by 100, the longer side gives the piece its length.
            pieces.push_back({{"name", name},
                              {"rect", RectOf(200, 0, 20, kPiece)},
                              {"children", {disable, enable}},
                              {"components",
                               {{{"type", "JourneyPath"},
                                 {"fields",
                                  {{"bgDisable", Ref(path + "/BgDisable", "Image")},
                                   {"bgEnable", Ref(path + "/BgEnable", "Image")}}}}}}});
        }
        children.push_back({{"name", "Path" + std::to_string(j)}, {"rect", RectOf(0, 0, 0, 0)}, {"children", pieces}});
        pathGroup.push_back({{"paths", paths}, {"percents", kPercents}});
    }
    // A non-null `groups` replaces the whole pathGroup field while the rest of the cell stays well
    // formed. This lets a test feed in a malformed list and know that any error comes from that
    // list.
    Json doc = {
        {"format", 1},
        {"root",
         {{"name", "Cell"},
          {"rect", {{"sizeDelta", {600, height}}}},
          {"children", children},
          {"components",
           {{{"type", "JourneyCellView"}, {"fields", {{"pathGroup", groups.is_null() ? pathGroup : groups}}}}}}}}};
    std::string error;
    // A parse failure is recorded here with its error text, but the null result is still returned,
    // so a caller that needs the template has to check it.
    auto t = engine::Template::Parse(doc.dump(), "Cell.prefab", &error);
    EXPECT_TRUE(t) << error;
    return t;
}

// `cells` cells of `nodesPerCell` nodes each, data index 0 at the top, node 0 in the last (bottom) cell.
struct Cells : engine::IRecyclingScrollDelegate {
    int count = 2;
    int nodesPerCell = 3;
    float height = 400;
    std::shared_ptr<engine::Template> cell;
    std::vector<JourneyNodeData> nodes;
    int GetNumberOfCells(engine::RecyclingScrollView&) override { return count; }
    float GetCellViewSize(engine::RecyclingScrollView&, int) override { return height; }
    // Cells run top to bottom and nodes bottom to top, hence the reversed index. With two cells of
    // three nodes, data index 0 gets first node (2 - 1 - 0) × 3 = 3 and data index 1 gets 0.
    engine::RecyclingCellView* GetCellView(engine::RecyclingScrollView& s, int d, int) override {
        auto* view = dynamic_cast<JourneyCellView*>(s.GetCellView(cell));
        if (view) view->SetData(nullptr, (count - 1 - d) * nodesPerCell, {}, nodes);
        return view;
    }
    int FirstNode(int d) const { return (count - 1 - d) * nodesPerCell; }
};

// Holds a scene with a scroll view over hand-made cells and a page attached to that view. A test
// calls Build first, starts an animation on the page, then steps time with AdvanceTo and reads
// fills through Piece and node state through NodeView.
class JourneyPathReveal : public ::testing::Test {
protected:
    UiTestScene ui;
    Cells cells;
    engine::RecyclingScrollView* scroller = nullptr;
    JourneyPage* page = nullptr;

    // A viewport of `viewport` units over the cells, at the top of the map; node `level` in progress.
    void Build(int cellCount, int nodesPerCell, int level, float viewport = 1000) {
        cells.count = cellCount;
        cells.nodesPerCell = nodesPerCell;
        // The template depends on the node count and height, so it is made before the scroller
        // first asks the delegate for a cell.
        cells.cell = CellTemplate(nodesPerCell, cells.height);
        cells.nodes.clear();
        // Ids count from 1 and node indexes from 0. Level 3 therefore means that index 2 is in
        // progress, 0 and 1 are finished, and 3 onwards are locked.
        for (int id = 1; id <= cellCount * nodesPerCell; ++id)
            cells.nodes.push_back({id, id < level    ? JourneyNodeStateType::Finished
                                       : id == level ? JourneyNodeStateType::InProgress
                                                     : JourneyNodeStateType::Locked});
        engine::Node* node = UiTestScene::Img(ui.canvasNode, "Scroller", {0, 0}, {600, viewport})->GetNode();
        engine::RectTransform* content = UiTestScene::Rect(node, "Content", {0, 0}, {600, 0});
        auto* scroll = node->AddComponent<engine::ScrollRect>();
        scroll->content = content;
        scroller = node->AddComponent<engine::RecyclingScrollView>();
        scroller->Delegate = &cells;
        // Layout runs before ReloadData so that the viewport has its size when the scroller picks
        // the visible cells. At the default 1000 units both 400-unit cells fit; at 300 just the
        // top one does.
        ui.Ui().RunLayout();
        scroller->ReloadData(0);
        page = ui.canvasNode->CreateChild("Page")->AddComponent<JourneyPage>();
        page->SetScroller(scroller);
    }
    // Finds the data index whose node range holds nodeIndex and returns its active view, or null
    // when no cell of the map covers the index.
    JourneyCellView* CellOfNode(int nodeIndex) const {
        for (int d = 0; d < cells.count; ++d) {
            const int first = cells.FirstNode(d);
            if (nodeIndex >= first && nodeIndex < first + cells.nodesPerCell)
                return dynamic_cast<JourneyCellView*>(scroller->GetActiveCellView(d));
        }
        return nullptr;
    }
    // Turns a map-wide node index into the cell's own group index: node 4 in a cell starting at 3
    // is group 1. The cell is not checked for null, so the node must lie in a visible cell.
    JourneyPath* Piece(int nodeIndex, int k) const {
        JourneyCellView* cell = CellOfNode(nodeIndex);
        return cell->pathGroup[static_cast<size_t>(nodeIndex - cell->NodeStartIndex)].paths[static_cast<size_t>(k)];
    }
    JourneyNodeView* NodeView(int nodeIndex) const {
        JourneyCellView* cell = CellOfNode(nodeIndex);
        return cell->nodes[static_cast<size_t>(nodeIndex - cell->NodeStartIndex)];
    }
    int NodeCount() const { return cells.count * cells.nodesPerCell; }
    // Frames of at most 0.02 s up to `seconds` after the first call.
    void AdvanceTo(float seconds) {
        // The last frame is shortened to land on the requested time: 0.25 s is twelve frames of
        // 0.02 and one of 0.01. The 1e-6 margin keeps rounding from adding a tiny extra frame.
        // Times are absolute, so a time already passed runs no frame and checks must come in
        // rising order.
        while (_now < seconds - 1e-6f) {
            const float dt = std::min(0.02f, seconds - _now);
            ui.player.RunFrame(dt);
            _now += dt;
        }
    }

private:
    // Counts only the time stepped by AdvanceTo. It matches the animation's own clock as long as
    // the animation starts before the first AdvanceTo call and no other frames are run.
    float _now = 0;
};

TEST_F(JourneyPathReveal, TheTemplatesGroupsAreReadAndFilledByTheNodesState) {
    // Level 3 puts node index 2 in progress, so its fills are the percents 1 and 0.5. Indexes 0
    // and 1 are full, and 3 and 5, in the upper cell, are empty.
    Build(2, 3, 3);
    struct Case {
        int node;
        float fill0, fill1;
    } cases[] = {{0, 1, 1}, {1, 1, 1}, {2, 1, 0.5f}, {3, 0, 0}, {5, 0, 0}};
    for (const Case& c : cases) {
        JourneyCellView* cell = CellOfNode(c.node);
        ASSERT_TRUE(cell) << c.node;
        ASSERT_EQ(cell->pathGroup.size(), 3u);
        const JourneyPathGroup& group = cell->pathGroup[static_cast<size_t>(c.node - cell->NodeStartIndex)];
        ASSERT_EQ(group.paths.size(), 2u);
        EXPECT_EQ(group.percents, kPercents);
        // Asserted before the fills are read, because an unresolved reference would leave a null
        // pointer here.
        for (const JourneyPath* path : group.paths) ASSERT_TRUE(path && path->bgEnable && path->bgDisable);
        EXPECT_FLOAT_EQ(group.paths[0]->bgEnable->fillAmount, c.fill0) << "node " << c.node;
        EXPECT_FLOAT_EQ(group.paths[1]->bgEnable->fillAmount, c.fill1) << "node " << c.node;
    }
    // A refresh of the active cells follows the new states.
    for (JourneyNodeData& node : cells.nodes)
        node.state = node.id < 5 ? JourneyNodeStateType::Finished
                                 : (node.id == 5 ? JourneyNodeStateType::InProgress : JourneyNodeStateType::Locked);
    // The data is not reloaded; the states alone have changed. Id 4 (index 3) is now finished, id
    // 5 (index 4) in progress and id 6 (index 5) locked.
    scroller->RefreshActiveCellViews();
    EXPECT_FLOAT_EQ(Piece(3, 1)->bgEnable->fillAmount, 1);
    EXPECT_FLOAT_EQ(Piece(4, 1)->bgEnable->fillAmount, 0.5f);
    EXPECT_FLOAT_EQ(Piece(5, 0)->bgEnable->fillAmount, 0);
}

TEST_F(JourneyPathReveal, ACellSavesItsGroupsAsItReadThem) {
    engine::Node* cell = CellTemplate(2, 400)->Instantiate(ui.canvasNode);
    ASSERT_TRUE(cell);
    // Changed after instantiation, so the saved document must carry the live value 0.25. A save
    // that merely repeated the source template would give 0.5.
    cell->GetComponent<JourneyCellView>()->pathGroup[1].percents = {1, 0.25f};
    std::string error;
    auto again = engine::Template::Parse(engine::Template::Save(cell).dump(), "Saved.prefab", &error);
    ASSERT_TRUE(again) << error;
    engine::Node* copy = again->Instantiate(ui.canvasNode);
    ASSERT_TRUE(copy);
    const auto& groups = copy->GetComponent<JourneyCellView>()->pathGroup;
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].percents, kPercents);
    EXPECT_EQ(groups[1].percents, (std::vector<float>{1, 0.25f}));
    for (size_t j = 0; j < groups.size(); ++j) {
        ASSERT_EQ(groups[j].paths.size(), 2u);
        for (size_t k = 0; k < 2; ++k) {
            // The copy's pieces, in their order, not the original's.
            const JourneyPath* path = groups[j].paths[k];
            ASSERT_TRUE(path);
            // Original and copy share the same parent and the same node names, so the names alone
            // could not tell a reference to the original from one to the copy.
            EXPECT_TRUE(path->GetNode()->IsChildOf(copy));
            EXPECT_EQ(path->GetNode()->Name(), "Piece" + std::to_string(k));
            EXPECT_EQ(path->GetNode()->Parent()->Name(), "Path" + std::to_string(j));
        }
    }
}

TEST_F(JourneyPathReveal, ABadGroupListIsLoggedAndBuildsNoGroup) {
    // The third case names a node that exists but carries no JourneyPath, which tests the
    // component lookup rather than the node lookup.
    struct Case {
        const char* name;
        Json groups;
        const char* log;
    } cases[] = {
        {"not a list", "paths", "pathGroup must be a list"},
        {"percents not numbers", Json::array({{{"paths", Json::array()}, {"percents", {"x"}}}}),
         "percents must be a list of numbers"},
        {"a piece that is not one", Json::array({{{"paths", {Ref("Node0", "JourneyPath")}}}}), "no JourneyPath"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps a message logged by an earlier case from satisfying
        // this one. It is opened before parsing, so it covers both parsing and instantiation.
        engine::LogCapture logs;
        auto t = CellTemplate(1, 400, c.groups);
        ASSERT_TRUE(t) << c.name;
        engine::Node* cell = t->Instantiate(ui.canvasNode);
        ASSERT_TRUE(cell) << c.name;
        EXPECT_TRUE(logs.Contains(c.log)) << c.name;
        auto* view = cell->GetComponent<JourneyCellView>();
        // Accepts either no group at all or a group left blank: no percents, and null for any
        // piece that could not be resolved.
        for (const JourneyPathGroup& group : view->pathGroup) {
            EXPECT_TRUE(group.percents.empty()) << c.name;
            for (const JourneyPath* path : group.paths) EXPECT_EQ(path, nullptr) << c.name;
        }
        // Drawing such a cell fills nothing and breaks nothing.
        std::vector<JourneyNodeData> nodes{{1, JourneyNodeStateType::InProgress}};
        view->SetData(nullptr, 0, {}, nodes);
    }
}

// Along the walking order (node 0's pieces first), where each fill should be once the reveal has moved
// `distance` units: the unwalked colour everywhere, the walked one up to the node in progress.
struct Expect {
    // Both lists are flat with two entries per node, so piece k of node a is at 2a + k.
    std::vector<float> bg, fg;
};
Expect RevealAt(float distance, int nodes, int current) {
    Expect e;
    float at = 0;
    for (int a = 0; a < nodes; ++a)
        for (size_t k = 0; k < 2; ++k) {
            // `at` is the distance at which this piece begins. At distance 250, node 1's first
            // piece begins at 200 and is (250 - 200) / 100 = 0.5 filled.
            e.bg.push_back(std::clamp((distance - at) / kPiece, 0.0f, 1.0f));
            // The walked colour has a ceiling per piece: whole before the current node, its
            // percent on it, nothing after. With node 2 current, its second piece begins at 500,
            // reads 0.25 at 525 and stays at 0.5 from 550 on.
            const float to = a < current ? 1.0f : a == current ? kPercents[k] : 0.0f;
            e.fg.push_back(std::clamp((distance - at) / kPiece, 0.0f, to));
            // Advances by the whole piece even where the walked colour stops part way, which keeps
            // both colours on one distance scale.
            at += kPiece;
        }
    return e;
}

TEST_F(JourneyPathReveal, BothColoursMoveAtOneSpeedAndTheWalkedOneStopsAtTheCurrentNode) {
    // Two cells of three nodes, node 2 (level 3) in progress: 1200 units of path in 1.5 s after 0.2 s.
    Build(2, 3, 3);
    page->DoShowPathAnimation(2, 1.5f);
    // Six nodes of two pieces each for the unwalked colour; the walked one covers nodes 0 to 2,
    // which makes six steps.
    EXPECT_EQ(page->BackgroundPathSteps().size(), 12u);
    EXPECT_EQ(page->ForegroundPathSteps().size(), 6u);
    // 1200 units in 1.5 s is 800 units per second, so distance 250 is reached at 0.2 + 0.3125 s.
    const float speed = 6 * 2 * kPiece / 1.5f;
    // 499 falls just before the current node's second piece begins, 525 inside its walked half and
    // 560 just past the point where the walked colour stops. The later distances show that it
    // stays there while the unwalked colour goes on.
    for (float distance : {0.0f, 50.0f, 250.0f, 499.0f, 525.0f, 560.0f, 900.0f, 1200.0f}) {
        AdvanceTo(JourneyPage::PathRevealDelay + distance / speed);
        const Expect e = RevealAt(distance, NodeCount(), 2);
        size_t i = 0;
        for (int a = 0; a < NodeCount(); ++a)
            for (int k = 0; k < 2; ++k, ++i) {
                EXPECT_NEAR(Piece(a, k)->bgDisable->fillAmount, e.bg[i], 0.02f)
                    << "unwalked, node " << a << " piece " << k << " at " << distance;
                EXPECT_NEAR(Piece(a, k)->bgEnable->fillAmount, e.fg[i], 0.02f)
                    << "walked, node " << a << " piece " << k << " at " << distance;
            }
    }
}

TEST_F(JourneyPathReveal, NodesPopInTurnTheLastOneTheRevealsDurationAfterTheFirst) {
    Build(2, 3, 3);
    page->DoShowPathAnimation(2, 1.5f);
    // Collected from the bottom cell up, each cell's nodes in order.
    ASSERT_EQ(page->AnimationNodeViews().size(), 6u);
    for (int a = 0; a < 6; ++a) EXPECT_EQ(page->AnimationNodeViews()[static_cast<size_t>(a)], NodeView(a)) << a;
    auto scaleOf = [&](int a) { return NodeView(a)->root->LocalScale().x; };
    auto alphaOf = [&](int a) { return NodeView(a)->canvasGroup->alpha; };
    // No frame has run yet, so the call itself must put the nodes into their starting look;
    // otherwise they would show at full size until their turn came.
    for (int a = 0; a < 6; ++a) {
        EXPECT_FLOAT_EQ(scaleOf(a), 0.5f) << a;
        EXPECT_FLOAT_EQ(alphaOf(a), 0) << a;
    }
    // Node k starts at 1.5 / 5 × k and has popped 0.2 s later.
    struct Check {
        float at;
        int node;
        bool started, done;
    } checks[] = {
        {0.1f, 0, true, false},   {0.22f, 0, true, true}, {0.28f, 1, false, false}, {0.5f, 1, true, true},
        {1.48f, 5, false, false}, {1.6f, 5, true, false}, {1.72f, 5, true, true},
    };
    // Each check looks at one of three stages: still in the starting look, strictly between start
    // and end, or settled at scale 1 and alpha 1. Node 1, due at 0.3 s, is still waiting at 0.28
    // and settled at 0.5.
    for (const Check& c : checks) {
        AdvanceTo(c.at);
        if (!c.started) {
            EXPECT_FLOAT_EQ(scaleOf(c.node), 0.5f) << "node " << c.node << " at " << c.at;
            EXPECT_FLOAT_EQ(alphaOf(c.node), 0) << "node " << c.node << " at " << c.at;
        } else if (!c.done) {
            EXPECT_GT(scaleOf(c.node), 0.5f) << "node " << c.node << " at " << c.at;
            EXPECT_LT(scaleOf(c.node), 1) << "node " << c.node << " at " << c.at;
            EXPECT_GT(alphaOf(c.node), 0) << "node " << c.node << " at " << c.at;
        } else {
            EXPECT_FLOAT_EQ(scaleOf(c.node), 1) << "node " << c.node << " at " << c.at;
            EXPECT_FLOAT_EQ(alphaOf(c.node), 1) << "node " << c.node << " at " << c.at;
        }
    }
}

TEST_F(JourneyPathReveal, ASingleVisibleNodePopsAtOnce) {
    // With six nodes the starts are spread over five gaps. One node leaves no gap, so dividing the
    // duration by nodes minus one would divide by zero.
    Build(1, 1, 1);
    page->DoShowPathAnimation(0, 1.5f);
    ASSERT_EQ(page->AnimationNodeViews().size(), 1u);
    engine::Node* root = NodeView(0)->root;
    AdvanceTo(0.1f);
    // A start time or scale spoiled by such a division could show up here as NaN or infinity.
    EXPECT_TRUE(std::isfinite(root->LocalScale().x));
    EXPECT_GT(root->LocalScale().x, 0.5f);
    AdvanceTo(JourneyPage::NodePopTime + 0.02f);
    EXPECT_FLOAT_EQ(root->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(NodeView(0)->canvasGroup->alpha, 1);
    // Its own path still reveals in full time: the walked part is half of the unwalked one.
    AdvanceTo(JourneyPage::PathRevealDelay + 1.5f);
    EXPECT_FLOAT_EQ(Piece(0, 1)->bgDisable->fillAmount, 1);
    EXPECT_FLOAT_EQ(Piece(0, 1)->bgEnable->fillAmount, 0.5f);
}

TEST_F(JourneyPathReveal, OnlyTheVisibleCellsAreWalked) {
    // A viewport over the top cell only: nodes 3 to 5.
    Build(2, 3, 5, 300);
    // The counts below hold only if the top cell is the sole active one, so this is asserted
    // first.
    ASSERT_EQ(scroller->StartDataIndex(), 0);
    ASSERT_EQ(scroller->EndDataIndex(), 0);
    page->DoShowPathAnimation(4, 1.5f);
    // Three visible nodes with two pieces each; the bottom cell's six pieces are left out.
    EXPECT_EQ(page->BackgroundPathSteps().size(), 6u);
    // Node 3 walked whole, node 4 up to its percents.
    EXPECT_EQ(page->ForegroundPathSteps().size(), 4u);
    ASSERT_EQ(page->AnimationNodeViews().size(), 3u);
    // The first node to pop is the lowest visible one, not node 0 of the map.
    EXPECT_EQ(page->AnimationNodeViews().front(), NodeView(3));
}

TEST_F(JourneyPathReveal, TheWorkingListsKeepTheirStorageFromCallToCall) {
    Build(2, 3, 3);
    page->DoShowPathAnimation(2, 1.5f);
    // Both animations fill the foreground list, and they need different amounts: six steps for the
    // reveal, seven for the walk from 1 to 4 (one remaining, four whole, two on node 4). Both run
    // once before the pointers are taken so that the lists have already grown to their largest
    // size.
    page->DoProgressAnimation(1, 4, 1);
    const void* nodes = page->AnimationNodeViews().data();
    const void* fg = page->ForegroundPathSteps().data();
    const void* bg = page->BackgroundPathSteps().data();
    for (int i = 0; i < 3; ++i) {
        page->DoShowPathAnimation(2, 1.5f);
        page->DoProgressAnimation(1, 4, 1);
        // An unchanged data pointer means that the list was emptied and refilled within its
        // capacity, not reallocated or replaced.
        EXPECT_EQ(page->AnimationNodeViews().data(), nodes);
        EXPECT_EQ(page->ForegroundPathSteps().data(), fg);
        EXPECT_EQ(page->BackgroundPathSteps().data(), bg);
    }
}

TEST_F(JourneyPathReveal, TheWalkFromOneNodeToAnotherPlaysItsPiecesInTurn) {
    // Node 1 in progress (its second piece half walked) steps on to node 3: 50 + 200 + 150 units in 0.8 s.
    Build(2, 3, 2);
    // Kept to show at the end that the walk did not touch a node before its start.
    const float before0 = Piece(0, 1)->bgEnable->fillAmount;
    page->DoProgressAnimation(1, 3, 0.8f);
    // A reference to the page's own working list, so it describes this walk only until the page
    // starts another animation.
    const auto& steps = page->ForegroundPathSteps();
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_FLOAT_EQ(GetPathLength(steps), 400);
    // Node 1's first piece is already whole, so the walk begins with the unwalked half of its
    // second piece.
    EXPECT_EQ(steps[0].pathImage.Get(), Piece(1, 1)->bgEnable);
    EXPECT_FLOAT_EQ(steps[0].fromPercent, 0.5f);
    // At once: the pieces to walk start from their step's start (node 1's first piece stays whole).
    EXPECT_FLOAT_EQ(Piece(1, 0)->bgEnable->fillAmount, 1);
    EXPECT_FLOAT_EQ(Piece(2, 0)->bgEnable->fillAmount, 0);
    // At 400 / 0.8 = 500 units per second and with no initial delay, the five steps end at 0.1,
    // 0.3, 0.5, 0.7 and 0.8 s. At 0.2 s node 2's first piece has run 50 of its 100 units. The
    // check at 1.2 s shows that the last fill holds once the walk is over.
    struct Check {
        float at;
        float n1p1, n2p0, n2p1, n3p0, n3p1;
    } checks[] = {
        {0.05f, 0.75f, 0, 0, 0, 0}, {0.1f, 1, 0, 0, 0, 0},      {0.2f, 1, 0.5f, 0, 0, 0}, {0.5f, 1, 1, 1, 0, 0},
        {0.6f, 1, 1, 1, 0.5f, 0},   {0.75f, 1, 1, 1, 1, 0.25f}, {0.8f, 1, 1, 1, 1, 0.5f}, {1.2f, 1, 1, 1, 1, 0.5f},
    };
    for (const Check& c : checks) {
        AdvanceTo(c.at);
        EXPECT_NEAR(Piece(1, 1)->bgEnable->fillAmount, c.n1p1, 0.02f) << "at " << c.at;
        EXPECT_NEAR(Piece(2, 0)->bgEnable->fillAmount, c.n2p0, 0.02f) << "at " << c.at;
        EXPECT_NEAR(Piece(2, 1)->bgEnable->fillAmount, c.n2p1, 0.02f) << "at " << c.at;
        EXPECT_NEAR(Piece(3, 0)->bgEnable->fillAmount, c.n3p0, 0.02f) << "at " << c.at;
        EXPECT_NEAR(Piece(3, 1)->bgEnable->fillAmount, c.n3p1, 0.02f) << "at " << c.at;
    }
    // Groups outside the walk are left as they were.
    EXPECT_FLOAT_EQ(Piece(0, 1)->bgEnable->fillAmount, before0);
    EXPECT_FLOAT_EQ(Piece(4, 0)->bgEnable->fillAmount, 0);
    // Nothing of the unwalked colour moves.
    EXPECT_FLOAT_EQ(Piece(2, 0)->bgDisable->fillAmount, 1);
}

TEST_F(JourneyPathReveal, AWalkOntoTheNextNodeWithAWholeLastPieceAddsNoRemainingStep) {
    Build(2, 3, 2);
    JourneyCellView* cell = CellOfNode(1);
    // The lower cell starts at node 0, so its group 1 is node 1, the node the walk leaves. It has
    // to change before DoProgressAnimation, which builds its steps from the percents.
    cell->pathGroup[1].percents = {1, 1};
    page->DoProgressAnimation(1, 2, 0.6666667f);
    // Only node 2's own steps: its first piece whole, its second to half.
    ASSERT_EQ(page->ForegroundPathSteps().size(), 2u);
    EXPECT_EQ(page->ForegroundPathSteps()[0].pathImage.Get(), Piece(2, 0)->bgEnable);
    // Stops exactly at the walk's duration, so the last fill must have reached its target by then,
    // with a tighter tolerance than the checks made in mid-walk.
    AdvanceTo(0.6666667f);
    EXPECT_NEAR(Piece(2, 1)->bgEnable->fillAmount, 0.5f, 1e-3);
}

}  // namespace
}  // namespace game
