// The settings page and its switches, the notification permission across starts, and the quit dialog, in the
// whole game started headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "core/GameMgr.h"
#include "core/GameSettings.h"
#include "core/LocaleMgr.h"
#include "core/data/DataMgr.h"
#include "core/sound/EngineAudioImpl.h"
#include "core/sound/SoundMgr.h"
#include "e2e/InProcessGame.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/native/DeviceLog.h"
#include "meta/SettingsHandler.h"
#include "meta/pages/SettingsPage.h"
#include "meta/pages/TopPage.h"
#include "platform/push/PushMgr.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempFolder.h"
#include "ui/bindings/QuitGameUI.h"
#include "ui/bindings/SettingsUI.h"
#include "ui/bindings/TopUI.h"
#include "ui/framework/UIToggle.h"

using namespace game;
using game::test::InProcessGame;

namespace {

// The in-process games all start their clock at this fixed moment, so a time written during a run
// can be checked against it: the help centre visit must come out later than kStart.
const engine::DateTime kStart = engine::DateTime::FromParts(2026, 4, 10, 10, 0, 0);

// Device settings for the push permission. They can be given at a start or merged into a running
// game, as the resume test does. The answer is 2, a refusal, even when `granted` is true, so a
// test that makes the game ask gets a no after 0.2 s.
engine::Json Permission(bool granted) {
    return engine::Json{{"push", {{"permissionEnabled", granted}, {"permissionAnswer", 2}, {"answerSeconds", 0.2}}}};
}

// A returning player at level 5 at home, on `dir` (a fresh folder when empty).
struct AtHome {
    // The helpers below go through the global Inst pointers rather than through this member, so
    // they speak for the game that is running now. Tests that start twice end the first AtHome, by
    // a block or a loop body, before they build the next.
    InProcessGame game;
    // The level is only raised, so a folder that already holds a player past level 5 keeps its
    // progress. A failure is an EXPECT because gtest's ASSERT macros return from the function,
    // which a constructor does not allow; the test then runs on and fails at its own checks.
    explicit AtHome(const engine::Json& device = nullptr, const std::string& dir = "") : game(kStart, device, dir) {
        EXPECT_TRUE(game.ReachHome([](StoreRoot& save) {
            if (save.Play->LevelIndex < 5) save.Play->LevelIndex = 5;
        }));
    }
    SettingsDataMgr& Settings() const { return *DataMgr::Inst->SettingsDataMgr; }
    SettingsPage* Page() const { return UIMgr::Inst->GetPage<SettingsPage>(UIType::Settings, true); }
    // Null when there is no page or its BaseUI is of another type, so tests assert the result
    // before they use it.
    SettingsUI* PageUI() const { return Page() ? dynamic_cast<SettingsUI*>(Page()->BaseUI) : nullptr; }
    // Goes the player's way, by the button in the top bar, so home must have been reached first.
    // False means the button could not be clicked or the page was not shown within the limit of
    // 120.
    bool OpenSettings() {
        auto* top = dynamic_cast<TopUI*>(UIMgr::Inst->GetTopPage()->BaseUI);
        if (!top || !game.Click(top->SettingsGo)) return false;
        return game.RunUntil([] { return InProcessGame::Shown(UIType::Settings); }, 120);
    }
    // Writes the save as a pause does.
    void Save() { GameMgr::Inst->SaveGame(); }
    // Counts over the whole list of clips the silent back end has recorded, clicks made on the way
    // to the page included. Only the difference between two calls tells what a step played.
    size_t Clicks() const {
        auto played = engine::AudioSystem::Null()->PlayedClips();
        return static_cast<size_t>(std::count(played.begin(), played.end(), "Local/Sound/Click.wav"));
    }
};

}  // namespace

// Each switch has two sides, the value in the save and the live flag of its service. The test puts
// them out of step on purpose, because a handler that does nothing can then be told from one that
// writes the same value again.
TEST(SettingsE2E, ASwitchActsOnlyOnAChangeAndTellsItsService) {
    AtHome at;
    struct Case {
        const char* name;
        // `stored` reads the save and `service` the live flag; `setService` sets that flag
        // directly, past the handler; `doSwitch` is the handler under test.
        std::function<bool()> stored;
        std::function<bool()> service;
        std::function<void(bool)> setService;
        std::function<void(bool)> doSwitch;
    };
    // The services are fetched after `at` is built, since they belong to the started game. The
    // lambdas below hold these locals by reference, which works because the table does not outlive
    // them.
    SoundMgr* sound = GameMgr::Inst->SoundMgr;
    VibrateMgr* vibrate = GameMgr::Inst->VibrateMgr.get();
    PushMgr* push = PushMgr::Inst;
    const Case cases[] = {
        {"sound", [&] { return at.Settings().IsSound(); }, [&] { return sound->IsSoundOn; },
         [&](bool on) { sound->IsSoundOn = on; }, SettingsHandler::DoSwitchAudio},
        {"music", [&] { return at.Settings().IsMusic(); }, [&] { return sound->IsMusicOn; },
         [&](bool on) { sound->IsMusicOn = on; }, SettingsHandler::DoSwitchMusic},
        {"vibration", [&] { return at.Settings().IsVibrate(); }, [&] { return vibrate->IsVibrateOn; },
         [&](bool on) { vibrate->IsVibrateOn = on; }, SettingsHandler::DoSwitchVibrate},
        {"notifications", [&] { return at.Settings().IsPushOn(); }, [&] { return push->_isActive; },
         [&](bool on) { push->_isActive = on; }, SettingsHandler::DoSwitchPush},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read for each case instead of assumed, so the steps hold whether a setting starts on or
        // off.
        const bool stored = c.stored();
        // The service out of step: a call with the stored value must leave it so (nothing is called).
        c.setService(!stored);
        // With a stored value of true the service was just set to false. Had this call reached the
        // service, it would be true again and the check on the service below would fail.
        c.doSwitch(stored);
        EXPECT_EQ(c.stored(), stored);
        EXPECT_EQ(c.service(), !stored);
        // A change writes and calls.
        c.doSwitch(!stored);
        EXPECT_EQ(c.stored(), !stored);
        EXPECT_EQ(c.service(), !stored);
        // The service has held !stored since setService, so this switch back is the step that has
        // to move it and thereby shows that it is called. It also leaves the setting as it was
        // found.
        c.doSwitch(stored);
        EXPECT_EQ(c.stored(), stored);
        EXPECT_EQ(c.service(), stored);
    }
}

TEST(SettingsE2E, OnlyAmericanEnglishOffersTheDictionary) {
    AtHome at;
    // The whole code has to match, region included: "en-GB" and the bare "en" both count as not
    // English here.
    const std::pair<const char*, bool> cases[] = {{"en-US", true}, {"en-GB", false}, {"es-ES", false}, {"en", false}};
    for (const auto& [code, english] : cases) {
        SCOPED_TRACE(code);
        at.Settings().SetCurLanguageCode(code);
        EXPECT_EQ(SettingsHandler::IsEnglish(), english);
    }
    // The loop ended on "en", which gives false, so a true here shows that the answer follows the
    // current code and is not kept from an earlier one.
    at.Settings().SetCurLanguageCode("en-US");
    EXPECT_TRUE(SettingsHandler::IsEnglish());
}

// One save folder goes through six starts. The save remembers the permission it last saw, and the
// switch follows the system only when that permission has changed since; otherwise the player's
// own choice stands.
TEST(SettingsE2E, TheNotificationSwitchFollowsThePermissionAcrossStartsAndKeepsThePlayersChoice) {
    test::TempFolder folder("ws-settings-push");
    const std::string dir = folder.path;
    // One start of the game: the permission the system reports, an optional act of the player,
    // then the switch and the remembered permission expected afterwards.
    struct Start {
        const char* name;
        bool granted;
        std::function<void(AtHome&)> play;  // what the player does before the save
        bool pushOn;
        PushPermissionState stored;
    };
    // The order matters, as each row starts from the save of the row before. In row four the save
    // says Open and the system agrees, so the player's off stays. Row five stores Close, so the
    // grant in row six is a change again and turns the switch on, although the player had last
    // turned it off.
    const Start starts[] = {
        {"a fresh save copies a refused permission", false, nullptr, false, PushPermissionState::Close},
        {"granted in the system: the switch goes on", true, nullptr, true, PushPermissionState::Open},
        {"the player turns it off while granted", true, [](AtHome&) { SettingsHandler::DoSwitchPush(false); }, false,
         PushPermissionState::Open},
        {"still granted at the next start: it stays off", true, nullptr, false, PushPermissionState::Open},
        {"revoked: off", false, nullptr, false, PushPermissionState::Close},
        {"granted again: on", true, nullptr, true, PushPermissionState::Open},
    };
    for (const Start& s : starts) {
        SCOPED_TRACE(s.name);
        // Built inside the loop body, so this game is gone before the next row starts another on
        // the same folder.
        AtHome at(Permission(s.granted), dir);
        if (s.play) s.play(at);
        EXPECT_EQ(at.Settings().IsPushOn(), s.pushOn);
        EXPECT_EQ(at.Settings().IsPushPermission(), s.stored);
        EXPECT_EQ(PushMgr::Inst->_isActive, s.pushOn);
        // Hands the switch and the remembered permission on to the next row's start.
        at.Save();
    }
}

// The permission is granted here so that the notification switch starts on and can be turned off
// and on again without the system being asked.
TEST(SettingsE2E, ThePageShowsTheSaveAndItsTogglesSwitchWithTheClickBeforeTheSwitch) {
    AtHome at(Permission(true));
    ASSERT_TRUE(at.OpenSettings());
    SettingsUI* ui = at.PageUI();
    ASSERT_TRUE(ui);
    // The vibration row is hidden; the others show the save.
    EXPECT_FALSE(ui->VibrationRowGo->ActiveInHierarchy());
    EXPECT_TRUE(ui->MusicToggle->isOn());
    EXPECT_TRUE(ui->SoundToggle->isOn());
    EXPECT_TRUE(ui->NotificationToggle->isOn());
    EXPECT_EQ(ui->VersionText->text, "Ver " + GameSettings::GetString("AppVersion"));

    // Sound off still clicks; sound on again is silent.
    size_t before = at.Clicks();
    ASSERT_TRUE(at.game.Click(ui->SoundGo));
    EXPECT_FALSE(at.Settings().IsSound());
    EXPECT_FALSE(GameMgr::Inst->SoundMgr->IsSoundOn);
    // The click is played before the switch acts. Turning sound off therefore still finds it on
    // and adds one click, while turning it on finds it still off and adds none.
    EXPECT_EQ(at.Clicks(), before + 1);
    before = at.Clicks();
    ASSERT_TRUE(at.game.Click(ui->SoundGo));
    EXPECT_TRUE(at.Settings().IsSound());
    EXPECT_EQ(at.Clicks(), before);

    ASSERT_TRUE(at.game.Click(ui->MusicGo));
    EXPECT_FALSE(at.Settings().IsMusic());
    auto* impl = dynamic_cast<EngineAudioImpl*>(GameMgr::Inst->SoundMgr->Impl());
    ASSERT_TRUE(impl);
    // Looks at the music source itself, so the switch is followed past the saved value and the
    // manager down to what would be heard.
    EXPECT_TRUE(impl->MusicSource(0)->Mute());

    ASSERT_TRUE(at.game.Click(ui->NotificationGo));
    EXPECT_FALSE(at.Settings().IsPushOn());
    ASSERT_TRUE(at.game.Click(ui->NotificationGo));
    EXPECT_TRUE(at.Settings().IsPushOn());

    // Close closes.
    ASSERT_TRUE(at.game.Click(ui->CloseBtnGo));
    // Closing may take some frames, so the test waits for it, unlike the quit dialog's buttons,
    // which must close at once.
    EXPECT_TRUE(at.game.RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::Settings); }, 120));
}

TEST(SettingsE2E, SupportOpensTheHelpCentreAndPrivacyPolicyItsAddress) {
    // Set before the game starts, so the address is in place whenever the game reads it. The Reset
    // at the end keeps the override from reaching later tests in this process.
    GameSettings::Override("MakerWebsite", "https://maker.example.org");
    AtHome at;
    ASSERT_TRUE(at.OpenSettings());
    SettingsUI* ui = at.PageUI();
    ASSERT_TRUE(ui);
    engine::LogCapture log;
    // The device log is one growing list. Remembering its length here leaves out whatever the
    // start and the opening of the page wrote.
    const size_t before = engine::native::DeviceLog::Lines().size();
    ASSERT_TRUE(at.game.Click(ui->SupportGo));
    ASSERT_TRUE(at.game.Click(ui->PrivacyGo));
    const auto lines = engine::native::DeviceLog::Lines();
    bool support = false, privacy = false;
    for (size_t i = before; i < lines.size(); ++i) {
        // Entries come in several kinds, such as calls and events. The empty defaults let an entry
        // without a field simply not match, and the arguments are read only once the method is
        // known to be openURL.
        const auto& l = lines[i];
        if (l.value("kind", "") != "call") continue;
        support |= l.value("method", "") == "show";
        privacy |= l.value("method", "") == "openURL" && l["args"][0] == "https://maker.example.org/pp.html";
    }
    EXPECT_TRUE(support);
    EXPECT_TRUE(privacy);
    EXPECT_TRUE(log.Contains("[Device] openURL https://maker.example.org/pp.html"));
    // The visit is the help centre's.
    EXPECT_GT(at.Settings().ClickHelpCenterTime(), kStart);
    EXPECT_LE(at.Settings().ClickHelpCenterTime(), engine::Clock::Now());
    EXPECT_TRUE(UIMgr::Inst->IsOpen(UIType::Settings));
    GameSettings::Reset();
}

// The switch may not stay on while the answer is open: it springs back on the tap, and the toast
// tells the player of the refusal.
TEST(SettingsE2E, TurningNotificationsOnWithoutThePermissionAsksForItAndARefusalKeepsItOff) {
    AtHome at(Permission(false));
    ASSERT_FALSE(at.Settings().IsPushOn());
    ASSERT_TRUE(at.OpenSettings());
    SettingsUI* ui = at.PageUI();
    ASSERT_TRUE(ui);
    ASSERT_FALSE(ui->NotificationToggle->isOn());
    ASSERT_TRUE(at.game.Click(ui->NotificationGo));
    // Back off at once while the system asks; no later refresh on return from the system's dialog.
    EXPECT_FALSE(ui->NotificationToggle->isOn());
    EXPECT_TRUE(at.Page()->SkipResumeProcess());
    // The desktop's system dialog refuses (answer 2) after 0.2 s.
    EXPECT_TRUE(at.game.RunUntil([] { return InProcessGame::ToastText() != ""; }, 120));
    EXPECT_EQ(InProcessGame::ToastText(), LocaleMgr::TranslateFromLocaleKey("Toast_NotificationOpenFailed"));
    EXPECT_FALSE(ui->NotificationToggle->isOn());
    EXPECT_FALSE(at.Settings().IsPushOn());
}

TEST(SettingsE2E, ComingBackFromTheSystemSettingsTheOpenPageFollowsThePermission) {
    AtHome at(Permission(true));
    ASSERT_TRUE(at.OpenSettings());
    SettingsUI* ui = at.PageUI();
    ASSERT_TRUE(ui && ui->NotificationToggle->isOn());
    // Revoked in the system settings while the game was in the background.
    at.game.player->SendPause(true);
    // The permission changes between the pause and the return, so the return is the moment at
    // which the game has to notice it.
    at.game.app.Device()->MergeSettings(Permission(false));
    at.game.player->SendPause(false);
    // Input is held for 0.1 s; the switch follows the store at once and again five frames later.
    EXPECT_FALSE(UIMgr::Inst->InputEnabled());
    // No frame has run since the return, so this holds only if the permission is read within the
    // return itself.
    EXPECT_FALSE(at.Settings().IsPushOn());
    // 0.2 s outlasts the 0.1 s hold on input and, at 60 frames a second, the five frames as well
    // (about 0.08 s).
    at.game.Run(0.2f);
    EXPECT_TRUE(UIMgr::Inst->InputEnabled());
    EXPECT_FALSE(ui->NotificationToggle->isOn());
}

TEST(SettingsE2E, MusicSoundAndVibrationTurnedOffOnThePageAreStillOffAtTheNextStart) {
    test::TempFolder folder("ws-settings-restart");
    {
        AtHome at(nullptr, folder.path);
        ASSERT_TRUE(at.OpenSettings());
        SettingsUI* ui = at.PageUI();
        ASSERT_TRUE(ui);
        ASSERT_TRUE(at.game.Click(ui->MusicGo));
        ASSERT_TRUE(at.game.Click(ui->SoundGo));
        // The vibration row is hidden; its switch keeps a choice all the same.
        at.Page()->OnClickVibration(false);
        EXPECT_FALSE(GameMgr::Inst->VibrateMgr->IsVibrateOn);
        // There is no explicit save here, so the choices reach the next start through what the
        // game writes by itself up to its quit.
        at.game.player->SendQuit();
    }
    AtHome again(nullptr, folder.path);
    EXPECT_FALSE(again.Settings().IsMusic());
    EXPECT_FALSE(again.Settings().IsSound());
    EXPECT_FALSE(again.Settings().IsVibrate());
    EXPECT_FALSE(GameMgr::Inst->VibrateMgr->IsVibrateOn);
    // The services are checked beside the save, since a start that loaded the values without
    // passing them on would still play music and sounds.
    EXPECT_FALSE(GameMgr::Inst->SoundMgr->IsMusicOn);
    EXPECT_FALSE(GameMgr::Inst->SoundMgr->IsSoundOn);
    auto* impl = dynamic_cast<EngineAudioImpl*>(GameMgr::Inst->SoundMgr->Impl());
    ASSERT_TRUE(impl);
    EXPECT_TRUE(impl->MusicSource(0)->Mute());
    ASSERT_TRUE(again.OpenSettings());
    EXPECT_FALSE(again.PageUI()->MusicToggle->isOn());
    EXPECT_FALSE(again.PageUI()->SoundToggle->isOn());
}

// The README's paths, played by the real executable: Settings from the top bar, music and sound off, quit; the
// next run starts with both off.
TEST(SettingsE2E, AScriptTurnsMusicAndSoundOffAndTheNextRunStartsWithBothOff) {
    // The block below ends the in-process game before the executable starts, so the two never use
    // the folder at the same time.
    test::TempFolder folder("ws-settings-script");
    {
        // A returning player's save to start from.
        AtHome at(nullptr, folder.path);
        at.Save();
    }
    // 600 frames are ten seconds at 60 a second, time for the start to end at home. The waits
    // between the taps leave room for the page to open and each switch to act before the next tap.
    const std::string script =
        "frames 600\n"
        "tap @Canvas/PlayOverlay2/TopUI/Content/Left/SettingsWrapper/Settings\n"
        "wait 1\n"
        "tap @Canvas/Dialog/SettingsUI/Content/Window/MusicRow/Music\n"
        "wait 0.5\n"
        "tap @Canvas/Dialog/SettingsUI/Content/Window/SoundRow/Sound\n"
        "wait 0.5\n"
        "tap @Canvas/Dialog/SettingsUI/Content/Window/CloseBtn\n"
        "wait 0.5\n"
        "quit\n";
    ASSERT_EQ(test::RunHeadlessScript(folder.path, script), 0) << test::RunLog(folder.path);
    auto saved = test::LoadSave(folder.path);
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->Settings->IsMusicOn);
    EXPECT_FALSE(saved->Settings->IsSoundOn);
    // Not touched by the script, so it shows that only the tapped switches changed.
    EXPECT_TRUE(saved->Settings->IsVibrate);

    // Now the in-process game starts from what the executable wrote, which lets the test look at
    // the live services too.
    AtHome again(nullptr, folder.path);
    EXPECT_FALSE(GameMgr::Inst->SoundMgr->IsMusicOn);
    auto* impl = dynamic_cast<EngineAudioImpl*>(GameMgr::Inst->SoundMgr->Impl());
    ASSERT_TRUE(impl);
    EXPECT_TRUE(impl->MusicSource(0)->Mute());
}

TEST(QuitDialogE2E, TheBackKeyAtHomeAsksAndNoOrCloseCloseItWhileTheBackdropDoesNot) {
    AtHome at;
    // Looks the dialog up at each call, so the second opening does not work with a pointer kept
    // from the first.
    auto quitUI = [] {
        BasePage* page = UIMgr::Inst->GetPage(UIType::Quit, true);
        return page ? dynamic_cast<QuitGameUI*>(page->BaseUI) : nullptr;
    };
    auto open = [&] {
        at.game.KeyBack();
        return at.game.RunUntil([] { return InProcessGame::Shown(UIType::Quit); }, 120);
    };
    ASSERT_TRUE(open());
    // A tap on the dim backdrop, away from the panel: nothing.
    at.game.Touch(engine::PointerPhase::Down, {60, 60});
    at.game.Touch(engine::PointerPhase::Up, {60, 60});
    // Half a second gives a wrong close time to happen; a check straight after the touch could
    // pass too early.
    at.game.Run(0.5f);
    EXPECT_TRUE(UIMgr::Inst->IsOpen(UIType::Quit));
    // No closes it, at once.
    ASSERT_TRUE(at.game.Click(quitUI()->BtnNoGo));
    // Checked without running another frame, which is what holds the button to closing at once.
    EXPECT_FALSE(UIMgr::Inst->IsOpen(UIType::Quit));
    EXPECT_TRUE(InProcessGame::Shown(UIType::Home));
    // So does close.
    ASSERT_TRUE(open());
    ASSERT_TRUE(at.game.Click(quitUI()->CloseBtnGo));
    EXPECT_FALSE(UIMgr::Inst->IsOpen(UIType::Quit));
}

TEST(QuitDialogE2E, YesSendsTheAppToTheBackgroundAndTheGameComesBackWithTheDialogClosed) {
    AtHome at;
    engine::LogCapture log;
    at.game.KeyBack();
    ASSERT_TRUE(at.game.RunUntil([] { return InProcessGame::Shown(UIType::Quit); }, 120));
    auto* ui = dynamic_cast<QuitGameUI*>(UIMgr::Inst->GetPage(UIType::Quit, true)->BaseUI);
    ASSERT_TRUE(ui);
    ASSERT_TRUE(at.game.Click(ui->BtnYesGo));
    EXPECT_TRUE(log.Contains("[Device] the app goes to the background"));
    const auto lines = engine::native::DeviceLog::Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const engine::Json& l) {
        return l.value("kind", "") == "call" && l.value("method", "") == "moveTaskToBack";
    }));
    // The player comes back: the game where it was, the dialog closed.
    at.game.player->SendPause(true);
    at.game.player->SendPause(false);
    at.game.Run(0.5f);
    EXPECT_FALSE(UIMgr::Inst->IsOpen(UIType::Quit));
    EXPECT_TRUE(InProcessGame::Shown(UIType::Home));
    const auto dialogs = engine::native::DeviceLog::Lines();
    // The event was written when the dialog opened; calls and events share one log. The parameters
    // are looked at only after kind and name have matched.
    EXPECT_TRUE(std::any_of(dialogs.begin(), dialogs.end(), [](const engine::Json& l) {
        return l.value("kind", "") == "event" && l.value("name", "") == "dlg_show" &&
               l["params"].value("dlg_name", "") == "quit_dlg";
    }));
}
