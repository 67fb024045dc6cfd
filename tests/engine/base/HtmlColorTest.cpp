/*
 * Feeds the colour parser accepted and refused texts; a refused text gives an empty result.
 */
#include <gtest/gtest.h>

#include "engine/base/HtmlColor.h"

namespace engine {
namespace {

TEST(HtmlColorTest, ParsesHexFormsAndNames) {
    struct Case {
        const char* text;
        Color expected;
    };
    // Short forms repeat each digit, so 8 becomes 0x88, which is 136. Without alpha digits the
    // colour is opaque. Names ignore case.
    const Case cases[] = {
        {"#FF0000", {1, 0, 0, 1}},
        {"#00ff0080", {0, 1, 0, 128 / 255.0f}},
        {"#F80", {1, 136 / 255.0f, 0, 1}},
        {"#0F08", {0, 1, 0, 136 / 255.0f}},
        {"#000000", {0, 0, 0, 1}},
        {"White", {1, 1, 1, 1}},
        {"grey", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
    };
    for (const auto& c : cases) {
        auto color = ParseHtmlColor(c.text);
        ASSERT_TRUE(color) << c.text;
        EXPECT_NEAR(color->r, c.expected.r, 1e-6) << c.text;
        EXPECT_NEAR(color->g, c.expected.g, 1e-6) << c.text;
        EXPECT_NEAR(color->b, c.expected.b, 1e-6) << c.text;
        EXPECT_NEAR(color->a, c.expected.a, 1e-6) << c.text;
    }
}

TEST(HtmlColorTest, RefusesWhatIsNotAColour) {
    // Only 3, 4, 6 or 8 hex digits after the # are accepted, and a trailing space is enough to
    // refuse the text.
    for (const char* text :
         {"", "#", "#12", "#12345", "#1234567", "#GGGGGG", "FF0000", "#FF0000 ", "reddish", "#123456789"}) {
        EXPECT_FALSE(ParseHtmlColor(text)) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace engine
