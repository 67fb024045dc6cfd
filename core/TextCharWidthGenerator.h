#pragma once
// Measures the width of words from cached per-character widths, one cache per font size. Kerning between
// characters is not taken into account.
#include <map>
#include <string_view>
#include <unordered_map>

#include "engine/text/TextLayout.h"

namespace game {

class TextCharWidthGenerator {
public:
    // Copies the settings with best fit off; widths are divided by `textPixelPerUnit`.
    TextCharWidthGenerator(const engine::TextSettings& textGenerationSettings, float textPixelPerUnit);

    // Selects the cache of a font size, making an empty one for a new size.
    void SetTextSize(int fontSize);
    // Width of one UTF-16 code unit at the current size.
    float GenerateCharWidth(char16_t letter);
    // Sum over the word's UTF-16 code units; an empty word gives 0.
    float GenerateWordWidth(std::string_view word);

    size_t CachedCount() const { return _currentDictionary ? _currentDictionary->size() : 0; }

private:
    engine::TextSettings _textGenerationSettings;
    float _textPixelPerUnit = 1;
    int _fontSize = 0;
    std::map<int, std::unordered_map<char16_t, float>> _dictionaryCache;
    std::unordered_map<char16_t, float>* _currentDictionary = nullptr;
};

}  // namespace game
