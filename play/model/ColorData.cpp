/*
 * Loads the colour sets into a dictionary by id and deals their ids out in turn. InitColor must
 * run before InitColorIndex, which copies the order list that InitColor fills. Lookups fall back
 * to black, so an id of -1 can be passed on to GetColor.
 */
#include "play/model/ColorData.h"

#include <string>

#include "core/D.h"
#include "core/config/ConfColor.h"
#include "engine/base/HtmlColor.h"

namespace game {

void ColorData::InitColor() {
    _colorDictionary.clear();
    _colorOrder.clear();
    if (!ConfColor::Data) return;
    for (const ConfColor& row : ConfColor::Data->Rows()) {
        ColorSet set{{ColorIndex::Color01, ParseHtmlColorString(row.Color01)},
                     {ColorIndex::Color02, ParseHtmlColorString(row.Color02)}};
        // For a repeated id the first row wins, and the id enters the order only once, so no set
        // gets a double turn.
        if (_colorDictionary.emplace(row.ID, std::move(set)).second) _colorOrder.push_back(row.ID);
    }
}

void ColorData::InitColorIndex() {
    _colorIndexList = _colorOrder;
    _currentIndex = 0;
}

engine::Color ColorData::ParseHtmlColorString(std::string_view colorHex) {
    if (auto color = engine::ParseHtmlColor(colorHex)) return *color;
    D::Error("ColorManager parse color wrong :" + std::string(colorHex));
    return engine::Color::Black();
}

engine::Color ColorData::GetColor(int colorId, ::game::ColorIndex colorIndex) const {
    auto set = _colorDictionary.find(colorId);
    if (set == _colorDictionary.end()) return engine::Color::Black();
    auto entry = set->second.find(colorIndex);
    return entry == set->second.end() ? engine::Color::Black() : entry->second;
}

// Goes by position alone and does not check whether a set is in use. With ids 5, 7 and 9 the calls
// return 5, 7, 9, then 5 again, as the index wraps on reaching 3.
int ColorData::GetNextUnusedColorIndex() {
    if (_colorIndexList.empty()) {
        // The table needs at least one row; without one every selection is drawn in black.
        D::Error("[ColorData] No colour sets: the colour table is empty or not loaded");
        return -1;
    }
    if (_currentIndex < 0 || size_t(_currentIndex) >= _colorIndexList.size()) _currentIndex = 0;
    const int v = _colorIndexList[size_t(_currentIndex)];
    if (size_t(++_currentIndex) >= _colorIndexList.size()) _currentIndex = 0;
    return v;
}

}  // namespace game
