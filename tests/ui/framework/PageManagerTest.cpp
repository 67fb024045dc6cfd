// The page manager over small test pages: layers and orders, opening and closing, the pop-up queue, the
// back stack and the back key, removal and named nodes.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "tests/ui/PageTestScene.h"
#include "ui/framework/BackPriority.h"

namespace game::test {
namespace {

struct PageManager : ::testing::Test {
    std::vector<std::string> log;
    PageTestScene scene;
    TestUIManager* ui = nullptr;
    // Three dialogs and a page of another layer.
    const UIType& A = UIType::Settings;
    const UIType& B = UIType::Feedback;
    const UIType& C = UIType::Debug;
    const UIType& P = UIType::Home;

    void SetUp() override {
        TestPage::Log = &log;
        TestPage::EnterStack = true;
        TestPage::Kind = &BasePopupType::Scale;
        ui = scene.player.GetScene().CreateNode("GameManager")->AddComponent<TestUIManager>();
        ui->Setup(scene.canvasNode->GetComponent<engine::Canvas>());
        for (const UIType* t : {&A, &B, &C}) ui->Register(*t, UILayer::Dialog);
        ui->Register(P, UILayer::Play1);
    }
    void TearDown() override {
        ui->Release();
        TestPage::Log = nullptr;
    }
    TestPage* Page(const UIType& t) { return ui->GetPage<TestPage>(t, true); }
    int Order(const UIType& t) { return Page(t)->Order(); }
    void Open(const UIType& t) { ui->OpenPage(t); }
    void OpenQueued(const UIType& t) { ui->OpenPage(t, BaseUIPolicy::Queue, nullptr); }
    // Runs past the default show or hide (0.3 s).
    void Settle() { scene.Run(0.5f); }
    int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }
};

TEST_F(PageManager, LayersAreOverrideCanvasesAtTheirKeysAndPagesRenumberOnOpenAndClose) {
    Open(A);
    Open(B);
    Open(C);
    Open(P);
    EXPECT_EQ(Order(A), 8000);
    EXPECT_EQ(Order(B), 8050);
    EXPECT_EQ(Order(C), 8100);
    EXPECT_EQ(Order(P), 1000);
    engine::Node* dialog = ui->AddLayer(UILayer::Dialog);
    EXPECT_EQ(dialog->Parent(), scene.canvasNode);
    auto* canvas = dialog->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_EQ(canvas->sortingOrder, 8000);
    EXPECT_EQ(ui->LayerCount(), 2u);  // one node per layer, made on first use

    ui->ClosePage(B, false, false);
    EXPECT_EQ(Order(A), 8000);
    EXPECT_EQ(Order(C), 8050);
    Open(B);  // reopened: last on its layer
    EXPECT_EQ(Order(B), 8100);
    // The page opened last draws above the others.
    ui->ClosePage(A, false, false);
    EXPECT_EQ(Order(C), 8000);
    EXPECT_EQ(Order(B), 8050);
}

TEST_F(PageManager, OpeningAnOpenPageOrAnUnregisteredOneLogsAndChangesNothing) {
    ErrorLog errors;
    Open(A);
    Open(B);
    Open(A);
    EXPECT_TRUE(errors.Contains("[UIManager] Page is opening, Settings"));
    EXPECT_EQ(Count("Settings:prepare"), 1);
    EXPECT_EQ(Order(A), 8000);
    EXPECT_EQ(ui->PageStackTop(), Page(B));

    // An id without a record fails every operation with that operation's message, by its text form.
    ui->OpenPage(UIType::LevelSurvey);
    ui->ClosePage(UIType::LevelSurvey);
    ui->RemovePage(UIType::LevelSurvey);
    EXPECT_EQ(ui->GetPage<TestPage>(UIType::LevelSurvey), nullptr);
    ui->OpenPage(UIType::PlayAnimGuide);
    for (const char* message :
         {"[UIManager] Info is null, opening fail, LevelSurvey", "[UIManager] Info is null, closing fail, LevelSurvey",
          "[UIManager] Info is null, removing fail, LevelSurvey ",
          "[UIManager] Info is null, getting fail, LevelSurvey",
          "[UIManager] Info is null, opening fail, MainPlayAnimGuide"})
        EXPECT_TRUE(errors.Contains(message)) << message;
    ui->OpenPage(A, BaseUIPolicy::None, nullptr);
    EXPECT_TRUE(errors.Contains("[UIManager] UI policy is none, opening fail, Settings"));
}

TEST_F(PageManager, ClosingAPageThatIsNotOpenIsSilentAndASecondRecordKeepsTheFirst) {
    ErrorLog errors;
    ui->ClosePage(A);  // never made
    Open(A);
    ui->ClosePage(A, false, false);
    ui->ClosePage(A);  // closed already
    EXPECT_TRUE(errors.Errors().empty());
    ui->RegisterInfo(UIInfo::Of<TestPage>(A, UILayer::Play3, "Other"));
    EXPECT_EQ(ui->FindInfo(A)->Layer, &UILayer::Dialog);
}

TEST_F(PageManager, AnimatedCloseCompletesAfterItsHideAndShowAndHideBlockThePage) {
    Open(A);
    TestPage* a = Page(A);
    EXPECT_TRUE(a->IsPlaying);
    EXPECT_FALSE(a->InputActive);  // the blocker takes every touch while it animates
    Settle();
    EXPECT_FALSE(a->IsPlaying);
    EXPECT_TRUE(a->InputActive);
    EXPECT_EQ(Count("Settings:shown"), 1);
    ui->ClosePage(A);
    EXPECT_TRUE(a->IsOpening);  // hiding
    EXPECT_EQ(ui->PagesInOrder(UILayer::Dialog).size(), 1u);
    Settle();
    EXPECT_FALSE(a->IsOpening);
    EXPECT_TRUE(ui->PagesInOrder(UILayer::Dialog).empty());
    EXPECT_EQ(log, (std::vector<std::string>{"Settings:prepare", "Settings:add", "Settings:shown", "Settings:remove",
                                             "Settings:hidden"}));
}

TEST_F(PageManager, AQueuedPageOpensOnlyAfterThePreviousQueuedPageHasFinishedClosing) {
    OpenQueued(A);
    OpenQueued(B);
    OpenQueued(C);
    EXPECT_TRUE(ui->IsOpen(A));
    EXPECT_FALSE(ui->IsOpen(B));
    EXPECT_EQ(&ui->QueuePageType(), &A);
    Settle();
    ui->ClosePage(A);  // animated: B waits for the hide's end
    scene.Run(0.1f);
    EXPECT_FALSE(ui->IsOpen(B));
    Settle();
    EXPECT_TRUE(ui->IsOpen(B));
    EXPECT_FALSE(ui->IsOpen(C));
    ui->ClosePage(B, false, false);
    EXPECT_TRUE(ui->IsOpen(C));
    ui->ClosePage(C, false, false);
    EXPECT_EQ(&ui->QueuePageType(), &BaseUIType::None());
    // Pages opened with Default ignore the queue.
    OpenQueued(A);
    Open(B);
    EXPECT_TRUE(ui->IsOpen(B));
}

TEST_F(PageManager, HigherQueuePrioritiesGoFirstEqualOnesKeepTheirOrder) {
    ErrorLog errors;
    ui->Register(UIType::RateUs, UILayer::Dialog, 5);
    Open(P);
    OpenQueued(P);  // already open: it holds the queue until it closes
    EXPECT_TRUE(errors.Contains("[UIManager] Page is opening, Home"));
    EXPECT_EQ(&ui->QueuePageType(), &P);
    OpenQueued(A);
    OpenQueued(B);
    OpenQueued(UIType::RateUs);
    EXPECT_FALSE(ui->IsOpen(A));
    ui->ClosePage(P, false, false);
    EXPECT_TRUE(ui->IsOpen(UIType::RateUs));
    ui->ClosePage(UIType::RateUs, false, false);
    EXPECT_TRUE(ui->IsOpen(A));
    ui->ClosePage(A, false, false);
    EXPECT_TRUE(ui->IsOpen(B));
}

TEST_F(PageManager, AQueuedPageWhoseTemplateFailsFreesTheQueueForTheNextRequest) {
    ErrorLog errors;
    ui->failing.insert("SettingsUI");
    OpenQueued(A);
    EXPECT_TRUE(errors.Contains("cannot be loaded"));
    EXPECT_EQ(&ui->QueuePageType(), &BaseUIType::None());
    OpenQueued(B);
    EXPECT_TRUE(ui->IsOpen(B));
    // Behind an open queued page, a failing request is skipped when its turn comes.
    OpenQueued(A);
    OpenQueued(C);
    ui->ClosePage(B, false, false);
    EXPECT_TRUE(ui->IsOpen(C));
    EXPECT_EQ(ui->QueueCount(), 0u);
}

TEST_F(PageManager, TheBackKeyClosesTheTopPageOnlyWhenInputIsOnBackIsOnAndTheStackHoldsAPage) {
    scene.Back();  // empty stack
    Open(A);
    Open(B);
    Settle();
    ui->SetInputActive(false);  // a lock holds all input
    scene.Back();
    EXPECT_TRUE(ui->IsOpen(B));
    ui->SetInputActive(true);
    ui->SetGlobalBackActive(false);
    scene.Back();
    EXPECT_TRUE(ui->IsOpen(B));
    ui->SetGlobalBackActive(true);
    scene.Back();
    EXPECT_TRUE(Page(B)->IsClosing());
    Settle();
    EXPECT_FALSE(ui->IsOpen(B));
    EXPECT_EQ(Count("Settings:reveal"), 1);
    scene.Back();
    Settle();
    EXPECT_FALSE(ui->IsOpen(A));
    scene.Back();  // empty again: nothing
}

TEST_F(PageManager, APageThatKeepsItselfOpenOnBackTakesOneBackRequestUntilTheStackChanges) {
    Open(A);
    Settle();
    Page(A)->acceptBackWithoutClosing = true;
    scene.Back();
    scene.Back();
    EXPECT_EQ(Count("Settings:back"), 1);
    Open(B);
    Settle();
    ui->ClosePage(B, false, false);
    scene.Back();
    EXPECT_EQ(Count("Settings:back"), 2);
}

TEST_F(PageManager, PagesOffTheStackAreNeverCoveredOrRevealedAndATopPriorityPageStaysOnTop) {
    TestPage::EnterStack = false;
    Open(C);
    TestPage::EnterStack = true;
    Open(A);
    EXPECT_EQ(Count("Debug:cover"), 0);
    EXPECT_EQ(ui->PageStackTop(), Page(A));
    // B goes above every page of a lower priority, even those opened after it.
    ui->GetPage<TestPage>(B)->BaseBackPriority = &BackPriority::Top;
    ui->GetPage<TestPage>(P)->BaseBackPriority = &BackPriority::Normal;
    Open(B);
    Open(P);
    EXPECT_EQ(ui->PageStackTop(), Page(B));
    EXPECT_EQ(Count("Home:cover"), 0);
}

TEST_F(PageManager, ClosingAPageThatIsNotTheTopLogsClosesItAndRevealsNothing) {
    ErrorLog errors;
    Open(A);
    Open(B);
    Settle();
    ui->ClosePage(A, false, false);
    EXPECT_TRUE(errors.Contains("[AbstractUIManager]PageStackPop type error Top Feedback Pop Settings"));
    EXPECT_FALSE(ui->IsOpen(A));
    EXPECT_EQ(Count("Feedback:reveal"), 0);
    EXPECT_EQ(ui->PageStackTop(), Page(B));
    // The closed page stays in the stack: once B closes, the back key meets it and does nothing.
    ui->ClosePage(B, false, false);
    EXPECT_EQ(ui->PageStackTop(), Page(A));
    scene.Back();
    EXPECT_FALSE(ui->IsOpen(A));
}

TEST_F(PageManager, RemovalIsRefusedForAnOpenOrQueuedPageAndAPageLeftInTheStackGoesWithIt) {
    ErrorLog errors;
    Open(A);
    ui->RemovePage(A);
    EXPECT_TRUE(errors.Contains("[UIManager] Page is opening, removing fail, Settings "));
    Open(B);
    OpenQueued(B);  // holds the queue
    OpenQueued(C);
    ui->GetPage<TestPage>(C);
    ui->RemovePage(C);  // queued: silently kept
    EXPECT_NE(Page(C), nullptr);
    EXPECT_EQ(ui->destroyed, 0);

    // A closed out of order stays in the stack; removing it takes it out too.
    ui->ClosePage(A, false, false);
    ui->RemovePage(A);
    EXPECT_EQ(ui->destroyed, 1);
    EXPECT_EQ(Count("Settings:removed"), 1);
    ui->ClosePage(B, false, false);
    EXPECT_EQ(ui->PageStackTop(), Page(C));  // C opened from the queue
}

TEST_F(PageManager, ASecondCloseWhileHidingKeepsBothCompletionsAndUnsubscribesOnce) {
    OpenQueued(A);
    OpenQueued(B);
    Settle();
    ui->ClosePage(A);  // animated hide, holding the queue
    scene.Run(0.1f);
    ui->ClosePage(A, true, false);  // closed again, with removal
    EXPECT_EQ(Count("Settings:remove"), 1);
    EXPECT_EQ(Count("Settings:removed"), 1);  // the second close's removal ran
    EXPECT_TRUE(ui->IsOpen(B));               // and the first close's completion freed the queue
    Settle();                                 // the overtaken hide only gives back input
    EXPECT_EQ(Count("Settings:hidden"), 1);
    EXPECT_TRUE(ui->IsOpen(B));
}

TEST_F(PageManager, BaseAnimationEdgeCases) {
    // No blocker: input never counts as active, so the back key never closes the page.
    ui->withoutBlocker.insert("SettingsUI");
    Open(A);
    Settle();
    EXPECT_FALSE(Page(A)->InputActive);
    scene.Back();
    EXPECT_TRUE(ui->IsOpen(A));
    ui->ClosePage(A, false, false);

    // A close during the show hides at once; the show's completion still comes and unblocks.
    Open(B);
    ui->ClosePage(B);
    EXPECT_FALSE(ui->IsOpen(B));
    Settle();
    EXPECT_EQ(Count("Feedback:shown"), 1);
    EXPECT_FALSE(Page(B)->IsPlaying);
    EXPECT_TRUE(Page(B)->InputActive);

    // None: the callback at once while the backdrop still fades in.
    TestPage::Kind = &BasePopupType::None;
    ui->withoutContent.clear();
    Open(C);
    EXPECT_EQ(Count("Debug:shown"), 1);
    auto* backdrop = Page(C)->BaseUI->BlackImage;
    EXPECT_LT(backdrop->color.a, 0.1f);
    Settle();
    EXPECT_NEAR(backdrop->color.a, 0.78431374f, 1e-4);

    // No "Content": both animations complete at once.
    TestPage::Kind = &BasePopupType::Up;
    ui->withoutContent.insert("HomeUI");
    Open(P);
    EXPECT_EQ(Count("Home:shown"), 1);
    ui->ClosePage(P);
    EXPECT_EQ(Count("Home:hidden"), 1);
    EXPECT_FALSE(ui->IsOpen(P));
}

TEST_F(PageManager, UpAndDownMoveTheContentByTheRootHeightAndScaleGrowsFromATenth) {
    TestPage::Kind = &BasePopupType::Up;
    Open(A);
    auto* content = Page(A)->BaseUI->Content;
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 1920);
    Settle();
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
    TestPage::Kind = &BasePopupType::Scale;
    Open(B);
    EXPECT_FLOAT_EQ(Page(B)->BaseUI->Content->GetNode()->LocalScale().x, 0.1f);
    Settle();
    EXPECT_FLOAT_EQ(Page(B)->BaseUI->Content->GetNode()->LocalScale().x, 1);
}

TEST_F(PageManager, NamedNodes) {
    ErrorLog errors;
    engine::Node* first = scene.canvasNode->CreateChild("Coins");
    engine::Node* second = scene.canvasNode->CreateChild("Other");
    ui->AddTransform("CoinFlyTransform", first);
    ui->AddTransform("CoinFlyTransform", second);
    EXPECT_TRUE(errors.Contains("[UIManager] Duplicate registration transform, CoinFlyTransform"));
    EXPECT_EQ(ui->QueryTransform("CoinFlyTransform"), first);
    EXPECT_EQ(ui->QueryTransform(""), nullptr);
    EXPECT_EQ(errors.Errors().size(), 1u);
    EXPECT_EQ(ui->QueryTransform("HintTrans"), nullptr);
    EXPECT_TRUE(errors.Contains("[UIManager] The transform is not exist, HintTrans"));
    ui->RemoveTransform("CoinFlyTransform");
    ui->AddTransform("CoinFlyTransform", second);
    EXPECT_EQ(ui->QueryTransform("CoinFlyTransform"), second);
}

TEST_F(PageManager, ReleaseRemovesEveryPageAndDestroysTheLayers) {
    Open(A);
    Open(P);
    ui->GetPage<TestPage>(B);  // made, closed
    OpenQueued(C);
    ui->Release();
    EXPECT_EQ(ui->destroyed, 4);
    EXPECT_EQ(ui->QueueCount(), 0u);
    scene.Frame();
    EXPECT_EQ(scene.canvasNode->ChildCount(), 0u);
}

}  // namespace
}  // namespace game::test
