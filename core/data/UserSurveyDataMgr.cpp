#include "core/data/UserSurveyDataMgr.h"

#include "core/Messager.h"
#include "core/store/StoreAccess.h"
#include "core/store/StoreRoot.h"

namespace game {

UserSurveyDataMgr::~UserSurveyDataMgr() {
    Release();
}

void UserSurveyDataMgr::Init() {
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

}  // namespace game
