#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>

namespace engine {
namespace {
std::atomic<uint64_t> g_nextTextureId{1};

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(math::Clamp01(v) * 255.0f));
}

}  // namespace

// One pass from the decoder's surface to the texture's own pixels (converted on the way when the decoder
// gave another format), into a buffer that is not zeroed first.
std::shared_ptr<Texture> DecodedTexture(void* surface, std::string* error) {
    auto* loaded = static_cast<SDL_Surface*>(surface);
    if (!loaded) {
        if (error) *error = IMG_GetError();
        return nullptr;
    }
    std::shared_ptr<Texture> tex(new Texture(loaded->w, loaded->h, Texture::Unfilled{}));
    SDL_LockSurface(loaded);
    const int converted = SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels, loaded->pitch,
                                            SDL_PIXELFORMAT_RGBA32, tex->Pixels().data(), loaded->w * 4);
    SDL_UnlockSurface(loaded);
    if (converted != 0) {
        // Palettes and other formats SDL cannot convert in one call: through a converted surface.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        if (!rgba) {
            if (error) *error = SDL_GetError();
            SDL_FreeSurface(loaded);
            return nullptr;
        }
        SDL_LockSurface(rgba);
        for (int y = 0; y < rgba->h; ++y)
            std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                        static_cast<size_t>(rgba->w) * 4, tex->Pixels().data() + static_cast<size_t>(y) * rgba->w * 4);
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
    }
    SDL_FreeSurface(loaded);
    return tex;
}

Texture::Texture(int width, int height)
    : _width(std::max(width, 0)),
      _height(std::max(height, 0)),
      _id(g_nextTextureId++),
      _pixels(static_cast<size_t>(_width) * _height * 4, 0) {}

Texture::Texture(int width, int height, Unfilled)
    : _width(std::max(width, 0)), _height(std::max(height, 0)), _id(g_nextTextureId++) {
    _pixels.resize(static_cast<size_t>(_width) * _height * 4);
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path, std::string* error) {
    auto tex = DecodedTexture(IMG_Load(path.c_str()), error);
    if (tex) tex->name = path;
    return tex;
}

std::shared_ptr<Texture> Texture::LoadMemory(const void* data, size_t size, std::string* error) {
    if (!data || size == 0 || size > (64u << 20)) {
        if (error) *error = "empty or oversized image data";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    return DecodedTexture(rw ? IMG_Load_RW(rw, 1) : nullptr, error);
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = [] {
        auto t = std::make_shared<Texture>(1, 1);
        t->SetPixel(0, 0, Color::White());
        t->name = "white";
        return t;
    }();
    return white;
}

Color Texture::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color::Clear();
    const uint8_t* p = _pixels.data() + (static_cast<size_t>(_height - 1 - y) * _width + x) * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    uint8_t* p = _pixels.data() + (static_cast<size_t>(_height - 1 - y) * _width + x) * 4;
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

}  // namespace engine
