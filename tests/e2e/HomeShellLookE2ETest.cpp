// How the home shell looks to a returning player, in two languages at both phone heights: the loading page
// shows the game's logo in the player's language over a bar that reads as progress, the bottom bar is opaque
// and holds its selected tab inside its highlight, a toast's pill is opaque and holds its lines, the
// free-coins Watch button says what it does, and both video loading pages say their message alike.
// WS_SHOT_DIR, when set, receives a picture of each screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "core/LocaleMgr.h"
#include "e2e/InProcessGame.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "meta/pages/FreeCoinsPage.h"
#include "meta/pages/HomePage.h"
#include "meta/pages/LoadingInterArg.h"
#include "meta/pages/LoadingPage.h"
#include "meta/pages/LoadingVideoArg.h"
#include "play/main/MainPlayPage.h"
#include "play/views/SideView.h"
#include "ui/bindings/HomeUI.h"
#include "ui/framework/LangText.h"
#include "ui/shell/UIMgr.h"

namespace game {
namespace {

using test::InProcessGame;

// One test parameter: `lang` is the language code written into the save, and `height` is the
// screen height in pixels under a fixed width of 1080.
struct Case {
    std::string lang;
    int height;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Case. A failing case then prints as "ru at 1080x2340" rather than as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.lang << " at 1080x" << c.height;
}

// Corners 0 and 2 are diagonal opposites. Taking the smaller coordinate and the absolute
// difference keeps width and height non-negative even for a mirrored node. The node must have a
// RectTransform.
engine::Rect WorldRect(const engine::Node* n) {
    const auto c = n->GetComponent<engine::RectTransform>()->GetWorldCorners();
    return {std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y), std::abs(c[2].x - c[0].x), std::abs(c[2].y - c[0].y)};
}
// Equal rectangles count as inside, and the slack of 1e-4 on every side absorbs float rounding in
// the world corners.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.xMin() >= outer.xMin() - 1e-4f && inner.xMax() <= outer.xMax() + 1e-4f &&
           inner.yMin() >= outer.yMin() - 1e-4f && inner.yMax() <= outer.yMax() + 1e-4f;
}
// The alpha of an image's picture in its middle (a sliced picture's face), times its tint.
float FaceAlpha(const engine::Node* node) {
    const auto* image = node ? node->GetComponent<engine::Image>() : nullptr;
    // A missing node, image, sprite or pixel buffer reads as fully transparent, so the opacity
    // checks fail with their own message instead of dereferencing null.
    if (!image || !image->sprite || !image->sprite->texture || image->sprite->texture->Pixels().empty()) return 0;
    const engine::Sprite& s = *image->sprite;
    // The sprite may cover a part of its texture, so the sample point comes from the sprite's
    // rectangle: with x 100 and width 40 it reads column 120.
    const engine::Color p = s.texture->PixelAt(static_cast<int>(s.rect.x + s.rect.width / 2),
                                               static_cast<int>(s.rect.y + s.rect.height / 2));
    // Either factor can make the face see-through: an opaque pixel under a tint of 0.9 gives 0.9.
    return p.a * image->color.a;
}
// The shown texts below a node.
std::vector<std::string> TextsBelow(const engine::Node* node) {
    std::vector<engine::Text*> texts;
    node->GetComponentsInChildren(texts, false);
    std::vector<std::string> out;
    // Hidden and empty labels are dropped, so a result of size one means a single wording is on
    // show.
    for (auto* t : texts)
        if (t->GetNode()->ActiveInHierarchy() && !t->text.empty()) out.push_back(t->text);
    return out;
}

class HomeShellLook : public ::testing::TestWithParam<Case> {
protected:
    // Without WS_SHOT_DIR this returns before drawing. A name comes out as
    // "toast-ru-1080x2340.png". Taking a picture runs no frames, so the clocks read the same with
    // or without it, and a picture that cannot be saved does not fail the test.
    void Shot(InProcessGame& game, const std::string& name) {
        const char* dir = std::getenv("WS_SHOT_DIR");
        if (!dir) return;
        const Case& c = GetParam();
        game.Screenshot(std::string(dir) + "/" + name + "-" + c.lang + "-1080x" + std::to_string(c.height) + ".png");
    }
};

// Three games run in turn on one save folder: the first stores the language, the second checks the
// loading page and an early home, the third a late home, the toast, the offer and the video pages.
// Each sits in its own block because InProcessGame changes process-wide paths and singletons and
// puts them back in its destructor, so two must not overlap.
TEST_P(HomeShellLook, LoadingHomeToastOfferAndVideoPagesReadAsTheGamesOwn) {
    const Case c = GetParam();
    const engine::DateTime start = engine::DateTime::FromParts(2026, 4, 10, 10, 0, 0);
    char tmpl[] = "/tmp/ws-look-XXXXXX";
    // mkdtemp fills in the X characters in place, which is why the template is a writable array.
    // Passing this folder to InProcessGame makes it leave the folder behind for the next game.
    const std::string dir = mkdtemp(tmpl);
    {
        // A first run leaves the player's language in the save.
        InProcessGame first(start, nullptr, dir);
        ASSERT_TRUE(first.ReachHome([&](StoreRoot& root) {
            root.Play->LevelIndex = 5;
            root.Settings->CurLanguageCode = c.lang;
        }));
        // The pause comes after the language is set and before the game is destroyed, since the
        // next block boots from the same folder and expects that language.
        first.player->SendPause(true);
    }
    {
        InProcessGame game(start, nullptr, dir);
        // The constructor has booted the game but run no frame yet, so the first frame already has
        // the case's height.
        game.player->SetScreenSize(1080, c.height);
        ASSERT_TRUE(game.RunUntil([] { return InProcessGame::Shown(UIType::Loading); }, 120));
        // Half way along the bar's first stretch, which starts a second in.
        game.Run(2.0f);
        Shot(game, "loading");
        auto* loadingPage = UIMgr::Inst->GetPage<LoadingPage>(UIType::Loading, true);
        ASSERT_TRUE(loadingPage);
        engine::Node* loading = loadingPage->GetNode();
        engine::Node* percent = loading->FindChild("Content")->FindChild("Progress")->FindChild("Percent");
        ASSERT_TRUE(percent && percent->GetComponent<engine::Text>());
        // A bar still at zero would match a label of "0%", so the bar must have moved before the
        // label is compared.
        EXPECT_GT(loadingPage->Slider(), 0.2f);
        // The expected label rounds half up: a slider of 0.456 gives 46.1, cut to "46%".
        EXPECT_EQ(percent->GetComponent<engine::Text>()->text,
                  std::to_string(static_cast<int>(loadingPage->Slider() * 100 + 0.5f)) + "%");
        engine::Node* logo = loading->FindChild("Content")->FindChild("Logo");
        EXPECT_TRUE(logo && logo->ActiveInHierarchy()) << "the loading page shows the game's logo";
        const auto* logoImage = logo ? logo->GetComponent<engine::Image>() : nullptr;
        EXPECT_TRUE(logoImage && logoImage->sprite);
        if (logoImage && logoImage->sprite) {
            // The English logo is filed under "en", not the full code; "ru" is used as it stands.
            const std::string folder = c.lang == "en-US" ? "en" : c.lang;
            EXPECT_NE((logoImage->sprite->assetPath + " " + logoImage->sprite->name).find("logo_" + folder),
                      std::string::npos)
                << logoImage->sprite->assetPath << ": the logo in the player's language";
        }
        // This carries on the same game from its loading page, with the save edited in memory.
        ASSERT_TRUE(game.ReachHome([](StoreRoot& root) {
            root.Play->LevelIndex = 5;
            root.Journey->IsJourneyUnlock = false;
        }));
        game.Run(0.5f);
        Shot(game, "home-5");
        EXPECT_FALSE(UIMgr::Inst->IsOpen(UIType::HomeNavigation));
    }
    {
        InProcessGame game(start, nullptr, dir);
        game.player->SetScreenSize(1080, c.height);
        ASSERT_TRUE(game.ReachHome([](StoreRoot& root) {
            root.Play->LevelIndex = 300;
            root.Play->HasShowNewbieLast = true;
            root.Journey->IsJourneyUnlock = true;
            // With no hints left and 120 coins, the later tap on the hint button has to end in the
            // free-coins offer.
            root.Props->CoinNum = 120;
            root.Props->HintCount = 0;
        }));
        game.Run(0.5f);
        Shot(game, "home-300");
        ASSERT_TRUE(UIMgr::Inst->IsOpen(UIType::HomeNavigation));
        engine::Node* bar = UIMgr::Inst->GetPage(UIType::HomeNavigation, true)->GetNode()->FindChild("Content");
        ASSERT_TRUE(bar && bar->FindChild("Bar"));
        // The limit leaves room for float rounding only: an 8-bit alpha of 254 is about 0.996 and
        // already fails.
        EXPECT_GE(FaceAlpha(bar->FindChild("Bar")), 0.999f) << "nothing shows through the bottom bar";
        engine::Node* tab = bar->FindChild("Bar")->FindChild("HomeBtnItem");
        ASSERT_TRUE(tab && tab->FindChild("SelectedBg") && tab->FindChild("SelectedBg")->ActiveInHierarchy());
        EXPECT_TRUE(Inside(WorldRect(tab->FindChild("Icon")), WorldRect(tab->FindChild("SelectedBg"))))
            << "the selected tab's house stays inside its highlight";
        // A toast with the longest message the offers give.
        GameMgr::Inst->PfxMgr->ShowToast(LocaleMgr::TranslateFromLocaleKey("Toast_VideoContext_WeakNet"));
        game.Run(0.4f);
        Shot(game, "toast");
        ToastPfx* toast = GameMgr::Inst->PfxMgr->TrackedToast();
        ASSERT_TRUE(toast);
        engine::Node* pill = toast->GetNode()->FindChild("Bg");
        EXPECT_GE(FaceAlpha(pill), 0.999f) << "the toast's pill is opaque";
        // This compares the two nodes' rectangles, not the drawn letters.
        EXPECT_TRUE(Inside(WorldRect(toast->_message->GetNode()), WorldRect(pill)));
        game.Run(3.0f);

        // The out-of-coins offer from a hint the player cannot pay for, once its video is there.
        ASSERT_TRUE(game.Click(UIMgr::Inst->GetPage<HomePage>(UIType::Home, true)->UI()->PlayGo));
        ASSERT_TRUE(game.RunUntil([] { return InProcessGame::Shown(UIType::MainPlay); }, 240));
        game.Run(0.5f);
        SideView* side = UIMgr::Inst->GetPage<MainPlayPage>(UIType::MainPlay, true)->GetSideView();
        // Click reports that the button was on screen and tapped, not that it answered; the wait
        // for the offer proves that.
        ASSERT_TRUE(side && game.Click(side->hintUIButton->GetNode()));
        ASSERT_TRUE(game.RunUntil([] { return InProcessGame::Shown(UIType::FreeCoins); }, 60));
        auto* offer = UIMgr::Inst->GetPage<FreeCoinsPage>(UIType::FreeCoins, true);
        ASSERT_TRUE(game.RunUntil([&] { return offer->IsAdReady(); }, 180));
        game.Run(0.2f);
        Shot(game, "free-coins");
        const auto watchTexts = TextsBelow(offer->Parts().watch);
        ASSERT_EQ(watchTexts.size(), 1u) << "the Watch button has a label";
        // The expected label is looked up in the running game's language, so one check serves both
        // languages.
        EXPECT_EQ(watchTexts[0], LocaleMgr::TranslateFromLocaleKey("Common_Btn_Watch"));

        // The video loading page, then the interstitial's, over the same level: one message, one look.
        auto arg = std::make_shared<LoadingVideoArg>();
        arg->Placement = "reward";
        arg->Position = "need_coins_reward";
        arg->Count = 50;
        AdMgr::Inst->SetRewardAllowed(false);
        UIMgr::Inst->ShowLoadingVideo(arg, 0);
        ASSERT_TRUE(game.RunUntil([] { return InProcessGame::Shown(UIType::LoadingVideo); }, 60));
        Shot(game, "loading-video");
        // The panel is compared after its page has closed, so this relies on a closed page keeping
        // its nodes.
        engine::Node* videoPanel =
            UIMgr::Inst->GetPage(UIType::LoadingVideo, true)->GetNode()->FindChild("Content")->FindChild("Panel");
        ASSERT_TRUE(game.RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::LoadingVideo); }, 400));
        UIMgr::Inst->ClosePage(UIType::FreeCoins, false, false);
        game.Run(0.5f);
        UIMgr::Inst->OpenPage(UIType::LoadingInter, std::make_shared<LoadingInterArg>(nullptr, "level_end"));
        ASSERT_TRUE(game.RunUntil([] { return InProcessGame::Shown(UIType::LoadingInter); }, 60));
        Shot(game, "loading-inter");
        engine::Node* interPanel =
            UIMgr::Inst->GetPage(UIType::LoadingInter, true)->GetNode()->FindChild("Content")->FindChild("Panel");
        ASSERT_TRUE(videoPanel && interPanel);
        std::vector<engine::Text*> videoTexts, interTexts;
        // The video page is closed by now, so its texts are fetched with true, where TextsBelow
        // passes false for shown ones.
        videoPanel->GetComponentsInChildren(videoTexts, true);
        interPanel->GetComponentsInChildren(interTexts, true);
        ASSERT_EQ(videoTexts.size(), 1u);
        ASSERT_EQ(interTexts.size(), 1u);
        EXPECT_EQ(videoTexts[0]->text, interTexts[0]->text);
        EXPECT_EQ(videoTexts[0]->font, interTexts[0]->font) << "one message in one font";
        EXPECT_EQ(videoTexts[0]->fontSize, interTexts[0]->fontSize);
        for (const char* part : {"Spinner"}) {
            ASSERT_TRUE(videoPanel->FindChild(part) && interPanel->FindChild(part)) << part;
            EXPECT_EQ(videoPanel->FindChild(part)->GetComponent<engine::Image>()->sprite,
                      interPanel->FindChild(part)->GetComponent<engine::Image>()->sprite);
        }
    }
    std::filesystem::remove_all(dir);
}

// This needs no booted game. The whole code has to match: "pt" has its own logo, while "pt-BR"
// falls back to English.
TEST(HomeShellLookLogo, TheLoadingPageTakesTheLogoOfTheLanguageAndEnglishForAnyOther) {
    const std::pair<const char*, const char*> cases[] = {{"en-US", "en"}, {"es", "es"}, {"id", "id"}, {"pt", "pt"},
                                                         {"ru", "ru"},    {"fr", "en"}, {"", "en"},   {"pt-BR", "en"}};
    for (const auto& [code, folder] : cases)
        EXPECT_EQ(LoadingPage::LogoPathFor(code), std::string("Resources/Sprite/Loading/logo_") + folder + ".png")
            << code;
}

// Two languages at two heights make four cases, each booting all three games.
INSTANTIATE_TEST_SUITE_P(LanguagesAndHeights, HomeShellLook,
                         ::testing::Values(Case{"en-US", 1920}, Case{"en-US", 2340}, Case{"ru", 1920},
                                           Case{"ru", 2340}));

}  // namespace
}  // namespace game
