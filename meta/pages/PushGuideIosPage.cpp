/*
 * Guides the player through switching on notifications and judges the outcome when the app returns
 * to the foreground. OnContinueClick remembers the tap in _clickContinue; OnApplicationPause then
 * starts ResumeProcess, which reads the permission after a short wait and uses that flag to decide
 * whether a refusal deserves a message. Prepare clears the flag, so a tap from an earlier showing
 * does not count.
 */
#include "meta/pages/PushGuideIosPage.h"

#include "core/GameMgr.h"
#include "core/LocaleMgr.h"
#include "engine/object/ComponentFactory.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "platform/push/PushMgr.h"
#include "ui/bindings/PushGuideIosUI.h"
#include "ui/effects/PfxMgr.h"
#include "ui/shell/UIMgr.h"
#include "ui/widgets/ButtonExtension.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PushGuideIosPage);

namespace {
// A missing label is skipped, so a layout without one of the texts still gets the rest.
void SetText(engine::Text* label, const char* key) {
    if (label) label->SetText(LocaleMgr::TranslateFromLocaleKey(key));
}
void Toast(const char* key) {
    if (GameMgr::Inst && GameMgr::Inst->PfxMgr)
        GameMgr::Inst->PfxMgr->ShowToast(LocaleMgr::TranslateFromLocaleKey(key));
}
}  // namespace

void PushGuideIosPage::Init() {
    GamePage::Init();
    IsRemove = true;
    _ui = dynamic_cast<PushGuideIosUI*>(BaseUI);
    if (!_ui) return;
    ButtonExtension::AddListener(_ui->ContinueBtnUIButton, [this] { OnContinueClick(); });
    ButtonExtension::AddListener(_ui->CloseBtnUIButton, [this] { CloseUI(); });
}

void PushGuideIosPage::LocaleTranslate() {
    if (!_ui) return;
    SetText(_ui->ContinueTextText, "Common_Btn_Continue");
    LangText* steps[] = {_ui->StepText1Text, _ui->StepText2Text, _ui->StepText3Text, _ui->StepText4Text,
                         _ui->StepText5Text, _ui->StepText6Text, _ui->StepText7Text};
    static constexpr const char* stepKeys[] = {"Push_Text_0001", "Push_Text_0002", "Push_Text_0003", "Push_Text_0004",
                                               "Push_Text_0005", "Push_Text_0006", "Push_Text_0007"};
    // Labels and keys pair by position: index 0 puts Push_Text_0001 on StepText1Text, index 6 puts
    // Push_Text_0007 on StepText7Text. A new step needs an entry in both arrays and a higher bound
    // here.
    for (int i = 0; i < 7; ++i) SetText(steps[i], stepKeys[i]);
    SetText(_ui->Text1001Text, "Push_Text_1001");
    SetText(_ui->Text1002Text, "Push_Text_1002");
    SetText(_ui->GuideText, "Push_Guide_Context_Click");
    SetText(_ui->TitleText, "Setting_ToggleTitle_Notification");
}

void PushGuideIosPage::Prepare(std::shared_ptr<PageArg> arg) {
    GamePage::Prepare(std::move(arg));
    _clickContinue = false;
}

void PushGuideIosPage::OnContinueClick() {
    _clickContinue = true;
    AnalyzeMgr::SendBtnClick(AnalyzeMgr::BtnClick::BtnNameEnum::BtnNameContinueBtn,
                             AnalyzeMgr::BtnClick::SourceEnum::SourcePushGuideGifDlg);
}

void PushGuideIosPage::OnApplicationPause(bool paused) {
    GamePage::OnApplicationPause(paused);
    if (paused || !IsOpening) return;
    // A second return within the wait restarts it, so two checks do not run side by side.
    if (_resumeRoutine != 0) StopRoutine(_resumeRoutine);
    if (UIMgr::Inst) {
        // Input is held off for ResumeWait, the same 0.1 seconds that ResumeProcess waits, to keep
        // taps away until the permission is read.
        UIMgr::Inst->SetInputActive(false);
        UIMgr::Inst->DelaySetInputActive(true, ResumeWait);
    }
    _resumeRoutine = StartRoutine(ResumeProcess());
}

engine::Routine PushGuideIosPage::ResumeProcess() {
    engine::WaitRealSeconds wait(ResumeWait);
    co_await wait;
    // Cleared before the page acts, so a later return does not try to stop a routine that is past
    // its wait.
    _resumeRoutine = 0;
    if (PushMgr::Inst && PushMgr::Inst->IsPermissionEnabled()) {
        AnalyzeMgr::SendBtnClick(AnalyzeMgr::BtnClick::BtnNameEnum::BtnNameOnBtn,
                                 AnalyzeMgr::BtnClick::SourceEnum::SourcePushSystemScr);
        Toast("Toast_NotificationOpen");
        CloseUI();
    } else if (_clickContinue) {
        Toast("Toast_NotificationOpenFailed");
    }
}

}  // namespace game
