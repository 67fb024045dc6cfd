/*
 * Checks how EventSystem turns raw pointer input into press, click, hover and drag callbacks on UI
 * nodes. The fixture's helpers queue one pointer event in the player's input and run a frame, so a
 * gesture is played out frame by frame. Handler components append "node:event" strings to one
 * shared log, which the tests filter by event kind and compare. A component needs its log pointer
 * set before the first event reaches it, because it writes through that pointer unchecked.
 */
#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using test::UiTestScene;

// Records every event it receives, tagged with its node's name.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
public:
    std::vector<std::string>* log = nullptr;
    // Name of the node under the pointer at the last release, or empty when there was none; it may
    // differ from the node that got the up event.
    std::string underAtUp;
    void Note(const char* what) { log->push_back(GetNode()->Name() + ":" + what); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData& e) override {
        Note("up");
        underAtUp = e.pointerCurrentRaycast.node ? e.pointerCurrentRaycast.node->Name() : "";
    }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
};

// Kept apart from Recorder so that a node can take presses without taking drags: the drag test
// puts the two on different nodes.
class Dragger : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnBeginDrag(PointerEventData&) override { log->push_back(GetNode()->Name() + ":begin"); }
    void OnDrag(PointerEventData&) override { log->push_back(GetNode()->Name() + ":drag"); }
    void OnEndDrag(PointerEventData&) override { log->push_back(GetNode()->Name() + ":end"); }
};

struct Events : ::testing::Test {
    // Must stay declared above ui: members are destroyed in reverse order, and the components in
    // the scene hold raw pointers to this vector.
    std::vector<std::string> log;  // outlives the scene
    UiTestScene ui;
    EventSystem* es = nullptr;
    void SetUp() override { es = ui.player.GetScene().CreateNode("EventSystem")->AddComponent<EventSystem>(); }
    Recorder* Rec(Node* n) {
        auto* r = n->AddComponent<Recorder>();
        r->log = &log;
        return r;
    }
    void Frame() { ui.player.RunFrame(1.0f / 60); }
    void Down(Vec2 p) {
        ui.player.Input().PushPointer(PointerPhase::Down, p);
        Frame();
    }
    void MoveTo(Vec2 p) {
        ui.player.Input().PushPointer(PointerPhase::Move, p);
        Frame();
    }
    void Up(Vec2 p) {
        ui.player.Input().PushPointer(PointerPhase::Up, p);
        Frame();
    }
    // Keeps the entries that end in kind, in the order they were logged. The length test comes
    // first because the subtraction is unsigned: for an entry shorter than kind it would wrap
    // round and compare would throw std::out_of_range.
    std::vector<std::string> Only(const std::string& kind) {
        std::vector<std::string> out;
        for (auto& s : log)
            if (s.size() >= kind.size() && s.compare(s.size() - kind.size(), kind.size(), kind) == 0) out.push_back(s);
        return out;
    }
};

TEST_F(Events, DownUpClickGoToTheNearestHandlingAncestor) {
    Node* button = UiTestScene::Img(ui.canvasNode, "Button", {0, 0}, {300, 200})->GetNode();
    Rec(button);
    UiTestScene::Img(button, "Label", {0, 0}, {100, 50});  // hit first, handles nothing
    Down({540, 960});
    Up({540, 960});
    EXPECT_EQ(Only("down"), std::vector<std::string>{"Button:down"});
    EXPECT_EQ(Only("up"), std::vector<std::string>{"Button:up"});
    EXPECT_EQ(Only("click"), std::vector<std::string>{"Button:click"});
}

TEST_F(Events, UpGoesToThePressedObjectWithTheObjectNowUnderThePointer) {
    Node* a = UiTestScene::Img(ui.canvasNode, "A", {-300, 0}, {200, 200})->GetNode();
    Node* b = UiTestScene::Img(ui.canvasNode, "B", {300, 0}, {200, 200})->GetNode();
    Recorder* ra = Rec(a);
    Rec(b);
    Vec2 pa = ui.ScreenOf({-300, 0}), pb = ui.ScreenOf({300, 0});
    Down(pa);
    MoveTo(pb);  // A has no drag handler, so no drag starts
    Up(pb);
    EXPECT_EQ(Only("up"), std::vector<std::string>{"A:up"});
    // The raycast in the up event is the one at the release point, so it names B although the
    // event itself went to A.
    EXPECT_EQ(ra->underAtUp, "B");
    EXPECT_TRUE(Only("click").empty());  // released over another object
    EXPECT_EQ(Only("enter"), (std::vector<std::string>{"A:enter", "B:enter"}));
    EXPECT_EQ(Only("exit"), std::vector<std::string>{"A:exit"});
}

TEST_F(Events, DragStartsAfterTheThresholdAndCancelsTheClick) {
    // Distances below are in screen pixels, since p comes from ScreenOf. The offset of 12 passes
    // 10 only when measured from the press point; the second move alone is 6.
    es->pixelDragThreshold = 10;
    Node* list = UiTestScene::Img(ui.canvasNode, "List", {0, 0}, {800, 800})->GetNode();
    auto* d = list->AddComponent<Dragger>();
    d->log = &log;
    Node* item = UiTestScene::Img(list, "Item", {0, 0}, {200, 200})->GetNode();
    Rec(item);
    Vec2 p = ui.ScreenOf({0, 0});
    Down(p);
    MoveTo(p + Vec2{6, 0});  // under the threshold: nothing yet
    EXPECT_TRUE(Only("begin").empty());
    MoveTo(p + Vec2{12, 0});
    EXPECT_EQ(Only("begin"), std::vector<std::string>{"List:begin"});
    // The press on the item ended when the list's drag began.
    EXPECT_EQ(Only("up"), std::vector<std::string>{"Item:up"});
    // The item has already had its up, so the count of ups stays 1 and this release brings only
    // the list's end.
    Up(p + Vec2{12, 0});
    EXPECT_TRUE(Only("click").empty());
    EXPECT_EQ(Only("up").size(), 1u);
    EXPECT_EQ(Only("end"), std::vector<std::string>{"List:end"});

    // A small wobble under the threshold still clicks.
    log.clear();
    Down(p);
    MoveTo(p + Vec2{3, 3});
    Up(p + Vec2{3, 3});
    EXPECT_EQ(Only("click"), std::vector<std::string>{"Item:click"});
    EXPECT_TRUE(Only("begin").empty());
}

TEST_F(Events, SwitchedOffSendsNothingAndAMissedReleaseEndsWithoutAClick) {
    Node* button = UiTestScene::Img(ui.canvasNode, "Button", {0, 0}, {300, 200})->GetNode();
    Rec(button);
    es->SetEnabled(false);
    Down({540, 960});
    Up({540, 960});
    EXPECT_TRUE(log.empty());
    es->SetEnabled(true);
    // This press arrives while the system is on, so the button is owed an up even though the
    // release comes while it is off. The check waits until a frame has run after switching back
    // on, and does not fix the moment at which the up is sent.
    Down({540, 960});
    es->SetEnabled(false);  // locked while pressed (a page animation, a click lock)
    Up({540, 960});
    es->SetEnabled(true);
    Frame();
    EXPECT_EQ(Only("up"), std::vector<std::string>{"Button:up"});
    EXPECT_TRUE(Only("click").empty());
}

TEST_F(Events, DisabledCanvasAndNanPositionsTakeNoInput) {
    Node* panel = UiTestScene::Rect(ui.canvasNode, "Panel", {0, 0}, {1080, 1920})->GetNode();
    Canvas* c = UiTestScene::NestedCanvas(panel, true, 10);
    Node* button = UiTestScene::Img(panel, "Button", {0, 0}, {300, 200})->GetNode();
    Rec(button);
    c->SetEnabled(false);
    Down({540, 960});
    Up({540, 960});
    EXPECT_TRUE(log.empty());
    c->SetEnabled(true);
    // The canvas is on again by now, so an empty log here can come only from the NaN positions.
    Down({std::nanf(""), 960});  // dropped by the input state before the UI sees it
    Up({std::nanf(""), 960});
    EXPECT_TRUE(log.empty());
}

TEST_F(Events, TopmostHitAcrossOverrideCanvasesReceives) {
    Node* low = UiTestScene::Rect(ui.canvasNode, "Low", {0, 0}, {1080, 1920})->GetNode();
    UiTestScene::NestedCanvas(low, true, 100);
    Node* high = UiTestScene::Rect(ui.canvasNode, "High", {0, 0}, {1080, 1920})->GetNode();
    UiTestScene::NestedCanvas(high, true, 50);  // later in the tree but sorted below
    // Both buttons cover the same 300 x 300 area, so the sorting orders 100 and 50 have to decide;
    // tree order would have picked HighButton.
    Rec(UiTestScene::Img(low, "LowButton", {0, 0}, {300, 300})->GetNode());
    Rec(UiTestScene::Img(high, "HighButton", {0, 0}, {300, 300})->GetNode());
    Down({540, 960});
    Up({540, 960});
    EXPECT_EQ(Only("click"), std::vector<std::string>{"LowButton:click"});
}

}  // namespace
}  // namespace engine
