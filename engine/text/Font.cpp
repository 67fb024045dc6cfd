/*
 * Opens fonts through SDL_ttf and serves them in two forms: em-relative metrics for layout and
 * rasterised glyph atlases for drawing. Load resolves a path, opens the file at a fixed base size
 * and puts the Font in a process-wide cache, which Default and OpenedFiles read too. Metrics and
 * Kerning measure with that base handle and divide by its size. For drawing, AtlasFor opens the
 * same file again at a pixel size, and Glyph packs each character into that atlas on first
 * request.
 */
#include "engine/text/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/io/Paths.h"

namespace engine {
namespace {
// An empty string here means no override, and Default then falls back to kBodyFont.
std::string& DefaultPath() {
    static std::string path;
    return path;
}
// Fonts are few and reopening one is slow: they stay for the run.
std::map<std::string, std::shared_ptr<Font>>& Cache() {
    static std::map<std::string, std::shared_ptr<Font>> cache;
    return cache;
}
// Started on demand by the first Load. A failure is not remembered, so the next Load tries again.
bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        Log::Error(std::string("[Font] Cannot start the font library: ") + TTF_GetError());
        return false;
    }
    return true;
}
// Side lengths in pixels. An atlas stays square and doubles from 512 through 1024 and 2048 to
// 4096, so it grows at most three times.
constexpr int kAtlasStart = 512;
constexpr int kAtlasMax = 4096;
}  // namespace

// The atlases hold bare handles and have no destructor of their own, so the Font closes them. A
// handle is null when opening the file at that size failed.
Font::~Font() {
    for (auto& [size, atlas] : _atlases)
        if (atlas->_ttf) TTF_CloseFont(atlas->_ttf);
    if (_base) TTF_CloseFont(_base);
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
    auto& cache = Cache();
    // The key is the path as the caller spelt it. Failed loads are not stored, so asking again for
    // a missing font tries the disk again.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    if (path.empty()) return nullptr;
    std::string file = path;
    // A path starting with a slash is opened as given. Otherwise whole components are compared
    // with "..", so "a..b.ttf" passes while "Fonts/../x.ttf" is refused.
    if (path[0] != '/') {
        // A font of the game's data: resolved once, so later changes of the data folder keep it.
        for (const auto& part : std::filesystem::path(path))
            if (part == "..") {
                Log::Error("[Font] Refusing a path outside the data folder: " + path);
                return nullptr;
            }
        file = Paths::Join(Paths::StreamingAssetsPath(), path);
    }
    if (!EnsureTtf()) return nullptr;
    TTF_Font* base = TTF_OpenFont(file.c_str(), kBaseSize);
    if (!base) {
        Log::Error("[Font] Cannot open " + file + ": " + TTF_GetError());
        return nullptr;
    }
    // The constructor is private, which rules out std::make_shared.
    std::shared_ptr<Font> f(new Font());
    f->_path = path;
    f->_file = file;
    f->_base = base;
    TTF_SetFontKerning(base, 1);
    // Pixels at the base size become ems: an ascent of 96 at size 128 is stored as 0.75.
    f->_ascent = static_cast<float>(TTF_FontAscent(base)) / kBaseSize;
    f->_descent = static_cast<float>(TTF_FontDescent(base)) / kBaseSize;
    f->_lineSkip = static_cast<float>(TTF_FontLineSkip(base)) / kBaseSize;
    cache[path] = f;
    return f;
}

void Font::SetDefaultPath(std::string path) {
    DefaultPath() = std::move(path);
}

std::shared_ptr<Font> Font::Default() {
    // Made once: every text layout asks for the default face, and must not build a path to ask.
    static const std::string kBody(kBodyFont);
    // Both branches are existing strings, so the reference binds without a copy.
    const std::string& path = DefaultPath().empty() ? kBody : DefaultPath();
    if (auto it = Cache().find(path); it != Cache().end()) return it->second;
    // Limits the message below to once per run, whatever the default path is changed to later.
    static bool reported = false;
    auto f = Load(path);
    if (!f && !reported) {
        reported = true;
        Log::Error("[Font] The default face " + path + " is missing from the data folder; texts are not drawn");
    }
    return f;
}

std::vector<std::string> Font::OpenedFiles() {
    std::vector<std::string> out;
    for (const auto& [path, font] : Cache()) out.push_back(font->_file);
    return out;
}

// Results are remembered per code point, missing glyphs included. The returned reference survives
// later insertions, because unordered_map does not move its elements.
const GlyphMetrics& Font::Metrics(char32_t c) {
    auto it = _metrics.find(c);
    if (it != _metrics.end()) return it->second;
    GlyphMetrics m;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    if (TTF_GlyphIsProvided32(_base, c) && TTF_GlyphMetrics32(_base, c, &minx, &maxx, &miny, &maxy, &adv) == 0) {
        float k = 1.0f / kBaseSize;
        // Scales from base pixels to ems: an advance of 64 becomes 0.5.
        m = {adv * k, minx * k, maxx * k, miny * k, maxy * k, true};
    } else if (c != U'\n') {
        // Missing glyphs take the advance of the replacement box so texts keep their shape.
        int a = 0;
        // `provided` stays false here, so layout reserves the width but marks the character as not
        // visible.
        if (TTF_GlyphMetrics32(_base, 0xFFFD, &minx, &maxx, &miny, &maxy, &a) == 0) adv = a;
        m.advance = adv / static_cast<float>(kBaseSize);
    }
    return _metrics.emplace(c, m).first->second;
}

float Font::Kerning(char32_t a, char32_t b) {
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(_base, a, b)) / kBaseSize;
}

GlyphAtlas& Font::AtlasFor(int pixelSize) {
    // Sizes outside the range share the atlas at its end: 2 gives 4 and 300 gives 256. PixelSize()
    // tells the size really used.
    pixelSize = std::clamp(pixelSize, 4, 256);
    auto& slot = _atlases[pixelSize];
    if (!slot) {
        slot = std::make_unique<GlyphAtlas>();
        slot->_pixelSize = pixelSize;
        // If this fails the slot is kept with a null handle, and Glyph then answers `ok` false for
        // every character in it.
        slot->_ttf = TTF_OpenFont(_file.c_str(), pixelSize);
        if (slot->_ttf) TTF_SetFontKerning(slot->_ttf, 1);
        slot->_texture = std::make_shared<Texture>(kAtlasStart, kAtlasStart);
        slot->_texture->name = _path + "@" + std::to_string(pixelSize);
    }
    return *slot;
}

const AtlasGlyph& Font::Glyph(GlyphAtlas& atlas, char32_t c) {
    auto it = atlas._glyphs.find(c);
    if (it != atlas._glyphs.end()) return it->second;
    AtlasGlyph g;
    SDL_Surface* raw = atlas._ttf && TTF_GlyphIsProvided32(atlas._ttf, c)
                           ? TTF_RenderGlyph32_Blended(atlas._ttf, c, SDL_Color{255, 255, 255, 255})
                           : nullptr;
    // RGBA32 fixes the byte order to R, G, B, A on any platform, matching the four bytes per pixel
    // copied below.
    SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    if (s && s->w > 0 && s->h > 0) {
        const int pad = 1;
        // Shelf packing; the atlas doubles (keeping what it holds) when it runs out.
        while (true) {
            Texture& tex = *atlas._texture;
            // With a width of 512 and the shelf at 490, a glyph 30 wide needs 521, so it starts a
            // new shelf below the tallest glyph of this one.
            if (atlas._shelfX + s->w + pad > tex.Width()) {
                atlas._shelfX = 0;
                atlas._shelfY += atlas._shelfH + pad;
                atlas._shelfH = 0;
            }
            if (atlas._shelfY + s->h + pad <= tex.Height()) break;
            if (tex.Width() >= kAtlasMax) {
                atlas._shelfY = tex.Height();  // full for good: further glyphs are not drawn
                break;
            }
            auto bigger = std::make_shared<Texture>(tex.Width() * 2, tex.Height() * 2);
            // Rows are copied singly because the stride doubles: row 1 starts at byte 2048 in a
            // 512 texture but at 4096 in a 1024 one.
            for (int y = 0; y < tex.Height(); ++y)
                std::memcpy(bigger->Pixels().data() + static_cast<size_t>(y) * bigger->Width() * 4,
                            tex.Pixels().data() + static_cast<size_t>(y) * tex.Width() * 4,
                            static_cast<size_t>(tex.Width()) * 4);
            bigger->name = tex.name;
            // Pixel rects were kept from the top; re-express them from the new bottom.
            for (auto& [ch, old] : atlas._glyphs) old.pixels.y += static_cast<float>(bigger->Height() - tex.Height());
            // This may free the old texture, so `tex` must not be used after it. Holders of a
            // texture() pointer have to fetch it again once Generation() changes.
            atlas._texture = bigger;
            ++atlas._generation;
        }
        Texture& tex = *atlas._texture;
        if (atlas._shelfY + s->h + pad <= tex.Height()) {
            SDL_LockSurface(s);
            // The surface's pitch may exceed its width times four, so each row is addressed
            // through it.
            for (int y = 0; y < s->h; ++y)
                std::memcpy(
                    tex.Pixels().data() + (static_cast<size_t>(atlas._shelfY + y) * tex.Width() + atlas._shelfX) * 4,
                    static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                    static_cast<size_t>(s->w) * 4);
            SDL_UnlockSurface(s);
            tex.MarkChanged();
            // Flips y to count from the bottom: a glyph 40 high at shelf 0 of a 512 atlas gets y
            // 472.
            g.pixels = {static_cast<float>(atlas._shelfX), static_cast<float>(tex.Height() - atlas._shelfY - s->h),
                        static_cast<float>(s->w), static_cast<float>(s->h)};
            g.top = static_cast<float>(TTF_FontAscent(atlas._ttf));
            g.ok = true;
            atlas._shelfX += s->w + pad;
            atlas._shelfH = std::max(atlas._shelfH, s->h);
        }
    }
    if (s) SDL_FreeSurface(s);
    // Failures are stored as well, so a glyph that is missing or found no room is not rendered
    // again.
    return atlas._glyphs.emplace(c, g).first->second;
}

}  // namespace engine
