#pragma once
// Props in stock and coins: a view over the props section of the save, with the unlock levels and prices.
#include "core/store/PropsType.h"

namespace game {

class PropsDataMgr {
public:
    static constexpr int HintCoinCost = 200;
    static constexpr int FireworkCoinCost = 500;

    int CoinNum() const;
    int ShuffleCount() const;
    int HintCount() const;
    int FireworkCount() const;

    void Init() {}
    void Release() {}

    bool IsUnlockBasicProp(PropsType propsType, int level) const;
    int GetBasicPropCount(PropsType propsType) const;
    int GetBasicPropsCoinCost(PropsType propsType) const;
    bool BasicPropsCanUse(PropsType propsType) const;
    // Pays for one prop with coins and answers the price; coins never go below 0 here.
    int BasicPropsCostCoin(PropsType propsType);
    void UseBasicPropCount(PropsType propsType, int count);
    void AddBasicPropCount(PropsType propsType, int count);
    // May be negative; no floor.
    void AddCoinNum(int coinNum);
    void UpdateCoinNum(int coinNum);
};

}  // namespace game
