// Journey levels played through the handlers with no pages: the week opened at start-up, a Crumbs level and
// an Initials level from start to the map, and a half-played level resumed by a second process.
#include <gtest/gtest.h>

#include <algorithm>

#include "journey/JourneyArg.h"
#include "journey/JourneyTestEnv.h"
#include "meta/props/PropsHandler.h"

namespace game::testing {
namespace {

using T = SelectBoxResultType;

// The fixture turns what the journey code does into plain lists: messages, page openings and
// returns to the map go by name into one ordered log, while select verdicts and settled counts
// have lists of their own. The tests drive JourneyHandler directly with traced words, then compare
// those lists, the journey data and the logged events. RestartProcess rebuilds the managers and
// the save root between two phases of a test, so what is checked after it has to come through the
// save. Tests clear a list before the phase they want to measure.
class JourneyLevelFlowTest : public JourneyTestEnv {
protected:
    void SetUp() override {
        JourneyTestEnv::SetUp();
        auto note = [this](const char* name) { return Action<>([this, name] { order.push_back(name); }); };
        Messager::Add(MessageCmd::EndJourneyPlayGameMode, note("EndJourneyPlayGameMode"));
        Messager::Add(MessageCmd::CloseJourneyPlay, note("CloseJourneyPlay"));
        Messager::Add(MessageCmd::OnShowJourneyPlayFinish, note("OnShowJourneyPlayFinish"));
        Messager::Add(MessageCmd::JourneyMoveNextLevel,
                      Action<int>([this](int) { order.push_back("JourneyMoveNextLevel"); }));
        Messager::Add(MessageCmd::OnDealJourneySelectFinish,
                      Action<Journey::SelectResult>([this](const Journey::SelectResult& r) {
                          order.push_back("OnDealSelectFinish");
                          results.push_back(r.SelectType);
                      }));
        InstallHooks();
    }
    // Kept apart from SetUp because RestartProcess installs these hooks again, while the message
    // listeners are added in SetUp alone.
    void InstallHooks() {
        pageOpener.opened = [this](const UIType& type, const PageArg*) {
            // Page types are told apart by address, so the opening of another page leaves no entry
            // in the log.
            if (&type == &UIType::JourneyPlay) order.push_back("OpenJourneyPlay");
        };
        onHomeExit = [this](HomeType, const PageArg* arg) {
            // A null argument or one of another type makes the cast null and is logged as "Map";
            // "MapAfterLevel" needs a JourneyArg with IsFinishLevel set.
            auto* journey = dynamic_cast<const JourneyArg*>(arg);
            order.push_back(journey && journey->IsFinishLevel ? "MapAfterLevel" : "Map");
        };
        services.butterfly.unlock = [] { return true; };
        services.chrysalis.settle = [this](int n) { settled.push_back(n); };
        services.dictionary.set = [this](const std::string& key) { dictionary = key; };
    }
    // A new player just past main level 18, in the journey group, on the device clock's day.
    void NewJourneyPlayer() {
        // Set before MakeData, so the data managers are built with the journey already unlocked.
        StoreRoot::Inst->Journey->IsJourneyUnlock = true;
        MakeData(20);
        Journey().SetRandom(&journeyRandom);
    }
    // What a new process sees: the data managers and the save root made again from disk.
    void RestartProcess() {
        // Tears down from the users to what they use: handler state, data managers, store, then
        // save root. The store is initialised before MakeData so the new managers find the loaded
        // save. No save is asked for here, so a test must have its progress on disk before calling
        // this.
        JourneyHandler::Reset();
        data.reset();
        store.Release();
        StoreRoot::SetInst(nullptr);
        Restart();
        store.Init();
        MakeData(0);
        Journey().SetRandom(&journeyRandom);
        InstallHooks();
    }
    void TraceWord(const std::string& word, bool backwards = false) {
        const auto& cells = Word(word)->LetterIdList;
        Journey::SelectInfo info;
        std::u16string text;
        for (size_t i = 0; i < cells.size(); ++i) {
            // Backwards reads the same cells from the last to the first: CAT is handed over as
            // TAC, as a finger dragging the other way would spell it. Both lookups expect the word
            // to be in the current level; at() throws on an unknown cell id.
            const LetterData* cell = Journey().PanelData.LettersDic.at(cells[backwards ? cells.size() - 1 - i : i]);
            info.connectList.push_back(cell);
            text += cell->Letter;
        }
        info.word = engine::utf16::ToUtf8(text);
        info.colorIndex = 2;
        JourneyHandler::DoSelectFinish(info);
    }
    // The level's end on the play page: no interstitial is due, so the map follows a short pause.
    void CloseThePage() {
        JourneyHandler::DoEndModeUIDealWith();
        // Ten steps of 0.05 advance the timers by half a second, which has to cover the pause
        // before the map.
        for (int i = 0; i < 10; ++i) TimerEvent::Update(0.05f);
    }
    int Count(const char* name) const { return static_cast<int>(std::count(order.begin(), order.end(), name)); }

    std::vector<std::string> order;
    std::vector<T> results;
    std::vector<int> settled;
    std::string dictionary;
};

TEST_F(JourneyLevelFlowTest, AWeekOpensAndACrumbsLevelIsPlayedToTheMap) {
    NewJourneyPlayer();
    ASSERT_TRUE(Journey().IsOpen);
    EXPECT_EQ(Journey().StageData.LevelIndex(), 1);
    EXPECT_TRUE(Journey().CanShowRedDot);
    JourneyHandler::TryStartGameMode();
    EXPECT_EQ(order, (std::vector<std::string>{"OpenJourneyPlay"}));
    EXPECT_EQ(data->CommonDataMgr->CurrentGameScr, GameScr::JourneyPlay);
    EXPECT_EQ(Journey().RestoreData().Config->id, "C6-0") << "a new player's first Crumbs level";
    EXPECT_EQ(Journey().PlayCrumbsCount(), 1);
    EXPECT_EQ(dictionary, "J111_1") << "journey level names never meet the main levels' own";
    EXPECT_EQ(JourneyHandler::RandomBox().size(), 2u);

    TraceWord("CAT", true);
    TraceWord("ART");
    data->CommonDataMgr->SetCurrentGameScr(GameScr::JourneyPlay);
    // A single hint in stock; its use is the "1" expected as hint_num in the level's record.
    StoreRoot::Inst->Props->HintCount = 1;
    const auto hint = PropsHandler::TryBasicUseProp(PropsType::Hint, Journey());
    ASSERT_EQ(hint.ResultType, UsePropResultType::Success);
    ASSERT_EQ(hint.ResultWordData->size(), 1u);
    const std::string hinted = hint.ResultWordData->front();
    // A journey hint shows the whole word (a chrysalis box keeps its tag).
    EXPECT_FALSE(Word(hinted)->IsUnderline);
    EXPECT_EQ(Word(hinted)->ShowWord.find('_'), std::string::npos) << Word(hinted)->ShowWord;
    JourneyHandler::DoSelectFinish(Drag({0, 1, 2, 3}));  // CATS, an extra word along the top row
    order.clear();
    // CAT and ART are already found and the hint may have changed another word, so each word's
    // state is asked first. The log was cleared just above, so the counts below belong to this
    // last stretch.
    for (const char* w : {"CAT", "ART", "TEA", "DOG"})
        if (!Word(w)->IsFind) TraceWord(w);

    EXPECT_EQ(Count("EndJourneyPlayGameMode"), 1);
    EXPECT_EQ(Count("JourneyMoveNextLevel"), 1);
    EXPECT_TRUE(Journey().IsGameEnd);
    // The index moves on as soon as the level ends, before the page closes, yet the record below
    // still names level 1, the one just played.
    EXPECT_EQ(Journey().StageData.LevelIndex(), 2);
    EXPECT_EQ(settled, (std::vector<int>{2}));
    // This one save, made by the level's end, is what the restart below reads back.
    EXPECT_EQ(saves, 1);
    const auto clear = Events("level_clear_record");
    ASSERT_EQ(clear.size(), 1u);
    EXPECT_EQ(clear[0].params.at("cur_level"), "journey_crumbs_1");
    EXPECT_EQ(clear[0].params.at("hint_num"), "1");
    EXPECT_EQ(clear[0].params.at("level_id"), "C6-0");

    order.clear();
    CloseThePage();
    EXPECT_EQ(order, (std::vector<std::string>{"CloseJourneyPlay", "OnShowJourneyPlayFinish", "MapAfterLevel"}));

    // The save on disk holds the next level of the week.
    RestartProcess();
    EXPECT_EQ(Journey().StageData.LevelIndex(), 2);
    EXPECT_EQ(Journey().PlayCrumbsCount(), 1);
    EXPECT_FALSE(Journey().CheckRestore());
    EXPECT_TRUE(Journey().IsOpen);
}

TEST_F(JourneyLevelFlowTest, AnInitialsLevelEndsAfterItsCountAndASecondProcessResumesItHalfPlayed) {
    // Starts on level 2 with one Crumbs level already counted, which is why the count is still 1
    // after the resume.
    MakeJourney(2, 1);
    JourneyHandler::TryStartGameMode();
    ASSERT_EQ(Journey().CurrentJourneyType(), JourneyType::Initials);
    EXPECT_TRUE(JourneyHandler::RandomBox().empty()) << "no chrysalis on an Initials level";
    TraceWord("BAT");
    JourneyHandler::DoSelectFinish(Drag({0, 1, 2, 3}));  // BATS, an extra word
    // A copy, like the strings in shown, because the restart destroys the managers that hold the
    // originals.
    const auto revealed = Journey().RestoreData().CrumbsBoxId;
    std::map<std::string, std::string> shown;
    for (const JourneyWordData* w : Journey().GridData.GetWordDataDic()) shown[w->Word] = w->ShowWord;
    const float time = 42.5f;
    JourneyHandler::UpdateGameTime(time);
    JourneyHandler::DoShuffle();
    store.Save();  // the app goes to the background

    RestartProcess();
    JourneyHandler::TryStartGameMode();
    EXPECT_TRUE(Journey().IsRestore);
    // Finished words include the extra word BATS; the shown words checked below hold the answer
    // BAT alone.
    EXPECT_EQ(Journey().GetFinishWord(), (std::vector<std::string>{"BAT", "BATS"}));
    EXPECT_EQ(Journey().RestoreData().CrumbsBoxId, revealed);
    for (const JourneyWordData* w : Journey().GridData.GetWordDataDic()) EXPECT_EQ(w->ShowWord, shown.at(w->Word));
    EXPECT_FLOAT_EQ(Journey().RestoreData().Time, time);
    EXPECT_TRUE(Journey().RestoreData().IsShuffle);
    EXPECT_EQ(Journey().GetShowWord(), (std::vector<std::string>{"BAT"}));
    EXPECT_EQ(Journey().PlayCrumbsCount(), 1) << "a resume starts nothing new";

    // Drops the verdicts from before the restart, leaving just the three traces that follow.
    results.clear();
    // BAT was found before the restart, so it is a repeat and adds nothing. BEE, traced backwards
    // as EEB, and BOX bring the answers from one to three, which ends the level.
    TraceWord("BAT");
    TraceWord("BEE", true);
    TraceWord("BOX");
    EXPECT_EQ(results, (std::vector<T>{T::RepeatAnswer, T::Answer, T::Answer}));
    EXPECT_TRUE(Journey().IsGameEnd) << "three of four answers end an Initials level";
    EXPECT_EQ(Journey().StageData.LevelIndex(), 3);
    EXPECT_TRUE(settled.empty());
    const auto clear = Events("level_clear_record");
    ASSERT_EQ(clear.size(), 1u);
    EXPECT_EQ(clear[0].params.at("source"), "journey_initials");
    EXPECT_EQ(clear[0].params.at("cur_level"), "journey_initials_2");
    // The extra word is BATS, traced before the restart, so its count came through the save.
    EXPECT_EQ(clear[0].params.at("extra_word_num"), "1");
    // The restored 42.5 seconds in milliseconds; the test adds no game time after the resume.
    EXPECT_EQ(clear[0].params.at("pass_time"), "42500");
    order.clear();
    CloseThePage();
    EXPECT_EQ(Count("MapAfterLevel"), 1);

    // Level 3 is the player's second Crumbs level: the introductory file's next record.
    JourneyHandler::TryStartGameMode();
    // The record follows the Crumbs levels started, not the week's level: the first start gave
    // C6-0 with a count of 1, this one gives C6-1 with a count of 2.
    EXPECT_EQ(Journey().RestoreData().Config->id, "C6-1");
    EXPECT_EQ(Journey().PlayCrumbsCount(), 2);
}

}  // namespace
}  // namespace game::testing
