/*
 * Maps page binding names to page template paths through one fixed table. UIAssetRows holds the
 * rows in written order, and UIAssets answers single lookups from a hash map copied from those
 * rows on its first call. Both return references to function statics, so callers can use the
 * results without copying them.
 */
#include "core/bundles/ResDefine.h"

#include <unordered_map>

namespace game {

const std::vector<std::pair<std::string, std::string>>& ResDefine::UIAssetRows() {
    // A path cannot be worked out from its name, so each page needs a row: HomeNavigationUI lies
    // under Bottom, and JourneyGuideUI has no Prefab folder. The LoadingUI path has no extension
    // because it is a built-in resource, and ResMgr::LoadAsset appends extensions itself. Binding
    // names must be unique, since the lookup map keeps one path per name even though this list
    // would keep both rows.
    static const std::vector<std::pair<std::string, std::string>> rows = {
        {"LoadingUI", "UI/Loading/Prefab/LoadingUI"},
        {"AttGuideUI", "Local/UI/AttGuide/Prefab/AttGuideUI.prefab"},
        {"BackgroundUI", "Local/UI/Background/Prefab/BackgroundUI.prefab"},
        {"HomeNavigationUI", "Local/UI/Bottom/Prefab/HomeNavigationUI.prefab"},
        {"Butterfly1UI", "Local/UI/Butterfly1/Prefab/Butterfly1UI.prefab"},
        {"ButterflyCollectionUI", "Local/UI/ButterflyCollection/Prefab/ButterflyCollectionUI.prefab"},
        {"ButterflyHatchGuideUI", "Local/UI/ButterflyHatchGuide/Prefab/ButterflyHatchGuideUI.prefab"},
        {"ButterflyHatchesUI", "Local/UI/ButterflyHatches/Prefab/ButterflyHatchesUI.prefab"},
        {"ButterflyHelpUI", "Local/UI/ButterflyHelp/Prefab/ButterflyHelpUI.prefab"},
        {"ButterflySelectUI", "Local/UI/ButterflySelect/Prefab/ButterflySelectUI.prefab"},
        {"ButterflyTokenIntroduceUI", "Local/UI/ButterflyTokenIntroduce/Prefab/ButterflyTokenIntroduceUI.prefab"},
        {"ButterflyUnlockSceneUI", "Local/UI/ButterflyUnlockScene/Prefab/ButterflyUnlockSceneUI.prefab"},
        {"ButterflyUpgradeRatingUI", "Local/UI/ButterflyUpgradeRating/Prefab/ButterflyUpgradeRatingUI.prefab"},
        {"DebugUI", "Local/UI/Debug/Prefab/DebugUI.prefab"},
        {"ExtraGuideUI", "Local/UI/ExtraGuide/Prefab/ExtraGuideUI.prefab"},
        {"ExtraInfoUI", "Local/UI/ExtraInfo/Prefab/ExtraInfoUI.prefab"},
        {"FeedbackUI", "Local/UI/Feedback/Prefab/FeedbackUI.prefab"},
        {"FireworkGuideUI", "Local/UI/FireworkGuide/Prefab/FireworkGuideUI.prefab"},
        {"FreeCoinsUI", "Local/UI/FreeCoins/Prefab/FreeCoinsUI.prefab"},
        {"GameDictionaryUI", "Local/UI/GameDictionary/Prefab/GameDictionaryUI.prefab"},
        {"HintGuideUI", "Local/UI/HintGuide/Prefab/HintGuideUI.prefab"},
        {"HomeUI", "Local/UI/Home/Prefab/HomeUI.prefab"},
        {"JourneyUI", "Local/UI/Journey/Prefab/JourneyUI.prefab"},
        {"JourneyGuideUI", "Local/UI/JourneyGuide/JourneyGuideUI.prefab"},
        {"JourneyPlayUI", "Local/UI/JourneyPlay/Prefab/JourneyPlayUI.prefab"},
        {"LoadingVideoUI", "Local/UI/LoadingVideo/Prefab/LoadingVideoUI.prefab"},
        {"LoadingInterUI", "Local/UI/LoaingInter/Prefab/LoadingInterUI.prefab"},
        {"MainPlayUI", "Local/UI/MainPlay/Prefab/MainPlayUI.prefab"},
        {"MainPlayFinishUI", "Local/UI/MainPlayFinish/Prefab/MainPlayFinishUI.prefab"},
        {"NewbieGuideUI", "Local/UI/NewbieGuide/Prefab/NewbieGuideUI.prefab"},
        {"PlayAnimGuideUI", "Local/UI/PlayAnimGuide/Prefab/PlayAnimGuideUI.prefab"},
        {"PrivacyPolicyUI", "Local/UI/PrivacyPolicy/Prefab/PrivacyPolicyUI.prefab"},
        {"PuppyDailyRewardUI", "Local/UI/PuppyDailyReward/Prefab/PuppyDailyRewardUI.prefab"},
        {"PushGuideIosUI", "Local/UI/PushGuideIos/Prefab/PushGuideIosUI.prefab"},
        {"QuitGameUI", "Local/UI/QuitGame/Prefab/QuitGameUI.prefab"},
        {"RateUsUI", "Local/UI/RateUs/Prefab/RateUsUI.prefab"},
        {"RateUsFeedbackUI", "Local/UI/RateUsFeedback/Prefab/RateUsFeedbackUI.prefab"},
        {"RewardUI", "Local/UI/Reward/Prefab/RewardUI.prefab"},
        {"SettingsUI", "Local/UI/Settings/Prefab/SettingsUI.prefab"},
        {"ShopVideoUI", "Local/UI/ShopVideo/Prefab/ShopVideoUI.prefab"},
        {"ShuffleGuideUI", "Local/UI/ShuffleGuide/Prefab/ShuffleGuideUI.prefab"},
        {"TopUI", "Local/UI/Top/Prefab/TopUI.prefab"},
        {"UserSurveyUI", "Local/UI/UserSurvey/Prefab/UserSurveyUI.prefab"},
    };
    return rows;
}

const std::string& ResDefine::UIAssets(const std::string& bindingName) {
    // Built once from the rows, which are constant, so the two never disagree. The match is exact
    // and case-sensitive: "HomeUI" gives "Local/UI/Home/Prefab/HomeUI.prefab", while "homeui"
    // gives the empty string.
    static const std::unordered_map<std::string, std::string> map(UIAssetRows().begin(), UIAssetRows().end());
    // The return type is a reference, so a miss needs a string that outlives the call; a temporary
    // would dangle.
    static const std::string empty;
    auto it = map.find(bindingName);
    // Uses find rather than operator[], which would insert an empty entry for each unknown name.
    return it == map.end() ? empty : it->second;
}

}  // namespace game
