// A main level played through the handlers with no pages: drags as runs of cells, the level's end, the
// level-end interstitial hand-over and a resume in a second process.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/data/SettingsDataMgr.h"
#include "meta/props/PropsHandler.h"
#include "play/main/MainPlayDefine.h"
#include "play/main/MainPlayTestEnv.h"

namespace game::testing {
namespace {

using T = SelectBoxResultType;

class MainLevelFlowTest : public MainPlayTestEnv {
protected:
    void SetUp() override {
        MainPlayTestEnv::SetUp();
        auto note = [this](const char* name) { return Action<>([this, name] { order.push_back(name); }); };
        Messager::Add(MessageCmd::EndMainPlayGameMode, note("EndMainPlayGameMode"));
        Messager::Add(MessageCmd::CloseMainPlay, note("CloseMainPlay"));
        Messager::Add(MessageCmd::OnShowMainPlayFinish, note("OnShowMainPlayFinish"));
        Messager::Add(MessageCmd::MoveNextLevel, Action<int>([this](int level) {
                          order.push_back("MoveNextLevel");
                          movedTo = level;
                      }));
        Messager::Add(MessageCmd::OnDealSelectFinish, Action<SelectResult>([this](const SelectResult& r) {
                          order.push_back("OnDealSelectFinish");
                          results.push_back(r.SelectType);
                          words.push_back(r.Word);
                      }));
        services.butterfly.unlock = [this] { return butterflyOpen; };
        services.chrysalis.settle = [this](int n) { settled += n; };
    }

    void Drag(std::initializer_list<int> cells) {
        SelectInfo info;
        info.word = Cells(cells);
        info.colorIndex = 3;
        MainPlayHandler::DoSelectFinish(info);
    }
    // What a new process sees: the data managers and the save root made again from disk.
    void RestartProcess() {
        MainPlayHandler::Reset();
        data.reset();
        store.Release();
        StoreRoot::SetInst(nullptr);
        Restart();
        store.Init();
        MakeData(0);
    }
    void Tick(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) TimerEvent::Update(0.1f);
    }
    int Count(const char* name) const { return static_cast<int>(std::count(order.begin(), order.end(), name)); }
    // Where the flow left the player: the play screen, or home.
    GameScr Screen() const { return data->CommonDataMgr->CurrentGameScr; }

    std::vector<std::string> order;
    std::vector<T> results;
    std::vector<std::string> words;
    int movedTo = 0;
    int settled = 0;
    bool butterflyOpen = false;
};

TEST_F(MainLevelFlowTest, PlaysAWholeLevelToTheLevelCompletePage) {
    MakeData(2);  // the last level of chapter 1
    const int coins = StoreRoot::Inst->Props->CoinNum;
    MainPlayHandler::TryStartGameMode(UIType::Home);
    ASSERT_EQ(Screen(), GameScr::Play);
    ASSERT_FALSE(Main().IsGameEnd);

    Drag({0, 1, 2});        // CAT
    Drag({0, 1, 2, 3});     // CATS, an extra word
    Drag({3, 2, 1, 0});     // STAC: an extra word backwards does not count
    Drag({2, 1, 0});        // TAC: a found answer backwards stays an error
    Drag({100, 101, 102});  // DOG, the bonus word: two coins
    MainPlayHandler::DoSelectFinish(SelectInfo::Empty());
    EXPECT_EQ(saves, 0);
    order.clear();
    Drag({202, 201, 200});  // EEB: the last answer, dragged backwards

    EXPECT_EQ(results, (std::vector<T>{T::Answer, T::Extra, T::Error, T::Error, T::Answer, T::None, T::Answer}));
    EXPECT_EQ(words.back(), "BEE");
    EXPECT_EQ(order, (std::vector<std::string>{"EndMainPlayGameMode", "MoveNextLevel", "OnDealSelectFinish"}));
    EXPECT_TRUE(Main().IsGameEnd);
    EXPECT_EQ(movedTo, 3);
    EXPECT_EQ(Main().StageData.LevelIndex(), 3);
    EXPECT_EQ(StoreRoot::Inst->Props->CoinNum, coins + 2 + 50) << "bonus word and chapter gift";
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(StoreRoot::Inst->Analyze->TotalLevelFinished, 1);
    const auto gift = Events("coins_change");
    ASSERT_EQ(gift.size(), 2u);
    EXPECT_EQ(gift[0].params.at("source"), "bonus_word");
    EXPECT_EQ(gift[1].params.at("source"), "chapter_reward");
    EXPECT_EQ(gift[1].params.at("change_num"), "50coins");
    const auto clear = Events("level_clear_record");
    ASSERT_EQ(clear.size(), 1u);
    EXPECT_EQ(clear[0].params.at("cur_level"), "2");
    EXPECT_EQ(clear[0].params.at("wrong_num"), "2");
    EXPECT_EQ(clear[0].params.at("extra_word_num"), "1");
    EXPECT_EQ(clear[0].params.at("level_id"), "L2");

    // A late prop or drag cannot end the level twice.
    MainPlayHandler::CheckGameEnd();
    EXPECT_EQ(Count("EndMainPlayGameMode"), 1);

    // No interstitial below level 11: straight to the level-complete page.
    order.clear();
    MainPlayHandler::DoEndModeUIDealWith();
    EXPECT_EQ(order, (std::vector<std::string>{"CloseMainPlay", "OnShowMainPlayFinish"}));

    // The save on disk holds the next level.
    RestartProcess();
    EXPECT_EQ(Main().StageData.LevelIndex(), 3);
    EXPECT_FALSE(Main().CheckRestore()) << "the record still names the finished level";
}

TEST_F(MainLevelFlowTest, NonFinalLevelPaysNoChapterGift) {
    MakeData(3);
    const int coins = StoreRoot::Inst->Props->CoinNum;
    MainPlayHandler::TryStartGameMode(UIType::Home);
    Drag({0, 1, 2});
    Drag({100, 101, 102});
    Drag({200, 201, 202});
    EXPECT_EQ(Main().StageData.LevelIndex(), 4);
    EXPECT_EQ(StoreRoot::Inst->Props->CoinNum, coins + 2);
}

TEST_F(MainLevelFlowTest, ASecondProcessResumesTheHalfPlayedLevel) {
    butterflyOpen = true;
    MakeData(3);
    StoreRoot::Inst->Props->HintCount = 1;
    MainPlayHandler::TryStartGameMode(UIType::Home);
    // Chrysalis words are picked among plain answers: CAT and BEE (DOG is the bonus word).
    ASSERT_EQ(MainPlayHandler::RandomBox().size(), 2u);
    Drag({0, 1, 2});  // CAT carries a chrysalis
    EXPECT_EQ(Main().LevelChrysalisCount(), 1);
    const auto hint = PropsHandler::TryBasicUseProp(PropsType::Hint, Main());
    ASSERT_EQ(hint.ResultType, UsePropResultType::Success);
    ASSERT_TRUE(hint.ResultWordData && hint.ResultWordData->size() == 1);
    const std::string hinted = hint.ResultWordData->front();
    Drag({0, 1, 2, 3});  // CATS
    const int coins = StoreRoot::Inst->Props->CoinNum;
    store.Save();

    RestartProcess();
    MainPlayHandler::TryStartGameMode(UIType::Home);
    EXPECT_TRUE(Main().IsRestore);
    EXPECT_EQ(Main().GetFinishWord(), (std::vector<std::string>{"CAT", "CATS"}));
    const auto& dic = Main().GridData.GetWordDataDic();
    EXPECT_TRUE(dic.Find("CAT")->IsFind);
    EXPECT_TRUE(dic.Find(hinted)->IsHint);
    EXPECT_TRUE(Main().GetExtraByWord("CATS")->IsFind);
    EXPECT_EQ(Main().LevelChrysalisCount(), 1) << "the collected chrysalis stays";
    ASSERT_EQ(MainPlayHandler::RandomBox().size(), 1u) << "one more chrysalis word for the level";
    EXPECT_EQ(MainPlayHandler::RandomBox()[0]->Word, "BEE");
    EXPECT_TRUE(dic.Find("BEE")->IsChrysalis());
    EXPECT_EQ(Main().ComboIndex(), -1) << "a resume starts a new run";
    EXPECT_EQ(StoreRoot::Inst->Props->CoinNum, coins);
    EXPECT_EQ(StoreRoot::Inst->Play->RestoreData.HintCount, 1);

    // Found words judge as repeats after the resume.
    Drag({0, 1, 2});
    EXPECT_EQ(results.back(), T::RepeatAnswer);
    Drag({100, 101, 102});
    Drag({200, 201, 202});
    EXPECT_EQ(Main().StageData.LevelIndex(), 4);
    EXPECT_EQ(settled, 2);
}

TEST_F(MainLevelFlowTest, LeavingForHomeKeepsTheLevelAndALanguageChangeRestartsIt) {
    MakeData(3);
    MainPlayHandler::TryStartGameMode(UIType::Home);
    Drag({0, 1, 2});
    MainPlayHandler::EndGameMode(&UIType::Home);
    EXPECT_TRUE(MainPlayHandler::IsEnding());
    EXPECT_EQ(Count("EndMainPlayGameMode"), 1);
    MainPlayHandler::DoEndModeUIDealWith();
    EXPECT_EQ(Screen(), GameScr::Home);
    EXPECT_EQ(Main().StageData.LevelIndex(), 3) << "leaving does not end the level";

    MainPlayHandler::TryStartGameMode(UIType::Home);
    EXPECT_FALSE(MainPlayHandler::IsEnding());
    EXPECT_TRUE(Main().GridData.GetWordDataDic().Find("CAT")->IsFind) << "the level in memory goes on";

    MainPlayHandler::EndGameMode(&UIType::Home);
    MainPlayHandler::DoEndModeUIDealWith();
    Main().RestoreData().LanguageCode = "xx-XX";  // the level was started in another language
    MainPlayHandler::TryStartGameMode(UIType::Home);
    EXPECT_TRUE(Main().RestoreData().AnswerProgress.empty());
    EXPECT_FALSE(Main().GridData.GetWordDataDic().Find("CAT")->IsFind);
    EXPECT_EQ(Main().RestoreData().LanguageCode, ::game::SettingsDataMgr().CurLanguageCode());
    EXPECT_FALSE(Main().IsGameEnd);
}

TEST_F(MainLevelFlowTest, UnreadableLevelSendsThePlayerHome) {
    MakeData(150);  // no level file holds it
    logs.Clear();
    MainPlayHandler::TryStartGameMode(UIType::Home);
    EXPECT_EQ(Screen(), GameScr::Home) << "no play screen for an empty board";
    EXPECT_TRUE(Main().IsGameEnd);
    EXPECT_FALSE(Main().RestoreData().Config);
    EXPECT_TRUE(logs.Contains("cannot be built; back to home"));
    MainPlayHandler::CheckGameEnd();
    EXPECT_EQ(Count("EndMainPlayGameMode"), 0) << "an empty board is not a finished level";
}

// The ad side's answers; the loading page that shows a ready ad is the page manager's and is played through
// in the game's own tests.
class InterstitialFlowTest : public MainLevelFlowTest {
protected:
    void FinishLevel() {
        MakeData(12);
        levelEndAds.IsCanShowInterstitial = [](int offset) { return 12 + offset >= 11; };
        levelEndAds.IsReady = [this](const std::string&, const std::string& position,
                                     std::function<void(bool)> answer) {
            askedPosition = position;
            readyAnswer = std::move(answer);
        };
        MainPlayHandler::TryStartGameMode(UIType::Home);
        Drag({0, 1, 2});
        Drag({100, 101, 102});
        Drag({200, 201, 202});
        ASSERT_TRUE(Main().IsGameEnd);
        order.clear();
        MainPlayHandler::DoEndModeUIDealWith();
    }
    std::string askedPosition;
    std::function<void(bool)> readyAnswer;
};

TEST_F(InterstitialFlowTest, NotReadyGoesOnAtOnce) {
    FinishLevel();
    EXPECT_EQ(askedPosition, "level_end");
    EXPECT_EQ(Events("ad_show_timing").size(), 1u);
    readyAnswer(false);
    EXPECT_EQ(Count("OnShowMainPlayFinish"), 1);
}

TEST_F(InterstitialFlowTest, AReadyAdWithNoPageToShowItGoesOnAtOnce) {
    FinishLevel();
    readyAnswer(true);
    EXPECT_EQ(Count("OnShowMainPlayFinish"), 1);
}

TEST_F(InterstitialFlowTest, ASilentReadyCheckIsWaitedForOnlyABoundedTime) {
    FinishLevel();
    Tick(MainPlayDefine::InterstitialAnswerTimeout - 0.5f);
    EXPECT_EQ(Count("OnShowMainPlayFinish"), 0);
    Tick(1.0f);
    EXPECT_EQ(Count("OnShowMainPlayFinish"), 1);
    // An answer after the time-out changes nothing.
    readyAnswer(true);
    EXPECT_EQ(Count("OnShowMainPlayFinish"), 1);
}

}  // namespace
}  // namespace game::testing
