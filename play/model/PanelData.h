#pragma once
// The letter panel of the running level: every cell in row-major order and by cell id.
#include <string_view>
#include <unordered_map>
#include <vector>

#include "play/model/DealSelectType.h"
#include "play/model/LetterData.h"

namespace game {

class PanelData {
public:
    std::vector<LetterData*> Letters;
    std::unordered_map<int, LetterData*> LettersDic;
    std::vector<LetterData*> SelectLetterDataList;

    PanelData();
    ~PanelData();
    PanelData(const PanelData&) = delete;
    PanelData& operator=(const PanelData&) = delete;

    // Replaces the panel by row x col cells from `letters` (UTF-16 code units, row-major). A shape that cannot
    // be a board (col outside 1..99, row below 1, a letter count other than row * col) is logged and leaves
    // the panel empty.
    void SetLetters(std::string_view letters, int col, int row);
    // Returns every cell to its pool.
    void Cleanup();
    // None outside the panel.
    LetterData* GetLetterData(int x, int y) const;
    // The cell ids of the first place the word lies on the panel, in letter order: start cells row-major, at
    // each the steps of PlayDefine::StepList in order, exact letters. False, `result` empty, when it lies nowhere.
    bool SearchWordCells(std::u16string_view letters, std::vector<int>& result) const;
    void ClearSelect();
    DealSelectResult DealSelectData(LetterData* selectData);
};

}  // namespace game
