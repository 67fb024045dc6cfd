#pragma once
// A one-line text field: a click focuses it, typed text and Backspace edit it, Enter or a press elsewhere
// ends the edit. The placeholder shows while the text is empty.
#include <string>

#include "engine/ui/Selectable.h"

namespace engine {

class Text;

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IUpdateSelectedHandler {
    ENGINE_COMPONENT(InputField)
public:
    Text* textComponent = nullptr;
    Graphic* placeholder = nullptr;
    int characterLimit = 0;  // UTF-16 code units; 0: none
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return _text; }
    void SetText(const std::string& value) { Set(value, true); }
    void SetTextWithoutNotify(const std::string& value) { Set(value, false); }
    bool isFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;
    void OnUpdateSelected(BaseEventData& e) override;
    void OnEnable() override {
        Selectable::OnEnable();
        UpdateLabel();
    }
    void OnDisable() override;

private:
    void Set(std::string value, bool notify);
    void UpdateLabel();
    std::string _text;
    bool _focused = false;
};

class Dropdown : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Dropdown)
public:
    struct OptionData {
        std::string text;
    };
    std::vector<OptionData> options;
    Text* captionText = nullptr;
    RectTransform* templateRect = nullptr;  // where the list opens; null: below the control
    float itemHeight = 80;
    float fontSize = 40;
    UIEvent<int> onValueChanged;

    int value() const { return _value; }
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    void RefreshShownValue();
    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(_list.GetLive()); }

    void OnPointerClick(PointerEventData& e) override;
    void OnDisable() override {
        Selectable::OnDisable();
        Hide();
    }
    // The list's items call back here.
    void OnItemChosen(int index);

private:
    void Set(int v, bool notify);
    int _value = 0;
    Handle<Node> _list, _blocker;
};

}  // namespace engine
