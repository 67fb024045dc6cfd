/*
 * Carries the butterfly collection's counters, guide flags, last watch time and per-index tables
 * as one section of the save. Fields is the single list that pairs members with stored names, and
 * a visitor passed to it does the actual work. Reset gives the same values as the member
 * initializers, so a constructed section and a reset one are equal here. The section holds data
 * only: no rule ties the counters to the lists, so code that changes one has to keep the others in
 * step.
 */
#pragma once
// The butterfly collection of the saved game.
#include <map>
#include <vector>

#include "core/store/IStoreData.h"
#include "engine/base/DateTime.h"

namespace game {

class ButterflyData : public IStoreData {
public:
    int LevelChrysalisCount = 0;
    int ButterFlyToken = 0;
    int UnhatchedChrysalisCount = 0;
    int LastChrysalisProgressCount = 0;
    int ContinueHatchFailCount = 0;
    int ButterFlyRatingGuideStep = 0;
    int LastHatchedButterflyIndex = 0;
    int ExtraChrysalisCount = 0;
    int ButterflyStageCleared = 0;
    bool IsShowHatchGuide = false;
    bool IsShowHelpGuide = false;
    bool IsShowTokenGuide = false;
    bool IsChrysalisAdIgnored = false;
    bool IsChrysalisAdSpawned = false;
    engine::DateTime LastWatchTime = engine::DateTime::MinValue();
    std::vector<int> ButterFlyHatchList;
    // These maps hold entries only for keys that were set. Reading a missing key with operator[]
    // inserts a zero or false entry, which Fields would then pass on with the rest, so look up
    // with find.
    std::map<int, int> ButterFlyStarRatings;
    std::map<int, int> ButterFlyChooseIndex;
    std::map<int, bool> ButterFlyNewLabel;

    // The list is written by hand: a new member left out here would carry its old value into a new
    // game.
    void Reset() {
        LevelChrysalisCount = 0;
        ButterFlyToken = 0;
        UnhatchedChrysalisCount = 0;
        LastChrysalisProgressCount = 0;
        ContinueHatchFailCount = 0;
        ButterFlyRatingGuideStep = 0;
        LastHatchedButterflyIndex = 0;
        ExtraChrysalisCount = 0;
        ButterflyStageCleared = 0;
        IsShowHatchGuide = false;
        IsShowHelpGuide = false;
        IsShowTokenGuide = false;
        IsChrysalisAdIgnored = false;
        IsChrysalisAdSpawned = false;
        LastWatchTime = engine::DateTime::MinValue();
        ButterFlyHatchList.clear();
        ButterFlyStarRatings.clear();
        ButterFlyChooseIndex.clear();
        ButterFlyNewLabel.clear();
    }

    // Self is deduced, so the same list works on a const section and on a mutable one. The strings
    // are the stored names: a member can be renamed freely as long as its string stays as it is.
    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("LevelChrysalisCount", self.LevelChrysalisCount);
        v("ButterFlyToken", self.ButterFlyToken);
        v("UnhatchedChrysalisCount", self.UnhatchedChrysalisCount);
        v("LastChrysalisProgressCount", self.LastChrysalisProgressCount);
        v("ContinueHatchFailCount", self.ContinueHatchFailCount);
        v("ButterFlyRatingGuideStep", self.ButterFlyRatingGuideStep);
        v("LastHatchedButterflyIndex", self.LastHatchedButterflyIndex);
        v("ExtraChrysalisCount", self.ExtraChrysalisCount);
        v("ButterflyStageCleared", self.ButterflyStageCleared);
        v("IsShowHatchGuide", self.IsShowHatchGuide);
        v("IsShowHelpGuide", self.IsShowHelpGuide);
        v("IsShowTokenGuide", self.IsShowTokenGuide);
        v("IsChrysalisAdIgnored", self.IsChrysalisAdIgnored);
        v("IsChrysalisAdSpawned", self.IsChrysalisAdSpawned);
        v("LastWatchTime", self.LastWatchTime);
        v("ButterFlyHatchList", self.ButterFlyHatchList);
        v("ButterFlyStarRatings", self.ButterFlyStarRatings);
        v("ButterFlyChooseIndex", self.ButterFlyChooseIndex);
        v("ButterFlyNewLabel", self.ButterFlyNewLabel);
    }
};

}  // namespace game
