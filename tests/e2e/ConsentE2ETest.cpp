// The privacy consent at start-up: a player in a country that needs consent meets the consent page and
// start-up waits on it until OK; a player elsewhere never sees it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "e2e/InProcessGame.h"
#include "engine/io/Json.h"
#include "engine/native/DeviceLog.h"
#include "engine/ui/UISystem.h"
#include "meta/pages/PrivacyPolicyPage.h"
#include "platform/privacy/PrivacyPolicyManager.h"
#include "tests/support/GameProcess.h"
#include "ui/bindings/PrivacyPolicyUI.h"
#include "ui/shell/UIMgr.h"

using namespace game;
using game::test::InProcessGame;

namespace {

PrivacyPolicyPage* ConsentPage() {
    return UIMgr::Inst ? UIMgr::Inst->GetPage<PrivacyPolicyPage>(UIType::PrivacyPolicy, true) : nullptr;
}

// The frame of the start-up step report `step`, or -1.
long StepFrame(const std::vector<engine::Json>& lines, const std::string& step) {
    for (const auto& l : lines)
        if (l["kind"] == "event" && l["name"] == "perf_monitor" && l["params"]["step"] == step) return l["frame"];
    return -1;
}

struct Consent : ::testing::Test {
    void SetUp() override { PrivacyPolicyManager::ResetForTests(); }
    void TearDown() override { PrivacyPolicyManager::ResetForTests(); }
};

TEST_F(Consent, InAConsentCountryStartUpWaitsOnThePageUntilOkThenGoesOnToTheFirstScreen) {
    InProcessGame game(engine::DateTime::FromParts(2026, 4, 10, 10, 0, 0), engine::Json{{"country", "DE"}});
    ASSERT_TRUE(game.RunUntil([] { return ConsentPage() && ConsentPage()->IsOpening && !ConsentPage()->IsPlaying; }));
    auto* ui = dynamic_cast<PrivacyPolicyUI*>(ConsentPage()->BaseUI);
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->MissingPaths().empty());
    EXPECT_EQ(ui->TitleText->text, "Privacy Policy");
    EXPECT_EQ(ui->TextOKText->text, "OK");
    // Nothing moves on while the page waits; the back key and a tap on the backdrop leave it open.
    for (int i = 0; i < 120; ++i) game.Frame();
    game.player->Input().PushKey(engine::Key::Back);
    game.Frame();
    game.player->Input().PushPointer(engine::PointerPhase::Down, {40, 40});
    game.Frame();
    game.player->Input().PushPointer(engine::PointerPhase::Up, {40, 40});
    game.Frame();
    EXPECT_TRUE(ConsentPage()->IsOpening);
    EXPECT_FALSE(GameMgr::Inst->Initialized());
    EXPECT_EQ(StepFrame(engine::native::DeviceLog::Lines(), "privacypolicy"), -1);

    const long tapFrame = static_cast<long>(engine::native::DeviceLog::Lines().back()["frame"]);
    auto ok = engine::UISystem::Of(*game.player).ScreenCentreOf(ui->BtnOKGo);
    ASSERT_TRUE(ok);
    game.player->Input().PushPointer(engine::PointerPhase::Down, *ok);
    game.Frame();
    game.player->Input().PushPointer(engine::PointerPhase::Up, *ok);
    game.Frame();
    ASSERT_TRUE(game.RunUntil([] { return GameMgr::Inst->Initialized(); }));
    EXPECT_TRUE(PrivacyPolicyManager::IsAgreed());
    EXPECT_GE(StepFrame(engine::native::DeviceLog::Lines(), "privacypolicy"), tapFrame);
    // A new player's first screen, once the background's first-start transition reaches the level.
    EXPECT_TRUE(game.RunUntil([] { return UIMgr::Inst->IsOpen(UIType::MainPlay); }, 300));
    EXPECT_EQ(ConsentPage(), nullptr);  // destroyed when it closed
}

TEST_F(Consent, ElsewhereThePageNeverShows) {
    InProcessGame game(engine::DateTime::FromParts(2026, 4, 10, 10, 0, 0), engine::Json{{"country", "US"}});
    bool shown = false;
    ASSERT_TRUE(game.RunUntil([&] {
        shown |= ConsentPage() != nullptr;
        return GameMgr::Inst && GameMgr::Inst->Initialized();
    }));
    EXPECT_FALSE(shown);
    EXPECT_GT(StepFrame(engine::native::DeviceLog::Lines(), "privacypolicy"), 0);
}

// The real executable with a script, as a person would check it.
TEST_F(Consent, AScriptedTapOnOkAcceptsInTheHeadlessGame) {
    game::test::TempFolder folder("ws-consent");
    const std::string& dir = folder.path;
    std::ofstream(dir + "/device.json") << engine::Json{{"country", "DE"}};
    EXPECT_EQ(game::test::RunHeadlessScript(dir,
                                            "frames 400\n"
                                            "tap @Canvas/Dialog/PrivacyPolicyUI/Content/Panel/BtnOK\n"
                                            "frames 300\n"),
              0);
    const std::vector<engine::Json> lines = game::test::DeviceLogLines(dir);
    const long step = StepFrame(lines, "privacypolicy");
    EXPECT_GE(step, 400);  // reported once the player agreed
    bool firstScreen = false;
    for (const auto& l : lines)
        firstScreen |= l["kind"] == "event" && l["name"] == "game_scr_show" && l["frame"].get<long>() >= step;
    EXPECT_TRUE(firstScreen);
}

}  // namespace
