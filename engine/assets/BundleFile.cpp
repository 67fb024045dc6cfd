#include "engine/assets/BundleFile.h"

#include <cstring>

#include "engine/io/Files.h"

namespace engine {

namespace {
constexpr char kMagic[8] = {'W', 'S', 'B', 'U', 'N', 'D', 'L', 'E'};
constexpr size_t kHeaderBytes = 32;
constexpr size_t kEntryFixedBytes = 1 + 8 * 4;

class Reader {
public:
    explicit Reader(std::string_view data, size_t pos) : _data(data), _pos(pos) {}
    bool U8(uint8_t& v) {
        if (_data.size() - _pos < 1) return false;
        v = static_cast<uint8_t>(_data[_pos++]);
        return true;
    }
    template <class T>
    bool Uint(T& v) {
        if (_data.size() - _pos < sizeof(T)) return false;
        v = 0;
        for (size_t i = 0; i < sizeof(T); ++i) v |= static_cast<T>(static_cast<uint8_t>(_data[_pos + i])) << (8 * i);
        _pos += sizeof(T);
        return true;
    }
    bool Name(std::string& out) {
        uint16_t len = 0;
        if (!Uint(len) || len == 0 || len > BundleFile::kMaxNameBytes || _data.size() - _pos < len) return false;
        out.assign(_data.substr(_pos, len));
        _pos += len;
        return true;
    }
    size_t Pos() const { return _pos; }

private:
    std::string_view _data;
    size_t _pos;
};

template <class T>
void PutUint(std::string& out, T v) {
    for (size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutName(std::string& out, const std::string& name) {
    PutUint<uint16_t>(out, static_cast<uint16_t>(name.size()));
    out += name;
}

bool Fail(std::string* error, const char* text) {
    if (error) *error = text;
    return false;
}
}  // namespace

uint64_t BundleFile::Hash(std::string_view bytes) {
    uint64_t h = 1469598103934665603ULL;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}

std::unique_ptr<BundleFile> BundleFile::Open(const std::string& filePath, std::string* error) {
    auto size = Files::Size(filePath);
    if (!size) {
        if (error) *error = "cannot open " + filePath;
        return nullptr;
    }
    if (*size > kMaxFileBytes) {
        if (error) *error = "file too large: " + filePath;
        return nullptr;
    }
    auto bytes = Files::ReadAll(filePath, kMaxFileBytes);
    if (!bytes) {
        if (error) *error = "cannot read " + filePath;
        return nullptr;
    }
    return FromBytes(std::move(*bytes), error);
}

std::unique_ptr<BundleFile> BundleFile::FromBytes(std::string bytes, std::string* error) {
    std::unique_ptr<BundleFile> file(new BundleFile());
    file->_bytes = std::move(bytes);
    if (!file->Parse(error)) return nullptr;
    return file;
}

bool BundleFile::Parse(std::string* error) {
    std::string_view all = _bytes;
    if (all.size() > kMaxFileBytes) return Fail(error, "file too large");
    if (all.size() < kHeaderBytes || std::memcmp(all.data(), kMagic, sizeof(kMagic)) != 0)
        return Fail(error, "not a bundle file");
    Reader r(all, 8);
    uint32_t version = 0, reserved = 0, depCount = 0, entryCount = 0;
    uint64_t hash = 0;
    r.Uint(version);
    r.Uint(reserved);
    r.Uint(hash);
    r.Uint(depCount);
    r.Uint(entryCount);
    if (version != kFormatVersion) return Fail(error, "unsupported bundle format version");
    if (Hash(all.substr(24)) != hash) return Fail(error, "bundle checksum mismatch");
    if (depCount > kMaxDependencies || entryCount > kMaxEntries) return Fail(error, "too many entries");
    // Every name needs at least 3 bytes: a count that cannot fit is damage, not a reason to reserve.
    if (static_cast<uint64_t>(depCount) * 3 + static_cast<uint64_t>(entryCount) * (3 + kEntryFixedBytes) >
        all.size() - kHeaderBytes)
        return Fail(error, "table larger than file");
    _dependencies.reserve(depCount);
    for (uint32_t i = 0; i < depCount; ++i) {
        std::string name;
        if (!r.Name(name)) return Fail(error, "bad dependency name");
        _dependencies.push_back(std::move(name));
    }
    _entries.reserve(entryCount);
    for (uint32_t i = 0; i < entryCount; ++i) {
        Entry e;
        uint8_t kind = 0;
        if (!r.Name(e.path) || !r.U8(kind) || !r.Uint(e.offset) || !r.Uint(e.size) || !r.Uint(e.metaOffset) ||
            !r.Uint(e.metaSize))
            return Fail(error, "truncated entry table");
        if (kind >= kAssetKindCount) return Fail(error, "unknown asset kind");
        e.kind = static_cast<AssetKind>(kind);
        _entries.push_back(std::move(e));
    }
    const uint64_t dataStart = r.Pos();
    const uint64_t end = all.size();
    auto inData = [&](uint64_t off, uint64_t size) {
        return off >= dataStart && off <= end && size <= end - off;
    };
    for (size_t i = 0; i < _entries.size(); ++i) {
        const Entry& e = _entries[i];
        if (!inData(e.offset, e.size) || !inData(e.metaOffset, e.metaSize)) {
            _entries.clear();
            _dependencies.clear();
            _index.clear();
            return Fail(error, "entry outside the file");
        }
        if (!_index.emplace(e.path, i).second) {
            _entries.clear();
            _dependencies.clear();
            _index.clear();
            return Fail(error, "duplicate asset path");
        }
    }
    return true;
}

std::string BundleFile::Write(const std::vector<std::string>& dependencies, const std::vector<Input>& entries) {
    std::string table;
    PutUint<uint32_t>(table, static_cast<uint32_t>(dependencies.size()));
    PutUint<uint32_t>(table, static_cast<uint32_t>(entries.size()));
    for (const auto& d : dependencies) PutName(table, d);
    size_t tableBytes = table.size();
    for (const auto& e : entries) tableBytes += 2 + e.path.size() + kEntryFixedBytes;
    uint64_t offset = 24 + tableBytes;
    std::string data;
    for (const auto& e : entries) {
        PutName(table, e.path);
        table.push_back(static_cast<char>(e.kind));
        PutUint<uint64_t>(table, offset + data.size());
        PutUint<uint64_t>(table, e.data.size());
        data += e.data;
        PutUint<uint64_t>(table, offset + data.size());
        PutUint<uint64_t>(table, e.meta.size());
        data += e.meta;
    }
    std::string body = table + data;
    std::string out(kMagic, sizeof(kMagic));
    PutUint<uint32_t>(out, kFormatVersion);
    PutUint<uint32_t>(out, 0);
    PutUint<uint64_t>(out, Hash(body));
    out += body;
    return out;
}

const BundleFile::Entry* BundleFile::Find(std::string_view path) const {
    auto it = _index.find(std::string(path));
    return it == _index.end() ? nullptr : &_entries[it->second];
}

std::optional<std::string_view> BundleFile::Data(std::string_view path) const {
    const Entry* e = Find(path);
    if (!e) return std::nullopt;
    return std::string_view(_bytes).substr(e->offset, e->size);
}

std::optional<std::string_view> BundleFile::Meta(std::string_view path) const {
    const Entry* e = Find(path);
    if (!e) return std::nullopt;
    return std::string_view(_bytes).substr(e->metaOffset, e->metaSize);
}

std::shared_ptr<Asset> BundleFile::LoadAsset(std::string_view path) {
    const Entry* e = Find(path);
    if (!e) return nullptr;
    auto cached = _cache.find(e->path);
    if (cached != _cache.end()) return cached->second;
    std::string_view all = _bytes;
    AssetSource src{e->path, e->kind, all.substr(e->offset, e->size), all.substr(e->metaOffset, e->metaSize)};
    auto asset = AssetDecoders::Decode(src);
    if (asset) _cache.emplace(e->path, asset);
    return asset;
}

}  // namespace engine
