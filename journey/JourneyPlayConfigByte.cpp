/*
 * Decodes and encodes journey level files, with each record type's Fields listing driving the
 * reading, skipping, writing and size counting so that they agree on the order. Read unscrambles a
 * file, walks its records without building strings and notes where each one starts; GetLevelConfig
 * builds a record from that offset when it is first asked for. The members _whole, _offsets and
 * _bytes describe one file and must be replaced together. Const getters change them too, so
 * threads sharing an object need a lock around it. Writing fetches its records through the same
 * getter.
 */
#include "journey/JourneyPlayConfigByte.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "core/ByteArray.h"
#include "core/D.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "journey/JourneyDefine.h"
#include "play/main/MainPlayConfigByte.h"

namespace game {
namespace {

// Reads the fields of one record in the order they are listed.
struct FieldReader {
    ByteArray& in;
    void operator()(const char*, int& value) const { value = in.ReadInt(); }
    void operator()(const char*, std::string& value) const { value = in.ReadString(); }
    void operator()(const char* what, std::vector<std::string>& list) const {
        // With 10 bytes left, a count of 11 is refused before reserve asks for any memory.
        const int32_t count = in.ReadInt();
        // Every string takes at least its length byte, so a larger count cannot be real.
        if (count < 0 || size_t(count) > in.Remaining())
            throw ByteArrayError(fmt::format("{} count {} with {} bytes left", what, count, in.Remaining()));
        list.clear();
        list.reserve(size_t(count));
        for (int32_t i = 0; i < count; ++i) list.push_back(in.ReadString());
    }
};

// Steps over the fields of one record with the reads and checks of FieldReader, in the same order, so a
// damaged file fails at the same place; no string is built.
struct FieldSkipper {
    ByteArray& in;
    void operator()(const char*, const int&) const { in.ReadInt(); }
    void operator()(const char*, const std::string&) const { in.ReadStringBytes(); }
    void operator()(const char* what, const std::vector<std::string>&) const {
        const int32_t count = in.ReadInt();
        // Keep this test equal to the one in FieldReader: GetLevelConfig relies on this walk
        // having accepted the record.
        if (count < 0 || size_t(count) > in.Remaining())
            throw ByteArrayError(fmt::format("{} count {} with {} bytes left", what, count, in.Remaining()));
        in.SkipStrings(size_t(count));
    }
};

// Marks an entry of _offsets whose record is already built. The largest size_t cannot be a real
// position in a file.
constexpr size_t kBuilt = static_cast<size_t>(-1);

// Writes the layout that FieldReader takes in, a list being its int32 count followed by its
// strings. A change on one side needs the same change in the reader, the skipper and the counter.
struct FieldWriter {
    ByteArray& out;
    void operator()(const char*, const int& value) const { out.WriteInt(value); }
    void operator()(const char*, const std::string& value) const { out.WriteString(value); }
    void operator()(const char*, const std::vector<std::string>& list) const {
        out.WriteInt(static_cast<int32_t>(list.size()));
        for (const auto& s : list) out.WriteString(s);
    }
};

// The smallest record on disk: an int32 or a length byte per field (a list's count is an int32).
template <class TRecord>
size_t MinRecordBytes() {
    struct Counter {
        size_t bytes = 0;
        void operator()(const char*, const int&) { bytes += 4; }
        void operator()(const char*, const std::string&) { bytes += 1; }
        void operator()(const char*, const std::vector<std::string>&) { bytes += 4; }
    } counter;
    // A default record is enough, as the counter looks at the field types and not at their values.
    // A record of one int, one string and one list would give 4 + 1 + 4 = 9.
    const TRecord record;
    TRecord::Fields(record, counter);
    return counter.bytes;
}

}  // namespace

template <class TRecord, class TWhole>
std::string JourneyPlayConfigByte<TRecord, TWhole>::FileName(int fileId) {
    return fmt::format("{}{}.bytes", TRecord::FilePrefix, fileId);
}

template <class TRecord, class TWhole>
bool JourneyPlayConfigByte<TRecord, TWhole>::IsFamilyFile(const std::string& name) {
    const std::string prefix = TRecord::FilePrefix;
    const std::string suffix = ".bytes";
    // The name must be longer than prefix and suffix together, which leaves at least one character
    // for the number. With the prefix crumbs, crumbs12.bytes leaves 12, while crumbs.bytes is
    // refused.
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
        return false;
    const std::string_view digits(name.data() + prefix.size(), name.size() - prefix.size() - suffix.size());
    // all_of is true for an empty range, so the length test above is what rejects a name without
    // digits. The cast is needed because isdigit is undefined for negative char values.
    return std::all_of(digits.begin(), digits.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

template <class TRecord, class TWhole>
bool JourneyPlayConfigByte<TRecord, TWhole>::LoadLevelConfig(const std::string& path) {
    const auto& source = MainPlayConfigByte::GetAssetSource();
    std::optional<std::vector<uint8_t>> bytes;
    // A source without a Load function ends up in the same failure branch as a load that returns
    // nothing.
    if (source.Load) bytes = source.Load(path);
    if (!bytes) {
        D::Error("[PlayConfigByte] LoadLevelConfig by bundle failed!!!");
        Clear();
        return false;
    }
    const bool ok = Read(*bytes);
    // Unloading can follow at once, since Read keeps its own copy of the bytes. It also happens
    // when the file was damaged.
    if (source.Unload) source.Unload(path);
    return ok;
}

template <class TRecord, class TWhole>
bool JourneyPlayConfigByte<TRecord, TWhole>::Read(std::vector<uint8_t>& bytes) {
    // EncodeFile makes the same call to scramble, so applying it twice has to give back the
    // original bytes.
    MainPlayConfigByte::Scramble(bytes);
    ByteArray reader{std::span<const uint8_t>(bytes)};
    try {
        const int32_t count = reader.ReadInt();
        // Dividing the bytes left by the smallest record bounds the count without a product that
        // could overflow. With 100 bytes left and a minimum of 9, at most 11 records pass, which
        // also bounds the reserve and resize below. The division needs a record type with at least
        // one field.
        if (count < 0 || size_t(count) > reader.Remaining() / MinRecordBytes<TRecord>())
            throw ByteArrayError(fmt::format("level count {} with {} bytes left", count, reader.Remaining()));
        std::vector<size_t> offsets;
        offsets.reserve(size_t(count));
        FieldSkipper skip{reader};
        const TRecord shape;
        for (int32_t i = 0; i < count; ++i) {
            // Taken before the skip moves the reader on, so it points at the record's first field.
            offsets.push_back(reader.Position());
            TRecord::Fields(shape, skip);
        }
        if (reader.ReadAvailable())
            throw ByteArrayError(fmt::format("{} bytes after the last record", reader.Remaining()));
        // The checks that can reject the file are done by now. The new state is prepared in locals
        // and moved in together, so the offsets match the records and bytes they belong to.
        TWhole whole;
        whole.levels.resize(size_t(count));
        _whole = std::move(whole);
        _offsets = std::move(offsets);
        // An owned copy of the unscrambled bytes, because reader only views the caller's vector.
        // The noted offsets hold for it unchanged.
        _bytes = ByteArray(std::vector<uint8_t>(bytes));
        return true;
    } catch (const ByteArrayError& e) {
        D::Error("[JourneyPlayConfigByte] Level file is damaged: {0}", e.what());
        Clear();
        return false;
    }
}

template <class TRecord, class TWhole>
void JourneyPlayConfigByte<TRecord, TWhole>::Clear() {
    _whole.levels.clear();
    _offsets.clear();
    _bytes = ByteArray();
}

template <class TRecord, class TWhole>
void JourneyPlayConfigByte<TRecord, TWhole>::SetWholeCrossConfig(TWhole config) {
    _whole = std::move(config);
    // Without offsets the given records count as built, so GetLevelConfig returns them as they
    // are.
    _offsets.clear();
    _bytes = ByteArray();
}

template <class TRecord, class TWhole>
const TWhole& JourneyPlayConfigByte<TRecord, TWhole>::GetWholeConfig() const {
    BuildAll();
    return _whole;
}

template <class TRecord, class TWhole>
void JourneyPlayConfigByte<TRecord, TWhole>::BuildAll() const {
    // Called for its effect only; records already built are passed over. After SetWholeCrossConfig
    // there are no offsets, so nothing runs.
    for (size_t i = 0; i < _offsets.size(); ++i) GetLevelConfig(static_cast<int>(i));
}

// The pointer refers to an element of _whole and stays valid only until Read, Clear or
// SetWholeCrossConfig replaces the records.
template <class TRecord, class TWhole>
const TRecord* JourneyPlayConfigByte<TRecord, TWhole>::GetLevelConfig(int id) const {
    if (id < 0 || size_t(id) >= _whole.levels.size()) return nullptr;
    TRecord& record = _whole.levels[size_t(id)];
    if (size_t(id) < _offsets.size() && _offsets[size_t(id)] != kBuilt) {
        // The record was checked when the file was read, so these reads stay inside it.
        _bytes.SetPosition(_offsets[size_t(id)]);
        // Marked before reading, so a record that fails is not tried again; later calls return the
        // default record left by the catch block.
        _offsets[size_t(id)] = kBuilt;
        try {
            FieldReader fields{_bytes};
            TRecord::Fields(record, fields);
        } catch (const ByteArrayError& e) {
            D::Error("[JourneyPlayConfigByte] Level record {0} cannot be read: {1}", id, e.what());
            // Drops the fields that were filled before the failure.
            record = TRecord();
        }
    }
    return &record;
}

template <class TRecord, class TWhole>
std::vector<uint8_t> JourneyPlayConfigByte<TRecord, TWhole>::EncodeFile(int beginIndex, int count) const {
    ByteArray writer;
    const int begin = std::max(beginIndex, 0);
    // Cuts the range to the records held. With 60 records, begin 50 and count 25, the end is 60
    // and 10 records are written. A start past the end gives a file with count 0.
    const int end = std::min<int>(beginIndex + count, LevelsCount());
    writer.WriteInt(std::max(end - begin, 0));
    FieldWriter fields{writer};
    // Every i lies within 0..LevelsCount()-1, so GetLevelConfig cannot return null here.
    for (int i = begin; i < end; ++i) TRecord::Fields(*GetLevelConfig(i), fields);
    std::vector<uint8_t> bytes = writer.Bytes();
    MainPlayConfigByte::Scramble(bytes);
    return bytes;
}

template <class TRecord, class TWhole>
bool JourneyPlayConfigByte<TRecord, TWhole>::WriteFile(int beginIndex, int count, const std::string& dirPath) {
    const std::vector<uint8_t> bytes = EncodeFile(beginIndex, count);
    // The file number is the group that beginIndex falls in: with 25 records per file, 50 gives
    // file 2. Pass a multiple of FileLevelCount, as two starts within one group share a name.
    const std::string name = FileName(beginIndex / JourneyDefine::FileLevelCount);
    std::string error;
    if (!engine::Files::WriteAtomic(engine::Paths::Join(dirPath, name), std::string(bytes.begin(), bytes.end()),
                                    &error)) {
        D::Error("[JourneyPlayConfigByte] Cannot write {0}: {1}", name, error);
        return false;
    }
    return true;
}

template <class TRecord, class TWhole>
bool JourneyPlayConfigByte<TRecord, TWhole>::Write(const std::string& dirPath) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Only this family's files go: a wrong folder argument must never wipe anything else.
    if (fs::is_directory(dirPath, ec)) {
        // Clearing first keeps a smaller set from leaving older files behind: 60 records fill
        // files 0 to 2, and an old file 3 would otherwise remain.
        for (const auto& entry : fs::directory_iterator(dirPath, ec)) {
            if (entry.is_regular_file(ec) && IsFamilyFile(entry.path().filename().string()))
                fs::remove(entry.path(), ec);
        }
    }
    if (!engine::Files::EnsureDirectory(dirPath)) {
        D::Error("[JourneyPlayConfigByte] Cannot create {0}", dirPath);
        return false;
    }
    const int n = LevelsCount();
    const int per = JourneyDefine::FileLevelCount;
    bool ok = true;
    // WriteFile stands before the && so that it still runs after an earlier failure; the files
    // that can be written are, and the result is false. With no records the loop does not run and
    // the result is true.
    for (int begin = 0; begin < n; begin += per) ok = WriteFile(begin, std::min(per, n - begin), dirPath) && ok;
    return ok;
}

// The template bodies live in this source, so a new record family needs its own line here and an
// extern one in the header.
template class JourneyPlayConfigByte<SingleCrumbsPlayConfig, WholeCrumbsPlayConfig>;
template class JourneyPlayConfigByte<SingleInitialsPlayConfig, WholeInitialsPlayConfig>;

}  // namespace game
