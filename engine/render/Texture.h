#pragma once
// RGBA8 pixels on the CPU side. Renderers upload a texture on first use and again when its version moves;
// sprites read pixels back for alpha hit tests.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

// Bytes that a decoder fills: a new buffer of them is not zeroed first.
template <class T>
struct UninitializedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitializedAllocator<U>;
    };
    UninitializedAllocator() = default;
    template <class U>
    UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};
using PixelBuffer = std::vector<uint8_t, UninitializedAllocator<uint8_t>>;

class Texture : public std::enable_shared_from_this<Texture> {
public:
    // Transparent black.
    Texture(int width, int height);

    // Nothing, with `error` set, when the file is missing or not an image SDL_image can read.
    static std::shared_ptr<Texture> LoadFile(const std::string& path, std::string* error = nullptr);
    static std::shared_ptr<Texture> LoadMemory(const void* data, size_t size, std::string* error = nullptr);
    // A PNG kept encoded, its size read from its header, and decoded when its pixels are first asked for (a
    // renderer's first upload, a hit test): a picture that is loaded but never shown is never decoded. Bytes
    // that are no PNG are decoded at once, as LoadMemory does. `name` names the texture.
    static std::shared_ptr<Texture> LoadMemoryDeferred(std::string_view data, std::string name,
                                                       std::string* error = nullptr);
    // A shared 1 x 1 white texture: untextured graphics draw with it.
    static const std::shared_ptr<Texture>& White();

    // What the process has decoded, by the name the loader gave the picture (its asset or file path): the
    // loaders note each picture they decode, so a check can see what a start decodes and how often.
    static void NoteDecoded(std::string_view name);
    static uint64_t DecodeCount(std::string_view name);
    static std::map<std::string, uint64_t, std::less<>> DecodeCounts();
    // False while a deferred picture still waits for its first use.
    bool IsDecoded() const { return !_encoded; }

    int Width() const { return _width; }
    int Height() const { return _height; }
    uint64_t Id() const { return _id; }
    unsigned Version() const { return _version; }
    // After writing pixels: renderers upload again.
    void MarkChanged() { ++_version; }

    // Rows top to bottom, 4 bytes a pixel (R, G, B, A). A deferred picture is decoded here first.
    PixelBuffer& Pixels() {
        if (_encoded) DecodeNow();
        return _pixels;
    }
    const PixelBuffer& Pixels() const {
        if (_encoded) DecodeNow();
        return _pixels;
    }
    // y counts from the bottom row, as UI coordinates do; outside the texture reads transparent.
    Color PixelAt(int x, int y) const;
    void SetPixel(int x, int y, Color c);

    std::string name;
    // The asset path it was loaded by, when a template named it (saving writes it back).
    std::string assetPath;

private:
    struct Unfilled {};
    struct Deferred {};
    // Pixels left for the caller to write, every one of them.
    Texture(int width, int height, Unfilled);
    // No pixels yet: the caller keeps the bytes to decode them from.
    Texture(int width, int height, Deferred);
    friend std::shared_ptr<Texture> DecodedTexture(void* surface, std::string* error);
    // Decodes the kept bytes into the pixels (transparent, with a logged error, when they fail).
    void DecodeNow() const;

    int _width, _height;
    uint64_t _id;
    unsigned _version = 0;
    // Pixels and bytes change together, once, when a deferred picture is first used.
    mutable PixelBuffer _pixels;
    mutable std::unique_ptr<std::string> _encoded;
};

}  // namespace engine
