/*
 * Builds the letter grid from pooled cells, finds words in it and tracks the cells a drag has
 * selected. SetLetters fills a row-major list and an id lookup with the same cell pointers; the
 * search walks the list for start cells and uses the lookup for the steps. The selection borrows
 * those pointers too, so it is valid only until the next Cleanup.
 */
#include "play/model/PanelData.h"

#include <algorithm>
#include <cstdint>

#include "core/D.h"
#include "engine/base/Utf16.h"
#include "play/model/PlayDefine.h"
#include "ui/framework/StackFactory.h"

namespace game {

PanelData::PanelData() {
    SelectLetterDataList.reserve(8);
}

PanelData::~PanelData() {
    Cleanup();
}

void PanelData::SetLetters(std::string_view letters, int col, int row) {
    Cleanup();
    const std::u16string units = engine::utf16::FromUtf8(letters);
    // The product is taken in 64 bits so that large sizes cannot overflow. A column count below
    // 100 keeps row * 100 + column unique.
    if (col <= 0 || col >= 100 || row <= 0 || int64_t(units.size()) != int64_t(row) * int64_t(col)) {
        D::Error("[PanelData] SetLetters: {0} letters cannot fill {1} rows of {2} columns", units.size(), row, col);
        return;
    }
    Letters.reserve(units.size());
    LettersDic.reserve(units.size());
    for (int r = 0; r < row; ++r) {
        for (int c = 0; c < col; ++c) {
            LetterData* cell = StackFactory<LetterData>::Create();
            // With 5 columns, row 2 and column 3 take unit 13 and get id 203.
            cell->SetLetter(units[size_t(r * col + c)], r * 100 + c);
            LettersDic[cell->Id] = cell;
            Letters.push_back(cell);
        }
    }
}

void PanelData::Cleanup() {
    // Cells are recycled through Letters, which holds each one once; the other two containers only
    // repeat its pointers and must be emptied with it.
    for (LetterData* cell : Letters) StackFactory<LetterData>::Recycle(cell);
    Letters.clear();
    LettersDic.clear();
    SelectLetterDataList.clear();
}

LetterData* PanelData::GetLetterData(int x, int y) const {
    // Off the panel's sides the id would name a cell of another row; such positions are never cells.
    if (x < 0 || x >= 100 || y < 0) return nullptr;
    auto it = LettersDic.find(y * 100 + x);
    return it == LettersDic.end() ? nullptr : it->second;
}

bool PanelData::SearchWordCells(std::u16string_view letters, std::vector<int>& result) const {
    result.clear();
    if (letters.empty()) return false;
    for (const LetterData* start : Letters) {
        if (start->Letter != letters[0]) continue;
        for (const auto& step : PlayDefine::StepList) {
            result.clear();
            for (size_t k = 0; k < letters.size(); ++k) {
                const int kk = static_cast<int>(k);
                // From cell 203 the step {-1, 1} visits 302, then 401.
                const LetterData* cell = GetLetterData(start->X() + kk * step.x, start->Y() + kk * step.y);
                // A mismatch or the panel's edge leaves the result shorter than the word, which
                // the size check below takes as a failed direction.
                if (!cell || cell->Letter != letters[k]) break;
                result.push_back(cell->Id);
            }
            if (result.size() == letters.size()) return true;
        }
    }
    result.clear();
    return false;
}

void PanelData::ClearSelect() {
    SelectLetterDataList.clear();
}

DealSelectResult PanelData::DealSelectData(LetterData* selectData) {
    auto& list = SelectLetterDataList;
    // Moving back onto the last cell but one undoes the last step: with A, B, C selected, passing
    // B removes C and returns C, not B.
    if (list.size() >= 2 && list[list.size() - 2] == selectData) {
        LetterData* removed = list.back();
        list.pop_back();
        return {DealSelectType::Remove, removed};
    }
    // Other selected cells, the last one included, change nothing, so a cell is never in the path
    // twice.
    if (std::find(list.begin(), list.end(), selectData) != list.end()) return {DealSelectType::None, nullptr};
    list.push_back(selectData);
    return {DealSelectType::Add, selectData};
}

}  // namespace game
