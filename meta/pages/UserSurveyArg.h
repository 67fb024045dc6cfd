/*
 * Carries the survey record and its remote flag into the invitation page; Default gives one shared
 * empty instance, built at the first call.
 */
#pragma once
// The survey an invitation is about.
#include "meta/UserSurveyHandler.h"
#include "ui/framework/PageArg.h"

namespace game {

class UserSurveyArg : public PageArg {
public:
    UserSurveyArg(::game::SurveyData surveyData, bool isRemote)
        : SurveyData(std::move(surveyData)), IsRemote(isRemote) {}
    ::game::SurveyData SurveyData;
    bool IsRemote = false;

    static const UserSurveyArg& Default() {
        static const UserSurveyArg empty{{}, false};
        return empty;
    }
};

}  // namespace game
