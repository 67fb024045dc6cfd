// The bottom bar a journey player sees at home and on the map, in every language of the game at both phone
// heights: each tab's label stays inside the lit tab's panel without shrinking small, and the map's Play button
// stands clear above the bar rather than half under it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/LocaleMgr.h"
#include "e2e/InProcessGame.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/framework/LangText.h"
#include "ui/shell/UIMgr.h"

namespace game {
namespace {

using test::InProcessGame;

constexpr const char* kBar = "Canvas/PlayOverlay2/HomeNavigationUI/Content/Bar";
constexpr const char* kPlay = "Canvas/Play1/JourneyUI/Content/PlayBtnWrapper/PlayBtn";

std::vector<std::string> Languages() {
    std::vector<std::string> codes;
    for (const auto& e : std::filesystem::directory_iterator(std::string(WS_DATA_DIR) + "/Local/Locale"))
        if (e.path().extension() == ".json") codes.push_back(e.path().stem().string());
    return codes;
}

class BottomBarLayoutE2E : public ::testing::TestWithParam<int> {
protected:
    // A returning player past main level 19 with the journey unlocked and its guide seen, inside the week.
    void SetUp() override {
        game = std::make_unique<InProcessGame>();
        game->player->SetScreenSize(1080, GetParam());
        ASSERT_TRUE(game->ReachHome([](StoreRoot& root) {
            root.Play->LevelIndex = 25;
            root.Play->HasShowNewbieLast = true;
            root.Journey->IsJourneyUnlock = true;
            root.Journey->AlreadyShownNewbieGuide = true;
        }));
        ASSERT_TRUE(Find(kBar)) << "the bar is up while the week is open";
    }
    engine::Node* Find(const std::string& path) const { return game->player->GetScene().FindActive(path); }
    engine::Rect OnScreen(const engine::Node* node) const { return test::ScreenRectOf(*game->player, node); }
    std::unique_ptr<InProcessGame> game;
};

TEST_P(BottomBarLayoutE2E, EachTabsLabelFitsInsideTheLitPanelInEveryLanguage) {
    engine::Node* bar = Find(kBar);
    const std::vector<std::string> languages = Languages();
    ASSERT_GE(languages.size(), 2u);
    for (const std::string& code : languages) {
        LocaleMgr::SetLanguageCode(code);
        LangText::RefreshAllLang(game->player->GetScene());
        for (const char* tab : {"HomeBtnItem", "JourneyBtnItem"}) {
            engine::Node* item = bar->FindChild(tab);
            ASSERT_TRUE(item) << tab;
            const float panel = item->FindChild("SelectedBg")->GetComponent<engine::RectTransform>()->rect().width;
            for (const char* label : {"UnselectedText", "SelectedText"}) {
                auto* text = item->FindChild(label)->GetComponent<engine::Text>();
                ASSERT_TRUE(text) << tab << "/" << label;
                text->ForceMeshUpdate();
                EXPECT_FALSE(text->text.empty()) << code << " " << tab << "/" << label;
                EXPECT_EQ(text->textInfo().lines.size(), 1u) << code << " " << tab << "/" << label;
                EXPECT_LE(text->textInfo().width, panel - 2 * 12)
                    << code << " " << tab << "/" << label << " \"" << text->text << "\" runs past the lit panel";
                // Both names read at one size: the longest is not squeezed smaller than the other tab's.
                EXPECT_GE(text->fontSizeUsed(), 36)
                    << code << " " << tab << "/" << label << " \"" << text->text << "\" shrinks to fit";
            }
        }
    }
    LocaleMgr::SetLanguageCode("en-US");
}

TEST_P(BottomBarLayoutE2E, TheMapsPlayButtonStandsAboveTheBar) {
    ASSERT_TRUE(game->Click(Find(std::string(kBar) + "/JourneyBtnItem")));
    ASSERT_TRUE(
        game->RunUntil([] { return InProcessGame::Shown(UIType::Journey) && UIMgr::Inst->InputEnabled(); }, 300));
    game->Run(0.5f);
    engine::Node* play = Find(kPlay);
    ASSERT_TRUE(play);
    EXPECT_GE(OnScreen(play).yMin(), OnScreen(Find(kBar)).yMax()) << "the button's lower edge is under the bar";
}

INSTANTIATE_TEST_SUITE_P(PhoneHeights, BottomBarLayoutE2E, ::testing::Values(1920, 2340));

}  // namespace
}  // namespace game
