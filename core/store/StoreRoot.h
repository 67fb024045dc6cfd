#pragma once
// The saved game: one section per feature, held in memory for the whole run. Data managers read and
// write the sections in place; the store writes the whole tree on every save.
#include <memory>

#include "core/store/AbstractStoreRoot.h"
#include "core/store/AnalyzeData.h"
#include "core/store/ButterflyData.h"
#include "core/store/CommonData.h"
#include "core/store/GuideData.h"
#include "core/store/JourneyData.h"
#include "core/store/PlayData.h"
#include "core/store/PropsData.h"
#include "core/store/PuppyRewardData.h"
#include "core/store/RateData.h"
#include "core/store/SettingsData.h"
#include "core/store/UserSurveyData.h"

namespace game {

class StoreRoot : public AbstractStoreRoot {
public:
    // The loaded root; StoreMgr sets it at start and it outlives the store manager.
    static inline StoreRoot* Inst = nullptr;
    // Takes ownership and makes `root` the current one (null clears it).
    static void SetInst(std::unique_ptr<StoreRoot> root);

    // Sections stay absent until Init.
    std::unique_ptr<AnalyzeData> Analyze;
    std::unique_ptr<ButterflyData> Butterfly;
    std::unique_ptr<CommonData> Common;
    std::unique_ptr<GuideData> Guide;
    std::unique_ptr<JourneyData> Journey;
    std::unique_ptr<PlayData> Play;
    std::unique_ptr<PropsData> Props;
    std::unique_ptr<PuppyRewardData> PuppyReward;
    std::unique_ptr<RateData> Rate;
    std::unique_ptr<SettingsData> Settings;
    std::unique_ptr<UserSurveyData> UserSurvey;
    // Raised by every save and written into its slot: of two readable slots the higher one is the newer,
    // whatever the slot flag says. Absent (0) in saves written before it existed.
    int SaveCount = 0;

    // Every missing section is constructed and reset; sections read from a file are left as they are.
    void Init() override;
    void Reset() override;

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("Version", self.Version);
        v("Analyze", self.Analyze);
        v("Butterfly", self.Butterfly);
        v("Common", self.Common);
        v("Guide", self.Guide);
        v("Journey", self.Journey);
        v("Play", self.Play);
        v("Props", self.Props);
        v("PuppyReward", self.PuppyReward);
        v("Rate", self.Rate);
        v("Settings", self.Settings);
        v("UserSurvey", self.UserSurvey);
        v("SaveCount", self.SaveCount);
    }
};

}  // namespace game
