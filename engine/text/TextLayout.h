#pragma once
// Lays a text out in a rectangle: alignment, wrapping (a centred text that wraps keeps its lines of a like
// length), line spacing, best fit with a minimum size and the rich-text space tag (<space=0.97em>, <space=12>
// in units). Gives the preferred size and, per UTF-16 code
// unit of the shown text (tags removed), the character's quad, centre and visibility.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/text/Font.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    std::shared_ptr<Font> font;
    float fontSize = 14;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool richText = true;
    bool bestFit = false;
    float minSize = 10, maxSize = 40;
    Rect rect{};  // the box, in the same units as the font size
};

struct CharInfo {
    char16_t character = 0;
    Vec2 bottomLeft{}, topRight{};  // glyph bounds (a blank's advance box)
    Vec2 origin{};                  // pen position on the baseline
    float advance = 0;
    int line = 0;
    bool isVisible = false;  // drawn: not a blank, not cut off, the font has it
    Vec2 Centre() const { return (bottomLeft + topRight) * 0.5f; }
};

struct LineInfo {
    int firstChar = 0, lastChar = -1;  // inclusive
    float width = 0;
    float baseline = 0;
};

struct TextLayoutResult {
    std::vector<CharInfo> characters;
    std::vector<LineInfo> lines;
    float fontSizeUsed = 0;
    float width = 0, height = 0;  // of the laid-out block
    int characterCount() const { return static_cast<int>(characters.size()); }
};

class TextLayout {
public:
    static void Layout(const TextSettings& settings, std::string_view utf8, TextLayoutResult& out);
    // Unwrapped width and the height wrapped at the settings' rect width, at the settings' font size
    // (best fit off), as layout elements report them.
    static float PreferredWidth(const TextSettings& settings, std::string_view utf8);
    static float PreferredHeight(const TextSettings& settings, std::string_view utf8);
    // The text without rich-text tags, as UTF-16.
    static std::u16string StripTags(std::string_view utf8, bool richText);
};

}  // namespace engine
