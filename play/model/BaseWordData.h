#pragma once
// One answer word, shared by both play modes: its boxes, its state and the find chain. Pooled.
#include <string>
#include <vector>

#include "core/IReferencePoolObject.h"
#include "play/model/BaseData.h"
#include "play/model/WordType.h"

namespace game {

class BaseWordData : public IReferencePoolObject {
public:
    std::vector<BaseData*> BoxList;
    std::string Word;
    std::string ShowWord;
    bool IsFind = false;
    bool IsHint = false;
    int ColorIndex = 0;  // colour-set id of its hint or find
    ::game::WordType WordType = ::game::WordType::Answer;
    // Cell ids of the letters on the panel, in letter order; empty until the answer is located.
    std::vector<int> LetterIdList;
    bool IsUnderline = false;

    bool IsEmpty() const { return WordType == ::game::WordType::Answer; }

    void OnRecycle() override { Cleanup(); }
    virtual void Init(std::vector<BaseData*> boxList, const std::string& word);
    virtual void Cleanup();
    virtual void SetHint(bool hint, int colorIndex);
    virtual void UpdateLetterIdList(const std::vector<int>& list);
    virtual void DoFind(bool find, int colorIndex, bool isRestore);
    virtual void DoBeforeFind(bool /*isRestore*/) {}
    virtual void DoAfterFind() {}

    // Boxes first (so a box still sees its word unfound), then the hint mark goes, then the word itself.
    void SetFind(bool find, int colorIndex, bool isRestore);
    void UpdateShowWord();

private:
    std::string _showWordBuilder;
};

}  // namespace game
