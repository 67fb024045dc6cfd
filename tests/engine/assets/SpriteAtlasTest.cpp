/*
 * Checks sprite atlases, where one picture and a JSON table yield many sprites sharing a texture.
 * An atlas can be decoded directly, or asked for through the manager's request handler when a
 * packed sprite needs it; bundle decoders join both paths at the end. Lifetime is a running theme:
 * sprites keep their atlas alive, and once all are gone it has to be requested again. Pixels are
 * decoded on first use, not when sprites are placed.
 */
#include <gtest/gtest.h>

#include "engine/assets/BundleFile.h"
#include "engine/assets/SpriteAsset.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/SpriteAtlasManager.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

const std::string kFixtures = std::string(WS_SOURCE_DIR) + "/tests/fixtures/ui";

// An unreadable fixture gives an empty string rather than an error here, so it shows up later as a
// failed decode.
std::string Png() {
    return Files::ReadAll(kFixtures + "/round.png").value_or("");  // 32 x 32
}

// Pairs the valid picture with any table, so that a refusal comes from the table alone.
std::shared_ptr<SpriteAtlas> DecodeAtlas(const std::string& meta, std::string* error = nullptr) {
    std::string png = Png();
    return SpriteAtlas::Decode({"Local/Atlas/Common.spriteatlas", AssetKind::Atlas, png, meta}, error);
}

// The two rectangles fill separate halves of the 32 x 32 page: panel has rows 0 to 15 at full
// width, icon_coin starts at row 16.
const char* kTable = R"({"packables": ["Local/Sprite/Common"], "size": [32, 32], "sprites": {
    "icon_coin": {"rect": [0, 16, 16, 16], "pivot": [0.5, 0.25]},
    "panel": {"rect": [0, 0, 32, 16], "border": [6, 5, 6, 5]}}})";

// The manager's state is shared by the whole process. It is reset on both sides so that no handler
// or atlas passes from one test to another.
struct SpriteAtlasTest : ::testing::Test {
    void SetUp() override { SpriteAtlasManager::Reset(); }
    void TearDown() override { SpriteAtlasManager::Reset(); }
};

TEST_F(SpriteAtlasTest, SpritesShareThePageWithTheirRectanglesPivotsAndBorders) {
    std::string error;
    auto atlas = DecodeAtlas(kTable, &error);
    ASSERT_TRUE(atlas) << error;
    EXPECT_EQ(atlas->AtlasName(), "Common");
    EXPECT_EQ(atlas->SpriteCount(), 2u);
    auto coin = atlas->GetSprite("icon_coin");
    auto panel = atlas->GetSprite("panel");
    ASSERT_TRUE(coin && panel);
    // Same texture object, not merely equal pixels.
    EXPECT_EQ(coin->texture, panel->texture);
    EXPECT_EQ(coin->rect.y, 16);
    EXPECT_EQ(coin->size().x, 16);
    EXPECT_EQ(coin->pivot.y, 0.25f);
    EXPECT_EQ(panel->border, (SpriteBorder{6, 5, 6, 5}));
    EXPECT_EQ(coin->name, "icon_coin");
    EXPECT_EQ(atlas->GetSprite("icon_coin"), coin) << "one sprite per name while it is in use";
    EXPECT_FALSE(atlas->GetSprite("nothing"));
    // A sprite keeps its atlas alive.
    std::weak_ptr<SpriteAtlas> weak = atlas;
    atlas.reset();
    EXPECT_FALSE(weak.expired());
    // With the test's own pointer gone, these two sprites are the last owners, so the atlas must
    // go with them.
    coin.reset();
    panel.reset();
    EXPECT_TRUE(weak.expired());
}

TEST_F(SpriteAtlasTest, BadAtlasesAreRefusedWithTheReason) {
    // Each table breaks one rule: 20 + 16 = 36 runs past the 32-pixel page, borders of 6 + 6 do
    // not fit into a width of 10, and a rect of two numbers counts as none.
    struct Case {
        const char* meta;
        const char* why;
    } cases[] = {
        {"not json", "sprite table"},
        {R"({"sprites": {"a": {"rect": [20, 20, 16, 16]}}})", "outside the page"},
        {R"({"sprites": {"a": {"rect": [0, 0, 10, 10], "border": [6, 0, 6, 0]}}})", "borders"},
        {R"({"sprites": {"a": {"rect": [0, 0]}}})", "no rect"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(DecodeAtlas(c.meta, &error)) << c.meta;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.meta << " -> " << error;
    }
    std::string error;
    // The reverse of the cases above: a good table with bytes that are no picture.
    EXPECT_FALSE(SpriteAtlas::Decode({"x.spriteatlas", AssetKind::Atlas, "not a png", kTable}, &error));
    EXPECT_NE(error.find("not an image"), std::string::npos);
}

TEST_F(SpriteAtlasTest, APageIsDecodedWhenItsPixelsAreFirstUsedAndABrokenOneDrawsTransparent) {
    const std::string name = "Local/Atlas/Deferred/Deferred.spriteatlas";
    // The count is kept per name across the process, so the test compares with its value at the
    // start instead of with zero.
    const uint64_t before = Texture::DecodeCount(name);
    std::string png = Png();
    auto atlas = SpriteAtlas::Decode({name, AssetKind::Atlas, png, kTable});
    ASSERT_TRUE(atlas);
    auto coin = atlas->GetSprite("icon_coin");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->texture->Width(), 32) << "the size comes from the picture's header";
    EXPECT_EQ(coin->texture->Height(), 32);
    EXPECT_FALSE(coin->texture->IsDecoded());
    EXPECT_EQ(Texture::DecodeCount(name), before) << "placing sprites decodes nothing";
    // Asking for a pixel is what triggers the decoding.
    EXPECT_GT(coin->texture->PixelAt(16, 16).a, 0.5f) << "the round picture's middle is opaque";
    EXPECT_TRUE(coin->texture->IsDecoded());
    // Four bytes per pixel, 4096 in all. This second use must not decode again, as the count below
    // confirms.
    EXPECT_EQ(coin->texture->Pixels().size(), 32u * 32u * 4u);
    EXPECT_EQ(Texture::DecodeCount(name), before + 1) << "decoded once";

    // A picture whose header reads but whose pixels do not: transparent at its size, with the reason logged.
    LogCapture log;
    // In a PNG the signature and header chunk take the first 33 bytes, so 40 keep the width and
    // height while the picture data is replaced by junk.
    std::string broken = png.substr(0, 40) + std::string(64, 'x');
    auto page = Texture::LoadMemoryDeferred(broken, "broken.png");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->Width(), 32);
    // The buffer keeps its full size even though decoding failed, so code that indexes pixels by
    // width and height stays in range.
    EXPECT_EQ(page->Pixels().size(), 32u * 32u * 4u);
    EXPECT_EQ(page->PixelAt(3, 3).a, 0.0f);
    EXPECT_TRUE(log.Contains("[Texture] Cannot decode broken.png"));
    // Only successful decodes are counted.
    EXPECT_EQ(Texture::DecodeCount("broken.png"), 0u);
}

TEST_F(SpriteAtlasTest, PackedSpritesAskForTheirAtlasOnlyWhenNoneIsAlive) {
    int asked = 0;
    SpriteAtlasManager::AddRequestHandler([&](const std::string& name, const SpriteAtlasManager::Callback& done) {
        ++asked;
        // Answers within the call, so GetSprite can return the sprite at once. Any other name gets
        // no answer, which the Other case below relies on.
        if (name == "Common") done(DecodeAtlas(kTable));
    });
    SpriteAsset coinAsset("Local/Sprite/Common/icon_coin.png", "Common");
    SpriteAsset panelAsset("Local/Sprite/Common/panel.png", "Common");
    auto coin = coinAsset.GetSprite();
    auto panel = panelAsset.GetSprite();
    ASSERT_TRUE(coin && panel);
    EXPECT_EQ(asked, 1) << "the second sprite finds the atlas the first one brought";
    EXPECT_EQ(coin->texture, panel->texture);
    // Both sprites must go: either one alone would keep the atlas alive, and the next request
    // would find it.
    coin.reset();
    panel.reset();
    ASSERT_TRUE(coinAsset.GetSprite());
    EXPECT_EQ(asked, 2) << "once every sprite was let go the atlas is asked for again";

    LogCapture logs;
    SpriteAsset lost("Local/Sprite/Other/a.png", "Other");
    EXPECT_FALSE(lost.GetSprite());
    EXPECT_TRUE(logs.Contains("[Sprite] The atlas Other of Local/Sprite/Other/a.png cannot be loaded"));
    // The atlas is found this time but has no entry under the file's name without its extension,
    // which is reported differently from a missing atlas.
    SpriteAsset missing("Local/Sprite/Common/gone.png", "Common");
    EXPECT_FALSE(missing.GetSprite());
    EXPECT_TRUE(logs.Contains("holds no sprite gone"));
}

TEST_F(SpriteAtlasTest, BundleEntriesDecodeIntoSpritesAndAtlases) {
    SpriteAsset::RegisterDecoders();
    std::string png = Png();
    auto bytes = BundleFile::Write(
        {}, {{"Local/Sprite/Common/icon_coin.png", AssetKind::Sprite, "", R"({"atlas": "Common"})"},
             {"Local/Sprite/Loose/round.png", AssetKind::Sprite, png, R"({"border": [4, 4, 4, 4], "pivot": [0, 1]})"},
             {"Local/Sprite/Loose/broken.png", AssetKind::Sprite, "junk", ""},
             {"Local/Atlas/Common.spriteatlas", AssetKind::Atlas, png, kTable}});
    std::string error;
    auto file = BundleFile::FromBytes(bytes, &error);
    ASSERT_TRUE(file) << error;
    SpriteAtlasManager::AddRequestHandler([&](const std::string& name, const SpriteAtlasManager::Callback& done) {
        // Uses file by reference, so the handler must not be called once the test body has ended;
        // TearDown resets the manager right after.
        done(file->LoadAsset("Local/Atlas/" + name + ".spriteatlas"));
    });
    auto packed = std::dynamic_pointer_cast<SpriteAsset>(file->LoadAsset("Local/Sprite/Common/icon_coin.png"));
    ASSERT_TRUE(packed);
    EXPECT_EQ(packed->AtlasName(), "Common");
    auto coin = packed->GetSprite();
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->rect.width, 16);

    auto loose = std::dynamic_pointer_cast<SpriteAsset>(file->LoadAsset("Local/Sprite/Loose/round.png"));
    ASSERT_TRUE(loose);
    auto round = loose->GetSprite();
    ASSERT_TRUE(round);
    EXPECT_EQ(round->size().x, 32);
    EXPECT_EQ(round->border, (SpriteBorder{4, 4, 4, 4}));
    EXPECT_EQ(round->pivot.x, 0);
    EXPECT_EQ(round->name, "round");

    // Created only here, so that the message looked for comes from the broken entry.
    LogCapture logs;
    EXPECT_FALSE(file->LoadAsset("Local/Sprite/Loose/broken.png"));
    EXPECT_TRUE(logs.Contains("[Sprite] Cannot decode Local/Sprite/Loose/broken.png"));
}

}  // namespace
}  // namespace engine
