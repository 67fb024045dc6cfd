#pragma once
// Every sound of the game; the value is also the id of the sound's row in the sound table.
#include <array>
#include <optional>
#include <string_view>

namespace game {

enum class AudioIndex : int {
    Home = 0,
    Game = 1,
    Click = 2,
    PopIn = 3,
    PopOut = 4,
    CoinShow = 5,
    CoinAdd = 6,
    RewardShow = 7,
    RewardAdd = 8,
    DurodBark = 9,
    GameStart = 10,
    GameClear = 11,
    Connect1 = 12,
    Connect2 = 13,
    Connect3 = 14,
    Connect4 = 15,
    Connect5 = 16,
    Connect6 = 17,
    Connect7 = 18,
    Connect8 = 19,
    Connect9 = 20,
    Connect10 = 21,
    Connect11 = 22,
    Connect12 = 23,
    GameCorrect = 24,
    GameWrong = 25,
    GameRepeat = 26,
    GameExtra = 27,
    PropsShuffle = 28,
    PropsHint = 29,
    PropsFireworkLaunch = 30,
    PropsFireworkExplode = 31,
    ResultStart = 32,
    ResultProgress = 33,
    ChestOpen = 34,
    BgPond = 35,
    ButterflyHatch = 36,
    ButterflyUpgrade = 37,
    ButterflyUnlock = 38,
    CollectChrysalis = 39,
    JourneyPuppyMove = 40,
    JourneySlideDown = 41,
    // The number of sounds; as a last-music value it means no music.
    Length = 42,
    None = 9999,
};

inline constexpr std::array<std::string_view, static_cast<size_t>(AudioIndex::Length)> kAudioIndexNames = {
    "Home",
    "Game",
    "Click",
    "PopIn",
    "PopOut",
    "CoinShow",
    "CoinAdd",
    "RewardShow",
    "RewardAdd",
    "DurodBark",
    "GameStart",
    "GameClear",
    "Connect1",
    "Connect2",
    "Connect3",
    "Connect4",
    "Connect5",
    "Connect6",
    "Connect7",
    "Connect8",
    "Connect9",
    "Connect10",
    "Connect11",
    "Connect12",
    "GameCorrect",
    "GameWrong",
    "GameRepeat",
    "GameExtra",
    "PropsShuffle",
    "PropsHint",
    "PropsFireworkLaunch",
    "PropsFireworkExplode",
    "ResultStart",
    "ResultProgress",
    "ChestOpen",
    "BgPond",
    "ButterflyHatch",
    "ButterflyUpgrade",
    "ButterflyUnlock",
    "CollectChrysalis",
    "JourneyPuppyMove",
    "JourneySlideDown",
};

// The member's name ("Length", "None" included); a value outside the enumeration gives its number's
// text, as an enumeration's text form does.
std::string ToString(AudioIndex index);
std::optional<AudioIndex> ParseAudioIndex(std::string_view name);

}  // namespace game
