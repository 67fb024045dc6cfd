/*
 * Tracks which letters of a journey word are hidden, by a flag on each box and one on the word.
 * Init, InitCrumbs and UpdateCrumbs change the flags first and call UpdateShowWord last, so that
 * it works on the new state.
 */
#include "journey/JourneyWordData.h"

namespace game {

void JourneyWordData::Init(std::vector<BaseData*> boxList, const std::string& word) {
    BaseWordData::Init(std::move(boxList), word);
    IsUnderline = true;
    for (size_t i = 0; i < BoxList.size(); ++i) BoxList[i]->SetIsUnderline(i != 0);
    UpdateShowWord();
}

void JourneyWordData::SetHint(bool hint, int colorIndex) {
    BaseWordData::SetHint(hint, colorIndex);
    // Giving a hint reveals the word; taking it away hides nothing again.
    if (hint) InitCrumbs(false);
}

void JourneyWordData::DoFind(bool find, int colorIndex, bool isRestore) {
    if (find) {
        for (BaseData* box : BoxList) box->SetIsUnderline(false);
        IsUnderline = false;
    }
    BaseWordData::DoFind(find, colorIndex, isRestore);
}

void JourneyWordData::InitCrumbs(bool isUnderLine) {
    for (BaseData* box : BoxList) box->SetIsUnderline(isUnderLine);
    IsUnderline = isUnderLine;
    UpdateShowWord();
}

void JourneyWordData::UpdateCrumbs(JourneyBoxData& box) {
    box.SetIsUnderline(false);
    IsUnderline = false;
    // Worked out again from all boxes: with C and T shown and A hidden the word stays hidden, and
    // revealing A clears it.
    for (const BaseData* b : BoxList) IsUnderline = IsUnderline || b->IsUnderline;
    UpdateShowWord();
}

void JourneyWordData::InitChrysalis(bool isChrysalis) {
    if (isChrysalis) {
        WordType = ::game::WordType::Chrysalis;
        if (!BoxList.empty()) Box(BoxList.size() - 1)->InitChrysalis(true);
    } else {
        ResetNone();
    }
    UpdateShowWord();
}

void JourneyWordData::ResetNone() {
    WordType = ::game::WordType::Answer;
    for (BaseData* box : BoxList) box->ResetNone();
}

}  // namespace game
