/*
 * Covers three helpers that hook into a playing skeleton animation: callbacks tied to one track
 * entry, removal of a timeline from a clip, and an event added for a single play. The playing
 * tests parse a small JSON with a short "cry" and an "idle", then step the state by hand. It is
 * "idle" taking over the track that ends the "cry" entry, so the notices and clean-up tied to that
 * entry can be checked only after the switch.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/SkeletonAnimExtension.h"

namespace game {
namespace {

TEST(SkeletonAnimExtension, SubscribesEachLifecycleNoticeAndIgnoresNone) {
    auto data = engine::SkeletonData::FromJson(nlohmann::json::parse(
        R"({"animations": [{"name": "cry", "duration": 0.5}, {"name": "idle", "duration": 1}]})"));
    engine::SkeletonState state(data);
    engine::TrackEntry* e = state.SetAnimation(0, "cry", false);
    std::vector<int> seen;
    // Each lambda copies v, so the number it pushes names the value it was registered for, and
    // seen ends up in firing order rather than in registration order.
    for (int v = 0; v <= 6; ++v)
        SkeletonAnimExtension::AddLifeCycleEvent(e, static_cast<SkeletonAnimLifecycleEvent>(v),
                                                 [&seen, v](engine::TrackEntry*) { seen.push_back(v); });
    SkeletonAnimExtension::AddLifeCycleEvent(nullptr, SkeletonAnimLifecycleEvent::End, [](engine::TrackEntry*) {});
    // 0.6 s runs past the 0.5 s clip, which does not loop, so Start and Complete are both reported
    // before the next animation interrupts the entry.
    state.Update(0.6f);
    state.SetAnimation(0, "idle", true);
    // Start, Complete, then Interrupt, End, Dispose; None (0) and 6 never.
    EXPECT_EQ(seen, (std::vector<int>{1, 5, 2, 3, 4}));
}

TEST(SkeletonAnimExtension, RemovesOnlyTheGivenTimeline) {
    engine::SkeletonClip clip;
    auto own = std::make_shared<engine::EventTimeline>();
    auto added = std::make_shared<engine::EventTimeline>();
    clip.timelines = {own, added};
    SkeletonAnimExtension::RemoveCustomEventTimeline(&clip, added);
    SkeletonAnimExtension::RemoveCustomEventTimeline(&clip, added);  // twice: nothing more
    SkeletonAnimExtension::RemoveCustomEventTimeline(nullptr, own);
    ASSERT_EQ(clip.timelines.size(), 1u);
    EXPECT_EQ(clip.timelines[0], own);
}

TEST(SkeletonAnimExtension, AnEventAddedForOnePlayFiresOnceAndLeavesWithTheEntry) {
    auto data = engine::SkeletonData::FromJson(nlohmann::json::parse(
        R"({"animations": [{"name": "cry", "duration": 1.2}, {"name": "idle", "duration": 1}]})"));
    engine::SkeletonState state(data);
    EXPECT_FALSE(SkeletonAnimExtension::AddCustomEventForPlay(data.get(), nullptr, "Bark", 0.66f));
    EXPECT_FALSE(SkeletonAnimExtension::AddCustomEventForPlay(nullptr, state.SetAnimation(0, "idle", true), "Bark", 0));
    // Counted before the event is added. The clip belongs to the shared data, not to the entry, so
    // a timeline left behind would show up in later plays.
    const size_t own = data->FindAnimation("cry")->timelines.size();
    engine::TrackEntry* cry = state.SetAnimation(0, "cry", false);
    ASSERT_TRUE(SkeletonAnimExtension::AddCustomEventForPlay(data.get(), cry, "Bark", 0.66f));
    std::vector<float> barks;
    float played = 0;
    state.Event += [&](engine::TrackEntry*, const engine::SkeletonEvent& e) {
        if (e.name == "Bark") barks.push_back(played);
    };
    state.AddAnimation(0, "idle", true);
    for (int i = 0; i < 60; ++i) {
        played += 1 / 30.0f;
        state.Update(1 / 30.0f);
        // Step 18 is the nineteenth: 19 / 30 = 0.633 s, the last one short of 0.66 s. The next
        // reaches 0.667 s.
        if (i == 18) {
            EXPECT_TRUE(barks.empty()) << "not before 0.66 s";
        }
    }
    ASSERT_EQ(barks.size(), 1u);
    EXPECT_NEAR(barks[0], 0.66f, 1 / 30.0f + 1e-4f);
    EXPECT_EQ(data->FindAnimation("cry")->timelines.size(), own) << "the key left with its entry";
    // The next play of the animation has no bark.
    state.SetAnimation(0, "cry", false);
    for (int i = 0; i < 40; ++i) state.Update(1 / 30.0f);
    EXPECT_EQ(barks.size(), 1u);
}

}  // namespace
}  // namespace game
