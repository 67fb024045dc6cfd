#pragma once
// The privacy consent dialog: the notice with links to the privacy policy and the terms of service, and
// OK, the only way out. Start-up waits on it in the countries that need consent. It never enters the back
// stack, refuses the back key, ignores taps on its backdrop and is destroyed when it closes.
#include "ui/shell/GamePage.h"

namespace game {

class PrivacyPolicyUI;

class PrivacyPolicyPage : public GamePage {
    ENGINE_COMPONENT(PrivacyPolicyPage)
public:
    void Init() override;
    void LocaleTranslate() override;
    bool OnBack() override { return false; }

    void OnClickPrivacy();
    void OnClickService();
    void OnClickOk();

private:
    PrivacyPolicyUI* _ui = nullptr;
};

}  // namespace game
