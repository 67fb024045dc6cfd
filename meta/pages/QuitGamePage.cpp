/*
 * Backs a yes/no quit dialog: Init routes No and the close button to CloseUI and Yes to
 * OnClickYes, and Prepare reports the showing to analytics. Button wiring and translation are
 * skipped when BaseUI is not a QuitGameUI.
 */
#include "meta/pages/QuitGamePage.h"

#include "core/LocaleMgr.h"
#include "engine/object/ComponentFactory.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "platform/device/DeviceDefine.h"
#include "ui/bindings/QuitGameUI.h"
#include "ui/widgets/ButtonExtension.h"

namespace game {

ENGINE_REGISTER_COMPONENT(QuitGamePage);

namespace {
void SetText(engine::Text* label, const char* key) {
    if (label) label->SetText(LocaleMgr::TranslateFromLocaleKey(key));
}
}  // namespace

void QuitGamePage::Init() {
    GamePage::Init();
    ClickBlankClose = false;
    _ui = dynamic_cast<QuitGameUI*>(BaseUI);
    if (!_ui) return;
    ButtonExtension::AddListener(_ui->BtnYesUIButton, [this] { OnClickYes(); });
    ButtonExtension::AddListener(_ui->BtnNoUIButton, [this] { CloseUI(); });
    ButtonExtension::AddListener(_ui->CloseBtnUIButton, [this] { CloseUI(); });
}

void QuitGamePage::LocaleTranslate() {
    if (!_ui) return;
    SetText(_ui->TitleText, "QuitGame_Title");
    SetText(_ui->ContextText, "QuitGame_Context");
    SetText(_ui->TextYesText, "Common_Btn_Yes");
    SetText(_ui->TextNoText, "Common_Btn_No");
}

void QuitGamePage::Prepare(std::shared_ptr<PageArg> arg) {
    GamePage::Prepare(std::move(arg));
    AnalyzeMgr::SendDlgShow(AnalyzeMgr::DlgShow::DlgNameEnum::DlgNameQuitDlg,
                            AnalyzeMgr::DlgShow::SourceEnum::SourceHomeScr,
                            AnalyzeMgr::DlgShow::TimingEnum::TimingClick);
}

void QuitGamePage::OnClickYes() {
    // The dialog closes first, while the app is still in front. PlayOutAnimation calls back at
    // once, so no closing animation is left half done when the app leaves the screen.
    CloseUI();
    DeviceDefine::QuitApp();
}

}  // namespace game
