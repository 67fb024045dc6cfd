// The level-complete page in the whole game booted in process: the chapter bar's edges and the gift, the
// back key while the page comes in, and where its buttons stand at both screen heights.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/config/ConfChapter.h"
#include "core/data/DataMgr.h"
#include "e2e/InProcessGame.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "meta/home/HomeViewMgr.h"
#include "meta/pages/BackgroundPage.h"
#include "play/main/MainPlayDataMgr.h"
#include "play/main/MainPlayFinishPage.h"
#include "ui/bindings/MainPlayFinishUI.h"
#include "ui/shell/UIMgr.h"

namespace game {
namespace {

using test::InProcessGame;

class LevelCompletePageTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<InProcessGame>();
        ASSERT_TRUE(game->ReachHome([](StoreRoot& s) { s.Play->LevelIndex = 5; }));
    }
    void TearDown() override {
        if (saved) ConfChapter::Data = std::move(saved);
        game.reset();
    }
    // Chapters of the given lengths in place of the shipped ones, for the rest of the test.
    void Chapters(std::initializer_list<int> counts) {
        if (!saved) saved = std::move(ConfChapter::Data);
        ConfChapter::Data = std::make_unique<ConfigTable<ConfChapter>>();
        int id = 1, first = 1;
        for (int c : counts) {
            ConfChapter row;
            row.ID = id++;
            row.LevelIndex = first;
            row.LevelCount = c;
            ConfChapter::Data->Add(row);
            first += c;
        }
    }
    // The page opened as the level's end opens it, with `cleared` the level just won.
    MainPlayFinishPage* Open(int cleared) {
        DataMgr::Inst->MainPlayDataMgr->StageData.SetLevel(cleared + 1);
        UIMgr::Inst->OpenPage(UIType::MainPlayFinish);
        game->Frame();
        return UIMgr::Inst->GetPage<MainPlayFinishPage>(UIType::MainPlayFinish, true);
    }
    MainPlayFinishUI* Ui(MainPlayFinishPage* page) const { return dynamic_cast<MainPlayFinishUI*>(page->BaseUI); }
    void CloseAtOnce() {
        UIMgr::Inst->ClosePage(UIType::MainPlayFinish, false, false);
        game->Run(0.5f);
    }

    std::unique_ptr<InProcessGame> game;
    std::unique_ptr<ConfigTable<ConfChapter>> saved;
};

// The bar starts at the levels before the cleared one and fills to it; the gift opens once the bar passes
// 0.99: at a chapter's last level, and at the 100th of 101.
TEST_F(LevelCompletePageTest, TheChapterBarFillsByOneLevelAndTheGiftOpensPastNinetyNinePercent) {
    Chapters({12, 101, 10});
    struct Case {
        int cleared;
        float from, to;
        const char* text;
        bool gift;
        const char* next;
    } cases[] = {{5, 4 / 12.0f, 5 / 12.0f, "5/12", false, "Level 6"},
                 {12, 11 / 12.0f, 1, "12/12", true, "Next Chapter"},
                 {12 + 99, 98 / 101.0f, 99 / 101.0f, "99/101", false, "Level 112"},
                 {12 + 100, 99 / 101.0f, 100 / 101.0f, "100/101", true, "Level 113"}};
    for (const Case& c : cases) {
        MainPlayFinishPage* page = Open(c.cleared);
        ASSERT_NE(page, nullptr);
        MainPlayFinishUI* ui = Ui(page);
        EXPECT_NEAR(ui->ProgressBarSlider->value(), c.from, 1e-4f) << c.cleared;
        EXPECT_EQ(ui->NextLevelInfoText->text, c.next) << c.cleared;
        game->Run(1.4f);  // the fill starts at 1.49 s
        EXPECT_NEAR(ui->ProgressBarSlider->value(), c.from, 1e-4f) << c.cleared;
        game->Run(0.7f);  // it ended at 1.99 s, where the gift opens
        EXPECT_NEAR(ui->ProgressBarSlider->value(), c.to, 1e-4f) << c.cleared;
        EXPECT_EQ(ui->ProgressText->text, c.text) << c.cleared;
        EXPECT_EQ(ui->GiftWrapperAnim->IsPlaying("GiftOpen"), c.gift) << c.cleared;
        CloseAtOnce();
    }
}

// While the page comes in the back key does nothing; once it is in, the key leads home.
TEST_F(LevelCompletePageTest, TheBackKeyWaitsForTheEntranceThenLeadsHome) {
    DataMgr::Inst->HomeViewMgr->GameEnter();  // as a level's start leaves home
    game->Run(0.5f);
    MainPlayFinishPage* page = Open(5);
    ASSERT_NE(page, nullptr);
    for (float wait : {0.2f, 0.8f, 1.0f}) {  // at 0.2, 1 and 2 s
        game->Run(wait);
        game->KeyBack();
        EXPECT_TRUE(UIMgr::Inst->IsOpen(UIType::MainPlayFinish)) << wait;
        EXPECT_FALSE(page->IsClosing()) << wait;
    }
    ASSERT_TRUE(game->RunUntil([] { return InProcessGame::Shown(UIType::MainPlayFinish); }, 600));
    game->KeyBack();
    EXPECT_TRUE(page->IsClosing() || !UIMgr::Inst->IsOpen(UIType::MainPlayFinish));
    ASSERT_TRUE(game->RunUntil([] { return InProcessGame::Shown(UIType::Home); }, 600));
    EXPECT_FALSE(UIMgr::Inst->IsOpen(UIType::MainPlayFinish));
}

// The buttons stand 120 units under the backdrop puppy's rest point, whatever the screen's height.
TEST_F(LevelCompletePageTest, TheButtonsStandUnderTheBackdropPuppyAtBothHeights) {
    for (int height : {1920, 2340}) {
        game->player->SetScreenSize(1080, height);
        game->Run(0.1f);
        BackgroundPage* background = UIMgr::Inst->GetBackgroundPage();
        ASSERT_NE(background, nullptr);
        MainPlayFinishPage* page = Open(5);
        ASSERT_NE(page, nullptr);
        engine::Node* buttons = Ui(page)->ButtonsTrans->GetNode();
        const engine::Vec2 puppy = buttons->Parent()->InverseTransformPoint(background->PuppyInitPosition.xy());
        EXPECT_NEAR(buttons->LocalPosition().x, 0, 1e-3f) << height;
        EXPECT_NEAR(buttons->LocalPosition().y, puppy.y - 120, 1e-3f) << height;
        // The cheering puppy's front paws, drawn over an edge at the foot of its frame, lie over the Next
        // button's top edge rather than over empty air: they wait for the button to come in. Its bubble stays
        // under the chapter panel.
        MainPlayFinishUI* ui = Ui(page);
        game->Run(1);
        EXPECT_TRUE(ui->PuppyGo->ActiveInHierarchy()) << height;
        EXPECT_FALSE(ui->PuppyPawGo->ActiveInHierarchy()) << height << ": paws before the button";
        game->Run(5);
        EXPECT_TRUE(ui->PuppyPawGo->ActiveInHierarchy()) << height;
        const engine::Rect paws = test::ScreenRectOf(*game->player, ui->PuppyPawGo);
        const engine::Rect next = test::ScreenRectOf(*game->player, ui->LevelNewGameTrans->GetNode());
        EXPECT_LT(paws.yMin(), next.yMax()) << height << ": the paws stop above the button";
        EXPECT_GT(paws.yMin(), next.yMax() - 20) << height << ": the paws reach far into the button";
        const engine::Rect panel = test::ScreenRectOf(*game->player, ui->LevelFinishCanvasGroup->GetNode());
        const engine::Rect bubble = test::ScreenRectOf(*game->player, ui->ChatBarItemGo);
        EXPECT_FALSE(test::Overlap(bubble, panel)) << height;
        EXPECT_FALSE(test::Overlap(paws, panel)) << height;
        CloseAtOnce();
    }
}

}  // namespace
}  // namespace game
