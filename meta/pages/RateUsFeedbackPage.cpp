/*
 * Collects a typed comment and sends it as a rate record. UpdateSubmitState derives the button,
 * its two backgrounds and the scrollbar from the current text, and runs from Prepare and from the
 * field's change event. That event is subscribed in AddEvent and dropped in RemoveEvent through
 * the stored listener id, so the two must stay paired.
 */
#include "meta/pages/RateUsFeedbackPage.h"

#include "core/LocaleMgr.h"
#include "engine/object/ComponentFactory.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "ui/bindings/RateUsFeedbackUI.h"
#include "ui/widgets/ButtonExtension.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIInputField.h"

namespace game {

ENGINE_REGISTER_COMPONENT(RateUsFeedbackPage);

namespace {
void SetText(engine::Text* label, const char* key) {
    if (label) label->SetText(LocaleMgr::TranslateFromLocaleKey(key));
}
}  // namespace

void RateUsFeedbackPage::Init() {
    GamePage::Init();
    _ui = dynamic_cast<RateUsFeedbackUI*>(BaseUI);
    if (!_ui) return;
    _inputField = _ui->InputInputField;
    ButtonExtension::AddListener(_ui->SubmitBtnUIButton, [this] { OnClickSubmit(); });
    ButtonExtension::AddListener(_ui->CloseBtnUIButton, [this] { CloseUI(); });
}

void RateUsFeedbackPage::LocaleTranslate() {
    if (!_ui) return;
    SetText(_ui->TitleText, "Feedback_Title");
    // A placeholder that is not an engine::Text casts to null, and SetText then leaves it alone.
    if (_inputField) SetText(dynamic_cast<engine::Text*>(_inputField->placeholder), "Feedback_Input_Instructions");
    SetText(_ui->SubmitTextText, "Common_Btn_Submit");
}

void RateUsFeedbackPage::AddEvent() {
    GamePage::AddEvent();
    if (_inputField)
        _valueChangedListener =
            _inputField->onValueChanged.AddListener([this](const std::string&) { UpdateSubmitState(); });
}

void RateUsFeedbackPage::RemoveEvent() {
    GamePage::RemoveEvent();
    // -1 means no subscription, so a RemoveEvent without a matching AddEvent, or a second one,
    // removes nothing.
    if (_inputField && _valueChangedListener >= 0) _inputField->onValueChanged.RemoveListener(_valueChangedListener);
    _valueChangedListener = -1;
}

void RateUsFeedbackPage::Prepare(std::shared_ptr<PageArg> arg) {
    GamePage::Prepare(std::move(arg));
    // Clearing this way does not raise onValueChanged, so the submit state has to be refreshed by
    // hand below.
    if (_inputField) _inputField->SetTextWithoutNotify("");
    UpdateSubmitState();
}

void RateUsFeedbackPage::UpdateSubmitState() {
    if (!_ui) return;
    // The test is for emptiness alone: a single space counts as text and enables Submit.
    const bool hasText = _inputField && !_inputField->text().empty();
    if (_ui->SubmitBtnUIButton) _ui->SubmitBtnUIButton->SetInteractable(hasText);
    if (_ui->Bg_GreenGo) _ui->Bg_GreenGo->SetActive(hasText);
    if (_ui->Bg_GrayGo) _ui->Bg_GrayGo->SetActive(!hasText);
    // The box has no scroll view: the bar shows while the text is taller than its box.
    bool overflows = false;
    if (_inputField && _inputField->textComponent && hasText) {
        engine::Text* text = _inputField->textComponent;
        engine::RectTransform* box = text->GetNode()->GetComponent<engine::RectTransform>();
        // For example, text needing a height of 120 in a box 100 high shows the bar; at exactly
        // 100 it stays hidden.
        overflows = box && text->GetPreferredValues(_inputField->text()).y > box->rect().height;
    }
    if (_ui->ScrollbarCanvasGroup) _ui->ScrollbarCanvasGroup->alpha = overflows ? 1.0f : 0.0f;
}

void RateUsFeedbackPage::OnClickSubmit() {
    if (!_inputField || _inputField->text().empty()) return;
    AnalyzeMgr::SendRateRecord(_inputField->text());
    CloseUI();
}

}  // namespace game
