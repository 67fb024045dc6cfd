/*
 * Tests small helpers that do not depend on each other: curves, weighted random picks, string
 * formatting, list capacity, shared coroutine waits and typed settings. Most compare results with
 * values worked out by hand. The random tests seed the shared generator first where the outcome
 * depends on the draws, and the tests of bad input capture the log to check that the problem is
 * reported while a usable value still comes back.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "core/CycleUtils.h"
#include "core/D.h"
#include "core/GameSettings.h"
#include "core/ListExtension.h"
#include "core/MathUtils.h"
#include "core/RandomUtil.h"
#include "core/StringUtils.h"
#include "engine/base/Log.h"
#include "engine/loop/Player.h"
#include "engine/loop/Random.h"

using game::MathUtils;
using game::RandomUtil;
using game::StringUtils;
using V = engine::Vec3;

namespace {

void ExpectNear(V a, V b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(MathUtils, BezierPointsAndPaths) {
    const V s(0, 0, 0), c(1, 2, 0), e(4, 0, 0);
    ExpectNear(MathUtils::Bezier2(s, c, e, 0), s);
    ExpectNear(MathUtils::Bezier2(s, c, e, 1), e);
    // The weights at 0.5 are 1/4, 1/2 and 1/4, so x = 1/2 + 4/4 = 1.5 and y = 2/2 = 1.
    ExpectNear(MathUtils::Bezier2(s, c, e, 0.5f), V(1.5f, 1, 0));
    // The weights at 0.5 are 1/8, 3/8, 3/8 and 1/8: x = 9/8 + 3/8 = 1.5, y = 9/8 + 9/8 = 2.25.
    ExpectNear(MathUtils::Bezier3(s, V(0, 3, 0), V(3, 3, 0), V(3, 0, 0), 0.5f), V(1.5f, 2.25f, 0));

    auto path = MathUtils::Bezier2Path(s, c, e, 4);
    ASSERT_EQ(path.size(), 4u);
    // A path leaves out its start point: with n points, the i-th lies at i / n for i from 1 to n,
    // so the last is exactly the end.
    const float ts[] = {0.25f, 0.5f, 0.75f, 1.0f};
    for (size_t i = 0; i < 4; ++i) ExpectNear(path[i], MathUtils::Bezier2(s, c, e, ts[i]));
    EXPECT_EQ(path.back(), e);
    EXPECT_TRUE(MathUtils::Bezier2Path(s, c, e, 0).empty());
    auto cubic = MathUtils::Bezier3Path(s, c, c, e, 3);
    ASSERT_EQ(cubic.size(), 3u);
    ExpectNear(cubic.back(), e);
}

TEST(MathUtils, CurvedFlightBendsLeftForPositiveDistance) {
    // From (0,0) to (10,0) with y up: left of the line is +y.
    auto path = MathUtils::Bezier2Path(V(0, 0, 0), 4.0f, V(10, 0, 0), 2, 0.5f);
    ASSERT_EQ(path.size(), 2u);
    // Control (5, 4): at t = 0.5 the point is (5, 2).
    ExpectNear(path[0], V(5, 2, 0));
    ExpectNear(path[1], V(10, 0, 0));
    // Start equals end: no direction, the control sits on the line.
    auto still = MathUtils::Bezier2Path(V(1, 1, 0), 4.0f, V(1, 1, 0), 1, 0.5f);
    ExpectNear(still[0], V(1, 1, 0));
}

TEST(MathUtils, ApproximatelyIsStrict) {
    EXPECT_TRUE(MathUtils::Approximately(1.0f, 1.05f, 0.1f));
    // The difference is exactly 0.5 and these numbers have no rounding error in a float, so the
    // case tests that a difference equal to the tolerance is refused.
    EXPECT_FALSE(MathUtils::Approximately(1.0f, 1.5f, 0.5f));
    EXPECT_FALSE(MathUtils::Approximately(0.0f, 0.25f, 0.25f));
}

TEST(RandomUtil, WeightedPickFollowsTheWeights) {
    engine::Random::Shared().Seed(7);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(RandomUtil::GetRandomWeightedIndex({0, 5, 0}), 1);
    EXPECT_EQ(RandomUtil::GetRandomWeightedIndex({0, 0, 0}), 2);  // all zero: the last index

    std::map<int, int> counts;
    for (int i = 0; i < 4000; ++i) ++counts[RandomUtil::GetRandomWeightedIndex({1, 1})];
    // The standard deviation of 4000 even draws is about 32, so a margin of 200 is over six
    // deviations: wide enough for any ordinary seed, yet narrow enough to show a skewed pick.
    EXPECT_NEAR(counts[0], 2000, 200);
    EXPECT_NEAR(counts[1], 2000, 200);

    counts.clear();
    for (int i = 0; i < 4000; ++i) ++counts[RandomUtil::GetRandomWeightedIndex({1, 3})];
    EXPECT_NEAR(counts[1], 3000, 200);
}

TEST(RandomUtil, SharedGeneratorMakesPicksRepeatable) {
    std::vector<int> weights(40, 1);  // beyond the inline buffer
    auto draw = [&] {
        std::vector<int> picks;
        picks.reserve(20);
        for (int i = 0; i < 20; ++i) picks.push_back(RandomUtil::GetRandomWeightedIndex(weights));
        return picks;
    };
    engine::Random::Shared().Seed(99);
    auto first = draw();
    engine::Random::Shared().Seed(99);
    EXPECT_EQ(draw(), first);
}

TEST(RandomUtil, BadWeightsAreLoggedNotFatal) {
    engine::LogCapture log;
    game::D::IsDebug = true;
    EXPECT_EQ(RandomUtil::GetRandomWeightedIndex(std::vector<int>{}), -1);
    // A negative weight is never picked and does not spoil the others: index 1 holds the only
    // positive weight.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(RandomUtil::GetRandomWeightedIndex({-5, 2}), 1);
    EXPECT_TRUE(log.Contains("[RandomUtil]"));
    // The two weights add up to 4,000,000,000, more than a 32-bit int can hold, so the sum has to
    // be kept in a wider type or limited for the index to stay valid.
    EXPECT_GE(RandomUtil::GetRandomWeightedIndex({2000000000, 2000000000}), 0);
}

TEST(RandomUtil, BinarySearchFindsFirstAtLeast) {
    // These are running sums, as weights 1, 2, 0 and 4 would give. Searching 3 must find index 1,
    // the first of the equal sums, so the entry of weight 0 at index 2 is not chosen. A value
    // above the last sum, such as 9, gives the last index.
    const std::vector<int> pre{1, 3, 3, 7};
    struct Case {
        int x, expected;
    };
    for (Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{3, 1}, Case{4, 3}, Case{7, 3}, Case{9, 3}}) {
        EXPECT_EQ(RandomUtil::BinarySearch(pre, c.x), c.expected) << c.x;
    }
}

TEST(StringUtils, Time60Strings) {
    engine::LogCapture log;
    game::D::IsDebug = true;
    struct Case {
        int time;
        const char* text;
    };
    // Values are padded to two digits but not split into minutes, so 60 and 125 come out whole and
    // without an error.
    for (Case c : {Case{0, "00"}, Case{7, "07"}, Case{59, "59"}, Case{60, "60"}, Case{125, "125"}}) {
        EXPECT_EQ(StringUtils::GetTime60String(c.time), c.text);
    }
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(StringUtils::GetTime60String(-1), "-1");
    EXPECT_EQ(StringUtils::GetTime60String(-5), "-5");
    // Both negative calls are logged, so the message is not limited to the first occurrence.
    EXPECT_EQ(log.Count("[stringUtils] time below zero"), 2u);
}

TEST(StringUtils, ReverseByCodeUnits) {
    EXPECT_EQ(StringUtils::Reverse("abc"), "cba");
    EXPECT_EQ(StringUtils::Reverse(""), "");
    // Each accented letter here is a single UTF-16 unit and survives. Reversing the UTF-8 bytes
    // would swap the two bytes of each and break the text.
    EXPECT_EQ(StringUtils::Reverse("ñandú"), "údnañ");
}

TEST(ListExtension, ReserveOnlyGrows) {
    std::vector<int> list{1, 2, 3};
    game::ListExtension::Reserve(list, 100);
    EXPECT_GE(list.capacity(), 100u);
    game::ListExtension::Reserve(list, 10);
    EXPECT_GE(list.capacity(), 100u);
    // A negative capacity is ignored; converted to an unsigned size it would be an enormous
    // request.
    game::ListExtension::Reserve(list, -1);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
}

class CycleWaitOwner : public engine::Component {
    ENGINE_COMPONENT(CycleWaitOwner)
};

// Awaits the same shared wait object twice and stores the frame on which each wait ended. The
// pointers must outlive the routine.
engine::Routine WaitSharedHalfSecondTwice(unsigned long long* first, unsigned long long* second) {
    co_await game::CycleUtils::WFSDot5x;
    *first = engine::Time::FrameCount();
    co_await game::CycleUtils::WFSDot5x;
    *second = engine::Time::FrameCount();
}

TEST(CycleUtils, SharedWaitsCanBeAwaitedAgain) {
    engine::Player player;
    auto* owner = player.GetScene().CreateNode("owner")->AddComponent<CycleWaitOwner>();
    unsigned long long first = 0, second = 0;
    owner->StartRoutine(WaitSharedHalfSecondTwice(&first, &second));
    for (int f = 0; f < 90; ++f) player.RunFrame(1.0f / 60.0f);
    // 0.5 s at 60 frames a second is 30 frames. The second wait takes 30 more, which it would not
    // if the shared object kept the time already spent.
    EXPECT_EQ(first, 30u);
    EXPECT_EQ(second, 60u);
    EXPECT_DOUBLE_EQ(game::CycleUtils::WFS28x.seconds, 28.0);
}

}  // namespace

TEST(GameSettings, AValueOfAnotherTypeIsLoggedOnceByNameAndItsDefaultUsed) {
    engine::LogCapture log;
    ASSERT_TRUE(game::GameSettings::LoadFromText(
        R"({"StoreSecret": 5, "NetTimeNtpPort": "123", "Big": 99999999999, "EnableX": "yes", "Host": "h"})"));
    EXPECT_EQ(game::GameSettings::GetString("StoreSecret"), "");
    // Asked a second time so that the count of 1 below proves the message is logged once per key,
    // not once per call.
    EXPECT_EQ(game::GameSettings::GetString("StoreSecret"), "");
    EXPECT_EQ(game::GameSettings::GetInt("NetTimeNtpPort", 123), 123);
    // The value is a number, but it does not fit a 32-bit int, so it is handled like one of the
    // wrong type.
    EXPECT_EQ(game::GameSettings::GetInt("Big", 7), 7);
    EXPECT_TRUE(game::GameSettings::GetBool("EnableX", true));
    EXPECT_EQ(game::GameSettings::GetString("Host"), "h");
    EXPECT_EQ(game::GameSettings::GetString("Absent", "d"), "d");
    for (const char* key : {"StoreSecret", "NetTimeNtpPort", "Big", "EnableX"})
        EXPECT_EQ(log.Count(std::string("[GameSettings] Setting ") + key + " must be"), 1u) << key;
    // One error for each of the four bad keys. The absent key quietly gives its default and adds
    // none.
    EXPECT_EQ(log.Errors().size(), 4u);
    game::GameSettings::Reset();
}
