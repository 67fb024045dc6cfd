#pragma once
// How one journey drag was judged; the payload of OnDealJourneySelectFinish. A namesake of the main
// levels' record.
#include <string>
#include <vector>

#include "play/main/SelectBoxResultType.h"

namespace game {
class LetterData;
class JourneyWordData;
class JourneyBoxData;
}  // namespace game

namespace game::Journey {

class SelectResult {
public:
    SelectBoxResultType SelectType = SelectBoxResultType::None;
    // The drag's word, or its reverse when that was taken.
    std::string Word;
    // The answer's word data, or none.
    JourneyWordData* WordData = nullptr;
    // The drag's cells, in drag order.
    std::vector<const LetterData*> letterViews;
    // The hidden letters this find revealed.
    std::vector<JourneyBoxData*> crumbs;
    // The extra word taken (an answer beyond the Initials count counts as one); empty when none.
    std::string ExtraData;
    // The extra-word jar's count after an Extra, else 0.
    int extraCount = 0;

    static SelectResult None() { return SelectResult{}; }
};

}  // namespace game::Journey
