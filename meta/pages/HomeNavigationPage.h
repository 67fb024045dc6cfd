#pragma once
// The bottom bar shown while the weekly journey is open: the Home and Journey tabs switch the home area
// through HomeViewMgr, and a red dot on Journey marks a week the player has not looked at yet. The Journey
// tab is the anchor the journey guide points at.
#include "meta/home/ClickCounter.h"
#include "meta/home/HomeType.h"
#include "ui/shell/GamePage.h"

namespace game {

class HomeNavigationUI;
class HomeBehaviourItem;

class HomeNavigationPage : public GamePage {
    ENGINE_COMPONENT(HomeNavigationPage)
public:
    static constexpr const char* JourneyTabTransform = "JourneyTabTransform";

    void Init() override;
    void Prepare(std::shared_ptr<PageArg> arg) override;
    void AddEvent() override;
    void RemoveEvent() override;
    void OnUpdate() override;
    void OnRemove() override;

    void RefreshRedDot();
    void UpdateJourneyRedDot();
    void OnClickJourney();
    void OnClickMain();
    void SetTapType(HomeType type);
    void LoseFocus();
    void UpdateClick(bool flag);

    HomeType CurrentType() const { return _currentType; }
    bool CanClick() const { return _click.CanClick(); }
    int CanClickFlag() const { return _click.Flag(); }
    HomeBehaviourItem* HomeTab() const { return _homePageBehaviour; }
    HomeBehaviourItem* JourneyTab() const { return _journeyBehaviour; }

private:
    HomeNavigationUI* _ui = nullptr;
    HomeType _currentType = HomeType::None;
    ClickCounter _click;
    HomeBehaviourItem* _homePageBehaviour = nullptr;
    HomeBehaviourItem* _journeyBehaviour = nullptr;
    float _time = 0;
};

}  // namespace game
