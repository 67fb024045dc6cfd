#pragma once
// The game's effect types; the number is what a request carries.
#include <cstdint>

namespace game {

enum class PfxType : int32_t {
    None = 0,
    TokenCollect = 1,
    CoinCollect2 = 2,
    CoinCollect = 3,
    BoxItemCollect = 4,
    CommonReward = 5,
    CrumbsFade = 6,
    CrumbsFlyDown = 7,
    CrumbsFlyUp = 8,
    AnswerArriveLong = 9,
    AnswerArriveShort = 10,
    LineViewAnim = 11,
    SelectAnswerFly = 12,
    FireworkArrive = 13,
    FireworkExplosion = 14,
    Firework = 15,
    HintEffect = 16,
    HintFly = 17,
    PropFly = 18,
    Toast = 19,
};

}  // namespace game
