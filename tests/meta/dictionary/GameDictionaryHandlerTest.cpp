// Where a level's definitions come from, against the loopback stand-in word service: the cache first, the
// service for the rest (5 s at most), a failed call leaving the level to be looked up again with only the
// missing words, a late reply for an earlier level cached but never joining the current one, when built-in
// definitions apply, and when the dictionary opens at all.
#include <gtest/gtest.h>

#include <chrono>

#include "core/GameSettings.h"
#include "core/data/DataMgr.h"
#include "core/data/GameDictionaryDataMgr.h"
#include "engine/net/Http.h"
#include "engine/net/Reachability.h"
#include "meta/CommonHandler.h"
#include "meta/dictionary/GameDictionaryHandler.h"
#include "play/main/MainPlayTestEnv.h"
#include "tests/support/LoopbackHttp.h"
#include "tools/wordservice/WordService.h"

namespace game::testing {
namespace {

using tools::StandInMode;

// Each test starts with the service running, the network reachable and the play screen current, so
// a test only has to change the one condition it is about.
class GameDictionaryHandlerTest : public MainPlayTestEnv {
protected:
    void SetUp() override {
        MainPlayTestEnv::SetUp();
        MakeData(2);
        Main().NewGame();
        // A fatal failure here leaves SetUp and skips the test body, but TearDown still runs, so
        // it can meet a service that never started.
        ASSERT_TRUE(service.OpenWordNet(tools::WordNetReader::DefaultFolder, nullptr));
        ASSERT_TRUE(service.Start());
        // The address is read after Start, the same order the failed-call test keeps when it
        // restarts its service.
        GameSettings::Override("DictionaryHost", service.Base());
        engine::Reachability::Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        CommonHandler::DoSetCurrentScr(GameScr::Play);
    }
    void TearDown() override {
        service.Stop();
        // Open requests are aborted before the base TearDown, so none is left to finish against
        // data that is being taken down.
        engine::Http::AbortAll();
        // Reachability is set through a static call and outlives the fixture. One test switches it
        // off, so it is put back for whichever test runs next.
        engine::Reachability::Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        MainPlayTestEnv::TearDown();
    }
    GameDictionaryDataMgr& Dict() { return *data->GameDictionaryDataMgr; }
    // Looks `words` up for `level` and waits (bounded) for the callback.
    bool Lookup(const std::string& level, const std::vector<std::string>& words, int* calls = nullptr) {
        // LoadWordDefine takes no level, so the level has to be set first for the result to be
        // filed under it.
        GameDictionaryHandler::SetCurLevel(level);
        int local = 0;
        int* count = calls ? calls : &local;
        // Read before the load because cached words call back during the call itself. Comparing
        // with the old value also lets a counter that is already above zero be passed in without
        // ending the wait early.
        const int before = *count;
        GameDictionaryHandler::LoadWordDefine(words, [count] { ++*count; });
        // Eight seconds outlast the 5 s limit on the service, so a held reply still reaches its
        // callback within the wait. False means the callback did not come at all.
        return ::test::PollUntil([&] { return *count > before; }, 8000);
    }
    // Keeps the order of the result list, so comparisons with it check the order of the words as
    // well as their presence.
    std::vector<std::string> Shown() {
        std::vector<std::string> out;
        for (const auto& r : Dict().GetWordData().list) out.push_back(r.word);
        return out;
    }

    tools::WordService service;
};

TEST_F(GameDictionaryHandlerTest, AllCachedWordsCallBackAtOnceAndSendNothing) {
    Dict().AddCacheDefines({{"CAT", {"a feline"}}, {"DOG", {"a canine"}}, {"BEE", {"an insect"}}});
    int calls = 0;
    GameDictionaryHandler::SetCurLevel("2_2");
    GameDictionaryHandler::LoadWordDefine({"CAT", "DOG", "BEE"}, [&] { ++calls; });
    EXPECT_EQ(calls, 1) << "during the call";
    EXPECT_EQ(Shown(), (std::vector<std::string>{"CAT", "DOG", "BEE"}));
    EXPECT_EQ(Dict().LastRequestLevelName, "2_2");
    // The same level again keeps its result, whatever words are passed.
    GameDictionaryHandler::LoadWordDefine({"OWL"}, [&] { ++calls; });
    // A kept result still calls back, so a caller may wait for the callback in either case. OWL
    // reaches neither the list nor the service.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Shown().size(), 3u);
    ::test::PollUntil([] { return false; }, 50);
    // The poll above has a condition that is never true, so it is a plain 50 ms wait that gives a
    // request sent by mistake time to arrive.
    EXPECT_EQ(service.WordRequests(), 0);
}

TEST_F(GameDictionaryHandlerTest, TheServiceFillsTheMissingWordsInUpperCase) {
    // With replies in lower case, the upper-case lookups below succeed only if the handler
    // converts the words before storing them.
    service.SetWordMode(StandInMode::LowerCaseWords);
    Dict().AddCacheDefines({{"CAT", {"a feline"}}});
    // Four words, three outcomes: CAT is cached, DOG and BEE come from the service, and QZXJW has
    // no definition there and drops out of the list.
    ASSERT_TRUE(Lookup("2_2", {"CAT", "DOG", "BEE", "QZXJW"}));
    EXPECT_EQ(service.AskedWords(), (std::vector<std::string>{"DOG", "BEE", "QZXJW"})) << "the cached word stays home";
    EXPECT_EQ(Shown(), (std::vector<std::string>{"CAT", "DOG", "BEE"}));
    std::vector<std::string> defines;
    EXPECT_TRUE(Dict().TryFindDefinesFromWord("DOG", defines));
    EXPECT_TRUE(defines.at(0).starts_with("(noun) a member of the genus Canis"));
    EXPECT_FALSE(Dict().TryFindDefinesFromWord("QZXJW", defines)) << "unknown: the no-definition line";
    EXPECT_TRUE(Dict().GetCacheDefines().contains("BEE")) << "cached in upper case";
    // A word without a definition is not a failed call, so the level still counts as looked up.
    EXPECT_EQ(Dict().LastRequestLevelName, "2_2");
}

TEST_F(GameDictionaryHandlerTest, AFailedCallGivesThePartialResultAndALookupAgainOfTheRest) {
    // Each row is one way for the call to fail. With stopped set, the service is shut before the
    // lookup, so the connection fails instead of bringing a bad answer.
    struct Case {
        const char* name;
        StandInMode mode;
        bool stopped;
        const char* missing;  // a word of its own: the cache lives for the run
    } cases[] = {
        {"code 1", StandInMode::CodeOne, false, "DOG"},
        {"HTTP error", StandInMode::HttpError, false, "OWL"},
        {"broken body", StandInMode::BrokenBody, false, "BEE"},
        {"refused", StandInMode::Normal, true, "SUN"},
    };
    for (const Case& c : cases) {
        // A service for each case starts with its own record of asked words and can be stopped
        // without touching the fixture's.
        tools::WordService own;
        ASSERT_TRUE(own.OpenWordNet(tools::WordNetReader::DefaultFolder, nullptr));
        ASSERT_TRUE(own.Start());
        GameSettings::Override("DictionaryHost", own.Base());
        Dict().AddCacheDefines({{"CAT", {"a feline"}}});
        own.SetWordMode(c.mode);
        if (c.stopped) own.Stop();
        const std::string level = std::string("L-") + c.name;
        ASSERT_TRUE(Lookup(level, {"CAT", c.missing})) << c.name;
        EXPECT_EQ(Shown(), std::vector<std::string>{"CAT"}) << c.name << ": what was found still shows";
        // The level must not be recorded here, or the second lookup would keep this partial
        // result, as a repeated level does in the first test.
        EXPECT_EQ(Dict().LastRequestLevelName, "") << c.name << ": to be looked up again";
        if (c.stopped) {
            ASSERT_TRUE(own.Start());
        }
        own.SetWordMode(StandInMode::Normal);
        GameSettings::Override("DictionaryHost", own.Base());
        // Whatever the failed call left in the record is skipped by starting at this count, so
        // only the words of the second lookup are compared.
        const size_t asked = own.AskedWords().size();
        ASSERT_TRUE(Lookup(level, {"CAT", c.missing})) << c.name;
        EXPECT_EQ(Shown(), (std::vector<std::string>{"CAT", c.missing})) << c.name;
        const std::vector<std::string> all = own.AskedWords();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(asked), all.end()),
                  std::vector<std::string>{c.missing})
            << c.name << ": only the missing word goes out again";
        EXPECT_EQ(Dict().LastRequestLevelName, level) << c.name;
        own.Stop();
    }
}

TEST_F(GameDictionaryHandlerTest, AHeldReplyFailsAtFiveSeconds) {
    service.SetWordMode(StandInMode::Hold);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(Lookup("2_2", {"DOG"}));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The lower bound allows 0.2 s of timer error under the 5 s limit. The upper one leaves room
    // for a slow machine yet stays below the 8 s wait in Lookup.
    EXPECT_GE(seconds, 4.8);
    EXPECT_LT(seconds, 7.0);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(Dict().LastRequestLevelName, "");
    service.ReleaseHeld();
}

TEST_F(GameDictionaryHandlerTest, ALateReplyForAnEarlierLevelIsCachedOnly) {
    service.SetWordMode(StandInMode::Hold);
    int early = 0;
    GameDictionaryHandler::SetCurLevel("2_2");
    GameDictionaryHandler::LoadWordDefine({"DOG"}, [&] { ++early; });
    // The first request must have reached the service before the level changes, otherwise there
    // would be no late reply to test.
    ASSERT_TRUE(::test::PollUntil([&] { return service.WordRequests() == 1; }));
    // The next level's lookup completes from the cache meanwhile.
    Dict().AddCacheDefines({{"OWL", {"a bird"}}});
    int later = 0;
    GameDictionaryHandler::SetCurLevel("2_3");
    GameDictionaryHandler::LoadWordDefine({"OWL"}, [&] { ++later; });
    // Checked without polling: the cached word completes during the call while the request for DOG
    // is still open.
    EXPECT_EQ(later, 1);
    // The release has to come within the 5 s limit, since a request that timed out would bring no
    // definition for the cache.
    service.ReleaseHeld();
    // Once no request is active the late reply has been dealt with, so the checks that nothing
    // happened are not simply made too early.
    ASSERT_TRUE(::test::PollUntil([] { return engine::Http::ActiveCount() == 0; }));
    EXPECT_EQ(early, 0) << "the earlier lookup's page is gone: it is not completed";
    EXPECT_EQ(Shown(), std::vector<std::string>{"OWL"}) << "the current result is not joined";
    EXPECT_EQ(Dict().LastRequestLevelName, "2_3");
    EXPECT_TRUE(Dict().GetCacheDefines().contains("DOG")) << "but the answer is kept";
}

TEST_F(GameDictionaryHandlerTest, WithoutNetworkOrServiceTheLookupEndsAtOnce) {
    // The first pass has the network off with the host still set, so reachability alone ends the
    // lookup. The second turns the network on and changes only the host.
    for (bool noHost : {false, true}) {
        engine::Reachability::Set(noHost ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                         : engine::NetworkReachability::NotReachable);
        if (noHost) GameSettings::Override("DictionaryHost", "");
        int calls = 0;
        GameDictionaryHandler::SetCurLevel(noHost ? "A" : "B");
        GameDictionaryHandler::LoadWordDefine({"DOG"}, [&] { ++calls; });
        // The callback comes during the call even though nothing was found, so a waiting page is
        // not left hanging.
        EXPECT_EQ(calls, 1) << noHost;
        EXPECT_EQ(Dict().LastRequestLevelName, "") << noHost;
    }
    EXPECT_EQ(service.WordRequests(), 0);
}

TEST_F(GameDictionaryHandlerTest, BuiltInDefinitionsApplyUpToLevelHundredOnTheMainScreensOnly) {
    // The rows sit on both sides of the limit. On PlayFinish index 101 stands for level 101 - 1 =
    // 100, still inside, and 102 for level 101, outside. The rows with index 5 show that a low
    // number is not enough on other screens.
    struct Case {
        GameScr screen;
        int levelIndex;
        bool local;
    } cases[] = {
        {GameScr::Play, 100, true},        {GameScr::Play, 101, false},
        {GameScr::PlayFinish, 101, true},  // the number has moved on to the next level there
        {GameScr::PlayFinish, 102, false}, {GameScr::JourneyPlay, 5, false},
        {GameScr::Journey, 5, false},      {GameScr::Home, 5, false},
    };
    for (const Case& c : cases) {
        CommonHandler::DoSetCurrentScr(c.screen);
        Main().StageData.SetLevelIndex(c.levelIndex);
        EXPECT_EQ(GameDictionaryHandler::IsLocalExist(), c.local) << static_cast<int>(c.screen) << " " << c.levelIndex;
    }
}

TEST_F(GameDictionaryHandlerTest, ItOpensInEnglishOnlyAtTheLastFoundWord) {
    data->SettingsDataMgr->SetCurLanguageCode("es");
    GameDictionaryHandler::OpenDictionary("CAT", false);
    EXPECT_EQ(Dict().CurWord, "") << "Spanish: nothing opens";
    data->SettingsDataMgr->SetCurLanguageCode("en-US");
    // A regional code such as en-US counts as English.
    GameDictionaryHandler::OpenDictionary("CAT", false);
    EXPECT_EQ(Dict().CurWord, "CAT");
    // An empty word asks for the last found one. With none found, the CAT from the call before is
    // replaced and not kept.
    GameDictionaryHandler::OpenDictionary("", true);
    EXPECT_EQ(Dict().CurWord, "") << "no word found yet";
    Main().AddAnswerFinishWord("DOG");
    Main().AddAnswerFinishWord("BEE");
    // Answers count in the order they were added, so BEE is taken and not DOG.
    GameDictionaryHandler::OpenDictionary("", false);
    EXPECT_EQ(Dict().CurWord, "BEE");
}

}  // namespace
}  // namespace game::testing
