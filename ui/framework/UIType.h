#pragma once
// The game's page ids. The values are bound when the program starts: read them from code that runs, not
// from static initialisers.
#include "ui/framework/BaseUIType.h"
#include "ui/framework/PageArg.h"
#include "ui/framework/UILayer.h"

namespace game {

class UIType : public BaseUIType {
public:
    static const UIType &Background, &Loading, &Top, &Home, &MainPlay, &MainPlayFinish, &Quit, &GameDictionary,
        &Settings, &ExtraInfo, &NewbieGuide, &HintGuide, &FireworkGuide, &RateUs, &ExtraGuide, &PrivacyPolicy, &Reward,
        &LoadingVideo, &Debug, &FreeCoins, &LoadingInter, &PushGuideIos, &UserSurvey, &Feedback, &PlayAnimGuide,
        &LevelSurvey, &RateUsFeedback, &AttGuide, &ShuffleGuide, &PuppyDailyReward, &ShopVideo, &Butterfly1,
        &ButterflyHelp, &ButterflyTokenIntroduce, &ButterflyCollection, &ButterflyHatches, &ButterflyUpgradeRating,
        &ButterflySelect, &ButterflyHatchGuide, &JourneyPlay, &Journey, &HomeNavigation, &JourneyGuide;

private:
    friend struct UITypeValues;
    using BaseUIType::BaseUIType;
};

}  // namespace game
