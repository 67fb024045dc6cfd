#pragma once
// How one drag was judged; the payload of OnDealSelectFinish.
#include <string>
#include <vector>

#include "play/main/SelectBoxResultType.h"

namespace game {

class LetterView;
class WordData;
class ExtraData;

class SelectResult {
public:
    SelectBoxResultType SelectType = SelectBoxResultType::None;
    // The drag's word, or its reverse when that was taken.
    std::string Word;
    ::game::WordData* WordData = nullptr;
    std::vector<LetterView*> letterViews;
    ::game::ExtraData* ExtraData = nullptr;
    // The extra-word jar's count after an Extra, else 0.
    int extraCount = 0;

    static SelectResult None() { return SelectResult{}; }
};

}  // namespace game
