#pragma once
// The outside web survey: at the start of main level 40, online, never shown before, the player is invited;
// Yes opens the survey form with the device id filled in. At most once per survey, and one invitation per
// run of the app.
#include <functional>
#include <string>
#include <vector>

namespace game {

struct SurveyData {
    int Id = 0;
    // No device id in the link.
    bool NoNelvar = false;
    std::string AndroidSurveyUrl;
    std::string IosSurveyUrl;
};

struct SurveyConfig {
    ::game::SurveyData SurveyData;
    std::function<void()> OnEnterGame;
    std::function<bool()> ShowCondition;
};

class UserSurveyDefine {
public:
    static constexpr int CurSurveyVersion = 1;
    static constexpr int SurveyLevel = 40;
    // The links are build settings: an https form whose pre-filled answer holds "{0}".
    // Read afresh each time: the links are settings.
    static std::vector<SurveyConfig> SurveyDataList();
};

class UserSurveyHandler {
public:
    static void CheckAndShowSurvey();
    static void SetShowSurvey(int id);
    // The link with "{0}" replaced by the device id, percent-encoded; the link unchanged with NoNelvar.
    static std::string GetSurveyUrl(const SurveyData& data);
    static bool CanShowLevelCondition(int triggerLevel);
    static bool IsSurveyShowed(int surveyId);
    // Every byte but the unreserved ones as %XX.
    static std::string PercentEncode(const std::string& text);
};

}  // namespace game
