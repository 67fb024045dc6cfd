// A chapter's last level won on the real play screen, and the level-complete page's entrance as the player
// sees it: the burst behind the puppy, the bar filling with sparkles at its edge, the gift's coins flying to
// the top bar, whose counter counts up to what the save holds. WS_SHOT_DIR, when set, receives pictures of
// the burst, the filling bar and the coins mid-flight.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/data/DataMgr.h"
#include "core/data/PropsDataMgr.h"
#include "e2e/InProcessGame.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "play/main/MainPlayDataMgr.h"
#include "play/main/MainPlayFinishPage.h"
#include "play/main/MainPlayPage.h"
#include "play/views/LetterView.h"
#include "play/views/PanelView.h"
#include "ui/bindings/MainPlayFinishUI.h"
#include "ui/bindings/TopUI.h"
#include "ui/effects/CoinFlyPfx.h"
#include "ui/shell/UIMgr.h"

namespace game {
namespace {

using test::InProcessGame;

int Alive(engine::Node* node) {
    if (!node) return 0;
    std::vector<engine::ParticleSystem*> systems;
    node->GetComponentsInChildren(systems, false);
    int n = 0;
    for (auto* ps : systems) n += ps->particleCount();
    return n;
}

TEST(LevelCompleteMoment, TheChaptersLastLevelBurstsFillsWithSparklesAndFliesItsCoinsToTheCounter) {
    InProcessGame game;
    ASSERT_TRUE(game.ReachHome([](StoreRoot& root) {
        root.Play->LevelIndex = 10;  // the first chapter's last level
        root.Play->HasShowNewbieLast = true;
    }));
    ASSERT_TRUE(game.Click(game.player->GetScene().FindActive("Canvas/Play1/HomeUI/Content/PlayBtnRoot/Play")));
    auto page = [] { return UIMgr::Inst->GetPage<MainPlayPage>(UIType::MainPlay, true); };
    ASSERT_TRUE(game.RunUntil([&] {
        return page() && page()->IsOpening && !page()->IsPlaying && page()->GetPanelView() &&
               page()->GetPanelView()->CanTouch() && UIMgr::Inst->InputEnabled();
    }));
    game.Run(0.5f);
    const std::vector<std::string> answers = DataMgr::Inst->MainPlayDataMgr->RestoreData().Config->answers;
    for (const std::string& answer : answers) {
        WordData* word = DataMgr::Inst->MainPlayDataMgr->GridData.GetWordDataDic().Find(answer);
        ASSERT_TRUE(word) << answer;
        const auto& ui = engine::UISystem::Of(*game.player);
        const auto from = ui.ScreenCentreOf(page()->GetLetterView(word->LetterIdList.front())->GetNode());
        const auto to = ui.ScreenCentreOf(page()->GetLetterView(word->LetterIdList.back())->GetNode());
        ASSERT_TRUE(from && to) << answer;
        game.Swipe(*from, *to);
        game.Run(0.8f);
    }
    ASSERT_TRUE(game.RunUntil([] { return UIMgr::Inst->IsOpen(UIType::MainPlayFinish); }, 900));
    auto* finish = UIMgr::Inst->GetPage<MainPlayFinishPage>(UIType::MainPlayFinish, true);
    ASSERT_TRUE(finish);
    auto* ui = dynamic_cast<MainPlayFinishUI*>(finish->BaseUI);
    ASSERT_TRUE(ui && ui->GlowGo && ui->ProgressBarSlider);
    auto* top = dynamic_cast<TopUI*>(UIMgr::Inst->GetPage<GamePage>(UIType::Top, true)->BaseUI);
    ASSERT_TRUE(top && top->CoinNumText);
    const int saved = DataMgr::Inst->PropsDataMgr->CoinNum();
    const char* shots = std::getenv("WS_SHOT_DIR");
    auto shot = [&](const std::string& name) {
        if (shots) game.Screenshot(std::string(shots) + "/level-complete-" + name + ".png");
    };

    // The burst behind the puppy, from 0.8 s.
    game.Run(1.0f);
    EXPECT_GT(Alive(ui->GlowGo), 10) << "no burst behind the puppy";
    shot("burst");
    // The bar fills from 1.49 s to 1.99 s with sparkles at its edge.
    game.Run(0.7f);
    const float filling = ui->ProgressBarSlider->value();
    EXPECT_GT(filling, 0.9f);
    EXPECT_LT(filling, 1.0f);
    EXPECT_GT(Alive(ui->ProgressBarSlider->GetNode()), 0) << "no sparkles on the filling bar";
    shot("bar");
    // The gift's coins leave it at about 3.26 s and land over 0.7 s; the counter counts up as they land.
    bool seenFlight = false, seenBetween = false;
    int before = -1;
    for (int f = 0; f < 150; ++f) {
        game.Frame();
        // A coin half way between the gift and the counter.
        bool flying = false;
        const float giftY = ui->CoinFlyGo->Position().y, counterY = top->CoinNumGo->Position().y;
        game.player->GetScene().ForEachLiveComponent([&](engine::Component& c) {
            auto* pfx = dynamic_cast<CoinFlyPfx*>(&c);
            if (!pfx || !pfx->GetNode()->ActiveInHierarchy()) return;
            for (engine::Node* coin : pfx->coins) {
                const float y = coin->Position().y;
                if (coin->ActiveInHierarchy() && y > giftY + 0.3f * (counterY - giftY) &&
                    y < giftY + 0.8f * (counterY - giftY))
                    flying = true;
            }
        });
        const int shown = std::stoi(top->CoinNumText->text);
        if (before < 0) before = shown;
        if (flying && !seenFlight) {
            seenFlight = true;
            shot("coins");
        }
        if (shown > before && shown < saved && !seenBetween) {
            seenBetween = true;
            shot("counting");
        }
    }
    EXPECT_TRUE(seenFlight) << "no coin half way from the gift to the counter";
    EXPECT_TRUE(seenBetween) << "the counter did not count up (from " << before << " to " << saved << ")";
    game.Run(2.0f);
    EXPECT_EQ(std::stoi(top->CoinNumText->text), saved) << "the counter ends where the save is";
}

}  // namespace
}  // namespace game
