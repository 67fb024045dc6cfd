// The game started again in the same process after a won level, as a player restarting it in-process (or any
// order of the tests) does: the next game's play screen shows all its answer lines, as the first one did, and
// nothing left by the first game's level end ends the next game's level. WS_SHOT_DIR, when set, receives a
// picture of the second game's board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/TimerEvent.h"
#include "core/data/DataMgr.h"
#include "e2e/InProcessGame.h"
#include "engine/ui/UISystem.h"
#include "platform/ads/AdMgr.h"
#include "platform/ads/LevelEndInterstitial.h"
#include "play/main/MainPlayDataMgr.h"
#include "play/main/MainPlayHandler.h"
#include "play/main/MainPlayPage.h"
#include "play/views/LetterView.h"
#include "ui/bindings/MainPlayUI.h"
#include "ui/shell/UIMgr.h"

namespace game {
namespace {

using test::InProcessGame;

MainPlayPage* PlayPage() {
    return UIMgr::Inst->GetPage<MainPlayPage>(UIType::MainPlay, true);
}

// The answers whose line the player sees on the play screen: shown, in the hierarchy, and not faded out.
std::vector<std::string> AnswerLinesShown(InProcessGame& game) {
    std::vector<std::string> shown;
    auto* ui = dynamic_cast<MainPlayUI*>(PlayPage()->BaseUI);
    if (!ui || !ui->WordGroupGo) return shown;
    const engine::Rect screen{0, 0, float(game.player->ScreenWidth()), float(game.player->ScreenHeight())};
    for (size_t i = 0; i < ui->WordGroupGo->ChildCount(); ++i) {
        engine::Node* n = ui->WordGroupGo->Child(i);
        if (n->Name().rfind("Word_", 0) != 0 || !n->ActiveInHierarchy()) continue;
        const engine::Rect r = test::ScreenRectOf(*game.player, n);
        if (r.width > 1 && r.height > 1 && test::Overlap(r, screen)) shown.push_back(n->Name().substr(5));
    }
    return shown;
}

// From home to the level's board, all its answer lines in view; false (with a failure) when not.
void ExpectEveryAnswerLineShown(InProcessGame& game, int level, const char* which) {
    ASSERT_TRUE(game.ReachHome([&](StoreRoot& root) {
        root.Play->LevelIndex = level;
        root.Play->HasShowNewbieLast = true;
    })) << which;
    ASSERT_TRUE(game.StartLevelFromHome()) << which;
    game.Run(1.0f);
    const std::vector<std::string> answers = DataMgr::Inst->MainPlayDataMgr->RestoreData().Config->answers;
    const std::vector<std::string> shown = AnswerLinesShown(game);
    std::string names;
    for (const auto& s : shown) names += s + " ";
    for (const std::string& answer : answers)
        EXPECT_NE(std::find(shown.begin(), shown.end(), answer), shown.end())
            << answer << "'s line is not shown in the " << which << " game (shown: " << names << ")";
}

// Every answer found; with `untilFinishPage` the game runs on until the level-complete page is up, else the
// player quits while the level's end is still running (its ad offer waiting on the ad side).
void WinTheOpenLevel(InProcessGame& game, bool untilFinishPage) {
    const std::vector<std::string> answers = DataMgr::Inst->MainPlayDataMgr->RestoreData().Config->answers;
    for (const std::string& answer : answers) {
        WordData* word = DataMgr::Inst->MainPlayDataMgr->GridData.GetWordDataDic().Find(answer);
        ASSERT_TRUE(word) << answer;
        const auto& ui = engine::UISystem::Of(*game.player);
        const auto from = ui.ScreenCentreOf(PlayPage()->GetLetterView(word->LetterIdList.front())->GetNode());
        const auto to = ui.ScreenCentreOf(PlayPage()->GetLetterView(word->LetterIdList.back())->GetNode());
        ASSERT_TRUE(from && to) << answer;
        game.Swipe(*from, *to);
        game.Run(0.8f);
    }
    if (untilFinishPage) {
        ASSERT_TRUE(game.RunUntil([] { return UIMgr::Inst->IsOpen(UIType::MainPlayFinish); }, 900));
    } else {
        // Quit while the end waits on a timer (the ad side's answer).
        ASSERT_TRUE(game.RunUntil([] { return TimerEvent::Count() > 0; }, 120));
    }
}

TEST(GameRestart, TheNextGameInTheSameProcessPlaysItsLevelAsTheFirstDid) {
    for (const bool untilFinishPage : {false, true}) {
        const char* when = untilFinishPage ? "after the level-complete page" : "during the level's end";
        {
            InProcessGame first;
            ExpectEveryAnswerLineShown(first, 300, "first");
            // Played long enough that the level's end offers an interstitial, which waits on the ad side.
            first.real.Advance(AdMgr::InterCooldownSeconds);
            WinTheOpenLevel(first, untilFinishPage);
            EXPECT_TRUE(PlayPage() && MainPlayHandler::IsEnding()) << when;
        }
        InProcessGame second;
        ExpectEveryAnswerLineShown(second, 300, "second");
        if (const char* shots = std::getenv("WS_SHOT_DIR"))
            second.Screenshot(std::string(shots) + "/restart-second-game-" + (untilFinishPage ? "after" : "during") +
                              "-end.png");
        EXPECT_FALSE(MainPlayHandler::IsEnding()) << "the second game's level is ending, quit " << when;
        // Long past the first game's wait on the ad side: the level is still open and nothing ended it.
        second.Run(LevelEndInterstitial::AnswerTimeout + 1);
        EXPECT_TRUE(second.Shown(UIType::MainPlay)) << "the second game's play page went, quit " << when;
        EXPECT_FALSE(UIMgr::Inst->IsOpen(UIType::MainPlayFinish)) << "the second game's level ended, quit " << when;
        EXPECT_FALSE(MainPlayHandler::IsEnding()) << when;
    }
}

}  // namespace
}  // namespace game
