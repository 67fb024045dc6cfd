#pragma once
// The free-text feedback of a player who gave fewer than five stars: Submit sends the text and closes, and is
// off while the text is empty; the scrollbar shows only while the text overflows its box.
#include "ui/shell/GamePage.h"

namespace game {

class RateUsFeedbackUI;
class UIInputField;

class RateUsFeedbackPage : public GamePage {
    ENGINE_COMPONENT(RateUsFeedbackPage)
public:
    void Init() override;
    void LocaleTranslate() override;
    void Prepare(std::shared_ptr<PageArg> arg) override;
    void AddEvent() override;
    void RemoveEvent() override;

    void OnClickSubmit();
    void UpdateSubmitState();
    UIInputField* InputField() const { return _inputField; }

private:
    RateUsFeedbackUI* _ui = nullptr;
    UIInputField* _inputField = nullptr;
    int _valueChangedListener = -1;
};

}  // namespace game
