#pragma once
// Our bundle file: assets stored by asset path, each typed, plus the names of the bundles it depends on.
//
//   0   "WSBUNDLE"                       8 bytes
//   8   format version (1)               u32
//   12  reserved (0)                     u32
//   16  FNV-1a 64 of bytes [24, end)     u64
//   24  dependency count, entry count    u32, u32
//   32  dependencies: u16 length + UTF-8 name, each
//       entries: u16 length + asset path, u8 kind, u64 data offset, u64 data size,
//                u64 meta offset, u64 meta size (offsets from the file's start)
//       data
// All numbers little-endian. Readers treat the file as hostile: every length and offset is checked.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

class BundleFile {
public:
    static constexpr uint32_t kFormatVersion = 1;
    static constexpr size_t kMaxFileBytes = 512u << 20;
    static constexpr uint32_t kMaxEntries = 1u << 16;
    static constexpr uint32_t kMaxDependencies = 1024;
    static constexpr size_t kMaxNameBytes = 1024;

    struct Entry {
        std::string path;
        AssetKind kind = AssetKind::Bytes;
        uint64_t offset = 0;
        uint64_t size = 0;
        uint64_t metaOffset = 0;
        uint64_t metaSize = 0;
    };

    // What the packer puts in.
    struct Input {
        std::string path;
        AssetKind kind = AssetKind::Bytes;
        std::string data;
        std::string meta;
    };

    // Null, with `error` set, when the file is missing, too large or damaged.
    static std::unique_ptr<BundleFile> Open(const std::string& filePath, std::string* error = nullptr);
    static std::unique_ptr<BundleFile> FromBytes(std::string bytes, std::string* error = nullptr);
    // The whole file for these inputs; entries keep the given order.
    static std::string Write(const std::vector<std::string>& dependencies, const std::vector<Input>& entries);
    static uint64_t Hash(std::string_view bytes);

    const std::vector<std::string>& Dependencies() const { return _dependencies; }
    const std::vector<Entry>& Entries() const { return _entries; }
    const Entry* Find(std::string_view path) const;
    bool Contains(std::string_view path) const { return Find(path) != nullptr; }
    // The stored bytes of an entry; nothing for an unknown path.
    std::optional<std::string_view> Data(std::string_view path) const;
    std::optional<std::string_view> Meta(std::string_view path) const;
    size_t FileSize() const { return _bytes.size(); }

    // The decoded asset, shared between loads until UnloadAssets.
    std::shared_ptr<Asset> LoadAsset(std::string_view path);
    void UnloadAssets() { _cache.clear(); }
    size_t CachedCount() const { return _cache.size(); }

private:
    BundleFile() = default;
    bool Parse(std::string* error);

    std::string _bytes;
    std::vector<std::string> _dependencies;
    std::vector<Entry> _entries;
    std::unordered_map<std::string, size_t> _index;
    std::unordered_map<std::string, std::shared_ptr<Asset>> _cache;
};

}  // namespace engine
