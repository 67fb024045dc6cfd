#pragma once
// One letter box of an answer word, shared by both play modes. Pooled: every reuse starts with Init.
#include <functional>
#include <string>
#include <utility>

#include "core/IReferencePoolObject.h"
#include "play/model/CollectItemType.h"

namespace game {

class BaseData : public IReferencePoolObject {
public:
    // (index of the word in the level's answer list, index of the letter in the word)
    std::pair<int, int> Pos{0, 0};
    char16_t Letter = u'A';
    bool IsFind = false;
    std::string FindWord;
    CollectItemType ItemType = CollectItemType::None;
    bool IsUnderline = false;

    int PosX() const { return Pos.first; }
    int PosY() const { return Pos.second; }
    bool IsEmpty() const { return ItemType == CollectItemType::None; }

    void OnRecycle() override { Cleanup(); }
    virtual void Init(int x, int y, char16_t letter);
    virtual void Cleanup();
    virtual void UpdateLetter(char16_t newLetter) { Letter = newLetter; }
    virtual void UpdateItemType(CollectItemType type) { ItemType = type; }
    virtual void DoFind(bool find, const std::string& word, bool isRestore);
    virtual void DoBeforeFind(bool /*isRestore*/) {}
    virtual void DoAfterFind() {}
    virtual void SetXY(int x, int y) { Pos = {x, y}; }

    // Before, find, after: the chain each mode hooks its side effects into.
    void SetFind(bool find, const std::string& word, bool isRestore);
    void ResetNone() { ItemType = CollectItemType::None; }
    void SetIsUnderline(bool underline) { IsUnderline = underline; }
    // word index * 100 + letter index
    int GetPosId() const { return Pos.first * 100 + Pos.second; }
    // The text the word line prints for this box.
    std::string GetShowLetter() const;
    // The box's width in font-size units; `rate` measures one character.
    float GetItemRate(const std::function<float(char16_t)>& rate) const;
};

}  // namespace game
