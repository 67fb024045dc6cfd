/*
 * Makes textures from image files, from encoded bytes and from nothing, and reads and writes their
 * pixels. A load goes from an SDL_image surface through DecodedTexture and FillFromSurface into a
 * tightly packed RGBA buffer. A PNG loaded deferred takes its size from the header and keeps its
 * bytes; the first call of Pixels(), from PixelAt or a renderer, sends them through DecodeNow.
 * Loads that know a name add to one process-wide count of decodes, guarded by a mutex.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

#include "engine/base/Log.h"

namespace engine {
namespace {
// Ids start at 1 and are not handed out twice, so a renderer's cache keyed by id cannot take a new
// texture for a dead one.
std::atomic<uint64_t> g_nextTextureId{1};

struct DecodeRecord {
    std::mutex mutex;
    // The transparent comparator lets a string_view be looked up without building a string.
    std::map<std::string, uint64_t, std::less<>> counts;
};
DecodeRecord& Decodes() {
    static DecodeRecord record;
    return record;
}

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(math::Clamp01(v) * 255.0f));
}

// One pass from the decoder's surface to `pixels` (w x h x 4 bytes, the surface's size), converted on the way
// when the decoder gave another format. Frees the surface.
bool FillFromSurface(SDL_Surface* loaded, uint8_t* pixels, std::string* error) {
    // SDL requires the lock before the pixels of some surfaces, such as RLE ones, may be read.
    SDL_LockSurface(loaded);
    const int converted = SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels, loaded->pitch,
                                            SDL_PIXELFORMAT_RGBA32, pixels, loaded->w * 4);
    SDL_UnlockSurface(loaded);
    if (converted != 0) {
        // Palettes and other formats SDL cannot convert in one call: through a converted surface.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        if (!rgba) {
            if (error) *error = SDL_GetError();
            SDL_FreeSurface(loaded);
            return false;
        }
        SDL_LockSurface(rgba);
        // Row by row, because a surface's pitch may be wider than its w * 4 bytes of pixels while
        // the target has no padding.
        for (int y = 0; y < rgba->h; ++y)
            std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                        static_cast<size_t>(rgba->w) * 4, pixels + static_cast<size_t>(y) * rgba->w * 4);
        SDL_UnlockSurface(rgba);
        SDL_FreeSurface(rgba);
    }
    SDL_FreeSurface(loaded);
    return true;
}

// The width and height a PNG's header gives; false for bytes that are no PNG or a size past the limit.
bool PngSize(std::string_view data, int& width, int& height) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 33 bytes are the signature (8) and the whole IHDR chunk: length 4, type 4, data 13, CRC 4.
    // The type is therefore at 12, the width at 16 and the height at 20.
    if (data.size() < 33 || std::memcmp(data.data(), kSignature, 8) != 0 || data.substr(12, 4) != "IHDR") return false;
    auto be32 = [&data](size_t at) {
        const auto* p = reinterpret_cast<const unsigned char*>(data.data() + at);
        // Big-endian and unsigned: the bytes 00 00 04 38 give 1080.
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
    };
    constexpr uint32_t kMaxSide = 16384;
    const uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// 64 MiB, which also keeps the size within the int that SDL_RWFromConstMem takes.
constexpr size_t kMaxEncodedBytes = 64u << 20;

}  // namespace

// Takes over the surface. Null means the decoder failed, and its message is passed on.
std::shared_ptr<Texture> DecodedTexture(void* surface, std::string* error) {
    auto* loaded = static_cast<SDL_Surface*>(surface);
    if (!loaded) {
        if (error) *error = IMG_GetError();
        return nullptr;
    }
    std::shared_ptr<Texture> tex(new Texture(loaded->w, loaded->h, Texture::Unfilled{}));
    // The surface is already freed here, whether the fill succeeded or not.
    if (!FillFromSurface(loaded, tex->Pixels().data(), error)) return nullptr;
    return tex;
}

Texture::Texture(int width, int height)
    : _width(std::max(width, 0)),
      _height(std::max(height, 0)),
      _id(g_nextTextureId++),
      _pixels(static_cast<size_t>(_width) * _height * 4, 0) {}

Texture::Texture(int width, int height, Unfilled)
    : _width(std::max(width, 0)), _height(std::max(height, 0)), _id(g_nextTextureId++) {
    // Without a fill value the allocator leaves new bytes unwritten, unlike the constructor above,
    // which passes 0.
    _pixels.resize(static_cast<size_t>(_width) * _height * 4);
}

// The sizes are not clamped: PngSize has already held them to 1..16384.
Texture::Texture(int width, int height, Deferred) : _width(width), _height(height), _id(g_nextTextureId++) {}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path, std::string* error) {
    auto tex = DecodedTexture(IMG_Load(path.c_str()), error);
    if (!tex) return nullptr;
    tex->name = path;
    NoteDecoded(path);
    return tex;
}

std::shared_ptr<Texture> Texture::LoadMemory(const void* data, size_t size, std::string* error) {
    if (!data || size == 0 || size > kMaxEncodedBytes) {
        if (error) *error = "empty or oversized image data";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    // The 1 makes SDL_image close the stream. The stream only points at `data`, which must stay
    // alive until this returns.
    return DecodedTexture(rw ? IMG_Load_RW(rw, 1) : nullptr, error);
}

void Texture::NoteDecoded(std::string_view name) {
    DecodeRecord& record = Decodes();
    std::lock_guard lock(record.mutex);
    auto it = record.counts.find(name);
    if (it == record.counts.end()) it = record.counts.emplace(std::string(name), 0).first;
    ++it->second;
}

uint64_t Texture::DecodeCount(std::string_view name) {
    DecodeRecord& record = Decodes();
    std::lock_guard lock(record.mutex);
    auto it = record.counts.find(name);
    return it == record.counts.end() ? 0 : it->second;
}

std::map<std::string, uint64_t, std::less<>> Texture::DecodeCounts() {
    DecodeRecord& record = Decodes();
    std::lock_guard lock(record.mutex);
    // A copy made under the lock, so the caller can walk it while other threads decode.
    return record.counts;
}

std::shared_ptr<Texture> Texture::LoadMemoryDeferred(std::string_view data, std::string name, std::string* error) {
    int width = 0, height = 0;
    // A false answer does not refuse the picture; it only means decoding now, with LoadMemory
    // reporting any failure.
    if (data.size() > kMaxEncodedBytes || !PngSize(data, width, height)) {
        auto tex = LoadMemory(data.data(), data.size(), error);
        if (!tex) return nullptr;
        tex->name = std::move(name);
        NoteDecoded(tex->name);
        return tex;
    }
    std::shared_ptr<Texture> tex(new Texture(width, height, Deferred{}));
    // Copied, so the caller's bytes may go away. Later decoding errors reach the log, not `error`.
    tex->_encoded = std::make_unique<std::string>(data);
    tex->name = std::move(name);
    return tex;
}

void Texture::DecodeNow() const {
    // Moved out first: the texture counts as decoded from here on, a failure is not retried, and
    // the encoded bytes are freed on return.
    std::unique_ptr<std::string> encoded = std::move(_encoded);
    _pixels.resize(static_cast<size_t>(_width) * _height * 4);
    std::string error;
    SDL_RWops* rw = SDL_RWFromConstMem(encoded->data(), static_cast<int>(encoded->size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    bool ok = false;
    if (!loaded) {
        error = IMG_GetError();
    } else if (loaded->w != _width || loaded->h != _height) {
        error = "its pixels are not the size its header gave";
        SDL_FreeSurface(loaded);
    } else {
        ok = FillFromSurface(loaded, _pixels.data(), &error);
    }
    if (!ok) {
        Log::Error("[Texture] Cannot decode " + name + ": " + error + "; it is drawn transparent");
        // The resize left these bytes unset, so they must be cleared.
        std::fill(_pixels.begin(), _pixels.end(), uint8_t{0});
        return;
    }
    NoteDecoded(name);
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
    // Rows are stored from the top: in a 3 x 4 texture, (1, 0) is row 3, byte (3 * 3 + 1) * 4 =
    // 40.
    const uint8_t* p = Pixels().data() + (static_cast<size_t>(_height - 1 - y) * _width + x) * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Writes outside are dropped. The version does not move, so call MarkChanged after a batch of
// writes to a texture already uploaded.
void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    uint8_t* p = Pixels().data() + (static_cast<size_t>(_height - 1 - y) * _width + x) * 4;
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

}  // namespace engine
