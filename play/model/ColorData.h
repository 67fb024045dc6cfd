#pragma once
// The colour sets of one play mode (from the colour table) and its round robin over them.
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"
#include "play/model/ColorIndex.h"

namespace game {

class ColorData {
public:
    using ColorSet = std::unordered_map<::game::ColorIndex, engine::Color>;

    // From the colour table's rows, in table order.
    void InitColor();
    void InitColorIndex();
    void Init() {
        InitColor();
        InitColorIndex();
    }

    // Opaque black, logged, when the text is not a colour.
    static engine::Color ParseHtmlColorString(std::string_view colorHex);
    // Opaque black for a missing set or entry.
    engine::Color GetColor(int colorId, ::game::ColorIndex colorIndex) const;
    const std::unordered_map<int, ColorSet>& GetColorDictionary() const { return _colorDictionary; }
    // The next set id of the round robin; -1 (no colour) when the table had no row.
    int GetNextUnusedColorIndex();
    bool IsColorAvailable(int colorIndex) const { return _colorDictionary.contains(colorIndex); }

private:
    std::unordered_map<int, ColorSet> _colorDictionary;
    std::vector<int> _colorOrder;  // set ids in table order
    std::vector<int> _colorIndexList;
    int _currentIndex = 0;
};

}  // namespace game
