/*
 * Creates the page ids as members of one object and binds the static references of UIType to them.
 * BaseUIType::None comes from the same object, so the first use of either builds the whole set.
 * The references are bound during static initialisation, whereas None goes through Get and can
 * build the set on demand.
 */
#include "ui/framework/UIType.h"

namespace game {

// Values are made in the order of this table, once, on first use of any of them.
struct UITypeValues {
    // Of the base type because BaseUIType::None returns it as such. It holds number 0, so the page
    // ids start at 1.
    BaseUIType none{0, "None"};
    // A number is not a position in the table: 8, 18, 19, 25 and 32 to 34 do not occur. The text
    // can differ from the member's name as well, as PlayAnimGuide carries "MainPlayAnimGuide".
    UIType Background{1, "Background"}, Loading{2, "Loading"}, Top{3, "Top"}, Home{4, "Home"}, MainPlay{5, "MainPlay"},
        MainPlayFinish{6, "MainPlayFinish"}, Quit{7, "Quit"}, GameDictionary{9, "GameDictionary"},
        Settings{10, "Settings"}, ExtraInfo{11, "ExtraInfo"}, NewbieGuide{12, "NewbieGuide"},
        HintGuide{13, "HintGuide"}, FireworkGuide{14, "FireworkGuide"}, RateUs{15, "RateUs"},
        ExtraGuide{16, "ExtraGuide"}, PrivacyPolicy{17, "PrivacyPolicy"}, Reward{20, "Reward"},
        LoadingVideo{21, "LoadingVideo"}, Debug{22, "Debug"}, FreeCoins{23, "FreeCoins"},
        LoadingInter{24, "LoadingInter"}, PushGuideIos{26, "PushGuideIos"}, UserSurvey{27, "UserSurvey"},
        Feedback{28, "Feedback"}, PlayAnimGuide{29, "MainPlayAnimGuide"}, LevelSurvey{30, "LevelSurvey"},
        RateUsFeedback{31, "RateUsFeedback"}, AttGuide{35, "AttGuide"}, ShuffleGuide{36, "ShuffleGuide"},
        PuppyDailyReward{37, "PuppyDailyReward"}, ShopVideo{38, "ShopVideo"}, Butterfly1{39, "Butterfly1"},
        ButterflyHelp{40, "ButterflyHelp"}, ButterflyTokenIntroduce{41, "ButterflyTokenIntroduce"},
        ButterflyCollection{42, "ButterflyCollection"}, ButterflyHatches{43, "ButterflyHatches"},
        ButterflyUpgradeRating{44, "ButterflyUpgradeRating"}, ButterflySelect{45, "ButterflySelect"},
        ButterflyHatchGuide{46, "ButterflyHatchGuide"}, JourneyPlay{47, "JourneyPlay"}, Journey{48, "Journey"},
        HomeNavigation{49, "HomeNavigation"}, JourneyGuide{50, "JourneyGuide"};

    // A function-local static is initialised once, on the first call, even if several threads
    // arrive together. That also frees the table from the order in which source files run their
    // static initialisers.
    static UITypeValues& Get() {
        static UITypeValues* values = new UITypeValues();  // lives for the run, like the values it holds
        return *values;
    }
};

const BaseUIType& BaseUIType::None() {
    return UITypeValues::Get().none;
}

// The same name serves as the static reference and as the member of the table, so a new page id
// needs three entries: the declaration in UIType, the value above and a line below. A line without
// a value does not compile, and a declaration without a line fails at link time once it is used.
#define WS_UITYPE(name) const UIType& UIType::name = UITypeValues::Get().name;
WS_UITYPE(Background)
WS_UITYPE(Loading) WS_UITYPE(Top) WS_UITYPE(Home) WS_UITYPE(MainPlay) WS_UITYPE(MainPlayFinish) WS_UITYPE(Quit)
    WS_UITYPE(GameDictionary) WS_UITYPE(Settings) WS_UITYPE(ExtraInfo) WS_UITYPE(NewbieGuide) WS_UITYPE(HintGuide)
        WS_UITYPE(FireworkGuide) WS_UITYPE(RateUs) WS_UITYPE(ExtraGuide) WS_UITYPE(PrivacyPolicy) WS_UITYPE(Reward)
            WS_UITYPE(LoadingVideo) WS_UITYPE(Debug) WS_UITYPE(FreeCoins) WS_UITYPE(LoadingInter)
                WS_UITYPE(PushGuideIos) WS_UITYPE(UserSurvey) WS_UITYPE(Feedback) WS_UITYPE(PlayAnimGuide)
                    WS_UITYPE(LevelSurvey) WS_UITYPE(RateUsFeedback) WS_UITYPE(AttGuide) WS_UITYPE(ShuffleGuide)
                        WS_UITYPE(PuppyDailyReward) WS_UITYPE(ShopVideo) WS_UITYPE(Butterfly1) WS_UITYPE(ButterflyHelp)
                            WS_UITYPE(ButterflyTokenIntroduce) WS_UITYPE(ButterflyCollection)
                                WS_UITYPE(ButterflyHatches) WS_UITYPE(ButterflyUpgradeRating) WS_UITYPE(ButterflySelect)
                                    WS_UITYPE(ButterflyHatchGuide) WS_UITYPE(JourneyPlay) WS_UITYPE(Journey)
                                        WS_UITYPE(HomeNavigation) WS_UITYPE(JourneyGuide)
#undef WS_UITYPE

}  // namespace game
