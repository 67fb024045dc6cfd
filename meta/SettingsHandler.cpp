/*
 * Applies the player's switches in one pattern: compare the stored value with the wanted one,
 * change the save, then inform the service if it exists. A missing service doesn't undo the saved
 * change. The reminder switch has a second route, CheckAndUpdatePush, which feeds the system
 * permission through the same DoSwitchPush.
 */
#include "meta/SettingsHandler.h"

#include "core/GameMgr.h"
#include "core/data/DataMgr.h"
#include "core/data/SettingsDataMgr.h"
#include "core/sound/SoundMgr.h"
#include "meta/CommonHandler.h"
#include "platform/device/VibrateMgr.h"
#include "platform/push/PushMgr.h"

namespace game {
namespace {

SettingsDataMgr* Settings() {
    return DataMgr::Inst ? DataMgr::Inst->SettingsDataMgr.get() : nullptr;
}

SoundMgr* Sound() {
    return GameMgr::Inst ? GameMgr::Inst->SoundMgr : nullptr;
}

}  // namespace

void SettingsHandler::DoSwitchAudio(bool flag) {
    SettingsDataMgr* settings = Settings();
    // The save's switch call takes no target value, so it may run only when the stored value
    // differs from flag. The other three switches rely on the same test.
    if (!settings || settings->IsSound() == flag) return;
    settings->SwitchIsAudio();
    if (SoundMgr* sound = Sound()) sound->SwitchSound(flag);
}

void SettingsHandler::DoSwitchMusic(bool flag) {
    SettingsDataMgr* settings = Settings();
    if (!settings || settings->IsMusic() == flag) return;
    settings->SwitchIsMusic();
    if (SoundMgr* sound = Sound()) sound->SwitchMusic(flag);
}

void SettingsHandler::DoSwitchVibrate(bool flag) {
    SettingsDataMgr* settings = Settings();
    if (!settings || settings->IsVibrate() == flag) return;
    settings->SwitchIsVibrate();
    if (GameMgr::Inst && GameMgr::Inst->VibrateMgr) GameMgr::Inst->VibrateMgr->SetVibrateState(flag);
}

void SettingsHandler::DoSwitchPush(bool flag) {
    SettingsDataMgr* settings = Settings();
    if (!settings || settings->IsPushOn() == flag) return;
    settings->SwitchIsPush();
    if (PushMgr::Inst) PushMgr::Inst->SetPushActive(flag);
}

void SettingsHandler::CheckAndUpdatePush() {
    SettingsDataMgr* settings = Settings();
    if (!settings || !PushMgr::Inst) return;
    const bool permission = PushMgr::Inst->IsPermissionEnabled();
    const PushPermissionState seen = permission ? PushPermissionState::Open : PushPermissionState::Close;
    const PushPermissionState stored = settings->IsPushPermission();
    // With Open stored and still seen, a player who turned reminders off keeps them off; with Open
    // stored and Close seen, the code goes on and switches them off.
    if (stored != PushPermissionState::None && stored == seen) return;
    DoSwitchPush(permission);
    // Stored even when DoSwitchPush had nothing to change, so the next call with the same
    // permission returns early.
    settings->UpdatePushPermission(seen);
}

void SettingsHandler::DoUpdateClickHelpCenterDays() {
    if (SettingsDataMgr* settings = Settings()) settings->UpdateClickHelpCenterDays(CommonHandler::GetNowTime());
}

bool SettingsHandler::IsEnglish() {
    SettingsDataMgr* settings = Settings();
    return settings && settings->CurLanguageCode() == "en-US";
}

}  // namespace game
