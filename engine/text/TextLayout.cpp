/*
 * Turns UTF-8 text into positioned characters inside a rectangle. Parse makes one unit per UTF-16
 * code unit and folds space tags into the unit that follows; Place then has Break compute advances
 * and lines, may even them out with BalanceLines, and writes the quads. Layout runs Place once at
 * a fixed size, or repeatedly under best fit with Fits as the test. PreferredWidth and
 * PreferredHeight run the same path with altered settings. Working buffers are thread-local and
 * reused, so each call overwrites what the last one left in them.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/Utf16.h"

namespace engine {
namespace {

// An index into the units is also the index into the result's characters, which is why both halves
// of a surrogate pair get an entry.
struct Unit {
    char16_t c = 0;
    char32_t code = 0;     // the code point (0 for the second half of a pair)
    float extraEm = 0;     // space tags before this unit, in ems
    float extraUnits = 0;  // ... and in units
};

// The trailing amounts come from tags after the last unit, which have no following unit to carry
// them.
struct Parsed {
    std::vector<Unit> units;
    float trailingEm = 0, trailingUnits = 0;
};

// The no-break space counts as blank for widths and visibility, although no line breaks after it.
bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == 0x3000 || c == 0xA0;
}
// Where a line may break: after any blank but a no-break space, which keeps "50 coins" on one line.
bool BreaksAfter(char16_t c) {
    return IsBlank(c) && c != 0xA0;
}

// "<space=0.97em>" / "<space=12>" / "<space=12px>": true with the value when `tag` (between < and >) is one.
bool ParseSpaceTag(std::u16string_view tag, float* em, float* units) {
    constexpr std::u16string_view kPrefix = u"space=";
    if (tag.substr(0, kPrefix.size()) != kPrefix) return false;
    std::string value;
    for (char16_t ch : tag.substr(kPrefix.size())) {
        if (ch > 127) return false;
        value.push_back(static_cast<char>(ch));
    }
    char* end = nullptr;
    // strtof stops at the first character that is not part of the number, so "0.97em" gives 0.97
    // and leaves "em" as the suffix.
    float v = std::strtof(value.c_str(), &end);
    // Rejects a value without digits, infinities and NaN, and sizes beyond 10000, which would
    // throw the layout far off.
    if (end == value.c_str() || !std::isfinite(v) || std::fabs(v) > 1e4f) return false;
    std::string suffix(end);
    if (suffix == "em")
        *em += v;
    else if (suffix.empty() || suffix == "px")
        *units += v;
    else
        return false;
    return true;
}

void Parse(std::string_view utf8, bool richText, Parsed& out) {
    // Kept between calls: a label that changes every few frames converts into the same buffer.
    thread_local std::u16string text;
    utf16::FromUtf8(utf8, text);
    out.units.clear();
    out.trailingEm = out.trailingUnits = 0;
    float em = 0, units = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (richText && c == u'<') {
            // The closing bracket must come within 39 units. Anything that is not a valid space
            // tag, "<b>" for instance, falls through and is shown as plain text.
            size_t close = text.find(u'>', i + 1);
            if (close != std::u16string::npos && close - i < 40 &&
                ParseSpaceTag(std::u16string_view(text).substr(i + 1, close - i - 1), &em, &units)) {
                i = close;
                continue;
            }
        }
        Unit u;
        u.c = c;
        u.extraEm = em;
        u.extraUnits = units;
        // The pending space now belongs to this unit, so it must not be counted again for the
        // next.
        em = units = 0;
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // D83D DE00 becomes 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The high half carries
            // the code point and any tag space; the low half keeps code 0 and so adds no advance.
            u.code = 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            out.units.push_back(u);
            Unit low;
            low.c = text[++i];
            out.units.push_back(low);
            continue;
        }
        u.code = c;
        out.units.push_back(u);
    }
    out.trailingEm = em;
    out.trailingUnits = units;
}

struct Line {
    int first, last;  // inclusive; last < first for an empty line
};

// Advances at size s, and the greedy line breaks.
void Break(Font& font, const Parsed& p, float s, bool wrap, float width, std::vector<float>& adv,
           std::vector<Line>& lines) {
    // The advances depend on the size but not on the width. Each includes the tag space before the
    // unit and the kerning with its predecessor.
    size_t n = p.units.size();
    adv.resize(n);
    char32_t prev = 0;
    for (size_t i = 0; i < n; ++i) {
        const Unit& u = p.units[i];
        float a = u.extraEm * s + u.extraUnits;
        if (u.code && u.c != u'\n') {
            a += font.Metrics(u.code).advance * s;
            if (prev) a += font.Kerning(prev, u.code) * s;
        }
        adv[i] = a;
        // No kerning is applied across a line feed.
        prev = u.c == u'\n' ? 0 : u.code;
    }
    lines.clear();
    int start = 0, lastSpace = -1;
    float x = 0;
    for (int i = 0; i < static_cast<int>(n); ++i) {
        char16_t c = p.units[i].c;
        if (c == u'\n') {
            lines.push_back({start, i});
            start = i + 1;
            x = 0;
            lastSpace = -1;
            continue;
        }
        // Blanks may hang past the edge without forcing a break. Requiring i > start leaves at
        // least one character on each wrapped line, so a box narrower than a glyph still makes
        // progress.
        if (wrap && !BreaksAfter(c) && x + adv[i] > width + 1e-3f && i > start) {
            if (lastSpace >= start) {
                lines.push_back({start, lastSpace});
                start = lastSpace + 1;
            } else {
                lines.push_back({start, i - 1});
                start = i;
            }
            x = 0;
            lastSpace = -1;
            // Characters already passed move down to the new line, so their width is summed again.
            for (int j = start; j < i; ++j) {
                x += adv[j];
                if (BreaksAfter(p.units[j].c)) lastSpace = j;
            }
        }
        if (BreaksAfter(c)) lastSpace = i;
        x += adv[i];
    }
    // Runs for empty text too, so there is at least one line, possibly empty.
    lines.push_back({start, static_cast<int>(n) - 1});
}

// A wrapped line that ends inside a word: the word was longer than the line.
bool SplitsAWord(const Parsed& p, const std::vector<Line>& lines) {
    // The last line is left out, since it ends with the text and not at a wrap.
    for (size_t l = 0; l + 1 < lines.size(); ++l) {
        const int last = lines[l].last;
        if (last >= lines[l].first && !BreaksAfter(p.units[last].c) && p.units[last].c != u'\n') return true;
    }
    return false;
}

// A centred text that wraps keeps its lines of a like length, so that no word is left alone on the last line:
// the narrowest wrapping width that gives as many lines as the box's width, with no word split.
void BalanceLines(Font& font, const Parsed& p, float s, float width, std::vector<float>& adv,
                  std::vector<Line>& lines) {
    const size_t count = lines.size();
    // If a word is already split at the full width, a narrower one cannot mend it, so the greedy
    // lines stay.
    if (count < 2 || SplitsAWord(p, lines)) return;
    // hi is a width known to keep the line count and the words whole, and lo is one taken not to.
    // From 400 the gap falls below half a unit after ten halvings.
    float lo = 0, hi = width;
    for (int step = 0; step < 12 && hi - lo > 0.5f; ++step) {
        const float mid = (lo + hi) / 2;
        Break(font, p, s, true, mid, adv, lines);
        if (lines.size() == count && !SplitsAWord(p, lines))
            hi = mid;
        else
            lo = mid;
    }
    // The last probe may have been a rejected width, so the lines are rebuilt at the accepted one.
    Break(font, p, s, true, hi, adv, lines);
}

float LineWidth(const Parsed& p, const std::vector<float>& adv, const Line& l, bool last, float trailing) {
    int end = l.last;
    while (end >= l.first && IsBlank(p.units[end].c)) --end;  // trailing blanks do not count
    float w = 0;
    for (int i = l.first; i <= end; ++i) w += adv[i];
    // Trailing tag space counts when the last line does not end in blanks, and also when that line
    // is empty.
    if (last && end == l.last) w += trailing;
    return w;
}

void Place(Font& font, const Parsed& p, const TextSettings& st, float s, TextLayoutResult& out) {
    bool wrap = st.horizontalOverflow == HorizontalWrapMode::Wrap;
    static thread_local std::vector<float> adv;
    static thread_local std::vector<Line> lines;
    Break(font, p, s, wrap, st.rect.width, adv, lines);
    // Relies on the order of TextAnchor, three columns per row: MiddleRight is 5, giving row 1 and
    // column 2.
    int row = static_cast<int>(st.alignment) / 3, col = static_cast<int>(st.alignment) % 3;
    if (wrap && col == 1) BalanceLines(font, p, s, st.rect.width, adv, lines);
    float lineHeight = font.LineSkip() * s * st.lineSpacing;
    float firstHeight = font.LineSkip() * s;
    // Line spacing stretches the steps between lines but not the first line: three lines of height
    // 20 at spacing 1.5 take 20 + 2 * 30 = 80.
    float blockH = lines.empty() ? 0 : firstHeight + lineHeight * static_cast<float>(lines.size() - 1);
    const Rect& r = st.rect;
    // y grows upwards, so this is the block's upper edge and later lines are subtracted from it.
    float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + blockH / 2 : r.yMin() + blockH;
    float trailing = p.trailingEm * s + p.trailingUnits;

    // Not cleared between best-fit probes. That is sound because the lines together cover every
    // unit and the loop below sets every field.
    out.characters.resize(p.units.size());
    out.lines.clear();
    out.fontSizeUsed = s;
    out.width = 0;
    out.height = blockH;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        float w = LineWidth(p, adv, l, li + 1 == lines.size(), trailing);
        out.width = std::max(out.width, w);
        float x = col == 0 ? r.xMin() : col == 1 ? r.center().x - w / 2 : r.xMax() - w;
        float baseline = top - static_cast<float>(li) * lineHeight - font.Ascent() * s;
        // A line whose bottom falls below the box is hidden whole. Its characters still get
        // positions, and it still counts in the height.
        bool cut = st.verticalOverflow == VerticalWrapMode::Truncate &&
                   top - static_cast<float>(li) * lineHeight - firstHeight < r.yMin() - 1e-3f;
        out.lines.push_back({l.first, l.last, w, baseline});
        for (int i = l.first; i <= l.last; ++i) {
            const Unit& u = p.units[i];
            CharInfo& ci = out.characters[i];
            ci.character = u.c;
            ci.line = static_cast<int>(li);
            float pre = u.extraEm * s + u.extraUnits;
            // Tag space moves the pen before the glyph and is taken out of the reported advance,
            // so the origin sits where the glyph starts.
            float pen = x + pre;
            ci.origin = {pen, baseline};
            ci.advance = adv[i] - pre;
            const GlyphMetrics* m = u.code ? &font.Metrics(u.code) : nullptr;
            bool blank = IsBlank(u.c) || !m || !m->provided;
            if (!blank && m->maxX > m->minX) {
                ci.bottomLeft = {pen + m->minX * s, baseline + m->minY * s};
                ci.topRight = {pen + m->maxX * s, baseline + m->maxY * s};
            } else {
                // Blanks, missing glyphs and shapes without width get a box over their advance,
                // from descent to ascent, so they still have usable bounds.
                ci.bottomLeft = {pen, baseline + font.Descent() * s};
                ci.topRight = {pen + ci.advance, baseline + font.Ascent() * s};
            }
            ci.isVisible = !blank && !cut && u.code != 0;
            x += adv[i];
        }
    }
}

bool Fits(const TextLayoutResult& res, const TextSettings& st) {
    if (res.height > st.rect.height + 1e-3f) return false;
    if (res.width > st.rect.width + 1e-3f) return false;
    // A word broken across lines does not fit either: best fit takes a smaller size that keeps it whole.
    if (st.horizontalOverflow == HorizontalWrapMode::Wrap)
        for (size_t l = 1; l < res.lines.size(); ++l) {
            // Looks at the characters on both sides of the line start; two non-blanks mean the
            // break fell inside a word. An empty last line starts at characterCount() and is
            // skipped.
            const int first = res.lines[l].firstChar;
            if (first > 0 && first < res.characterCount() && !IsBlank(res.characters[first - 1].character) &&
                !IsBlank(res.characters[first].character))
                return false;
        }
    return true;
}

}  // namespace

// Uses the same Parse as Layout, so indices into this string match the characters of a layout made
// with the same richText setting.
std::u16string TextLayout::StripTags(std::string_view utf8, bool richText) {
    Parsed p;
    Parse(utf8, richText, p);
    std::u16string out;
    for (const Unit& u : p.units) out.push_back(u.c);
    return out;
}

void TextLayout::Layout(const TextSettings& st, std::string_view utf8, TextLayoutResult& out) {
    // Cleared first so that a missing font yields an empty result instead of the previous text.
    out.characters.clear();
    out.lines.clear();
    out.width = out.height = 0;
    out.fontSizeUsed = st.fontSize;
    std::shared_ptr<Font> font = st.font ? st.font : Font::Default();
    if (!font) return;
    // Parsing does not depend on the size, so best fit parses once for all its probes.
    static thread_local Parsed p;
    Parse(utf8, st.richText, p);
    if (!st.bestFit) {
        Place(*font, p, st, std::max(st.fontSize, 0.0f), out);
        return;
    }
    // The largest whole size in [min, max] that fits; the minimum when none does.
    int lo = static_cast<int>(std::floor(std::max(1.0f, st.minSize)));
    // The upper limit is never below the lower one: a minimum of 10.5 with a maximum of 9 searches
    // size 10 alone.
    int hi = static_cast<int>(std::floor(std::max(st.maxSize, static_cast<float>(lo))));
    int best = lo;
    // Halving assumes that sizes below a fitting one fit too. Between 10 and 40 with 17 the
    // largest fit, it tries 25, 17, 21, 19 and 18, then stops with 17.
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        Place(*font, p, st, static_cast<float>(mid), out);
        if (Fits(out, st)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    // The last probe may have been a size that did not fit, so the chosen one is placed again.
    Place(*font, p, st, static_cast<float>(best), out);
}

float TextLayout::PreferredWidth(const TextSettings& settings, std::string_view utf8) {
    TextSettings st = settings;
    st.bestFit = false;
    // Line feeds still break the text here, so the result is the width of the widest line.
    st.horizontalOverflow = HorizontalWrapMode::Overflow;
    st.verticalOverflow = VerticalWrapMode::Overflow;
    st.alignment = TextAnchor::UpperLeft;
    static thread_local TextLayoutResult r;
    Layout(st, utf8, r);
    return r.width;
}

// The horizontal mode is kept, so the rectangle's width decides the wrapping while its height has
// no effect. With a font available, empty text reports one line's height.
float TextLayout::PreferredHeight(const TextSettings& settings, std::string_view utf8) {
    TextSettings st = settings;
    st.bestFit = false;
    st.verticalOverflow = VerticalWrapMode::Overflow;
    static thread_local TextLayoutResult r;
    Layout(st, utf8, r);
    return r.height;
}

}  // namespace engine
