#pragma once
// The in-game survey's data: a new day clears the count of main-game entries.

namespace game {

class UserSurveyDataMgr {
public:
    ~UserSurveyDataMgr();

    void Init();
    void Release();
    void OnCrossDay(int days);

private:
    bool _subscribed = false;
};

}  // namespace game
