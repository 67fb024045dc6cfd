#pragma once
// Page ids. The framework's root family has None; the game's pages derive from it.
// The values are bound when the program starts: read them from code that runs, not from static initialisers.
#include "ui/framework/EnumBaseType.h"

namespace game {

class BaseUIType : public EnumBaseType<BaseUIType> {
public:
    static const BaseUIType& None();

protected:
    using EnumBaseType::EnumBaseType;
    friend struct UITypeValues;
};

class UIType : public BaseUIType {
public:
    static const UIType &Background, &Loading, &Top, &Home, &MainPlay, &MainPlayFinish, &Quit, &GameDictionary,
        &Settings, &ExtraInfo, &NewbieGuide, &HintGuide, &FireworkGuide, &RateUs, &ExtraGuide, &PrivacyPolicy,
        &Reward, &LoadingVideo, &Debug, &FreeCoins, &LoadingInter, &PushGuideIos, &UserSurvey, &Feedback,
        &PlayAnimGuide, &LevelSurvey, &RateUsFeedback, &AttGuide, &ShuffleGuide, &PuppyDailyReward, &ShopVideo,
        &Butterfly1, &ButterflyHelp, &ButterflyTokenIntroduce, &ButterflyCollection, &ButterflyHatches,
        &ButterflyUpgradeRating, &ButterflySelect, &ButterflyHatchGuide, &JourneyPlay, &Journey, &HomeNavigation,
        &JourneyGuide;

private:
    friend struct UITypeValues;
    using BaseUIType::BaseUIType;
};

class BaseUILayer : public EnumBaseType<BaseUILayer> {
protected:
    using EnumBaseType::EnumBaseType;
};

// A layer's key is the sorting order of its canvas.
class UILayer : public BaseUILayer {
public:
    static const UILayer &Background, &Play1, &Play2, &Play3, &PlayEffect, &PlayEffect2, &PlayOverlay1,
        &PlayOverlay2, &Dialog, &Effect, &DialogHigh;
    static constexpr int Length = 11;

private:
    friend struct UITypeValues;
    using BaseUILayer::BaseUILayer;
};

// What a page is opened with; pages that need data derive from it.
class PageArg {
public:
    virtual ~PageArg() = default;
};

}  // namespace game
