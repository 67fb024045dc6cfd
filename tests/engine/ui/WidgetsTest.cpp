/*
 * Drives the UI widgets the way a player would: pointer, text and key events go into the player's
 * input, a frame is run, and the widget's state and callbacks are checked. The Widgets fixture
 * holds the scene and the input helpers, and Scroll adds a masked view with tall content on top of
 * it. Positions are written in canvas units from the centre, y upwards, and turned into screen
 * points before they are pushed. Listeners write into locals of the test body, so a test can check
 * how often and in what order they were called.
 */
#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using test::UiTestScene;

struct Widgets : ::testing::Test {
    UiTestScene ui;
    // Taps and drags need an EventSystem in the scene, so a fixture that overrides SetUp has to
    // call this one too.
    void SetUp() override { ui.player.GetScene().CreateNode("EventSystem")->AddComponent<EventSystem>(); }
    void Frame() { ui.player.RunFrame(1.0f / 60); }
    // Runs a frame for each event, so a press and its release fall in different frames and the
    // state can be checked right after the call.
    void Push(PointerPhase phase, Vec2 p) {
        ui.player.Input().PushPointer(phase, p);
        Frame();
    }
    void Tap(Vec2 p) {
        Push(PointerPhase::Down, p);
        Push(PointerPhase::Up, p);
    }
    // The last move, at i == steps, already reaches b, so the release adds no distance. From -500
    // to 260 in 4 steps the moves are at -310, -120, 70 and 260.
    void Drag(Vec2 a, Vec2 b, int steps) {
        Push(PointerPhase::Down, a);
        for (int i = 1; i <= steps; ++i) Push(PointerPhase::Move, Vec2::Lerp(a, b, static_cast<float>(i) / steps));
        Push(PointerPhase::Up, b);
    }
    Vec2 At(Vec2 canvasPoint) { return ui.ScreenOf(canvasPoint); }
};

TEST_F(Widgets, ButtonClicksOnlyWhenInteractable) {
    Node* n = UiTestScene::Img(ui.canvasNode, "Button", {0, 0}, {300, 200})->GetNode();
    auto* b = n->AddComponent<Button>();
    int clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    struct Case {
        bool interactable, groupInteractable;
        int expect;
    } cases[] = {{true, true, 1}, {false, true, 0}, {true, false, 0}};
    // The group sits on the canvas, the button's parent, so the third case shows an ancestor's
    // flag blocking a button that is itself interactable.
    auto* group = ui.canvasNode->AddComponent<CanvasGroup>();
    for (const Case& c : cases) {
        clicks = 0;
        b->interactable = c.interactable;
        group->interactable = c.groupInteractable;
        Tap(At({0, 0}));
        EXPECT_EQ(clicks, c.expect) << c.interactable << c.groupInteractable;
    }
    b->onClick.RemoveAllListeners();
    EXPECT_EQ(b->onClick.ListenerCount(), 0u);
}

TEST_F(Widgets, AButtonTintingAGraphicOnAChildGoesWithItsTreeSafely) {
    // Children go first when a tree is destroyed: the button's disabling then finds its target gone.
    Node* n = UiTestScene::Img(ui.canvasNode, "Shop", {0, 0}, {300, 200})->GetNode();
    auto* b = n->AddComponent<Button>();
    b->targetGraphic = UiTestScene::Img(n, "Panel", {0, 0}, {300, 200});
    Frame();
    // Panel covers the whole button, so the tap goes through the child that the button tints.
    Tap(At({0, 0}));
    // The node is freed at the end of a frame, so the lookup below needs the Frame() in between.
    n->Destroy();
    Frame();
    EXPECT_EQ(ui.canvasNode->FindChild("Shop"), nullptr);
}

TEST_F(Widgets, TogglesInAGroupAndSettingWithoutTheCallback) {
    auto* group = ui.canvasNode->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;
    // Centres at -300, 0 and 300 with a width of 200 leave gaps of 100, so a tap at 0 lands on T1
    // alone.
    for (int i = 0; i < 3; ++i) {
        Node* n =
            UiTestScene::Img(ui.canvasNode, "T" + std::to_string(i), {-300.0f + 300 * i, 0}, {200, 200})->GetNode();
        auto* t = n->AddComponent<Toggle>();
        t->onValueChanged.AddListener([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
        t->SetGroup(group);
        toggles.push_back(t);
    }
    // T0 is on without a log entry, yet the group must still switch it off when T1 is tapped.
    toggles[0]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(log.empty());
    Tap(At({0, 0}));  // T1
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_FALSE(toggles[0]->isOn());
    // The order matters: the toggle going off reports before the one coming on.
    EXPECT_EQ(log, (std::vector<std::string>{"0-", "1+"}));
    // The one that is on cannot switch itself off while the group forbids it.
    log.clear();
    Tap(At({0, 0}));
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_TRUE(log.empty());
    group->allowSwitchOff = true;
    Tap(At({0, 0}));
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(Widgets, SliderFollowsThePointerAndClampsWholeNumbers) {
    Node* n = UiTestScene::Rect(ui.canvasNode, "Slider", {0, 0}, {1000, 100})->GetNode();
    UiTestScene::Img(n, "Background", {0, 0}, {1000, 100})->rectTransform()->Stretch();
    auto* area = UiTestScene::Rect(n, "Fill Area", {0, 0}, {0, 0});
    area->Stretch();
    auto* fill = UiTestScene::Img(area->GetNode(), "Fill", {0, 0}, {0, 0})->rectTransform();
    auto* s = n->AddComponent<Slider>();
    s->fillRect = fill;
    s->minValue = 0;
    s->maxValue = 10;
    s->wholeNumbers = true;
    std::vector<float> seen;
    s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    // The track runs from -500 to 500, so 260 is 760 / 1000 of the way: 7.6 of 10, rounded to 8,
    // and the fill's right anchor stands at 8 / 10.
    Drag(At({-500, 0}), At({260, 0}), 4);  // 76 % of the way
    EXPECT_FLOAT_EQ(s->value(), 8);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.8f);
    s->SetValueWithoutNotify(42);
    EXPECT_FLOAT_EQ(s->value(), 10);
    // 42 was clamped to 10 without a callback, so the last value heard is still the drag's 8.
    EXPECT_EQ(seen.back(), 8);
    // NaN must leave the old value in place.
    s->SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(s->value(), 10);
}

struct Scroll : Widgets {
    ScrollRect* sr = nullptr;
    RectTransform* content = nullptr;
    void SetUp() override {
        Widgets::SetUp();
        Node* view = UiTestScene::Img(ui.canvasNode, "Scroll View", {0, 0}, {600, 600})->GetNode();
        view->AddComponent<RectMask2D>();
        content = UiTestScene::Rect(view, "Content", {0, 0}, {600, 3000});
        // Hung from the view's top edge and stretched to its width. The size is set again below
        // because with these anchors a width delta of 0 means as wide as the view. An anchored y
        // of 0 is then the top, and 3000 - 600 = 2400 the bottom.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 3000});
        content->SetAnchoredPosition({0, 0});
        UiTestScene::Img(content->GetNode(), "Row", {0, -50}, {600, 100});
        sr = view->AddComponent<ScrollRect>();
        sr->content = content;
        sr->horizontal = false;
    }
};

TEST_F(Scroll, DragMovesTheContentAndInertiaCarriesOn) {
    EXPECT_NEAR(sr->verticalNormalizedPosition(), 1, 1e-3);  // at the top
    Drag(At({0, -200}), At({0, 200}), 8);
    float afterDrag = content->anchoredPosition().y;
    EXPECT_GT(afterDrag, 300);
    EXPECT_GT(sr->velocity().y, 0);
    // Half a second without input, so any further movement comes from inertia.
    for (int i = 0; i < 30; ++i) Frame();
    float later = content->anchoredPosition().y;
    EXPECT_GT(later, afterDrag);
    // Ten seconds; the speed must end at exactly 0, not merely become small.
    for (int i = 0; i < 600; ++i) Frame();
    EXPECT_EQ(sr->velocity().y, 0);  // it comes to rest
    EXPECT_LT(sr->verticalNormalizedPosition(), 1);
}

TEST_F(Scroll, PulledPastTheEdgeItStretchesLessAndSpringsBack) {
    Drag(At({0, 200}), At({0, -200}), 8);  // pull down past the top: rubber band
    float pulled = content->anchoredPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -400);  // resisted: less than the finger moved
    // Two seconds for the spring to bring the content back to the top.
    for (int i = 0; i < 120; ++i) Frame();
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5);
    // Normalized 1 is the top and 0 the bottom, hence 2400.
    sr->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition().y, 2400, 0.5);
}

TEST_F(Widgets, InputFieldEditsAndEndsOnEnterOrAPressElsewhere) {
    Node* n = UiTestScene::Img(ui.canvasNode, "Input", {0, 300}, {600, 100})->GetNode();
    auto* field = n->AddComponent<InputField>();
    Node* label = UiTestScene::Rect(n, "Text", {0, 0}, {600, 100})->GetNode();
    field->textComponent = label->AddComponent<Text>();
    field->textComponent->raycastTarget = false;
    Node* ph = UiTestScene::Rect(n, "Placeholder", {0, 0}, {600, 100})->GetNode();
    field->placeholder = ph->AddComponent<Text>();
    field->characterLimit = 5;
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
    Tap(At({0, 300}));
    ASSERT_TRUE(field->isFocused());
    ui.player.Input().PushText("héllo world");
    Frame();
    // "héllo" is 5 characters but 6 bytes; a limit in bytes would have stopped at "héll".
    EXPECT_EQ(field->text(), "héllo");  // the limit counts characters, not bytes
    EXPECT_EQ(field->textComponent->text, "héllo");
    EXPECT_FALSE(field->placeholder->Enabled());
    ui.player.Input().PushKey(Key::Backspace);
    Frame();
    EXPECT_EQ(field->text(), "héll");
    ui.player.Input().PushKey(Key::Enter);
    Frame();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"héll"});
    // Focused again but nothing typed: the second end adds to ends, while changes keeps its two
    // entries, from the typed text and the Backspace.
    Tap(At({0, 300}));
    Tap(At({0, -700}));  // a press elsewhere ends the edit
    EXPECT_EQ(ends.size(), 2u);
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(Widgets, DropdownOpensAListAndPicksAnOption) {
    Node* n = UiTestScene::Img(ui.canvasNode, "Dropdown", {0, 0}, {400, 80})->GetNode();
    auto* d = n->AddComponent<Dropdown>();
    Node* cap = UiTestScene::Rect(n, "Label", {0, 0}, {400, 80})->GetNode();
    d->captionText = cap->AddComponent<Text>();
    d->captionText->raycastTarget = false;
    d->AddOptions({"Easy", "Hard", "Expert"});
    EXPECT_EQ(d->captionText->text, "Easy");
    // -1 is no option's index, so a callback that never came would show.
    int picked = -1;
    d->onValueChanged.AddListener([&](int v) { picked = v; });
    Tap(At({0, 0}));
    ASSERT_TRUE(d->IsExpanded());
    // Items hang below the control, itemHeight each: the second is 1.5 items down from its bottom.
    Tap(At({0, -40 - 80 * 1.5f}));
    // The control's bottom is at -40 and items are 80 high, so the tap at -160 is the middle of
    // the second item, index 1.
    EXPECT_EQ(picked, 1);
    EXPECT_EQ(d->captionText->text, "Hard");
    // The pick is visible at once; the closed list is checked one frame later.
    Frame();
    EXPECT_FALSE(d->IsExpanded());
    Tap(At({0, 0}));
    Tap(At({0, 800}));  // outside: closes without a change
    Frame();
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(d->value(), 1);
}

}  // namespace
}  // namespace engine
