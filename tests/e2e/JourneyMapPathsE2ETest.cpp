// The journey map's path on the shipped cell templates, in the whole game: every node has its group of path
// pieces, the pieces run in walking order from level 1 to the last level without a break (across the cells'
// borders too), each fills in the direction it is walked, none lies under a node's disc or near the screen's
// edge, and the walked colour follows the node states.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/data/DataMgr.h"
#include "core/store/StoreRoot.h"
#include "e2e/InProcessGame.h"
#include "e2e/JourneyWeekSave.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingScrollView.h"
#include "journey/JourneyDataMgr.h"
#include "journey/pages/JourneyPage.h"
#include "journey/views/JourneyCellView.h"
#include "ui/shell/UIMgr.h"

namespace game {
namespace {

using engine::Image;
using engine::Vec2;
using test::InProcessGame;

constexpr const char* kTab = "Canvas/PlayOverlay2/HomeNavigationUI/Content/Bar/JourneyBtnItem";
constexpr int kLevel = 12;
// The node sprite's disc: radius 55 of its 126-pixel height, drawn at the node's size.
constexpr float kDiscOfNode = 55.0f / 126.0f;
constexpr float kCornerRadius = 37;
constexpr float kClearOfEdges = 100;

JourneyPage* Map() {
    return UIMgr::Inst ? UIMgr::Inst->GetPage<JourneyPage>(UIType::Journey, true) : nullptr;
}

// Where a piece's walk starts and ends, in the map's content space, read from how its walked image fills.
struct Piece {
    std::string name;
    Vec2 from, to;
    engine::Rect box;  // content space
    std::vector<float> fills;
};
struct Node {
    bool seen = false;
    Vec2 centre;
    float disc = 0;
    std::vector<Piece> pieces;
    std::vector<float> percents;
};

float Distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

class JourneyMapPathsE2E : public ::testing::Test {
protected:
    std::unique_ptr<InProcessGame> game;

    void Boot(int level) {
        game = std::make_unique<InProcessGame>(test::JourneyFriday());
        game->player->SetScreenSize(1080, 1920);
        ASSERT_TRUE(game->ReachHome([&](StoreRoot& root) {
            test::MakeJourneyPlayer(root);
            test::PutJourneyInWeekOf(*root.Journey, test::JourneyFriday());
            root.Journey->LevelIndex = level;
            root.Journey->DisplayedLevel = level;
            root.Journey->IsFirstJourneyInThisWeek = false;
        }));
        ASSERT_TRUE(game->Click(game->player->GetScene().FindActive(kTab)));
        ASSERT_TRUE(
            game->RunUntil([] { return InProcessGame::Shown(UIType::Journey) && UIMgr::Inst->InputEnabled(); }, 300));
        game->Run(0.3f);
    }

    Vec2 InContent(const engine::Node* node, Vec2 local) const {
        const Vec2 world = node->TransformPoint(local);
        return Map()->Scroller()->Content()->WorldToLocal(world);
    }
    engine::Rect BoxInContent(const engine::Node* node) const {
        const engine::Rect r = node->GetComponent<engine::RectTransform>()->rect();
        const Vec2 a = InContent(node, {r.xMin(), r.yMin()}), b = InContent(node, {r.xMax(), r.yMax()});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    // The walking direction a filled image shows, as the points its fill leaves from and arrives at.
    Piece Read(const JourneyPath& path) const {
        Piece p;
        p.name = path.GetNode()->Name();
        const Image& image = *path.bgEnable;
        const engine::Node* node = image.GetNode();
        const engine::Rect r = node->GetComponent<engine::RectTransform>()->rect();
        Vec2 from, to;
        if (image.fillMethod == Image::FillMethod::Horizontal) {
            from = {r.xMin(), r.center().y};
            to = {r.xMax(), r.center().y};
            if (image.fillOrigin == Image::Right) std::swap(from, to);
        } else if (image.fillMethod == Image::FillMethod::Vertical) {
            from = {r.center().x, r.yMin()};
            to = {r.center().x, r.yMax()};
            if (image.fillOrigin == Image::Top) std::swap(from, to);
        } else {
            // The fan turns about its origin corner (bottom-left, top-left, top-right, bottom-right).
            const Vec2 corners[4] = {
                {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
            const float low[4] = {0, 270, 180, 90};
            const int o = std::clamp(image.fillOrigin, 0, 3);
            const float start = image.fillClockwise ? low[o] + 90 : low[o];
            const float end = image.fillClockwise ? low[o] : low[o] + 90;
            auto at = [&](float deg) {
                const float rad = deg * 3.14159265f / 180;
                return Vec2{corners[o].x + kCornerRadius * std::cos(rad), corners[o].y + kCornerRadius * std::sin(rad)};
            };
            from = at(start);
            to = at(end);
        }
        p.from = InContent(node, from);
        p.to = InContent(node, to);
        p.box = BoxInContent(path.GetNode());
        return p;
    }
    // Scrolls the whole map by, recording each node and its pieces once, and checking on the way that every
    // drawn group fills by its node's state.
    std::vector<Node> Survey() {
        JourneyPage* map = Map();
        engine::RecyclingScrollView* scroller = map->Scroller();
        std::vector<Node> nodes(static_cast<size_t>(map->NodeCount()));
        for (float position = 0;; position += 250) {
            scroller->SetScrollPosition(std::min(position, scroller->ScrollSize()));
            game->Frame();
            CheckFills();
            scroller->ForEachActiveCellView([&](engine::RecyclingCellView& view) {
                auto* cell = dynamic_cast<JourneyCellView*>(&view);
                ASSERT_TRUE(cell);
                ASSERT_EQ(cell->pathGroup.size(), cell->nodes.size()) << cell->GetNode()->Name();
                for (size_t j = 0; j < cell->nodes.size(); ++j) {
                    const size_t a = static_cast<size_t>(cell->NodeStartIndex) + j;
                    if (a >= nodes.size() || nodes[a].seen) continue;
                    Node& node = nodes[a];
                    node.seen = true;
                    engine::Node* root = cell->nodes[j]->root;
                    node.centre = InContent(root, {0, 0});
                    node.disc = root->GetComponent<engine::RectTransform>()->rect().height * kDiscOfNode;
                    const JourneyPathGroup& group = cell->pathGroup[j];
                    node.percents = group.percents;
                    for (const JourneyPath* path : group.paths) {
                        EXPECT_TRUE(path && path->bgEnable && path->bgDisable) << "node " << a;
                        if (!path || !path->bgEnable || !path->bgDisable) continue;
                        // Both colours fill the same way, so the reveal draws the path in walking order.
                        EXPECT_EQ(path->bgDisable->type, Image::Type::Filled);
                        EXPECT_EQ(path->bgEnable->type, Image::Type::Filled);
                        EXPECT_EQ(path->bgDisable->fillMethod, path->bgEnable->fillMethod);
                        EXPECT_EQ(path->bgDisable->fillOrigin, path->bgEnable->fillOrigin);
                        EXPECT_EQ(path->bgDisable->fillClockwise, path->bgEnable->fillClockwise);
                        EXPECT_EQ(path->isCorner, path->bgEnable->fillMethod == Image::FillMethod::Radial90);
                        node.pieces.push_back(Read(*path));
                    }
                }
            });
            if (position >= scroller->ScrollSize()) break;
        }
        return nodes;
    }
    // Every drawn group: walked whole, up to its percents, or not at all, by its node's state.
    void CheckFills() {
        JourneyPage* map = Map();
        map->Scroller()->ForEachActiveCellView([&](engine::RecyclingCellView& view) {
            auto* cell = dynamic_cast<JourneyCellView*>(&view);
            for (size_t j = 0; cell && j < cell->pathGroup.size(); ++j) {
                const size_t a = static_cast<size_t>(cell->NodeStartIndex) + j;
                const JourneyNodeStateType state = map->NodeDataList()[a].state;
                const JourneyPathGroup& group = cell->pathGroup[j];
                for (size_t k = 0; k < group.paths.size(); ++k) {
                    if (!group.paths[k] || !group.paths[k]->bgEnable) continue;
                    const float expect = state == JourneyNodeStateType::Finished     ? 1.0f
                                         : state == JourneyNodeStateType::InProgress ? group.Percent(k)
                                                                                     : 0.0f;
                    EXPECT_FLOAT_EQ(group.paths[k]->bgEnable->fillAmount, expect)
                        << "level " << a + 1 << " piece " << k << " state " << static_cast<int>(state);
                    EXPECT_FLOAT_EQ(group.paths[k]->bgDisable->fillAmount, 1) << "level " << a + 1;
                }
            }
        });
    }
    void TearDown() override { game.reset(); }
};

TEST_F(JourneyMapPathsE2E, ThePathRunsFromLevelOneToTheLastThroughEveryNodeWithoutABreak) {
    Boot(kLevel);
    JourneyPage* map = Map();
    ASSERT_TRUE(map);
    ASSERT_EQ(map->NodeCount(), 50);
    const std::vector<Node> nodes = Survey();
    const engine::Rect content = map->Scroller()->Content()->rect();
    for (size_t a = 0; a < nodes.size(); ++a) {
        const Node& node = nodes[a];
        ASSERT_TRUE(node.seen) << "level " << a + 1 << " was never drawn";
        ASSERT_FALSE(node.pieces.empty()) << "level " << a + 1;
        ASSERT_EQ(node.percents.size(), node.pieces.size()) << "level " << a + 1;
        // Only the last piece stops part way; the last level has no way on, so it shows its way in whole.
        for (size_t k = 0; k + 1 < node.percents.size(); ++k) EXPECT_FLOAT_EQ(node.percents[k], 1) << a + 1;
        if (a + 1 < nodes.size()) {
            EXPECT_GT(node.percents.back(), 0) << "level " << a + 1;
            EXPECT_LT(node.percents.back(), 1) << "level " << a + 1;
        } else {
            EXPECT_FLOAT_EQ(node.percents.back(), 1);
        }
    }

    // The first piece leaves level 1 from the edge of its disc.
    const Piece& first = nodes[0].pieces.front();
    EXPECT_NEAR(first.from.y, nodes[0].centre.y, 0.5f);
    EXPECT_GE(Distance(first.from, nodes[0].centre), nodes[0].disc);
    EXPECT_LE(Distance(first.from, nodes[0].centre), nodes[0].disc + 4);

    // In walking order each piece starts where the one before ends, except through a node: the way in
    // reaches its disc's edge and the way out leaves from the opposite edge, on the node's middle line.
    Vec2 last = first.from;
    int throughNodes = 0;
    for (size_t a = 0; a < nodes.size(); ++a)
        for (const Piece& piece : nodes[a].pieces) {
            if (Distance(last, piece.from) > 0.5f) {
                const Node& through = nodes[a];
                ++throughNodes;
                for (Vec2 end : {last, piece.from}) {
                    EXPECT_NEAR(end.y, through.centre.y, 0.5f) << "level " << a + 1 << " " << piece.name;
                    EXPECT_GE(Distance(end, through.centre), through.disc) << "level " << a + 1;
                    EXPECT_LE(Distance(end, through.centre), through.disc + 4) << "level " << a + 1;
                }
                EXPECT_LT((last.x - through.centre.x) * (piece.from.x - through.centre.x), 0)
                    << "level " << a + 1 << ": in and out on opposite sides";
            }
            last = piece.to;
        }
    // Every level but the first and the last is walked through; the way ends at the last level's edge.
    EXPECT_EQ(throughNodes, map->NodeCount() - 2);
    const Node& top = nodes.back();
    EXPECT_NEAR(last.y, top.centre.y, 0.5f);
    EXPECT_GE(Distance(last, top.centre), top.disc);
    EXPECT_LE(Distance(last, top.centre), top.disc + 4);

    // No piece lies under a node's disc, and all keep clear of the screen's edges.
    for (size_t a = 0; a < nodes.size(); ++a)
        for (const Piece& piece : nodes[a].pieces) {
            EXPECT_GE(piece.box.xMin(), content.xMin() + kClearOfEdges) << "level " << a + 1 << " " << piece.name;
            EXPECT_LE(piece.box.xMax(), content.xMax() - kClearOfEdges) << "level " << a + 1 << " " << piece.name;
            for (size_t b = 0; b < nodes.size(); ++b) {
                const Node& n = nodes[b];
                const engine::Rect disc{n.centre.x - n.disc, n.centre.y - n.disc, 2 * n.disc, 2 * n.disc};
                EXPECT_FALSE(test::Overlap(piece.box, disc))
                    << "level " << a + 1 << " " << piece.name << " under the node of level " << b + 1;
            }
        }
}

TEST_F(JourneyMapPathsE2E, TheWalkedColourFollowsTheStatesAfterARefresh) {
    Boot(kLevel);
    JourneyPage* map = Map();
    ASSERT_TRUE(map);
    CheckFills();
    // The map drawn one level on without a reload: level 12 walked whole, 13 part way, the rest not.
    map->RefreshData(kLevel + 1, false);
    CheckFills();
    EXPECT_EQ(map->NodeDataList()[kLevel - 1].state, JourneyNodeStateType::Finished);
    JourneyNodeView* next = map->GetJourneyNode(kLevel + 1);
    ASSERT_TRUE(next);
    // And back: a refresh with reload draws the cells again from the states.
    map->RefreshData(kLevel, true);
    game->Frame();
    CheckFills();
}

}  // namespace
}  // namespace game
