// Every speech bubble of the shipped templates draws its tail as a picture of its own at its native size:
// the bubble's slicing stretches only the body, never the tail.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/io/Files.h"
#include "engine/io/Json.h"

namespace fs = std::filesystem;

namespace {

// Only the first component of type Image counts: its sprite is returned even when a later Image
// names another. A node without an Image, or an Image without a sprite, gives an empty string, so
// it matches neither speech sprite.
std::string SpriteOf(const engine::Json& node) {
    for (const auto& c : node.value("components", engine::Json::array()))
        if (c.value("type", std::string()) == "Image")
            return c.value("fields", engine::Json::object()).value("sprite", "");
    return {};
}

TEST(SpeechBubbleTemplates, EveryBubbleHasItsTailAsAPictureOfItsOwn) {
    int bubbles = 0;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(WS_SOURCE_DIR) / "assets" / "Local" / "UI")) {
        if (e.path().extension() != ".prefab") continue;
        auto text = engine::Files::ReadAll(e.path().string());
        ASSERT_TRUE(text) << e.path();
        const engine::Json doc = engine::Json::parse(*text);
        // A std::function rather than auto, because the lambda has to call itself by name for the
        // children.
        std::function<void(const engine::Json&, const std::string&)> walk = [&](const engine::Json& n,
                                                                                const std::string& path) {
            const std::string here = path + "/" + n.value("name", std::string());
            if (SpriteOf(n) == "Local/Sprite/Common/panel_speech.png") {
                ++bubbles;
                int tails = 0;
                // Only direct children are looked at, so a tail nested one level deeper leaves
                // tails at 0 and fails the count below.
                for (const auto& k : n.value("children", engine::Json::array()))
                    if (SpriteOf(k) == "Local/Sprite/Common/panel_speech_tail.png") {
                        ++tails;
                        const auto& rect = k.value("rect", engine::Json::object());
                        EXPECT_EQ(rect.value("sizeDelta", engine::Json::array()), engine::Json::parse("[40, 36]"))
                            << here << ": the tail keeps its native size";
                        EXPECT_EQ(rect.value("anchorMin", engine::Json::array()),
                                  rect.value("anchorMax", engine::Json::array()))
                            << here << ": the tail does not stretch with the bubble";
                        // This "type" sits inside the component's fields and is a different key
                        // from the component's own "type" that SpriteOf reads.
                        for (const auto& c : k.value("components", engine::Json::array()))
                            EXPECT_NE(c.value("fields", engine::Json::object()).value("type", ""), "Sliced") << here;
                    }
                EXPECT_EQ(tails, 1) << e.path().filename() << ": " << here;
            }
            // The walk also goes on below a bubble, so a bubble inside another one is counted and
            // checked as well.
            for (const auto& k : n.value("children", engine::Json::array())) walk(k, here);
        };
        walk(doc["root"], "");
    }
    // Without a lower bound the test would pass with nothing checked, for example if the sprite
    // path were renamed and no node matched.
    EXPECT_GE(bubbles, 10);
}

}  // namespace
