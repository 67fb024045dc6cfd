// The dictionary in the whole game booted in process, as a player meets it on level 1: the side bar's book
// opens the found words' definitions (built in for the first hundred levels), the pager swipes one word at a
// time, speak asks the stand-in speech service and the speech channel plays the clip; a silent service gives
// the no-network toast at 2 s; an extra word's chip opens the same page; in Spanish nothing opens.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/GameSettings.h"
#include "core/bundles/AssetBundleMgr.h"
#include "core/data/DataMgr.h"
#include "core/data/GameDictionaryDataMgr.h"
#include "core/data/SettingsDataMgr.h"
#include "core/sound/EngineAudioImpl.h"
#include "core/sound/SoundMgr.h"
#include "e2e/InProcessGame.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "meta/dictionary/DictionaryContent.h"
#include "meta/dictionary/DictionaryItem.h"
#include "meta/dictionary/DictionaryLoopView.h"
#include "meta/dictionary/GameDictionaryHandler.h"
#include "meta/pages/ExtraInfoPage.h"
#include "meta/pages/GameDictionaryPage.h"
#include "platform/speech/TextToSpeechMgr.h"
#include "play/main/MainPlayDataMgr.h"
#include "play/main/MainPlayPage.h"
#include "play/views/LetterView.h"
#include "play/views/PanelView.h"
#include "play/views/SideView.h"
#include "tests/support/LoopbackHttp.h"
#include "tools/wordservice/WordService.h"
#include "ui/bindings/GameDictionaryUI.h"
#include "ui/shell/UIMgr.h"
#include "ui/widgets/UIButton.h"

namespace game {
namespace {

using test::InProcessGame;

// Level 1 of a new player: SHINE down column 4, SPARK down column 2.
constexpr int Shine[] = {4, 404}, Spark[] = {2, 402}, Glory[] = {1, 401};

// Boots the whole game against a speech service on loopback and leaves it on a level 1 board that
// takes touches. Tests find words with Find, open the dictionary with OpenFromSideBar, and read it
// through Dictionary, Showing and PageNo. The page getters look the page up on each call, because
// pages come and go while frames run.
class DictionaryE2ETest : public ::testing::Test {
protected:
    // The order matters: the service must be running before its address can be read, and the
    // overrides must be in place before the game is built and boots.
    void SetUp() override {
        ASSERT_TRUE(speech.Start());
        GameSettings::Override("TextToSpeechHost", speech.Base());
        GameSettings::Override("GoogleApiKey", "stand-in-key-000000000000000000000000000");
        game = std::make_unique<InProcessGame>();
        // An open page is not enough: its opening animation must be over and both the panel and
        // the UI must take input, or the first swipe could be lost.
        ASSERT_TRUE(game->RunUntil([this] {
            return Page() && Page()->IsOpening && !Page()->IsPlaying && Page()->GetPanelView() &&
                   Page()->GetPanelView()->CanTouch() && UIMgr::Inst->InputEnabled();
        }));
    }
    // The game goes first, while the service it may still be talking to is up; the overrides are
    // dropped last so that they do not reach the next test.
    void TearDown() override {
        game.reset();
        speech.Stop();
        GameSettings::Reset();
    }
    // Null until the UI manager exists, so it can be polled from the first frame of the boot.
    MainPlayPage* Page() const {
        return UIMgr::Inst ? UIMgr::Inst->GetPage<MainPlayPage>(UIType::MainPlay, true) : nullptr;
    }
    GameDictionaryPage* Dictionary() const {
        return UIMgr::Inst ? UIMgr::Inst->GetPage<GameDictionaryPage>(UIType::GameDictionary, true) : nullptr;
    }
    // Runs a moment first so that a guide about to open can do so, then polls until no guide is
    // open and input is enabled. With no guide it ends as soon as input is on.
    void PutGuideAway() {
        game->Run(0.05f);
        ASSERT_TRUE(game->RunUntil([] {
            BasePage* guide = UIMgr::Inst->GetPage(UIType::NewbieGuide, true);
            // Closes only a guide that has settled, and not one already closing, since this runs
            // again on each frame of the wait.
            if (guide && guide->IsOpening && !guide->IsPlaying && !guide->IsClosing())
                UIMgr::Inst->ClosePage(UIType::NewbieGuide);
            return UIMgr::Inst->InputEnabled() && !UIMgr::Inst->IsOpen(UIType::NewbieGuide);
        }));
    }
    // The letter must be on screen: value() throws when there is no centre to give.
    engine::Vec2 At(int id) const {
        return engine::UISystem::Of(*game->player).ScreenCentreOf(Page()->GetLetterView(id)->GetNode()).value();
    }
    // Swipes from the first tile of a word to its last. The guide is cleared before, so that it
    // cannot take the swipe, and again after, because finding a word may bring up another.
    void Find(const int (&run)[2]) {
        PutGuideAway();
        game->Swipe(At(run[0]), At(run[1]));
        game->Run(1.5f);
        PutGuideAway();
    }
    // False when the book cannot be clicked or the page is not fully shown within 120 frames,
    // about 2 s at 60 frames a second.
    bool OpenFromSideBar() {
        if (!game->Click(Page()->GetSideView()->dicUIButton->GetNode())) return false;
        return game->RunUntil([] { return InProcessGame::Shown(UIType::GameDictionary); }, 120);
    }
    // Looks the item up by the title word, so it follows the pager; the result can be null and
    // should be checked after a swipe.
    DictionaryItem* Showing() const { return Dictionary()->Content()->ItemShowing(Dictionary()->TitleWord()); }
    std::string PageNo() const { return Dictionary()->Content()->textPageNo->text; }
    // Null when the sound manager does not run on the engine's audio, or while there is no speech
    // source, so callers test it before use.
    engine::AudioSource* SpeechChannel() const {
        auto* audio = dynamic_cast<EngineAudioImpl*>(GameMgr::Inst->SoundMgr->Impl());
        return audio ? audio->SpeechSource() : nullptr;
    }
    // Frames with a little wall time each, so that the loopback reply can come within the page's 2 s.
    template <class F>
    bool RunWithService(F done, int frames) {
        return game->RunUntil(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                return done();
            },
            frames);
    }

    // Declared before the game and so destroyed after it.
    tools::WordService speech;
    std::unique_ptr<InProcessGame> game;
};

TEST_F(DictionaryE2ETest, TheSideBarShowsTheFoundWordsDefinitionsAndSpeaksThem) {
    Find(Shine);
    Find(Spark);
    // The order of finding is the order of the pages, which is why SPARK comes up below as page 2
    // of 2.
    ASSERT_EQ(DataMgr::Inst->MainPlayDataMgr->GetFinishWord(), (std::vector<std::string>{"SHINE", "SPARK"}));
    ASSERT_TRUE(OpenFromSideBar());
    ASSERT_TRUE(game->Screenshot(::testing::TempDir() + "dictionary-side.png"));
    // At the last found word, with every word of the level's definitions built in: nothing was asked of a service.
    EXPECT_EQ(Dictionary()->TitleWord(), "SPARK");
    EXPECT_EQ(PageNo(), "2/2");
    EXPECT_FALSE(Dictionary()->Content()->IsLoading());
    EXPECT_EQ(DataMgr::Inst->GameDictionaryDataMgr->LastRequestLevelName, "2_2");
    // Goes through all words of the level, not just the two found.
    for (const std::string& word : DataMgr::Inst->MainPlayDataMgr->GetAllWords()) {
        std::vector<std::string> defines;
        EXPECT_TRUE(DataMgr::Inst->GameDictionaryDataMgr->TryFindDefinesFromWord(word, defines)) << word;
    }
    ASSERT_NE(Showing(), nullptr);
    const auto lines = Showing()->Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines[0].starts_with("1.(noun) ")) << lines[0];
    EXPECT_FALSE(Dictionary()->Content()->buttonRight->GetNode()->ActiveSelf()) << "the last page";
    EXPECT_TRUE(Dictionary()->Content()->buttonLeft->GetNode()->ActiveSelf());

    // A swipe to the right brings the word before.
    const engine::Vec2 centre = engine::UISystem::Of(*game->player).ScreenCentreOf(Showing()->GetNode()).value();
    game->Swipe(centre, centre + engine::Vec2{500, 0});
    game->Run(1.0f);
    EXPECT_EQ(Dictionary()->TitleWord(), "SHINE");
    EXPECT_EQ(PageNo(), "1/2");
    // The first page rests at 0 and each later one a pitch further left.
    EXPECT_FLOAT_EQ(Dictionary()->Content()->loopView->Content->anchoredPosition().x, 0) << "snapped onto the page";

    // Speak: one request of the stand-in for the title word, the clip on the speech channel.
    ASSERT_NE(Showing(), nullptr);
    ASSERT_TRUE(game->Click(Showing()->speakButton->GetNode()));
    // 110 frames are about 1.8 s of game time, inside the 2 s limit, yet at least 1.1 s of real
    // time for the reply.
    ASSERT_TRUE(RunWithService([&] { return SpeechChannel() && SpeechChannel()->IsPlaying(); }, 110));
    // Comparing the whole list also shows that opening and swiping asked for no speech.
    EXPECT_EQ(speech.SpokenTexts(), std::vector<std::string>{"SHINE"});
    ASSERT_TRUE(SpeechChannel()->Clip());
    EXPECT_GT(SpeechChannel()->Clip()->Samples(), 1000);
    EXPECT_EQ(InProcessGame::ToastText(), "") << "no toast once the word is heard";

    // Closed, the speech cache goes with it.
    ASSERT_TRUE(game->Click(dynamic_cast<GameDictionaryUI*>(Dictionary()->BaseUI)->CloseBtnUIButton->GetNode()));
    ASSERT_TRUE(game->RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::GameDictionary); }, 120));
    EXPECT_TRUE(TextToSpeechMgr::CachedSpeech.empty());
}

TEST_F(DictionaryE2ETest, ASilentSpeechServiceGivesTheNoNetworkToastAtTwoSeconds) {
    Find(Shine);
    ASSERT_TRUE(OpenFromSideBar());
    // Set before the tap, so that the request is accepted but left without an answer.
    speech.SetSpeechMode(tools::StandInMode::Hold);
    ASSERT_TRUE(game->Click(Showing()->speakButton->GetNode()));
    game->Run(1.7f);
    EXPECT_EQ(InProcessGame::ToastText(), "") << "not before 2 s";
    // 1.7 s plus at most 40 frames (about 0.67 s) puts the toast between roughly 1.7 and 2.4 s
    // after the tap.
    ASSERT_TRUE(game->RunUntil([] { return !InProcessGame::ToastText().empty(); }, 40));
    EXPECT_EQ(InProcessGame::ToastText(), "No network connection.");
    speech.ReleaseHeld();
    // The late clip is not played.
    RunWithService([] { return false; }, 30);
    // The wait above never succeeds by design: it spends all 30 frames, at least 0.3 s of real
    // time, so the released reply can arrive first.
    EXPECT_FALSE(SpeechChannel() && SpeechChannel()->IsPlaying());
}

TEST_F(DictionaryE2ETest, ThePagerMovesOnePageASwipeAndSnapsBackUnderAThird) {
    Find(Shine);
    ASSERT_TRUE(OpenFromSideBar());
    EXPECT_EQ(PageNo(), "1/1");
    EXPECT_FALSE(Dictionary()->Content()->buttonLeft->GetNode()->ActiveSelf()) << "one word: no arrows";
    EXPECT_FALSE(Dictionary()->Content()->buttonRight->GetNode()->ActiveSelf());
    UIMgr::Inst->ClosePage(UIType::GameDictionary);
    // The page must be gone before the next swipe, which has to land on the board.
    ASSERT_TRUE(game->RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::GameDictionary); }, 120));

    Find(Spark);
    Find(Glory);
    ASSERT_TRUE(OpenFromSideBar());
    ASSERT_EQ(PageNo(), "3/3");
    DictionaryLoopView* pager = Dictionary()->Content()->loopView;
    const float pitch = pager->Pitch();
    // Three pages rest at 0, -pitch and -2 * pitch; the dictionary opens on the last one.
    const float rest = -2 * pitch;
    ASSERT_FLOAT_EQ(pager->Content->anchoredPosition().x, rest);
    // The game's screen is its 1080 x 1920 canvas: a swipe of a quarter page comes back.
    const engine::Vec2 centre = engine::UISystem::Of(*game->player).ScreenCentreOf(Showing()->GetNode()).value();
    game->Swipe(centre, centre + engine::Vec2{pitch * 0.25f, 0});
    game->Run(1.0f);
    EXPECT_EQ(PageNo(), "3/3") << "under a third: back";
    EXPECT_FLOAT_EQ(pager->Content->anchoredPosition().x, rest);
    // A long fast fling moves exactly one page.
    game->Swipe(centre - engine::Vec2{pitch * 0.3f, 0}, centre + engine::Vec2{pitch * 0.9f, 0}, 2);
    // The finger covered 0.3 + 0.9 = 1.2 pages, yet the content may only go from -2 * pitch to
    // -pitch.
    game->Run(1.0f);
    EXPECT_EQ(PageNo(), "2/3") << "one page, however far";
    EXPECT_EQ(Dictionary()->TitleWord(), "SPARK");
    EXPECT_FLOAT_EQ(pager->Content->anchoredPosition().x, -pitch);
    // The arrows move one page too.
    ASSERT_TRUE(game->Click(Dictionary()->Content()->buttonLeft->GetNode()));
    game->Run(1.0f);
    EXPECT_EQ(PageNo(), "1/3");
    EXPECT_EQ(Dictionary()->TitleWord(), "SHINE");
}

TEST_F(DictionaryE2ETest, AnExtraWordsChipOpensTheDictionaryAndSpanishOpensNothing) {
    Find(Shine);
    // Added straight to the data, without a swipe; it counts as found, so with SHINE the
    // dictionary has two pages.
    DataMgr::Inst->MainPlayDataMgr->AddFindExtraWord("SHIN");
    UIMgr::Inst->OpenPage(UIType::ExtraInfo);
    ASSERT_TRUE(game->RunUntil([] { return InProcessGame::Shown(UIType::ExtraInfo); }, 120));
    auto* extra = UIMgr::Inst->GetPage<ExtraInfoPage>(UIType::ExtraInfo, true);
    ASSERT_FALSE(extra->Items().empty());
    ExtraInfoItem* chip = extra->Items().front();
    ASSERT_EQ(chip->word->text, "SHIN");
    ASSERT_TRUE(game->Click(chip->GetNode()));
    // The tap sets the word at once, before the page is shown, and the page then opens at it.
    EXPECT_EQ(DataMgr::Inst->GameDictionaryDataMgr->CurWord, "SHIN");
    ASSERT_TRUE(game->RunUntil([] { return InProcessGame::Shown(UIType::GameDictionary); }, 120))
        << UIMgr::Inst->IsOpen(UIType::GameDictionary);
    ASSERT_TRUE(game->Screenshot(::testing::TempDir() + "dictionary-chip.png"));
    EXPECT_EQ(Dictionary()->TitleWord(), "SHIN") << "at the chip's word, itself a found word";
    EXPECT_EQ(PageNo(), "2/2");
    ASSERT_NE(Showing(), nullptr);
    EXPECT_FALSE(Showing()->Lines().empty());
    UIMgr::Inst->ClosePage(UIType::GameDictionary);
    // Waits for the full close, or the check in Spanish below could see this old page still open.
    ASSERT_TRUE(game->RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::GameDictionary); }, 120));

    DataMgr::Inst->SettingsDataMgr->SetCurLanguageCode("es");
    DataMgr::Inst->Context().Dictionary->OpenDictionary("", false);
    // Time enough for a page to begin opening, so that the check does not pass merely by being
    // early.
    game->Run(0.5f);
    EXPECT_FALSE(UIMgr::Inst->IsOpen(UIType::GameDictionary));
    DataMgr::Inst->SettingsDataMgr->SetCurLanguageCode("en-US");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The content host on loopback: the build's downloadable bundles by file name.
class DictionaryDownloadE2ETest : public DictionaryE2ETest {
protected:
    // The handler is set before the server starts, and the host override before the base SetUp,
    // which boots the game.
    void SetUp() override {
        // The second group is the file name alone, whatever folders come before it: /a/b/c gives
        // "c".
        content.server.Get(R"(/(.*/)?([^/]+))", [](const httplib::Request& req, httplib::Response& res) {
            auto bytes = engine::Files::ReadAll(std::string(WS_BIN_DIR) + "/../AssetBundleRemote/" +
                                                std::string(req.matches[2]));
            // A bundle that was not built answers 404; the return keeps the empty result from
            // being read.
            if (!bytes) {
                res.status = 404;
                return;
            }
            res.set_content(*bytes, "application/octet-stream");
        });
        content.Start();
        GameSettings::Override("BundleHost", content.Base());
        DictionaryE2ETest::SetUp();
    }
    // The game is taken down first, so its downloads have a host for as long as it lives.
    void TearDown() override {
        DictionaryE2ETest::TearDown();
        content.Stop();
    }
    ::test::LoopbackHttp content{400};
};

TEST_F(DictionaryDownloadE2ETest, OpeningDownloadsTheDictionaryBundlesWhichLaterLookupsRead) {
    Find(Shine);
    const std::string remote = "Remote/Config/Dictionary/Z/E.asset";
    // Being in the catalogue makes the next check mean "known but not here yet" and not "unknown".
    ASSERT_TRUE(AssetBundleMgr::InCatalogue(remote));
    EXPECT_FALSE(AssetBundleMgr::ExistAsset(remote, true)) << "not downloaded yet";
    ASSERT_TRUE(OpenFromSideBar());
    // At 10 ms or more a frame, 600 frames allow at least 6 s of real time for the downloads.
    ASSERT_TRUE(RunWithService([] { return AssetBundleMgr::Loading.empty(); }, 600)) << "the download ends";
    EXPECT_TRUE(AssetBundleMgr::ExistAsset(remote, true));
    EXPECT_GE(content.Paths().size(), 26u) << "one bundle a letter";
    // A level past the built-in hundred finds its words in the downloaded bundles, without a service.
    GameDictionaryHandler::SetCurLevel("9_9");
    DataMgr::Inst->MainPlayDataMgr->StageData.SetLevelIndex(250);
    int calls = 0;
    GameDictionaryHandler::LoadWordDefine({"ZEBRA", "SHINE"}, [&] { ++calls; });
    // No frame runs between the call and this check, so the callback must have come from inside
    // LoadWordDefine.
    EXPECT_EQ(calls, 1) << "at once";
    std::vector<std::string> defines;
    EXPECT_TRUE(DataMgr::Inst->GameDictionaryDataMgr->TryFindDefinesFromWord("ZEBRA", defines));
    EXPECT_TRUE(DataMgr::Inst->GameDictionaryDataMgr->TryFindDefinesFromWord("SHINE", defines));
    EXPECT_EQ(DataMgr::Inst->GameDictionaryDataMgr->LastRequestLevelName, "9_9");
}

}  // namespace
}  // namespace game
