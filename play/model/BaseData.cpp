/*
 * Holds one letter box's state and tells the word line what to print for it and how wide that is.
 * Bonus and chrysalis items replace the letter in both, so GetShowLetter and GetItemRate must
 * change together.
 */
#include "play/model/BaseData.h"

#include "engine/base/Utf16.h"
#include "play/main/MainPlayDefine.h"

namespace game {

void BaseData::Init(int x, int y, char16_t letter) {
    SetXY(x, y);
    Letter = letter;
    FindWord.clear();
    IsFind = false;
    ItemType = CollectItemType::None;
    IsUnderline = false;
}

// FindWord and IsUnderline keep their values here; Init resets them before the next use.
void BaseData::Cleanup() {
    Letter = u'A';
    IsFind = false;
    ItemType = CollectItemType::None;
    Pos = {0, 0};
}

void BaseData::DoFind(bool find, const std::string& word, bool isRestore) {
    IsFind = find;
    // A restore without a word keeps the word the box was found through.
    if (isRestore && word.empty()) return;
    FindWord = word;
}

void BaseData::SetFind(bool find, const std::string& word, bool isRestore) {
    // This hook runs before DoFind, so an override can still see the old IsFind and FindWord.
    DoBeforeFind(isRestore);
    DoFind(find, word, isRestore);
    DoAfterFind();
}

std::string BaseData::GetShowLetter() const {
    switch (ItemType) {
        case CollectItemType::Chrysalis:
            return MainPlayDefine::ChrysalisSpace;
        case CollectItemType::Bonus:
            return MainPlayDefine::BonusSpace;
        case CollectItemType::None:
            if (IsUnderline) return "_";
            break;
        case CollectItemType::Underline:
            break;
    }
    return engine::utf16::ToUtf8(std::u16string(1, Letter));
}

float BaseData::GetItemRate(const std::function<float(char16_t)>& rate) const {
    switch (ItemType) {
        case CollectItemType::None:
            // Without a measuring function a plain box has no width; bonus and chrysalis boxes
            // have fixed rates and do not need one.
            if (!rate) return 0;
            return IsUnderline ? rate(u'_') : rate(Letter);
        case CollectItemType::Underline:
            return 0;
        case CollectItemType::Bonus:
            return MainPlayDefine::BonusRate;
        case CollectItemType::Chrysalis:
            return MainPlayDefine::ChrysalisRate;
    }
    return 0;
}

}  // namespace game
