// The journey flow: judging drags with the location check, the level's end, the level-end interstitial
// hand-over, the chrysalis words, the unlock from the main ladder and the journey branches of the shared
// handlers and senders.
#include <gtest/gtest.h>

#include <algorithm>

#include "journey/JourneyArg.h"
#include "journey/JourneyTestEnv.h"
#include "meta/PlayHandler.h"
#include "meta/props/PropsHandler.h"
#include "platform/abtest/ABTestManager.h"
#include "tests/support/StainRecordingPlatform.h"

namespace game::testing {
namespace {

using T = SelectBoxResultType;

// These tests drive the journey flow from outside: Start opens a level through JourneyHandler,
// Trace feeds it drags over cells, and Tick moves the timers on. Nothing is drawn; the fixture
// listens to the messages, page openings and map exits and writes them down in order. The activity
// services are replaced by small functions that read or fill the fixture's fields. Tests that play
// several levels on one fixture have to clear those fields themselves, since Start expects a
// single page opening.
class JourneyHandlerTest : public JourneyTestEnv {
protected:
    void SetUp() override {
        JourneyTestEnv::SetUp();
        // Builds a listener that logs its own name. It keeps just the pointer, so names must be
        // string literals.
        auto note = [this](const char* name) { return Action<>([this, name] { order.push_back(name); }); };
        Messager::Add(MessageCmd::EndJourneyPlayGameMode, note("EndJourneyPlayGameMode"));
        Messager::Add(MessageCmd::CloseJourneyPlay, note("CloseJourneyPlay"));
        Messager::Add(MessageCmd::OnShowJourneyPlayFinish, note("OnShowJourneyPlayFinish"));
        Messager::Add(MessageCmd::ShowExtraItem, note("ShowExtraItem"));
        // This message carries the new level number, so it needs a listener of its own type
        // instead of note.
        Messager::Add(MessageCmd::JourneyMoveNextLevel, Action<int>([this](int level) {
                          order.push_back("JourneyMoveNextLevel");
                          movedTo = level;
                      }));
        Messager::Add(MessageCmd::OnDealJourneySelectFinish,
                      Action<Journey::SelectResult>([this](const Journey::SelectResult& r) { results.push_back(r); }));
        // Page types are told apart by the address of their UIType object; openings of other pages
        // add nothing.
        pageOpener.opened = [this](const UIType& type, const PageArg*) { pageOpens += &type == &UIType::JourneyPlay; };
        // Records true when the map is told that a level was finished. A missing argument, or one
        // of another type, counts as false.
        onHomeExit = [this](HomeType, const PageArg* arg) {
            auto* journey = dynamic_cast<const JourneyArg*>(arg);
            exits.push_back(journey && journey->IsFinishLevel);
        };
        // Read at each call, so a test can open or close the activity in the middle of a level.
        services.butterfly.unlock = [this] { return butterflyOpen; };
        services.chrysalis.settle = [this](int n) { settled.push_back(n); };
    }
    // Starts level `level` of the week through the flow.
    void Start(int level, int crumbsCount = 5) {
        MakeJourney(level, crumbsCount);
        JourneyHandler::TryStartGameMode();
        // pageOpens adds up over the whole test, so a second Start needs it set back to 0 first. A
        // failed assertion leaves Start but not the calling test.
        ASSERT_EQ(pageOpens, 1);
        ASSERT_FALSE(Journey().IsGameEnd);
    }
    // The judgement is read from the message and not from a return value. Each drag therefore has
    // to produce a message, or the answer would be that of the drag before.
    T Trace(std::initializer_list<int> cells) {
        JourneyHandler::DoSelectFinish(Drag(cells));
        return results.back().SelectType;
    }
    void Tick(float seconds) {
        // Advances in steps of 0.05 s, so timers see many small updates as in play. The small
        // margin absorbs float rounding, which could otherwise add a step: 0.25 gives five.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) TimerEvent::Update(0.05f);
    }
    int Count(const char* name) const { return static_cast<int>(std::count(order.begin(), order.end(), name)); }

    // Names of the messages received, in order; tests clear it just before the part they check.
    std::vector<std::string> order;
    std::vector<Journey::SelectResult> results;
    // One entry for each exit to the map, true if a level had been finished.
    std::vector<bool> exits;
    // Chrysalis counts handed over for settling, one entry for each call.
    std::vector<int> settled;
    int movedTo = 0;
    int pageOpens = 0;
    bool butterflyOpen = false;
};

TEST_F(JourneyHandlerTest, AWordTracedBackwardsCountsAsTheAnswer) {
    Start(3);
    EXPECT_EQ(Trace({200, 100, 0}), T::Answer);  // TAC up the first column
    EXPECT_EQ(results.back().Word, "CAT");
    // The word keeps its cells in reading order, not in the order of the drag.
    EXPECT_EQ(Word("CAT")->LetterIdList, (std::vector<int>{0, 100, 200}));
    EXPECT_EQ(results.back().letterViews.size(), 3u);
    EXPECT_EQ(Trace({0, 100, 200}), T::RepeatAnswer);
}

TEST_F(JourneyHandlerTest, AMainPlayListenerStillSubscribedIsNotHitByAJourneyJudgement) {
    // A main play page closing late, or the newbie guide, still listens for the main levels' judgement.
    int mainResults = 0;
    // The main levels' message carries another result type than the journey's. The journey
    // therefore reports under a command of its own, and this listener must stay untouched.
    Messager::Add(MessageCmd::OnDealSelectFinish, Action<SelectResult>([&](const SelectResult&) { ++mainResults; }));
    Start(3);
    EXPECT_NO_THROW(EXPECT_EQ(Trace({0, 100, 200}), T::Answer));
    EXPECT_EQ(mainResults, 0);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(JourneyHandlerTest, AnAnswerFoundAtItsSecondPlaceMovesThere) {
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        // Both passes must start from an unplayed level. Handler state, data and the stored record
        // are all cleared so that the first pass's find does not carry over, and pageOpens is
        // zeroed for Start.
        JourneyHandler::Reset();
        data.reset();
        StoreRoot::Inst->Journey->RestoreData.ClearStore();
        pageOpens = 0;
        Start(3);
        // Cells 0, 1, 2 spell CAT along the first row, while the board had placed it down the
        // first column. The word takes the cells really traced, turned round if the drag ran
        // backwards.
        EXPECT_EQ(reversed ? Trace({2, 1, 0}) : Trace({0, 1, 2}), T::Answer);
        EXPECT_EQ(Word("CAT")->LetterIdList, (std::vector<int>{0, 1, 2})) << "in letter order";
    }
}

TEST_F(JourneyHandlerTest, AHintedAnswerCountsOnlyWhereTheHintShowsIt) {
    Start(3);
    // Starts a run, so that the -1 below shows a real break and not the starting value.
    EXPECT_EQ(Trace({100, 101, 102}), T::Answer);  // ART
    Word("CAT")->SetHint(true, 2);
    Journey().RestoreData().AddHint({"CAT", 2});
    const int wrong = Journey().RestoreData().WrongCount;
    // The letters are right but the hint has shown CAT down the column, so tracing it along the
    // row is a full error: it breaks the run and counts as wrong.
    EXPECT_EQ(Trace({0, 1, 2}), T::Error);
    EXPECT_EQ(Journey().ComboIndex(), -1);
    EXPECT_EQ(Journey().RestoreData().WrongCount, wrong + 1);
    EXPECT_FALSE(Word("CAT")->IsFind);
    EXPECT_EQ(Trace({0, 100, 200}), T::Answer);
}

TEST_F(JourneyHandlerTest, AnExtraWordForwardsStaysTheExtraWordBackwards) {
    MakeJourney(3);
    SingleJourneyConfig c = SingleJourneyConfig::FromCrumbs(CrumbsRecord(0, 0));
    // The same drag now has two readings: TAC forwards is an extra word and CAT backwards is an
    // answer. The forward reading is tried first and wins.
    c.extras.push_back("TAC");
    Build(c);
    EXPECT_EQ(Trace({2, 1, 0}), T::Extra);
    EXPECT_EQ(results.back().Word, "TAC");
    EXPECT_FALSE(Word("CAT")->IsFind);
    EXPECT_EQ(Count("ShowExtraItem"), 1) << "the extra-word guide is not shown yet";
    EXPECT_EQ(results.back().extraCount, data->CommonDataMgr->ExtraCollectCount());
    // An extra word read backwards is not taken.
    EXPECT_EQ(Trace({200, 100}), T::Error);  // TA, the extra AT backwards
}

TEST_F(JourneyHandlerTest, TheLastAnswerEndsTheLevelOnce) {
    Start(3);
    Trace({0, 100, 200});
    Trace({100, 101, 102});
    Trace({200, 201, 202});
    // Finding answers does not save by itself here; the one save comes with the end of the level.
    EXPECT_EQ(saves, 0);
    order.clear();
    Trace({300, 301, 302});
    EXPECT_EQ(order, (std::vector<std::string>{"EndJourneyPlayGameMode", "JourneyMoveNextLevel"}));
    EXPECT_EQ(movedTo, 4);
    // This flag keeps the later checks from ending the level a second time, which would move the
    // ladder on to 5 and save again.
    EXPECT_TRUE(Journey().IsGameEnd);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(StoreRoot::Inst->Analyze->TotalLevelFinished, 1);
    // A late prop check, a second check and the back action change nothing.
    data->CommonDataMgr->SetCurrentGameScr(GameScr::JourneyPlay);
    PlayHandler::CheckGameEnd();
    JourneyHandler::CheckGameEnd();
    JourneyHandler::EndGameMode(false);
    EXPECT_EQ(Count("EndJourneyPlayGameMode"), 1);
    EXPECT_EQ(Journey().StageData.LevelIndex(), 4);
    EXPECT_EQ(saves, 1);

    const auto clear = Events("level_clear_record");
    ASSERT_EQ(clear.size(), 1u);
    EXPECT_EQ(clear[0].params.at("source"), "journey_crumbs");
    // The event names level 3 although the ladder already stands at 4, so the level played must be
    // the one reported.
    EXPECT_EQ(clear[0].params.at("cur_level"), "journey_crumbs_3");
    EXPECT_EQ(clear[0].params.at("level_id"), "C3-1");
}

TEST_F(JourneyHandlerTest, LeavingByTheBackActionKeepsTheLevel) {
    Start(3);
    Trace({0, 100, 200});
    // The argument false means that the level was left, not finished. The end message still goes
    // out, because the page has to close either way.
    JourneyHandler::EndGameMode(false);
    EXPECT_EQ(Count("EndJourneyPlayGameMode"), 1);
    order.clear();
    // Called by hand as the second half of leaving. An unfinished level closes the page and exits
    // with false, without the finish message.
    JourneyHandler::DoEndModeUIDealWith();
    EXPECT_EQ(order, (std::vector<std::string>{"CloseJourneyPlay"}));
    EXPECT_EQ(exits, (std::vector<bool>{false}));
    EXPECT_EQ(Journey().StageData.LevelIndex(), 3);
    // Reopened, the board in memory goes on.
    JourneyHandler::TryStartGameMode();
    // The ending state of the first visit has to be gone, or the reopened level could not be
    // played.
    EXPECT_FALSE(JourneyHandler::IsEnding());
    EXPECT_TRUE(Word("CAT")->IsFind);
    EXPECT_EQ(Trace({0, 100, 200}), T::RepeatAnswer);
}

TEST_F(JourneyHandlerTest, ALevelWithoutAPlayableRecordIsRefused) {
    // Removed before the journey is made, so the level finds no record to build from.
    files.erase(CrumbsPath(3));
    MakeJourney(3);
    logs.Clear();
    JourneyHandler::TryStartGameMode();
    EXPECT_EQ(pageOpens, 0);
    EXPECT_EQ(exits, (std::vector<bool>{false}));
    EXPECT_TRUE(Journey().IsGameEnd);
    // The screen is put back to the map, since no play page will open to change it.
    EXPECT_EQ(data->CommonDataMgr->CurrentGameScr, GameScr::Journey);
    EXPECT_TRUE(logs.Contains("cannot be built; back to the map"));
    // With no answers on the board, a plain test for unfound words would pass at once and skip the
    // level.
    JourneyHandler::CheckGameEnd();
    EXPECT_EQ(Count("EndJourneyPlayGameMode"), 0) << "an empty board is not a finished level";
}

// ---- the level-end interstitial ----

class JourneyLevelEndTest : public JourneyHandlerTest {
protected:
    // Plays level `level` (3 is Crumbs, 2 Initials) to its end with the ad side as the case says.
    void Finish(int level, bool policy) {
        levelEndAds.IsCanShowInterstitial = [policy](int) { return policy; };
        levelEndAds.RefreshShowId = [this](const std::string& p) { refreshed.push_back(p); };
        // The callback is stored and not answered, so each case decides when the ad side replies,
        // if it does at all.
        levelEndAds.IsReady = [this](const std::string&, const std::string& position,
                                     std::function<void(bool)> answer) {
            askedPosition = position;
            readyAnswer = std::move(answer);
        };
        // Kept for the same reason: the case plays the ad's reports itself. It stays empty if the
        // flow never asks for an ad.
        levelEndAds.OpenLoadingInter = [this](std::function<void(AdShowType)> report, const std::string&) {
            adReport = std::move(report);
        };
        Start(level);
        // Odd levels are Crumbs and need all four answers. Even ones are Initials and end after
        // three words, which lie along the first three rows.
        if (level % 2 == 1) {
            Trace({0, 100, 200});
            Trace({100, 101, 102});
            Trace({200, 201, 202});
            Trace({300, 301, 302});
        } else {
            Trace({0, 1, 2});
            Trace({100, 101, 102});
            Trace({200, 201, 202});
        }
        // Checked before the closing step, because an unfinished level would take the other way
        // out, without an ad.
        ASSERT_TRUE(Journey().IsGameEnd);
        order.clear();
        JourneyHandler::DoEndModeUIDealWith();
    }

public:
    // The scripts of the ad side's cases reach these.
    using JourneyHandlerTest::Tick;
    // Compares the whole list, so a second exit to the map makes it false as well.
    bool AtMap() const { return exits == std::vector<bool>{true}; }

    std::vector<std::string> refreshed;
    std::string askedPosition;
    std::function<void(bool)> readyAnswer;
    std::function<void(AdShowType)> adReport;
};

TEST_F(JourneyLevelEndTest, NoAdLeadsToTheMapAfterAShortPause) {
    Finish(3, false);
    EXPECT_FALSE(AtMap());
    // The pause ends between 0.25 and 0.35 s: five steps are too few, seven are enough.
    Tick(0.25f);
    EXPECT_FALSE(AtMap());
    Tick(0.1f);
    EXPECT_TRUE(AtMap());
    EXPECT_EQ(order, (std::vector<std::string>{"CloseJourneyPlay", "OnShowJourneyPlayFinish"}));
    // When the policy says no, the moment does not count as a chance for an ad and no event is
    // sent.
    EXPECT_TRUE(Events("ad_show_timing").empty());
}

TEST_F(JourneyLevelEndTest, EachKindOffersItsOwnPosition) {
    // Both kinds run on one fixture, so everything collected in the first pass is cleared, events
    // included, because each pass expects exactly one of each.
    for (int level : {3, 2}) {
        SCOPED_TRACE(level);
        JourneyHandler::Reset();
        data.reset();
        StoreRoot::Inst->Journey->RestoreData.ClearStore();
        pageOpens = 0;
        exits.clear();
        events.clear();
        refreshed.clear();
        Finish(level, true);
        const std::string position = level == 3 ? "journey_crumbs_level_end" : "journey_initials_level_end";
        EXPECT_EQ(askedPosition, position);
        EXPECT_EQ(refreshed, (std::vector<std::string>{position}));
        const auto timing = Events("ad_show_timing");
        ASSERT_EQ(timing.size(), 1u);
        EXPECT_EQ(timing[0].params.at("position"), position);
        const auto clear = Events("level_clear_record");
        ASSERT_EQ(clear.size(), 1u);
        EXPECT_EQ(clear[0].params.at("source"), level == 3 ? "journey_crumbs" : "journey_initials");
        readyAnswer(false);
        Tick(0.35f);
        EXPECT_TRUE(AtMap());
    }
}

TEST_F(JourneyLevelEndTest, TheMapComesWhateverTheAdSideDoes) {
    // The script is a plain function pointer, so its lambdas capture nothing and reach the test
    // through their argument. When before is 0, the map has to be there as soon as the script
    // returns.
    struct Case {
        const char* name;
        void (*script)(JourneyLevelEndTest&);
        float before;  // seconds after which the map is still not there
        float after;   // ... and after which it is
    };
    const Case cases[] = {
        {"an ad that shows and closes",
         [](JourneyLevelEndTest& t) {
             t.readyAnswer(true);
             t.adReport(AdShowType::BeforeShow);
             t.adReport(AdShowType::Show);
             // Once the ad has reported that it shows, the answer timeout no longer applies;
             // otherwise the map would open underneath a long ad.
             t.Tick(30);  // a long ad is waited for
             EXPECT_FALSE(t.AtMap());
             t.adReport(AdShowType::Complete);
             t.adReport(AdShowType::Close);
         },
         0, 0},
        {"not ready", [](JourneyLevelEndTest& t) { t.readyAnswer(false); }, 0.25f, 0.1f},
        {"the ready check never answers", [](JourneyLevelEndTest&) {}, LevelEndInterstitial::AnswerTimeout, 0.4f},
        {"ready, but the show never reports", [](JourneyLevelEndTest& t) { t.readyAnswer(true); },
         LevelEndInterstitial::AnswerTimeout, 0.4f},
        {"closed before it showed",
         [](JourneyLevelEndTest& t) {
             t.readyAnswer(true);
             // Closing without having shown is treated like no ad at all: the map comes after the
             // short pause, not at once.
             t.adReport(AdShowType::Close);
         },
         0.25f, 0.1f},
        {"refused by the ad side",
         [](JourneyLevelEndTest& t) {
             t.readyAnswer(true);
             t.adReport(AdShowType::NotReady);
         },
         0.25f, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JourneyHandler::Reset();
        data.reset();
        StoreRoot::Inst->Journey->RestoreData.ClearStore();
        pageOpens = 0;
        exits.clear();
        // Emptied so that the assertion below proves that this pass asked again, and so that
        // adReport tells whether an ad was opened.
        readyAnswer = nullptr;
        adReport = nullptr;
        Finish(3, true);
        ASSERT_TRUE(readyAnswer);
        c.script(*this);
        if (c.before > 0) {
            // For 0.25 and 0.1 this checks at 0.20 s that the map is absent and at 0.35 s that it
            // is there. Moving one step from the first wait to the second keeps the early check
            // clear of the limit.
            Tick(c.before - 0.05f);
            EXPECT_FALSE(AtMap());
            Tick(c.after + 0.05f);
        }
        EXPECT_TRUE(AtMap());
        // Reports that come late change nothing.
        if (readyAnswer) readyAnswer(true);
        if (adReport) {
            adReport(AdShowType::BeforeShow);
            adReport(AdShowType::Close);
        }
        // Longer than the pause, so an exit scheduled by a late report would have shown up as a
        // second entry.
        Tick(6);
        EXPECT_EQ(exits.size(), 1u);
    }
}

// ---- chrysalises, unlock and the shared handlers ----

TEST_F(JourneyHandlerTest, CrumbsLevelsCarryChrysalisesAndInitialsLevelsNever) {
    // Set before Start, because the chrysalis words are chosen as the level opens.
    butterflyOpen = true;
    Start(3);
    ASSERT_EQ(JourneyHandler::RandomBox().size(), 2u);
    // Copied as text, since the word objects belong to a board that the next level replaces.
    const std::string first = JourneyHandler::RandomBox()[0]->Word;
    EXPECT_TRUE(Journey().NeedRefreshView) << "the new board is drawn whole, chrysalises with it";
    for (const char* w : {"CAT", "ART", "TEA", "DOG"}) {
        const auto& cells = Word(w)->LetterIdList;
        JourneyHandler::DoSelectFinish(Drag({cells[0], cells[1], cells[2]}));
        if (std::string(w) == first) {
            // The count is 1 at this point just because RandomBox lists its words in answer order.
            // If its second word came earlier in the loop, the count would already be 2.
            EXPECT_EQ(Journey().LevelChrysalisCount(), 1);
        }
    }
    EXPECT_EQ(Journey().LevelChrysalisCount(), 2);
    // Settled once, as a total at the end of the level, not word by word.
    EXPECT_EQ(settled, (std::vector<int>{2}));

    // The next level is an Initials one.
    JourneyHandler::TryStartGameMode();
    EXPECT_EQ(Journey().CurrentJourneyType(), JourneyType::Initials);
    EXPECT_TRUE(JourneyHandler::RandomBox().empty());
    EXPECT_EQ(Journey().LevelChrysalisCount(), 0);
    for (const JourneyWordData* w : Journey().GridData.GetWordDataDic()) EXPECT_FALSE(w->IsChrysalis());
    Trace({0, 1, 2});
    Trace({100, 101, 102});
    Trace({200, 201, 202});
    EXPECT_EQ(Journey().StageData.LevelIndex(), 5);
    // The list still holds the entry of the Crumbs level alone; a settled 0 would have added a
    // second one.
    EXPECT_EQ(settled, (std::vector<int>{2})) << "nothing settled for the Initials level";
    EXPECT_FALSE(JourneyHandler::TryShowBoxAnimGuide());
}

TEST_F(JourneyHandlerTest, TheActivityClosingMidLevelTakesTheChrysalisesAway) {
    butterflyOpen = true;
    Start(3);
    ASSERT_EQ(JourneyHandler::RandomBox().size(), 2u);
    // Kept before the list is emptied. The board is not rebuilt, so the pointer can still show
    // that the mark was taken off the word itself.
    JourneyWordData* marked = JourneyHandler::RandomBox()[0];
    butterflyOpen = false;
    JourneyHandler::InitActivityItem();
    EXPECT_TRUE(JourneyHandler::RandomBox().empty());
    EXPECT_FALSE(marked->IsChrysalis());
    // A separate flag from NeedRefreshView: the activity items change while the level goes on.
    EXPECT_TRUE(Journey().NeedRefreshActivityView);
}

TEST_F(JourneyHandlerTest, MainLevelNineteenUnlocksTheJourneyAtOnce) {
    MakeData(18);
    // At 18 the check runs and leaves the journey locked, so the unlock below comes from level 19
    // and not from the mere call.
    JourneyHandler::CheckJourneyUnlock();
    EXPECT_FALSE(Journey().IsJourneyUnlock());
    data->MainPlayDataMgr->StageData.SetLevelIndex(19);
    MainPlayHandler::TryStartGameMode(UIType::Home);  // each opening of main play checks
    EXPECT_TRUE(Journey().IsJourneyUnlock());
    EXPECT_TRUE(Journey().IsOpen) << "the week check ran at once";
    EXPECT_EQ(Journey().StageData.WeekIndex(), 111);
}

TEST_F(JourneyHandlerTest, JourneyBranchesOfTheSharedSenders) {
    Start(4);
    data->CommonDataMgr->SetCurrentGameScr(GameScr::JourneyPlay);
    StoreRoot::Inst->Props->HintCount = 1;
    ASSERT_EQ(PropsHandler::TryBasicUseProp(PropsType::Hint, Journey()).ResultType, UsePropResultType::Success);
    const auto use = Events("prop_use");
    ASSERT_EQ(use.size(), 1u);
    EXPECT_EQ(use[0].params.at("source"), "journey_initials");
    EXPECT_EQ(use[0].params.at("cur_level"), "journey_initials_4");
    EXPECT_EQ(use[0].params.at("level_id"), "I3-1");
    EXPECT_EQ(Journey().RestoreData().HintCount, 1);

    // The hint's own change on the play screen names the level in play; a chest on the map the level just left.
    data->CommonDataMgr->SetCurrentGameScr(GameScr::Journey);
    AnalyzeMgr::SendCoinChange("5coins", Platform::Analyze::CoinsChange::SourceEnum::SourceJourneyChest, 5, 0, 0, 0);
    const auto coins = Events("coins_change");
    ASSERT_EQ(coins.size(), 2u);
    EXPECT_EQ(coins[0].params.at("source"), "hint");
    EXPECT_EQ(coins[0].params.at("cur_level"), "journey_initials_4");
    EXPECT_EQ(coins[1].params.at("source"), "journey_chest");
    EXPECT_EQ(coins[1].params.at("cur_level"), "journey_initials_3");

    // Cleared so that the count below covers this one event alone.
    events.clear();
    AnalyzeMgr::SendGameScrShow(AnalyzeMgr::GameScrShow::ScrNameEnum::ScrNameJourneyInitials,
                                AnalyzeMgr::GameScrShow::SourceEnum::SourceJourneyScr);
    const auto shown = Events("game_scr_show");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].params.at("cur_level"), "journey_initials_4");
    EXPECT_EQ(shown[0].params.at("level_id"), "I3-1");

    EXPECT_TRUE(AnalyzeMgr::IsJourneyInitials());
}

TEST_F(JourneyHandlerTest, TheJourneyExperimentIsStainedOnceUnlocked) {
    std::vector<std::string> stained;
    // The platform is handed over to the manager but writes into the local list through a pointer.
    ABTestManager::Instance().SetPlatformForTests(std::make_unique<test::StainRecordingPlatform>(&stained));
    // Level 20 is past the unlock level, yet nothing has run the unlock check on this new data, so
    // the journey is still locked.
    MakeData(20);
    ab.StainJourney();
    EXPECT_TRUE(stained.empty()) << "locked";
    Journey().SetJourneyUnlockState(true);
    ab.StainJourney();
    EXPECT_EQ(stained, (std::vector<std::string>{"event_journey"}));
    // Drops the recording platform while the list it points to still exists, and leaves the shared
    // manager fresh for other tests.
    ABTestManager::ResetForTests();
}

}  // namespace
}  // namespace game::testing
