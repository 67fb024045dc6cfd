// The effect manager in the real start-up: made once the data managers are up, loading its templates out
// of the shipped bundles (the first-start notification answer shows its toast), and made anew by a reload.
#include <gtest/gtest.h>

#include "core/LocaleMgr.h"
#include "e2e/InProcessGame.h"
#include "engine/base/Log.h"
#include "engine/ui/Text.h"
#include "ui/effects/PfxMgr.h"
#include "ui/effects/ToastPfx.h"
#include "ui/shell/UIMgr.h"

using namespace game;

using game::test::InProcessGame;

TEST(EffectsE2E, TheFirstStartNotificationAnswerShowsItsToastOutOfTheBundles) {
    InProcessGame game;
    engine::LogCapture log;
    ASSERT_TRUE(game.RunUntil([] { return GameMgr::Inst && GameMgr::Inst->DataMgr; }));
    EXPECT_EQ(GameMgr::Inst->PfxMgr, nullptr);  // not before the config tables and data managers
    ASSERT_TRUE(game.RunUntil([] { return GameMgr::Inst->PfxMgr != nullptr; }));
    EXPECT_NE(GameMgr::Inst->VibrateMgr, nullptr);
    EXPECT_FALSE(UIMgr::Inst->IsOpen(UIType::Home));  // before the pages are made
    // The device answers the permission prompt with "allow" half a second after it was asked.
    ASSERT_TRUE(game.RunUntil([] { return !InProcessGame::ToastText().empty(); }, 600));
    EXPECT_EQ(InProcessGame::ToastText(), LocaleMgr::TranslateFromLocaleKey("Toast_NotificationOpen"));
    const engine::Node* layer = PfxMgr::LayerNode(UILayer::Effect);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->ChildCount(), 1u);
    // Gone 1.6 s after it appeared (its first frame was the one that showed it).
    for (int i = 0; i < 93; ++i) game.Frame();
    EXPECT_FALSE(InProcessGame::ToastText().empty());
    for (int i = 0; i < 3; ++i) game.Frame();
    EXPECT_TRUE(InProcessGame::ToastText().empty());
    EXPECT_EQ(GameMgr::Inst->PfxMgr->ShowingCount(), 0u);
    for (const auto& e : log.Errors()) EXPECT_EQ(e.find("[AbstractPfxManager]"), std::string::npos) << e;
}

TEST(EffectsE2E, AReloadMakesANewEffectManagerThatStillShowsToasts) {
    InProcessGame game;
    ASSERT_TRUE(game.RunUntil([] { return GameMgr::Inst && GameMgr::Inst->Initialized(); }));
    PfxMgr* before = GameMgr::Inst->PfxMgr;
    ASSERT_NE(before, nullptr);
    before->ShowToast("before");
    engine::Handle<PfxMgr> old(before);
    engine::Handle<ToastPfx> oldToast(before->TrackedToast());
    GameMgr::Inst->StartRoutine(GameMgr::Inst->ReloadGame());
    game.Frame();
    EXPECT_EQ(old.Get(), nullptr);  // released and gone with its effects
    EXPECT_EQ(oldToast.Get(), nullptr);
    PfxMgr* after = GameMgr::Inst->PfxMgr;
    ASSERT_NE(after, nullptr);
    after->ShowToast("after");
    EXPECT_EQ(InProcessGame::ToastText(), "after");
    game.Frame();
    EXPECT_EQ(InProcessGame::ToastText(), "after");
}
