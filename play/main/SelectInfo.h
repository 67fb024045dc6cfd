#pragma once
// One finished drag as the panel hands it to the rules.
#include <string>
#include <vector>

namespace game {

class LetterView;

class SelectInfo {
public:
    // The letters under the drag, in drag order.
    std::string word;
    std::vector<LetterView*> connectList;
    // Colour-set id of the drag's line.
    int colorIndex = 0;

    bool IsEmpty() const { return word.empty() && connectList.empty(); }

    // Handed over when the panel drops a pending line; judges as None.
    static inline const SelectInfo& Empty() {
        static const SelectInfo empty;
        return empty;
    }
};

}  // namespace game
