/*
 * Plays clips and state machines on a small node tree and checks the values written to the nodes,
 * the events fired and the moment a clip or state ends. The fixture owns a player with a Window
 * node and its Content child; a test adds a ClipAnimation or Animator to Window, loads it from
 * JSON and moves time on with Frames. The JSON has to be loaded before anything is played, and
 * callbacks set before the step that should reach them. Fired events gather in one shared list, so
 * their order can be compared too.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/base/Log.h"
#include "engine/loop/Player.h"
#include "engine/object/Node.h"

namespace engine {
namespace {

// The last two numbers of a key equal the slope of the straight line between the keys: (1 - 0.1) /
// 0.5 = 1.8, 100 / 0.5 = 200 and 360 / 0.4 = 900. A track without a path moves the component's own
// node. PageShow lists Half before Begin on purpose of time order: events must fire by time, not
// by their place in the list.
const char* kClips = R"({
  "default": "PageShow",
  "clips": [
    {"name": "PageShow", "length": 0.5,
     "tracks": [{"path": "Content", "property": "localScale.x", "keys": [[0, 0.1, 1.8, 1.8], [0.5, 1, 1.8, 1.8]]},
                {"property": "localPosition.y", "keys": [[0, -100, 200, 200], [0.5, 0, 200, 200]]}],
     "events": [{"time": 0.3, "name": "Half"}, {"time": 0, "name": "Begin"}]},
    {"name": "Spin", "loop": true, "length": 0.4,
     "tracks": [{"property": "localRotation.z", "keys": [[0, 0, 900, 900], [0.4, 360, 900, 900]]}],
     "events": [{"time": 0.1, "name": "Beat"}]},
    {"name": "CoinRandom 2", "length": 0.8, "tracks": []}
  ]})";

class ClipTest : public ::testing::Test {
protected:
    // The order of these members matters: initializers run from top to bottom, and root needs the
    // player's scene as content needs root.
    Player player;
    Node* root = player.GetScene().CreateNode("Window");
    Node* content = root->CreateChild("Content");
    std::vector<std::string> events;
    // Receives events as a component on the animated node, beside the onEvent callback. `out` must
    // be set before the first event, because it is used without a null check.
    struct Listener : Component, AnimationEventReceiver {
        std::vector<std::string>* out = nullptr;
        void OnAnimationEvent(const std::string& name) override { out->push_back("receiver:" + name); }
    };
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) player.RunFrame(dt);
    }
};

TEST_F(ClipTest, PlaysTheDefaultClipToItsEndAndCompletes) {
    auto* anim = root->AddComponent<ClipAnimation>();
    ASSERT_TRUE(anim->LoadJson(nlohmann::json::parse(kClips)));
    root->AddComponent<Listener>()->out = &events;
    std::string completed;
    anim->onComplete = [&](const std::string& c) { completed = c; };
    anim->onEvent = [&](const std::string& e) { events.push_back(e); };
    EXPECT_FLOAT_EQ(anim->Length("CoinRandom 2"), 0.8f);
    EXPECT_EQ(anim->Length("missing"), 0);

    ASSERT_TRUE(anim->Play());
    EXPECT_TRUE(anim->IsPlaying("PageShow"));
    EXPECT_NEAR(content->LocalScale().x, 0.1f, 1e-5);  // first frame shown at once
    // The event at time 0 fires inside Play, before any frame has run, and the callback gets it
    // ahead of the receiver component.
    EXPECT_EQ(events, (std::vector<std::string>{"Begin", "receiver:Begin"}));
    // Three frames of 0.1 s reach Half at 0.3. Callback and receiver each add an entry, so the
    // list grows from 2 to 4.
    Frames(3);
    EXPECT_EQ(events.size(), 4u);  // Half at 0.3
    EXPECT_EQ(events[2], "Half");
    // Two more frames bring the time to 0.5, the clip's length, where the last keys must be
    // reached exactly and onComplete is called.
    Frames(2);
    EXPECT_FLOAT_EQ(content->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(root->LocalPosition().y, 0);
    EXPECT_EQ(completed, "PageShow");
    EXPECT_FALSE(anim->IsPlaying());
}

TEST_F(ClipTest, LoopingClipRepeatsItsEventsAndStopHolds) {
    auto* anim = root->AddComponent<ClipAnimation>();
    ASSERT_TRUE(anim->LoadJson(nlohmann::json::parse(kClips)));
    anim->onEvent = [&](const std::string& e) { events.push_back(e); };
    anim->Play("Spin");
    Frames(10);  // 1 s = 2.5 rounds: beats at 0.1, 0.5, 0.9
    EXPECT_EQ(events.size(), 3u);
    EXPECT_TRUE(anim->IsPlaying());
    anim->Stop();
    // The comparison below is exact, since a stopped clip must not write to the node again, not
    // even a nearly equal value.
    const float r = root->LocalRotationZ();
    Frames(3);
    EXPECT_EQ(root->LocalRotationZ(), r);
    EXPECT_FALSE(anim->Play("Nope"));
}

TEST_F(ClipTest, DisabledPlayerDoesNotAdvance) {
    auto* anim = root->AddComponent<ClipAnimation>();
    ASSERT_TRUE(anim->LoadJson(nlohmann::json::parse(kClips)));
    anim->Play("PageShow");
    root->SetActive(false);
    // Ten frames make 1 s, twice the clip's length. Still playing, and at 0.1 after one active
    // frame, means that none of the inactive time was added.
    Frames(10);
    EXPECT_TRUE(anim->IsPlaying());
    root->SetActive(true);
    Frames(1);
    EXPECT_NEAR(anim->Time(), 0.1f, 1e-5);
}

TEST_F(ClipTest, BadClipJsonIsRejected) {
    LogCapture capture;
    // In order: a clip without a name, tracks that are not an array, a track without keys, and
    // clips that are not an array. One bad part rejects the whole load and leaves no clips behind.
    const char* bad[] = {R"({"clips": [{"length": 1}]})", R"({"clips": [{"name": "A", "tracks": 3}]})",
                         R"({"clips": [{"name": "A", "tracks": [{"property": "localScale.x"}]}]})", R"({"clips": 1})"};
    for (const char* text : bad) {
        // A new component for each text, so an empty clip list cannot come from an earlier round.
        auto* anim = root->AddComponent<ClipAnimation>();
        EXPECT_FALSE(anim->LoadJson(nlohmann::json::parse(text))) << text;
        EXPECT_TRUE(anim->clips.empty());
    }
    // An unknown property is skipped, the rest of the clip stays.
    auto clip = AnimationClip::FromJson(nlohmann::json::parse(
        R"({"name": "A", "tracks": [{"property": "wobble", "keys": [[0, 1]]}, {"property": "active", "keys": [[0, 0]]}]})"));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->tracks.size(), 1u);
    EXPECT_TRUE(capture.Contains("unknown property wobble"));
}

// Stop and Rest share one clip and differ only in "next": Stop goes on to Fly when the clip ends,
// while Rest has nowhere to go. FlyAniCallback sits at 0.5, exactly the loop's length, which tests
// an event on the wrap.
const char* kStates = R"({
  "default": "Fly",
  "clips": [
    {"name": "fly", "loop": true, "length": 0.5, "tracks": [{"property": "localScale.y", "keys": [[0, 1], [0.5, 1]]}],
     "events": [{"time": 0.5, "name": "FlyAniCallback"}]},
    {"name": "stop", "length": 0.3, "tracks": [{"property": "localPosition.x", "keys": [[0, 0, 10, 10], [0.3, 3, 10, 10]]}]}
  ],
  "states": [{"name": "Fly", "clip": "fly", "loop": true},
             {"name": "Stop", "clip": "stop", "next": "Fly"},
             {"name": "Rest", "clip": "stop"}],
  "transitions": [{"from": "Fly", "trigger": "ButterFlyStop", "to": "Stop"},
                  {"from": "", "trigger": "Rest", "to": "Rest"}]})";

TEST_F(ClipTest, AnimatorStatesTriggersAndEvents) {
    auto* animator = root->AddComponent<Animator>();
    ASSERT_TRUE(animator->LoadJson(nlohmann::json::parse(kStates)));
    animator->onEvent = [&](const std::string& e) { events.push_back(e); };
    animator->SetEnabled(false);
    animator->SetEnabled(true);  // enters the default state
    EXPECT_TRUE(animator->IsInState("Fly"));
    // Five frames reach 0.5, where the loop wraps; the event there must be neither lost nor fired
    // twice.
    Frames(5);
    EXPECT_EQ(events, (std::vector<std::string>{"FlyAniCallback"}));

    animator->SetTrigger("ButterFlyStop");
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Stop"));
    // The frame that took the trigger already moved Stop on by 0.1, so its 0.3 s end falls within
    // these three. The x of 3 remains afterwards because the fly clip has no track for the
    // position.
    Frames(3);  // the stop clip ends and the state goes on to Fly
    EXPECT_TRUE(animator->IsInState("Fly"));
    EXPECT_FLOAT_EQ(root->LocalPosition().x, 3);

    // A trigger with no transition from this state waits; switching off clears it.
    animator->SetTrigger("ButterFlyStop");
    animator->Play("Rest");
    animator->SetEnabled(false);
    EXPECT_FALSE(animator->IsTriggerSet("ButterFlyStop"));
    // Switching on again goes on with Rest and does not return to the default Fly. The 0.5 s that
    // follow outlast the 0.3 s clip.
    animator->SetEnabled(true);
    Frames(5);
    EXPECT_TRUE(animator->IsInState("Rest"));  // holds its last frame
    animator->SetTrigger("Rest");              // from any state, itself included
    Frames(1);
    // A time of 0.1 shows that Rest was entered anew; without the restart it would be past the
    // clip's 0.3 s.
    EXPECT_NEAR(animator->StateTime(), 0.1f, 1e-5);
}

// A state played again from one of its own events starts over there: the rest of the tick does not carry
// its clip on past the restart.
TEST_F(ClipTest, AStatePlayedAgainFromItsOwnEventStartsOver) {
    auto* animator = root->AddComponent<Animator>();
    ASSERT_TRUE(animator->LoadJson(nlohmann::json::parse(R"({
      "default": "ButterflyWingsFlapping",
      "clips": [{"name": "flap", "length": 1.0, "tracks": [{"property": "localPosition.x", "keys": [[0, 0], [1, 10]]}],
                 "events": [{"time": 0.25, "name": "Quarter"}]}],
      "states": [{"name": "ButterflyWingsFlapping", "clip": "flap", "loop": true}]})")));
    int replays = 0;
    animator->onEvent = [&](const std::string& e) {
        events.push_back(e);
        // Only the first event replays the state, so the second crossing can run on to 0.3.
        if (replays++ == 0) animator->Play("ButterflyWingsFlapping");
    };
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    // The step passes the event at 0.25 with 0.05 s left over. That remainder is dropped, so the
    // state's time is 0 and not 0.05.
    Frames(1, 0.3f);  // crosses the quarter: played again from the start
    EXPECT_EQ(events, (std::vector<std::string>{"Quarter"}));
    EXPECT_FLOAT_EQ(animator->StateTime(), 0);
    EXPECT_FLOAT_EQ(root->LocalPosition().x, 0);
    Frames(1, 0.3f);  // and crosses it again
    EXPECT_EQ(events, (std::vector<std::string>{"Quarter", "Quarter"}));
    EXPECT_NEAR(animator->StateTime(), 0.3f, 1e-5);
}

}  // namespace
}  // namespace engine
