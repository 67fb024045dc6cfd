/*
 * Classifies assets by path and holds two process-wide hooks: a table of decoders by kind and a
 * function that instantiates templates. Each hook has its own mutex, is copied out under the lock
 * and is called after the lock is released, so it may call back into the same class without
 * deadlocking.
 */
#include "engine/assets/Asset.h"

#include <array>
#include <mutex>

namespace engine {

std::string_view AssetKindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Bytes: return "bytes";
        case AssetKind::Text: return "text";
        case AssetKind::Template: return "template";
        case AssetKind::Sprite: return "sprite";
        case AssetKind::Atlas: return "atlas";
        case AssetKind::AudioClip: return "audio";
        case AssetKind::Settings: return "settings";
    }
    // Reached only by a value outside the enum's listed kinds.
    return "unknown";
}

AssetKind AssetKindForPath(std::string_view path) {
    auto dot = path.rfind('.');
    auto slash = path.rfind('/');
    // A dot before the last slash belongs to a folder, so "ui.v2/icon" has no extension and counts
    // as bytes.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return AssetKind::Bytes;
    std::string ext(path.substr(dot));
    // Lowers ASCII letters only, independent of the locale, so ".PNG" matches ".png".
    for (auto& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (ext == ".txt" || ext == ".csv" || ext == ".md") return AssetKind::Text;
    if (ext == ".prefab") return AssetKind::Template;
    if (ext == ".png") return AssetKind::Sprite;
    if (ext == ".spriteatlas") return AssetKind::Atlas;
    if (ext == ".wav") return AssetKind::AudioClip;
    if (ext == ".asset" || ext == ".json") return AssetKind::Settings;
    return AssetKind::Bytes;
}

std::string Asset::Name() const {
    std::string_view p = _path;
    auto slash = p.rfind('/');
    // The folder goes first so its dots cannot be taken for an extension; "ui/star.big.png"
    // becomes "star.big", losing only the last suffix.
    if (slash != std::string_view::npos) p = p.substr(slash + 1);
    auto dot = p.rfind('.');
    if (dot != std::string_view::npos) p = p.substr(0, dot);
    return std::string(p);
}

namespace {
std::mutex g_mutex;
std::array<AssetDecoders::Decoder, kAssetKindCount> g_decoders;

std::shared_ptr<Asset> DecodeText(const AssetSource& s) {
    return std::make_shared<TextAsset>(std::string(s.path), s.kind, std::string(s.data));
}
}  // namespace

void AssetDecoders::Register(AssetKind kind, Decoder decoder) {
    auto i = static_cast<size_t>(kind);
    // A kind outside the table is ignored. The array's size is fixed, so this check needs no lock.
    if (i >= g_decoders.size()) return;
    std::lock_guard lock(g_mutex);
    g_decoders[i] = std::move(decoder);
}

// An empty decoder sends the kind back to the text fallback in Decode.
void AssetDecoders::Reset(AssetKind kind) { Register(kind, nullptr); }

std::shared_ptr<Asset> AssetDecoders::Decode(const AssetSource& source) {
    auto i = static_cast<size_t>(source.kind);
    Decoder d;
    {
        std::lock_guard lock(g_mutex);
        if (i < g_decoders.size()) d = g_decoders[i];
    }
    // Without a decoder, the data becomes a TextAsset that still carries the source's kind.
    if (!d) return DecodeText(source);
    return d(source);
}

}  // namespace engine

namespace engine {
namespace {
std::mutex g_instMutex;
TemplateInstantiator::Fn g_instantiate;
}  // namespace

void TemplateInstantiator::Set(Fn fn) {
    std::lock_guard lock(g_instMutex);
    g_instantiate = std::move(fn);
}

Node* TemplateInstantiator::Instantiate(const Asset& asset, Node* parent) {
    Fn fn;
    {
        std::lock_guard lock(g_instMutex);
        fn = g_instantiate;
    }
    // Gives null until a function has been set. As the lock is already released, fn may
    // instantiate nested templates through this same method.
    return fn ? fn(asset, parent) : nullptr;
}
}  // namespace engine
