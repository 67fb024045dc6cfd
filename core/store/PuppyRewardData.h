/*
 * Pairs a level counter with the time the home page was last entered.
 */
#pragma once
// The puppy's speech counter and its reward time.
#include "core/store/IStoreData.h"
#include "engine/base/DateTime.h"

namespace game {

class PuppyRewardData : public IStoreData {
public:
    int TodayBarkedLevelCount = 0;
    engine::DateTime TimeOfLastEnterHomePage = engine::DateTime::MinValue();

    // No date is compared in this class, so the counter returns to 0 only through this call or an
    // assignment from outside.
    void Reset() {
        TodayBarkedLevelCount = 0;
        TimeOfLastEnterHomePage = engine::DateTime::MinValue();
    }

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("TodayBarkedLevelCount", self.TodayBarkedLevelCount);
        v("TimeOfLastEnterHomePage", self.TimeOfLastEnterHomePage);
    }
};

}  // namespace game
