/*
 * Implements the pointer-driven widgets: buttons, toggles with their groups, sliders and a table
 * of event callbacks. Selectable keeps the pressed and hovered flags and turns them into a tint,
 * which the other widgets build on. Toggle and Slider take new values through Set, which stores
 * the value and updates the visuals before it notifies. A toggle and its group point at each
 * other, so whichever is destroyed first clears the link.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/object/ComponentFactory.h"
#include "engine/ui/Canvas.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Button);
ENGINE_REGISTER_COMPONENT(Toggle);
ENGINE_REGISTER_COMPONENT(ToggleGroup);
ENGINE_REGISTER_COMPONENT(Slider);
ENGINE_REGISTER_COMPONENT(EventTrigger);

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    // Canvas groups on this node and its ancestors can each forbid interaction; one that ignores
    // its parents ends the climb after its own say, and disabled groups are passed over.
    for (const Node* n = GetNode(); n; n = n->Parent()) {
        auto* g = n->GetComponent<CanvasGroup>();
        if (!g || !g->Enabled()) continue;
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) break;
    }
    return true;
}

void Selectable::SetInteractable(bool value) {
    if (interactable == value) return;
    interactable = value;
    DoStateTransition(false);
}

Color Selectable::StateColor() const {
    // The order sets the priority: disabled hides pressed, and pressed hides hovered, so a press
    // keeps its colour when the pointer slides off.
    if (!IsInteractable()) return colors.disabledColor;
    if (_pressed) return colors.pressedColor;
    if (_hovered) return colors.highlightedColor;
    return colors.normalColor;
}

void Selectable::DoStateTransition(bool instant) {
    if (transition != Transition::ColorTint || !targetGraphic) return;
    Color c = StateColor();
    const float m = colors.colorMultiplier;
    // Alpha is multiplied too, and each channel stops at 1: 0.8 with a multiplier of 1.5 gives 1,
    // not 1.2.
    c = {std::min(c.r * m, 1.0f), std::min(c.g * m, 1.0f), std::min(c.b * m, 1.0f), std::min(c.a * m, 1.0f)};
    targetGraphic->CrossFadeColor(c, instant ? 0 : colors.fadeDuration);
}

void Selectable::OnPointerDown(PointerEventData&) {
    _pressed = true;
    DoStateTransition(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    _pressed = false;
    DoStateTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _hovered = true;
    DoStateTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    _hovered = false;
    DoStateTransition(false);
}

void Selectable::OnDisable() {
    // A widget disabled in mid-press must not come back looking pressed, so the flags are dropped
    // and the tint set without a fade.
    _pressed = _hovered = false;
    DoStateTransition(true);
}

void Button::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

// --- toggle ---

void Toggle::SetGroup(ToggleGroup* group) {
    if (_group == group) return;
    if (_group) _group->UnregisterToggle(this);
    _group = group;
    if (_group) {
        _group->RegisterToggle(this);
        // A toggle that joins while on takes over, and the group's other toggles go off.
        if (_isOn) _group->NotifyToggleOn(this);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowState();
}

void Toggle::OnDestroy() {
    // Otherwise the group would keep a pointer to a destroyed toggle.
    if (_group) _group->UnregisterToggle(this);
    _group = nullptr;
}

void Toggle::ShowState() {
    if (graphic && graphic->GetNode()) graphic->SetEnabled(_isOn);
}

void Toggle::Set(bool value, bool notify) {
    if (_isOn == value) return;
    // In a group that must keep one on, the one that is on cannot switch itself off.
    if (_group && !value && !_group->allowSwitchOff && IsActiveAndEnabled()) {
        bool otherOn = false;
        // ActiveToggles lists the toggles that are on, this one among them, so another must be
        // found before it may go off.
        for (Toggle* t : _group->ActiveToggles())
            if (t != this) otherOn = true;
        if (!otherOn) return;
    }
    _isOn = value;
    // The others go off before this toggle's own callback, which therefore finds it the one left
    // on. _isOn is set first.
    if (_group && _isOn) _group->NotifyToggleOn(this, notify);
    ShowState();
    if (notify) onValueChanged.Invoke(_isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](const Toggle* t) { return t->isOn(); });
}

// Goes by the on state alone, so a disabled toggle that is on is listed as well.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : _toggles)
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool keep = allowSwitchOff;
    // Lifted for the loop, since Set would otherwise refuse to switch off the last active toggle;
    // the caller's setting returns afterwards.
    allowSwitchOff = true;
    // Walks a copy because a callback may add or remove toggles of the group.
    for (Toggle* t : std::vector<Toggle*>(_toggles)) t->Set(false, sendCallback);
    allowSwitchOff = keep;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    for (Toggle* t : std::vector<Toggle*>(_toggles)) {
        if (t == toggle || !t->_isOn) continue;
        // Written directly rather than through Set, which skips the keep-one check; the visuals
        // and the callback must then be handled here.
        t->_isOn = false;
        t->ShowState();
        if (sendCallback) t->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (std::find(_toggles.begin(), _toggles.end(), toggle) == _toggles.end()) _toggles.push_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase(_toggles, toggle);
}

void ToggleGroup::OnDestroy() {
    // Toggles destroyed later must not call into a group that is gone.
    for (Toggle* t : _toggles) t->_group = nullptr;
    _toggles.clear();
}

// --- slider ---

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. Reversed ones work: from 10 to 0, a value of 7 gives 0.3.
    if (maxValue == minValue) return 0;
    return math::Clamp01((_value - minValue) / (maxValue - minValue));
}

void Slider::Set(float v, bool notify) {
    if (!std::isfinite(v)) return;
    // std::clamp requires ordered bounds, while minValue may be the larger of the two.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    if (v == _value) {
        // The limits or the direction may have changed although the value has not, so the visuals
        // are still brought up to date.
        UpdateVisuals();
        return;
    }
    _value = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(_value);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
    if (fillRect) {
        // The fill is sized by its anchors: at 0.3 it spans 0 to 0.3 along the axis, or 0.7 to 1
        // when reversed. The other axis stays full.
        Vec2 mn{0, 0}, mx{1, 1};
        if (reverse)
            (axis == 0 ? mn.x : mn.y) = 1 - n;
        else
            (axis == 0 ? mx.x : mx.y) = n;
        fillRect->SetAnchors(mn, mx);
    }
    if (handleRect) {
        Vec2 mn{0, 0}, mx{1, 1};
        // Equal anchors along the axis pin the handle to one point of its parent.
        float at = reverse ? 1 - n : n;
        (axis == 0 ? mn.x : mn.y) = at;
        (axis == 0 ? mx.x : mx.y) = at;
        handleRect->SetAnchors(mn, mx);
    }
}

void Slider::FromPointer(const PointerEventData& e) {
    // Fill and handle are anchored within their parents, so the pointer is measured in that same
    // rectangle; the slider's own serves when neither has one.
    RectTransform* area = handleRect && handleRect->ParentRect() ? handleRect->ParentRect()
                          : fillRect && fillRect->ParentRect()   ? fillRect->ParentRect()
                                                                 : GetNode()->GetComponent<RectTransform>();
    UISystem* ui = UISystem::Of(GetNode());
    if (!area || !ui) return;
    Vec2 local = area->WorldToLocal(ui->ScreenToWorld(e.position));
    Rect r = area->rect();
    int axis = (direction == Direction::LeftToRight || direction == Direction::RightToLeft) ? 0 : 1;
    float len = axis == 0 ? r.width : r.height;
    if (len <= 0) return;
    // A pointer 30 into a length of 200 gives 0.15, which the reversed directions turn into 0.85
    // to match UpdateVisuals.
    float t = math::Clamp01(axis == 0 ? (local.x - r.x) / len : (local.y - r.y) / len);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // A press moves the value to the pointer at once, without waiting for a drag.
    if (IsActiveAndEnabled() && IsInteractable()) FromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsActiveAndEnabled() && IsInteractable()) FromPointer(e);
}

// --- event trigger ---

UIEvent<PointerEventData&>& EventTrigger::Get(EventTriggerType type) {
    for (auto& e : triggers)
        if (e->eventID == type) return e->callback;
    // Entries are made on first request and held by pointer, so a returned reference stays valid
    // when the list grows.
    triggers.push_back(std::make_unique<Entry>());
    triggers.back()->eventID = type;
    return triggers.back()->callback;
}

void EventTrigger::Fire(EventTriggerType type, PointerEventData& e) {
    // Runs all entries of the type, whereas Get stops at the first.
    for (auto& entry : triggers)
        if (entry->eventID == type) entry->callback.Invoke(e);
}

}  // namespace engine
