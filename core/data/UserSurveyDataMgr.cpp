/*
 * Reads and writes the survey fields of the save through Store() on each call and holds no copy of
 * them. Init raises an outdated survey version and subscribes to the day change, which zeroes the
 * main-game entry count; Release ends the subscription, and the destructor calls it so that no
 * handler stays bound to a dead object.
 */
#include "core/data/UserSurveyDataMgr.h"

#include "core/Messager.h"
#include "core/store/StoreAccess.h"
#include "core/store/StoreRoot.h"

namespace game {

UserSurveyDataMgr::~UserSurveyDataMgr() {
    Release();
}

void UserSurveyDataMgr::Init() {
    // After this IsNewSurvey is false: a saved 0 becomes 1, and 1 < 1 fails. Ask it before Init.
    if (IsNewSurvey()) Store().UserSurvey->SurveyVersion = CurSurveyVersion;
    // Keeps a second Init from adding the handler twice.
    if (_subscribed) return;
    Messager::Add(MessageCmd::OnCrossDay, this, &UserSurveyDataMgr::OnCrossDay);
    _subscribed = true;
}

void UserSurveyDataMgr::Release() {
    if (!_subscribed) return;
    Messager::Remove(MessageCmd::OnCrossDay, this, &UserSurveyDataMgr::OnCrossDay);
    _subscribed = false;
}

void UserSurveyDataMgr::OnCrossDay(int /*days*/) {
    Store().UserSurvey->PlayerEnterMainGameCount = 0;
}

int UserSurveyDataMgr::SurveyVersion() const {
    return Store().UserSurvey->SurveyVersion;
}

const std::vector<int>& UserSurveyDataMgr::ShowedLevel() const {
    return Store().UserSurvey->ShowedLevel;
}

// Appends without looking for duplicates; an id added twice is stored twice.
void UserSurveyDataMgr::AddShowedLevel(int surveyId) {
    Store().UserSurvey->ShowedLevel.push_back(surveyId);
}

int UserSurveyDataMgr::PlayerEnterMainGameCount() const {
    return Store().UserSurvey->PlayerEnterMainGameCount;
}

engine::DateTime UserSurveyDataMgr::TimeOfLastShowRemoteSurvey() const {
    return Store().UserSurvey->TimeOfLastShowRemoteSurvey;
}

bool UserSurveyDataMgr::IsNewSurvey() const {
    return SurveyVersion() < CurSurveyVersion;
}

void UserSurveyDataMgr::SetTimeOfLastShowRemoteSurvey(engine::DateTime time) {
    Store().UserSurvey->TimeOfLastShowRemoteSurvey = time;
}

}  // namespace game
