#pragma once
// The one way coins and props change: play pages use props through it, rewards and gifts add through it.
// The save changes first, then the views are told, then the coin-change event reports the amounts.
#include <functional>
#include <initializer_list>
#include <string>

#include "meta/props/UsePropsResultArg.h"

namespace game {

class PlayDataMgr;
class PropsDataMgr;

class PropsHandler {
public:
    // Uses one prop on the running level of `play`: from stock, else paid with coins; fails (and offers
    // free coins) when neither is possible.
    static UsePropsResultArg TryBasicUseProp(::game::PropsType propsType, PlayDataMgr& play);
    static void DoUseBasicProp(::game::PropsType propsType, int curRemainAnswers, const std::string& stuckTime);
    static void DoAddBasicProp(::game::PropsType propsType, int count, bool isView);
    static void DoAddCoin(int count, bool isView);

    // "200coins,0hints,0fireworks": the current stock of the given types.
    static std::string PropsToString(std::initializer_list<::game::PropsType> types);
    // "-500coins,1fireworks": the non-zero amounts; "" when all are zero.
    static std::string PropsToString(int coin, int hint, int firework, int paperPlane = 0);

    static ::game::PropsDataMgr& Data();
};

}  // namespace game
