/*
 * Holds the saved values of the survey prompt, with their defaults and the list of members that go
 * into the save.
 */
#pragma once
// The in-game survey prompt.
#include <vector>

#include "core/store/IStoreData.h"
#include "engine/base/DateTime.h"

namespace game {

class UserSurveyData : public IStoreData {
public:
    int SurveyVersion = 0;
    int PlayerEnterMainGameCount = 0;
    std::vector<int> ShowedLevel;
    engine::DateTime TimeOfLastShowRemoteSurvey = engine::DateTime::MinValue();

    void Reset() {
        SurveyVersion = 0;
        PlayerEnterMainGameCount = 0;
        ShowedLevel.clear();
        TimeOfLastShowRemoteSurvey = engine::DateTime::MinValue();
    }

    // The strings are the names used in the save. A new member belongs here and in Reset, or it is
    // neither saved nor cleared.
    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("SurveyVersion", self.SurveyVersion);
        v("PlayerEnterMainGameCount", self.PlayerEnterMainGameCount);
        v("ShowedLevel", self.ShowedLevel);
        v("TimeOfLastShowRemoteSurvey", self.TimeOfLastShowRemoteSurvey);
    }
};

}  // namespace game
