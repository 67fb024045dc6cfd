/*
 * Loads sprites by path through the build's real bundles and checks that atlas pages, borders and
 * sizes arrive intact. ShippedRun aims the engine at the shipped data and finishes the manager's
 * Init; after that, Sprite::Load, templates and atlas requests reach the bundles through the
 * running manager. One test sweeps the paths that the config tables name, so a table row pointing
 * at an unpacked sprite fails here. The sprite cache is shared by the whole process and is emptied
 * after each run.
 */
#include <gtest/gtest.h>

#include "core/bundles/BundleManager.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/SpriteAtlasManager.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/loop/Player.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/core/bundles/BundleTestEnv.h"

using namespace game;
using game::test::BundleTestEnv;

namespace {

// The bundle manager on the build's own bundles, initialised.
struct ShippedRun {
    // Declared first so that it is destroyed last: the old paths come back only after the manager
    // and the player are gone.
    BundleTestEnv env;
    engine::Player player;
    BundleManager* manager = nullptr;
    ShippedRun() {
        engine::Paths::SetStreamingAssetsPath(WS_DATA_DIR);
        GameSettings::Reset();
        ResMgr::SetRoot("");
        player.MakeCurrent();
        manager = BundleManager::Create(player.GetScene().CreateNode("GameManager"));
        auto id = manager->StartRoutine(manager->Init(EBundleRuntimeEnv::Release));
        for (int i = 0; i < 20 && player.Routines().IsRunning(id); ++i) player.RunFrame(1.0f / 60);
    }
    ~ShippedRun() {
        BundleManager::Destroy();
        // Cached sprites would otherwise outlive this run, and the next test could be given one
        // without touching its bundles.
        engine::Sprite::ClearCache();
    }
};

// Gathers the named columns of a JSON table, row by row, and skips a column that a row does not
// have. An unreadable table marks the test as failed and yields an empty list. EXPECT is used
// because ASSERT returns without a value and so cannot stand in a function that returns one.
std::vector<std::string> TablePaths(const std::string& table, std::initializer_list<const char*> columns) {
    std::vector<std::string> out;
    auto text = engine::Files::ReadAll(std::string(WS_SOURCE_DIR) + "/assets/Tables/" + table);
    auto rows = text ? engine::JsonUtil::ParseBounded(*text) : std::nullopt;
    EXPECT_TRUE(rows && rows->is_array()) << table;
    if (rows)
        for (const auto& row : *rows)
            for (const char* c : columns)
                if (row.contains(c)) out.push_back(row[c].get<std::string>());
    return out;
}

}  // namespace

TEST(BundleSprites, PackedSpritesComeFromTheirAtlasAndGiveTheirBundlesBack) {
    ShippedRun run;
    ASSERT_TRUE(run.manager->HasInit());
    engine::LogCapture log;
    auto coin = engine::Sprite::Load("Local/Sprite/Common/icon_coin.png");
    ASSERT_TRUE(coin) << ::testing::PrintToString(log.Errors());
    EXPECT_EQ(coin->name, "icon_coin");
    EXPECT_EQ(coin->size().x, 120);
    ASSERT_TRUE(coin->texture);
    EXPECT_GT(coin->texture->Width(), 120) << "drawn from the atlas page";
    auto panel = engine::Sprite::Load("Local/Sprite/Common/panel_dialog.png");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->texture, coin->texture) << "one page for the atlas while its sprites live";
    EXPECT_GT(panel->border.left, 0) << "nine-slice borders travel with the atlas";
    EXPECT_EQ(run.manager->Loader()->OpenCount(), 0u) << "sprite and atlas bundles are released once read";

    auto bg = engine::Sprite::Load("Local/Sprite/Background/bg_home.png");
    ASSERT_TRUE(bg);
    // The texture has exactly the picture's own size, in contrast to the coin above, whose texture
    // is wider than the sprite.
    EXPECT_EQ(bg->texture->Width(), 1080);
    EXPECT_EQ(bg->texture->Height(), 1920);
    EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
}

// Every sprite path the config tables and the pages name exactly is in the bundles.
TEST(BundleSprites, EverySpriteTheDataNamesLoads) {
    ShippedRun run;
    std::vector<std::string> paths = {"Local/Sprite/CommonIcon/icon_bulb.png",
                                      "Local/Sprite/CommonButterfly/icon_star_0.png",
                                      "Local/Sprite/CommonButterfly/icon_star_1.png",
                                      "Local/Sprite/ButterflyUpgradeRating/bg_upgrade_1.png",
                                      "Local/Sprite/ButterflyUpgradeRating/bg_upgrade_2.png",
                                      "Local/Sprite/ButterflyIcon/ident_butterfly_7_half_r.png"};
    // Two pictures for each of 12 butterflies make 24 paths. With the 6 listed above and the 3
    // scene pictures below, 33 paths are checked before the tables add theirs.
    for (int n = 1; n <= 12; ++n) {
        paths.push_back("Local/Sprite/ButterflyIcon/ident_butterfly_" + std::to_string(n) + "_half.png");
        paths.push_back("Local/Sprite/ButterflyIcon/ident_butterfly_" + std::to_string(n) + "_mid.png");
    }
    for (int n = 0; n <= 2; ++n)
        paths.push_back("Local/Sprite/ButterflySelect/img_butterfly_scenes_" + std::to_string(n) + ".png");
    for (auto& p : TablePaths("coinstyle.json", {"IconPath", "ShadowPath"})) paths.push_back(p);
    for (auto& p : TablePaths("bg.json", {"FileName"})) paths.push_back(p);
    for (auto& p : TablePaths("assetlocalize.json", {"ENPath", "ESPath", "IDPath", "PTPath", "RUPath"}))
        paths.push_back(p);
    engine::LogCapture log;
    for (const auto& p : paths) {
        auto s = engine::Sprite::Load(p);
        // EXPECT lets the sweep go on after a failure, so one run names all the missing sprites.
        // The log check after the loop also catches a load that returned a sprite but reported an
        // error.
        EXPECT_TRUE(s && s->texture) << p;
    }
    EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
}

TEST(BundleSprites, TemplateImagesResolveTheirSpritesThroughTheBundles) {
    ShippedRun run;
    engine::Template::InstallAssetSupport();
    const char* text = R"({"root": {"name": "Card", "rect": {}, "components": [
        {"type": "Image", "fields": {"sprite": "Local/Sprite/Common/panel_dialog.png", "type": "Sliced"}}]}})";
    std::string error;
    auto t = engine::Template::Parse(text, "card", &error);
    ASSERT_TRUE(t) << error;
    engine::Node* root = t->Instantiate(run.player.GetScene());
    ASSERT_TRUE(root);
    auto* image = root->GetComponent<engine::Image>();
    ASSERT_TRUE(image && image->sprite);
    EXPECT_EQ(image->sprite->name, "panel_dialog");
    // Saving must turn the loaded sprite back into the path it came from, so a template survives a
    // round trip.
    EXPECT_EQ(engine::Template::Save(root)["root"]["components"][0]["fields"]["sprite"],
              "Local/Sprite/Common/panel_dialog.png");
}

TEST(BundleSprites, TheManagerAnswersAtlasRequestsOnlyWhileEnabled) {
    ShippedRun run;
    {
        // The inner block lets go of the Play atlas before the manager is switched off. The next
        // requests ask for a different atlas, so an earlier answer cannot hide the result.
        auto atlas = engine::SpriteAtlasManager::Get("Play");
        ASSERT_TRUE(atlas);
        EXPECT_TRUE(atlas->Find("tile_normal"));
    }
    run.manager->SetEnabled(false);
    EXPECT_FALSE(engine::SpriteAtlasManager::Get("Journey"));
    run.manager->SetEnabled(true);
    // The name that just failed now succeeds, so a refusal must not be remembered.
    EXPECT_TRUE(engine::SpriteAtlasManager::Get("Journey"));
    EXPECT_FALSE(engine::SpriteAtlasManager::Get("NoSuchAtlas")) << "an unknown atlas is not answered";
}
