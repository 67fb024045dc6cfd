/*
 * Checks path pieces built by hand, with no map or page around them: their lengths, their fills
 * for a node state, the steps a group yields and the sequence that plays those steps. A group
 * appends its steps to a list, GetPathLength adds up their lengths, and DoPathAnimation turns the
 * list and that total into a sequence. The sequence moves as the scene's player runs frames, so a
 * test builds the steps first, then starts the sequence, then advances time and reads the fills.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "journey/views/JourneyPath.h"
#include "tests/engine/ui/UiTestScene.h"

namespace game {
namespace {

using engine::Image;
using engine::test::UiTestScene;

// A map cell's worth of paths: straight pieces of the given sizes (a zero size makes a corner).
class JourneyPathTest : public ::testing::Test {
protected:
    UiTestScene ui;

    // A zero size is just the signal for a corner; the node and both images then get 74 by 74
    // units.
    JourneyPath* Piece(engine::Vec2 size) {
        const bool corner = size.x == 0 && size.y == 0;
        engine::Node* node =
            UiTestScene::Rect(ui.canvasNode, "Path", {0, 0}, corner ? engine::Vec2{74, 74} : size)->GetNode();
        auto* path = node->AddComponent<JourneyPath>();
        path->bgDisable = UiTestScene::Img(node, "BgDisable", {0, 0}, corner ? engine::Vec2{74, 74} : size);
        path->bgEnable = UiTestScene::Img(node, "BgEnable", {0, 0}, corner ? engine::Vec2{74, 74} : size);
        for (Image* image : {path->bgDisable, path->bgEnable}) {
            // The images must be Filled for fillAmount to show. A corner sweeps through 90
            // degrees, while a straight piece fills along one axis.
            image->type = Image::Type::Filled;
            image->fillMethod = corner ? Image::FillMethod::Radial90 : Image::FillMethod::Vertical;
        }
        path->isCorner = corner;
        return path;
    }
    // The two lists may differ in length. Tests pass fewer percents than pieces to check how a
    // piece without one is treated.
    JourneyPathGroup Group(std::vector<engine::Vec2> sizes, std::vector<float> percents) {
        JourneyPathGroup group;
        for (engine::Vec2 size : sizes) group.paths.push_back(Piece(size));
        group.percents = std::move(percents);
        return group;
    }
    // Does not move _now, so a test should use either this or AdvanceTo, not both.
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) ui.player.RunFrame(dt);
    }
    // Frames of at most 0.05 s up to `seconds` after the first call.
    void AdvanceTo(float seconds) {
        // Shortens the last frame to land on the requested time, with a small margin against
        // rounding. Times count from the first call and have to rise from one call to the next.
        while (_now < seconds - 1e-6f) {
            const float dt = std::min(0.05f, seconds - _now);
            ui.player.RunFrame(dt);
            _now += dt;
        }
    }

private:
    float _now = 0;
};

TEST_F(JourneyPathTest, LengthIsTheQuarterCircleOfACornerElseTheLongerSide) {
    // The arc's radius is half the corner's 74 units, so its length is 37 × π / 2 ≈ 58.119. The
    // two straight pieces are long in different directions, which shows that neither axis is
    // preferred.
    EXPECT_FLOAT_EQ(Piece({0, 0})->GetPathLength(), 58.119465f);
    EXPECT_FLOAT_EQ(Piece({20, 140})->GetPathLength(), 140);
    EXPECT_FLOAT_EQ(Piece({300, 20})->GetPathLength(), 300);
    // A piece missing its walked image has no length to walk.
    JourneyPath* bare = Piece({20, 140});
    bare->bgEnable = nullptr;
    EXPECT_FLOAT_EQ(bare->GetPathLength(), 0);
}

TEST_F(JourneyPathTest, FillFollowsTheNodeState) {
    // Percents matter only while the node is in progress: a finished node fills the second piece
    // whole despite its 0.5. The third piece, having no percent, counts as 0 in progress.
    struct Case {
        JourneyNodeStateType state;
        std::vector<float> expect;
    } cases[] = {
        {JourneyNodeStateType::Finished, {1, 1, 1}},
        {JourneyNodeStateType::InProgress, {1, 0.5f, 0}},
        {JourneyNodeStateType::Locked, {0, 0, 0}},
        {JourneyNodeStateType::None, {0, 0, 0}},
    };
    // Three pieces, the last without a percent of its own.
    JourneyPathGroup group = Group({{20, 100}, {0, 0}, {200, 20}}, {1, 0.5f});
    for (const Case& c : cases) {
        // 0.3 is not expected in any case, so a fill left untouched by SetPathFillAmount would
        // fail.
        for (JourneyPath* path : group.paths) path->bgEnable->fillAmount = 0.3f;
        group.SetPathFillAmount(c.state);
        for (size_t i = 0; i < group.paths.size(); ++i) {
            EXPECT_FLOAT_EQ(group.paths[i]->bgEnable->fillAmount, c.expect[i])
                << static_cast<int>(c.state) << " path " << i;
            // The unwalked path stays whole whatever the state.
            EXPECT_FLOAT_EQ(group.paths[i]->bgDisable->fillAmount, 1);
        }
    }
}

TEST_F(JourneyPathTest, StepListsCoverTheRightImagesAndLengths) {
    JourneyPathGroup group = Group({{20, 100}, {0, 0}, {200, 20}}, {1, 1, 0.25f});
    // An expected step: the index of its piece, which of the two images it fills, the fill range
    // and the length. That length is the part covered, not the whole piece: from 0 to 0.25 of 200
    // units is 50, and from 0.25 to 1 is 150.
    struct Step {
        int path;
        bool bg;
        float from, to, length;
    };
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. They give
        // methods with different parameters one common shape.
        void (*build)(const JourneyPathGroup&, std::vector<JourneyPathAnimationData>&);
        std::vector<Step> expect;
    } cases[] = {
        {"finished, walked colour",
         [](const JourneyPathGroup& g, std::vector<JourneyPathAnimationData>& l) {
             g.GetFinishedAnimationData(l, false);
         },
         {{0, false, 0, 1, 100}, {1, false, 0, 1, 58.119465f}, {2, false, 0, 1, 200}}},
        {"finished, unwalked path",
         [](const JourneyPathGroup& g, std::vector<JourneyPathAnimationData>& l) {
             g.GetFinishedAnimationData(l, true);
         },
         {{0, true, 0, 1, 100}, {1, true, 0, 1, 58.119465f}, {2, true, 0, 1, 200}}},
        {"in progress",
         [](const JourneyPathGroup& g, std::vector<JourneyPathAnimationData>& l) { g.GetInProgressAnimationData(l); },
         {{0, false, 0, 1, 100}, {1, false, 0, 1, 58.119465f}, {2, false, 0, 0.25f, 50}}},
        {"the rest of the last piece",
         [](const JourneyPathGroup& g, std::vector<JourneyPathAnimationData>& l) {
             g.GetInProgressRemainAnimationData(l);
         },
         {{2, false, 0.25f, 1, 150}}},
    };
    for (const Case& c : cases) {
        // Steps are appended to what the list already holds.
        std::vector<JourneyPathAnimationData> list(1);
        c.build(group, list);
        ASSERT_EQ(list.size(), c.expect.size() + 1) << c.name;
        for (size_t i = 0; i < c.expect.size(); ++i) {
            const Step& e = c.expect[i];
            // Skips the entry that was in the list beforehand.
            const JourneyPathAnimationData& got = list[i + 1];
            JourneyPath* path = group.paths[static_cast<size_t>(e.path)];
            EXPECT_EQ(got.pathImage.Get(), e.bg ? path->bgDisable : path->bgEnable) << c.name << " step " << i;
            EXPECT_FLOAT_EQ(got.fromPercent, e.from) << c.name << " step " << i;
            EXPECT_FLOAT_EQ(got.toPercent, e.to) << c.name << " step " << i;
            EXPECT_NEAR(got.length, e.length, 1e-3) << c.name << " step " << i;
        }
    }
}

TEST_F(JourneyPathTest, ALastPieceAlreadyWholeAddsNoRemainingStep) {
    // Only the last piece can leave a remainder: the first one's 0.5 adds no step in any case.
    // 0.99999994 is the float just below 1 and must count as whole, or a step of almost no length
    // would appear. A missing percent does not count as whole.
    struct Case {
        const char* name;
        std::vector<float> percents;
        size_t steps;
    } cases[] = {
        {"exactly one", {0.5f, 1.0f}, 0},
        {"one within rounding", {0.5f, 0.99999994f}, 0},
        {"just short of one", {0.5f, 0.999f}, 1},
        {"no percent for the last piece", {0.5f}, 1},
        {"no pieces at all", {}, 0},
    };
    for (const Case& c : cases) {
        // Empty percents stand for a group without pieces, where there is no last piece to look
        // at.
        JourneyPathGroup group = c.percents.empty() ? JourneyPathGroup{} : Group({{20, 100}, {20, 100}}, c.percents);
        std::vector<JourneyPathAnimationData> list;
        group.GetInProgressRemainAnimationData(list);
        EXPECT_EQ(list.size(), c.steps) << c.name;
    }
}

TEST_F(JourneyPathTest, TheSequencePlaysItsStepsInTurnAtOneSpeed) {
    // 100 + 300 units in 2 s after a 0.2 s wait: the first step takes 0.5 s, the second 1.5 s.
    JourneyPathGroup group = Group({{20, 100}, {20, 300}}, {1, 1});
    std::vector<JourneyPathAnimationData> steps;
    group.GetFinishedAnimationData(steps, false);
    ASSERT_FLOAT_EQ(GetPathLength(steps), 400);
    Image* first = group.paths[0]->bgEnable;
    Image* second = group.paths[1]->bgEnable;
    engine::SequencePtr s = DoPathAnimation(steps, 2, GetPathLength(steps), 0.2f);
    // Each image starts from its step's start at once.
    EXPECT_FLOAT_EQ(first->fillAmount, 0);
    EXPECT_FLOAT_EQ(second->fillAmount, 0);
    // The wait is added to the given duration: 0.2 + 2 s.
    EXPECT_NEAR(s->Duration(), 2.2f, 1e-4);
    // The first step runs from 0.2 to 0.7 s and the second from 0.7 to 2.2 s. Hence 0.45 and 1.45
    // are their midpoints, and at 0.7 one is full while the other has not begun.
    struct Check {
        float at;
        float first, second;
    } checks[] = {{0.2f, 0, 0}, {0.45f, 0.5f, 0}, {0.7f, 1, 0}, {1.45f, 1, 0.5f}, {2.2f, 1, 1}};
    for (const Check& c : checks) {
        AdvanceTo(c.at);
        EXPECT_NEAR(first->fillAmount, c.first, 1e-3) << "at " << c.at;
        EXPECT_NEAR(second->fillAmount, c.second, 1e-3) << "at " << c.at;
    }
    EXPECT_TRUE(s->IsComplete());
}

TEST_F(JourneyPathTest, APathOfNoLengthFillsAtOnce) {
    JourneyPathGroup group = Group({{20, 100}}, {0.5f});
    std::vector<JourneyPathAnimationData> steps;
    group.GetInProgressAnimationData(steps);
    // The total length is passed as 0 although the step itself has one. Sharing out time by length
    // would then divide by zero, so the duration must come out as 0 and the first frame must set
    // the final fill.
    engine::SequencePtr s = DoPathAnimation(steps, 1.5f, 0, 0);
    EXPECT_FLOAT_EQ(s->Duration(), 0);
    Frames(1, 1.0f / 60);
    EXPECT_FLOAT_EQ(group.paths[0]->bgEnable->fillAmount, 0.5f);
}

TEST_F(JourneyPathTest, AStepWhoseImageIsGoneIsSkipped) {
    JourneyPathGroup group = Group({{20, 100}, {20, 100}}, {1, 1});
    std::vector<JourneyPathAnimationData> steps;
    group.GetFinishedAnimationData(steps, false);
    // The steps are built before the image is destroyed, so the list still holds two entries and
    // their lengths still add up to 200.
    group.paths[0]->bgEnable->GetNode()->Destroy();
    // A frame of zero length lets the destruction take effect without advancing time.
    ui.player.RunFrame(0);
    engine::SequencePtr s = DoPathAnimation(steps, 1, GetPathLength(steps), 0);
    // Only the second piece's fill is left, at its share of the whole path's time.
    EXPECT_FLOAT_EQ(s->Duration(), 0.5f);
    Frames(1, 1);
    EXPECT_FLOAT_EQ(group.paths[1]->bgEnable->fillAmount, 1);
}

}  // namespace
}  // namespace game
