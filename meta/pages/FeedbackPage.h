#pragma once
// The word-feedback dialog of the dictionary: four choices of what is wrong with a word's definitions, any
// of them, and Submit, which does nothing until one is chosen. The report names the chosen rows by number.
#include <string>
#include <vector>

#include "ui/shell/GamePage.h"

namespace game {

class FeedbackUI;
class ChoiceItem;

class FeedbackPage : public GamePage {
    ENGINE_COMPONENT(FeedbackPage)
public:
    void Init() override;
    void LocaleTranslate() override;
    void Prepare(std::shared_ptr<PageArg> arg) override;

    void OnClickChoice(ChoiceItem* item);
    void OnClickSubmit();
    void UpdateSubmitBgColor(bool isEnable);

    // The chosen rows' 1-based numbers in row order, joined by "_" ("1_3").
    std::string FeedbackType() const;
    int ChoiceState() const { return _choiceState; }
    const std::vector<ChoiceItem*>& Choices() const { return _choiceItems; }

private:
    FeedbackUI* _ui = nullptr;
    std::string _word;
    int _choiceState = 0;
    std::vector<ChoiceItem*> _choiceItems;
};

}  // namespace game
