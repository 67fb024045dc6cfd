/*
 * Reads and writes bundle files: a fixed header, a checksummed table of names and offsets, then
 * the assets' bytes. Open and FromBytes set the file size first, then go through TableSize and
 * ParseTable, which fill the shared table that lookups use. An asset's bytes come by way of Find,
 * ReadEntry and ReadAt, which hides whether they lie in an open file or in memory; LoadAsset then
 * decodes and caches the result. Write lays out the same format, so a change to the order of
 * fields has to be made in both Write and ParseTable.
 */
#include "engine/assets/BundleFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
// The streaming state on the stack, for checksums over pieces read apart.
#define XXH_STATIC_LINKING_ONLY
#include <xxhash.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

namespace engine {

namespace {
// Eight separate characters, not a string literal: there is no closing zero, so sizeof gives
// exactly the 8 bytes stored.
constexpr char kMagic[8] = {'W', 'S', 'B', 'U', 'N', 'D', 'L', 'E'};
// What follows an entry's name: one kind byte and five u64 fields, 41 bytes.
constexpr size_t kEntryFixedBytes = 1 + 8 * 5;
// The counts at 24..32 are covered by the table's checksum with the table itself.
constexpr size_t kHashedHeaderStart = 24;

// A cursor over bytes it does not own. _pos never passes the end, so `size - _pos` cannot wrap. A
// failed Name may already have consumed its length, so callers stop at the first false.
class Reader {
public:
    explicit Reader(std::string_view data, size_t pos = 0) : _data(data), _pos(pos) {}
    bool U8(uint8_t& v) {
        if (_data.size() - _pos < 1) return false;
        v = static_cast<uint8_t>(_data[_pos++]);
        return true;
    }
    template <class T>
    bool Uint(T& v) {
        // Uint copies the bytes straight into the number, which matches the file only on a
        // little-endian machine; U32At and PutUint use shifts and do not depend on this.
        static_assert(std::endian::native == std::endian::little, "the file's numbers are read as they lie");
        if (_data.size() - _pos < sizeof(T)) return false;
        std::memcpy(&v, _data.data() + _pos, sizeof(T));
        _pos += sizeof(T);
        return true;
    }
    bool Name(std::string_view& out) {
        uint16_t len = 0;
        if (!Uint(len) || len == 0 || len > BundleFile::kMaxNameBytes || _data.size() - _pos < len) return false;
        out = _data.substr(_pos, len);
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
    // Lowest byte first: the u16 0x0102 is written as 02 01.
    for (size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The name must have 1 to kMaxNameBytes bytes: Reader::Name refuses any other length, and the
// bundle could not be opened again.
void PutName(std::string& out, const std::string& name) {
    PutUint<uint16_t>(out, static_cast<uint16_t>(name.size()));
    out += name;
}

bool Fail(std::string* error, const char* text) {
    if (error) *error = text;
    return false;
}

// Hashes the two pieces as if they were joined, without copying them together. Where one ends and
// the other starts does not change the result; the sizes are held in the table, under the table's
// own checksum.
uint64_t EntryHash(std::string_view data, std::string_view meta) {
    XXH3_state_t state;
    XXH3_64bits_reset(&state);
    XXH3_64bits_update(&state, data.data(), data.size());
    XXH3_64bits_update(&state, meta.data(), meta.size());
    return XXH3_64bits_digest(&state);
}

uint32_t U32At(std::string_view bytes, size_t at) {
    uint32_t v = 0;
    // The cast through uint8_t matters: a byte such as 0xFF in a signed char would otherwise widen
    // to 0xFFFFFFFF and spoil the higher bytes.
    for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
    return v;
}

// The table's size from a header, checked against the file's size; false for a file that is no bundle of
// this version.
bool TableSize(std::string_view header, uint64_t fileSize, uint32_t& tableSize, std::string* error) {
    if (header.size() < BundleFile::kHeaderBytes || std::memcmp(header.data(), kMagic, sizeof(kMagic)) != 0)
        return Fail(error, "not a bundle file");
    if (U32At(header, 8) != BundleFile::kFormatVersion) return Fail(error, "unsupported bundle format version");
    tableSize = U32At(header, 12);
    // Cannot wrap: both callers have established by here that the file holds at least the 32
    // header bytes.
    if (tableSize > fileSize - BundleFile::kHeaderBytes) return Fail(error, "table larger than file");
    return true;
}
}  // namespace

BundleFile::~BundleFile() {
    if (_fd >= 0) ::close(_fd);
}

uint64_t BundleFile::Hash(std::string_view bytes) {
    return XXH3_64bits(bytes.data(), bytes.size());
}

std::unique_ptr<BundleFile> BundleFile::Open(const std::string& filePath, std::string* error,
                                             std::shared_ptr<const Table> known) {
    // The constructor is private, so make_unique cannot reach it. From here on the object owns the
    // descriptor, and each early return closes it through the destructor.
    std::unique_ptr<BundleFile> file(new BundleFile());
    file->_fd = ::open(filePath.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (file->_fd < 0 || ::fstat(file->_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (error) *error = "cannot open " + filePath;
        return nullptr;
    }
    file->_fileSize = static_cast<uint64_t>(st.st_size);
    if (file->_fileSize > kMaxFileBytes) {
        if (error) *error = "file too large: " + filePath;
        return nullptr;
    }
    // The file's identity as fstat reports it, taken from the open descriptor rather than the
    // path, so it describes the very file being read.
    Table stamp;
    stamp.device = static_cast<uint64_t>(st.st_dev);
    stamp.inode = static_cast<uint64_t>(st.st_ino);
    stamp.fileSize = file->_fileSize;
    stamp.modifiedNs = int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec;
    stamp.changedNs = int64_t{st.st_ctim.tv_sec} * 1000000000 + st.st_ctim.tv_nsec;
    // The header and the table, and nothing of the data.
    std::string header;
    if (file->_fileSize < kHeaderBytes || !file->ReadAt(0, kHeaderBytes, header, error)) {
        if (error) *error = "not a bundle file";
        return nullptr;
    }
    // Every field must agree before the old table is reused. The header takes part because it
    // carries the table's checksum; assets are still checked one by one when they are read.
    if (known && known->device == stamp.device && known->inode == stamp.inode && known->fileSize == stamp.fileSize &&
        known->modifiedNs == stamp.modifiedNs && known->changedNs == stamp.changedNs && known->header == header) {
        file->_t = std::move(known);
        return file;
    }
    // A copy, because ParseTable still reads the local header while the stamp is moved into the
    // new table.
    stamp.header = header;
    uint32_t tableSize = 0;
    std::string table;
    if (!TableSize(header, file->_fileSize, tableSize, error) || !file->ReadAt(kHeaderBytes, tableSize, table, error) ||
        !file->ParseTable(header, std::move(table), error, std::move(stamp)))
        return nullptr;
    return file;
}

std::unique_ptr<BundleFile> BundleFile::FromBytes(std::string bytes, std::string* error) {
    std::unique_ptr<BundleFile> file(new BundleFile());
    file->_bytes = std::move(bytes);
    file->_fileSize = file->_bytes.size();
    // Taken after the move, so the view points at the bytes the object keeps. The checks below run
    // in order: the table may be cut out only once TableSize has accepted its size.
    std::string_view all = file->_bytes;
    if (all.size() > kMaxFileBytes) {
        Fail(error, "file too large");
        return nullptr;
    }
    uint32_t tableSize = 0;
    if (!TableSize(all, all.size(), tableSize, error) ||
        !file->ParseTable(all.substr(0, kHeaderBytes), std::string(all.substr(kHeaderBytes, tableSize)), error,
                          Table{}) ||
        !file->VerifyAll(error))
        return nullptr;
    return file;
}

// Fills _t from the table's bytes; _fileSize must be set before. After a failure _t may be partly
// filled, and both callers then drop the whole object.
bool BundleFile::ParseTable(std::string_view header, std::string tableBytes, std::string* error, Table stamp) {
    auto parsed = std::make_shared<Table>(std::move(stamp));
    _t = parsed;
    Table& t = *parsed;
    // The bytes reach their final place before any name is read, since each entry's path is a view
    // into them. Moving or copying the string later could leave those views dangling.
    t.bytes = std::move(tableBytes);
    const std::string_view table = t.bytes;
    {
        XXH3_state_t state;
        XXH3_64bits_reset(&state);
        // The same range that Write hashes in one go as counts plus table: header bytes 24 to 31,
        // then the table.
        XXH3_64bits_update(&state, header.data() + kHashedHeaderStart, kHeaderBytes - kHashedHeaderStart);
        XXH3_64bits_update(&state, table.data(), table.size());
        uint64_t stored = 0;
        Reader(header, 16).Uint(stored);
        if (XXH3_64bits_digest(&state) != stored) return Fail(error, "bundle checksum mismatch");
    }
    const uint32_t depCount = U32At(header, 24), entryCount = U32At(header, 28);
    if (depCount > kMaxDependencies || entryCount > kMaxEntries) return Fail(error, "too many entries");
    // Every name needs at least 3 bytes: a count that cannot fit is damage, not a reason to reserve.
    if (static_cast<uint64_t>(depCount) * 3 + static_cast<uint64_t>(entryCount) * (3 + kEntryFixedBytes) > table.size())
        return Fail(error, "table larger than file");
    Reader r(table);
    t.dependencies.reserve(depCount);
    for (uint32_t i = 0; i < depCount; ++i) {
        std::string_view name;
        if (!r.Name(name)) return Fail(error, "bad dependency name");
        t.dependencies.emplace_back(name);
    }
    t.entries.reserve(entryCount);
    for (uint32_t i = 0; i < entryCount; ++i) {
        Entry e;
        uint8_t kind = 0;
        if (!r.Name(e.path) || !r.U8(kind) || !r.Uint(e.offset) || !r.Uint(e.size) || !r.Uint(e.metaOffset) ||
            !r.Uint(e.metaSize) || !r.Uint(e.hash))
            return Fail(error, "truncated entry table");
        if (kind >= kAssetKindCount) return Fail(error, "unknown asset kind");
        e.kind = static_cast<AssetKind>(kind);
        t.entries.push_back(e);
    }
    const uint64_t dataStart = kHeaderBytes + table.size();
    const uint64_t end = _fileSize;
    // Written with a subtraction so that a huge size cannot overflow a sum. With the file ending
    // at 90, offset 80 and size 10 pass; so does an empty meta at offset 90, which is why `off`
    // may equal `end`.
    auto inData = [&](uint64_t off, uint64_t size) { return off >= dataStart && off <= end && size <= end - off; };
    // Empties the table before failing, so that no entry with a refused range or path remains in
    // it.
    auto refuse = [&](const char* why) {
        t.entries.clear();
        t.dependencies.clear();
        t.byPath.clear();
        return Fail(error, why);
    };
    t.byPath.reserve(t.entries.size());
    for (size_t i = 0; i < t.entries.size(); ++i) {
        const Entry& e = t.entries[i];
        if (!inData(e.offset, e.size) || !inData(e.metaOffset, e.metaSize)) return refuse("entry outside the file");
        t.byPath.push_back(static_cast<uint32_t>(i));
    }
    auto pathOf = [&t](uint32_t i) { return t.entries[i].path; };
    // Plain byte order of the paths. Find searches with the same comparison, so the two must
    // change together.
    auto byPath = [&](uint32_t a, uint32_t b) { return pathOf(a) < pathOf(b); };
    // The packer's tables are mostly in path order already; checking that costs one pass.
    if (!std::is_sorted(t.byPath.begin(), t.byPath.end(), byPath)) std::sort(t.byPath.begin(), t.byPath.end(), byPath);
    // Sorting has put equal paths side by side, so comparing neighbours finds every duplicate.
    for (size_t i = 1; i < t.byPath.size(); ++i)
        if (pathOf(t.byPath[i - 1]) == pathOf(t.byPath[i])) return refuse("duplicate asset path");
    return true;
}

// Copies a range into `out` from either source. The range is checked against _fileSize first,
// again by subtraction, so a wild offset never reaches substr or pread.
bool BundleFile::ReadAt(uint64_t offset, uint64_t size, std::string& out, std::string* error) const {
    if (offset > _fileSize || size > _fileSize - offset) return Fail(error, "read outside the file");
    if (_fd < 0) {
        out.assign(std::string_view(_bytes).substr(offset, size));
        return true;
    }
    out.resize(size);
    size_t done = 0;
    while (done < size) {
        // pread takes its own offset and leaves the descriptor's position alone. It may return
        // fewer bytes than asked, hence the loop.
        ssize_t n = ::pread(_fd, out.data() + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        // Zero means the file ended early, for instance because it was cut short after opening;
        // read errors other than an interruption end here too.
        if (n <= 0) return Fail(error, "bundle file shorter than its table says");
        done += static_cast<size_t>(n);
    }
    return true;
}

bool BundleFile::ReadEntry(const Entry& e, std::string& data, std::string& meta, std::string* error) const {
    if (!ReadAt(e.offset, e.size, data, error) || !ReadAt(e.metaOffset, e.metaSize, meta, error)) return false;
    if (EntryHash(data, meta) != e.hash) return Fail(error, "asset checksum mismatch");
    return true;
}

// Stops at the first bad entry, whose reason is left in `error`. The two buffers are reused from
// entry to entry.
bool BundleFile::VerifyAll(std::string* error) const {
    std::string data, meta;
    for (const Entry& e : _t->entries)
        if (!ReadEntry(e, data, meta, error)) return false;
    return true;
}

std::string BundleFile::Write(const std::vector<std::string>& dependencies, const std::vector<Input>& entries) {
    std::string table;
    for (const auto& d : dependencies) PutName(table, d);
    // The offsets stored in the table count from the file's start, so the table's full length has
    // to be known before its first entry is written. One entry "a.txt" without dependencies takes
    // 2 + 5 + 41 = 48 bytes, and its data starts at 32 + 48 = 80.
    size_t tableBytes = table.size();
    for (const auto& e : entries) tableBytes += 2 + e.path.size() + kEntryFixedBytes;
    const uint64_t offset = kHeaderBytes + tableBytes;
    std::string data;
    for (const auto& e : entries) {
        PutName(table, e.path);
        table.push_back(static_cast<char>(e.kind));
        // data.size() is read before the append, so it marks where this piece will start; the
        // meta's offset below relies on the data having been appended by then.
        PutUint<uint64_t>(table, offset + data.size());
        PutUint<uint64_t>(table, e.data.size());
        data += e.data;
        PutUint<uint64_t>(table, offset + data.size());
        PutUint<uint64_t>(table, e.meta.size());
        data += e.meta;
        PutUint<uint64_t>(table, EntryHash(e.data, e.meta));
    }
    // Built apart because the checksum covers the counts but stands before them in the header.
    std::string counts;
    PutUint<uint32_t>(counts, static_cast<uint32_t>(dependencies.size()));
    PutUint<uint32_t>(counts, static_cast<uint32_t>(entries.size()));
    std::string out(kMagic, sizeof(kMagic));
    PutUint<uint32_t>(out, kFormatVersion);
    PutUint<uint32_t>(out, static_cast<uint32_t>(table.size()));
    PutUint<uint64_t>(out, Hash(counts + table));
    out += counts;
    out += table;
    out += data;
    return out;
}

// Binary search over the sorted indices. The pointer leads into the shared table and is good only
// while that table lives.
const BundleFile::Entry* BundleFile::Find(std::string_view path) const {
    auto it = std::lower_bound(_t->byPath.begin(), _t->byPath.end(), path,
                               [this](uint32_t i, std::string_view p) { return _t->entries[i].path < p; });
    return it != _t->byPath.end() && _t->entries[*it].path == path ? &_t->entries[*it] : nullptr;
}

std::optional<std::string> BundleFile::Data(std::string_view path, std::string* error) const {
    const Entry* e = Find(path);
    if (!e) return std::nullopt;
    std::string data, meta;
    // The meta is read as well, since one checksum covers both parts; Meta reads the data for the
    // same reason.
    if (!ReadEntry(*e, data, meta, error)) return std::nullopt;
    return data;
}

std::optional<std::string> BundleFile::Meta(std::string_view path, std::string* error) const {
    const Entry* e = Find(path);
    if (!e) return std::nullopt;
    std::string data, meta;
    if (!ReadEntry(*e, data, meta, error)) return std::nullopt;
    return meta;
}

std::shared_ptr<Asset> BundleFile::LoadAsset(std::string_view path, std::string* error) {
    const Entry* e = Find(path);
    if (!e) return nullptr;
    // Keyed by the entry's own path, which lives in the table; the caller's view may be gone after
    // this call.
    auto cached = _cache.find(e->path);
    if (cached != _cache.end()) return cached->second;
    std::string data, meta;
    if (!ReadEntry(*e, data, meta, error)) return nullptr;
    // Views of local buffers: a decoder that needs the bytes later has to keep its own copy.
    AssetSource src{e->path, e->kind, data, meta};
    auto asset = AssetDecoders::Decode(src);
    // Failures are not cached, so the next load reads and decodes again.
    if (asset) _cache.emplace(e->path, asset);
    return asset;
}

}  // namespace engine
