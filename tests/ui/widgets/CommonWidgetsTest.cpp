// The game's common widgets: the custom press scale, choice rows, staged fades, localised images, the
// offset progress bar, reward counts and clock labels.
#include <gtest/gtest.h>

#include "core/ConfigMgr.h"
#include "core/Configs.h"
#include "core/config/ConfAssetLocalize.h"
#include "engine/io/Files.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tests/ui/PageTestScene.h"
#include "ui/framework/HorizontalLoopView.h"
#include "ui/widgets/ButtonScaleAnimCustom.h"
#include "ui/widgets/ChoiceItem.h"
#include "ui/widgets/GroupFadeAnimation.h"
#include "ui/widgets/ImageLocalize.h"
#include "ui/widgets/Progress.h"
#include "ui/widgets/RewardItem.h"
#include "ui/widgets/TimeText.h"
#include "ui/widgets/UILoopScrollRect.h"

namespace game::test {
namespace {

// These tests build each widget in code on the shared page canvas and check what it does to nodes,
// colours, texts and slider values. Box makes a node with a RectTransform, and the test then adds
// the widget and fills in its public fields before using it. Pushed pointer events and tweens
// advance with the frames the scene runs, so a check comes after Run or Frame unless the effect is
// expected at once. Press and Release aim at one fixed point, which is why the tests that use them
// care about what lies there. The config tables loaded for the localised image are shared state
// and are cleared at the end of that test.
struct CommonWidgets : ::testing::Test {
    PageTestScene scene;
    // The node gets no position of its own, so boxes made one after another lie on top of each
    // other. A test that presses one has to get rid of an earlier box that could take the pointer.
    engine::Node* Box(const std::string& name, engine::Vec2 size = {300, 300}) {
        engine::Node* n = scene.canvasNode->CreateChild(name);
        n->AddComponent<engine::RectTransform>()->SetSizeDelta(size);
        return n;
    }
    // The 0.15 s after the event gives the press tween time to end, so a test can compare with the
    // final scale and not one on the way. Each Press needs its Release before the next one, or the
    // pointer stays down.
    void Press() {
        scene.player.Input().PushPointer(engine::PointerPhase::Down, {540, 960});
        scene.Run(0.15f);
    }
    void Release() {
        scene.player.Input().PushPointer(engine::PointerPhase::Up, {540, 960});
        scene.Run(0.15f);
    }
};

TEST_F(CommonWidgets, TheCustomPressGrowsRespectsTheButtonAndDoesNothingWithoutOne) {
    engine::Node* n = Box("Btn");
    n->AddComponent<engine::Image>();
    auto* button = n->AddComponent<engine::Button>();
    n->AddComponent<ButtonScaleAnimCustom>();
    Press();
    EXPECT_NEAR(n->LocalScale().x, 1.1f, 1e-4);
    Release();
    EXPECT_NEAR(n->LocalScale().x, 1.0f, 1e-4);
    // The component asks the button at press time: the same press that reached 1.1 a moment ago
    // now leaves the scale at 1.
    button->interactable = false;
    Press();
    EXPECT_NEAR(n->LocalScale().x, 1.0f, 1e-4);
    Release();

    engine::Node* plain = Box("Plain");
    plain->AddComponent<engine::Image>();
    // There is an Image to hit but no Button beside it, so the press is not even recorded:
    // IsPressing stays false and the scale is exactly 1, not just close to it.
    auto* inert = plain->AddComponent<ButtonScaleAnimCustom>();
    n->Destroy();
    // The frame lets the destruction of the first button take effect before the pointer goes down,
    // so that the press is about the plain node alone.
    scene.Frame();
    Press();
    EXPECT_FALSE(inert->IsPressing());
    EXPECT_EQ(plain->LocalScale(), (engine::Vec3{1, 1, 1}));
    Release();
}

TEST_F(CommonWidgets, AChoiceRowUnchecksOnlyWhenAllowed) {
    // Both settings run through the same two clicks. With false the second click is ignored: the
    // row stays checked and the callback has run once. With true it unchecks the row and calls
    // back again, so told is 2.
    for (bool clickCancel : {false, true}) {
        engine::Node* row = Box("Row");
        auto* choice = row->AddComponent<ChoiceItem>();
        choice->_checkedGo = row->CreateChild("Checked");
        choice->_normalGo = row->CreateChild("Normal");
        int told = 0;
        // The sum grows only when the callback is handed this very item, so a call with another
        // item or null would show up as a missing count. Init returns the item, which lets Prepare
        // follow in the same expression.
        choice->Init([&](ChoiceItem* item) { told += item == choice; }, 7, clickCancel)->Prepare();
        EXPECT_FALSE(choice->_checkedGo->ActiveSelf());
        choice->OnClick();
        EXPECT_TRUE(choice->IsChecked());
        EXPECT_TRUE(choice->_checkedGo->ActiveSelf());
        EXPECT_FALSE(choice->_normalGo->ActiveSelf());
        choice->OnClick();
        EXPECT_EQ(choice->IsChecked(), !clickCancel) << clickCancel;
        EXPECT_EQ(told, clickCancel ? 2 : 1) << clickCancel;
        EXPECT_EQ(choice->Id, 7);
        row->Destroy();
    }
}

TEST_F(CommonWidgets, AGroupFadeStartsEachStageFromItsAlphaAndPlayingAgainStartsOver) {
    auto* a = Box("A")->AddComponent<engine::Image>();
    auto* b = Box("B")->AddComponent<engine::Image>();
    // A colour that is neither white nor transparent shows that playing replaces the whole colour,
    // not just its alpha.
    a->color = {0.2f, 0.3f, 0.4f, 1};
    auto* fade = Box("Fade")->AddComponent<GroupFadeAnimation>();
    // Both stages count their time from the start of the show, not from the end of the stage
    // before. The second one's times add up to 0.5 s, so the 0.6 s run below covers it; queued
    // after the first stage's 0.2 s it would need 0.7 s.
    fade->showAnim.fadeInfos = {FadeInfo{0, 1, 0.2f, 0, {a}, {}}, FadeInfo{0.5f, 0, 0.2f, 0.3f, {b}, {}}};
    fade->PlayShowAnimation();
    EXPECT_EQ(a->color, (engine::Color{1, 1, 1, 0}));  // white at FromAlpha
    EXPECT_FLOAT_EQ(b->color.a, 0.5f);
    scene.Run(0.2f);
    EXPECT_NEAR(a->color.a, 1, 1e-3);
    EXPECT_NEAR(b->color.a, 0.5f, 1e-3);  // its stage has not begun
    // At this moment the first image is fully shown and the second stage is still waiting. The
    // restart puts the first back to 0 at once, before a frame has run.
    fade->PlayShowAnimation();
    EXPECT_FLOAT_EQ(a->color.a, 0);
    scene.Run(0.6f);
    EXPECT_NEAR(b->color.a, 0, 1e-3);
}

TEST_F(CommonWidgets, TheProgressBarKeepsItsLeftOffsetFilled) {
    engine::Node* n = Box("Bar");
    auto* slider = n->AddComponent<engine::Slider>();
    auto* progress = n->AddComponent<Progress>();
    progress->slider = slider;
    progress->leftOffset = 0.1f;
    // The offset takes the first tenth of the bar and the value is spread over the rest: shown =
    // 0.1 + 0.9 × v, so 0.5 gives 0.1 + 0.45 = 0.55. An empty bar still shows 0.1 and a full one
    // does not run past 1.
    for (auto [v, shown] : {std::pair{0.0f, 0.1f}, {0.5f, 0.55f}, {1.0f, 1.0f}}) {
        progress->UpdateProgress(v);
        EXPECT_NEAR(slider->value(), shown, 1e-5) << v;
    }
    // Both steps go into one sequence and play one after the other, not together. The bar goes
    // from the 1.0 left by the loop to 0.55 in the first 0.2 s, then to 0.1, the offset form of 0,
    // in the next 0.2 s. The two runs add up to 0.49 s, enough for both.
    auto sequence = engine::Tweens::MakeSequence();
    progress->UpdateProgressAnim(0.5f, 0.2f, sequence);
    progress->UpdateProgressAnim(0.0f, 0.2f, sequence);
    scene.Run(0.19f);
    EXPECT_NEAR(slider->value(), 0.55f, 0.05f);  // the first step nearly done
    scene.Run(0.3f);
    EXPECT_NEAR(slider->value(), 0.1f, 1e-3);
}

TEST_F(CommonWidgets, RewardCountsAndClockLabels) {
    auto* reward = Box("Reward")->AddComponent<RewardItem>();
    reward->text = Box("Count")->AddComponent<engine::Text>();
    reward->SetAmount(25);
    EXPECT_EQ(reward->text->text, "x25");

    auto* clock = Box("Clock")->AddComponent<TimeText>();
    clock->hourText = Box("H")->AddComponent<engine::Text>();
    clock->minuteText = Box("M")->AddComponent<engine::Text>();
    clock->secondText = Box("S")->AddComponent<engine::Text>();
    // One-digit values are padded to two digits, so the labels keep their width as the time runs.
    clock->UpdateTime(5, 7, 9);
    EXPECT_EQ(clock->hourText->text, "05");
    EXPECT_EQ(clock->minuteText->text, "07");
    EXPECT_EQ(clock->secondText->text, "09");
    // Init switches off the labels its type does not need and never switches one on. A clock that
    // has once been set to seconds therefore cannot be widened again by Init alone.
    clock->Init(TimeText::TimeType::Second);
    EXPECT_FALSE(clock->hourText->GetNode()->ActiveSelf());
    EXPECT_FALSE(clock->minuteText->GetNode()->ActiveSelf());
    clock->Init(TimeText::TimeType::HourMinuteSecond);  // hidden labels stay hidden
    EXPECT_FALSE(clock->hourText->GetNode()->ActiveSelf());
}

TEST_F(CommonWidgets, ALocalisedImagePicksItsLanguagesPathAndOtherLanguagesKeepTheSprite) {
    // The tables have to be in place before the first lookup. The row pointer belongs to them, so
    // it must not be used after ClearTables at the end.
    Configs::Init();
    auto bytes = engine::Files::ReadAll(std::string(WS_GENERATED_ASSETS) + "/Local/Config/Excel/config.bytes");
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(ConfigMgr::LoadFromBytes(*bytes));
    const ConfAssetLocalize* row = ConfAssetLocalize::Get(1);
    ASSERT_NE(row, nullptr);
    // The language code chooses the column of the row: en-US reads ENPath and ru reads RUPath.
    EXPECT_EQ(ImageLocalize::PathFor(1, "en-US"), row->ENPath);
    EXPECT_EQ(ImageLocalize::PathFor(1, "ru"), row->RUPath);
    EXPECT_EQ(ImageLocalize::PathFor(1, "fr"), "");
    EXPECT_EQ(ImageLocalize::PathFor(999999, "en-US"), "");
    auto* localized = Box("Logo")->AddComponent<ImageLocalize>();
    localized->localizeId = 1;
    // With no Image on the node, Load leaves before it remembers a path, and Unload has to cope
    // with nothing having been loaded.
    localized->Load();  // no image: nothing happens
    EXPECT_FALSE(localized->CachedPath());
    localized->Unload();
    Configs::ClearTables();
}

TEST_F(CommonWidgets, TheFirstMoveOfADragDecidesWhetherTheEntryScrollsOrTheListPages) {
    // A paged list of three full-screen pages with an entry over it.
    engine::Node* listNode = Box("List", {1080, 1920});
    // The image is fully transparent and is there to give the list an area that the pointer can
    // hit.
    listNode->AddComponent<engine::Image>()->color = {1, 1, 1, 0};
    auto* list = listNode->AddComponent<HorizontalLoopView>();
    engine::Node* pages = listNode->CreateChild("Pages");
    auto* pagesRect = pages->AddComponent<engine::RectTransform>();
    // Anchored and pivoted at the left edge, the content's x is its scroll offset: it gets smaller
    // as the list moves on to later pages.
    pagesRect->SetAnchors({0, 0}, {0, 1});
    pagesRect->SetPivot({0, 0.5f});
    list->Viewport = listNode->GetComponent<engine::RectTransform>();
    list->Content = pagesRect;
    list->ItemSize = {1080, 1920};
    list->Initialize(
        3, 0,
        [&](int i) {
            engine::Node* page = pages->CreateChild("Page" + std::to_string(i));
            page->AddComponent<engine::RectTransform>()->SetSizeDelta({1080, 1920});
            return LoopViewItem(page);
        },
        [](const LoopViewItem& item) { item.Obj()->Destroy(); }, [](int, const LoopViewItem&) {});
    // The entry is a child of the list, so it lies over it and gets the drag first. A sideways
    // drag can reach the list only if the entry passes it up.
    engine::Node* view = listNode->CreateChild("Entry");
    view->AddComponent<engine::RectTransform>()->SetSizeDelta({800, 800});
    view->AddComponent<engine::Image>();
    view->AddComponent<engine::RectMask2D>();
    engine::Node* content = view->CreateChild("Text");
    auto* contentRect = content->AddComponent<engine::RectTransform>();
    contentRect->SetSizeDelta({800, 3000});
    auto* scroll = view->AddComponent<UILoopScrollRect>();
    scroll->content = contentRect;
    scroll->horizontal = false;
    // Without inertia the text stops when the finger lifts. Otherwise speed left from the vertical
    // drag could still move it during the sideways one and break the exact comparison with y1.
    // Unrestricted movement likewise keeps it from being pulled back to a limit.
    scroll->inertia = false;
    scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
    auto drag = [&](engine::Vec2 step) {
        engine::Vec2 p{540, 960};
        scene.player.Input().PushPointer(engine::PointerPhase::Down, p);
        scene.Frame();
        for (int i = 0; i < 6; ++i) {
            // Each move is four steps long, so the first one already shows a clear direction: {3,
            // -10} moves by (12, -40), mostly vertical, and {-12, 4} by (-48, 16), mostly
            // horizontal. The later moves keep the same slope.
            p = {p.x + step.x * 4, p.y + step.y * 4};
            scene.player.Input().PushPointer(engine::PointerPhase::Move, p);
            scene.Frame();
        }
        scene.player.Input().PushPointer(engine::PointerPhase::Up, p);
        scene.Frame();
    };
    const float y0 = contentRect->anchoredPosition().y, x0 = pagesRect->anchoredPosition().x;
    drag({3, -10});
    EXPECT_EQ(scroll->DragState(), UILoopScrollRect::State::Vertical);
    EXPECT_NE(contentRect->anchoredPosition().y, y0);
    EXPECT_FLOAT_EQ(pagesRect->anchoredPosition().x, x0);

    // Taken afresh, since the vertical drag has moved the text. The state read after each drag is
    // still the one decided by its first move, as the release does not reset it.
    const float y1 = contentRect->anchoredPosition().y;
    drag({-12, 4});
    EXPECT_EQ(scroll->DragState(), UILoopScrollRect::State::Horizontal);
    EXPECT_FLOAT_EQ(contentRect->anchoredPosition().y, y1);
    EXPECT_LT(pagesRect->anchoredPosition().x, x0);  // the list moved on towards the next page
}

}  // namespace
}  // namespace game::test
