/*
 * Ties the consent check to the running game: it supplies the player's country, the install
 * version and the page to open, and forwards the rest to PrivacyPolicyManager.
 */
#include "platform/privacy/PrivacyPolicyMgr.h"

#include "core/GameMgr.h"
#include "core/LocaleMgr.h"
#include "platform/privacy/PrivacyPolicyManager.h"
#include "ui/shell/UIMgr.h"

namespace game {

std::string PrivacyPolicyMgr::GetCountry() { return LocaleMgr::GetCountry(); }

void PrivacyPolicyMgr::QueryGeography() {
    PrivacyPolicyManager::QueryGeography(GetCountry(), [](const std::optional<ResponseData>&) {});
}

engine::Routine PrivacyPolicyMgr::CheckCustomPolicy() {
    EnvDataMgr* env = GameMgr::Inst ? GameMgr::Inst->EnvDataMgr() : nullptr;
    // With no game manager or no environment data the check ends just as it does for an old
    // install, so start-up does not wait and no page opens.
    if (!env || env->InstallVersion < MinVersion()) co_return;
    engine::Routine check = PrivacyPolicyManager::CheckCustomPolicy(GetCountry(), ShowPrivacyPolicyUI);
    co_await check;
}

void PrivacyPolicyMgr::ShowPrivacyPolicyUI() {
    if (UIMgr::Inst) UIMgr::Inst->OpenPage(UIType::PrivacyPolicy);
}

void PrivacyPolicyMgr::Agree() { PrivacyPolicyManager::Agree(); }
void PrivacyPolicyMgr::OpenService() { PrivacyPolicyManager::OpenService(); }
void PrivacyPolicyMgr::OpenPrivacy() { PrivacyPolicyManager::OpenPrivacy(); }

}  // namespace game
