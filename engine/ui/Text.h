#pragma once
// A text label: lays its text out in its rectangle (engine/text) and draws the glyphs from the font's atlas.
// Settings are plain fields; the layout is redone only when one of them, the text or the rectangle changes.
#include <memory>
#include <optional>
#include <string>

#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
    ENGINE_COMPONENT(Text)
public:
    std::string text;
    std::shared_ptr<Font> font;  // null: Font::Default()
    float fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    float resizeTextMinSize = 10;
    float resizeTextMaxSize = 40;
    bool supportRichText = true;

    void SetText(std::string value) { text = std::move(value); }
    // Lays the text out now (after a change) so that textInfo() is current.
    void ForceMeshUpdate();
    const TextLayoutResult& textInfo();
    // The size the text is drawn at (best fit may shrink it).
    float fontSizeUsed();
    // World centre of shown character `index` (UTF-16 code units, tags removed); nothing when out of range
    // or not drawn.
    std::optional<Vec3> CharacterWorldCentre(int index);

    // Preferred size of any string with this label's settings (the rectangle's width wraps the height).
    Vec2 GetPreferredValues(std::string_view value);
    float preferredWidth() const override;
    float preferredHeight() const override;
    const Texture* mainTexture() const override;

protected:
    void OnPopulateMesh(Mesh& mesh) override;
    uint64_t MeshKey() const override;

private:
    TextSettings Settings() const;
    uint64_t LayoutKey() const;
    void EnsureLayout();

    TextLayoutResult _layout;
    uint64_t _layoutKey = ~0ULL;
    mutable uint64_t _prefKey = ~0ULL;
    mutable Vec2 _preferred{};
    const GlyphAtlas* _atlas = nullptr;
    unsigned _atlasGeneration = 0;
};

}  // namespace engine
