#pragma once
// Props in stock and coins: a view over the props section of the save. The props rules build on it.

namespace game {

class PropsDataMgr {
public:
    int CoinNum() const;
    void AddCoinNum(int count);
    int ShuffleCount() const;
    int HintCount() const;
    int FireworkCount() const;
};

}  // namespace game
