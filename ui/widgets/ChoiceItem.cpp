#include "ui/widgets/ChoiceItem.h"

#include "engine/object/ComponentFactory.h"
#include "engine/ui/Text.h"
#include "ui/widgets/ButtonExtension.h"
#include "ui/widgets/UIButton.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ChoiceItem);

ChoiceItem* ChoiceItem::Init(std::function<void(ChoiceItem*)> onClickChoice, int id, bool clickCancel) {
    _onClickChoice = std::move(onClickChoice);
    Id = id;
    _clickCancel = clickCancel;
    return this;
}

void ChoiceItem::UpdateChoiceState(bool isChecked) {
    _isChecked = isChecked;
    if (_checkedGo) _checkedGo->SetActive(isChecked);
    if (_normalGo) _normalGo->SetActive(!isChecked);
}

void ChoiceItem::UpdateChoiceText(const std::string& choiceText) {
    if (_contentText) _contentText->SetText(choiceText);
}

void ChoiceItem::OnClick() {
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

void ChoiceItem::ReadTemplate(const engine::TemplateReader& reader) {
    reader.Ref("button", &_button);
    reader.Ref("contentText", &_contentText);
    reader.NodeRef("checkedGo", &_checkedGo);
    reader.NodeRef("normalGo", &_normalGo);
    // The button is known only now; the listener added on enabling had none.
    reader.Later([this] {
        if (IsActiveAndEnabled()) OnEnable();
    });
}

void ChoiceItem::WriteTemplate(engine::TemplateWriter& writer) const {
    writer.ComponentRef("button", _button);
    writer.ComponentRef("contentText", _contentText);
    writer.NodeRef("checkedGo", _checkedGo);
    writer.NodeRef("normalGo", _normalGo);
}

}  // namespace game
