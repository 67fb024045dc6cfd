// The journey play page in the whole game, booted in process on the shipped data and played as a finger
// would: a Crumbs level then an Initials level started through the journey flow and played to the map by
// drags over the tiles, a half-played level resumed by a next process with its found lines and hint dot, and
// every shipped journey record laid out inside the answer area at both phone heights; the puppy's lines and
// moves, and the dictionary opened from the side bar. WS_SHOT_DIR, when set, receives pictures of the page at
// its start, mid-play, at its end and with the dictionary open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/LocaleMgr.h"
#include "core/data/CommonDataMgr.h"
#include "core/data/DataMgr.h"
#include "core/data/GameDictionaryDataMgr.h"
#include "core/data/PropsDataMgr.h"
#include "core/store/StoreRoot.h"
#include "e2e/InProcessGame.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "journey/JourneyDataMgr.h"
#include "journey/JourneyHandler.h"
#include "journey/JourneyPlayConfigData.h"
#include "journey/pages/JourneyPlayPage.h"
#include "journey/views/JourneyPanelView.h"
#include "journey/views/JourneyPlayWordView.h"
#include "journey/views/JourneyTipView.h"
#include "meta/pages/GameDictionaryPage.h"
#include "play/views/LetterView.h"
#include "play/views/LinkLineView.h"
#include "support/GameProcess.h"
#include "ui/bindings/GameDictionaryUI.h"
#include "ui/bindings/JourneyPlayUI.h"
#include "ui/shell/UIMgr.h"
#include "ui/widgets/ChatBarItem.h"
#include "ui/widgets/PuppyController.h"
#include "ui/widgets/UIButton.h"

namespace game {
namespace {

using test::InProcessGame;

constexpr const char* kTiles = "Canvas/Play1/JourneyPlayUI/Content/Fit/Play/PlayFit/Down/Panel/Board/Letters/Letter_";

JourneyDataMgr& Journey() {
    return *DataMgr::Inst->JourneyDataMgr;
}
JourneyPlayPage* Page() {
    return UIMgr::Inst ? UIMgr::Inst->GetPage<JourneyPlayPage>(UIType::JourneyPlay, true) : nullptr;
}
bool PlayReady() {
    JourneyPlayPage* page = Page();
    return page && page->IsOpening && !page->IsPlaying && page->GetPanelView() && page->GetPanelView()->CanTouch() &&
           UIMgr::Inst->InputEnabled();
}

// A node's rectangle on screen, pixels from the lower-left corner.
engine::Rect OnScreen(engine::Player& player, const engine::Node* node) {
    return ::game::test::ScreenRectOf(player, node);
}
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float e = 0.5f;
    return inner.xMin() >= outer.xMin() - e && inner.xMax() <= outer.xMax() + e && inner.yMin() >= outer.yMin() - e &&
           inner.yMax() <= outer.yMax() + e;
}
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

class JourneyPlayPageE2E : public ::testing::Test {
protected:
    // A returning player past main level 18, in the journey group, with coins for a paid Hint.
    void Boot(const std::string& saveDir = "", int w = 1080, int h = 1920) {
        game.reset();
        game = std::make_unique<InProcessGame>(engine::DateTime::FromParts(2026, 4, 10, 10, 0, 0), nullptr, saveDir);
        game->player->SetScreenSize(w, h);
        ASSERT_TRUE(game->ReachHome([&](StoreRoot& root) {
            root.Play->LevelIndex = 25;
            root.Play->HasShowNewbieLast = true;
            root.Journey->IsJourneyUnlock = true;
            if (saveDir.empty()) root.Props->CoinNum = 500;
        }));
        ASSERT_TRUE(Journey().IsOpen);
    }
    // As a player starts the week's next level: the bar's journey tab when at home, then the map's Play; the
    // flow's start plays the background's transition and opens the play page.
    void StartJourneyLevel() {
        engine::Scene& scene = game->player->GetScene();
        if (!UIMgr::Inst->IsOpen(UIType::Journey)) {
            ASSERT_TRUE(
                game->Click(scene.FindActive("Canvas/PlayOverlay2/HomeNavigationUI/Content/Bar/JourneyBtnItem")));
            ASSERT_TRUE(game->RunUntil(
                [] { return InProcessGame::Shown(UIType::Journey) && UIMgr::Inst->InputEnabled(); }, 300));
        }
        ASSERT_TRUE(
            game->RunUntil([] { return InProcessGame::Shown(UIType::Journey) && UIMgr::Inst->InputEnabled(); }, 300));
        ASSERT_TRUE(game->Click(scene.FindActive("Canvas/Play1/JourneyUI/Content/PlayBtnWrapper/PlayBtn")));
        ASSERT_TRUE(game->RunUntil(PlayReady, 600)) << "the journey play page opens and takes touches";
        EXPECT_FALSE(UIMgr::Inst->IsOpen(UIType::Journey)) << "the map closes as play starts";
        EXPECT_FALSE(UIMgr::Inst->IsOpen(UIType::Home));
        game->Run(0.5f);
    }
    engine::Node* Tile(int id) const {
        return game->player->GetScene().FindActive(std::string(kTiles) + std::to_string(id));
    }
    // A finger's drag from the word's first tile to its last, over the documented tile paths.
    void Drag(const std::string& word) {
        const JourneyWordData* data = Journey().GridData.GetWordDataDic().Find(word);
        ASSERT_TRUE(data && !data->LetterIdList.empty()) << word;
        engine::UISystem& ui = engine::UISystem::Of(*game->player);
        const auto from = ui.ScreenCentreOf(Tile(data->LetterIdList.front()));
        const auto to = ui.ScreenCentreOf(Tile(data->LetterIdList.back()));
        ASSERT_TRUE(from && to) << word << " lies on shown tiles";
        game->Swipe(*from, *to, 10);
    }
    void Shot(const std::string& name) {
        if (const char* dir = std::getenv("WS_SHOT_DIR"))
            game->Screenshot(std::string(dir) + "/journey-" + name + "-" +
                             std::to_string(game->player->ScreenHeight()) + ".png");
    }
    JourneyPlayUI* Ui() const { return dynamic_cast<JourneyPlayUI*>(Page()->BaseUI); }
    // Every shown row and the tip line lie inside the answer area and off the board.
    void ExpectRowsInside(const std::string& where) {
        engine::Player& player = *game->player;
        JourneyPlayUI* ui = Ui();
        ASSERT_TRUE(ui && ui->WordGroupGo && ui->PanelGo);
        const engine::Rect area = OnScreen(player, ui->WordGroupGo);
        const engine::Rect board = OnScreen(player, ui->PanelGo);
        const engine::Rect screen{0, 0, static_cast<float>(player.ScreenWidth()),
                                  static_cast<float>(player.ScreenHeight())};
        int rows = 0;
        for (size_t i = 0; i < ui->WordGroupGo->ChildCount(); ++i) {
            engine::Node* n = ui->WordGroupGo->Child(i);
            const bool row = n->Name().rfind("Word_", 0) == 0;
            if (!n->ActiveSelf() || (!row && n->Name() != "Tip")) continue;
            rows += row;
            const engine::Rect r = OnScreen(player, n);
            EXPECT_TRUE(Inside(r, area)) << n->Name() << " outside the answer area, " << where;
            EXPECT_TRUE(Inside(r, screen)) << n->Name() << " off screen, " << where;
            EXPECT_FALSE(Overlap(r, board)) << n->Name() << " over the board, " << where;
        }
        EXPECT_EQ(rows, static_cast<int>(Page()->WordViewCount())) << where;
    }

    std::unique_ptr<InProcessGame> game;
};

TEST_F(JourneyPlayPageE2E, ACrumbsAndThenAnInitialsLevelArePlayedToTheMapByDrags) {
    // At both phone heights.
    for (int h : {1920, 2340}) {
        Boot("", 1080, h);
        StartJourneyLevel();
        ASSERT_EQ(Journey().CurrentJourneyType(), JourneyType::Crumbs);
        JourneyPlayPage* page = Page();
        const auto answers = Journey().RestoreData().Config->answers;
        EXPECT_EQ(page->WordViewCount(), answers.size()) << "one row per answer";
        EXPECT_EQ(page->LetterViews().size(),
                  static_cast<size_t>(Journey().RestoreData().Config->row * Journey().RestoreData().Config->col));
        EXPECT_TRUE(page->TipWord().empty());
        const auto shows = test::DeviceLogEvents(game->dir, "game_scr_show");
        ASSERT_FALSE(shows.empty());
        EXPECT_NE(shows.back().dump().find("journey_crumbs"), std::string::npos) << shows.back().dump();
        EXPECT_NE(shows.back().dump().find("journey_scr"), std::string::npos) << shows.back().dump();
        ExpectRowsInside("Crumbs start");
        Shot("crumbs-start");

        // A paid Hint: the coins drop by its price and the word's row and first tile show it.
        const int coins = StoreRoot::Inst->Props->CoinNum;
        engine::Node* hint =
            game->player->GetScene().FindActive("Canvas/Play1/JourneyPlayUI/Content/Fit/Play/PlayFit/Bottom/Left/Hint");
        ASSERT_TRUE(game->Click(hint));
        game->Run(1.0f);
        EXPECT_EQ(StoreRoot::Inst->Props->CoinNum, coins - PropsDataMgr::HintCoinCost);
        EXPECT_EQ(Page()->GetPanelView()->linkLineView->HintCount(), 1u);

        // Every answer, one drag each; a found word's row shows it whole.
        for (size_t i = 0; i < answers.size(); ++i) {
            if (Journey().GridData.GetWordDataDic().Find(answers[i])->IsFind) continue;
            Drag(answers[i]);
            game->Run(1.6f);
            if (i == 0) {
                EXPECT_EQ(Journey().GetFinishWord().size(), 1u);
                Shot("crumbs-found");
            }
        }
        for (const auto& word : answers) {
            const JourneyWordData* data = Journey().GridData.GetWordDataDic().Find(word);
            EXPECT_TRUE(data->IsFind) << word;
            JourneyPlayWordView* row = page->WordViewOf(data);
            ASSERT_TRUE(row) << word;
            EXPECT_EQ(row->wordText->text, word);
        }
        EXPECT_EQ(page->GetPanelView()->linkLineView->FoundLines().size(), answers.size());
        EXPECT_TRUE(Journey().IsGameEnd);
        EXPECT_EQ(Journey().StageData.LevelIndex(), 2);
        Shot("crumbs-end");
        // The clear sound, a second, then the map.
        ASSERT_TRUE(game->RunUntil(
            [] { return UIMgr::Inst->IsOpen(UIType::Journey) && !UIMgr::Inst->IsOpen(UIType::JourneyPlay); }, 900))
            << "back on the map";
        EXPECT_EQ(StoreRoot::Inst->Props->CoinNum, coins - PropsDataMgr::HintCoinCost);
        const auto saved = game->SavedOnDisk();
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->Journey->LevelIndex, 2) << "the next journey level is saved";

        // Level 2 of the week is an Initials level: a tip line and no rows until words are found.
        game->Run(0.5f);
        StartJourneyLevel();
        ASSERT_EQ(Journey().CurrentJourneyType(), JourneyType::Initials);
        page = Page();
        EXPECT_EQ(page->WordViewCount(), 0u) << "no row of the Crumbs level stays behind";
        ASSERT_TRUE(page->TipView());
        EXPECT_TRUE(page->TipView()->GetNode()->ActiveSelf());
        const std::string tipBefore = page->TipView()->wordText->text;
        EXPECT_FALSE(tipBefore.empty());
        ExpectRowsInside("Initials start");
        Shot("initials-start");
        const auto& config = *Journey().RestoreData().Config;
        const int count = config.count;
        for (int i = 0; i < count; ++i) {
            Drag(config.answers[size_t(i)]);
            game->Run(1.2f);
            if (i == 0) {
                EXPECT_EQ(page->WordViewCount(), 1u) << "the first find opens a row under the tip";
                EXPECT_NE(page->TipView()->wordText->text, tipBefore) << "one word fewer to find";
                ExpectRowsInside("Initials after one find");
                Shot("initials-found");
            }
        }
        EXPECT_EQ(page->WordViewCount(), static_cast<size_t>(count));
        ExpectRowsInside("Initials end");
        Shot("initials-end");
        EXPECT_TRUE(Journey().IsGameEnd);
        ASSERT_TRUE(game->RunUntil(
            [] { return UIMgr::Inst->IsOpen(UIType::Journey) && !UIMgr::Inst->IsOpen(UIType::JourneyPlay); }, 900));
        const auto after = game->SavedOnDisk();
        ASSERT_TRUE(after);
        EXPECT_EQ(after->Journey->LevelIndex, 3);
        game.reset();
    }
}

TEST_F(JourneyPlayPageE2E, AHalfPlayedLevelComesBackWithItsFoundLinesAndHintDot) {
    Boot();
    const std::string dir = game->dir;
    game->ownsDir = false;
    StartJourneyLevel();
    const auto answers = Journey().RestoreData().Config->answers;
    ASSERT_GE(answers.size(), 3u);
    Drag(answers[0]);
    game->Run(1.6f);
    engine::Node* hint =
        game->player->GetScene().FindActive("Canvas/Play1/JourneyPlayUI/Content/Fit/Play/PlayFit/Bottom/Left/Hint");
    ASSERT_TRUE(game->Click(hint));
    game->Run(1.0f);
    ASSERT_EQ(Journey().GetFinishWord().size(), 1u);
    // The back key leaves the level unfinished for the map; the save keeps it.
    game->KeyBack();
    ASSERT_TRUE(game->RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::JourneyPlay); }, 300));
    game->Run(0.5f);
    game->player->SendPause(true);  // the app goes to the background: the game saves
    game->Frame();
    game.reset();

    Boot(dir);
    StartJourneyLevel();
    JourneyPlayPage* page = Page();
    EXPECT_TRUE(Journey().GridData.GetWordDataDic().Find(answers[0])->IsFind);
    EXPECT_EQ(page->GetPanelView()->linkLineView->FoundLines().size(), 1u) << "its found line";
    EXPECT_EQ(page->GetPanelView()->linkLineView->HintCount(), 1u) << "its hint dot";
    JourneyPlayWordView* row = page->WordViewOf(Journey().GridData.GetWordDataDic().Find(answers[0]));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->wordText->text, answers[0]);
    for (int id : Journey().GridData.GetWordDataDic().Find(answers[0])->LetterIdList)
        EXPECT_TRUE(page->GetLetterView(id) != nullptr);
    ExpectRowsInside("resumed");
    game.reset();
    std::filesystem::remove_all(dir);
}

// Judges a word where the board holds it, as a drag does, without the frames of a drag.
void Trace(const std::string& word) {
    const JourneyWordData* data = Journey().GridData.GetWordDataDic().Find(word);
    Journey::SelectInfo info;
    info.word = word;
    for (int id : data->LetterIdList) info.connectList.push_back(Journey().PanelData.LettersDic.at(id));
    JourneyHandler::DoSelectFinish(info);
}

int LongWaits(const std::string& dir) {
    int n = 0;
    for (const auto& e : test::DeviceLogEvents(dir, "durod_feedback"))
        n += e.dump().find("long_wait") != std::string::npos;
    return n;
}

TEST_F(JourneyPlayPageE2E, BackIsRefusedWhileThePageShowsWaitsForAPropOrEndsTheLevel) {
    Boot();
    engine::Scene& scene = game->player->GetScene();
    ASSERT_TRUE(game->Click(scene.FindActive("Canvas/PlayOverlay2/HomeNavigationUI/Content/Bar/JourneyBtnItem")));
    ASSERT_TRUE(game->RunUntil([] { return InProcessGame::Shown(UIType::Journey) && UIMgr::Inst->InputEnabled(); }));
    JourneyHandler::TryStartGameMode();
    ASSERT_TRUE(game->RunUntil([] { return Page() && Page()->IsOpening && Page()->IsPlaying; }, 300));
    EXPECT_FALSE(Page()->OnBack()) << "during the show";
    ASSERT_TRUE(game->RunUntil(PlayReady, 300));
    game->Run(0.5f);

    StoreRoot::Inst->Props->HintCount = 3;
    Page()->OnClickHintBtn();
    EXPECT_GT(Page()->WaitTime(), 0);
    EXPECT_FALSE(Page()->OnBack()) << "in a Hint's wait";
    game->Run(0.7f);
    EXPECT_LE(Page()->WaitTime(), 0);

    // A Firework holds the end 0.13 s a marked word, plus 0.91 + 0.2 s (four words: 1.63 s).
    StoreRoot::Inst->Props->FireworkCount = 1;
    const size_t hintedBefore = Journey().RestoreData().HintWord.size();
    Page()->OnClickFireworkBtn();
    const float wait = Page()->WaitTime();
    const size_t marked = Journey().RestoreData().HintWord.size() - hintedBefore;
    ASSERT_GT(marked, 0u);
    EXPECT_NEAR(wait, static_cast<float>(marked) * 0.13f + 0.91f + 0.2f, 0.001f);
    // Every answer found at once: the end waits for the Firework, then the clear sound, then a second.
    for (const auto& word : Journey().RestoreData().Config->answers)
        if (!Journey().GridData.GetWordDataDic().Find(word)->IsFind) Trace(word);
    ASSERT_TRUE(Journey().IsGameEnd);
    EXPECT_TRUE(Page()->NeedGameEnd());
    EXPECT_FALSE(Page()->OnBack()) << "at the end";
    int frames = 0;
    while (Page()->NeedGameEnd() && frames < 600) {
        game->Frame();
        ++frames;
    }
    EXPECT_GE(frames / 60.0f, wait - 0.05f) << "the clear waits for the Firework";
    game->Run(0.9f);
    EXPECT_TRUE(UIMgr::Inst->IsOpen(UIType::JourneyPlay)) << "a second after the clear";
    ASSERT_TRUE(game->RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::JourneyPlay); }, 600));
}

TEST_F(JourneyPlayPageE2E, ThePuppySpeaksAfterThirtyIdleSecondsAndATouchRestartsTheCount) {
    Boot();
    StartJourneyLevel();
    const auto& answers = Journey().RestoreData().Config->answers;
    Drag(answers[0]);
    const int before = LongWaits(game->dir);
    game->Run(29);
    Drag(answers[1]);
    game->Run(29.5f);
    EXPECT_EQ(LongWaits(game->dir), before) << "a touch at 29 s restarts the count";
    game->Run(1.5f);
    EXPECT_EQ(LongWaits(game->dir), before + 1) << "30 s without a touch";
    game->Run(27);
    EXPECT_EQ(LongWaits(game->dir), before + 1) << "once, then the count starts again";
}

int RewardWordsFeedback(const std::string& dir) {
    int n = 0;
    for (const auto& e : test::DeviceLogEvents(dir, "durod_feedback"))
        n += e.dump().find("game_reward_words") != std::string::npos;
    return n;
}

TEST_F(JourneyPlayPageE2E, ThePuppyCheersEveryThirdLevelOfTheDayOnce) {
    Boot();
    // Six levels today and the puppy already spoke at six: nothing at the start.
    StoreRoot::Inst->Play->TodayLevelCount = 6;
    StoreRoot::Inst->PuppyReward->TodayBarkedLevelCount = 6;
    const int before = RewardWordsFeedback(game->dir);
    StartJourneyLevel();
    EXPECT_EQ(RewardWordsFeedback(game->dir), before);
    EXPECT_EQ(StoreRoot::Inst->PuppyReward->TodayBarkedLevelCount, 6);
    game->KeyBack();
    ASSERT_TRUE(game->RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::JourneyPlay); }, 300));
    game->Run(0.5f);
    // At nine it speaks, once.
    StoreRoot::Inst->Play->TodayLevelCount = 9;
    StartJourneyLevel();
    EXPECT_EQ(RewardWordsFeedback(game->dir), before + 1);
    EXPECT_EQ(StoreRoot::Inst->PuppyReward->TodayBarkedLevelCount, 9);
    EXPECT_EQ(Journey().ComboCountSinceLastPuppyFeedback, 0);
}

TEST_F(JourneyPlayPageE2E, AReturnFromMoreThanFiveMinutesAwayIsReportedOnce) {
    Boot();
    StartJourneyLevel();
    auto backgrounds = [this] {
        int n = 0;
        for (const auto& e : test::DeviceLogEvents(game->dir, "game_btn_click"))
            n += e.dump().find("background") != std::string::npos &&
                 e.dump().find("journey_crumbs") != std::string::npos;
        return n;
    };
    game->player->SendPause(true);
    game->device.Advance(4 * 60);
    game->player->SendPause(false);
    game->Frame();
    EXPECT_EQ(backgrounds(), 0) << "four minutes away";
    game->player->SendPause(true);
    game->device.Advance(6 * 60);
    game->player->SendPause(false);
    game->Frame();
    EXPECT_EQ(backgrounds(), 1) << "six minutes away";
}

TEST_F(JourneyPlayPageE2E, AShuffleDuringATurnNeitherTurnsNorCountsAndAnInitialsHintHoldsInputForTheRelayout) {
    Boot();
    StartJourneyLevel();
    JourneyPlayPage* page = Page();
    const bool inverted = Journey().RestoreData().IsShuffle;
    page->OnClickShuffleBtn();
    game->Run(0.3f);
    page->OnClickShuffleBtn();
    EXPECT_NE(Journey().RestoreData().IsShuffle, inverted) << "one turn";
    EXPECT_EQ(Journey().RestoreData().RefreshCount, 1) << "one use";
    game->Run(1.2f);

    // The rest of the Crumbs level, then the Initials level after it.
    for (const auto& word : Journey().RestoreData().Config->answers)
        if (!Journey().GridData.GetWordDataDic().Find(word)->IsFind) Trace(word);
    ASSERT_TRUE(game->RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::JourneyPlay); }, 600));
    game->Run(0.5f);
    StartJourneyLevel();
    ASSERT_EQ(Journey().CurrentJourneyType(), JourneyType::Initials);
    page = Page();
    StoreRoot::Inst->Props->HintCount = 3;
    page->OnClickHintBtn();
    ASSERT_EQ(Journey().RestoreData().ShowOrder.size(), 1u) << "the hinted word is listed";
    EXPECT_FALSE(UIMgr::Inst->InputEnabled()) << "held while the rows make room";
    game->Run(0.6f);
    EXPECT_FALSE(UIMgr::Inst->InputEnabled());
    const JourneyWordData* hinted = Journey().GridData.GetWordDataDic().Find(Journey().RestoreData().ShowOrder[0]);
    EXPECT_EQ(page->GetPanelView()->linkLineView->HintCount(), 0u) << "the mark waits for the relayout";
    game->Run(0.2f);
    EXPECT_TRUE(UIMgr::Inst->InputEnabled()) << "back after the 0.7 s relayout";
    game->Run(0.7f);
    EXPECT_EQ(page->GetPanelView()->linkLineView->HintCount(), 1u);
    ASSERT_TRUE(page->WordViewOf(hinted));
    ExpectRowsInside("Initials after a Hint");
}

// Every record of the shipped week files, at both phone heights: the rows of a Crumbs level as it starts,
// and an Initials level's tip and rows as they grow to all its listed words and as a resumed level lays them.
TEST_F(JourneyPlayPageE2E, EveryShippedRecordFitsItsAnswerArea) {
    for (int h : {1920, 2340}) {
        Boot("", 1080, h);
        StartJourneyLevel();
        JourneyDataMgr& journey = Journey();
        JourneyPlayConfigData configs(JourneyDataMgr::CrumbRootPath, JourneyDataMgr::InitialsRootPath, 50);
        int records = 0;
        for (int week = 0; week < 6; ++week)
            for (int level = 1; level <= 50; ++level) {
                auto record = configs.GetLevelConfig(week, level, 10);
                ASSERT_TRUE(record) << "week " << week << " level " << level;
                const std::string where = record->id + " at 1080x" + std::to_string(h);
                ++records;
                journey.RestoreData().UpdateConfig(*record, level);
                journey.InitPlay();
                journey.IsRestore = false;
                Page()->Prepare(nullptr);
                game->Frame();
                ExpectRowsInside(where);
                if (record->journeyType != JourneyType::Initials) continue;
                // The rows grow word by word as answers are listed.
                auto& shown = journey.RestoreData().ShowOrder;
                for (int i = 0; i < record->count; ++i) {
                    shown.push_back(record->answers[size_t(i)]);
                    Page()->UpdateBoxView();
                    game->Run(0.75f);
                }
                ExpectRowsInside(where + ", grown");
                // A resumed level lays them out at once.
                journey.NeedRefreshView = true;
                journey.IsRestore = true;
                Page()->Prepare(nullptr);
                game->Frame();
                ExpectRowsInside(where + ", resumed");
                shown.clear();
                if (HasFailure()) return;
            }
        EXPECT_EQ(records, 300);
        game.reset();
    }
}

// The tip of every shipped Initials record in every language, at both phone heights, as the level starts and
// once its rows have grown to all its listed words: a tip too long for one line at the answers' size takes two
// lines of a like length, drawn inside the answer area and 24 px clear of the screen's edges, and the answers
// under it draw larger than a one-line tip would ever let them; a tip on one line fits the area.
TEST_F(JourneyPlayPageE2E, ALongTipTakesTwoLinesAndLeavesTheAnswersTheirSize) {
    constexpr float kEdge = 24;
    for (int h : {1920, 2340}) {
        Boot("", 1080, h);
        StartJourneyLevel();
        JourneyDataMgr& journey = Journey();
        JourneyPlayConfigData configs(JourneyDataMgr::CrumbRootPath, JourneyDataMgr::InitialsRootPath, 50);
        engine::Player& player = *game->player;
        for (const char* lang : {"en-US", "es", "id", "pt", "ru"}) {
            LocaleMgr::SetLanguageCode(lang);
            int twoLines = 0;
            auto expectTip = [&](const std::string& where) {
                JourneyPlayPage* page = Page();
                JourneyTipView* tip = page->TipView();
                ASSERT_TRUE(tip && tip->GetNode()->ActiveSelf() && tip->wordText) << where;
                engine::Text* text = tip->wordText;
                text->ForceMeshUpdate();
                const int lines = static_cast<int>(text->textInfo().lines.size());
                EXPECT_EQ(lines, page->TipLines()) << where << ": " << text->text;
                EXPECT_EQ(tip->LineCount(), page->TipLines()) << where;
                const engine::Rect area = OnScreen(player, Ui()->WordGroupGo);
                const engine::Rect box = OnScreen(player, text->GetNode());
                auto* rect = text->GetNode()->GetComponent<engine::RectTransform>();
                ASSERT_TRUE(rect && rect->rect().width > 0) << where;
                // The drawn lines, centred in the tip's rectangle.
                const float scale = box.width / rect->rect().width;
                const float drawn = text->textInfo().width * scale;
                const float left = box.center().x - drawn / 2, right = box.center().x + drawn / 2;
                EXPECT_LE(drawn, box.width + 0.5f) << where << ": " << text->text;
                EXPECT_GE(left, area.xMin() - 0.5f) << where;
                EXPECT_LE(right, area.xMax() + 0.5f) << where;
                EXPECT_GE(left, kEdge) << where;
                EXPECT_LE(right, static_cast<float>(player.ScreenWidth()) - kEdge) << where;
                const float L = page->LastOptimalLayout().letterSize, width = area.width / scale;
                if (lines == 2) {
                    ++twoLines;
                    EXPECT_GT(L, width / page->GetTipRate(1))
                        << where << ": the answers draw larger than under one line";
                    const auto& shown = text->textInfo().lines;
                    EXPECT_GE(std::min(shown[0].width, shown[1].width), 0.5f * std::max(shown[0].width, shown[1].width))
                        << where << ": " << text->text;
                } else {
                    EXPECT_LE(page->GetTipRate(1) * L, width + 0.5f) << where;
                }
            };
            for (int week = 0; week < 6; ++week)
                for (int level = 1; level <= 50; ++level) {
                    auto record = configs.GetLevelConfig(week, level, 10);
                    ASSERT_TRUE(record) << "week " << week << " level " << level;
                    if (record->journeyType != JourneyType::Initials) continue;
                    const std::string where = std::string(lang) + " " + record->id + " at 1080x" + std::to_string(h);
                    journey.RestoreData().UpdateConfig(*record, level);
                    journey.InitPlay();
                    journey.IsRestore = false;
                    Page()->Prepare(nullptr);
                    game->Frame();
                    expectTip(where);
                    auto& shown = journey.RestoreData().ShowOrder;
                    // All listed at once: the rows grow word by word within the one relayout.
                    for (int i = 0; i < record->count; ++i) shown.push_back(record->answers[size_t(i)]);
                    Page()->UpdateBoxView();
                    game->Run(0.75f);
                    expectTip(where + ", grown");
                    ExpectRowsInside(where + ", grown");
                    shown.clear();
                    if (HasFailure()) {
                        LocaleMgr::SetLanguageCode("en-US");
                        return;
                    }
                }
            if (std::string(lang) == "es") {
                EXPECT_GT(twoLines, 0) << "the long es tips break";
            }
        }
        LocaleMgr::SetLanguageCode("en-US");
        game.reset();
    }
}

// Whether `text` is the translation of one of stem1 .. stemN.
bool OneOf(const std::string& text, const std::string& stem, int n) {
    for (int i = 1; i <= n; ++i)
        if (!text.empty() && text == LocaleMgr::TranslateFromLocaleKey(stem + std::to_string(i))) return true;
    return false;
}

int PuppyEvents(const std::string& dir, const std::string& type) {
    int n = 0;
    for (const auto& e : test::DeviceLogEvents(dir, "durod_feedback"))
        n += e.dump().find(type) != std::string::npos && e.dump().find("journey_crumbs") != std::string::npos;
    return n;
}

// The puppy beside the journey's answers plays its lines and moves as on main levels: the level-start line on
// every third level of the day, a rest otherwise; the long-wait bark; praise after a long combo; a tap answered
// only while it is idle.
TEST_F(JourneyPlayPageE2E, ThePuppyPlaysItsLinesAndMovesAsOnMainLevels) {
    struct Case {
        int today, barked;
        const char* key;  // none: it only rests
    };
    for (const Case& c : {Case{9, 6, "Game_Finish_Dialogue_Content_1"}, Case{6, 6, nullptr},
                          Case{12, 9, "Game_Finish_Dialogue_Content_2"}}) {
        SCOPED_TRACE(c.today);
        Boot();
        StoreRoot::Inst->Play->TodayLevelCount = c.today;
        StoreRoot::Inst->PuppyReward->TodayBarkedLevelCount = c.barked;
        StartJourneyLevel();
        PuppyController* puppy = Page()->Puppy();
        ASSERT_TRUE(puppy && puppy->IsActive() && puppy->puppy && puppy->chatBarItem);
        ChatBarItem* bubble = puppy->chatBarItem;
        if (c.key) {
            ASSERT_TRUE(bubble->IsShown());
            EXPECT_EQ(bubble->Text(), LocaleMgr::TranslateFromLocaleKey(c.key, c.today));
            EXPECT_NE(puppy->State(), PuppyState::Idle2) << "it barks or laughs with its line";
            EXPECT_EQ(PuppyEvents(game->dir, "game_reward_words"), 1);
        } else {
            EXPECT_FALSE(bubble->IsShown());
            EXPECT_EQ(puppy->State(), PuppyState::Idle2);
            EXPECT_EQ(PuppyEvents(game->dir, "game_reward_words"), 0);
        }
        if (c.today == 6) {
            // A tap on the resting puppy: its touch line.
            ASSERT_TRUE(puppy->IsIdle());
            ASSERT_TRUE(game->Click(puppy->puppy->GetNode()));
            game->Run(0.8f);
            EXPECT_TRUE(OneOf(bubble->Text(), "Touch_Dialogue_Content_", 10)) << bubble->Text();
            EXPECT_EQ(PuppyEvents(game->dir, "\"click\""), 1);
            // Praise for a find in a long combo.
            game->Run(3);
            JourneyDataMgr& data = Journey();
            data.SetComboIndex(3);
            data.SetComboCountSinceLastPuppyFeedback(3);
            Drag(data.RestoreData().Config->answers[0]);
            game->Run(0.8f);
            EXPECT_TRUE(OneOf(bubble->Text(), "Game_Reward_Dialogue_Content_", 20)) << bubble->Text();
            EXPECT_EQ(data.ComboCountSinceLastPuppyFeedback, 0);
            EXPECT_EQ(PuppyEvents(game->dir, "game_reward_words"), 1);
        }
        if (c.today != 9) continue;
        // Thirty seconds without a touch: the long-wait line with a bark; a tap on the barking puppy is ignored.
        ASSERT_TRUE(
            game->RunUntil([&] { return OneOf(bubble->Text(), "Game_LongWait_Dialogue_Content_", 7); }, 32 * 60));
        EXPECT_TRUE(bubble->IsShown());
        EXPECT_EQ(puppy->State(), PuppyState::Bark);
        EXPECT_EQ(PuppyEvents(game->dir, "long_wait"), 1);
        const std::string waiting = bubble->Text();
        ASSERT_TRUE(game->Click(puppy->puppy->GetNode()));
        EXPECT_EQ(bubble->Text(), waiting);
        EXPECT_EQ(PuppyEvents(game->dir, "\"click\""), 0);
        game.reset();
    }
}

// The side bar's book on a journey level: a toast while nothing is found, then the dictionary at the level's
// last found word, looked up under the journey's own level name; closed, the level plays on.
TEST_F(JourneyPlayPageE2E, TheDictionaryButtonOpensTheLevelsFoundWordsAtTheLastOne) {
    for (int h : {1920, 2340}) {
        SCOPED_TRACE(h);
        Boot("", 1080, h);
        StartJourneyLevel();
        engine::Node* book =
            game->player->GetScene().FindActive("Canvas/Play1/JourneyPlayUI/Content/Fit/Play/PlayFit/Bottom/Right/Dic");
        ASSERT_TRUE(book);
        ASSERT_TRUE(game->Click(book));
        game->Run(0.3f);
        EXPECT_FALSE(UIMgr::Inst->IsOpen(UIType::GameDictionary)) << "nothing found yet";
        EXPECT_EQ(InProcessGame::ToastText(), LocaleMgr::TranslateFromLocaleKey("Dictionary_Context_NoWord"));
        game->Run(2.5f);

        const auto answers = Journey().RestoreData().Config->answers;
        ASSERT_GT(answers.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            Drag(answers[i]);
            game->Run(1.6f);
        }
        const std::vector<std::string> found = Journey().GetFinishWord();
        ASSERT_EQ(found.size(), 2u);
        ASSERT_TRUE(game->Click(book));
        ASSERT_TRUE(game->RunUntil([] { return InProcessGame::Shown(UIType::GameDictionary); }, 120));
        auto* dictionary = UIMgr::Inst->GetPage<GameDictionaryPage>(UIType::GameDictionary, true);
        ASSERT_TRUE(dictionary);
        EXPECT_EQ(dictionary->TitleWord(), found.back());
        EXPECT_EQ(DataMgr::Inst->GameDictionaryDataMgr->CurLevelName, "J" + Journey().StageData.GetVerseString());
        game->Run(1.0f);
        Shot("dictionary");

        auto* ui = dynamic_cast<GameDictionaryUI*>(dictionary->BaseUI);
        ASSERT_TRUE(ui && ui->CloseBtnUIButton);
        ASSERT_TRUE(game->Click(ui->CloseBtnUIButton->GetNode()));
        ASSERT_TRUE(game->RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::GameDictionary); }, 120));
        ASSERT_TRUE(game->RunUntil(PlayReady, 120)) << "the level plays on";
        Drag(answers[2]);
        game->Run(1.6f);
        EXPECT_EQ(Journey().GetFinishWord().size(), 3u);
        game.reset();
    }
}

}  // namespace
}  // namespace game
