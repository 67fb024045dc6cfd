#pragma once
// Our bundle file: assets stored by asset path, each typed, plus the names of the bundles it depends on.
//
//   0   "WSBUNDLE"                              8 bytes
//   8   format version (2)                      u32
//   12  table size in bytes                     u32
//   16  XXH3-64 of bytes [24, 32 + table size)  u64: the counts and the table
//   24  dependency count, entry count           u32, u32
//   32  table: dependencies: u16 length + UTF-8 name, each
//              entries: u16 length + asset path, u8 kind, u64 data offset, u64 data size,
//                       u64 meta offset, u64 meta size, u64 XXH3-64 of the data then the meta
//       data
// All numbers little-endian; offsets from the file's start. Readers treat the file as hostile: every
// length and offset is checked. Opening a file reads only its header and table; an asset's bytes are read
// when asked for and checked against their own checksum then, so reading one asset costs that asset, not
// the bundle. A bundle in memory (a download) is checked whole.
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
    static constexpr uint32_t kFormatVersion = 2;
    static constexpr size_t kMaxFileBytes = 512u << 20;
    static constexpr uint32_t kMaxEntries = 1u << 16;
    static constexpr uint32_t kMaxDependencies = 1024;
    static constexpr size_t kMaxNameBytes = 1024;
    static constexpr size_t kHeaderBytes = 32;

    // A view into the bundle's table: valid while the bundle lives.
    struct Entry {
        std::string_view path;
        AssetKind kind = AssetKind::Bytes;
        uint64_t offset = 0;
        uint64_t size = 0;
        uint64_t metaOffset = 0;
        uint64_t metaSize = 0;
        uint64_t hash = 0;  // of the data, then the meta
    };

    // What the packer puts in.
    struct Input {
        std::string path;
        AssetKind kind = AssetKind::Bytes;
        std::string data;
        std::string meta;
    };

    // What opening reads and checks, shared by every opening of the same unchanged file: the entries'
    // paths point into `bytes`.
    struct Table {
        std::string bytes;
        std::vector<std::string> dependencies;
        std::vector<Entry> entries;
        std::vector<uint32_t> byPath;  // entry indices sorted by path: opening allocates nothing per entry
        // The file it was read from, as the system saw it then, and its header (the table's checksum).
        std::string header;
        uint64_t device = 0, inode = 0, fileSize = 0;
        int64_t modifiedNs = 0, changedNs = 0;
    };

    ~BundleFile();
    BundleFile(const BundleFile&) = delete;
    BundleFile& operator=(const BundleFile&) = delete;

    // Null, with `error` set, when the file is missing, too large or its header or table is damaged. The
    // file stays open while this object lives.
    // `known`, a table this file had when opened before, is taken as it stands when the file is still the
    // same one, unchanged (device, inode, size, times and header): reopening then reads the header alone.
    static std::unique_ptr<BundleFile> Open(const std::string& filePath, std::string* error = nullptr,
                                            std::shared_ptr<const Table> known = nullptr);
    // Null, with `error` set, when any part of the bytes is damaged, every entry's bytes included.
    static std::unique_ptr<BundleFile> FromBytes(std::string bytes, std::string* error = nullptr);
    // The whole file for these inputs; entries keep the given order.
    static std::string Write(const std::vector<std::string>& dependencies, const std::vector<Input>& entries);
    static uint64_t Hash(std::string_view bytes);

    const std::vector<std::string>& Dependencies() const { return _t->dependencies; }
    const std::vector<Entry>& Entries() const { return _t->entries; }
    const std::shared_ptr<const Table>& SharedTable() const { return _t; }
    const Entry* Find(std::string_view path) const;
    bool Contains(std::string_view path) const { return Find(path) != nullptr; }
    // The stored bytes of an entry, read and checked; nothing for an unknown path or bytes that fail
    // their checksum (with `error` set).
    std::optional<std::string> Data(std::string_view path, std::string* error = nullptr) const;
    std::optional<std::string> Meta(std::string_view path, std::string* error = nullptr) const;
    // Every entry read and checked: what installing or downloading a bundle confirms once.
    bool VerifyAll(std::string* error = nullptr) const;
    size_t FileSize() const { return _fileSize; }

    // The decoded asset, shared between loads until UnloadAssets. Null for an unknown path, damaged bytes
    // (`error` says which) or data its decoder refuses.
    std::shared_ptr<Asset> LoadAsset(std::string_view path, std::string* error = nullptr);
    void UnloadAssets() { _cache.clear(); }
    size_t CachedCount() const { return _cache.size(); }

private:
    BundleFile() = default;
    // Takes the table (kept: the entries' paths are views into it).
    bool ParseTable(std::string_view header, std::string table, std::string* error, Table stamp);
    bool ReadAt(uint64_t offset, uint64_t size, std::string& out, std::string* error) const;
    // The entry's data and meta, checked against its checksum.
    bool ReadEntry(const Entry& e, std::string& data, std::string& meta, std::string* error) const;

    std::string _bytes;  // the whole file, for a bundle in memory
    int _fd = -1;        // the open file otherwise
    uint64_t _fileSize = 0;
    std::shared_ptr<const Table> _t;
    std::unordered_map<std::string_view, std::shared_ptr<Asset>> _cache;  // keyed by the entries' paths
};

}  // namespace engine
