#pragma once
// Assets loaded by asset path: a generic base, the text/bytes asset, and the registry of decoders that
// turn a stored entry into a typed asset. Other layers (sprites, audio, templates) register their kinds.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Stored in bundle files as one byte: never renumber.
enum class AssetKind : uint8_t {
    Bytes = 0,     // raw data (config tables, level files)
    Text = 1,      // UTF-8 text
    Template = 2,  // JSON node tree
    Sprite = 3,    // PNG, with optional JSON metadata
    Atlas = 4,     // JSON sprite atlas
    AudioClip = 5, // WAV
    Settings = 6,  // JSON settings object
};
inline constexpr int kAssetKindCount = 7;

std::string_view AssetKindName(AssetKind kind);
// The kind the packer gives a file, by its extension.
AssetKind AssetKindForPath(std::string_view path);

class Asset {
public:
    virtual ~Asset() = default;
    const std::string& Path() const { return _path; }
    AssetKind Kind() const { return _kind; }
    // The asset path's file name without extension.
    std::string Name() const;

protected:
    Asset(std::string path, AssetKind kind) : _path(std::move(path)), _kind(kind) {}

private:
    std::string _path;
    AssetKind _kind;
};

// Bytes and text: the entry's data as stored.
class TextAsset : public Asset {
public:
    TextAsset(std::string path, AssetKind kind, std::string bytes) : Asset(std::move(path), kind), _bytes(std::move(bytes)) {}
    const std::string& Bytes() const { return _bytes; }
    const std::string& Text() const { return _bytes; }

private:
    std::string _bytes;
};

// What a decoder gets: the stored entry.
struct AssetSource {
    std::string_view path;
    AssetKind kind;
    std::string_view data;
    std::string_view meta;  // sidecar metadata (sprites), may be empty
};

class AssetDecoders {
public:
    // Null when the data is bad; the decoder logs why.
    using Decoder = std::function<std::shared_ptr<Asset>(const AssetSource&)>;

    // Replaces the decoder of `kind`. Every kind starts with the text/bytes decoder.
    static void Register(AssetKind kind, Decoder decoder);
    static void Reset(AssetKind kind);
    static std::shared_ptr<Asset> Decode(const AssetSource& source);
};

}  // namespace engine

namespace engine {
class Node;

// Turns a template asset into a scene object under a parent. The template layer installs it.
class TemplateInstantiator {
public:
    using Fn = std::function<Node*(const Asset&, Node* parent)>;
    static void Set(Fn fn);
    // Null when none is installed or the asset is no template.
    static Node* Instantiate(const Asset& asset, Node* parent);
};
}  // namespace engine
