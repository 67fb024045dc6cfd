#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {
namespace {
Uint8 ToByte(float v) {
    return static_cast<Uint8>(std::lround(math::Clamp01(v) * 255.0f));
}

std::vector<SDL_Vertex>& Scratch() {
    static thread_local std::vector<SDL_Vertex> scratch;
    return scratch;
}
}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Renderer* renderer) {
    if (!renderer) return nullptr;
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->_renderer = renderer;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::Software(int width, int height) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        Log::Error("[Render] Bad offscreen size " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(std::string("[Render] Cannot make an offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error(std::string("[Render] Cannot make a software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->_renderer = renderer;
    r->_surface = surface;
    r->_ownsRenderer = true;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return r;
}

SdlRenderer::~SdlRenderer() {
    for (auto& [id, c] : _textures)
        if (c.texture) SDL_DestroyTexture(c.texture);
    if (_ownsRenderer && _renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
}

int SdlRenderer::Width() const {
    if (_frame) return static_cast<int>(_frame->width);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return w;
}

int SdlRenderer::Height() const {
    if (_frame) return static_cast<int>(_frame->height);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return h;
}

void SdlRenderer::BeginFrame(Color clear) {
    _stats = {};
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_RenderSetViewport(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    SDL_RenderClear(_renderer);  // the whole output, the frame's sides too
    if (_frame) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(_renderer, &w, &h);
        // Drawing and clipping are relative to the viewport from here on.
        SDL_Rect viewport{static_cast<int>(_frame->x), h - static_cast<int>(_frame->y + _frame->height),
                          static_cast<int>(_frame->width), static_cast<int>(_frame->height)};
        SDL_RenderSetViewport(_renderer, &viewport);
    }
}

void SdlRenderer::SetClip(const std::optional<Rect>& r) {
    ++_stats.clipChanges;
    if (!r) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    int h = Height();
    int x0 = static_cast<int>(std::floor(r->xMin())), x1 = static_cast<int>(std::ceil(r->xMax()));
    int y0 = static_cast<int>(std::floor(r->yMin())), y1 = static_cast<int>(std::ceil(r->yMax()));
    SDL_Rect clip{x0, h - y1, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (clip.w == 0 || clip.h == 0) clip = {-1, -1, 1, 1};  // an empty clip must hide everything, not nothing
    SDL_RenderSetClipRect(_renderer, &clip);
}

SDL_Texture* SdlRenderer::Upload(const Texture* texture) {
    if (!texture || texture->Width() == 0 || texture->Height() == 0) return nullptr;
    Cached& c = _textures[texture->Id()];
    if (c.texture && c.version == texture->Version() && !c.owner.expired()) return c.texture;
    if (!c.texture) {
        c.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture->Width(),
                                      texture->Height());
        if (!c.texture) return nullptr;
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_UpdateTexture(c.texture, nullptr, texture->Pixels().data(), texture->Width() * 4);
    c.version = texture->Version();
    c.owner = texture->weak_from_this();
    return c.texture;
}

namespace {
// SDL's software triangle filler crashes on large pictures (a 1080 x 1920 background drawn at half size is
// enough): an axis-aligned quad of one colour that shows a large region of its texture, corners on texture
// pixels, is drawn as a plain copy instead. Small regions stay geometry (the copy loses huge enlargements).
bool CopyQuad(SDL_Renderer* renderer, SDL_Texture* tex, int tw, int th, const std::vector<SDL_Vertex>& v,
              const int* indices, int indexCount) {
    if (!tex || v.size() != 4 || indexCount != 6) return false;
    for (int i = 0; i < 6; ++i)
        if (indices[i] < 0 || indices[i] > 3) return false;
    const SDL_Color c = v[0].color;
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (const auto& p : v) {
        if (p.color.r != c.r || p.color.g != c.g || p.color.b != c.b || p.color.a != c.a) return false;
        x0 = std::min(x0, p.position.x), x1 = std::max(x1, p.position.x);
        y0 = std::min(y0, p.position.y), y1 = std::max(y1, p.position.y);
    }
    if (x1 - x0 < 1 || y1 - y0 < 1) return false;
    // Each corner's uv, by side: every vertex must sit on a corner, the u of a side shared.
    float uL = -1, uR = -1, vT = -1, vB = -1;
    auto same = [](float& slot, float value) {
        if (slot < 0) slot = value;
        return std::fabs(slot - value) < 1e-5f;
    };
    for (const auto& p : v) {
        bool left = p.position.x == x0, right = p.position.x == x1, top = p.position.y == y0,
             bottom = p.position.y == y1;
        if ((!left && !right) || (!top && !bottom)) return false;
        if (!same(left ? uL : uR, p.tex_coord.x) || !same(top ? vT : vB, p.tex_coord.y)) return false;
    }
    auto pixel = [](float uv, int size, float* out) {
        *out = uv * static_cast<float>(size);
        return uv >= 0 && uv <= 1 && std::fabs(*out - std::round(*out)) < 0.01f;
    };
    float sl, sr, st, sb;
    if (!pixel(uL, tw, &sl) || !pixel(uR, tw, &sr) || !pixel(vT, th, &st) || !pixel(vB, th, &sb)) return false;
    SDL_Rect src{static_cast<int>(std::round(std::min(sl, sr))), static_cast<int>(std::round(std::min(st, sb))),
                 static_cast<int>(std::round(std::fabs(sr - sl))), static_cast<int>(std::round(std::fabs(sb - st)))};
    // Small pictures drawn small go through the triangle filler; anything drawn large is a copy (the
    // software filler crashes on large triangles).
    const bool large = src.w > 512 || src.h > 512 || x1 - x0 > 512 || y1 - y0 > 512;
    if (src.w <= 0 || src.h <= 0 || !large) return false;
    int flip = (sr < sl ? SDL_FLIP_HORIZONTAL : 0) | (sb < st ? SDL_FLIP_VERTICAL : 0);
    SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_RenderCopyExF(renderer, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    return true;
}
// SDL draws a quad whose corners make an axis-aligned rectangle as a copy of the texture's bounding rectangle,
// which loses a quarter turn (a texture whose u runs down the screen, as in an image rotated by 90 degrees).
bool QuarterTurned(const std::vector<SDL_Vertex>& v, int indexCount) {
    if (v.size() != 4 || indexCount != 6) return false;
    for (size_t i = 0; i < 4; ++i)
        for (size_t j = i + 1; j < 4; ++j)
            if (v[i].position.x == v[j].position.x && v[i].tex_coord.x != v[j].tex_coord.x) {
                // Two corners on one vertical edge with different u: u changes along y.
                for (const auto& p : v)
                    if (p.position.x != v[0].position.x && p.position.y != v[0].position.y) return true;
                return false;
            }
    return false;
}
}  // namespace

void SdlRenderer::DrawGeometry(SDL_Texture* tex, const std::vector<SDL_Vertex>& v, const int* indices, int indexCount,
                               bool oneTriangleAtATime) {
    if (!_surface && !oneTriangleAtATime) {
        SDL_RenderGeometry(_renderer, tex, v.data(), static_cast<int>(v.size()), indices, indexCount);
        return;
    }
    // Off screen SDL draws a textured axis-aligned quad whose texture is turned (a line bar standing
    // upright) sheared; one triangle at a time it draws what it is given. A single triangle is never taken
    // for a rectangle either, which keeps a quarter-turned quad turned on screen. Each call gets only its
    // triangle's three vertices: SDL converts every vertex it is handed, and a text's whole mesh handed
    // with each of its triangles made a frame cost the square of its glyphs.
    const int count = static_cast<int>(v.size());
    for (int i = 0; i + 2 < indexCount; i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        const SDL_Vertex triangle[3] = {v[static_cast<size_t>(a)], v[static_cast<size_t>(b)],
                                        v[static_cast<size_t>(c)]};
        SDL_RenderGeometry(_renderer, tex, triangle, 3, nullptr, 0);
    }
}

void SdlRenderer::DrawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    SDL_Texture* tex = Upload(texture);
    float h = static_cast<float>(Height());
    auto& out = Scratch();
    out.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        // Snapped to 1/64 px: SDL turns axis-aligned quads into copies with truncated integer sizes, and a
        // 0.99998 px tall border would vanish.
        out[i].position = {std::round(v.position.x * 64) / 64, std::round((h - v.position.y) * 64) / 64};
        out[i].color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
        out[i].tex_coord = {v.uv.x, 1.0f - v.uv.y};
    }
    const bool turned = QuarterTurned(out, indexCount);
    if (turned || !CopyQuad(_renderer, tex, texture ? texture->Width() : 0, texture ? texture->Height() : 0, out,
                            indices, indexCount))
        DrawGeometry(tex, out, indices, indexCount, turned);
    ++_stats.drawCalls;
    _stats.triangles += indexCount / 3;
}

void SdlRenderer::EndFrame() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second.owner.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
    if (!_surface)
        SDL_RenderPresent(_renderer);
    else
        SDL_RenderFlush(_renderer);
}

bool SdlRenderer::SavePng(const std::string& file) {
    if (!_surface) {
        // The window: read its pixels back into a surface first.
        int w = Width(), h = Height();
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!shot) return false;
        bool ok = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0 &&
                  IMG_SavePNG(shot, file.c_str()) == 0;
        SDL_FreeSurface(shot);
        return ok;
    }
    SDL_RenderFlush(_renderer);
    if (IMG_SavePNG(_surface, file.c_str()) != 0) {
        Log::Error("[Render] Cannot write " + file + ": " + IMG_GetError());
        return false;
    }
    return true;
}

bool SdlRenderer::SavePngStrip(const std::vector<std::string>& frames, const std::string& file, float scale) {
    std::vector<SDL_Surface*> pictures;
    int width = 0, height = 0;
    bool ok = !frames.empty() && scale > 0;
    for (const std::string& f : frames) {
        SDL_Surface* s = ok ? IMG_Load(f.c_str()) : nullptr;
        if (!s) {
            if (ok) Log::Error("[Render] Cannot read " + f + ": " + IMG_GetError());
            ok = false;
            continue;
        }
        pictures.push_back(s);
        width += static_cast<int>(static_cast<float>(s->w) * scale);
        height = std::max(height, static_cast<int>(static_cast<float>(s->h) * scale));
    }
    SDL_Surface* strip = ok ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32) : nullptr;
    if (strip) {
        int x = 0;
        for (SDL_Surface* s : pictures) {
            SDL_Rect to{x, 0, static_cast<int>(static_cast<float>(s->w) * scale),
                        static_cast<int>(static_cast<float>(s->h) * scale)};
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            ok = SDL_BlitScaled(s, nullptr, strip, &to) == 0 && ok;
            x += to.w;
        }
        if (ok && IMG_SavePNG(strip, file.c_str()) != 0) {
            Log::Error("[Render] Cannot write " + file + ": " + IMG_GetError());
            ok = false;
        }
        SDL_FreeSurface(strip);
    } else {
        ok = false;
    }
    for (SDL_Surface* s : pictures) SDL_FreeSurface(s);
    return ok;
}

Color SdlRenderer::ReadPixel(int x, int y) const {
    if (!_surface || x < 0 || y < 0 || x >= _surface->w || y >= _surface->h) return Color::Clear();
    SDL_RenderFlush(_renderer);
    const Uint8* p = static_cast<const Uint8*>(_surface->pixels) +
                     static_cast<size_t>(_surface->h - 1 - y) * _surface->pitch + static_cast<size_t>(x) * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

}  // namespace engine
