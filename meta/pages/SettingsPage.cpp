/*
 * Shows the stored music, sound, vibration and notification settings as toggles and passes the
 * player's changes to SettingsHandler. Prepare loads the toggles from the store; AddEvent attaches
 * the handlers and RemoveEvent detaches them. Notifications need more care, because the system
 * permission can change outside the page: Prepare, OnReveal and the return from the background
 * call SettingsHandler::CheckAndUpdatePush before the toggle is read again. When permission is
 * missing, OnClickNotification asks for it and PermissionCallback applies the answer, while
 * _skipResumeProcess holds back the resume refresh.
 */
#include "meta/pages/SettingsPage.h"

#include "core/AppVersion.h"
#include "core/GameMgr.h"
#include "core/LocaleMgr.h"
#include "core/Messager.h"
#include "core/data/DataMgr.h"
#include "core/sound/SoundMgr.h"
#include "engine/object/ComponentFactory.h"
#include "engine/ui/RectTransform.h"
#include "meta/SettingsHandler.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "platform/device/VibrateMgr.h"
#include "platform/privacy/PrivacyPolicyMgr.h"
#include "platform/push/PushMgr.h"
#include "platform/support/AIHelpMgr.h"
#include "ui/bindings/SettingsUI.h"
#include "ui/effects/PfxMgr.h"
#include "ui/framework/UIToggle.h"
#include "ui/shell/UIMgr.h"
#include "ui/widgets/ButtonExtension.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SettingsPage);

namespace {

using PermissionStatus = PushPermissionCallback::PermissionResultStatus;
using Btn = AnalyzeMgr::BtnClick::BtnNameEnum;
using BtnSource = AnalyzeMgr::BtnClick::SourceEnum;

void SetText(engine::Text* label, const char* key) {
    if (label) label->SetText(LocaleMgr::TranslateFromLocaleKey(key));
}

// Null until the data manager and its settings exist, so callers check before reading. The pointer
// is borrowed; DataMgr keeps the object.
SettingsDataMgr* Settings() {
    return DataMgr::Inst ? DataMgr::Inst->SettingsDataMgr.get() : nullptr;
}

void ClickSound() {
    if (GameMgr::Inst && GameMgr::Inst->SoundMgr)
        GameMgr::Inst->SoundMgr->PlaySound(AudioIndex::Click, 0, 1, PitchLevel::Level5);
}

void MediumVibration() {
    if (GameMgr::Inst && GameMgr::Inst->VibrateMgr) GameMgr::Inst->VibrateMgr->PlayVibrate(AmplitudeType::Medium);
}

void Toast(const char* key) {
    if (GameMgr::Inst && GameMgr::Inst->PfxMgr)
        GameMgr::Inst->PfxMgr->ShowToast(LocaleMgr::TranslateFromLocaleKey(key));
}

// Meant for showing a state, not for acting on a tap. Callers rely on SetIsOn not calling
// ActionChange; otherwise a refresh would run the OnClick handlers, with their click sound,
// analytics and setting changes.
void SetSilently(UIToggle* toggle, bool on) {
    if (toggle) toggle->SetIsOn(on);
}

}  // namespace

void SettingsPage::Init() {
    GamePage::Init();
    IsRemove = true;
    _ui = dynamic_cast<SettingsUI*>(BaseUI);
    if (AIHelpMgr::Inst) AIHelpMgr::Inst->Init(false);
    if (!_ui) return;
    // The vibration row is hidden and the window shortened to match. The cut is taken from the
    // current size, so Init must run once per window: a second run would shorten it again.
    if (_ui->VibrationRowGo) _ui->VibrationRowGo->SetActive(false);
    if (_ui->WindowTrans) {
        engine::Vec2 size = _ui->WindowTrans->sizeDelta();
        size.y -= HiddenRowHeight;
        _ui->WindowTrans->SetSizeDelta(size);
    }
    // Sets the dot for messages that were already unread; later changes arrive through
    // OnUnreadMessage once AddEvent has subscribed.
    RedDotUpdate(AIHelpMgr::Inst && AIHelpMgr::Inst->HasUnreadMessage());
}

void SettingsPage::LocaleTranslate() {
    if (!_ui) return;
    SetText(_ui->TitleText, "Setting_Title");
    SetText(_ui->MusicTitleText, "Setting_ToggleTitle_Music");
    SetText(_ui->SoundTitleText, "Setting_ToggleTitle_Sound");
    SetText(_ui->NotificationTitleText, "Setting_ToggleTitle_Notification");
    SetText(_ui->VibrationTitleText, "Setting_ToggleTitle_Vibration");
    for (engine::Text* off :
         {static_cast<engine::Text*>(_ui->MusicOffText), static_cast<engine::Text*>(_ui->SoundOffText),
          static_cast<engine::Text*>(_ui->NotificationOffText), static_cast<engine::Text*>(_ui->VibrationOffText)})
        SetText(off, "Setting_ToggleBtn_OFF");
    for (engine::Text* on :
         {static_cast<engine::Text*>(_ui->MusicOnText), static_cast<engine::Text*>(_ui->SoundOnText),
          static_cast<engine::Text*>(_ui->NotificationOnText), static_cast<engine::Text*>(_ui->VibrationOnText)})
        SetText(on, "Setting_ToggleBtn_ON");
    SetText(_ui->SupportTextText, "Setting_Btn_SUPPORT");
    SetText(_ui->PrivacyTextText, "Common_Btn_PrivacyPolicy");
    if (_ui->VersionText) _ui->VersionText->SetText("Ver " + AppVersion::CurrentText());
}

void SettingsPage::Prepare(std::shared_ptr<PageArg> arg) {
    GamePage::Prepare(std::move(arg));
    _skipResumeProcess = false;
    // Runs before the toggles are loaded, so a change it makes to the stored push setting is
    // already visible in them.
    SettingsHandler::CheckAndUpdatePush();
    SetTogglesFromStore();
    if (DataMgr::Inst && DataMgr::Inst->CommonDataMgr && DataMgr::Inst->CommonDataMgr->CurrentGameScr == GameScr::Home)
        AnalyzeMgr::SendDlgShow(AnalyzeMgr::DlgShow::DlgNameEnum::DlgNameSettingsDlg,
                                AnalyzeMgr::DlgShow::SourceEnum::SourceHomeScr,
                                AnalyzeMgr::DlgShow::TimingEnum::TimingClick);
}

void SettingsPage::AddEvent() {
    GamePage::AddEvent();
    if (!_ui) return;
    if (_ui->MusicToggle) _ui->MusicToggle->ActionChange = [this](bool on) { OnClickMusic(on); };
    if (_ui->SoundToggle) _ui->SoundToggle->ActionChange = [this](bool on) { OnClickSound(on); };
    if (_ui->VibrationToggle) _ui->VibrationToggle->ActionChange = [this](bool on) { OnClickVibration(on); };
    if (_ui->NotificationToggle) _ui->NotificationToggle->ActionChange = [this](bool on) { OnClickNotification(on); };
    ButtonExtension::AddListener(_ui->SupportUIButton, [this] { OnClickContactUs(); });
    ButtonExtension::AddListener(_ui->PrivacyUIButton, [this] { OnClickPP(); });
    ButtonExtension::AddListener(_ui->CloseBtnUIButton, [this] { CloseUI(); });
    Messager::Add(MessageCmd::OnUnreadMessage, this, &SettingsPage::RedDotUpdate);
}

// Undoes AddEvent. Listeners left on the three buttons would add up with the next AddEvent, and
// one tap would then run its action twice.
void SettingsPage::RemoveEvent() {
    GamePage::RemoveEvent();
    Messager::Remove(MessageCmd::OnUnreadMessage, this, &SettingsPage::RedDotUpdate);
    if (!_ui) return;
    for (UIToggle* toggle : {_ui->MusicToggle, _ui->SoundToggle, _ui->VibrationToggle, _ui->NotificationToggle})
        if (toggle) toggle->ActionChange = nullptr;
    ButtonExtension::RemoveAllListeners(_ui->SupportUIButton);
    ButtonExtension::RemoveAllListeners(_ui->PrivacyUIButton);
    ButtonExtension::RemoveAllListeners(_ui->CloseBtnUIButton);
}

void SettingsPage::OnReveal() {
    GamePage::OnReveal();
    SettingsHandler::CheckAndUpdatePush();
    SetNotificationFromStore();
}

void SettingsPage::OnApplicationPause(bool paused) {
    GamePage::OnApplicationPause(paused);
    if (paused || !IsOpening) return;
    SettingsHandler::CheckAndUpdatePush();
    // Once OnClickNotification has asked for permission, the answer sets the toggle through
    // PermissionCallback, so the delayed refresh is left out until the next Prepare. The push
    // check above still runs.
    if (_skipResumeProcess) return;
    if (_resumeRoutine != 0) StopRoutine(_resumeRoutine);
    if (UIMgr::Inst) {
        // Input comes back through a timer of its own, not from ResumeProcess, so stopping the
        // routine cannot leave the page locked.
        UIMgr::Inst->SetInputActive(false);
        UIMgr::Inst->DelaySetInputActive(true, ResumeInputLock);
    }
    _resumeRoutine = StartRoutine(ResumeProcess());
}

engine::Routine SettingsPage::ResumeProcess() {
    // The push check is repeated after ResumeFrames frames, so a permission state that settles
    // shortly after the return still reaches the toggle.
    for (int i = 0; i < ResumeFrames; ++i) {
        engine::NextFrame next;
        co_await next;
    }
    _resumeRoutine = 0;
    SettingsHandler::CheckAndUpdatePush();
    SetNotificationFromStore();
}

void SettingsPage::SetTogglesFromStore() {
    SettingsDataMgr* settings = Settings();
    if (!_ui || !settings) return;
    SetSilently(_ui->MusicToggle, settings->IsMusic());
    SetSilently(_ui->SoundToggle, settings->IsSound());
    SetSilently(_ui->VibrationToggle, settings->IsVibrate());
    SetSilently(_ui->NotificationToggle, settings->IsPushOn());
}

void SettingsPage::SetNotificationFromStore() {
    SettingsDataMgr* settings = Settings();
    if (_ui && settings) SetSilently(_ui->NotificationToggle, settings->IsPushOn());
}

void SettingsPage::OnClickMusic(bool isOn) {
    AnalyzeMgr::SendBtnClick(Btn::BtnNameMusicBtn, BtnSource::SourceSettingsDlg);
    ClickSound();
    SettingsHandler::DoSwitchMusic(isOn);
    MediumVibration();
}

void SettingsPage::OnClickSound(bool isOn) {
    AnalyzeMgr::SendBtnClick(Btn::BtnNameSoundBtn, BtnSource::SourceSettingsDlg);
    // Before the switch: turning sound on is silent, turning it off still clicks.
    ClickSound();
    SettingsHandler::DoSwitchAudio(isOn);
    MediumVibration();
}

void SettingsPage::OnClickVibration(bool isOn) {
    AnalyzeMgr::SendBtnClick(Btn::BtnNameVibrationBtn, BtnSource::SourceSettingsDlg);
    ClickSound();
    // The switch comes before the vibration, so PlayVibrate is called with the new choice already
    // handed to SettingsHandler.
    SettingsHandler::DoSwitchVibrate(isOn);
    MediumVibration();
}

// Off is stored at once, and so is on when the permission is there. Without it, a tap on the
// toggle shows off again and the page waits: Allow then stores on and moves the toggle, while
// Refuse leaves it off.
void SettingsPage::OnClickNotification(bool isOn) {
    AnalyzeMgr::SendBtnClick(Btn::BtnNameNotiBtn, BtnSource::SourceSettingsDlg);
    ClickSound();
    if (!isOn) {
        SettingsHandler::DoSwitchPush(false);
    } else if (PushMgr::Inst && PushMgr::Inst->IsPermissionEnabled()) {
        SettingsHandler::DoSwitchPush(true);
    } else {
        SetSilently(_ui ? _ui->NotificationToggle : nullptr, false);
        // Set before the request, because a system prompt can pause and resume the app, and that
        // return must not start the delayed refresh.
        _skipResumeProcess = true;
        if (PushMgr::Inst) {
            // The answer can come after the page is gone, so the callback holds a handle and not a
            // raw this.
            engine::Handle<SettingsPage> self(this);
            PushMgr::Inst->CheckPermission("setting", [self](PermissionStatus status) {
                if (SettingsPage* page = self.Get())
                    page->PermissionCallback(status);
                else if (status == PermissionStatus::Allow)
                    SettingsHandler::DoSwitchPush(true);  // the page closed meanwhile; the answer still counts
            });
        }
        SettingsHandler::DoSwitchPush(false);
    }
    MediumVibration();
}

// Had leaves the store and the toggle as they are; Allow and Refuse bring both into line and tell
// the player by toast. The toggle is moved with SetSilently so that the answer is not taken for
// another tap.
void SettingsPage::PermissionCallback(PermissionStatus status) {
    switch (status) {
        case PermissionStatus::Had:
            return;
        case PermissionStatus::Allow:
            AnalyzeMgr::SendBtnClick(Btn::BtnNameOnBtn, BtnSource::SourcePushSystemScr);
            SettingsHandler::DoSwitchPush(true);
            Toast("Toast_NotificationOpen");
            SetSilently(_ui ? _ui->NotificationToggle : nullptr, true);
            return;
        case PermissionStatus::Refuse:
            SettingsHandler::DoSwitchPush(false);
            SetSilently(_ui ? _ui->NotificationToggle : nullptr, false);
            Toast("Toast_NotificationOpenFailed");
            return;
    }
}

void SettingsPage::OnClickContactUs() {
    if (AIHelpMgr::Inst) AIHelpMgr::Inst->TryShow();
    AnalyzeMgr::SendBtnClick(Btn::BtnNameSupportBtn, BtnSource::SourceSettingsDlg);
}

void SettingsPage::OnClickPP() {
    PrivacyPolicyMgr::OpenPrivacy();
}

// Called from Init with the current state and by Messager on later changes, so it checks for the
// UI itself.
void SettingsPage::RedDotUpdate(bool show) {
    if (_ui && _ui->SupportRedDotGo) _ui->SupportRedDotGo->SetActive(show);
}

}  // namespace game
