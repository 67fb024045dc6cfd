/*
 * Holds the editing logic of a text field and the value and pop-up list of a drop-down. Both send
 * changes through a single setter that limits the value, stores it, refreshes what is shown and
 * then raises the event, so listeners see the new state. The field collects a frame's keys and
 * text while it is focused and selected. The drop-down builds its list from scratch on opening,
 * and helper components on the created nodes call back into it through handles.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/base/Utf16.h"
#include "engine/loop/Player.h"
#include "engine/object/ComponentFactory.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(InputField);
ENGINE_REGISTER_COMPONENT(Dropdown);

void InputField::Set(std::string value, bool notify) {
    // The limit counts UTF-16 units, so the text is converted for the cut. With a limit of 3, two
    // letters plus an emoji (4 units) are cut inside the emoji, and its leftover half goes too,
    // leaving two letters.
    if (characterLimit > 0) {
        std::u16string u = utf16::FromUtf8(value);
        if (static_cast<int>(u.size()) > characterLimit) {
            u.resize(static_cast<size_t>(characterLimit));
            if (!u.empty() && u.back() >= 0xD800 && u.back() <= 0xDBFF) u.pop_back();  // no half pairs
            value = utf16::ToUtf8(u);
        }
    }
    // Compared after the cut, so typing into a full field changes nothing and raises no event.
    if (value == _text) return;
    _text = std::move(value);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(_text);
}

void InputField::UpdateLabel() {
    if (textComponent) textComponent->text = _text;
    if (placeholder) placeholder->SetEnabled(_text.empty());
}

// This just sets the flag; typed text arrives through OnUpdateSelected.
void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    _focused = true;
}

void InputField::DeactivateInputField() {
    // Enter, deselection and disabling can end the same edit in turn; this check lets onEndEdit
    // fire once. The flag is cleared before the event, so a listener that calls back in returns
    // here.
    if (!_focused) return;
    _focused = false;
    onEndEdit.Invoke(_text);
}

void InputField::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    ActivateInputField();
}

void InputField::OnSelect(BaseEventData&) {
    if (IsInteractable()) ActivateInputField();
}

void InputField::OnDeselect(BaseEventData&) {
    DeactivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::OnUpdateSelected(BaseEventData&) {
    if (!_focused || !GetPlayer()) return;
    const InputState& in = GetPlayer()->Input();
    std::string value = _text;
    bool changed = false;
    // Backspaces are applied before the frame's text: on "xy", a Backspace and an "a" in one frame
    // give "xa", whichever came first.
    for (Key k : in.KeysThisFrame()) {
        if (k == Key::Backspace && !value.empty()) {
            std::u16string u = utf16::FromUtf8(value);
            u.pop_back();
            // If the removed unit was the second half of a surrogate pair, its first half goes
            // too, so one press deletes a whole emoji.
            if (!u.empty() && u.back() >= 0xD800 && u.back() <= 0xDBFF) u.pop_back();
            value = utf16::ToUtf8(u);
            changed = true;
        }
    }
    // Read as unsigned, so the bytes of multi-byte UTF-8 characters (0x80 and up) pass the test
    // below; as signed values they would be negative and get lost.
    for (unsigned char ch : in.TextThisFrame())
        if (ch >= 0x20 && ch != 0x7F) {  // no control characters from the keyboard
            value.push_back(static_cast<char>(ch));
            changed = true;
        }
    // One call for the whole frame, so several keys raise at most one change event.
    if (changed) Set(value, true);
    // Handled after Set, so onEndEdit carries the characters typed in this same frame.
    if (in.KeyPressedThisFrame(Key::Enter)) {
        DeactivateInputField();
        // An onEndEdit listener may already have selected something else, so the selection is
        // cleared just when it is still this node.
        if (auto* es = EventSystem::CurrentOf(GetPlayer()); es && es->currentSelectedGameObject() == GetNode())
            es->SetSelectedGameObject(nullptr);
    }
}

// --- drop-down ---

namespace {
// Items and the blocker take the press themselves, so that the drop-down above them does not.
class DropdownItem : public Component, public IPointerDownHandler, public IPointerClickHandler {
    ENGINE_COMPONENT(DropdownItem)
public:
    void OnPointerDown(PointerEventData&) override {}
    Handle<Component> owner;
    int index = 0;
    void OnPointerClick(PointerEventData&) override {
        // The drop-down may be gone by the time of the click; the handle then yields null and the
        // click does nothing.
        if (auto* d = dynamic_cast<Dropdown*>(owner.GetLive())) d->OnItemChosen(index);
    }
};

class DropdownBlocker : public Component, public IPointerDownHandler, public IPointerClickHandler {
    ENGINE_COMPONENT(DropdownBlocker)
public:
    void OnPointerDown(PointerEventData&) override {}
    Handle<Component> owner;
    void OnPointerClick(PointerEventData&) override {
        if (auto* d = dynamic_cast<Dropdown*>(owner.GetLive())) d->Hide();
    }
};
}  // namespace

void Dropdown::Set(int v, bool notify) {
    // Out-of-range values are clamped, so with three options 7 becomes 2; an empty list gives 0.
    v = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    if (v == _value) {
        // The option's text may have changed under the same index, so the caption is refreshed,
        // without an event.
        RefreshShownValue();
        return;
    }
    _value = v;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(_value);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options.push_back({t});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // Reset directly, so no change event is raised.
    _value = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (!captionText) return;
    // The options are public and may shrink without the value following, so the index is checked
    // here and the caption falls back to empty.
    captionText->text = (_value >= 0 && _value < static_cast<int>(options.size())) ? options[_value].text : "";
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::OnItemChosen(int index) {
    // Closed before the value is set, so a change listener that calls Show gets a fresh list
    // rather than an early return.
    Hide();
    SetValue(index);
}

void Dropdown::Show() {
    if (IsExpanded() || options.empty()) return;
    auto* rt = GetNode()->GetComponent<RectTransform>();
    Canvas* root = nullptr;
    // The loop keeps overwriting root on its way up, so the topmost enabled canvas wins and the
    // blocker covers its whole area.
    for (Node* n = GetNode(); n; n = n->Parent())
        if (auto* c = n->GetComponent<Canvas>(); c && c->Enabled()) root = c;
    if (!rt || !root) return;
    // A full-screen blocker under the list: a tap outside closes it.
    Node* blocker = root->GetNode()->CreateChild("Blocker");
    auto* brt = blocker->AddComponent<RectTransform>();
    brt->Stretch();
    auto* bc = blocker->AddComponent<Canvas>();
    bc->overrideSorting = true;
    // One below the list's order, so the list's items get presses first and the blocker takes
    // those beside it.
    bc->sortingOrder = 29999;
    blocker->AddComponent<GraphicRaycaster>();
    blocker->AddComponent<Image>()->color = Color::Clear();
    blocker->AddComponent<DropdownBlocker>()->owner = this;
    _blocker = blocker;

    Node* list = (templateRect ? templateRect->GetNode() : GetNode())->CreateChild("Dropdown List");
    auto* lrt = list->AddComponent<RectTransform>();
    float h = itemHeight * static_cast<float>(options.size());
    if (templateRect) {
        lrt->Stretch();
    } else {
        // Anchored to the control's bottom edge with the pivot at the list's top, so it hangs
        // below at the same width; three options of 80 give a height of 240.
        lrt->SetAnchors({0, 0}, {1, 0});
        lrt->SetPivot({0.5f, 1});
        lrt->SetSizeDelta({0, h});
        lrt->SetAnchoredPosition({0, 0});
    }
    auto* lc = list->AddComponent<Canvas>();
    lc->overrideSorting = true;
    lc->sortingOrder = 30000;
    list->AddComponent<GraphicRaycaster>();
    list->AddComponent<Image>()->color = {1, 1, 1, 1};
    list->AddComponent<RectMask2D>();
    for (size_t i = 0; i < options.size(); ++i) {
        Node* item = list->CreateChild("Item " + std::to_string(i) + ": " + options[i].text);
        auto* irt = item->AddComponent<RectTransform>();
        irt->SetAnchors({0, 1}, {1, 1});
        irt->SetPivot({0.5f, 1});
        irt->SetSizeDelta({0, itemHeight});
        // Items hang from the list's top edge and y grows upwards, so item 2 at height 80 sits at
        // -160.
        irt->SetAnchoredPosition({0, -itemHeight * static_cast<float>(i)});
        auto* bg = item->AddComponent<Image>();
        bg->color = static_cast<int>(i) == _value ? Color{0.85f, 0.9f, 1, 1} : Color{1, 1, 1, 1};
        auto* di = item->AddComponent<DropdownItem>();
        di->owner = this;
        di->index = static_cast<int>(i);
        Node* label = item->CreateChild("Item Label");
        label->AddComponent<RectTransform>()->Stretch();
        auto* t = label->AddComponent<Text>();
        t->text = options[i].text;
        t->fontSize = fontSize;
        t->color = Color::Black();
        t->alignment = TextAnchor::MiddleCenter;
        // The label covers the whole item; out of the hit test, it leaves presses to the item's
        // background.
        t->raycastTarget = false;
    }
    _list = list;
}

void Dropdown::Hide() {
    // Either node may already have been destroyed along with its parent, hence the live checks.
    // Clearing the handles makes IsExpanded false at once, and a call with nothing open does
    // nothing.
    if (Node* l = _list.GetLive()) l->Destroy();
    if (Node* b = _blocker.GetLive()) b->Destroy();
    _list = nullptr;
    _blocker = nullptr;
}

}  // namespace engine
