// The effect manager in the real start-up: made once the data managers are up, loading its templates out
// of the shipped bundles (the first-start notification answer shows its toast), and made anew by a reload.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/LocaleMgr.h"
#include "e2e/InProcessGame.h"
#include "engine/base/Log.h"
#include "engine/base/Utf16.h"
#include "engine/ui/RectTransform.h"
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

// A toast's pill holds its whole text: a long message wraps inside it and the pill grows to its lines, in
// every language the game has; a short one keeps the pill's own size. WS_SHOT_DIR receives a picture.
TEST(EffectsE2E, AToastsPillHoldsItsWholeText) {
    InProcessGame game;
    ASSERT_TRUE(game.ReachHome([](StoreRoot& root) { root.Play->LevelIndex = 5; }));
    struct Case {
        const char* lang;
        const char* key;
    };
    for (const Case c : {Case{"en-US", "Toast_VideoContext_WeakNet"}, Case{"ru", "Toast_VideoContext_WeakNet"},
                         Case{"es", "Toast_VideoContext_WeakNet"}, Case{"en-US", "Toast_NotificationOpen"}}) {
        LocaleMgr::SetLanguageCode(c.lang);
        const std::string message = LocaleMgr::TranslateFromLocaleKey(c.key);
        ASSERT_FALSE(message.empty()) << c.key;
        GameMgr::Inst->PfxMgr->ShowToast(message);
        game.Run(0.3f);
        ToastPfx* toast = GameMgr::Inst->PfxMgr->TrackedToast();
        ASSERT_TRUE(toast && toast->_message) << c.lang;
        engine::Node* bg = toast->GetNode()->FindChild("Bg");
        ASSERT_TRUE(bg);
        engine::Text* text = toast->_message;
        const engine::Rect pill = bg->GetComponent<engine::RectTransform>()->rect();
        const engine::Rect box = text->rectTransform()->rect();
        const std::string where = std::string(c.lang) + " \"" + message + "\"";
        // The laid-out lines stay inside the text's box, and the box inside the pill.
        const engine::TextLayoutResult& lines = text->textInfo();
        EXPECT_LE(lines.width, box.width + 0.5f) << where;
        EXPECT_LE(lines.height, box.height + 0.5f) << where;
        EXPECT_EQ(lines.characterCount(), static_cast<int>(engine::utf16::FromUtf8(message).size())) << where;
        EXPECT_LE(box.width, pill.width - 40) << where;
        EXPECT_LE(box.height, pill.height) << where;
        EXPECT_GE(pill.height, 130) << where;
        if (const char* dir = std::getenv("WS_SHOT_DIR"))
            game.Screenshot(std::string(dir) + "/toast-" + c.lang + "-" + c.key + ".png");
        toast->ClearToast();
        game.Frame();
    }
}
