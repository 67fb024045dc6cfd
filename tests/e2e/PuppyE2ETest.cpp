// The puppy in the whole game: its half-daily reward announced on the home background, claimed with a tap
// and paid into the save; its welcome once a run; and its lines on the main play screen.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/LocaleMgr.h"
#include "core/data/DataMgr.h"
#include "e2e/InProcessGame.h"
#include "engine/native/DeviceLog.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UISystem.h"
#include "meta/pages/BackgroundPage.h"
#include "meta/pages/HomePage.h"
#include "meta/pages/PuppyDailyRewardPage.h"
#include "meta/pages/TopPage.h"
#include "play/main/MainPlayDataMgr.h"
#include "play/main/MainPlayHandler.h"
#include "play/main/MainPlayPage.h"
#include "play/main/WordData.h"
#include "play/views/LetterView.h"
#include "ui/bindings/BackgroundUI.h"
#include "ui/bindings/HomeUI.h"
#include "ui/bindings/PuppyDailyRewardUI.h"
#include "ui/bindings/TopUI.h"
#include "ui/effects/PfxMgr.h"
#include "ui/effects/PropFlyPfx.h"
#include "ui/framework/UILayer.h"
#include "ui/shell/UIMgr.h"
#include "ui/widgets/ChatBarItem.h"
#include "ui/widgets/PuppyController.h"

using namespace game;

using engine::DateTime;
using game::test::InProcessGame;

namespace {

// Midnight of the test day, from which the tests count their clock times. Half-days turn at noon
// and midnight: nine o'clock and five past twelve fall in different halves, so a reward is due,
// while nine and ten share one, so none is.
const DateTime kDay = DateTime::FromParts(2026, 4, 10);

// Whether `text` is the translation of one of stem1 .. stemN.
bool OneOf(const std::string& text, const std::string& stem, int n) {
    // Counts from 1 up to and including n. The match is exact and in the language set at the
    // moment of the call, and an empty text never counts as a line, even if a translation is empty
    // too.
    for (int i = 1; i <= n; ++i)
        if (!text.empty() && text == LocaleMgr::TranslateFromLocaleKey(stem + std::to_string(i))) return true;
    return false;
}

// Looked up afresh on each call, as are the helpers built on it, because one test may run several
// games one after another and a kept pointer would belong to the earlier one.
BackgroundPage* Background() {
    return UIMgr::Inst->GetBackgroundPage();
}
PuppyController* HomePuppy() {
    return Background()->Puppy();
}
ChatBarItem* HomeBubble() {
    return HomePuppy()->chatBarItem;
}
engine::Node* HomePuppyBody() {
    return Background()->UI()->PuppyGo->FindChild("Body");
}
// The coins in the stock, not the number on the counter; the two differ while coins are still
// flying.
int Coins() {
    return StoreRoot::Inst->Props->CoinNum;
}
int Hints() {
    return StoreRoot::Inst->Props->HintCount;
}
// Counts the logged events with exactly this name whose parameters, written out as JSON, contain
// the fragment anywhere, in a key or a value. To match a whole string value, pass its quotes too.
// The expected totals rely on the log starting anew with each game.
size_t Events(const std::string& name, const std::string& fragment) {
    size_t n = 0;
    for (const auto& l : engine::native::DeviceLog::Lines())
        n += l["kind"] == "event" && l["name"] == name && l["params"].dump().find(fragment) != std::string::npos;
    return n;
}

// A returning player at level 5 whose last puppy reward fell due at `lastReward`.
struct Returning {
    InProcessGame game;
    // The setup callback writes the save before home appears, so the greeting or reward is already
    // decided from these values. `today` is the number of levels played today and `barked` the
    // level count at which the puppy last spoke; the session time is set to `now` so that both
    // belong to the current day.
    explicit Returning(DateTime now, DateTime lastReward, const std::string& dir = "", int today = 0, int barked = 0)
        : game(now, nullptr, dir) {
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function, which
        // gtest cannot do in a constructor.
        EXPECT_TRUE(game.ReachHome([&](StoreRoot& save) {
            save.Play->LevelIndex = 5;
            save.Props->CoinNum = 300;
            save.PuppyReward->TimeOfLastEnterHomePage = lastReward;
            save.Play->TodayLevelCount = today;
            save.Play->TimeOfLastSessionForPuppy = now;
            save.PuppyReward->TodayBarkedLevelCount = barked;
        }));
        game.Run(1.0f);  // the greeting's line has scaled in
    }
};

std::string NewDir() {
    // mkdtemp writes the unique name over the X's in place, so this must be a writable array and
    // not a pointer to a literal. The returned string is a copy that outlives the array; the
    // caller removes the directory.
    char tmpl[] = "/tmp/ws-puppy-XXXXXX";
    return mkdtemp(tmpl);
}

}  // namespace

// The screen height of the lowest drawn row of an image that fills its rectangle, in pixels from the bottom.
static float InkBottom(engine::Player& player, engine::Node* node) {
    const engine::Rect onScreen = test::ScreenRectOf(player, node);
    const auto* image = node->GetComponent<engine::Image>();
    // Without a picture to read, the bottom of the rectangle stands in for the lowest drawn row.
    if (!image || !image->sprite || !image->sprite->texture) return onScreen.yMin();
    const engine::Sprite& s = *image->sprite;
    // Row 0 is the sprite's bottom, so the first hit is the lowest ink. Every second column is
    // enough to find a letter's edge, and the alpha limit skips faint fringes. The sprite's own
    // offset is added because it may be one part of a larger texture.
    for (int row = 0; row < static_cast<int>(s.rect.height); ++row)
        for (int col = 0; col < static_cast<int>(s.rect.width); col += 2)
            if (s.texture->PixelAt(static_cast<int>(s.rect.x) + col, static_cast<int>(s.rect.y) + row).a > 0.2f)
                return onScreen.yMin() + onScreen.height * static_cast<float>(row) / s.rect.height;
    return onScreen.yMin();
}

// The reward dialog's puppy stands on its title, under home's logo, at both phone heights (at 1080 x 1920 it
// stood over the logo's letters), and the dialog stays clear of the bottom bar.
TEST(Puppy, TheRewardDialogsPuppyStandsUnderTheLogoAtEveryHeight) {
    for (const int height : {1920, 2340}) {
        SCOPED_TRACE(height);
        InProcessGame game(kDay.AddHours(12).AddMinutes(5));
        // The size is set before home is reached, so that the pages are laid out for it from the
        // start.
        game.player->SetScreenSize(1080, height);
        ASSERT_TRUE(game.ReachHome([&](StoreRoot& save) {
            save.Play->LevelIndex = 300;
            save.Play->HasShowNewbieLast = true;
            save.Journey->IsJourneyUnlock = true;
            save.PuppyReward->TimeOfLastEnterHomePage = kDay.AddHours(9);
            save.Play->TimeOfLastSessionForPuppy = kDay.AddHours(12).AddMinutes(5);
        }));
        game.Run(1.0f);
        // A reward is pending here, so a tap on the puppy opens the dialog instead of drawing a
        // touch line.
        ASSERT_TRUE(game.Click(HomePuppyBody()));
        ASSERT_TRUE(game.RunUntil([] { return InProcessGame::Shown(UIType::PuppyDailyReward); }, 120));
        // Gives the dialog time to settle, since its rectangles are measured next.
        game.Run(0.5f);
        PuppyDailyRewardUI* ui = UIMgr::Inst->GetPage<PuppyDailyRewardPage>(UIType::PuppyDailyReward, true)->UI();
        engine::Node* logo = UIMgr::Inst->GetPage<HomePage>(UIType::Home, true)->UI()->GameLogoGo;
        ASSERT_TRUE(logo->ActiveInHierarchy());
        const engine::Rect puppy = test::ScreenRectOf(*game.player, ui->PuppyGo);
        // Screen heights grow upwards, so the puppy's top must not pass the logo's lowest ink. The
        // ink is used and not the logo's rectangle, whose empty margin the puppy may enter.
        EXPECT_LE(puppy.yMax(), InkBottom(*game.player, logo)) << "the puppy over the logo's picture";
        EXPECT_FALSE(test::Overlap(puppy, test::ScreenRectOf(*game.player, ui->TitleGo))) << "over its title";
        const engine::Rect claim = test::ScreenRectOf(*game.player, ui->ClaimBtnGo);
        ASSERT_TRUE(UIMgr::Inst->IsOpen(UIType::HomeNavigation));
        engine::Node* bar = UIMgr::Inst->GetPage(UIType::HomeNavigation, true)->GetNode()->FindChild("Content");
        ASSERT_TRUE(bar && bar->FindChild("Bar"));
        // Measured on the bar's own node and not on the whole navigation page. The claim button
        // must keep 24 pixels above this edge and the panel around it 20.
        const float barTop = test::ScreenRectOf(*game.player, bar->FindChild("Bar")).yMax();
        EXPECT_GE(claim.yMin(), barTop + 24) << "the claim button keeps clear of the bottom bar";
        engine::Node* panel = ui->ClaimBtnGo->Parent();
        EXPECT_GE(test::ScreenRectOf(*game.player, panel).yMin(), barTop + 20) << "and so does the dialog";
    }
}

// Home's bubble with the longest of its lines in each language at both phone heights: a line that wraps
// keeps letters of at least the share of full size the bubble allows, every letter stays inside the bubble,
// and the bubble stays under the logo's picture and above the puppy's head.
TEST(Puppy, HomesBubbleFitsItsLongestLineUnderTheLogoAtEveryHeight) {
    for (const int height : {1920, 2340}) {
        for (const char* lang : {"en-US", "es", "id", "pt", "ru"}) {
            SCOPED_TRACE(std::string(lang) + " at " + std::to_string(height));
            LocaleMgr::SetLanguageCode(lang);
            InProcessGame game(kDay.AddHours(12).AddMinutes(5));
            game.player->SetScreenSize(1080, height);
            ASSERT_TRUE(game.ReachHome([&](StoreRoot& save) {
                save.Play->LevelIndex = 5;
                // Noon and five past noon share a half-day, so no reward is pending and the bubble
                // is free for the line under test.
                save.PuppyReward->TimeOfLastEnterHomePage = kDay.AddHours(12);
            }));
            // Set a second time after startup, so that the lines collected below are in this
            // language whatever startup chose.
            LocaleMgr::SetLanguageCode(lang);
            // The longest line the home puppy says.
            std::string longest;
            for (const char* stem :
                 {"Welcome_Dialogue_Content_", "Daily_Reward_Dialogue_Content_", "Touch_Dialogue_Content_"})
                for (int i = 1; i <= 11; ++i) {
                    // Eleven covers the longest of the three sets; the others end at ten. A key
                    // without a translation comes back containing its own stem, and the check on
                    // the stem keeps such a key from being taken as the longest line.
                    const std::string line = LocaleMgr::TranslateFromLocaleKey(stem + std::to_string(i));
                    if (line.size() > longest.size() && line.find(stem) == std::string::npos) longest = line;
                }
            ASSERT_FALSE(longest.empty());
            // Shown directly, in place of the greeting, because in normal play the line is picked
            // from a set and the longest might not come up.
            HomePuppy()->ShowTip(longest, 5, true, 0);
            game.Run(1.0f);
            ChatBarItem* bubble = HomeBubble();
            ASSERT_TRUE(bubble->IsShown());
            engine::Text* text = bubble->desc;
            // Brings the layout up to date, since the font size and the text's measurements read
            // below come from it.
            text->ForceMeshUpdate();
            EXPECT_GE(text->fontSizeUsed(), text->fontSize * ChatBarItem::kKeepOneLine) << longest;
            const engine::Rect bg = test::ScreenRectOf(*game.player, bubble->bg->GetNode());
            const engine::Rect box = text->GetNode()->GetComponent<engine::RectTransform>()->rect();
            // Both sizes are in the text's local units, so the screen height plays no part here;
            // the small allowance absorbs rounding.
            EXPECT_LE(text->textInfo().height, box.height + 1e-3f) << longest;
            EXPECT_LE(text->textInfo().width, box.width + 1e-3f) << longest;
            const engine::Rect words = test::ScreenRectOf(*game.player, text->GetNode());
            // Two opposite corners are enough, as both rectangles are upright.
            EXPECT_TRUE(bg.Contains({words.xMin(), words.yMin()}) && bg.Contains({words.xMax(), words.yMax()}))
                << "the words inside the bubble";
            // Screen pixels per local unit. If a box 100 units high covers 150 pixels, the scale
            // is 1.5 and the 80 units allowed below become 120 pixels. The allowance lets the
            // bubble dip into the top of the body's rectangle without counting as on the head.
            const float scale = words.height / box.height;
            EXPECT_LE(bg.yMax(),
                      InkBottom(*game.player, UIMgr::Inst->GetPage<HomePage>(UIType::Home, true)->UI()->GameLogoGo))
                << "the bubble over the logo's picture";
            EXPECT_GE(bg.yMin(), test::ScreenRectOf(*game.player, HomePuppyBody()).yMax() - 80 * scale)
                << "the bubble down on the puppy's head";
        }
    }
    // The language is shared by the whole process, so it is put back for the tests that follow.
    LocaleMgr::SetLanguageCode("en-US");
}

// Two games share one save directory. The first is destroyed at the end of its block, so whatever
// the second knows about the reward and the balances has come from disk.
TEST(Puppy, ADueRewardIsAnnouncedAtHomeClaimedWithATapAndKeptInTheSave) {
    const std::string dir = NewDir();
    {
        Returning at(kDay.AddHours(12).AddMinutes(5), kDay.AddHours(9), dir);
        ChatBarItem* bubble = HomeBubble();
        ASSERT_TRUE(bubble->IsShown());
        EXPECT_TRUE(OneOf(bubble->Text(), "Daily_Reward_Dialogue_Content_", 10)) << bubble->Text();
        EXPECT_TRUE(bubble->redDot->ActiveSelf());
        const DateTime announced = StoreRoot::Inst->PuppyReward->TimeOfLastEnterHomePage;
        EXPECT_GE(announced, kDay.AddHours(12).AddMinutes(5)) << "the half-day is spent when the reward is announced";
        EXPECT_LT(announced, kDay.AddHours(12).AddMinutes(6));
        // Ten times as long as a welcome stays, so a reward line with an ordinary time limit would
        // be gone by now.
        at.game.Run(30);
        EXPECT_TRUE(bubble->IsShown()) << "the reward line waits for its tap";

        // Read before the tap on the puppy, because that tap already pays the reward; the dialog's
        // claim button only closes it and starts the effects.
        const int coins = Coins(), hints = Hints();
        ASSERT_TRUE(at.game.Click(HomePuppyBody()));
        ASSERT_TRUE(at.game.RunUntil([] { return InProcessGame::Shown(UIType::PuppyDailyReward); }, 120));
        auto* dialog = UIMgr::Inst->GetPage<PuppyDailyRewardPage>(UIType::PuppyDailyReward, true);
        ASSERT_TRUE(dialog->Arg() && dialog->Arg()->DailyReward);
        // The row is chosen by the game, so the test reads it and derives each expectation from
        // it. It is copied because the dialog is closed further down.
        const ConfPuppyDailyReward row = *dialog->Arg()->DailyReward;
        EXPECT_EQ(Coins(), coins + row.Coin) << "paid when claimed, before the dialog closes";
        // Coins win over hints: a row with 20 coins and 1 hint pays 20 coins and no hint, although
        // both icons show. A hint is paid only when the row has no coins.
        EXPECT_EQ(Hints(), hints + (row.Coin > 0 ? 0 : row.Hint));
        PuppyDailyRewardUI* ui = dialog->UI();
        EXPECT_EQ(ui->CoinIconGo->ActiveSelf(), row.Coin > 0);
        EXPECT_EQ(ui->HintIconGo->ActiveSelf(), row.Hint > 0);
        EXPECT_EQ(ui->CountTextText->text, "x" + std::to_string(row.Coin > 0 ? row.Coin : row.Hint));
        EXPECT_FALSE(GameMgr::Inst->DataMgr->PuppyDataMgr->HasPuppyDailyReward());
        at.game.Run(0.3f);
        EXPECT_FALSE(bubble->IsShown());
        EXPECT_EQ(Events("durod_feedback", "home_scr"), 1u);
        EXPECT_EQ(Events("coins_change", "daily_reward"), row.Coin > 0 ? 1u : 0u);

        ASSERT_TRUE(at.game.Click(ui->ClaimBtnGo));
        ASSERT_TRUE(at.game.RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::PuppyDailyReward); }, 120));
        // The dialog closes before the last coins land, and the counter follows them, so it is
        // compared only after this pause.
        at.game.Run(2.0f);
        EXPECT_EQ(UIMgr::Inst->GetTopPage()->UI()->CoinNumText->text, std::to_string(Coins()))
            << "the counter has caught up with the coins";

        // A tap with nothing pending: the resting puppy answers with a touch line.
        ASSERT_TRUE(at.game.Click(HomePuppyBody()));
        at.game.Run(0.8f);
        EXPECT_TRUE(OneOf(bubble->Text(), "Touch_Dialogue_Content_", 10)) << bubble->Text();
        EXPECT_FALSE(bubble->redDot->ActiveSelf());
        EXPECT_FALSE(InProcessGame::Shown(UIType::PuppyDailyReward));

        at.game.player->SendPause(true);  // the app goes to the background: the game saves
        // Reads the file itself, so the comparisons below show that the balances were written and
        // not merely held in memory.
        const auto saved = at.game.SavedOnDisk();
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->Props->CoinNum, Coins());
        EXPECT_EQ(saved->Props->HintCount, Hints());
        // Still the time of the announcement: neither the claim nor the later tap moved it, which
        // is what keeps the next start from paying twice in one half-day.
        EXPECT_EQ(saved->PuppyReward->TimeOfLastEnterHomePage, announced);
    }
    {
        // The next start in the same half-day: a welcome, not a reward.
        InProcessGame again(kDay.AddHours(12).AddMinutes(30), nullptr, dir);
        // The empty callback leaves the loaded save as the first game wrote it.
        ASSERT_TRUE(again.ReachHome([](StoreRoot&) {}));
        again.Run(1.0f);
        ChatBarItem* bubble = HomeBubble();
        ASSERT_TRUE(bubble->IsShown());
        EXPECT_TRUE(OneOf(bubble->Text(), "Welcome_Dialogue_Content_", 11)) << bubble->Text();
        EXPECT_FALSE(bubble->redDot->ActiveSelf());
        EXPECT_TRUE(GameMgr::Inst->DataMgr->PuppyDataMgr->IsBarkedThisSession());
        // With the second already run this makes five, enough for a three-second welcome to end.
        again.Run(4.0f);
        EXPECT_FALSE(bubble->IsShown()) << "a welcome stays its three seconds";

        // The per-second check finds the next half-day while home stays open.
        again.device.Set(kDay.AddHours(23).AddMinutes(59).AddSeconds(59));
        // Half a second past 23:59:59 is still the old half-day, so nothing may be announced yet.
        // The next step sets the clock to midnight exactly, the first moment of the new one.
        again.Run(0.5f);
        EXPECT_FALSE(bubble->IsShown());
        again.device.Set(kDay.AddDays(1));
        // Long enough for a per-second check to fall due and for the line to scale in.
        again.Run(2.0f);
        EXPECT_TRUE(OneOf(bubble->Text(), "Daily_Reward_Dialogue_Content_", 10)) << bubble->Text();

        // Starting a level before the tap drops it for the rest of the half-day.
        ASSERT_TRUE(again.Tap(UIMgr::Inst->GetPage<HomePage>(UIType::Home, true)->UI()->PlayGo));
        ASSERT_TRUE(again.RunUntil([] { return InProcessGame::Shown(UIType::MainPlay); }, 240));
        // The half-day was spent at the announcement, so dropping the pending reward here means it
        // cannot be announced again on the way back home.
        EXPECT_FALSE(GameMgr::Inst->DataMgr->PuppyDataMgr->HasPuppyDailyReward());
        EXPECT_FALSE(Background()->UI()->PuppyGo->ActiveSelf());

        // Back home in the same run and half-day: no greeting and no reward, only the resting puppy.
        again.Run(1.0f);
        again.KeyBack();
        ASSERT_TRUE(again.RunUntil([] { return InProcessGame::Shown(UIType::Home); }, 240));
        again.Run(2.0f);
        EXPECT_TRUE(Background()->UI()->PuppyGo->ActiveSelf());
        EXPECT_FALSE(bubble->IsShown());
        EXPECT_TRUE(HomePuppy()->IsIdle());
    }
    // Both games are gone by now, so nothing still writes to the directory.
    std::filesystem::remove_all(dir);
}

// The puppy speaks when the day's level count is a multiple of three and it has not yet spoken at
// that count. So 3 after 0 and 12 after 9 bring a line, 9 after 9 is already done, and 4 is no
// multiple.
TEST(Puppy, TheMainPlayPuppySpeaksAtEveryThirdLevelOfTheDayWaitsAndAnswersOnlyWhenIdle) {
    struct Case {
        int today, barked;
        const char* key;  // none: it only rests
    };
    for (const Case& c : {Case{3, 0, "Game_Finish_Dialogue_Content_1"}, Case{9, 9, nullptr},
                          Case{12, 9, "Game_Finish_Dialogue_Content_2"}, Case{4, 3, nullptr}}) {
        SCOPED_TRACE(c.today);
        // Nine and ten o'clock share a half-day, so no reward takes part in this test.
        Returning at(kDay.AddHours(10), kDay.AddHours(9), "", c.today, c.barked);
        ASSERT_TRUE(at.game.Tap(UIMgr::Inst->GetPage<HomePage>(UIType::Home, true)->UI()->PlayGo));
        ASSERT_TRUE(at.game.RunUntil([] { return InProcessGame::Shown(UIType::MainPlay); }, 240));
        auto* page = UIMgr::Inst->GetPage<MainPlayPage>(UIType::MainPlay, true);
        PuppyController* puppy = page->Puppy();
        ASSERT_TRUE(puppy && puppy->IsActive());
        at.game.Run(0.8f);
        ChatBarItem* bubble = puppy->chatBarItem;
        if (c.key) {
            ASSERT_TRUE(bubble->IsShown());
            // The level count is filled into the line, so it must be passed here as well for the
            // texts to be equal.
            EXPECT_EQ(bubble->Text(), LocaleMgr::TranslateFromLocaleKey(c.key, c.today));
            // Speaking records the current count, which is what keeps the puppy quiet if the same
            // count comes up again.
            EXPECT_EQ(StoreRoot::Inst->PuppyReward->TodayBarkedLevelCount, c.today);
            EXPECT_EQ(Events("durod_feedback", "game_reward_words"), 1u);
        } else {
            EXPECT_FALSE(bubble->IsShown());
            EXPECT_EQ(puppy->State(), PuppyState::Idle2);
            EXPECT_EQ(StoreRoot::Inst->PuppyReward->TodayBarkedLevelCount, c.barked);
        }
        if (c.today == 4) {
            // Praise after a found word: only once the counter since the last line allows it, and only for a
            // long word or a long combo.
            MainPlayDataMgr& data = *GameMgr::Inst->DataMgr->MainPlayDataMgr;
            auto words = data.GridData.GetNoHintNoFindWordData();
            // One word is needed for each of the two swipes below.
            ASSERT_GE(words.size(), 2u);
            // The first word must be short, or its length alone could earn praise and spoil the
            // check that it does not.
            ASSERT_LT(words[0]->Word.size(), 6u);
            // A finger's drag over the word's tiles, as the player finds it.
            auto find = [&](const WordData* word) {
                ASSERT_GE(word->LetterIdList.size(), 2u);
                auto centre = [&](int id) {
                    return engine::UISystem::Of(*at.game.player)
                        .ScreenCentreOf(page->GetLetterView(id)->GetNode())
                        .value_or(engine::Vec2{});
                };
                // The drag runs straight from the first letter's tile to the last one's and
                // crosses those between.
                at.game.Swipe(centre(word->LetterIdList.front()), centre(word->LetterIdList.back()));
            };
            data.SetComboIndex(0);
            // The counter already allows a line, so only the short word and the low combo can keep
            // the puppy silent.
            data.SetComboCountSinceLastPuppyFeedback(3);
            find(words[0]);
            at.game.Run(0.8f);
            EXPECT_FALSE(bubble->IsShown()) << "a short word early in a combo";
            // One such event is logged by now although no bubble has shown, so the spoken praise
            // below is recognised by the step from one to two.
            EXPECT_EQ(Events("durod_feedback", "game_reward_words"), 1u);
            // A word that brings no line leaves the counter standing, so the next one can still
            // qualify.
            EXPECT_GE(data.ComboCountSinceLastPuppyFeedback, 3);
            data.SetComboIndex(3);
            find(words[1]);
            at.game.Run(0.8f);
            EXPECT_TRUE(OneOf(bubble->Text(), "Game_Reward_Dialogue_Content_", 20)) << bubble->Text();
            // A spoken line starts the counter again from zero, which spaces the praises out.
            EXPECT_EQ(data.ComboCountSinceLastPuppyFeedback, 0);
            EXPECT_EQ(Events("durod_feedback", "game_reward_words"), 2u);
        }
        if (c.today != 3) continue;

        // Thirty seconds without a touch: the long-wait line, with a bark; a tap on the barking puppy is ignored.
        at.game.Run(28.0f);
        EXPECT_EQ(Events("durod_feedback", "long_wait"), 0u);
        ASSERT_TRUE(
            at.game.RunUntil([&] { return OneOf(bubble->Text(), "Game_LongWait_Dialogue_Content_", 7); }, 4 * 60));
        EXPECT_TRUE(bubble->IsShown());
        EXPECT_EQ(puppy->State(), PuppyState::Bark);
        EXPECT_EQ(Events("durod_feedback", "long_wait"), 1u);
        const std::string waiting = bubble->Text();
        engine::Node* body = page->Puppy()->puppy->GetNode();
        ASSERT_TRUE(at.game.Click(body));
        EXPECT_EQ(bubble->Text(), waiting);
        // The quotes are part of the fragment, so only a whole value "click" matches and not a
        // longer word containing it.
        EXPECT_EQ(Events("durod_feedback", "\"click\""), 0u);
        // Lets the bark finish, because a tap is answered only when the puppy is idle.
        at.game.Run(1.5f);
        ASSERT_TRUE(puppy->IsIdle());
        ASSERT_TRUE(at.game.Click(body));
        at.game.Run(0.8f);
        EXPECT_TRUE(OneOf(bubble->Text(), "Touch_Dialogue_Content_", 10)) << bubble->Text();
        // Three in all: the line at the start of the level, the long wait and the answered tap.
        // The tap during the bark added none.
        EXPECT_EQ(Events("durod_feedback", "mg_scr"), 3u);
    }
}

// The dialog is opened directly with a chosen row, so each kind of reward can be tried without
// depending on the game's pick. Opened this way it only shows and animates the reward; the stock
// is changed by the test itself.
TEST(Puppy, TheRewardDialogFliesCoinsToTheCounterAndAHintToThePlayButton) {
    Returning at(kDay.AddHours(10), kDay.AddHours(9));
    auto open = [&](std::optional<ConfPuppyDailyReward> row) {
        UIMgr::Inst->OpenPage(UIType::PuppyDailyReward, std::make_shared<PuppyDailyRewardArg>(row));
        // EXPECT, because this lambda returns a value and a fatal assertion works only in
        // functions returning void.
        EXPECT_TRUE(at.game.RunUntil([] { return InProcessGame::Shown(UIType::PuppyDailyReward); }, 120));
        return UIMgr::Inst->GetPage<PuppyDailyRewardPage>(UIType::PuppyDailyReward, true);
    };
    auto claim = [&](PuppyDailyRewardPage* dialog) { EXPECT_TRUE(at.game.Click(dialog->UI()->ClaimBtnGo)); };
    auto row = [](int coin, int hint) {
        ConfPuppyDailyReward r;
        r.Coin = coin;
        r.Hint = hint;
        return r;
    };
    engine::Node* dialogHigh = PfxMgr::LayerNode(UILayer::DialogHigh);
    // Searches the layer anew on each call, so an effect that has ended drops out of the list and
    // an empty list means that nothing is in flight.
    auto flights = [&] {
        std::vector<PropFlyPfx*> found;
        dialogHigh->GetComponentsInChildren(found);
        return found;
    };

    // Coins: already in the stock; the counter catches up as they land.
    StoreRoot::Inst->Props->CoinNum += 30;
    PuppyDailyRewardPage* dialog = open(row(30, 0));
    EXPECT_TRUE(dialog->UI()->CoinIconGo->ActiveSelf());
    EXPECT_FALSE(dialog->UI()->HintIconGo->ActiveSelf());
    EXPECT_EQ(dialog->UI()->CountTextText->text, "x30");
    // The stock is already 330, but the counter holds the old 300 until the coins land.
    EXPECT_EQ(UIMgr::Inst->GetTopPage()->UI()->CoinNumText->text, "300");
    claim(dialog);
    ASSERT_TRUE(at.game.RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::PuppyDailyReward); }, 120));
    at.game.Run(2.5f);
    EXPECT_EQ(UIMgr::Inst->GetTopPage()->UI()->CoinNumText->text, "330");
    EXPECT_TRUE(flights().empty());

    // A hint flies from the dialog to the home page's Play button, over the dialogs.
    dialog = open(row(0, 2));
    EXPECT_FALSE(dialog->UI()->CoinIconGo->ActiveSelf());
    EXPECT_TRUE(dialog->UI()->HintIconGo->ActiveSelf());
    EXPECT_EQ(dialog->UI()->CountTextText->text, "x2");
    claim(dialog);
    // Icon and amount vanish as soon as the flight starts, since the flying copy now carries both;
    // otherwise the hint would be seen twice.
    EXPECT_FALSE(dialog->UI()->HintIconGo->ActiveSelf());
    EXPECT_FALSE(dialog->UI()->CountGo->ActiveSelf());
    ASSERT_EQ(flights().size(), 1u);
    EXPECT_EQ(flights().front()->count->text, "x2");
    const engine::Vec3 play = UIMgr::Inst->GetPage<HomePage>(UIType::Home, true)->UI()->PlayGo->Position();
    engine::Vec3 last{};
    // The position is read before each frame, so once the effect is gone `last` keeps the place
    // where it was last seen. The limit of 120 frames ends the loop even if the effect never does.
    for (int i = 0; i < 120 && !flights().empty(); ++i) {
        last = flights().front()->GetNode()->Position();
        at.game.Frame();
    }
    // The sum of both offsets, so being 3 off sideways and 4 off in height gives 7 and passes.
    EXPECT_LT(std::abs(last.x - play.x) + std::abs(last.y - play.y), 8.0f) << "it lands on the Play button";

    // Coins and hints in one row: both icons, the coins' amount, and only the coins fly.
    dialog = open(row(20, 1));
    EXPECT_TRUE(dialog->UI()->CoinIconGo->ActiveSelf());
    EXPECT_TRUE(dialog->UI()->HintIconGo->ActiveSelf());
    EXPECT_EQ(dialog->UI()->CountTextText->text, "x20");
    claim(dialog);
    // Coins do not use this kind of effect, so an empty list here means that no hint flew.
    EXPECT_TRUE(flights().empty());
    ASSERT_TRUE(at.game.RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::PuppyDailyReward); }, 120));

    // Nothing in it: no icon, "x0", no effect; and without a row, nothing of the last reward stays.
    dialog = open(row(0, 0));
    EXPECT_FALSE(dialog->UI()->CoinIconGo->ActiveSelf());
    EXPECT_FALSE(dialog->UI()->HintIconGo->ActiveSelf());
    EXPECT_EQ(dialog->UI()->CountTextText->text, "x0");
    claim(dialog);
    EXPECT_TRUE(flights().empty());
    ASSERT_TRUE(at.game.RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::PuppyDailyReward); }, 120));
    // Must exist before the dialog opens, because the message is logged during opening.
    engine::LogCapture log;
    dialog = open(std::nullopt);
    EXPECT_TRUE(log.Contains("[PuppyDailyRewardPage] can't get puppy daily reward."));
    EXPECT_FALSE(dialog->UI()->CoinIconGo->ActiveSelf());
    EXPECT_FALSE(dialog->UI()->HintIconGo->ActiveSelf());
    // Here the amount is hidden altogether, unlike the row of zeros above, which still shows "x0".
    EXPECT_FALSE(dialog->UI()->CountGo->ActiveSelf());
    // This time the dialog is closed with the back key and not claimed, and that too must start no
    // flight.
    at.game.KeyBack();
    ASSERT_TRUE(at.game.RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::PuppyDailyReward); }, 120));
    EXPECT_TRUE(flights().empty());
}
