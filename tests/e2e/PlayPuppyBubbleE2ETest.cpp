// The play screens' puppy speaking, as a player sees it at both phone heights and in a long-worded language:
// its bubble stands clear of the level's title banner, its level line and every answer row, and stays on the
// screen and off the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

#include "core/LocaleMgr.h"
#include "e2e/InProcessGame.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "journey/pages/JourneyPlayPage.h"
#include "play/main/MainPlayPage.h"
#include "ui/bindings/JourneyPlayUI.h"
#include "ui/bindings/MainPlayUI.h"
#include "ui/shell/UIMgr.h"
#include "ui/widgets/ChatBarItem.h"
#include "ui/widgets/PuppyController.h"

namespace game {
namespace {

using test::InProcessGame;
using test::Overlap;

// One parameter set. The journey flag picks the page under test and also unlocks the journey in
// the save; the level is written to the main ladder's save in both kinds of case, since both begin
// on the home page.
struct Case {
    bool journey;
    const char* lang;
    int height;
    int level;  // the main ladder's level (the journey page plays the week's first level)
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// Case; otherwise failures print the raw bytes of the struct. Case{false, "ru", 2340, 5} reads
// "main level 5 ru 1080x2340".
void PrintTo(const Case& c, std::ostream* os) {
    *os << (c.journey ? "journey" : "main level " + std::to_string(c.level)) << " " << c.lang << " 1080x" << c.height;
}

// A text's drawn lines, centred in its rectangle as the level line is.
engine::Rect DrawnText(engine::Player& player, engine::Node* node) {
    // A node without a Text falls back to its whole rectangle, the stricter area for an overlap
    // check.
    const engine::Rect r = test::ScreenRectOf(player, node);
    auto* text = node->GetComponent<engine::Text>();
    if (!text) return r;
    // The mesh has to be rebuilt before textInfo() is read, so that the width belongs to the
    // current text and layout.
    text->ForceMeshUpdate();
    const float local = text->rectTransform()->rect().width;
    // The text width is in the node's own units and r.width / local turns it into screen pixels. A
    // rectangle 600 px wide on screen and 300 units wide locally, holding 100 units of text, gives
    // 200 px. The minimum caps text wider than its rectangle, and a zero local width skips the
    // division.
    const float w = local > 0 ? std::min(r.width, text->textInfo().width * r.width / local) : r.width;
    // Only the width shrinks; the full height of the rectangle still counts. In the example above
    // the drawn part starts 200 px in from the left edge.
    return {r.x + (r.width - w) / 2, r.y, w, r.height};
}

// An answer row with its backdrop, which reaches past the row's own rectangle.
engine::Rect DrawnRow(engine::Player& player, engine::Node* n) {
    engine::Rect drawn = test::ScreenRectOf(player, n);
    // Grows the rectangle to the union with the active direct children; deeper descendants are not
    // visited. A row spanning x 100 to 500 with a backdrop from 80 to 520 ends up at x 80, 440
    // wide.
    for (size_t j = 0; j < n->ChildCount(); ++j)
        if (n->Child(j)->ActiveSelf() && n->Child(j)->GetComponent<engine::RectTransform>()) {
            const engine::Rect r = test::ScreenRectOf(player, n->Child(j));
            const float x0 = std::min(drawn.xMin(), r.xMin()), y0 = std::min(drawn.yMin(), r.yMin());
            const float x1 = std::max(drawn.xMax(), r.xMax()), y1 = std::max(drawn.yMax(), r.yMax());
            drawn = {x0, y0, x1 - x0, y1 - y0};
        }
    return drawn;
}

class PlayPuppyBubble : public ::testing::TestWithParam<Case> {
protected:
    // The language is static state that outlives the game object. GoogleTest runs TearDown after a
    // failed ASSERT too, so a Russian case cannot leak into the next test.
    void TearDown() override { LocaleMgr::SetLanguageCode("en-US"); }
};

// The two branches only open the right page and fill in the puppy and the five nodes; every check
// after them is shared by both pages.
TEST_P(PlayPuppyBubble, TheBubbleKeepsClearOfTheTitleTheLevelLineAndTheAnswers) {
    const Case c = GetParam();
    InProcessGame game(engine::DateTime::FromParts(2026, 4, 10, 10, 0, 0));
    game.player->SetScreenSize(1080, c.height);
    LocaleMgr::SetLanguageCode(c.lang);
    ASSERT_TRUE(game.ReachHome([&](StoreRoot& root) {
        root.Play->LevelIndex = c.level;
        root.Play->HasShowNewbieLast = true;
        root.Journey->IsJourneyUnlock = c.journey;
        root.Journey->AlreadyShownNewbieGuide = true;
    }));
    engine::Scene& scene = game.player->GetScene();
    PuppyController* puppy = nullptr;
    engine::Node *title = nullptr, *levelLine = nullptr, *words = nullptr, *board = nullptr, *bubble = nullptr;
    if (c.journey) {
        ASSERT_TRUE(game.Click(scene.FindActive("Canvas/PlayOverlay2/HomeNavigationUI/Content/Bar/JourneyBtnItem")));
        // Being shown is not enough here: the next step is a click, so input must be enabled as
        // well.
        ASSERT_TRUE(
            game.RunUntil([] { return InProcessGame::Shown(UIType::Journey) && UIMgr::Inst->InputEnabled(); }, 300));
        ASSERT_TRUE(game.Click(scene.FindActive("Canvas/Play1/JourneyUI/Content/PlayBtnWrapper/PlayBtn")));
        ASSERT_TRUE(game.RunUntil([] { return InProcessGame::Shown(UIType::JourneyPlay); }, 600));
        auto* page = UIMgr::Inst->GetPage<JourneyPlayPage>(UIType::JourneyPlay, true);
        // The cast gives null when the page is bound to another UI type, and the assert stops the
        // test before the fields are read.
        auto* ui = dynamic_cast<JourneyPlayUI*>(page->BaseUI);
        ASSERT_TRUE(ui);
        puppy = page->Puppy();
        title = ui->TitleBgGo, levelLine = ui->LevelInfoGo, words = ui->WordGroupGo, board = ui->PanelGo;
        bubble = ui->ChatBarItemGo;
    } else {
        ASSERT_TRUE(game.StartLevelFromHome());
        auto* page = UIMgr::Inst->GetPage<MainPlayPage>(UIType::MainPlay, true);
        auto* ui = dynamic_cast<MainPlayUI*>(page->BaseUI);
        ASSERT_TRUE(ui);
        puppy = page->Puppy();
        title = ui->TitleBgGo, levelLine = ui->LevelInfoGo, words = ui->WordGroupGo, board = ui->PanelGo;
        bubble = ui->ChatBarItemGo;
    }
    game.Run(1.0f);
    // All pointers are checked together because the code below dereferences them without further
    // tests.
    ASSERT_TRUE(puppy && puppy->IsActive() && puppy->chatBarItem && title && levelLine && words && board && bubble);
    // The longest line the puppy says on a play screen.
    puppy->chatBarItem->Show(LocaleMgr::TranslateFromLocaleKey("Game_Finish_Dialogue_Content_1", 12), 3, false, 0.5f,
                             0);
    game.Run(0.9f);
    ASSERT_TRUE(puppy->chatBarItem->IsShown());
    engine::Player& player = *game.player;
    if (const char* dir = std::getenv("WS_SHOT_DIR"))
        game.Screenshot(std::string(dir) + "/bubble-" + (c.journey ? "journey" : "main" + std::to_string(c.level)) +
                        "-" + c.lang + "-" + std::to_string(c.height) + ".png");

    const engine::Rect drawn = test::ScreenRectOf(player, bubble->FindChild("Bg"));
    // With the 16 px margin, the bubble must lie between x 16 and x 1064 at either height.
    const engine::Rect screen{0, 0, 1080, static_cast<float>(c.height)};
    EXPECT_GE(drawn.xMin(), screen.xMin() + 16);
    EXPECT_LE(drawn.xMax(), screen.xMax() - 16);
    EXPECT_FALSE(Overlap(drawn, test::ScreenRectOf(player, title))) << "over the title banner";
    EXPECT_FALSE(Overlap(drawn, DrawnText(player, levelLine))) << "over the level line";
    EXPECT_FALSE(Overlap(drawn, test::ScreenRectOf(player, board))) << "over the board";
    int rows = 0;
    for (size_t i = 0; i < words->ChildCount(); ++i) {
        engine::Node* n = words->Child(i);
        // rfind with position 0 is a prefix test. The prefix is five characters long, so substr(5)
        // below leaves just the rest of the name for the failure message.
        if (!n->ActiveSelf() || n->Name().rfind("Word_", 0) != 0) continue;
        ++rows;
        EXPECT_FALSE(Overlap(drawn, DrawnRow(player, n))) << "over the answer " << n->Name().substr(5);
    }
    // Without this count the loop would pass without checking anything if no child carried the
    // expected name.
    EXPECT_GT(rows, 0);
    // Its line fits inside it, never below the template's smallest size.
    auto* desc = puppy->chatBarItem->desc;
    ASSERT_TRUE(desc);
    desc->ForceMeshUpdate();
    EXPECT_GE(desc->fontSizeUsed(), 20) << desc->text;
    // Both heights are in the text's local units, so no screen scaling is needed; one unit of
    // slack is allowed.
    EXPECT_LE(desc->textInfo().height, desc->rectTransform()->rect().height + 1) << desc->text;
}

INSTANTIATE_TEST_SUITE_P(BothHeights, PlayPuppyBubble,
                         ::testing::Values(Case{false, "en-US", 2340, 5}, Case{false, "ru", 2340, 5},
                                           Case{true, "en-US", 1920, 25}, Case{true, "ru", 1920, 25},
                                           Case{true, "en-US", 2340, 25}, Case{true, "ru", 2340, 25}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the dash is removed: Case{false, "en-US", 2340, 5}
                             // becomes Main5_enUS_2340. Names must also be unique, and journey
                             // names leave out the level, so two journey cases differing only in
                             // level would clash.
                             const Case& c = info.param;
                             std::string lang = c.lang;
                             lang.erase(std::remove(lang.begin(), lang.end(), '-'), lang.end());
                             return std::string(c.journey ? "Journey" : "Main" + std::to_string(c.level)) + "_" + lang +
                                    "_" + std::to_string(c.height);
                         });

}  // namespace
}  // namespace game
