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
    for (int v = 0; v <= 6; ++v)
        SkeletonAnimExtension::AddLifeCycleEvent(e, static_cast<SkeletonAnimLifecycleEvent>(v),
                                                 [&seen, v](engine::TrackEntry*) { seen.push_back(v); });
    SkeletonAnimExtension::AddLifeCycleEvent(nullptr, SkeletonAnimLifecycleEvent::End, [](engine::TrackEntry*) {});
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

}  // namespace
}  // namespace game
