// Late levels of both level sets on the real play screen, at the two phone heights: the answer area keeps
// clear of the screen's edges and of the puppy, its letters are never larger than the board's, and a big
// board takes the width the screen has. WS_SHOT_DIR, when set, receives a picture of each screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "core/data/DataMgr.h"
#include "e2e/InProcessGame.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "play/main/MainPlayDataMgr.h"
#include "play/main/MainPlayHandler.h"
#include "play/main/MainPlayPage.h"
#include "play/views/LetterView.h"
#include "play/views/PanelView.h"
#include "ui/bindings/MainPlayUI.h"
#include "ui/shell/UIMgr.h"

namespace game {
namespace {

using test::InProcessGame;

constexpr float kEdgeMargin = 24;

// A node's rectangle on screen, pixels from the lower-left corner.
engine::Rect OnScreen(engine::Player& player, const engine::Node* node) {
    return game::test::ScreenRectOf(player, node);
}
using ::game::test::Overlap;
// Screen pixels a text's used font size covers: its size times the node's scale on screen.
float ScreenFontSize(engine::Player& player, engine::Text* text) {
    const engine::Rect r = OnScreen(player, text->GetNode());
    const float local = text->rectTransform()->rect().height;
    return local > 0 ? text->fontSizeUsed() * r.height / local : text->fontSizeUsed();
}

struct Case {
    bool levelTest;  // the second, gentler set
    int level;
};
void PrintTo(const Case& c, std::ostream* os) {
    *os << (c.levelTest ? "second set" : "main set") << " level " << c.level;
}

class BigLevelsScreen : public ::testing::TestWithParam<Case> {};

TEST_P(BigLevelsScreen, TheAnswerAreaKeepsClearAndBelowTheBoardsLettersAtBothHeights) {
    const Case c = GetParam();
    engine::Json device = engine::Json::object();
    device["abtest"]["groups"]["search_Level"] = c.levelTest ? 2 : 0;
    for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{1080, 2340}}) {
        const std::string where = std::string(c.levelTest ? "ps" : "pf") + " level " + std::to_string(c.level) +
                                  " at " + std::to_string(w) + "x" + std::to_string(h);
        InProcessGame game(engine::DateTime::FromParts(2026, 4, 10, 10, 0, 0), device);
        game.player->SetScreenSize(w, h);
        ASSERT_TRUE(game.ReachHome([&](StoreRoot& root) {
            root.Play->LevelIndex = c.level;
            root.Play->HasShowNewbieLast = true;
        })) << where;
        // Play, as the player starts a level from home.
        ASSERT_TRUE(game.StartLevelFromHome()) << where;
        auto page = [] { return UIMgr::Inst->GetPage<MainPlayPage>(UIType::MainPlay, true); };
        game.Run(1.0f);
        engine::Player& player = *game.player;
        if (const char* dir = std::getenv("WS_SHOT_DIR"))
            game.Screenshot(std::string(dir) + "/" + (c.levelTest ? "ps" : "pf") + "-" + std::to_string(c.level) + "-" +
                            std::to_string(w) + "x" + std::to_string(h) + ".png");

        auto* ui = dynamic_cast<MainPlayUI*>(page()->BaseUI);
        ASSERT_TRUE(ui && ui->PuppyGo && ui->WordGroupGo) << where;
        ASSERT_TRUE(ui->PuppyGo->ActiveInHierarchy()) << where;
        // The puppy's picture box, which stands above the puppy's own rectangle.
        engine::Node* puppyPicture = ui->PuppyGo->FindChild("PuppyAnim");
        ASSERT_TRUE(puppyPicture) << where;
        const engine::Rect puppy = OnScreen(player, puppyPicture);
        const auto& letters = page()->LetterViews();
        ASSERT_FALSE(letters.empty()) << where;
        float boardFont = 1e9f;
        for (LetterView* tile : letters)
            if (tile->letterText) boardFont = std::min(boardFont, ScreenFontSize(player, tile->letterText));

        int lines = 0;
        for (size_t i = 0; i < ui->WordGroupGo->ChildCount(); ++i) {
            engine::Node* n = ui->WordGroupGo->Child(i);
            if (!n->ActiveSelf() || n->Name().rfind("Word_", 0) != 0) continue;
            ++lines;
            // The line with its backdrop, which reaches past the line's own rectangle.
            engine::Rect drawn = OnScreen(player, n);
            for (size_t j = 0; j < n->ChildCount(); ++j)
                if (n->Child(j)->ActiveSelf()) {
                    const engine::Rect r = OnScreen(player, n->Child(j));
                    const float x0 = std::min(drawn.xMin(), r.xMin()), y0 = std::min(drawn.yMin(), r.yMin());
                    const float x1 = std::max(drawn.xMax(), r.xMax()), y1 = std::max(drawn.yMax(), r.yMax());
                    drawn = {x0, y0, x1 - x0, y1 - y0};
                }
            const std::string word = n->Name().substr(5);
            EXPECT_GE(drawn.xMin(), kEdgeMargin) << word << ", " << where;
            EXPECT_LE(drawn.xMax(), static_cast<float>(w) - kEdgeMargin) << word << ", " << where;
            EXPECT_FALSE(Overlap(drawn, puppy)) << word << " over the puppy, " << where;
            auto* text = n->FindChild("Text") ? n->FindChild("Text")->GetComponent<engine::Text>() : nullptr;
            ASSERT_TRUE(text) << word;
            EXPECT_LE(ScreenFontSize(player, text), boardFont + 0.5f)
                << word << "'s letters are larger than the board's, " << where;
        }
        EXPECT_EQ(lines, static_cast<int>(DataMgr::Inst->MainPlayDataMgr->RestoreData().Config->answers.size()))
            << where;

        // A big board limited by the height borrows the answer area's spare height: it spans at least 80 % of
        // the width between the play area's margins (it had 72 to 76 % before; a level whose answers take four
        // rows leaves it about 84 %).
        const auto& config = *DataMgr::Inst->MainPlayDataMgr->RestoreData().Config;
        if (std::max(config.row, config.col) >= 9) {
            const engine::Rect board = OnScreen(player, ui->PanelGo);
            const engine::Rect play = OnScreen(player, ui->PlayGo);
            EXPECT_GE(board.width, 0.80f * play.width) << "board " << board.width << " x " << board.height << " in "
                                                       << play.width << " x " << play.height << ", " << where;
            // and stays clear of the answers above it.
            for (size_t i = 0; i < ui->WordGroupGo->ChildCount(); ++i) {
                engine::Node* n = ui->WordGroupGo->Child(i);
                if (n->ActiveSelf() && n->Name().rfind("Word_", 0) == 0) {
                    EXPECT_GT(OnScreen(player, n).yMin(), board.yMax()) << n->Name() << ", " << where;
                }
            }
            EXPECT_FALSE(Overlap(puppy, board)) << "the puppy over the board, " << where;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothSets, BigLevelsScreen,
                         ::testing::Values(Case{false, 300}, Case{false, 2600}, Case{false, 4600}, Case{true, 300},
                                           Case{true, 2600}, Case{true, 4600}),
                         [](const auto& info) {
                             return std::string(info.param.levelTest ? "Second" : "Main") + "Set" +
                                    std::to_string(info.param.level);
                         });

}  // namespace
}  // namespace game
