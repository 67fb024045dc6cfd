#pragma once
// The in-game survey's data: which surveys were shown (kept in the save), whether one was shown in this run of
// the app (in memory only), and the count of main-game entries, which a new day clears.
#include <vector>

#include "engine/base/DateTime.h"

namespace game {

class UserSurveyDataMgr {
public:
    // The survey set's version; a save from an older one is brought up to it at start.
    static constexpr int CurSurveyVersion = 1;

    bool IsSurveyShowedInCurSession = false;

    ~UserSurveyDataMgr();

    void Init();
    void Release();
    void OnCrossDay(int days);

    int SurveyVersion() const;
    // Survey ids, despite the name.
    const std::vector<int>& ShowedLevel() const;
    void AddShowedLevel(int surveyId);
    int PlayerEnterMainGameCount() const;
    engine::DateTime TimeOfLastShowRemoteSurvey() const;
    bool IsNewSurvey() const;
    void SetSurveyShowedInCurSession(bool showed) { IsSurveyShowedInCurSession = showed; }
    void SetTimeOfLastShowRemoteSurvey(engine::DateTime time);

private:
    bool _subscribed = false;
};

}  // namespace game
