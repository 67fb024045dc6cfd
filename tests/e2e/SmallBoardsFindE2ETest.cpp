// The floating word of an answer being found on a small board (5 × 5 to 7 × 7) at the two phone heights: the
// label reads at a glance, its letters near the answers' size, and stays clear of the answer rows and the
// tiles while it shows and while it pops and fades. WS_SHOT_DIR, when set, receives pictures of the held word and of
// its pop.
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
#include "play/main/MainPlayPage.h"
#include "play/main/MainPlayWordView.h"
#include "play/views/LetterView.h"
#include "play/views/WordLinkView.h"
#include "ui/bindings/MainPlayUI.h"
#include "ui/shell/UIMgr.h"

namespace game {
namespace {

using test::InProcessGame;
using test::Overlap;

// The glyph height of a text on screen: its font size scaled as its box is.
float FontOnScreen(engine::Player& player, engine::Text* text) {
    // The ratio of the box's height on screen to its own height is the scale the text is drawn at.
    // Font size 40 in a box 50 high that covers 75 px gives 40 * 75 / 50 = 60 px. A box without
    // height gives 0 instead of a division by zero, and the checks on the size then fail.
    const engine::Rect r = test::ScreenRectOf(player, text->GetNode());
    const float local = text->rectTransform()->rect().height;
    return local > 0 ? text->fontSize * r.height / local : 0;
}

// The parameter is the level index written into the save.
class SmallBoardsFind : public ::testing::TestWithParam<int> {};

TEST_P(SmallBoardsFind, TheFloatingWordReadsAtAGlanceAndKeepsClearOfAnswersAndTiles) {
    const int level = GetParam();
    for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{1080, 2340}}) {
        const std::string tag = std::to_string(level) + "-" + std::to_string(w) + "x" + std::to_string(h);
        InProcessGame game;
        // Set before home is reached, so the pages are laid out for this size. Each size gets a
        // game of its own.
        game.player->SetScreenSize(w, h);
        ASSERT_TRUE(game.ReachHome([&](StoreRoot& root) {
            root.Play->LevelIndex = level;
            root.Play->HasShowNewbieLast = true;
        })) << tag;
        ASSERT_TRUE(game.StartLevelFromHome()) << tag;
        game.Run(1.0f);
        engine::Player& player = *game.player;
        auto* page = UIMgr::Inst->GetPage<MainPlayPage>(UIType::MainPlay, true);
        auto* ui = dynamic_cast<MainPlayUI*>(page->BaseUI);
        ASSERT_TRUE(ui && ui->WordGroupGo && ui->WordLinkGo) << tag;
        auto* label = ui->WordLinkGo->GetComponent<WordLinkView>();
        ASSERT_TRUE(label && label->bgImage && label->wordText) << tag;
        const char* shots = std::getenv("WS_SHOT_DIR");

        // Screen y grows upwards: the highest yMax among the tiles is the board's top edge, and
        // the label's yMin has to stay above it.
        float tilesTop = 0;
        for (LetterView* tile : page->LetterViews())
            tilesTop = std::max(tilesTop, test::ScreenRectOf(player, tile->GetNode()).yMax());
        std::vector<std::pair<std::string, engine::Rect>> lines;
        float answerFont = 0;
        for (size_t i = 0; i < ui->WordGroupGo->ChildCount(); ++i) {
            engine::Node* n = ui->WordGroupGo->Child(i);
            // Only active answer rows count. The prefix has five characters, so "Word_CAT" is
            // listed as "CAT" in the messages.
            if (!n->ActiveSelf() || n->Name().rfind("Word_", 0) != 0) continue;
            lines.emplace_back(n->Name().substr(5), test::ScreenRectOf(player, n));
            if (auto* view = n->GetComponent<MainPlayWordView>(); view && view->wordText)
                answerFont = std::max(answerFont, FontOnScreen(player, view->wordText));
        }
        // With a reference of 0 the three-quarters check below would pass for a label of any size.
        ASSERT_GT(answerFont, 0) << tag;
        const std::string answer = DataMgr::Inst->MainPlayDataMgr->RestoreData().Config->answers.front();
        WordData* word = DataMgr::Inst->MainPlayDataMgr->GridData.GetWordDataDic().Find(answer);
        ASSERT_TRUE(word) << tag;
        const auto& uiSystem = engine::UISystem::Of(player);
        const engine::Vec2 from = *uiSystem.ScreenCentreOf(page->GetLetterView(word->LetterIdList.front())->GetNode());
        const engine::Vec2 to = *uiSystem.ScreenCentreOf(page->GetLetterView(word->LetterIdList.back())->GetNode());

        game.Touch(engine::PointerPhase::Down, from);
        // Eight equal steps, the last one exactly on the final letter. A straight word on a 7 × 7
        // board spans at most six gaps between tiles, so a step covers at most 6 / 8 = 0.75 of a
        // gap and no letter is jumped over.
        for (int i = 1; i <= 8; ++i)
            game.Touch(engine::PointerPhase::Move, engine::Vec2::Lerp(from, to, float(i) / 8.0f));
        game.Run(0.1f);
        // Makes sure the drag picked up the whole word, as the sizes measured next would mean
        // little for a part of it. The finger is still down.
        ASSERT_EQ(label->Text(), answer) << tag;
        const float font = FontOnScreen(player, label->wordText);
        // At least three quarters of the answers' letters, and never below a size read at arm's length.
        EXPECT_GE(font, 0.75f * answerFont) << "the held word's letters (" << font
                                            << " px) are smaller than the answers' (" << answerFont << " px), " << tag;
        // This floor decides once the answers are smaller than 64 px: at 80 px the label needs 60,
        // but at 56 px three quarters would be only 42.
        EXPECT_GE(font, 48) << tag;
        // The background is measured and not the text, so the padding around the word must keep
        // clear as well.
        const engine::Rect box = test::ScreenRectOf(player, label->bgImage->GetNode());
        for (const auto& [name, r] : lines) EXPECT_FALSE(Overlap(box, r)) << "the label over " << name << ", " << tag;
        // Two pixels of overlap are let through: with the board's top at 900, a label that starts
        // at 898 still passes.
        EXPECT_GE(box.yMin(), tilesTop - 2) << "the label over the board, " << tag;
        if (shots) game.Screenshot(std::string(shots) + "/small-find-held-" + tag + ".png");

        game.Touch(engine::PointerPhase::Up, to);
        bool shot = false;
        // Follows the label for 30 frames, half a second at 60 a second. The frame is run at the
        // end of the loop, so the first check sees the label as the release left it.
        for (int f = 0; f < 30; ++f) {
            // Below this the label can hardly be seen, so where it stands no longer matters.
            if (label->Alpha() > 0.02f) {
                const engine::Rect pop = test::ScreenRectOf(player, label->bgImage->GetNode());
                for (const auto& [name, r] : lines)
                    EXPECT_FALSE(Overlap(pop, r))
                        << "the fading label over " << name << " at frame " << f << ", " << tag;
                EXPECT_GE(pop.yMin(), tilesTop - 2) << "the fading label over the board at frame " << f << ", " << tag;
                // One picture for each size, at the first frame from the seventh on in which the
                // label still shows.
                if (shots && !shot && f >= 6) {
                    game.Screenshot(std::string(shots) + "/small-find-pop-" + tag + ".png");
                    shot = true;
                }
            }
            game.Frame();
        }
    }
}

// The names come out as "Level20" and so on, which makes a failing level plain in the test list;
// gtest wants them unique and without spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Levels, SmallBoardsFind, ::testing::Values(2, 5, 20, 60),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace game
