// What a returning player's start reads on its way home: each bundle's table once, however often the
// bundle is opened and closed again; and only the pictures home shows, the play atlas and the journey's
// backgrounds waiting for the screens that show them.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/Messager.h"
#include "core/bundles/BundleManager.h"
#include "e2e/PlayerAtHome.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "meta/pages/BackgroundPage.h"
#include "meta/pages/HomePage.h"
#include "ui/bindings/BackgroundUI.h"
#include "ui/bindings/HomeUI.h"

using namespace game;

TEST(StartupLoads, AReturningPlayersStartReadsEachBundleTableOnce) {
    test::PlayerAtHome home([](StoreRoot& save) { save.Play->LevelIndex = 5; });
    ASSERT_NE(BundleManager::Instance, nullptr);
    BundleLoader* loader = BundleManager::Instance->Loader();
    ASSERT_NE(loader, nullptr);
    EXPECT_GT(loader->TablesRead(), 0u);
    EXPECT_EQ(loader->TablesRead(), loader->TablesKnown()) << "no table read twice";
    EXPECT_GT(loader->Opens(), loader->TablesRead()) << "bundles are opened again after closing";
    std::printf("bundle opens %zu, tables read %zu\n", loader->Opens(), loader->TablesRead());
}

namespace {

constexpr const char* PlayAtlas = "Local/Atlas/Play/Play.spriteatlas";

// The decodes since `before` of every picture whose name ends with `name` (loose files are named by their
// full path).
uint64_t DecodesSince(const std::map<std::string, uint64_t, std::less<>>& before, std::string_view name) {
    uint64_t n = 0;
    for (const auto& [decoded, count] : engine::Texture::DecodeCounts()) {
        if (!decoded.ends_with(name)) continue;
        auto it = before.find(decoded);
        n += count - (it == before.end() ? 0 : it->second);
    }
    return n;
}

// The screen drawn as a window draws it, every picture on it uploaded.
void Draw(test::InProcessGame& game) {
    auto renderer = engine::SdlRenderer::Software(game.player->ScreenWidth(), game.player->ScreenHeight());
    ASSERT_NE(renderer, nullptr);
    engine::UISystem& ui = engine::UISystem::Of(*game.player);
    ui.RunLayout();
    ui.Collect();
    ui.Render(*renderer);
}

}  // namespace

TEST(StartupLoads, AReturningPlayersStartAtHomeDecodesNeitherThePlayAtlasNorTheJourneyBackgrounds) {
    const auto before = engine::Texture::DecodeCounts();
    test::PlayerAtHome home([](StoreRoot& save) { save.Play->LevelIndex = 5; });
    ASSERT_TRUE(home.Shown(UIType::Home));
    Draw(home.game);
    EXPECT_GT(DecodesSince(before, "bg_home_tall.png"), 0u) << "the counter sees what home shows";
    EXPECT_GT(DecodesSince(before, "Local/Atlas/Common/Common.spriteatlas"), 0u) << "and the atlases it draws";
    EXPECT_EQ(DecodesSince(before, PlayAtlas), 0u);
    EXPECT_EQ(DecodesSince(before, "bg_journey_blurred.png"), 0u);
    EXPECT_EQ(DecodesSince(before, "bg_journey.png"), 0u);

    // Play from home: the play page is built then, with its atlas, decoded once however long the level runs.
    ASSERT_TRUE(home.Click(home.ui->GetPage<HomePage>(UIType::Home, true)->UI()->PlayGo));
    ASSERT_TRUE(home.game.RunUntil([] { return test::PlayerAtHome::Shown(UIType::MainPlay); }, 240));
    home.game.Run(1);
    Draw(home.game);
    home.game.Run(1);
    Draw(home.game);
    EXPECT_EQ(DecodesSince(before, PlayAtlas), 1u);
    EXPECT_EQ(DecodesSince(before, "bg_journey_blurred.png"), 0u);
}

TEST(StartupLoads, AJourneyLevelsStartDecodesItsBlurredBackgroundThenAndShowsIt) {
    const auto before = engine::Texture::DecodeCounts();
    test::PlayerAtHome home([](StoreRoot& save) { save.Play->LevelIndex = 30; });
    ASSERT_TRUE(home.Shown(UIType::Home));
    EXPECT_EQ(DecodesSince(before, "bg_journey_blurred.png"), 0u);
    BackgroundPage* background = home.ui->GetBackgroundPage();
    ASSERT_NE(background, nullptr);
    ASSERT_NE(background->UI()->BlurMaskImg, nullptr);
    int started = 0;
    Messager::Dispatch<Action<>>(MessageCmd::OnStartJourneyPlay, Action<>([&] { ++started; }));
    home.game.Run(0.5f);
    Draw(home.game);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(DecodesSince(before, "bg_journey_blurred.png"), 1u);
    const auto& sprite = background->UI()->BlurMaskImg->sprite;
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->assetPath, BackgroundPage::JourneyBlurredPath) << "the blur behind the level is the journey's";
}
