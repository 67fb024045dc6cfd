/*
 * Builds the hidden tap areas and the debug button and counts the taps that reveal it. AddTo
 * creates the nodes and then calls Setup, which sends the taps of the three areas to OnClickButton
 * with their index. That method keeps its place in _currentIndex and _clickCount, and the last
 * fitting tap activates the debug button, which opens the debug page through UIMgr.
 */
#include "meta/pages/DebugInput.h"

#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/framework/UIType.h"
#include "ui/shell/UIMgr.h"
#include "ui/widgets/ButtonExtension.h"
#include "ui/widgets/UIButton.h"

namespace game {

ENGINE_REGISTER_COMPONENT(DebugInput);

namespace {
#ifdef WS_DEBUG_TOOLS
bool g_enabled = true;
#else
bool g_enabled = false;
#endif

// The anchor also serves as the pivot, which keeps the button inside its parent at the edges: with
// anchor x = 1 its right side lies on the parent's right edge and its width extends to the left.
UIButton* MakeButton(engine::Node* parent, const char* name, engine::Vec2 anchor, engine::Vec2 size, float alpha) {
    engine::Node* node = parent->CreateChild(name);
    auto* rect = node->AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta(size);
    auto* image = node->AddComponent<engine::Image>();
    image->color = engine::Color{0.2f, 0.2f, 0.2f, alpha};
    return node->AddComponent<UIButton>();
}
}  // namespace

bool DebugInput::Enabled() {
    return g_enabled;
}

void DebugInput::SetEnabledForTests(bool enabled) {
    g_enabled = enabled;
}

void DebugInput::Setup() {
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i)
        ButtonExtension::AddListener(
            buttons[i], [this, i] { OnClickButton(i); }, AudioIndex::None, false);
    ButtonExtension::AddListener(debug, [] {
        if (UIMgr::Inst) UIMgr::Inst->OpenPage(UIType::Debug);
    });
    if (debug) debug->GetNode()->SetActive(false);
}

// The taps 0,0,1,1,2,2,2 reveal the button. After 0,0 step 2 expects button 1, so a third tap on 0
// resets to step 1 and counts as its first tap; one more 0 completes that step again.
void DebugInput::OnClickButton(int button) {
    const Step& expected = Sequence[_currentIndex - 1];
    if (button != expected.button) {
        // A wrong tap starts over; it may itself be the first tap of the sequence.
        _currentIndex = 1;
        _clickCount = 0;
        if (button != Sequence[0].button) return;
    }
    ++_clickCount;
    if (_clickCount < Sequence[_currentIndex - 1].taps) return;
    _clickCount = 0;
    if (_currentIndex < static_cast<int>(Sequence.size())) {
        ++_currentIndex;
        return;
    }
    // Back at step 1, so _currentIndex - 1 stays a valid index into Sequence for later taps.
    _currentIndex = 1;
    _revealed = true;
    if (debug) debug->GetNode()->SetActive(true);
}

DebugInput* DebugInput::AddTo(engine::Node* parent) {
    if (!Enabled() || !parent) return nullptr;
    auto* input = parent->AddComponent<DebugInput>();
    constexpr engine::Vec2 hidden{160, 160};
    // Left and right edges above the activity entrances and the puppy's bubble, and the top's middle under the
    // top bar: where the page has nothing else to tap.
    input->buttons[0] = MakeButton(parent, "DebugHidden0", {0, 0.74f}, hidden, 0);
    input->buttons[1] = MakeButton(parent, "DebugHidden1", {1, 0.74f}, hidden, 0);
    input->buttons[2] = MakeButton(parent, "DebugHidden2", {0.5f, 0.85f}, hidden, 0);
    input->debug = MakeButton(parent, "DebugOpenBtn", {0, 0.5f}, {200, 100}, 0.8f);
    engine::Node* label = input->debug->GetNode()->CreateChild("Text");
    auto* labelRect = label->AddComponent<engine::RectTransform>();
    labelRect->SetAnchors({0, 0}, {1, 1});
    labelRect->SetSizeDelta({0, 0});
    auto* text = label->AddComponent<engine::Text>();
    text->fontSize = 40;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->SetText("Debug");
    // Setup comes last because it wires the pointers stored above and hides the finished debug
    // button.
    input->Setup();
    return input;
}

}  // namespace game
