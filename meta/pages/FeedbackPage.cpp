/*
 * Turns ticks on four rows into one analytics record about a word. Init wires the buttons and
 * gives each row an id, LocaleTranslate labels the rows by that id, and Prepare resets the dialog
 * for the word it is opened with. Each row click then moves a running count, which drives the look
 * of Submit and decides whether a submit goes through.
 */
#include "meta/pages/FeedbackPage.h"

#include "core/LocaleMgr.h"
#include "engine/object/ComponentFactory.h"
#include "engine/ui/Text.h"
#include "meta/pages/FeedbackArg.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "ui/bindings/FeedbackUI.h"
#include "ui/widgets/ButtonExtension.h"
#include "ui/widgets/ChoiceItem.h"

namespace game {

ENGINE_REGISTER_COMPONENT(FeedbackPage);

namespace {
void SetText(engine::Text* label, const char* key) {
    if (label) label->SetText(LocaleMgr::TranslateFromLocaleKey(key));
}
}  // namespace

void FeedbackPage::Init() {
    GamePage::Init();
    _ui = dynamic_cast<FeedbackUI*>(BaseUI);
    if (!_ui) return;
    ButtonExtension::AddListener(_ui->CloseBtnUIButton, [this] { CloseUI(); });
    ButtonExtension::AddListener(_ui->SubmitBtnUIButton, [this] { OnClickSubmit(); });
    _choiceItems.clear();
    int id = 0;
    // The id advances even when a row has no ChoiceItem, so it stays tied to the row's position.
    // With the second row absent the others keep 0, 2 and 3, and their texts and reported numbers
    // still match.
    for (engine::Node* row : {_ui->Choice1Go, _ui->Choice2Go, _ui->Choice3Go, _ui->Choice4Go}) {
        ChoiceItem* item = row ? row->GetComponent<ChoiceItem>() : nullptr;
        if (item) {
            item->Init([this](ChoiceItem* chosen) { OnClickChoice(chosen); }, id, true);
            _choiceItems.push_back(item);
        }
        ++id;
    }
}

void FeedbackPage::LocaleTranslate() {
    if (!_ui) return;
    SetText(_ui->SubmitTextText, "Common_Btn_Submit");
    static constexpr const char* choices[] = {"DicFeedback_Choice1", "DicFeedback_Choice2", "DicFeedback_Choice3",
                                              "DicFeedback_Choice4"};
    for (ChoiceItem* item : _choiceItems)
        if (item->Id >= 0 && item->Id < 4) item->UpdateChoiceText(LocaleMgr::TranslateFromLocaleKey(choices[item->Id]));
}

void FeedbackPage::Prepare(std::shared_ptr<PageArg> arg) {
    GamePage::Prepare(arg);
    if (auto* feedback = dynamic_cast<FeedbackArg*>(arg.get())) _word = feedback->Word;
    if (_ui) {
        SetText(_ui->TitleText, "DicFeedback_Title");
        SetText(_ui->DescText, "DicFeedback_Content");
        if (_ui->WordText) _ui->WordText->SetText("\"" + _word + "\"");
    }
    _choiceState = 0;
    UpdateSubmitBgColor(false);
    for (ChoiceItem* item : _choiceItems) item->Prepare();
}

void FeedbackPage::OnClickChoice(ChoiceItem* item) {
    if (!item) return;
    // IsChecked is read as the state after the click: ticking two rows and unticking one gives 1 +
    // 1 - 1 = 1, so Submit stays enabled.
    _choiceState += item->IsChecked() ? 1 : -1;
    UpdateSubmitBgColor(_choiceState > 0);
}

void FeedbackPage::UpdateSubmitBgColor(bool isEnable) {
    if (!_ui) return;
    if (_ui->Bg_EnableGo) _ui->Bg_EnableGo->SetActive(isEnable);
    if (_ui->Bg_DisableGo) _ui->Bg_DisableGo->SetActive(!isEnable);
}

std::string FeedbackPage::FeedbackType() const {
    std::string type;
    for (ChoiceItem* item : _choiceItems) {
        if (!item->IsChecked()) continue;
        // The separator is written only after a first number, so ids 1 and 3 give "2_4" and no
        // tick gives an empty string.
        if (!type.empty()) type += '_';
        type += std::to_string(item->Id + 1);
    }
    return type;
}

void FeedbackPage::OnClickSubmit() {
    // UpdateSubmitBgColor only swaps backgrounds and leaves the button clickable, so the refusal
    // has to happen here.
    if (_choiceState <= 0) return;
    AnalyzeMgr::SendWordRecord(_word, FeedbackType());
    CloseUI();
}

}  // namespace game
