// The prompts a level start raises (rate-us and its feedback, the survey), the word feedback, the notification
// and tracking guides and the debug page, in the whole game started headless. The level start's prompt
// sequence is not wired yet: the tests call the checks as it will.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/GameMgr.h"
#include "core/GameSettings.h"
#include "core/LocaleMgr.h"
#include "core/data/DataMgr.h"
#include "core/data/PropsDataMgr.h"
#include "core/data/UserSurveyDataMgr.h"
#include "e2e/InProcessGame.h"
#include "engine/base/Log.h"
#include "engine/native/DeviceLog.h"
#include "engine/ui/Text.h"
#include "meta/RateHandler.h"
#include "meta/UserSurveyHandler.h"
#include "meta/pages/DebugInput.h"
#include "meta/pages/DebugPage.h"
#include "meta/pages/FeedbackArg.h"
#include "meta/pages/FeedbackPage.h"
#include "meta/pages/PushGuideIosPage.h"
#include "meta/pages/RateStarItem.h"
#include "meta/pages/RateUsFeedbackPage.h"
#include "meta/pages/RateUsPage.h"
#include "meta/pages/TopPage.h"
#include "play/main/MainPlayDataMgr.h"
#include "tests/support/TempFolder.h"
#include "ui/bindings/AttGuideUI.h"
#include "ui/bindings/DebugUI.h"
#include "ui/bindings/FeedbackUI.h"
#include "ui/bindings/PushGuideIosUI.h"
#include "ui/bindings/RateUsFeedbackUI.h"
#include "ui/bindings/RateUsUI.h"
#include "ui/bindings/TopUI.h"
#include "ui/bindings/UserSurveyUI.h"
#include "ui/widgets/ChoiceItem.h"
#include "ui/widgets/UIInputField.h"

using namespace game;
using game::test::InProcessGame;

namespace {

// One fixed clock for each AtHome run, so nothing that depends on the date changes with the day
// the tests are run.
const engine::DateTime kStart = engine::DateTime::FromParts(2026, 4, 10, 10, 0, 0);

// Owns a whole running game for one scope. The tests reach it through statics such as UIMgr::Inst
// and StoreRoot::Inst, so those may be used only while an AtHome is alive, and pointers to pages
// or nodes must not be kept beyond it.
struct AtHome {
    InProcessGame game;
    // Passing the same folder to two instances in turn carries the save from one run to the next,
    // which is how the survey tests play a restart.
    explicit AtHome(int level, const engine::Json& device = nullptr, const std::string& dir = "")
        : game(kStart, device, dir) {
        // EXPECT rather than ASSERT: a fatal assertion returns from its function and does not
        // compile in a constructor. The test therefore goes on after a failed start. The level is
        // written into the save before the game reaches home.
        EXPECT_TRUE(game.ReachHome([level](StoreRoot& save) { save.Play->LevelIndex = level; }));
    }
    MainPlayDataMgr& Main() const { return *DataMgr::Inst->MainPlayDataMgr; }
    template <class Page>
    Page* Get(const UIType& type) const {
        return UIMgr::Inst->GetPage<Page>(type, true);
    }
    // Gives null both when the page is missing and when its UI is of another type, so callers can
    // assert on the result before using its fields.
    template <class UI>
    UI* Bound(const UIType& type) const {
        BasePage* page = UIMgr::Inst->GetPage(type, true);
        return page ? dynamic_cast<UI*>(page->BaseUI) : nullptr;
    }
    // Returns false once the limit runs out, so a test that expects false also proves the page
    // stayed away for the whole wait.
    bool WaitShown(const UIType& type) {
        return game.RunUntil([&] { return InProcessGame::Shown(type); }, 200);
    }
    // True at once for a page that is not open, so check that it was shown first if the closing
    // itself matters.
    bool WaitClosed(const UIType& type) {
        return game.RunUntil([&] { return !UIMgr::Inst->IsOpen(type); }, 200);
    }
};

// The analytics events of the run named `name`, their parameters.
std::vector<engine::Json> Events(const std::string& name) {
    std::vector<engine::Json> out;
    // The empty defaults let lines without a kind or a name fall through unmatched.
    for (const auto& l : engine::native::DeviceLog::Lines())
        if (l.value("kind", "") == "event" && l.value("name", "") == name) out.push_back(l["params"]);
    return out;
}

// The button and the source must match within the same event. The search covers the events logged
// so far, so a click from an earlier step counts too.
bool HasBtnClick(const std::string& btn, const std::string& source) {
    const auto clicks = Events("btn_click");
    return std::any_of(clicks.begin(), clicks.end(), [&](const engine::Json& p) {
        return p.value("btn_name", "") == btn && p.value("source", "") == source;
    });
}

// Lines of the run's log holding `fragment`.
size_t Logged(const engine::LogCapture& log, const std::string& fragment) {
    return log.Count(fragment);
}

}  // namespace

TEST(RateUsE2E, ThePromptShowsOnceAtLevel8AndAt28OnlyForPlayersWhoDidNotSeeItAt8) {
    struct Case {
        const char* name;
        int level;
        std::vector<int> showed;
        bool shows;
    };
    // The third column is the list of levels that already prompted. Level 28 depends on two
    // entries: an 8 in the list blocks it because the player was asked before, and a 28 blocks it
    // because this level has had its turn.
    const Case cases[] = {
        {"level 8, first time", 8, {}, true},
        {"a replay of level 8", 8, {8}, false},
        {"level 28 after the prompt at 8", 28, {8}, false},
        {"level 28 without it at 8", 28, {}, true},
        {"level 28 again", 28, {28}, false},
        {"not a rate level", 9, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AtHome at(c.level);
        // Replaces the list after the save is loaded and before the check reads it.
        StoreRoot::Inst->Rate->ShowedLevel = c.showed;
        EXPECT_EQ(RateHandler::TryShowRateUs(), c.shows);
        // For the cases that expect no prompt this waits out the full limit, so a page opening
        // late is caught as well.
        EXPECT_EQ(at.WaitShown(UIType::RateUs), c.shows);
        if (c.shows) {
            // Shown: its level never asks again, whatever the player does.
            EXPECT_NE(std::find(StoreRoot::Inst->Rate->ShowedLevel.begin(), StoreRoot::Inst->Rate->ShowedLevel.end(),
                                c.level),
                      StoreRoot::Inst->Rate->ShowedLevel.end());
            // The refusal comes from the level recorded by the first call, even though the player
            // has not answered yet.
            EXPECT_FALSE(RateHandler::TryShowRateUs());
        }
    }
    EXPECT_TRUE(RateHandler::IsRateLevel(8));
    EXPECT_TRUE(RateHandler::IsRateLevel(28));
    // Level 40 belongs to the survey, not to the rating prompt.
    EXPECT_FALSE(RateHandler::IsRateLevel(40));
}

// Follows the path for fewer than five stars: tap, confirm, the rating page gives way to the
// feedback page, and the typed text leaves as a single rate_record event.
TEST(RateUsE2E, FourStarsOpenTheRatingFeedbackAndItsSubmitSendsTheText) {
    AtHome at(8);
    ASSERT_TRUE(RateHandler::TryShowRateUs());
    ASSERT_TRUE(at.WaitShown(UIType::RateUs));
    auto* page = at.Get<RateUsPage>(UIType::RateUs);
    RateUsUI* ui = at.Bound<RateUsUI>(UIType::RateUs);
    ASSERT_TRUE(page && ui);
    ASSERT_EQ(page->Stars().size(), 5u);
    // With no star chosen the button is off and wears its grey background; the tap below must
    // change both.
    EXPECT_FALSE(ui->RateBtnUIButton->IsInteractable());
    EXPECT_TRUE(ui->Bg_GrayGo->ActiveSelf());
    // Stars are indexed from 0, so tapping index 3 gives a count of 4.
    ASSERT_TRUE(at.game.Tap(page->Stars()[3]->GetNode()));
    EXPECT_EQ(page->StarCount(), 4);
    // Stars 0 to 3 must be lit and star 4 dark.
    for (RateStarItem* star : page->Stars()) EXPECT_EQ(star->IsEnable(), star->Index() <= 3) << star->Index();
    EXPECT_TRUE(ui->RateBtnUIButton->IsInteractable());
    EXPECT_TRUE(ui->Bg_GreenGo->ActiveSelf());
    ASSERT_TRUE(at.game.Click(ui->RateBtnGo));
    EXPECT_TRUE(HasBtnClick("rate_stars_4", "rate_dlg"));
    ASSERT_TRUE(at.WaitShown(UIType::RateUsFeedback));
    EXPECT_FALSE(UIMgr::Inst->IsOpen(UIType::RateUs));

    auto* feedback = at.Get<RateUsFeedbackPage>(UIType::RateUsFeedback);
    RateUsFeedbackUI* fui = at.Bound<RateUsFeedbackUI>(UIType::RateUsFeedback);
    ASSERT_TRUE(feedback && fui);
    // The button is off while the box is empty, so the next step calls the handler directly
    // instead of clicking. This checks that the page itself refuses empty text and does not lean
    // on the button's state.
    EXPECT_FALSE(fui->SubmitBtnUIButton->IsInteractable());
    // Empty text: nothing is sent.
    feedback->OnClickSubmit();
    EXPECT_TRUE(Events("rate_record").empty());
    feedback->InputField()->SetText("More levels please");
    EXPECT_TRUE(fui->SubmitBtnUIButton->IsInteractable());
    // Alpha 0 means the scroll bar stays invisible for this short text.
    EXPECT_EQ(fui->ScrollbarCanvasGroup->alpha, 0.0f);
    ASSERT_TRUE(at.game.Click(fui->SubmitBtnGo));
    const auto records = Events("rate_record");
    // Fatal on purpose, because the next line reads element 0.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].value("feedback", ""), "More levels please");
    EXPECT_TRUE(at.WaitClosed(UIType::RateUsFeedback));
}

// The text box stands midway between the title ribbon and Submit, rather than low in the dialog under an empty
// band, at both phone heights.
TEST(RateUsE2E, TheFeedbackBoxStandsMidwayBetweenTheTitleAndSubmit) {
    for (int height : {1920, 2340}) {
        AtHome at(8);
        // The size changes before the page is opened, so the dialog is laid out at the height
        // under test.
        at.game.player->SetScreenSize(1080, height);
        UIMgr::Inst->OpenPage(UIType::RateUsFeedback);
        ASSERT_TRUE(at.WaitShown(UIType::RateUsFeedback));
        engine::Node* panel = UIMgr::Inst->GetPage(UIType::RateUsFeedback, true)->GetNode()->Find("Content/Panel");
        ASSERT_TRUE(panel);
        // A lambda that returns a value cannot use ASSERT, so a missing node is reported by EXPECT
        // and measured as an empty rectangle.
        auto rect = [&](const char* path) {
            engine::Node* n = panel->Find(path);
            EXPECT_TRUE(n) << path;
            return n ? test::ScreenRectOf(*at.game.player, n) : engine::Rect{};
        };
        const engine::Rect title = rect("TitleBg"), box = rect("Box/Input"), submit = rect("SubmitBtn");
        // Screen y grows upwards: the upper gap runs from the box's top to the title's bottom
        // edge, the lower one from the button's top to the box's bottom edge.
        const float above = title.yMin() - box.yMax(), below = box.yMin() - submit.yMax();
        EXPECT_GT(below, 0) << height;
        // The gaps may differ by a tenth of their sum. With 120 px above and 100 px below, the
        // difference of 20 is within the 22 allowed.
        EXPECT_NEAR(above, below, 0.1f * (above + below))
            << height << ": " << above << " px above, " << below << " px below";
    }
}

TEST(RateUsE2E, ASlideLightsTheStarsOneByOneAndFiveStarsOpenTheStorePage) {
    AtHome at(8);
    // The capture has to exist before the click that logs the opened address, since the count is
    // taken from it.
    engine::LogCapture log;
    ASSERT_TRUE(RateHandler::TryShowRateUs());
    ASSERT_TRUE(at.WaitShown(UIType::RateUs));
    auto* page = at.Get<RateUsPage>(UIType::RateUs);
    ASSERT_TRUE(page);
    auto& ui = engine::UISystem::Of(*at.game.player);
    const auto first = ui.ScreenCentreOf(page->Stars()[0]->GetNode());
    const auto last = ui.ScreenCentreOf(page->Stars()[4]->GetNode());
    ASSERT_TRUE(first && last);
    // The press alone must light the first star, before the finger moves.
    at.game.Touch(engine::PointerPhase::Down, *first);
    EXPECT_EQ(page->StarCount(), 1);
    std::vector<int> counts;
    // Sixteen steps across the four gaps between five stars: with even spacing that is four steps
    // a gap, fine enough for no star to be jumped over.
    for (int i = 1; i <= 16; ++i) {
        at.game.Touch(engine::PointerPhase::Move, engine::Vec2::Lerp(*first, *last, float(i) / 16.0f));
        // Only changes are recorded, so the sixteen readings shrink to the order in which the
        // counts appeared. A skipped star or a step backwards would show up in the list.
        if (counts.empty() || counts.back() != page->StarCount()) counts.push_back(page->StarCount());
    }
    at.game.Touch(engine::PointerPhase::Up, *last);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(page->StarCount(), 5);
    ASSERT_TRUE(at.game.Click(at.Bound<RateUsUI>(UIType::RateUs)->RateBtnGo));
    EXPECT_TRUE(HasBtnClick("rate_stars_5", "rate_dlg"));
    // No in-app rating flow on the desktop: the store's page, an https address, goes to the opener.
    EXPECT_EQ(Logged(log, "[Device] openURL " + PlatformDefine::AppStoreUrl()), 1u);
    EXPECT_TRUE(at.WaitClosed(UIType::RateUs));
    EXPECT_FALSE(UIMgr::Inst->IsOpen(UIType::RateUsFeedback));
}

TEST(WordFeedbackE2E, TheChosenRowsAreReportedByNumberAndNoChoiceSendsNothing) {
    AtHome at(5);
    UIMgr::Inst->OpenPage(UIType::Feedback, std::make_shared<FeedbackArg>("GRACE"));
    ASSERT_TRUE(at.WaitShown(UIType::Feedback));
    auto* page = at.Get<FeedbackPage>(UIType::Feedback);
    FeedbackUI* ui = at.Bound<FeedbackUI>(UIType::Feedback);
    ASSERT_TRUE(page && ui);
    ASSERT_EQ(page->Choices().size(), 4u);
    EXPECT_EQ(ui->WordText->text, "\"GRACE\"");
    // Nothing chosen: Submit does nothing.
    ASSERT_TRUE(at.game.Click(ui->SubmitBtnGo));
    EXPECT_TRUE(Events("word_record").empty());
    EXPECT_TRUE(UIMgr::Inst->IsOpen(UIType::Feedback));
    // Choice 1 chosen and taken back: the count is as before.
    ASSERT_TRUE(at.game.Click(ui->Choice1Go));
    // The same row is clicked twice, and the count and the button's background must follow both
    // ways.
    EXPECT_EQ(page->ChoiceState(), 1);
    EXPECT_TRUE(ui->Bg_EnableGo->ActiveSelf());
    ASSERT_TRUE(at.game.Click(ui->Choice1Go));
    EXPECT_EQ(page->ChoiceState(), 0);
    EXPECT_TRUE(ui->Bg_DisableGo->ActiveSelf());
    // The rows are clicked as 4 then 2 but reported as 2_4: the order is by row number, not by
    // click.
    ASSERT_TRUE(at.game.Click(ui->Choice4Go));
    ASSERT_TRUE(at.game.Click(ui->Choice2Go));
    EXPECT_EQ(page->FeedbackType(), "2_4");
    ASSERT_TRUE(at.game.Click(ui->SubmitBtnGo));
    const auto records = Events("word_record");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].value("word", ""), "GRACE");
    EXPECT_EQ(records[0].value("feedback", ""), "2_4");
    EXPECT_TRUE(at.WaitClosed(UIType::Feedback));
}

namespace {

// Holds the survey address override for one scope; the destructor resets the settings even when an
// ASSERT leaves the test early. Declare it before the AtHome, so that it is in place during
// start-up and outlives the game.
struct SurveyLink {
    // {0} is where the device id goes. The %7B and %7D around it are already encoded braces and
    // must come through as they are.
    SurveyLink() { GameSettings::Override("UserSurveyUrl", "https://forms.example.org/s?entry.1=%7B{0}%7D"); }
    ~SurveyLink() { GameSettings::Reset(); }
};

// Device settings for one run: whether the network is up and which id the survey link will carry.
engine::Json Device(bool online, const std::string& id = "desktop-device-0001") {
    return engine::Json{{"network", online}, {"nelvar", {{"id", id}, {"seconds", 0.05}}}};
}

}  // namespace

TEST(SurveyE2E, Level40OnlineInvitesOnceAndYesOpensTheLinkWithTheEncodedDeviceId) {
    SurveyLink link;
    // Declared outside the block below, so the folder and the save in it survive the first run.
    test::TempFolder folder("ws-survey");
    {
        // This run has its own block so that it is gone before the second one starts on the same
        // folder. The id contains a space, a slash and an ampersand, which all need encoding.
        AtHome at(40, Device(true, "dev id/1&x"), folder.path);
        engine::LogCapture log;
        // Two checks before the queued invitation opens: one invitation.
        UserSurveyHandler::CheckAndShowSurvey();
        UserSurveyHandler::CheckAndShowSurvey();
        // Two queued invitations would give 2; the bound also accepts an empty queue.
        EXPECT_LE(UIMgr::Inst->QueueCount(), 1u);
        ASSERT_TRUE(at.WaitShown(UIType::UserSurvey));
        // Two records are kept: one for the level, which must survive the restart below, and one
        // for the current session.
        EXPECT_TRUE(UserSurveyHandler::IsSurveyShowed(40));
        EXPECT_TRUE(DataMgr::Inst->UserSurveyDataMgr->IsSurveyShowedInCurSession);
        auto* ui = at.Bound<UserSurveyUI>(UIType::UserSurvey);
        ASSERT_TRUE(ui);
        ASSERT_TRUE(at.game.Click(ui->YesBtnGo));
        EXPECT_TRUE(at.WaitClosed(UIType::UserSurvey));
        // The id "dev id/1&x" becomes dev%20id%2F1%26x between the encoded braces. A raw ampersand
        // would have ended the parameter early.
        EXPECT_EQ(Logged(log, "[Device] openURL https://forms.example.org/s?entry.1=%7Bdev%20id%2F1%26x%7D"), 1u);

        EXPECT_TRUE(HasBtnClick("yes", "user_survey_dlg"));
        EXPECT_FALSE(HasBtnClick("later", "user_survey_dlg"));
        // One invitation a run.
        UserSurveyHandler::CheckAndShowSurvey();
        // Gives an invitation queued by mistake time to open before the check that none is there.
        at.game.Run(0.5f);
        EXPECT_FALSE(UIMgr::Inst->IsOpen(UIType::UserSurvey));
        // Without this save the second run would not know that level 40 has already invited.
        GameMgr::Inst->SaveGame();
    }
    // After a restart, level 40 again: shown before, never again.
    AtHome again(40, Device(true), folder.path);
    UserSurveyHandler::CheckAndShowSurvey();
    again.game.Run(0.5f);
    EXPECT_FALSE(UIMgr::Inst->IsOpen(UIType::UserSurvey));
}

TEST(SurveyE2E, OfflineOrAnotherLevelInvitesNotAndALaterOnlineStartOf40Still) {
    SurveyLink link;
    struct Case {
        const char* name;
        int level;
        bool online;
        bool shows;
    };
    // The order matters: the runs share one folder, so the last row also proves that the offline
    // start at 40 did not use up the invitation.
    const Case cases[] = {
        {"offline at 40", 40, false, false},
        {"level 41", 41, true, false},
        {"level 39", 39, true, false},
        {"online at 40 later", 40, true, true},
    };
    test::TempFolder folder("ws-survey-offline");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AtHome at(c.level, Device(c.online), folder.path);
        UserSurveyHandler::CheckAndShowSurvey();
        // On the rows that expect nothing, this waits out the limit before it agrees.
        EXPECT_EQ(at.WaitShown(UIType::UserSurvey), c.shows);
        if (c.shows) {
            // Later: closes, and says so.
            ASSERT_TRUE(at.game.Click(at.Bound<UserSurveyUI>(UIType::UserSurvey)->LaterBtnGo));
            EXPECT_TRUE(at.WaitClosed(UIType::UserSurvey));
            EXPECT_TRUE(HasBtnClick("later", "user_survey_dlg"));
        }
        // Passes this run's records on to the next row, while AtHome overwrites the level each
        // time.
        GameMgr::Inst->SaveGame();
    }
}

TEST(SurveyE2E, TheLinkTakesTheDeviceIdPercentEncoded) {
    SurveyData data{40, false, "https://f.example.org/?v=%7B{0}%7D&w={0}", ""};
    // Letters, digits and - _ . ~ stay as they are; other characters are encoded byte by byte, so
    // é, two bytes in UTF-8, becomes %C3%A9.
    const std::pair<const char*, const char*> ids[] = {
        {"abc-123_~.", "abc-123_~."}, {"a b", "a%20b"}, {"x&y=z#", "x%26y%3Dz%23"}, {"é", "%C3%A9"}, {"", ""}};
    for (const auto& [raw, encoded] : ids) {
        SCOPED_TRACE(raw);
        EXPECT_EQ(UserSurveyHandler::PercentEncode(raw), encoded);
    }
    data.NoNelvar = true;
    // With NoNelvar set, the address must come back unchanged, with no id filled in.
    EXPECT_EQ(UserSurveyHandler::GetSurveyUrl(data), data.AndroidSurveyUrl);
}

TEST(GuidesE2E, TheNotificationGuideConfirmsOnReturnOnlyWhenGrantedOrAfterContinue) {
    AtHome at(5, engine::Json{{"push", {{"permissionEnabled", false}, {"permissionAnswer", 2}}}});
    // The first start's own request (refused) and its toast go by first.
    at.game.Run(4);
    UIMgr::Inst->OpenPage(UIType::PushGuideIos);
    ASSERT_TRUE(at.WaitShown(UIType::PushGuideIos));
    // Plays the trip to the system settings and back: the app is paused and resumed, then runs
    // briefly so the page can react to the return.
    auto resume = [&] {
        at.game.player->SendPause(true);
        at.game.player->SendPause(false);
        at.game.Run(0.3f);
    };
    // Back without Continue and without the permission: nothing.
    resume();
    EXPECT_EQ(InProcessGame::ToastText(), "");
    EXPECT_TRUE(UIMgr::Inst->IsOpen(UIType::PushGuideIos));
    // After Continue, still refused: it says so and stays.
    ASSERT_TRUE(at.game.Click(at.Bound<PushGuideIosUI>(UIType::PushGuideIos)->ContinueBtnGo));
    EXPECT_TRUE(HasBtnClick("continue_btn", "push_guide_gif_dlg"));
    resume();
    // Compared with the translation of the key rather than fixed words, so rewording the text does
    // not break the test.
    EXPECT_EQ(InProcessGame::ToastText(), LocaleMgr::TranslateFromLocaleKey("Toast_NotificationOpenFailed"));
    EXPECT_TRUE(UIMgr::Inst->IsOpen(UIType::PushGuideIos));
    // Granted in the system settings: it says so and closes.
    at.game.Run(3);
    // Changes the settings of the running device, as if the player had switched the permission on
    // while away; the page learns of it at the next resume.
    at.game.app.Device()->MergeSettings(engine::Json{{"push", {{"permissionEnabled", true}}}});
    resume();
    EXPECT_EQ(InProcessGame::ToastText(), LocaleMgr::TranslateFromLocaleKey("Toast_NotificationOpen"));
    EXPECT_TRUE(HasBtnClick("on_btn", "push_system_scr"));
    EXPECT_TRUE(at.WaitClosed(UIType::PushGuideIos));
}

// The notification guide's intro keeps its full size in every language, on one line or two, and stays clear
// of the first step.
TEST(GuidesE2E, TheNotificationGuidesIntroKeepsItsSizeInEveryLanguage) {
    for (const char* lang : {"en-US", "es", "id", "pt", "ru"}) {
        SCOPED_TRACE(lang);
        LocaleMgr::SetLanguageCode(lang);
        AtHome at(5);
        // Set a second time after start-up, so the page opens in this language whatever the
        // start-up selected.
        LocaleMgr::SetLanguageCode(lang);
        UIMgr::Inst->OpenPage(UIType::PushGuideIos);
        ASSERT_TRUE(at.WaitShown(UIType::PushGuideIos));
        at.game.Run(0.5f);
        auto* ui = at.Bound<PushGuideIosUI>(UIType::PushGuideIos);
        auto* intro = ui->GuideGo->GetComponent<engine::Text>();
        ASSERT_NE(intro, nullptr);
        // Fatal, because a text left in another language would make the size checks below
        // meaningless.
        ASSERT_EQ(intro->text, LocaleMgr::TranslateFromLocaleKey("Push_Guide_Context_Click"));
        intro->ForceMeshUpdate();
        // The size used equals the upper limit of the automatic fit, which means the text was not
        // shrunk at all.
        EXPECT_EQ(intro->fontSizeUsed(), intro->resizeTextMaxSize) << intro->text;
        EXPECT_LE(intro->textInfo().lines.size(), 2u) << intro->text;
        EXPECT_FALSE(test::Overlap(test::ScreenRectOf(*at.game.player, ui->GuideGo),
                                   test::ScreenRectOf(*at.game.player, ui->StepText1Go->Parent())));
    }
    // Puts the shared language back for the tests that follow.
    LocaleMgr::SetLanguageCode("en-US");
}

TEST(GuidesE2E, TheTrackingGuideRefusesTheBackdropAndTheBackKeyAndContinueCloses) {
    AtHome at(5);
    UIMgr::Inst->OpenPage(UIType::AttGuide);
    ASSERT_TRUE(at.WaitShown(UIType::AttGuide));
    at.game.Touch(engine::PointerPhase::Down, {60, 60});
    at.game.Touch(engine::PointerPhase::Up, {60, 60});
    at.game.KeyBack();
    // Leaves time for a close to take effect, so the check below is not passed merely by looking
    // too early.
    at.game.Run(0.5f);
    EXPECT_TRUE(UIMgr::Inst->IsOpen(UIType::AttGuide));
    ASSERT_TRUE(at.game.Click(at.Bound<AttGuideUI>(UIType::AttGuide)->ContinueBtnGo));
    EXPECT_TRUE(at.WaitClosed(UIType::AttGuide));
}

TEST(DebugE2E, TheHiddenSequenceRevealsTheDebugButtonAndAWrongTapStartsOver) {
    // The gesture needs only a scene to live in, so a bare Player replaces the whole game here.
    engine::Player player;
    // This instance receives no taps. The check at the end proves that sequences entered on the
    // other instances do not reveal it.
    auto* input = player.GetScene().CreateNode("DebugRoot")->AddComponent<DebugInput>();
    input->Setup();
    using Taps = std::vector<int>;
    struct Case {
        const char* name;
        Taps taps;
        bool revealed;
    };
    // A wrong tap throws away the progress but may itself begin a new attempt. In 0 0 1 0 0 1 1 2
    // 2 2 the fourth tap breaks the first try and counts as the opening 0 of the second, which
    // then completes. In 0 0 1 2 1 2 2 2 no 0 follows the break, so nothing is revealed.
    const Case cases[] = {
        {"the sequence", {0, 0, 1, 1, 2, 2, 2}, true},
        {"one tap short", {0, 0, 1, 1, 2, 2}, false},
        {"a wrong tap in the middle", {0, 0, 1, 2, 1, 2, 2, 2}, false},
        {"a wrong tap, then the whole sequence", {0, 0, 1, 2, 0, 0, 1, 1, 2, 2, 2}, true},
        {"a wrong tap that starts it again", {0, 0, 1, 0, 0, 1, 1, 2, 2, 2}, true},
        {"out of order", {1, 1, 0, 0, 2, 2, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh component for each case, so that no progress carries over from the one before.
        auto* gesture = player.GetScene().CreateNode(c.name)->AddComponent<DebugInput>();
        gesture->Setup();
        for (int tap : c.taps) gesture->OnClickButton(tap);
        EXPECT_EQ(gesture->IsRevealed(), c.revealed);
    }
    EXPECT_FALSE(input->IsRevealed());
}

TEST(DebugE2E, ThePageSetsCoinsAndTheLevelAndRefusesWhatIsOutOfRange) {
    AtHome at(12);
    UIMgr::Inst->OpenPage(UIType::Debug);
    ASSERT_TRUE(at.WaitShown(UIType::Debug));
    auto* page = at.Get<DebugPage>(UIType::Debug);
    DebugUI* ui = at.Bound<DebugUI>(UIType::Debug);
    ASSERT_TRUE(page && ui);
    // The player's own coins, not the template's.
    EXPECT_EQ(ui->CoinTextText->text, std::to_string(DataMgr::Inst->PropsDataMgr->CoinNum()));
    EXPECT_EQ(ui->LevelTextText->text, "12");

    engine::LogCapture log;
    struct Case {
        const char* text;
        bool coinTaken;
        bool levelTaken;
    };
    // The two limits differ: 0 is a valid coin count but not a level, and 6731 is taken as coins
    // but refused as a level. "12x" shows that a leading number is not enough, and the last entry
    // does not fit a 32-bit int and must be refused rather than wrapped.
    const Case cases[] = {
        {"abc", false, false}, {"", false, false}, {"12x", false, false}, {"-5", false, false},
        {"0", true, false},    {"7", true, true},  {"6731", true, false}, {"99999999999", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Read afresh for each row, because accepted values stay. After "7" and "6731" the coins
        // are 6731 and the level is still 7, and the final refusal must leave both alone.
        const int coins = DataMgr::Inst->PropsDataMgr->CoinNum();
        const int level = at.Main().StageData.LevelIndex();
        EXPECT_EQ(page->OnCoinChange(c.text), c.coinTaken);
        // The conditional evaluates only its chosen side, so stoi runs just for accepted texts; on
        // "abc" it would throw.
        EXPECT_EQ(DataMgr::Inst->PropsDataMgr->CoinNum(), c.coinTaken ? std::stoi(c.text) : coins);
        EXPECT_EQ(page->OnLevelChange(c.text), c.levelTaken);
        EXPECT_EQ(at.Main().StageData.LevelIndex(), c.levelTaken ? std::stoi(c.text) : level);
    }
    EXPECT_TRUE(log.Contains("[DebugPage] Coin count refused: -5"));
    EXPECT_TRUE(log.Contains("[DebugPage] Level refused: 0"));
    // 500 coins exactly, and the top bar's counter follows.
    ASSERT_TRUE(page->OnCoinChange("500"));
    EXPECT_EQ(DataMgr::Inst->PropsDataMgr->CoinNum(), 500);
    EXPECT_EQ(ui->CoinTextText->text, "500");
    // The debug page's own label has already changed at this point; the top bar is given two
    // seconds to catch up.
    at.game.Run(2);
    auto* top = dynamic_cast<TopUI*>(UIMgr::Inst->GetTopPage()->BaseUI);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->CoinNumText->text, "500");
    // A level change ends the running level and drops its progress.
    ASSERT_TRUE(page->OnLevelChange("30"));
    EXPECT_TRUE(at.Main().IsGameEnd);
    EXPECT_EQ(ui->LevelTextText->text, "30");
}
