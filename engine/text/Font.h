#pragma once
// A font file at every size. Layout reads metrics measured once at a base size and scaled linearly, so
// measuring needs no display and no per-size work; drawing rasterises glyphs into an atlas per pixel size.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Texture.h"

struct _TTF_Font;

namespace engine {

struct GlyphMetrics {
    float advance = 0;  // in units of the font size (1 = one em)
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool provided = false;
};

// Glyphs of one pixel size, packed on shelves into one texture.
struct AtlasGlyph {
    Rect pixels;    // in the atlas, y from the bottom row
    float top = 0;  // cell top above the baseline, pixels
    bool ok = false;
};

class GlyphAtlas {
public:
    const Texture* texture() const { return _texture.get(); }
    // Raised when the atlas grows (every uv moves).
    unsigned Generation() const { return _generation; }
    int PixelSize() const { return _pixelSize; }

private:
    friend class Font;
    std::shared_ptr<Texture> _texture;
    std::unordered_map<char32_t, AtlasGlyph> _glyphs;
    _TTF_Font* _ttf = nullptr;
    int _pixelSize = 0;
    int _shelfX = 0, _shelfY = 0, _shelfH = 0;  // from the top-left, SDL style
    unsigned _generation = 0;
};

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Cached by path; null, with an error logged, when the file cannot be opened as a font. A relative path
    // names a font of the game's own data (the streaming-assets folder, e.g. "Fonts/Comfortaa-Bold.ttf");
    // a path that climbs out of it is refused.
    static std::shared_ptr<Font> Load(const std::string& path);
    // The body face of the game's data (kBodyFont), or the font given by SetDefaultPath. Never a system
    // font: the game draws from its own data only.
    static std::shared_ptr<Font> Default();
    static void SetDefaultPath(std::string path);
    // The faces the build copies into the data folder.
    static constexpr const char* kBodyFont = "Fonts/NotoSans-Regular.ttf";
    static constexpr const char* kBodyBoldFont = "Fonts/NotoSans-Bold.ttf";
    static constexpr const char* kTitleFont = "Fonts/Comfortaa-Bold.ttf";
    static constexpr const char* kTitleRegularFont = "Fonts/Comfortaa-Regular.ttf";
    // The files of every font opened so far (checks that nothing comes from outside the data folder).
    static std::vector<std::string> OpenedFiles();

    // The path it was loaded by (templates write it back).
    const std::string& Path() const { return _path; }
    // The file actually opened.
    const std::string& File() const { return _file; }
    // Per em (multiply by the font size).
    const GlyphMetrics& Metrics(char32_t c);
    float Kerning(char32_t a, char32_t b);
    float Ascent() const { return _ascent; }
    float Descent() const { return _descent; }  // negative
    float LineSkip() const { return _lineSkip; }

    GlyphAtlas& AtlasFor(int pixelSize);
    // Rasterises on first use; `ok` false for glyphs the font lacks.
    const AtlasGlyph& Glyph(GlyphAtlas& atlas, char32_t c);

private:
    Font() = default;
    static constexpr int kBaseSize = 128;
    std::string _path;
    std::string _file;
    _TTF_Font* _base = nullptr;
    float _ascent = 0, _descent = 0, _lineSkip = 0;
    std::unordered_map<char32_t, GlyphMetrics> _metrics;
    std::map<int, std::unique_ptr<GlyphAtlas>> _atlases;
};

}  // namespace engine
