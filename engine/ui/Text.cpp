/*
 * Turns a label's fields and rectangle into glyph quads, finding changes by comparing hash keys
 * because the fields are public and raise no notice when written. LayoutKey covers what the layout
 * depends on; the layout and the preferred sizes each remember the key they were computed under.
 * MeshKey adds the atlas generation, and OnPopulateMesh builds the quads from the stored layout.
 */
#include "engine/ui/Text.h"

#include <cmath>
#include <functional>

#include "engine/object/ComponentFactory.h"
#include "engine/object/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Text);

// A setting added here needs a place in LayoutKey as well, or a change to it would leave the old
// layout standing.
TextSettings Text::Settings() const {
    TextSettings st;
    st.font = font ? font : Font::Default();
    st.fontSize = fontSize;
    st.lineSpacing = lineSpacing;
    st.alignment = alignment;
    st.horizontalOverflow = horizontalOverflow;
    st.verticalOverflow = verticalOverflow;
    st.richText = supportRichText;
    st.bestFit = resizeTextForBestFit;
    st.minSize = resizeTextMinSize;
    st.maxSize = resizeTextMaxSize;
    st.rect = rectTransform() ? rectTransform()->rect() : Rect{};
    return st;
}

uint64_t Text::LayoutKey() const {
    uint64_t h = std::hash<std::string_view>{}(text);
    h = Mix(h, reinterpret_cast<uintptr_t>(font.get()));
    h = Mix(h, Bits(fontSize));
    // Packs small settings into one word: alignment in bits 0 to 3, then one bit each from 4 to 7.
    // An enum that outgrew its bits would run into its neighbour.
    h = Mix(h, static_cast<uint64_t>(alignment) | static_cast<uint64_t>(horizontalOverflow) << 4 |
                   static_cast<uint64_t>(verticalOverflow) << 5 | static_cast<uint64_t>(resizeTextForBestFit) << 6 |
                   static_cast<uint64_t>(supportRichText) << 7);
    h = Mix(h, Bits(lineSpacing));
    // The shift keeps equal sizes from cancelling out: a plain XOR would give 0 for 20 and 20 and
    // also for 30 and 30.
    h = Mix(h, Bits(resizeTextMinSize) ^ (Bits(resizeTextMaxSize) << 1));
    Rect r = rectTransform() ? rectTransform()->rect() : Rect{};
    h = Mix(h, Bits(r.width) ^ (Bits(r.height) << 3));
    h = Mix(h, Bits(r.x) ^ (Bits(r.y) << 3));
    return h;
}

void Text::EnsureLayout() {
    uint64_t key = LayoutKey();
    if (key == _layoutKey) return;
    TextLayout::Layout(Settings(), text, _layout);
    _layoutKey = key;
}

void Text::ForceMeshUpdate() {
    EnsureLayout();
    SetVerticesDirty();
}

// Returns the member itself, so the next relayout overwrites what the reference shows.
const TextLayoutResult& Text::textInfo() {
    EnsureLayout();
    return _layout;
}

float Text::fontSizeUsed() {
    return textInfo().fontSizeUsed;
}

std::optional<Vec3> Text::CharacterWorldCentre(int index) {
    const TextLayoutResult& info = textInfo();
    if (index < 0 || index >= info.characterCount() || !info.characters[index].isVisible) return std::nullopt;
    // The transform works in the plane; depth is taken from the node.
    Vec2 w = GetNode()->TransformPoint(info.characters[index].Centre());
    return Vec3{w.x, w.y, GetNode()->Position().z};
}

Vec2 Text::GetPreferredValues(std::string_view value) {
    TextSettings st = Settings();
    return {TextLayout::PreferredWidth(st, value), TextLayout::PreferredHeight(st, value)};
}

// Measures both sizes under one key, kept apart from _layoutKey because measuring does not touch
// the stored layout.
float Text::preferredWidth() const {
    uint64_t key = LayoutKey();
    if (key != _prefKey) {
        TextSettings st = Settings();
        _preferred = {TextLayout::PreferredWidth(st, text), TextLayout::PreferredHeight(st, text)};
        _prefKey = key;
    }
    return _preferred.x;
}

float Text::preferredHeight() const {
    // Called for its side effect: it refreshes _preferred, y included, when the key has moved.
    preferredWidth();
    return _preferred.y;
}

uint64_t Text::MeshKey() const {
    // The added 7 tells an atlas at generation 0 from no atlas at all. Populating sets _atlas, so
    // the key can differ before and after a first build.
    return Mix(LayoutKey(), _atlas ? _atlas->Generation() * 31 + 7 : 0);
}

const Texture* Text::mainTexture() const {
    return _atlas ? _atlas->texture() : nullptr;
}

void Text::OnPopulateMesh(Mesh& mesh) {
    EnsureLayout();
    std::shared_ptr<Font> f = font ? font : Font::Default();
    // Cleared before the early return, so that a label with nothing to draw reports no texture.
    _atlas = nullptr;
    if (!f || _layout.characters.empty()) return;
    // Glyphs are rasterised at the drawn size in reference pixels.
    int px = static_cast<int>(std::lround(std::clamp(_layout.fontSizeUsed, 4.0f, 256.0f)));
    GlyphAtlas& atlas = f->AtlasFor(px);
    // Makes up for rounding and clamping of the raster size: with an atlas at 14 pixels and a used
    // size of 14.4, k is about 1.029.
    float k = _layout.fontSizeUsed / static_cast<float>(atlas.PixelSize());
    // Rasterise first: the atlas may grow, which moves every uv.
    for (const CharInfo& ci : _layout.characters)
        if (ci.isVisible && (ci.character < 0xD800 || ci.character > 0xDFFF)) f->Glyph(atlas, ci.character);
    for (const CharInfo& ci : _layout.characters) {
        if (!ci.isVisible) continue;
        char32_t code = ci.character;
        if (code >= 0xD800 && code <= 0xDFFF) continue;  // pairs: drawn from their first unit's metrics only
        const AtlasGlyph& g = f->Glyph(atlas, code);
        if (!g.ok) continue;
        // y grows upwards: at origin.y 10 with k = 1, a glyph with top 12 and height 15 spans from
        // 22 down to 7, reaching 3 below its origin.
        float top = ci.origin.y + g.top * k;
        Vec2 p0{ci.origin.x, top - g.pixels.height * k};
        Vec2 p1{ci.origin.x + g.pixels.width * k, top};
        float tw = static_cast<float>(atlas.texture()->Width()), th = static_cast<float>(atlas.texture()->Height());
        mesh.AddQuad(p0, p1, {g.pixels.x / tw, g.pixels.y / th}, {g.pixels.xMax() / tw, g.pixels.yMax() / th});
    }
    // From here on MeshKey follows this atlas, so a later rise in its generation changes the
    // label's key.
    _atlas = &atlas;
    _atlasGeneration = atlas.Generation();
}

}  // namespace engine
