#pragma once
// One finished drag on the journey panel, as the panel hands it to the journey flow. A namesake of the
// main levels' record.
#include <string>
#include <vector>

namespace game {
class LetterData;
}

namespace game::Journey {

class SelectInfo {
public:
    // The letters under the drag, in drag order.
    std::string word;
    // The cells under the drag, in drag order (the panel finds its tiles by their cells).
    std::vector<const LetterData*> connectList;
    // Colour-set id chosen at touch-down.
    int colorIndex = 0;

    bool IsEmpty() const { return word.empty() && connectList.empty(); }
    // Handed over when the panel drops a pending line; judges as None.
    static const SelectInfo& Empty() {
        static const SelectInfo empty;
        return empty;
    }
};

}  // namespace game::Journey
