// The home shell in the whole game, on the shipped templates: a returning player's opening and home page,
// the top bar's slots, coins and click lock, the bottom bar, the background's transitions into play and the
// loading page's own fill.
#include <gtest/gtest.h>

#include <cmath>

#include "core/LocaleMgr.h"
#include "core/data/DataMgr.h"
#include "core/data/SettingsDataMgr.h"
#include "e2e/InProcessGame.h"
#include "e2e/PlayerAtHome.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "meta/home/BackgroundController.h"
#include "meta/home/HomeBehaviourItem.h"
#include "meta/pages/BackgroundPage.h"
#include "meta/pages/HomeNavigationPage.h"
#include "meta/pages/HomePage.h"
#include "meta/pages/LoadingPage.h"
#include "meta/pages/TopPage.h"
#include "play/main/MainPlayHandler.h"
#include "ui/bindings/BackgroundUI.h"
#include "ui/bindings/HomeUI.h"
#include "ui/bindings/TopUI.h"
#include "ui/framework/UILayer.h"
#include "ui/shell/UIMgr.h"

using namespace game;

using game::test::InProcessGame;

namespace {

// A returning player at `level`, at home once the opening pan has ended and the home page has shown.
struct AtHome : test::PlayerAtHome {
    explicit AtHome(int level = 5, int coins = 1250, bool journey = false)
        : PlayerAtHome([=](StoreRoot& save) {
              save.Play->LevelIndex = level;
              save.Props->CoinNum = coins;
              save.Journey->IsJourneyUnlock = journey;
              // The props were introduced on the way here; their guides are not what these tests look at.
              save.Play->HasShowShuffleGuide = save.Play->HasShowHintGuide = save.Play->HasShowFireworkGuide = true;
          }) {}
    HomePage* Home() const { return UIMgr::Inst->GetPage<HomePage>(UIType::Home, true); }
    TopPage* Top() const { return ui->GetTopPage(); }
    BackgroundPage* Background() const { return ui->GetBackgroundPage(); }
    float X(engine::RectTransform* rect) const { return rect->anchoredPosition().x; }
};

}  // namespace

TEST(HomeShell, AReturningPlayerComesHomeThroughTheOpeningPanWithThePlayButtonBelowThePuppy) {
    InProcessGame game;
    ASSERT_TRUE(game.RunUntil([] { return StoreRoot::Inst && StoreRoot::Inst->Play; }));
    StoreRoot::Inst->Play->LevelIndex = 7;
    ASSERT_TRUE(game.RunUntil([] { return GameMgr::Inst && GameMgr::Inst->Initialized(); }));
    UIMgr* ui = UIMgr::Inst;
    BackgroundPage* background = ui->GetBackgroundPage();
    ASSERT_NE(background, nullptr);
    BackgroundController* picture = background->Picture();
    ASSERT_NE(picture, nullptr);
    EXPECT_LT(picture->TopPosY(), picture->BotPosY()) << "a picture taller than the screen pans";
    EXPECT_TRUE(background->UI()->PuppyGo->ActiveSelf());
    EXPECT_TRUE(background->UI()->LeafGo->ActiveSelf());
    EXPECT_FALSE(ui->IsOpen(UIType::Home));
    game.Run(1.0f);
    const float midway = picture->GetNode()->LocalPosition().y;
    EXPECT_GT(midway, picture->TopPosY());
    EXPECT_LT(midway, picture->BotPosY());
    EXPECT_FALSE(ui->IsOpen(UIType::Home)) << "home waits for the end of the 2.14 s pan";
    ASSERT_TRUE(game.RunUntil([&] { return ui->IsOpen(UIType::Home); }, 120));
    EXPECT_FLOAT_EQ(picture->GetNode()->LocalPosition().y, picture->BotPosY());
    EXPECT_EQ(GameMgr::Inst->DataMgr->HomeViewMgr->CurrentType(), HomeType::Home);
    EXPECT_FALSE(ui->IsOpen(UIType::HomeNavigation)) << "no bar while the journey is locked";

    auto* home = ui->GetPage<HomePage>(UIType::Home, true);
    EXPECT_EQ(home->From(), &UIType::Loading);
    // The Play button stands 120 units below where the pan left the puppy.
    engine::Node* root = home->UI()->PlayBtnRootGo;
    const engine::Vec3 puppy = background->PuppyInitPosition;
    const engine::Vec2 puppyLocal = root->Parent()->InverseTransformPoint({puppy.x, puppy.y});
    EXPECT_NEAR(root->LocalPosition().y, puppyLocal.y - 120, 0.01);
    const engine::Vec3 standing = background->UI()->PuppyGo->Position();
    EXPECT_NEAR(standing.y, puppy.y, 1e-3) << "the puppy rode the pan to its home position";
    ASSERT_TRUE(game.RunUntil([&] { return !home->IsPlaying; }, 120));
    EXPECT_EQ(home->UI()->PlayLevelText->text, "Level 7");
    EXPECT_FLOAT_EQ(root->LocalScale().x, 1.0f);
    EXPECT_EQ(ui->GetTopPage()->CurrentLeft(), LeftState::Settings);
    EXPECT_EQ(ui->GetTopPage()->CurrentRight(), RightState::Shop);
}

TEST(HomeShell, PlayStartsTheNextLevelOnceAndTheBackKeyLeavesItForHome) {
    AtHome at(5);
    // Every preparation of the play page asks the top bar for its slots.
    int opens = 0;
    Messager::Add(MessageCmd::TopRefresh, Action<TopInfo, const BaseUIType*>([&](TopInfo, const BaseUIType* page) {
                      opens += page == &UIType::MainPlay;
                  }));
    BackgroundPage* background = at.Background();
    ASSERT_TRUE(at.game.Tap(at.Home()->UI()->PlayGo));
    ASSERT_TRUE(at.game.RunUntil([&] { return background->IsClickGame(); }, 12));
    MainPlayHandler::TryStartGameMode(UIType::Home);  // a second start while the first one's transition runs
    ASSERT_TRUE(at.game.RunUntil([&] { return at.ui->IsOpen(UIType::MainPlay); }, 60));
    at.game.Run(0.8f);
    EXPECT_EQ(opens, 1);
    EXPECT_FALSE(background->IsClickGame());
    EXPECT_FALSE(at.ui->IsOpen(UIType::Home));
    EXPECT_EQ(GameMgr::Inst->DataMgr->CommonDataMgr->CurrentGameScr, GameScr::Play);
    EXPECT_EQ(GameMgr::Inst->DataMgr->HomeViewMgr->CurrentType(), HomeType::None);
    EXPECT_EQ(at.Top()->CurrentLeft(), LeftState::Back);
    // Play screens see the blurred picture, zoomed, and no puppy.
    EXPECT_FLOAT_EQ(background->UI()->BlurMaskCanvasGroup->alpha, 1.0f);
    EXPECT_FLOAT_EQ(background->BaseUI->Content->GetNode()->LocalScale().x, 1.2f);
    EXPECT_FALSE(background->UI()->PuppyGo->ActiveSelf());

    // Into the level: an answer found.
    MainPlayDataMgr& data = *GameMgr::Inst->DataMgr->MainPlayDataMgr;
    auto words = data.GridData.GetNoHintNoFindWordData();
    ASSERT_GT(words.size(), 1u);
    SelectInfo drag;
    drag.word = words.front()->Word;
    MainPlayHandler::DoSelectFinish(drag);
    EXPECT_TRUE(words.front()->IsFind);
    at.game.Run(1.0f);

    // The back key: home again, with the sharp picture and the puppy.
    at.game.KeyBack();
    ASSERT_TRUE(at.game.RunUntil([&] { return at.Home() && at.Home()->IsOpening && !at.Home()->IsPlaying; }, 180));
    EXPECT_FALSE(at.ui->IsOpen(UIType::MainPlay));
    EXPECT_EQ(at.Home()->From(), &UIType::MainPlay);
    EXPECT_EQ(GameMgr::Inst->DataMgr->HomeViewMgr->CurrentType(), HomeType::Home);
    EXPECT_EQ(GameMgr::Inst->DataMgr->CommonDataMgr->CurrentGameScr, GameScr::Home);
    EXPECT_EQ(at.Top()->CurrentLeft(), LeftState::Settings);
    EXPECT_FLOAT_EQ(background->UI()->BlurMaskCanvasGroup->alpha, 0.0f);
    EXPECT_FLOAT_EQ(background->BaseUI->Content->GetNode()->LocalScale().x, 1.0f);
    EXPECT_TRUE(background->UI()->PuppyGo->ActiveSelf());
    EXPECT_TRUE(words.front()->IsFind) << "the level waits where it was left";
}

TEST(HomeShell, ALevelThatCannotBeBuiltBringsTheHomePageBackWithAToastAndPlayWorksAgain) {
    AtHome at(4);
    MainPlayDataMgr& data = *GameMgr::Inst->DataMgr->MainPlayDataMgr;
    // The level's description cannot be had (its file is damaged): nothing to build.
    data.StageData.SetLevelIndex(0);
    data.ClearStore();
    data.IsGameEnd = true;
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        ASSERT_TRUE(at.game.Tap(at.Home()->UI()->PlayGo));
        ASSERT_TRUE(at.game.RunUntil([&] { return !InProcessGame::ToastText().empty(); }, 120));
        EXPECT_EQ(InProcessGame::ToastText(), LocaleMgr::TranslateFromLocaleKey("Toast_LoadFailed"));
        ASSERT_TRUE(at.game.RunUntil([&] { return at.Home() && at.Home()->IsOpening && !at.Home()->IsPlaying; }, 180));
        at.game.Run(1.0f);
        EXPECT_FALSE(at.ui->IsOpen(UIType::MainPlay));
        EXPECT_TRUE(InProcessGame::Shown(UIType::Home));
        EXPECT_TRUE(InProcessGame::Shown(UIType::Top));
        EXPECT_EQ(GameMgr::Inst->DataMgr->CommonDataMgr->CurrentGameScr, GameScr::Home);
        EXPECT_EQ(at.Top()->CurrentLeft(), LeftState::Settings);
        EXPECT_FLOAT_EQ(at.Background()->UI()->BlurMaskCanvasGroup->alpha, 0.0f);
        EXPECT_FLOAT_EQ(at.Background()->BaseUI->Content->GetNode()->LocalScale().x, 1.0f);
    }
    // With a level that builds, Play starts it.
    data.StageData.SetLevelIndex(4);
    ASSERT_TRUE(at.game.Tap(at.Home()->UI()->PlayGo));
    EXPECT_TRUE(at.game.RunUntil([&] { return at.ui->IsOpen(UIType::MainPlay); }, 120));
}

TEST(HomeShell, ATransitionThatCutsAPendingStartShortStillStartsThatLevelAndLaterStartsWork) {
    AtHome at(5);
    BackgroundPage* background = at.Background();
    int first = 0, second = 0;
    Messager::Dispatch<Action<>, const UIType*>(MessageCmd::OnStartMainPlay, Action<>([&] { ++first; }), &UIType::Home);
    EXPECT_TRUE(background->IsClickGame());
    // The opening transition kills the page's running tweens before the start reached its level.
    Messager::Dispatch<>(MessageCmd::ShowOpeningTransition);
    EXPECT_EQ(first, 1) << "the accepted start is never lost";
    EXPECT_FALSE(background->IsClickGame());
    at.game.Run(0.5f);
    EXPECT_EQ(first, 1);
    Messager::Dispatch<Action<>, const UIType*>(MessageCmd::OnStartMainPlay, Action<>([&] { ++second; }),
                                                &UIType::Home);
    at.game.Run(0.1f);
    EXPECT_EQ(second, 1) << "the background takes starts again";

    // A journey level: the journey's blurred picture covers the background at once.
    int journey = 0;
    at.game.Run(0.5f);
    Messager::Dispatch<Action<>>(MessageCmd::OnStartJourneyPlay, Action<>([&] { ++journey; }));
    EXPECT_FLOAT_EQ(background->UI()->BlurMaskCanvasGroup->alpha, 1.0f);
    EXPECT_EQ(journey, 0);
    at.game.Run(0.1f);
    EXPECT_EQ(journey, 1);
}

TEST(HomeShell, TheTopBarSlidesItsSlotsAndCountsItsCoins) {
    AtHome at(5, 100);
    TopPage* top = at.Top();
    TopUI* bar = top->UI();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(at.X(bar->SettingsWrapperTrans), 0);
    EXPECT_FLOAT_EQ(at.X(bar->BackTrans), TopPage::LeftHideOffset);
    EXPECT_FLOAT_EQ(at.X(bar->ShopTrans), 0);

    // Home to a play page: Settings slides out (0.5 s) while Back slides in (0.43 s); Shop stays.
    Messager::Dispatch<TopInfo, const BaseUIType*>(MessageCmd::TopRefresh, TopInfo(LeftState::Back, RightState::Shop),
                                                   &UIType::MainPlay);
    at.game.Run(0.45f);
    EXPECT_FLOAT_EQ(at.X(bar->BackTrans), 0);
    EXPECT_GT(at.X(bar->SettingsWrapperTrans), TopPage::LeftHideOffset);
    at.game.Run(0.1f);
    EXPECT_FLOAT_EQ(at.X(bar->SettingsWrapperTrans), TopPage::LeftHideOffset);
    EXPECT_FLOAT_EQ(at.X(bar->ShopTrans), 0);
    // Hidden, then the same request again: both slots slide back in.
    Messager::Dispatch<>(MessageCmd::TopHide);
    at.game.Run(0.6f);
    EXPECT_FLOAT_EQ(at.X(bar->BackTrans), TopPage::LeftHideOffset);
    EXPECT_FLOAT_EQ(at.X(bar->ShopTrans), TopPage::RightHideOffset);
    Messager::Dispatch<TopInfo, const BaseUIType*>(MessageCmd::TopRefresh, TopInfo(LeftState::Back, RightState::Shop),
                                                   &UIType::MainPlay);
    at.game.Run(0.45f);
    EXPECT_FLOAT_EQ(at.X(bar->BackTrans), 0);
    EXPECT_FLOAT_EQ(at.X(bar->ShopTrans), 0);
    // Without a slide: the bar jumps to its look at once.
    Messager::Dispatch<TopInfo, const BaseUIType*>(MessageCmd::TopRefreshNoAnim, TopInfo::Empty(), &UIType::Butterfly1);
    EXPECT_FLOAT_EQ(at.X(bar->BackTrans), TopPage::LeftHideOffset);
    EXPECT_FLOAT_EQ(at.X(bar->ShopTrans), TopPage::RightHideOffset);

    // The shown number counts up in 1 s; a second arrival first finishes the count under way.
    EXPECT_EQ(bar->CoinNumText->text, "100");
    Messager::Dispatch<int>(MessageCmd::AddCoin, 50);
    at.game.Run(0.5f);
    const int midway = std::stoi(bar->CoinNumText->text);
    EXPECT_GT(midway, 100);
    EXPECT_LT(midway, 150);
    Messager::Dispatch<int>(MessageCmd::AddCoin, 50);
    EXPECT_EQ(bar->CoinNumText->text, "150");
    EXPECT_EQ(top->CoinNum(), 200);
    at.game.Run(1.05f);
    EXPECT_EQ(bar->CoinNumText->text, "200");
    Messager::Dispatch<int>(MessageCmd::AddCoin, -500);
    at.game.Run(1.05f);
    EXPECT_EQ(bar->CoinNumText->text, "0") << "never below 0";
    // A pulse as a coin lands, restarted every time.
    Messager::Dispatch<>(MessageCmd::CoinAnim);
    at.game.Frame();
    at.game.Frame();
    EXPECT_GT(bar->AddBgGo->LocalScale().x, 1.0f);
    at.game.Run(0.1f);
    EXPECT_FLOAT_EQ(bar->AddBgGo->LocalScale().x, 1.0f);
    Messager::Dispatch<>(MessageCmd::CoinAnim);
    at.game.Frame();
    at.game.Frame();
    EXPECT_GT(bar->AddBgGo->LocalScale().x, 1.0f);
    // The bar's own number follows the store only when asked.
    Messager::Dispatch<>(MessageCmd::SyncCoin);
    EXPECT_EQ(bar->CoinNumText->text, "100");
}

// A slot switching straight to a state that shares an element with the old one (a play screen's Back to the
// level-complete page's Back and Dictionary, and back): the shared button ends in place, the others where
// their state puts them.
TEST(HomeShell, TheTopBarKeepsAButtonTheOldAndTheNewSlotShare) {
    AtHome at(5, 100);
    TopUI* bar = at.Top()->UI();
    ASSERT_NE(bar, nullptr);
    struct Case {
        LeftState from, to;
        float back, dictionary, settings;
    };
    constexpr float out = TopPage::LeftHideOffset;
    const Case cases[] = {
        {LeftState::Back, LeftState::BackAndDic, 0, 0, out},
        {LeftState::BackAndDic, LeftState::Back, 0, out, out},
        {LeftState::Settings, LeftState::BackAndDic, 0, 0, out},
        {LeftState::BackAndDic, LeftState::Settings, out, out, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.from)) + " to " + std::to_string(static_cast<int>(c.to)));
        Messager::Dispatch<TopInfo, const BaseUIType*>(MessageCmd::TopRefreshNoAnim, TopInfo(c.from, RightState::Shop),
                                                       &UIType::MainPlay);
        ASSERT_EQ(at.Top()->CurrentLeft(), c.from);
        Messager::Dispatch<TopInfo, const BaseUIType*>(MessageCmd::TopRefresh, TopInfo(c.to, RightState::Shop),
                                                       &UIType::MainPlayFinish);
        at.game.Run(0.6f);
        EXPECT_FLOAT_EQ(at.X(bar->BackTrans), c.back);
        EXPECT_FLOAT_EQ(at.X(bar->DicBtnTrans), c.dictionary);
        EXPECT_FLOAT_EQ(at.X(bar->SettingsWrapperTrans), c.settings);
    }
}

// The level-complete page asks for Back with the dictionary; the dictionary knows English words only, so in
// another language the bar shows Back alone rather than a book that opens nothing.
TEST(HomeShell, TheLevelCompleteBarOffersTheDictionaryOnlyInEnglish) {
    AtHome at(5);
    TopUI* bar = at.Top()->UI();
    ASSERT_NE(bar, nullptr);
    const std::pair<const char*, bool> cases[] = {{"en-US", true}, {"ru", false}, {"es", false}, {"en-US", true}};
    for (const auto& [code, shown] : cases) {
        SCOPED_TRACE(code);
        DataMgr::Inst->SettingsDataMgr->SetCurLanguageCode(code);
        Messager::Dispatch<TopInfo, const BaseUIType*>(
            MessageCmd::TopRefresh, TopInfo(LeftState::BackAndDic, RightState::Shop), &UIType::MainPlayFinish);
        at.game.Run(0.6f);
        EXPECT_FLOAT_EQ(at.X(bar->BackTrans), 0);
        EXPECT_FLOAT_EQ(at.X(bar->DicBtnTrans), shown ? 0.0f : TopPage::LeftHideOffset);
        // Home again: both leave, whatever the language.
        Messager::Dispatch<TopInfo, const BaseUIType*>(MessageCmd::TopRefresh,
                                                       TopInfo(LeftState::Settings, RightState::Shop), &UIType::Home);
        at.game.Run(0.6f);
        EXPECT_FLOAT_EQ(at.X(bar->BackTrans), TopPage::LeftHideOffset);
        EXPECT_FLOAT_EQ(at.X(bar->DicBtnTrans), TopPage::LeftHideOffset);
    }
    // From the level-complete bar straight to a play page's: Back, in both, stays; the dictionary leaves.
    Messager::Dispatch<TopInfo, const BaseUIType*>(
        MessageCmd::TopRefresh, TopInfo(LeftState::BackAndDic, RightState::Shop), &UIType::MainPlayFinish);
    at.game.Run(0.6f);
    Messager::Dispatch<TopInfo, const BaseUIType*>(MessageCmd::TopRefresh, TopInfo(LeftState::Back, RightState::Shop),
                                                   &UIType::MainPlay);
    at.game.Frame();
    EXPECT_FLOAT_EQ(at.X(bar->BackTrans), 0) << "Back does not leave to come back";
    at.game.Run(0.6f);
    EXPECT_FLOAT_EQ(at.X(bar->BackTrans), 0);
    EXPECT_FLOAT_EQ(at.X(bar->DicBtnTrans), TopPage::LeftHideOffset);
    Messager::Dispatch<>(MessageCmd::TopHide);
    at.game.Run(0.6f);
    // The language changes while the bar shows the dictionary: it still leaves with Back.
    DataMgr::Inst->SettingsDataMgr->SetCurLanguageCode("en-US");
    Messager::Dispatch<TopInfo, const BaseUIType*>(
        MessageCmd::TopRefresh, TopInfo(LeftState::BackAndDic, RightState::Shop), &UIType::MainPlayFinish);
    at.game.Run(0.6f);
    DataMgr::Inst->SettingsDataMgr->SetCurLanguageCode("ru");
    Messager::Dispatch<>(MessageCmd::TopHide);
    at.game.Run(0.6f);
    EXPECT_FLOAT_EQ(at.X(bar->DicBtnTrans), TopPage::LeftHideOffset);
    DataMgr::Inst->SettingsDataMgr->SetCurLanguageCode("en-US");
}

TEST(HomeShell, TheTopBarsClickLockNestsAndTheShopRisesAboveADialog) {
    AtHome at(5);
    TopPage* top = at.Top();
    TopUI* bar = top->UI();
    auto enabled = [&] {
        return bar->BackUIButton->Enabled() && bar->SettingsUIButton->Enabled() && bar->ShopUIButton->Enabled();
    };
    Messager::Dispatch<bool>(MessageCmd::TopClick, false);
    Messager::Dispatch<bool>(MessageCmd::TopClick, false);
    Messager::Dispatch<bool>(MessageCmd::TopClick, true);
    EXPECT_FALSE(top->CanClick());
    EXPECT_FALSE(enabled());
    EXPECT_TRUE(bar->DicBtnUIButton->Enabled()) << "the dictionary is not part of the lock";
    Messager::Dispatch<bool>(MessageCmd::TopClick, true);
    EXPECT_TRUE(top->CanClick());
    EXPECT_TRUE(enabled());
    // A surplus unlock: the next lock does not lock.
    Messager::Dispatch<bool>(MessageCmd::TopClick, true);
    Messager::Dispatch<bool>(MessageCmd::TopClick, false);
    EXPECT_TRUE(top->CanClick());
    EXPECT_EQ(top->CanClickFlag(), 0);

    // Locked, the shop does not open; unlocked it does.
    top->SetCanClick(false);
    at.Click(bar->ShopGo);
    EXPECT_FALSE(at.ui->IsOpen(UIType::ShopVideo));
    top->SetCanClick(true);
    at.Click(bar->ShopGo);
    EXPECT_TRUE(at.game.RunUntil([&] { return at.ui->IsOpen(UIType::ShopVideo); }, 30));
    at.ui->ClosePage(UIType::ShopVideo, false, false);

    // Raised above a dialog, the shop draws over it and does not react.
    Messager::Dispatch<bool, const BaseUILayer*>(MessageCmd::HighlightShopCoin, true, &UILayer::DialogHigh);
    auto* canvas = bar->ShopGo->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->sortingOrder, UILayer::DialogHigh.Key);
    EXPECT_FALSE(bar->ShopUIButton->Enabled());
    Messager::Dispatch<bool, const BaseUILayer*>(MessageCmd::HighlightShopCoin, false, &UILayer::PlayOverlay2);
    at.game.Frame();
    EXPECT_EQ(bar->ShopGo->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_TRUE(bar->ShopUIButton->Enabled());

    // A player still in the newbie state: Shop and Settings do nothing.
    StoreRoot::Inst->Play->LevelIndex = 1;
    StoreRoot::Inst->Play->HasShowNewbieLast = false;
    top->OnClickShop();
    top->OnClickSetting();
    EXPECT_FALSE(at.ui->IsOpen(UIType::ShopVideo));
    EXPECT_FALSE(at.ui->IsOpen(UIType::Settings));
}

TEST(HomeShell, TheBottomBarSwitchesAreasUnderItsOwnClickLock) {
    AtHome at(25, 1250, true);
    ASSERT_TRUE(at.ui->IsOpen(UIType::HomeNavigation));
    auto* bar = at.ui->GetPage<HomeNavigationPage>(UIType::HomeNavigation, true);
    EXPECT_EQ(bar->CurrentType(), HomeType::Home);
    EXPECT_TRUE(bar->HomeTab()->IsFocus());
    EXPECT_TRUE(bar->JourneyTab()->redDot->ActiveSelf()) << "a new week shows the dot";
    int journeyTabs = 0;
    Messager::Add(MessageCmd::OnClickJourneyTab, Action<>([&] { ++journeyTabs; }));

    Messager::Dispatch<bool>(MessageCmd::HomeNavigationClick, false);
    bar->OnClickJourney();
    EXPECT_EQ(bar->CurrentType(), HomeType::Home) << "locked while the map shows itself";
    Messager::Dispatch<bool>(MessageCmd::HomeNavigationClick, true);
    bar->OnClickMain();
    EXPECT_EQ(journeyTabs, 0) << "the selected tab does nothing";
    at.Click(bar->JourneyTab()->GetNode());
    EXPECT_EQ(bar->CurrentType(), HomeType::Journey);
    EXPECT_EQ(journeyTabs, 1);
    EXPECT_TRUE(bar->JourneyTab()->IsFocus());
    EXPECT_FALSE(bar->HomeTab()->IsFocus());
    EXPECT_FALSE(bar->JourneyTab()->redDot->ActiveSelf()) << "the first look at the week hides the dot";
    EXPECT_TRUE(at.ui->IsOpen(UIType::Journey));
    ASSERT_TRUE(at.game.RunUntil([&] { return !at.ui->IsOpen(UIType::Home); }, 60));
    EXPECT_EQ(GameMgr::Inst->DataMgr->CommonDataMgr->CurrentGameScr, GameScr::Journey);
    // The bar ignores taps until the map has shown itself.
    ASSERT_TRUE(at.game.RunUntil([&] { return !at.ui->GetPage(UIType::Journey, true)->IsPlaying; }, 600));
    at.game.Run(0.3f);
    at.Click(bar->HomeTab()->GetNode());
    EXPECT_EQ(bar->CurrentType(), HomeType::Home);
    EXPECT_TRUE(at.game.RunUntil([&] { return at.ui->IsOpen(UIType::Home); }, 30));
    EXPECT_EQ(GameMgr::Inst->DataMgr->HomeViewMgr->CurrentType(), HomeType::Home);
}

TEST(HomeShell, TheLoadingPageClosesNotBeforeItsOwnTwoSecondFill) {
    InProcessGame game;
    int started = -1, closing = -1, frame = 0;
    Messager::Add(MessageCmd::StartLoading, Action<>([&] { started = frame; }));
    ASSERT_TRUE(game.RunUntil([&] {
        ++frame;
        auto* page = UIMgr::Inst ? UIMgr::Inst->GetPage<LoadingPage>(UIType::Loading, true) : nullptr;
        if (page && page->IsClosing() && closing < 0) closing = frame;
        return GameMgr::Inst && GameMgr::Inst->Initialized();
    }));
    ASSERT_GE(started, 0);
    ASSERT_GE(closing, 0);
    // Start-up reports 1.0 long before; the bar still runs its 2 s first.
    EXPECT_GE(closing - started, 2 * 60);
    EXPECT_LE(closing - started, 2 * 60 + 3);
}
