/*
 * Picks a web survey that is due, queues its invitation page, and builds the link with the device
 * id. CheckAndShowSurvey walks the configured surveys and leaves the decision to each one's
 * condition. SetShowSurvey writes the two records that later checks read: the list of shown
 * surveys and the flag for this session.
 */
#include "meta/UserSurveyHandler.h"

#include <algorithm>

#include "core/GameSettings.h"
#include "core/NetworkMgr.h"
#include "core/data/DataMgr.h"
#include "core/data/UserSurveyDataMgr.h"
#include "meta/pages/UserSurveyArg.h"
#include "platform/ids/NelvarMgr.h"
#include "play/main/MainPlayDataMgr.h"
#include "ui/framework/BaseUIPolicy.h"
#include "ui/framework/UIType.h"
#include "ui/shell/UIMgr.h"

namespace game {
namespace {

UserSurveyDataMgr* Data() {
    return DataMgr::Inst ? DataMgr::Inst->UserSurveyDataMgr.get() : nullptr;
}

// The invitation is waiting in the pop-up queue or on screen.
bool InvitationPending() {
    if (!UIMgr::Inst) return false;
    const UIInfo* info = UIMgr::Inst->FindInfo(UIType::UserSurvey);
    return info && (UIMgr::Inst->InfoQueueContains(*info) || UIMgr::Inst->IsOpen(UIType::UserSurvey));
}

}  // namespace

// The version is declared in two classes; changing only one stops the build.
static_assert(UserSurveyDefine::CurSurveyVersion == UserSurveyDataMgr::CurSurveyVersion);

// SurveyLevel serves both as the survey's id and as its trigger level, which is why
// CanShowLevelCondition can look up the same number in the shown list.
std::vector<SurveyConfig> UserSurveyDefine::SurveyDataList() {
    return {
        {{SurveyLevel, false, GameSettings::GetString("UserSurveyUrl"), GameSettings::GetString("UserSurveyUrlIos")},
         nullptr,
         [] { return NetworkMgr::IsNetworkAvailable() && UserSurveyHandler::CanShowLevelCondition(SurveyLevel); }},
    };
}

void UserSurveyHandler::CheckAndShowSurvey() {
    const auto list = UserSurveyDefine::SurveyDataList();
    // These hooks run on every call, before the session test, so they fire even when no invitation
    // can follow.
    for (const SurveyConfig& config : list)
        if (config.OnEnterGame) config.OnEnterGame();
    UserSurveyDataMgr* data = Data();
    if (!data || data->IsSurveyShowedInCurSession) return;
    // A second check before the queued invitation has opened must not queue another.
    if (InvitationPending()) return;
    for (const SurveyConfig& config : list) {
        // A survey without a condition is skipped, unlike the rate table, where no condition means
        // always. The first survey that passes ends the search, so one call queues at most one
        // invitation.
        if (!config.ShowCondition || !config.ShowCondition()) continue;
        if (UIMgr::Inst)
            UIMgr::Inst->OpenPage(UIType::UserSurvey, BaseUIPolicy::Queue,
                                  std::make_shared<UserSurveyArg>(config.SurveyData, false));
        return;
    }
}

void UserSurveyHandler::SetShowSurvey(int id) {
    UserSurveyDataMgr* data = Data();
    if (!data) return;
    data->AddShowedLevel(id);
    data->SetSurveyShowedInCurSession(true);
}

std::string UserSurveyHandler::PercentEncode(const std::string& text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // The bytes must be unsigned: a negative char would give an index outside hex. A space (0x20)
    // becomes %20, and the two UTF-8 bytes C3 A9 become %C3%A9.
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

std::string UserSurveyHandler::GetSurveyUrl(const SurveyData& data) {
    if (data.NoNelvar) return data.AndroidSurveyUrl;
    const std::string id = PercentEncode(NelvarMgr::Inst ? NelvarMgr::Inst->GetNelvar() : std::string());
    std::string url = data.AndroidSurveyUrl;
    const std::string slot = "{0}";
    // The search resumes behind the inserted id. With id "x1", "a{0}b{0}" becomes "ax1b{0}", the
    // search goes on from 3 and finds the second slot at 4. Without an id the slots are simply
    // removed.
    for (size_t at = url.find(slot); at != std::string::npos; at = url.find(slot, at + id.size()))
        url.replace(at, slot.size(), id);
    return url;
}

bool UserSurveyHandler::CanShowLevelCondition(int triggerLevel) {
    if (!DataMgr::Inst || !DataMgr::Inst->MainPlayDataMgr) return false;
    // Exactly this level, not this level or later: a player who passes it without an invitation
    // isn't asked at the next one.
    return DataMgr::Inst->MainPlayDataMgr->StageData.LevelIndex() == triggerLevel && !IsSurveyShowed(triggerLevel);
}

bool UserSurveyHandler::IsSurveyShowed(int surveyId) {
    UserSurveyDataMgr* data = Data();
    if (!data) return false;
    const auto& showed = data->ShowedLevel();
    return std::find(showed.begin(), showed.end(), surveyId) != showed.end();
}

}  // namespace game
