/*
 * Gives pointer-driven controls a shared base that turns pressed, hovered and interactable state
 * into a tint, and builds the button, toggle and slider on top of it. In Toggle and Slider each
 * public setter passes its value and a notify flag to one private Set, so a change can be made
 * with or without telling listeners. Toggle and ToggleGroup point at each other with plain
 * pointers, and the group, as a friend, can reach the toggle's private members. EventTrigger
 * stands apart from that base: each of its handlers hands its event kind to Fire.
 */
#pragma once
// Controls the pointer can act on: button, toggle, slider, input field, drop-down. A control is
// interactable when its own flag is set and no canvas group above says otherwise.
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Text;
class Image;

// The tints of a control's target graphic in each state, multiplied over the graphic's own colour.
struct ColorBlock {
    // White leaves the graphic's own colour as it is, since tints multiply. With a multiplier of
    // 1, a channel of 0.5 under pressedColor comes to 0.39.
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    // The same grey as a press, told apart by its alpha: a graphic at alpha 0.8 goes to 0.4.
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

// The state flags are private, so a subclass that overrides a pointer handler, as Slider does with
// OnPointerDown, has to call the base's version for them to follow the pointer.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };

    // Set it through SetInteractable for the tint to follow at once; a direct change shows at the next
    // pointer event or enabling.
    bool interactable = true;
    // Held without ownership and null until assigned; whoever destroys the graphic has to think of
    // this pointer.
    Graphic* targetGraphic = nullptr;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;

    bool IsInteractable() const;
    void SetInteractable(bool value);
    bool IsPressed() const { return _pressed; }
    bool IsHighlighted() const { return _hovered; }
    // The tint the state asks for: disabled, pressed, highlighted or normal.
    Color StateColor() const;

    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;
    void OnPointerEnter(PointerEventData&) override;
    void OnPointerExit(PointerEventData&) override;
    // Asks for the instant form, so that the tint fits the current state from the moment the
    // control is enabled.
    void OnEnable() override { DoStateTransition(true); }
    void OnDisable() override;

protected:
    void DoStateTransition(bool instant);

private:
    // Both can be true at once, so code that reads them has to rank them; StateColor gives one
    // answer for the pair.
    bool _pressed = false, _hovered = false;
};

class Button : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Button)
public:
    UIEvent<> onClick;
    void OnPointerClick(PointerEventData& e) override;
};

class ToggleGroup;

// ToggleGroup is a friend so that it can switch members through Set and choose whether their
// listeners hear of it.
class Toggle : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Toggle)
public:
    Graphic* graphic = nullptr;  // shown while on
    UIEvent<bool> onValueChanged;

    bool isOn() const { return _isOn; }
    // Fires onValueChanged when the value changes.
    void SetIsOn(bool value) { Set(value, true); }
    // For mirroring a value kept elsewhere: a listener that writes the toggle this way does not
    // set off another notification.
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleGroup* group() const { return _group; }
    // The group keeps its own member list, so membership is changed here and not by writing _group
    // alone, which would leave the two sides out of step.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowState();
    bool _isOn = false;
    ToggleGroup* _group = nullptr;
};

class ToggleGroup : public Component {
    ENGINE_COMPONENT(ToggleGroup)
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    // Returns a new vector, so a caller may switch toggles while walking it; the pointers last no
    // longer than the toggles themselves.
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    void OnDestroy() override;

private:
    // Plain pointers, matched by Toggle::_group on the other side: whichever is destroyed first
    // has to be cleared from the other, or a dangling pointer stays behind.
    std::vector<Toggle*> _toggles;
};

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
    ENGINE_COMPONENT(Slider)
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    Direction direction = Direction::LeftToRight;
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    UIEvent<float> onValueChanged;

    float value() const { return _value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    // Takes a fraction of the range: with minValue 10 and maxValue 20, 0.25 becomes 12.5. It goes
    // on through SetValue, so it is a notifying write.
    void SetNormalizedValue(float n) { SetValue(math::Lerp(minValue, maxValue, n)); }

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    // With the threshold off, the slider follows the pointer from its first movement instead of
    // waiting for it to travel some distance.
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    // The range, direction and rectangles are plain fields, and writing them moves nothing by
    // itself, so the visuals are placed again on enabling.
    void OnEnable() override {
        Selectable::OnEnable();
        UpdateVisuals();
    }

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void FromPointer(const PointerEventData& e);
    float _value = 0;
};

// A dictionary of callbacks by event kind, for templates and code that wire events without a class.
class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler {
    ENGINE_COMPONENT(EventTrigger)
public:
    enum class EventTriggerType {
        PointerEnter,
        PointerExit,
        PointerDown,
        PointerUp,
        PointerClick,
        BeginDrag,
        Drag,
        EndDrag,
        Drop
    };
    struct Entry {
        EventTriggerType eventID;
        UIEvent<PointerEventData&> callback;
    };
    // Held by pointer so that a callback reference obtained from Get stays valid when the vector
    // grows; it ends when its entry is removed.
    std::vector<std::unique_ptr<Entry>> triggers;
    UIEvent<PointerEventData&>& Get(EventTriggerType type);

    // The class implements every one of these interfaces whether or not an entry exists, so a
    // lookup by interface finds it for each kind.
    void OnPointerEnter(PointerEventData& e) override { Fire(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Fire(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Fire(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Fire(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Fire(EventTriggerType::PointerClick, e); }
    void OnBeginDrag(PointerEventData& e) override { Fire(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Fire(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Fire(EventTriggerType::EndDrag, e); }
    void OnDrop(PointerEventData& e) override { Fire(EventTriggerType::Drop, e); }

private:
    void Fire(EventTriggerType type, PointerEventData& e);
};

}  // namespace engine
