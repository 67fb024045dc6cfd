/*
 * Stores a refusal flag and a list of levels; the vector keeps insertion order and duplicates, so
 * code that appends must check for repeats.
 */
#pragma once
// The rate-us prompt.
#include <vector>

#include "core/store/IStoreData.h"

namespace game {

class RateData : public IStoreData {
public:
    bool RefuseRate = false;
    std::vector<int> ShowedLevel;

    void Reset() {
        RefuseRate = false;
        ShowedLevel.clear();
    }

    template <class Self, class V>
    static void Fields(Self& self, V& v) {
        v("RefuseRate", self.RefuseRate);
        v("ShowedLevel", self.ShowedLevel);
    }
};

}  // namespace game
