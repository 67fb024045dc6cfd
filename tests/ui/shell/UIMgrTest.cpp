// The game's page manager: the global input lock, the game page shell's animations, sounds and backdrop
// tap, the 42 registered pages, queries and release.
#include <gtest/gtest.h>

#include "core/Messager.h"
#include "core/bundles/ResMgr.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/ui/Canvas.h"
#include "meta/pages/BackgroundPage.h"
#include "meta/pages/LoadingPage.h"
#include "meta/pages/TopPage.h"
#include "play/main/MainPlayPage.h"
#include "tests/ui/GamePageTestScene.h"
#include "ui/shell/ItemCache.h"
#include "ui/shell/RecyclableItem.h"

namespace game::test {
namespace {

struct GamePages : ::testing::Test {
    std::vector<std::string> log;
    PageTestScene scene;
    TestGameUIMgr* ui = nullptr;
    const TestUIType& A = TestUIType::DialogA();
    const TestUIType& B = TestUIType::DialogB();

    void SetUp() override {
        TestGamePage::Log = &log;
        TestGamePage::Kind = &PopupType::Part;
        TestGamePage::Top.reset();
        ui = TestGameUIMgr::Make(scene.player.GetScene());
    }
    void TearDown() override {
        if (UIMgr::Inst) ui->Release();
        scene.Frame();
        TestGamePage::Log = nullptr;
    }
    TestGamePage* Page(const BaseUIType& t) { return ui->GetPage<TestGamePage>(t, true); }
};

TEST_F(GamePages, TheInputLockCountsHoldsAndASurplusUnlockPaysForTheNextLock) {
    ui->SetInputActive(false);
    ui->SetInputActive(false);
    ui->SetInputActive(true);
    EXPECT_FALSE(ui->InputEnabled());
    EXPECT_EQ(ui->InputFlagCount(), 1);
    ui->SetInputActive(true);
    EXPECT_TRUE(ui->InputEnabled());

    ui->SetInputActive(true);  // unmatched: -1, input on
    EXPECT_EQ(ui->InputFlagCount(), -1);
    ui->SetInputActive(false);  // pays it back only
    EXPECT_TRUE(ui->InputEnabled());
    EXPECT_EQ(ui->InputFlagCount(), 0);
    ui->SetInputActive(false);
    EXPECT_FALSE(ui->InputEnabled());
    ui->SetInputActive(true);

    bool called = false;
    ui->SetInputActive(false);
    ui->DelaySetInputActive(true, 2.14f, [&] { called = true; });
    for (int i = 0; i < 128; ++i) scene.Frame();  // 2.13 s
    EXPECT_FALSE(ui->InputEnabled());
    EXPECT_FALSE(called);
    scene.Frame();
    scene.Frame();
    EXPECT_TRUE(ui->InputEnabled());
    EXPECT_TRUE(called);
}

TEST_F(GamePages, EveryPageAnimationHoldsAllInputUntilItEnds) {
    ui->OpenPage(A);
    EXPECT_FALSE(ui->InputEnabled());
    EXPECT_FALSE(Page(A)->InputActive);
    scene.Run(0.45f);  // In 0.4 s
    EXPECT_TRUE(ui->InputEnabled());
    EXPECT_EQ(log, std::vector<std::string>{"TestDialogA:shown"});
    ui->ClosePage(A);
    EXPECT_FALSE(ui->InputEnabled());
    scene.Run(0.35f);  // Out 0.3 s
    EXPECT_TRUE(ui->InputEnabled());
    EXPECT_EQ(ui->InputFlagCount(), 0);
}

TEST_F(GamePages, APageDestroyedDuringItsAnimationGivesBackTheInputItHolds) {
    ui->OpenPage(A);
    ASSERT_EQ(ui->InputFlagCount(), 1);
    ui->ClosePage(A, true, true);  // during the show: hides at once and is removed
    scene.Frame();
    EXPECT_EQ(Page(A), nullptr);
    EXPECT_EQ(ui->InputFlagCount(), 0);
    EXPECT_TRUE(ui->InputEnabled());
    scene.Run(0.5f);  // the dead show never unlocks twice
    EXPECT_EQ(ui->InputFlagCount(), 0);

    // Destroyed by other means in the middle of a hide: the same.
    ui->OpenPage(B);
    scene.Run(0.45f);
    ui->ClosePage(B);
    ASSERT_EQ(ui->InputFlagCount(), 1);
    Page(B)->GetNode()->Destroy();
    scene.Frame();
    EXPECT_EQ(ui->InputFlagCount(), 0);
    EXPECT_TRUE(ui->InputEnabled());
}

TEST_F(GamePages, TheFourKindsAndTheirFixedTimes) {
    struct Case {
        const BasePopupType* kind;
        float shownAfter;  // seconds to "shown"
    } cases[] = {
        {&PopupType::Part, 0.4f}, {&PopupType::Full, 0.4f}, {&PopupType::Anim, 0.5f}, {&PopupType::GuideAnim, 0.75f}};
    for (const Case& c : cases) {
        ui->RemovePage(A);
        scene.Frame();
        TestGamePage::Kind = c.kind;
        log.clear();
        ui->OpenPage(A);
        scene.Run(c.shownAfter - 0.05f);
        EXPECT_TRUE(log.empty()) << c.kind->Value;
        scene.Run(0.1f);
        EXPECT_EQ(log.size(), 1u) << c.kind->Value;
        ui->ClosePage(A, false, false);
    }
    // Full: the content overshoots to 1.05 at 0.6 of In, settles at 1 and fades in over In.
    ui->RemovePage(A);
    scene.Frame();
    TestGamePage::Kind = &PopupType::Full;
    ui->OpenPage(A);
    engine::Node* content = Page(A)->BaseUI->Content->GetNode();
    EXPECT_FLOAT_EQ(content->LocalScale().x, 0);
    scene.Run(0.24f);
    EXPECT_NEAR(content->LocalScale().x, 1.05f, 0.01f);
    scene.Run(0.2f);
    EXPECT_NEAR(content->LocalScale().x, 1.0f, 0.001f);
    EXPECT_NEAR(Page(A)->GetGameUI()->ContentCanvasGroup->alpha, 1.0f, 0.001f);
}

TEST_F(GamePages, MissingPartsOpenAtOnceAndAMissingClipPlayerIsLogged) {
    ErrorLog errors;
    ui->withoutGroup.insert("TestDialogAUI");
    TestGamePage::Kind = &PopupType::Full;
    ui->OpenPage(A);
    EXPECT_EQ(log.size(), 1u);  // Full without the content's canvas group: at once
    EXPECT_TRUE(errors.Errors().empty());

    ui->withoutAnim.insert("TestDialogBUI");
    TestGamePage::Kind = &PopupType::Anim;
    ui->OpenPage(B);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(errors.Contains("[BaseUI] TestDialogB Anim is null"));
    ui->ClosePage(B);
    EXPECT_FALSE(ui->IsOpen(B));
}

TEST_F(GamePages, ABackdropTapClosesAPageThatAllowsItATapOnItsContentDoesNot) {
    ui->OpenPage(A);
    scene.Run(0.5f);
    TestGamePage* a = Page(A);
    scene.TapNode(a->BaseUI->Content->GetNode()->FindChild("Panel"));
    scene.Run(0.5f);
    EXPECT_TRUE(ui->IsOpen(A));
    scene.Tap({30, 30});  // the backdrop, away from the panel
    scene.Run(0.5f);
    EXPECT_FALSE(ui->IsOpen(A));

    ui->OpenPage(A);
    scene.Run(0.5f);
    a->ClickBlankClose = false;
    scene.Tap({30, 30});
    scene.Run(0.5f);
    EXPECT_TRUE(ui->IsOpen(A));
}

TEST_F(GamePages, OrdersTellThePageItsSortingLayerFiveAboveAndTopInfoGoesToTheTopBar) {
    struct Heard {
        std::vector<std::string> infos;
        void On(TopInfo info, const BaseUIType* type) {
            infos.push_back(type->Value + ":" + std::to_string(static_cast<int>(info.LeftState)) +
                            std::to_string(static_cast<int>(info.RightState)));
        }
    } heard;
    Messager::Add(MessageCmd::TopRefresh, &heard, &Heard::On);
    TestGamePage::Top = TopInfo(LeftState::Back, RightState::Shop);
    ui->OpenPage(UIType::Settings);
    ui->OpenPage(A);
    EXPECT_EQ(Page(A)->sortingOrders, std::vector<int>{8055});
    EXPECT_EQ(heard.infos, std::vector<std::string>{"TestDialogA:11"});
    ui->ClosePage(UIType::Settings, false, false);
    EXPECT_EQ(Page(A)->sortingOrders, (std::vector<int>{8055, 8005}));
    Messager::Remove(MessageCmd::TopRefresh, &heard, &Heard::On);
}

TEST_F(GamePages, SafeCloseWaitsForTheShowToEnd) {
    ui->OpenPage(A);
    Page(A)->SafeCloseUI();
    EXPECT_TRUE(ui->IsOpen(A));
    scene.Run(0.45f);
    EXPECT_TRUE(Page(A)->IsClosing());
    scene.Run(0.35f);
    EXPECT_FALSE(ui->IsOpen(A));
}

TEST_F(GamePages, EveryRegisteredPageOpensAndClosesWithoutAnErrorLine) {
    ErrorLog errors;
    int registered = 0;
    for (const BaseUIType* type : BaseUIType::Values()) {
        if (type->Key == 0 || type->Key > 50 || !ui->FindInfo(*type)) continue;
        ++registered;
        ui->OpenPage(*type);
        // The interstitial loading page closes itself once it has asked for its ad, half a second after it
        // has shown; the dictionary, with no level played here and so no found word, at once (its one
        // error line says so); the box animation's page as soon as the (here empty) animation has played; the
        // journey guide on its first frame, with no bottom bar here for it to point at (its line says so).
        if (type == &UIType::PlayAnimGuide) {
            scene.Run(0.1f);
            EXPECT_FALSE(ui->IsOpen(*type));
            continue;
        }
        const bool closesItself = type == &UIType::LoadingInter;
        scene.Run(closesItself ? 0.4f : 1.0f);
        BasePage* page = ui->GetPage(*type, true);
        ASSERT_NE(page, nullptr) << type->Value;
        auto* canvas = page->BaseUI->Canvas;
        if (type != &UIType::GameDictionary && type != &UIType::JourneyGuide) {
            EXPECT_TRUE(ui->IsOpen(*type)) << type->Value;
            EXPECT_TRUE(canvas->Enabled()) << type->Value;
        }
        EXPECT_EQ(canvas->sortingOrder, ui->FindInfo(*type)->Layer->Key) << type->Value;
        ui->ClosePage(*type);
        scene.Run(1.0f);
        EXPECT_FALSE(ui->IsOpen(*type)) << type->Value;
    }
    EXPECT_EQ(registered, 42);
    EXPECT_EQ(ui->FindInfo(UIType::LevelSurvey), nullptr);
    EXPECT_EQ(errors.Errors(),
              (std::vector<std::string>{"[GameDictionaryPage] UpdateDictionary error",
                                        "[JourneyGuidePage] no journey tab to point at; the guide closes"}));
    EXPECT_EQ(ui->InputFlagCount(), 0);
}

// A page whose template cannot be had is not made: from the bundles (not in the catalogue; here there is
// no catalogue at all) or from the built-in resources; the open is dropped with a logged line and leaves
// input as it was, and a later open tries again.
TEST_F(GamePages, APageWithoutItsTemplateIsNotCreated) {
    ui->standIns = false;
    ResMgr::SetRoot(::testing::TempDir() + "no-resources");
    struct Case {
        const BaseUIType* type;
        std::string path;
    } cases[] = {{&UIType::Settings, ui->GetAssetPath("SettingsUI")},
                 {&UIType::Loading, "UI/Loading/Prefab/LoadingUI"}};
    for (const Case& c : cases) {
        ErrorLog errors;
        ui->OpenPage(*c.type);
        scene.Run(0.5f);
        EXPECT_EQ(ui->GetPage(*c.type, true), nullptr) << c.type->Value;
        EXPECT_FALSE(ui->IsOpen(*c.type)) << c.type->Value;
        EXPECT_TRUE(ui->InputEnabled()) << c.type->Value;
        EXPECT_EQ(errors.Errors(), std::vector<std::string>{"[UIManager] Page template cannot be loaded, " + c.path});
        EXPECT_EQ(ui->GetPage(*c.type), nullptr) << c.type->Value;
        EXPECT_EQ(errors.Errors().size(), 2u) << c.type->Value;
    }
    ResMgr::SetRoot("");
}

TEST_F(GamePages, QueriesCreateOnlyWhereTheyShould) {
    EXPECT_EQ(ui->GetTopPage(), nullptr);
    EXPECT_EQ(ui->GetBackgroundPage(), nullptr);
    EXPECT_EQ(ui->GetPage(UIType::Top, true), nullptr);  // still not made
    EXPECT_NE(ui->GetMainPlayPage(), nullptr);
    ui->OpenPage(UIType::Top);
    EXPECT_NE(ui->GetTopPage(), nullptr);
    // The layer transform makes its layer on first use, once.
    engine::Node* effect = ui->GetLayerTransform(UILayer::Effect);
    EXPECT_EQ(effect, ui->GetLayerTransform(UILayer::Effect));
    EXPECT_EQ(effect->GetComponent<engine::Canvas>()->sortingOrder, 9000);
}

TEST_F(GamePages, ReleaseDestroysTheLayersSoARecreatedManagerMakesOneSet) {
    ui->OpenPage(UIType::Home);
    ui->OpenPage(A);
    ui->GetLayerTransform(UILayer::Effect);
    ui->Release();
    scene.Frame();
    EXPECT_EQ(scene.canvasNode->ChildCount(), 0u);
    EXPECT_EQ(UIMgr::Inst, nullptr);
    ui = TestGameUIMgr::Make(scene.player.GetScene());
    ui->OpenPage(UIType::Home);
    scene.Frame();
    EXPECT_EQ(scene.canvasNode->ChildCount(), 1u);
}

TEST_F(GamePages, AManagerReleasedWhileInputIsLockedLeavesNoLockBehind) {
    ui->SetInputActive(false);
    ui->DelaySetInputActive(true, 2.14f);  // dies with the manager
    ui->Release();
    scene.Frame();
    ui = TestGameUIMgr::Make(scene.player.GetScene());
    EXPECT_TRUE(ui->InputEnabled());
    EXPECT_EQ(ui->InputFlagCount(), 0);
    scene.Run(2.5f);
    EXPECT_EQ(ui->InputFlagCount(), 0);  // the old delayed unlock never reaches the new counter
}

TEST_F(GamePages, TheLoadingViewPlacedInTheStartSceneBecomesTheLoadingPage) {
    ErrorLog errors;
    engine::Node* placed = BuildTestView(scene.canvasNode, "LoadingUI");
    placed->FindChild("Content")->AddComponent<engine::ClipAnimation>();
    placed->GetComponent<GameUI>()->Create();
    ui->OpenPage(UIType::Loading);
    auto* page = ui->GetPage<LoadingPage>(UIType::Loading, true);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetNode(), placed);
    EXPECT_EQ(placed->Parent(), ui->GetLayerTransform(UILayer::Play2));
    ui->ClosePage(UIType::Loading, false, false);  // removed when it closes, releasing nothing
    scene.Frame();
    EXPECT_EQ(ui->GetPage(UIType::Loading, true), nullptr);
    EXPECT_EQ(errors.Errors(), std::vector<std::string>{});
}

TEST_F(GamePages, PagesDroppedWithTheGameAssetsStayWhileOpenOrQueued) {
    ui->GetPage(UIType::NewbieGuide);
    ui->RemoveUnUsePage();
    EXPECT_EQ(ui->GetPage(UIType::NewbieGuide, true), nullptr);
    ui->OpenPage(UIType::NewbieGuide);
    ui->RemoveUnUsePage();
    EXPECT_NE(ui->GetPage(UIType::NewbieGuide, true), nullptr);
    EXPECT_TRUE(ui->OpenPageQueueOnlyOne(UIType::RateUs, nullptr));
    EXPECT_TRUE(ui->OpenPageQueueOnlyOne(UIType::UserSurvey, nullptr));
    EXPECT_FALSE(ui->OpenPageQueueOnlyOne(UIType::UserSurvey, nullptr));  // queued already
}

TEST_F(GamePages, DelayedOpens) {
    bool called = false;
    ui->DelayOpenPage(UIType::Settings, 0.5f, [&] { called = ui->IsOpen(UIType::Settings); });
    scene.Run(0.45f);
    EXPECT_FALSE(ui->IsOpen(UIType::Settings));
    scene.Run(0.1f);
    EXPECT_TRUE(ui->IsOpen(UIType::Settings));
    EXPECT_FALSE(called);  // the callback runs before the open
    ui->ShowLoadingVideo(nullptr, 0);
    EXPECT_TRUE(ui->IsOpen(UIType::LoadingVideo));
    ui->ShowReward(nullptr);
    EXPECT_TRUE(ui->IsOpen(UIType::Reward));
}

TEST_F(GamePages, AnItemCachePreloadsAndReusesItsItems) {
    auto tmpl = engine::Template::Parse(R"({"format": 1, "root": {"name": "Item", "rect": {}}})", "item");
    ASSERT_TRUE(tmpl);
    engine::Node* parent = scene.canvasNode->CreateChild("List");
    ItemCache<RecyclableItem> cache(tmpl, parent, 3);
    cache.Preload();
    EXPECT_EQ(parent->ChildCount(), 3u);
    EXPECT_FALSE(parent->Child(0)->ActiveSelf());
    RecyclableItem* items[3];
    for (auto*& item : items) item = cache.Pop();
    EXPECT_EQ(parent->ChildCount(), 3u);  // nothing new
    for (auto* item : items) EXPECT_TRUE(item->GetNode()->ActiveSelf());
    RecyclableItem* fourth = cache.Pop();
    EXPECT_EQ(parent->ChildCount(), 4u);
    cache.Push(fourth);
    EXPECT_FALSE(fourth->GetNode()->ActiveSelf());
    EXPECT_EQ(cache.Pop(), fourth);  // the last parked first
}

}  // namespace
}  // namespace game::test
