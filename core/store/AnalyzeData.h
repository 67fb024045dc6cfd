/*
 * Keeps one running total and one sent flag; a constructed section equals a reset one, and Fields
 * pairs both members with the names they are stored under.
 */
#pragma once
// Analytics counters of the saved game.
#include "core/store/IStoreData.h"

namespace game {

class AnalyzeData : public IStoreData {
public:
    int TotalLevelFinished = 0;
    bool AlreadySentAttStateOn = false;

    void Reset() {
        TotalLevelFinished = 0;
        AlreadySentAttStateOn = false;
    }

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("TotalLevelFinished", self.TotalLevelFinished);
        v("AlreadySentAttStateOn", self.AlreadySentAttStateOn);
    }
};

}  // namespace game
