/*
 * Holds the checked state of one row and shows it by switching between two nodes. The button
 * listener is added on enabling and removed on disabling; a click flips the state first and then
 * calls the owner, whose callback can read the new state from IsChecked.
 */
#include "ui/widgets/ChoiceItem.h"

#include "engine/assets/TemplateFields.h"
#include "engine/object/ComponentFactory.h"
#include "engine/ui/Text.h"
#include "ui/widgets/ButtonExtension.h"
#include "ui/widgets/UIButton.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ChoiceItem);

namespace {
const bool kFields = (engine::TemplateFields::Register<ChoiceItem>(&ChoiceItem::Fields), true);
}  // namespace

ChoiceItem* ChoiceItem::Init(std::function<void(ChoiceItem*)> onClickChoice, int id, bool clickCancel) {
    _onClickChoice = std::move(onClickChoice);
    Id = id;
    _clickCancel = clickCancel;
    return this;
}

// Does not call the owner, so the owner may uncheck other rows from inside its own callback.
void ChoiceItem::UpdateChoiceState(bool isChecked) {
    _isChecked = isChecked;
    if (_checkedGo) _checkedGo->SetActive(isChecked);
    if (_normalGo) _normalGo->SetActive(!isChecked);
}

void ChoiceItem::UpdateChoiceText(const std::string& choiceText) {
    if (_contentText) _contentText->SetText(choiceText);
}

void ChoiceItem::OnClick() {
    // Without clickCancel a checked row ignores clicks and stays checked until UpdateChoiceState
    // is called with false.
    if (_isChecked && !_clickCancel) return;
    UpdateChoiceState(!_isChecked);
    if (_onClickChoice) _onClickChoice(this);
}

void ChoiceItem::OnEnable() {
    ButtonExtension::AddListener(_button, [this] { OnClick(); });
}

void ChoiceItem::OnDisable() {
    ButtonExtension::RemoveAllListeners(_button);
}

void ChoiceItem::Fields(ChoiceItem& c, engine::TemplateFieldVisitor& v) {
    v.Ref("button", c._button);
    v.Ref("contentText", c._contentText);
    v.NodeField("checkedGo", c._checkedGo);
    v.NodeField("normalGo", c._normalGo);
    // The button is known only now; the listener added on enabling had none.
    if (v.Reading())
        v.Later([&c] {
            if (c.IsActiveAndEnabled()) c.OnEnable();
        });
}

}  // namespace game
