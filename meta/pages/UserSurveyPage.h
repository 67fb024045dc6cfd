#pragma once
// The survey invitation: Yes opens the survey form in the browser; Later and close only close it. The survey
// counts as shown as soon as the invitation opens.
#include "meta/UserSurveyHandler.h"
#include "ui/shell/GamePage.h"

namespace game {

class UserSurveyUI;

class UserSurveyPage : public GamePage {
    ENGINE_COMPONENT(UserSurveyPage)
public:
    void Init() override;
    void LocaleTranslate() override;
    void Prepare(std::shared_ptr<PageArg> arg) override;
    // Any way out; the "later" click is reported unless Yes was the way.
    void CloseUI() override;

    void OnClickYes();

private:
    UserSurveyUI* _ui = nullptr;
    bool _isRemote = false;
    bool _sendCloseBtnClickEvent = false;
    SurveyData _cachedSurveyConfig;
};

}  // namespace game
