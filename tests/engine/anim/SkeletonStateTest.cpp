/*
 * Checks in which order a skeleton animation player raises its events and how it keeps its clock.
 * The fixture parses one small JSON document and builds a state over it, and Watch turns an
 * entry's callbacks into lines of a log that the tests compare with the expected order. Steps
 * moves time on in slices of 0.1 s unless told otherwise. Setting an animation returns its entry
 * before the start is announced, so handlers attached right afterwards still see it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonState.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

const char* kPuppy = R"({"name": "Puppy", "animations": [
  {"name": "idle", "duration": 1.0, "frames": ["idle_0", "idle_1", "idle_2", "idle_3"]},
  {"name": "bark", "duration": 1.2, "events": [{"time": 0.2, "name": "Step", "int": 3}]},
  {"name": "appear", "duration": 0.5}
]})";

class SkeletonTest : public ::testing::Test {
protected:
    // Must stay above state: members are built in order of declaration, and state takes this
    // pointer.
    std::shared_ptr<SkeletonData> data = SkeletonData::FromJson(nlohmann::json::parse(kPuppy));
    SkeletonState state{data};
    std::vector<std::string> log;
    // The name is copied into each closure, so a handler asks nothing of the entry when it runs.
    // Handlers add to the entry's lists, so a test can attach its own beside these.
    void Watch(TrackEntry* e) {
        const std::string n = e->AnimationName();
        e->Start += [this, n](TrackEntry*) { log.push_back("start " + n); };
        e->Interrupt += [this, n](TrackEntry*) { log.push_back("interrupt " + n); };
        e->Complete += [this, n](TrackEntry*) { log.push_back("complete " + n); };
        e->End += [this, n](TrackEntry*) { log.push_back("end " + n); };
        e->Dispose += [this, n](TrackEntry*) { log.push_back("dispose " + n); };
        e->Event += [this](TrackEntry*, const SkeletonEvent& ev) { log.push_back("event " + ev.name); };
    }
    void Steps(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) state.Update(dt);
    }
};

TEST_F(SkeletonTest, OneShotCompletesThenTheQueuedLoopTakesOverAndTheFirstEnds) {
    ASSERT_TRUE(data);
    TrackEntry* bark = state.SetAnimation(0, "bark", false);
    Watch(bark);
    TrackEntry* idle = state.AddAnimation(0, "idle", true, 0);
    Watch(idle);
    EXPECT_EQ(state.GetCurrent(0), bark);
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"start bark"}));
    Steps(2);
    EXPECT_EQ(log.back(), "event Step");
    Steps(10);  // 1.3 s: bark completes at 1.2 and idle starts with 0.1 s played
    EXPECT_EQ(log, (std::vector<std::string>{"start bark", "event Step", "complete bark", "end bark", "dispose bark",
                                             "start idle"}));
    ASSERT_EQ(state.GetCurrent(0), idle);
    EXPECT_NEAR(idle->TrackTime(), 0.1f, 1e-4);
    // Track time goes from 0.1 to 2.1 s and passes the loop ends at 1.0 and 2.0, hence two
    // completes.
    Steps(20);  // idle loops: a Complete each second, never an End
    EXPECT_EQ(std::count(log.begin(), log.end(), "complete idle"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "end idle"), 0);
}

TEST_F(SkeletonTest, SettingOverARunningEntryInterruptsIt) {
    Watch(state.SetAnimation(0, "idle", true));
    Steps(3);
    // The old entry's interrupt, end and dispose are raised inside this call. The new entry's
    // start is not, so the first comparison below holds nothing about appear.
    TrackEntry* appear = state.SetAnimation(0, "appear", false);
    Watch(appear);
    EXPECT_EQ(log, (std::vector<std::string>{"start idle", "interrupt idle", "end idle", "dispose idle"}));
    Steps(5);
    EXPECT_EQ(log.back(), "complete appear");
    EXPECT_TRUE(appear->IsComplete());
    EXPECT_EQ(state.GetCurrent(0), appear);  // a single play stays on its last pose
}

TEST_F(SkeletonTest, EventAddedForOnePlayAndTakenOutAtItsEnd) {
    SkeletonClip* bark = data->FindAnimation("bark");
    auto custom = std::make_shared<EventTimeline>(std::vector<SkeletonEvent>{{"Bark", 0.66f, 0, 0, ""}});
    // The clip belongs to the shared data, not to one play, so a timeline added here would fire in
    // later plays too unless it is removed.
    bark->timelines.push_back(custom);
    TrackEntry* e = state.SetAnimation(0, "bark", false);
    Watch(e);
    e->End += [bark, custom](TrackEntry*) {
        auto& t = bark->timelines;
        // Compares pointers, so only the timeline added above goes and the one made from the JSON
        // events stays.
        t.erase(std::remove(t.begin(), t.end(), custom), t.end());
    };
    state.AddAnimation(0, "idle", true);
    // 1.3 s passes both the added event at 0.66 and the end of bark at 1.2, where the handler
    // removes the timeline.
    Steps(13);
    EXPECT_EQ(std::count(log.begin(), log.end(), "event Bark"), 1);
    EXPECT_EQ(bark->timelines.size(), 1u);  // the asset's own event timeline stays

    // Emptied so that the counts below cover the second play alone.
    log.clear();
    Watch(state.SetAnimation(0, "bark", false));
    Steps(13);
    EXPECT_EQ(std::count(log.begin(), log.end(), "event Bark"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "event Step"), 1);
}

TEST_F(SkeletonTest, ReversedFromATrackTimeAndTimeScale) {
    TrackEntry* e = state.SetAnimation(0, "appear", false);
    e->Reverse = true;
    e->SetTrackTime(0.3f);
    Watch(e);
    // A step of zero moves no time. Reversed, the position is the duration less the track time:
    // 0.5 - 0.3 = 0.2.
    state.Update(0);
    EXPECT_NEAR(e->AnimationTime(), 0.2f, 1e-5);
    state.TimeScale = 2;
    Steps(1);  // 0.2 s of animation
    EXPECT_EQ(log.back(), "complete appear");
    EXPECT_NEAR(e->AnimationTime(), 0, 1e-5);
}

TEST_F(SkeletonTest, FramesSpreadOverTheDuration) {
    SkeletonClip* idle = data->FindAnimation("idle");
    // Four frames over 1.0 s take 0.25 s each: 0.26 falls in the second, and a time past the end
    // stays on the last. A clip without frames answers -1.
    EXPECT_EQ(idle->FrameAt(0), 0);
    EXPECT_EQ(idle->FrameAt(0.26f), 1);
    EXPECT_EQ(idle->FrameAt(0.99f), 3);
    EXPECT_EQ(idle->FrameAt(5), 3);
    EXPECT_EQ(data->FindAnimation("appear")->FrameAt(0.1f), -1);
}

TEST_F(SkeletonTest, UnknownNamesAndBadDataAreReported) {
    LogCapture capture;
    EXPECT_EQ(state.SetAnimation(0, "fly", true), nullptr);
    EXPECT_EQ(state.AddAnimation(-1, "idle", true), nullptr);
    EXPECT_TRUE(capture.Contains("[Skeleton] animation not found: fly"));
    // A clip needs a duration that is not negative, and the document must be an object; otherwise
    // no data is made.
    EXPECT_EQ(SkeletonData::FromJson(nlohmann::json::parse(R"({"animations": [{"name": "a"}]})")), nullptr);
    EXPECT_EQ(SkeletonData::FromJson(nlohmann::json::parse(R"({"animations": [{"name": "a", "duration": -1}]})")),
              nullptr);
    EXPECT_EQ(SkeletonData::FromJson(nlohmann::json::parse(R"([])")), nullptr);
}

TEST_F(SkeletonTest, ClearingDisposesTheQueueWithoutStartingIt) {
    Watch(state.SetAnimation(0, "bark", false));
    Watch(state.AddAnimation(0, "idle", true));
    Steps(1);
    // Bark had started, so it ends and is disposed. Idle was only queued, so it is disposed
    // without a start or an end.
    state.ClearTrack(0);
    EXPECT_EQ(log, (std::vector<std::string>{"start bark", "end bark", "dispose bark", "dispose idle"}));
    EXPECT_EQ(state.GetCurrent(0), nullptr);
}

}  // namespace
}  // namespace engine
