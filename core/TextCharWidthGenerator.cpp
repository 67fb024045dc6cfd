/*
 * Adds up a word's width from single-character measurements, each laid out once per font size and
 * then served from a map. SetTextSize picks the map that later calls read and fill; without it,
 * the first measurement falls back to the size in the settings.
 */
#include "core/TextCharWidthGenerator.h"

#include <cmath>

#include "core/D.h"
#include "engine/base/Utf16.h"

namespace game {

TextCharWidthGenerator::TextCharWidthGenerator(const engine::TextSettings& textGenerationSettings,
                                               float textPixelPerUnit)
    : _textGenerationSettings(textGenerationSettings), _textPixelPerUnit(textPixelPerUnit) {
    _textGenerationSettings.bestFit = false;
    if (!(std::isfinite(_textPixelPerUnit) && _textPixelPerUnit > 0)) {
        // A zero divisor would turn every width into infinity.
        D::Error("[TextCharWidthGenerator] bad pixels per unit {0}, using 1", textPixelPerUnit);
        _textPixelPerUnit = 1;
    }
}

void TextCharWidthGenerator::SetTextSize(int fontSize) {
    _fontSize = fontSize;
    // Entries of a std::map do not move when others are added, so this pointer stays valid as
    // sizes accumulate.
    _currentDictionary = &_dictionaryCache[fontSize];
}

float TextCharWidthGenerator::GenerateCharWidth(char16_t letter) {
    if (!_currentDictionary) {
        // The caches are keyed by whole sizes, so 27.6 is measured as 28.
        const int size = static_cast<int>(std::lround(_textGenerationSettings.fontSize));
        D::Error("[TextCharWidthGenerator] no text size set, measuring at {0}", size);
        SetTextSize(size);
    }
    auto it = _currentDictionary->find(letter);
    if (it != _currentDictionary->end()) return it->second;
    // SetTextSize only records the size, so it is applied here before measuring.
    _textGenerationSettings.fontSize = static_cast<float>(_fontSize);
    const std::string one = engine::utf16::ToUtf8(std::u16string_view(&letter, 1));
    const float width = engine::TextLayout::PreferredWidth(_textGenerationSettings, one) / _textPixelPerUnit;
    // Stores the width already divided, so a hit needs no further work.
    _currentDictionary->emplace(letter, width);
    return width;
}

float TextCharWidthGenerator::GenerateWordWidth(std::string_view word) {
    if (word.empty()) return 0;
    float sum = 0;
    for (char16_t c : engine::utf16::FromUtf8(word)) sum += GenerateCharWidth(c);
    return sum;
}

}  // namespace game
