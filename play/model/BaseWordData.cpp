/*
 * Carries an answer word from level start through hint and find back to the pool. SetFind drives a
 * find: the boxes are told first, then the word runs its own before, do and after steps, which
 * subclasses can override. ShowWord is kept apart from Word, so the displayed text can differ from
 * the answer.
 */
#include "play/model/BaseWordData.h"

namespace game {

void BaseWordData::Init(std::vector<BaseData*> boxList, const std::string& word) {
    Word = word;
    ShowWord = word;
    BoxList = std::move(boxList);
    WordType = ::game::WordType::Answer;
    IsFind = false;
    IsUnderline = false;
}

void BaseWordData::Cleanup() {
    WordType = ::game::WordType::Answer;
    IsFind = false;
    LetterIdList.clear();
    IsHint = false;
    _showWordBuilder.clear();
}

void BaseWordData::SetHint(bool hint, int colorIndex) {
    IsHint = hint;
    ColorIndex = colorIndex;
}

void BaseWordData::UpdateLetterIdList(const std::vector<int>& list) {
    LetterIdList.clear();
    LetterIdList.insert(LetterIdList.end(), list.begin(), list.end());
}

void BaseWordData::DoFind(bool find, int colorIndex, bool /*isRestore*/) {
    IsFind = find;
    ColorIndex = colorIndex;
    // Clearing a find leaves ShowWord as it is; UpdateShowWord rebuilds it from the boxes.
    if (find) ShowWord = Word;
}

void BaseWordData::SetFind(bool find, int colorIndex, bool isRestore) {
    for (BaseData* box : BoxList) {
        if (!box) continue;
        box->DoBeforeFind(isRestore);
        box->DoFind(find, Word, isRestore);
        box->DoAfterFind();
    }
    IsHint = false;
    DoBeforeFind(isRestore);
    DoFind(find, colorIndex, isRestore);
    DoAfterFind();
}

void BaseWordData::UpdateShowWord() {
    _showWordBuilder.clear();
    // Box order gives letter order; null boxes are skipped.
    for (const BaseData* box : BoxList)
        if (box) _showWordBuilder += box->GetShowLetter();
    ShowWord = _showWordBuilder;
}

}  // namespace game
