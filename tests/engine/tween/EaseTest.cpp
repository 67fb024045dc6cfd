/*
 * Checks easing functions and keyframe curves as pure maps from progress to value, with no player
 * or frames involved. The ease half goes through the free functions that evaluate an ease and
 * convert it to and from its name. The curve half builds curves from literal keys or JSON, then
 * samples them either by key time or by normalised progress.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {
namespace {

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Walks the enum by integer value, so it relies on Linear and InOutBounce bounding a gapless
    // range; an ease declared outside them would go untested.
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto e = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(ease::Name(e)));
        EXPECT_NEAR(ease::Evaluate(e, 0), 0, 1e-5);
        EXPECT_NEAR(ease::Evaluate(e, 1), 1, 1e-5);
        EXPECT_EQ(ease::FromName(ease::Name(e)), e);
    }
}

TEST(Ease, ShapesAtTheMiddle) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // OutCubic at 0.5 is 1 - 0.5^3 = 0.875 and OutQuint is 1 - 0.5^5 = 0.96875. InOutQuad is taken
    // at 0.25, giving 2 * 0.25^2 = 0.125, because symmetric in-out eases pass through 0.5 at the
    // middle whatever their power.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},   {Ease::OutCubic, 0.5f, 0.875f},   {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutCubic, 0.5f, 0.5f}, {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutQuad, 0.5f, 0.75f},   {Ease::InOutCirc, 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ease::Name(c.ease)));
        EXPECT_NEAR(ease::Evaluate(c.ease, c.t), c.expected, 1e-4);
    }
}

TEST(Ease, OutBackOvershootsByAboutTenPercent) {
    float peak = 0;
    for (int i = 0; i <= 1000; ++i) peak = std::max(peak, ease::Evaluate(Ease::OutBack, i / 1000.0f));
    EXPECT_NEAR(peak, 1.0998f, 1e-3);
}

TEST(Ease, OutOfRangeProgressIsClamped) {
    EXPECT_EQ(ease::Evaluate(Ease::OutCubic, -1), 0);
    EXPECT_EQ(ease::Evaluate(Ease::OutCubic, 2), 1);
    EXPECT_FALSE(ease::FromName("Wobble").has_value());
}

TEST(AnimationCurve, EmptyCurveHasNoKeysAndActsAsLinearEase) {
    AnimationCurve c;
    EXPECT_FALSE(c.HasKeys());
    // Without keys the two calls differ: Evaluate gives 0, while EvaluateNormalized hands the
    // progress back.
    EXPECT_EQ(c.Evaluate(0.3f), 0);
    EXPECT_FLOAT_EQ(c.EvaluateNormalized(0.3f), 0.3f);
}

TEST(AnimationCurve, HermiteBetweenKeysAndClampedOutside) {
    AnimationCurve line = AnimationCurve::Linear01();
    EXPECT_TRUE(line.HasKeys());
    EXPECT_NEAR(line.Evaluate(0.3f), 0.3f, 1e-5);
    EXPECT_EQ(line.Evaluate(-1), 0);
    EXPECT_EQ(line.Evaluate(5), 1);

    // Flat tangents make a smoothstep.
    AnimationCurve smooth({{0, 0, 0, 0}, {1, 1, 0, 0}});
    // Smoothstep is 3t^2 - 2t^3, so at 0.25 it gives 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-5);

    // Keys over 0..2 as an ease: progress maps onto the key range.
    AnimationCurve wide({{0, 0, 0.5f, 0.5f}, {2, 1, 0.5f, 0.5f}});
    // Progress 0.5 lands on key time 1; slopes of 0.5 over a span of 2 make a straight line, hence
    // 0.5.
    EXPECT_NEAR(wide.EvaluateNormalized(0.5f), 0.5f, 1e-5);
}

TEST(AnimationCurve, ReadsJsonAndRejectsBadInput) {
    AnimationCurve c;
    EXPECT_TRUE(c.FromJson(nlohmann::json::parse(R"([[0,0,1,1],{"time":1,"value":1,"in":1,"out":1}])")));
    EXPECT_EQ(c.Length(), 2u);
    EXPECT_NEAR(c.Evaluate(0.5f), 0.5f, 1e-5);

    const char* bad[] = {R"({"time":0})", R"([[0]])", R"([["a",1]])", R"([{"value":1}])", R"([3])"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // The curve still holds the two good keys on the first pass, so this also shows that a
        // failed read empties it.
        EXPECT_FALSE(c.FromJson(nlohmann::json::parse(text)));
        EXPECT_FALSE(c.HasKeys());
    }
}

}  // namespace
}  // namespace engine
