/*
 * Checks a generator that measures characters through the text layout, divides by a
 * pixels-per-unit value and caches the result per text size. The fixture supplies settings at size
 * 40 with best fit on, and the tests compare the generator with a direct layout measurement, watch
 * the cache count, and try it without its two required inputs.
 */
#include <gtest/gtest.h>

#include "core/D.h"
#include "core/TextCharWidthGenerator.h"
#include "engine/base/Log.h"

namespace game {
namespace {

class TextCharWidthGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        D::IsDebug = true;
        settings.font = engine::Font::Default();
        settings.fontSize = 40;
        settings.bestFit = true;
        ASSERT_TRUE(settings.font);
    }
    void TearDown() override { D::IsDebug = false; }
    engine::TextSettings settings;
};

TEST_F(TextCharWidthGeneratorTest, WordWidthIsTheSumOfCachedCharWidths) {
    TextCharWidthGenerator gen(settings, 2);
    gen.SetTextSize(40);
    const float a = gen.GenerateCharWidth(u'A');
    EXPECT_GT(a, 0);
    // Divided by the pixels per unit.
    EXPECT_NEAR(a * 2,
                engine::TextLayout::PreferredWidth(
                    [&] {
                        auto s = settings;
                        // Best fit is off in this copy so that the reference is measured at the
                        // plain font size of 40, the same size the generator was given.
                        s.bestFit = false;
                        return s;
                    }(),
                    "A"),
                1e-3);
    EXPECT_FLOAT_EQ(gen.GenerateWordWidth("AA"), 2 * a);
    EXPECT_EQ(gen.CachedCount(), 1u);  // the second A came from the cache
    EXPECT_EQ(gen.GenerateWordWidth(""), 0);
    // UTF-16 code units, not bytes: "é" is one unit.
    EXPECT_FLOAT_EQ(gen.GenerateWordWidth("\xC3\xA9"), gen.GenerateCharWidth(u'\u00E9'));
}

TEST_F(TextCharWidthGeneratorTest, EachSizeKeepsItsOwnCache) {
    TextCharWidthGenerator gen(settings, 1);
    gen.SetTextSize(40);
    const float big = gen.GenerateCharWidth(u'W');
    gen.SetTextSize(20);
    // The count covers the current size only. The entry made at 40 is kept aside, as the return to
    // 40 shows below.
    EXPECT_EQ(gen.CachedCount(), 0u);
    const float small = gen.GenerateCharWidth(u'W');
    EXPECT_LT(small, big);
    gen.SetTextSize(40);
    EXPECT_EQ(gen.CachedCount(), 1u);
    EXPECT_FLOAT_EQ(gen.GenerateCharWidth(u'W'), big);
}

TEST_F(TextCharWidthGeneratorTest, MissingSizeAndZeroDivisorAreReportedNotFatal) {
    engine::LogCapture capture;
    // Two mistakes at once: a divisor of 0 and no SetTextSize. The width must still be finite and
    // positive, and measuring falls back to 40, the font size in the settings.
    TextCharWidthGenerator gen(settings, 0);
    const float w = gen.GenerateCharWidth(u'A');
    EXPECT_TRUE(std::isfinite(w));
    EXPECT_GT(w, 0);
    EXPECT_TRUE(capture.Contains("[TextCharWidthGenerator] bad pixels per unit"));
    EXPECT_TRUE(capture.Contains("[TextCharWidthGenerator] no text size set, measuring at 40"));
}

}  // namespace
}  // namespace game
