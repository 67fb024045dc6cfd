#pragma once
// The rate-us prompt, queued at the start of a rate level: one to five stars, then Rate. Five stars open the
// store's rating flow, fewer the feedback dialog. Opening it is enough for its level never to show it again.
#include <vector>

#include "ui/shell/GamePage.h"

namespace game {

class RateUsUI;
class RateStarItem;

class RateUsPage : public GamePage {
    ENGINE_COMPONENT(RateUsPage)
public:
    void Init() override;
    void LocaleTranslate() override;
    void Prepare(std::shared_ptr<PageArg> arg) override;

    void OnClickStar(int index);
    void OnClickYesBtn();
    void UpdateRateState(bool isOn);
    static void ShowRateUsPage();

    int StarCount() const { return _starCount; }
    const std::vector<RateStarItem*>& Stars() const { return _rateStarItems; }

private:
    RateUsUI* _ui = nullptr;
    int _starCount = 0;
    std::vector<RateStarItem*> _rateStarItems;
};

}  // namespace game
