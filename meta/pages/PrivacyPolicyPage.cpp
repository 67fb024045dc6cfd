/*
 * Fills the dialog's texts from locale keys and wires its three buttons: two only open a document
 * and leave the dialog up, while the third reports the agreement and closes it.
 */
#include "meta/pages/PrivacyPolicyPage.h"

#include "core/LocaleMgr.h"
#include "engine/object/ComponentFactory.h"
#include "platform/privacy/PrivacyPolicyMgr.h"
#include "ui/bindings/PrivacyPolicyUI.h"
#include "ui/widgets/ButtonExtension.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PrivacyPolicyPage);

namespace {
void SetText(engine::Text* label, const char* key) {
    if (label) label->SetText(LocaleMgr::TranslateFromLocaleKey(key));
}
}  // namespace

void PrivacyPolicyPage::Init() {
    GamePage::Init();
    IsRemove = true;
    CanEnterStack = false;
    ClickBlankClose = false;
    _ui = dynamic_cast<PrivacyPolicyUI*>(BaseUI);
    // Without the expected binding no button gets a listener, and LocaleTranslate returns early on
    // the same null.
    if (!_ui) return;
    ButtonExtension::AddListener(_ui->BtnPrivacyUIButton, [this] { OnClickPrivacy(); });
    ButtonExtension::AddListener(_ui->BtnServiceUIButton, [this] { OnClickService(); });
    ButtonExtension::AddListener(_ui->BtnOKUIButton, [this] { OnClickOk(); });
}

void PrivacyPolicyPage::LocaleTranslate() {
    if (!_ui) return;
    SetText(_ui->TitleText, "PrivacyPolicy_Title");
    SetText(_ui->ContextText, "PrivacyPolicy_Context");
    SetText(_ui->TextPrivacyText, "Common_Btn_PrivacyPolicy");
    SetText(_ui->TextServiceText, "Common_Btn_Service");
    SetText(_ui->TextOKText, "Common_Btn_OK");
}

void PrivacyPolicyPage::OnClickPrivacy() {
    PrivacyPolicyMgr::OpenPrivacy();
}

void PrivacyPolicyPage::OnClickService() {
    PrivacyPolicyMgr::OpenService();
}

void PrivacyPolicyPage::OnClickOk() {
    // Agree goes before CloseUI, so anything the closing sets off runs after the agreement has
    // been reported.
    PrivacyPolicyMgr::Agree();
    CloseUI();
}

}  // namespace game
