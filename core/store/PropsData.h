/*
 * Counts three props and the coins, with no lower bound kept here, so code that spends must check
 * the stock first.
 */
#pragma once
// Props in stock and the player's coins.
#include "core/store/IStoreData.h"

namespace game {

class PropsData : public IStoreData {
public:
    int ShuffleCount = 0;
    int HintCount = 0;
    int FireworkCount = 0;
    // The same 200 stands in Reset; change both together, or constructed and reset sections will
    // start with different coins.
    int CoinNum = 200;

    void Reset() {
        ShuffleCount = 0;
        HintCount = 0;
        FireworkCount = 0;
        CoinNum = 200;
    }

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("ShuffleCount", self.ShuffleCount);
        v("HintCount", self.HintCount);
        v("FireworkCount", self.FireworkCount);
        v("CoinNum", self.CoinNum);
    }
};

}  // namespace game
