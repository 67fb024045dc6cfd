// The guides that follow a level's start and the first extra word, in the real game on fixed frame times:
// each prop guide comes once at its level, points at its button and gives its prop; the back key stays off
// only while one shows; the extra-word guide takes no touch it does not use. WS_SHOT_DIR receives pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/LocaleMgr.h"
#include "core/Messager.h"
#include "core/store/StoreRoot.h"
#include "e2e/InProcessGame.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "meta/GuideHandler.h"
#include "meta/pages/ExtraGuidePage.h"
#include "meta/pages/FireworkGuidePage.h"
#include "meta/pages/HintGuidePage.h"
#include "meta/pages/PlayAnimGuidePage.h"
#include "meta/pages/ShuffleGuidePage.h"
#include "play/main/MainPlayDataMgr.h"
#include "play/main/MainPlayPage.h"
#include "play/model/PlayDefine.h"
#include "play/views/LetterView.h"
#include "play/views/PanelView.h"
#include "ui/framework/LangText.h"
#include "ui/shell/UIMgr.h"

namespace game {
namespace {

using test::InProcessGame;

constexpr const char* PlayButton = "Canvas/Play1/HomeUI/Content/PlayBtnRoot/Play";

struct Screen {
    int width, height;
};
constexpr Screen Heights[] = {{1080, 1920}, {1080, 2340}};

// A returning player at `level` with none of the prop guides seen, at home, on a screen of `size`.
std::unique_ptr<InProcessGame> AtHome(int level, Screen size, bool extraGuideSeen = true) {
    auto game = std::make_unique<InProcessGame>(engine::DateTime::FromParts(2026, 4, 10, 10, 0, 0));
    game->player->SetScreenSize(size.width, size.height);
    const bool home = game->ReachHome([&](StoreRoot& root) {
        root.Play->LevelIndex = level;
        root.Play->HasShowNewbieLast = true;
        root.Common->IsFirstSession = false;
        root.Common->HasShowExtraGuide = extraGuideSeen;
        root.Play->HasShowShuffleGuide = root.Play->HasShowHintGuide = root.Play->HasShowFireworkGuide = false;
    });
    EXPECT_TRUE(home);
    return game;
}

MainPlayPage* OpenPlayPage() {
    return UIMgr::Inst ? UIMgr::Inst->GetPage<MainPlayPage>(UIType::MainPlay, true) : nullptr;
}

bool StartLevel(InProcessGame& game) {
    engine::Node* play = game.player->GetScene().FindActive(PlayButton);
    if (!play || !game.Click(play)) return false;
    return game.RunUntil([] { return InProcessGame::Shown(UIType::MainPlay); }, 600);
}

engine::Rect OnScreen(InProcessGame& game, const engine::Node* node) {
    return test::ScreenRectOf(*game.player, node);
}

void Shoot(InProcessGame& game, const std::string& name) {
    if (const char* dir = std::getenv("WS_SHOT_DIR")) game.Screenshot(std::string(dir) + "/" + name + ".png");
}

struct PropGuideCase {
    int level;
    const UIType* page;
    PropsType gift;
    const char* name;
};

int PropCount(PropsType type) {
    const PropsData& props = *StoreRoot::Inst->Props;
    return type == PropsType::Hint       ? props.HintCount
           : type == PropsType::Firework ? props.FireworkCount
                                         : props.ShuffleCount;
}

}  // namespace

TEST(PlayGuidesE2E, EachPropGuideComesOnceAtItsLevelPointsAtItsButtonAndGivesItsProp) {
    const PropGuideCase cases[] = {{2, &UIType::ShuffleGuide, PropsType::Shuffle, "shuffle"},
                                   {5, &UIType::HintGuide, PropsType::Hint, "hint"},
                                   {20, &UIType::FireworkGuide, PropsType::Firework, "firework"}};
    for (const PropGuideCase& c : cases)
        for (const Screen size : Heights) {
            SCOPED_TRACE(std::string(c.name) + " at height " + std::to_string(size.height));
            auto game = AtHome(c.level, size);
            const int before = PropCount(c.gift);
            ASSERT_TRUE(StartLevel(*game));
            ASSERT_TRUE(game->RunUntil([&] { return InProcessGame::Shown(*c.page); }, 300));
            auto* guide = UIMgr::Inst->GetPage<PointGuidePage>(*c.page, true);
            ASSERT_NE(guide, nullptr);
            ASSERT_NE(guide->Target(), nullptr);
            // The flag is set when the guide is asked for; the gift is in the save.
            const PlayData& play = *StoreRoot::Inst->Play;
            EXPECT_TRUE(c.gift == PropsType::Shuffle ? play.HasShowShuffleGuide
                        : c.gift == PropsType::Hint  ? play.HasShowHintGuide
                                                     : play.HasShowFireworkGuide);
            EXPECT_EQ(PropCount(c.gift), before + (c.gift == PropsType::Shuffle ? 0 : 1));

            // The arrow's tip sits just above its button, and the window clear above the arrow (y up).
            const engine::Rect button = OnScreen(*game, guide->Target());
            const engine::Rect arrow = OnScreen(*game, guide->Arrow()->GetNode());
            const engine::Rect window = OnScreen(*game, guide->Window()->GetNode());
            EXPECT_NEAR(arrow.center().x, button.center().x, 1.0f);
            EXPECT_LE(arrow.yMin(), button.yMax() + 40) << "tip far above the button";
            EXPECT_GE(arrow.yMin(), button.yMax() - 10) << "tip inside the button";
            EXPECT_GE(window.yMin(), arrow.yMax() - 1) << "window over the arrow";
            EXPECT_LE(window.yMax(), static_cast<float>(size.height));
            EXPECT_GE(window.xMin(), 0);
            EXPECT_LE(window.xMax(), static_cast<float>(size.width));
            if (size.height == 2340) Shoot(*game, std::string("guide-") + c.name);

            // The back key does nothing while the guide shows.
            EXPECT_FALSE(UIMgr::Inst->GlobalBackActive);
            game->KeyBack();
            game->Run(0.5f);
            EXPECT_TRUE(UIMgr::Inst->IsOpen(*c.page));
            EXPECT_TRUE(UIMgr::Inst->IsOpen(UIType::MainPlay));

            // The lifted button takes the tap through the backdrop: the prop is used and the guide goes.
            ASSERT_TRUE(game->Click(guide->Target()));
            ASSERT_TRUE(game->RunUntil([&] { return !UIMgr::Inst->IsOpen(*c.page); }, 120));
            EXPECT_TRUE(UIMgr::Inst->GlobalBackActive);
            if (c.gift != PropsType::Shuffle) {
                EXPECT_EQ(PropCount(c.gift), before);
            }

            // The back key works again: the level goes home. A new start of the same level shows no guide.
            game->Run(2.0f);
            game->KeyBack();
            ASSERT_TRUE(game->RunUntil([] { return InProcessGame::Shown(UIType::Home); }, 600));
            ASSERT_TRUE(StartLevel(*game));
            game->Run(2.0f);
            EXPECT_FALSE(UIMgr::Inst->IsOpen(*c.page));
        }
}

TEST(PlayGuidesE2E, OtherLevelsStartWithoutAPropGuide) {
    for (int level : {3, 4, 6, 21}) {
        SCOPED_TRACE(level);
        auto game = AtHome(level, Heights[0]);
        ASSERT_TRUE(StartLevel(*game));
        game->Run(2.0f);
        for (const UIType* page : {&UIType::ShuffleGuide, &UIType::HintGuide, &UIType::FireworkGuide})
            EXPECT_FALSE(UIMgr::Inst->IsOpen(*page)) << page->Value;
    }
}

TEST(PlayGuidesE2E, TheRatePromptComesAtLevel8OrAt28WhenMissedAt8) {
    struct Case {
        int level;
        bool shownAt8;
        bool prompts;
    };
    for (const Case c : {Case{8, false, true}, Case{28, true, false}, Case{28, false, true}, Case{9, false, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.shownAt8 ? ", shown at 8" : ""));
        auto game = AtHome(c.level, Heights[0]);
        if (c.shownAt8) StoreRoot::Inst->Rate->ShowedLevel = {8};
        ASSERT_TRUE(StartLevel(*game));
        game->Run(2.0f);
        EXPECT_EQ(UIMgr::Inst->IsOpen(UIType::RateUs), c.prompts);
        for (const UIType* page : {&UIType::ShuffleGuide, &UIType::HintGuide, &UIType::FireworkGuide,
                                   &UIType::ButterflyHelp, &UIType::UserSurvey})
            EXPECT_FALSE(UIMgr::Inst->IsOpen(*page)) << page->Value;
    }
}

TEST(PlayGuidesE2E, AGuideWithoutItsButtonOnScreenGivesNothingAndClosesOnTheBackdrop) {
    auto game = AtHome(30, Heights[0]);
    const int hints = StoreRoot::Inst->Props->HintCount;
    UIMgr::Inst->OpenPage(UIType::HintGuide);
    ASSERT_TRUE(game->RunUntil([] { return InProcessGame::Shown(UIType::HintGuide); }, 120));
    auto* guide = UIMgr::Inst->GetPage<PointGuidePage>(UIType::HintGuide, true);
    EXPECT_EQ(guide->Target(), nullptr);
    EXPECT_FALSE(guide->Arrow()->GetNode()->ActiveSelf());
    EXPECT_EQ(StoreRoot::Inst->Props->HintCount, hints);
    // A tap on the backdrop, away from the window.
    game->Touch(engine::PointerPhase::Down, {540, 1850});
    game->Touch(engine::PointerPhase::Up, {540, 1850});
    ASSERT_TRUE(game->RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::HintGuide); }, 120));
    EXPECT_TRUE(UIMgr::Inst->GlobalBackActive);
}

TEST(PlayGuidesE2E, AGuideForALockedPropPointsAtNothingAndGivesNothing) {
    // Level 5's side bar has no firework yet: its button is hidden.
    auto game = AtHome(5, Heights[0]);
    StoreRoot::Inst->Play->HasShowHintGuide = true;
    ASSERT_TRUE(StartLevel(*game));
    game->Run(1.0f);
    const int fireworks = StoreRoot::Inst->Props->FireworkCount;
    UIMgr::Inst->OpenPage(UIType::FireworkGuide);
    ASSERT_TRUE(game->RunUntil([] { return InProcessGame::Shown(UIType::FireworkGuide); }, 120));
    auto* guide = UIMgr::Inst->GetPage<PointGuidePage>(UIType::FireworkGuide, true);
    EXPECT_EQ(guide->Target(), nullptr);
    EXPECT_FALSE(guide->Arrow()->GetNode()->ActiveSelf());
    EXPECT_EQ(StoreRoot::Inst->Props->FireworkCount, fireworks);
}

TEST(PlayGuidesE2E, APropGuideClosedByThePageManagerStillGivesTheBackKeyBack) {
    auto game = AtHome(30, Heights[0]);
    UIMgr::Inst->OpenPage(UIType::ShuffleGuide);
    ASSERT_TRUE(game->RunUntil([] { return InProcessGame::Shown(UIType::ShuffleGuide); }, 120));
    EXPECT_FALSE(UIMgr::Inst->GlobalBackActive);
    UIMgr::Inst->ClosePage(UIType::ShuffleGuide);
    game->Run(1.0f);
    EXPECT_TRUE(UIMgr::Inst->GlobalBackActive);
}

TEST(PlayGuidesE2E, TheFirstExtraWordsGuidePointsAtTheJarAndGivesTheBoardBack) {
    // Level 2: HUG 103-303, FOND 2-302 are answers, ARM 201-401 an extra word.
    for (const bool closeOnJar : {true, false}) {
        SCOPED_TRACE(closeOnJar ? "closed on the jar" : "closed on the backdrop");
        auto game = AtHome(2, Heights[1], /*extraGuideSeen=*/false);
        StoreRoot::Inst->Play->HasShowShuffleGuide = true;
        ASSERT_TRUE(StartLevel(*game));
        game->Run(1.0f);
        MainPlayPage* page = OpenPlayPage();
        ASSERT_NE(page, nullptr);
        const engine::UISystem& ui = engine::UISystem::Of(*game->player);
        auto at = [&](int id) {
            return ui.ScreenCentreOf(page->GetLetterView(id)->GetNode()).value_or(engine::Vec2{});
        };
        game->Swipe(at(201), at(401));
        ASSERT_TRUE(game->RunUntil([] { return InProcessGame::Shown(UIType::ExtraGuide); }, 300));
        EXPECT_TRUE(StoreRoot::Inst->Common->HasShowExtraGuide);
        auto* guide = UIMgr::Inst->GetPage<PointGuidePage>(UIType::ExtraGuide, true);
        engine::Node* jar = UIMgr::Inst->TryQueryTransform(std::string(PlayDefine::ExtraTransform));
        ASSERT_NE(jar, nullptr);
        EXPECT_EQ(guide->Target(), jar);
        const engine::Rect jarRect = OnScreen(*game, jar);
        const engine::Rect arrow = OnScreen(*game, guide->Arrow()->GetNode());
        EXPECT_NEAR(arrow.center().x, jarRect.center().x, 1.0f);
        EXPECT_LE(arrow.yMin(), jarRect.yMax() + 40);
        EXPECT_GE(arrow.yMin(), jarRect.yMax() - 10);
        if (closeOnJar) Shoot(*game, "guide-extra");
        // The back key stays with the guide (it is on the back stack).
        EXPECT_TRUE(UIMgr::Inst->GlobalBackActive);

        if (closeOnJar) {
            ASSERT_TRUE(game->Click(jar));
            ASSERT_TRUE(game->RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::ExtraGuide); }, 120));
            // The jar opened the extra words; the back key closes them.
            ASSERT_TRUE(game->RunUntil([] { return InProcessGame::Shown(UIType::ExtraInfo); }, 120));
            game->KeyBack();
            ASSERT_TRUE(game->RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::ExtraInfo); }, 120));
        } else {
            game->Touch(engine::PointerPhase::Down, {540, 200});
            game->Touch(engine::PointerPhase::Up, {540, 200});
            ASSERT_TRUE(game->RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::ExtraGuide); }, 120));
        }
        game->Run(0.5f);
        // The next drags reach the board and find their words.
        MainPlayDataMgr* data = DataMgr::Inst->MainPlayDataMgr.get();
        const size_t found = data->RestoreData().AnswerProgress.size();
        game->Swipe(at(103), at(303));
        game->Run(1.0f);
        game->Swipe(at(2), at(302));
        game->Run(1.0f);
        EXPECT_EQ(data->RestoreData().AnswerProgress.size(), found + 2);
    }
}

TEST(PlayGuidesE2E, WithTheButterfliesOpenALevelStartQueuesTheirHelpThenTheBoxAnimation) {
    // 2026-03-14 is a Saturday: the butterfly week is open from level 31 for the default group.
    auto game = std::make_unique<InProcessGame>(engine::DateTime::FromParts(2026, 3, 14, 15, 0, 0));
    ASSERT_TRUE(game->ReachHome([](StoreRoot& root) {
        root.Play->LevelIndex = 35;
        root.Play->HasShowNewbieLast = true;
        root.Common->IsFirstSession = false;
        root.Butterfly->IsShowHelpGuide = false;
    }));
    int boxes = 0;
    Messager::Add(MessageCmd::OnShowBoxItem, Action<>([&boxes] { ++boxes; }));
    ASSERT_TRUE(StartLevel(*game));
    ASSERT_TRUE(game->RunUntil([] { return InProcessGame::Shown(UIType::ButterflyHelp); }, 300));
    EXPECT_TRUE(StoreRoot::Inst->Butterfly->IsShowHelpGuide);
    // The box animation waits its turn in the queue behind the help.
    game->Run(1.0f);
    EXPECT_EQ(boxes, 0);
    EXPECT_FALSE(UIMgr::Inst->IsOpen(UIType::PlayAnimGuide));
    UIMgr::Inst->ClosePage(UIType::ButterflyHelp);
    ASSERT_TRUE(game->RunUntil([&] { return boxes == 1; }, 300));
    ASSERT_TRUE(game->RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::PlayAnimGuide); }, 120));

    // The next start of a level: no help again, the box animation again (its boxes are still to collect).
    game->KeyBack();
    ASSERT_TRUE(game->RunUntil([] { return InProcessGame::Shown(UIType::Home); }, 600));
    ASSERT_TRUE(StartLevel(*game));
    ASSERT_TRUE(game->RunUntil([&] { return boxes == 2; }, 300));
    EXPECT_FALSE(UIMgr::Inst->IsOpen(UIType::ButterflyHelp));
}

TEST(PlayGuidesE2E, TheGuidesTextsKeepTheirSizeInEveryLanguage) {
    // Long translations wrap onto a second line rather than shrink to a whisper under their title.
    auto game = AtHome(30, Heights[0]);
    for (const char* lang : {"en-US", "es", "ru", "pt", "id"})
        for (const UIType* type :
             {&UIType::ShuffleGuide, &UIType::HintGuide, &UIType::FireworkGuide, &UIType::ExtraGuide}) {
            SCOPED_TRACE(std::string(lang) + " " + type->Value);
            LocaleMgr::SetLanguageCode(lang);
            UIMgr::Inst->OpenPage(*type);
            ASSERT_TRUE(game->RunUntil([&] { return InProcessGame::Shown(*type); }, 120));
            auto* guide = UIMgr::Inst->GetPage<PointGuidePage>(*type, true);
            engine::UISystem::Of(*game->player).RunLayout();
            for (LangText* text : {guide->Text1(), guide->Text2()}) {
                ASSERT_NE(text, nullptr);
                EXPECT_FALSE(text->text.empty());
                EXPECT_EQ(text->text.find("Guide_"), std::string::npos) << text->text;
            }
            EXPECT_GE(guide->Text1()->fontSizeUsed(), 30) << guide->Text1()->text;
            EXPECT_GE(guide->Text2()->fontSizeUsed(), 26) << guide->Text2()->text;
            if (type == &UIType::ExtraGuide && std::string(lang) != "en-US")
                Shoot(*game, std::string("guide-extra-") + lang);
            UIMgr::Inst->ClosePage(*type);
            game->Run(1.0f);
        }
    LocaleMgr::SetLanguageCode("en-US");
}

TEST(PlayGuidesE2E, TheBoxAnimationPageHoldsTheQueueWhileTheBoxesShowThenCloses) {
    for (const int collected : {0, 1, 2}) {
        SCOPED_TRACE(collected);
        auto game = AtHome(30, Heights[0]);
        ASSERT_TRUE(StartLevel(*game));
        game->Run(1.0f);
        MainPlayDataMgr* data = DataMgr::Inst->MainPlayDataMgr.get();
        data->ClearLevelChrysalisCount();
        for (int i = 0; i < collected; ++i) data->AddLevelChrysalisCount(2);
        int boxes = 0;
        Messager::Add(MessageCmd::OnShowBoxItem, Action<>([&boxes] { ++boxes; }));
        UIMgr::Inst->OpenPage(UIType::PlayAnimGuide);
        ASSERT_TRUE(game->RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::PlayAnimGuide); }, 120));
        // Boxes left to collect animate; a level whose two boxes are taken has nothing to show.
        EXPECT_EQ(boxes, collected < 2 ? 1 : 0);
    }
}

}  // namespace game
