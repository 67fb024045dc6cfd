#pragma once
// Constants of the weekly journey.
#include <array>
#include <string_view>

#include "engine/base/DateTime.h"

namespace game {

class JourneyDefine {
public:
    // The mode unlocks once the main ladder is past this level's predecessor (main level > 18).
    static constexpr int JourneyUnlockLevel = 19;
    // Levels of one week; past it the week is done.
    static constexpr int WeekLevelMax = 50;
    // Records per level file.
    static constexpr int FileLevelCount = 25;
    // Origin of the week index: a Monday, local date without zone.
    static constexpr engine::DateTime JourneyBeginDay = engine::DateTime(638'414'784'000'000'000LL);  // 2024-01-22
    // Levels of one kind over all level files (files 0..5 of each kind).
    static constexpr int CrumbsLevelCount = 150;
    // Crumbs levels a new player takes from the introductory file.
    static constexpr int CrumbsNewbieCount = 5;
    static constexpr const char* FileNameCrumbs = "crumbs{0}.bytes";
    static constexpr const char* FileNameInitials = "initials{0}.bytes";
    static constexpr char UnderLineChar = '_';
    // Tip-line text key by JourneyType.
    static constexpr std::array<std::string_view, 2> InitialsLocalKey = {"", "Journey_LevelGuide_Content"};
    // Puppy animations on the journey pages.
    static constexpr const char* JourneyAppear = "JourneyAppear";
    static constexpr const char* JourneyCry = "JourneyCry";
    static constexpr const char* JourneyDisappear = "JourneyDisappear";
    static constexpr const char* JourneyIdle = "JourneyIdle";
    // Chrysalises a Crumbs level can give.
    static constexpr int LevelChrysalisMax = 2;
    static constexpr int WordCapacity = 16;
    static constexpr int BoxCapacity = 50;
    // The input pause before the map when no interstitial showed.
    static constexpr float NoInterstitialInputPause = 0.3f;
};

}  // namespace game
