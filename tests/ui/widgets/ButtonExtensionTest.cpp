// Buttons wired through ButtonExtension: the 0.1 s lock that swallows double taps and taps on a busy UI.
#include <gtest/gtest.h>

#include "tests/ui/GamePageTestScene.h"
#include "ui/widgets/ButtonExtension.h"
#include "ui/widgets/UIButton.h"

namespace game::test {
namespace {

struct Clicks : ::testing::Test {
    PageTestScene scene;
    TestGameUIMgr* ui = nullptr;
    UIButton* button = nullptr;
    int clicks = 0;

    void SetUp() override {
        TestGamePage::Kind = &PopupType::Part;
        ui = TestGameUIMgr::Make(scene.player.GetScene());
        // A button on a screen-layer page, under any dialog.
        ui->OpenPage(TestUIType::Screen());
        scene.Run(0.5f);
        engine::Node* panel = ui->GetPage(TestUIType::Screen(), true)->BaseUI->Content->GetNode()->FindChild("Panel");
        button = panel->AddComponent<UIButton>();
    }
    void TearDown() override {
        ui->Release();
        scene.Frame();
    }
    void Tap() { scene.TapNode(button->GetNode()); }
};

TEST_F(Clicks, TheCallbackRunsAfterTheLockAndASecondTapWithinItIsLost) {
    ButtonExtension::AddListener(button, [this] { ++clicks; });
    Tap();  // the click comes with the release
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(ui->InputEnabled());
    scene.Frame();
    Tap();  // 50 ms after the first: input is off
    scene.Run(0.1f);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(ui->InputEnabled());
    Tap();
    scene.Run(0.15f);
    EXPECT_EQ(clicks, 2);
}

TEST_F(Clicks, ATapWhileAPageShowsDoesNothingAndASilentButtonStillLocks) {
    ButtonExtension::AddListener(button, [this] { ++clicks; }, AudioIndex::None);
    ui->OpenPage(TestUIType::DialogA());  // full-screen: while it animates all input is off
    Tap();
    scene.Run(0.5f);
    EXPECT_EQ(clicks, 0);
    ui->ClosePage(TestUIType::DialogA(), false, false);
    Tap();
    EXPECT_EQ(ui->InputFlagCount(), 1);  // no sound, but the same lock
    scene.Run(0.15f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Clicks, AVetoStopsBeforeTheLockAndAButtonGoneMeanwhileRunsNothing) {
    bool allow = false;
    ButtonExtension::AddListener(
        button, [this] { ++clicks; }, AudioIndex::Click, true, [&] { return allow; });
    Tap();
    EXPECT_EQ(ui->InputFlagCount(), 0);
    scene.Run(0.15f);
    EXPECT_EQ(clicks, 0);
    allow = true;
    Tap();
    button->Destroy();  // its page went away within the lock
    scene.Run(0.15f);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(ui->InputEnabled());
}

TEST_F(Clicks, RemoveAllListeners) {
    ButtonExtension::AddListener(button, [this] { ++clicks; });
    ButtonExtension::RemoveAllListeners(button);
    Tap();
    scene.Run(0.15f);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ui->InputFlagCount(), 0);
}

}  // namespace
}  // namespace game::test
