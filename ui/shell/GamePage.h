#pragma once
// The base of the game's pages: the pop sounds of opening and closing on top of the page base.
#include "ui/framework/BasePage.h"

namespace game {

class GamePage : public BasePage {
public:
    bool PlayDefaultSound = true;
    bool CanEnterStack = true;
    bool ClickBlankClose = true;
    float InDuration = 0.4f;
    float OutDuration = 0.3f;

    void Prepare(std::shared_ptr<PageArg> arg) override;
    void CloseUI() override;
};

}  // namespace game
