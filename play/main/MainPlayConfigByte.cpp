#include "play/main/MainPlayConfigByte.h"

#include <fmt/format.h>
#include <utf8cpp/utf8.h>

#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/ByteArray.h"
#include "core/D.h"
#include "core/EncryptionUtils.h"
#include "core/GameSettings.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "play/main/MainPlayDefine.h"

namespace game {
namespace {

MainPlayConfigByte::AssetSource& Source() {
    static MainPlayConfigByte::AssetSource source;
    return source;
}

// Smallest record on disk: four empty strings (one length byte each) and six int32 fields.
constexpr size_t MinRecordBytes = 4 * 1 + 6 * 4;

std::vector<std::string> ReadList(ByteArray& reader, const char* what) {
    const int32_t count = reader.ReadInt();
    // Every string takes at least its length byte, so a larger count cannot be real.
    if (count < 0 || size_t(count) > reader.Remaining()) {
        throw ByteArrayError(fmt::format("{} count {} with {} bytes left", what, count, reader.Remaining()));
    }
    std::vector<std::string> list;
    list.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) list.push_back(reader.ReadString());
    return list;
}

bool IsAscii(const uint8_t* p, size_t n) {
    uint64_t any = 0;
    size_t i = 0;
    for (; n - i >= 8; i += 8) {
        uint64_t word;
        std::memcpy(&word, p + i, 8);
        any |= word;
    }
    for (; i < n; ++i) any |= p[i];
    return (any & 0x8080808080808080ull) == 0;
}

bool IsValidUtf8(std::string_view text) {
    return IsAscii(reinterpret_cast<const uint8_t*>(text.data()), text.size()) ||
           utf8::is_valid(text.begin(), text.end());
}

void WriteList(ByteArray& writer, const std::vector<std::string>& list) {
    writer.WriteInt(static_cast<int32_t>(list.size()));
    for (const auto& s : list) writer.WriteString(s);
}

}  // namespace

void MainPlayConfigByte::SetAssetSource(AssetSource source) {
    Source() = std::move(source);
}

const MainPlayConfigByte::AssetSource& MainPlayConfigByte::GetAssetSource() {
    return Source();
}

std::string MainPlayConfigByte::CodeKeyStr() {
    return GameSettings::GetString("CodeKeyStr");
}

const std::vector<uint8_t>& MainPlayConfigByte::CodeKeyByte() {
    std::string key = CodeKeyStr();
    // Made once; made again only when the setting itself changes (tests switch keys).
    if (_codeKeyByte.empty() || key != _codeKeyText) {
        _codeKeyText = key;
        _codeKeyByte.assign(key.begin(), key.end());
    }
    return _codeKeyByte;
}

void MainPlayConfigByte::Scramble(std::vector<uint8_t>& bytes) {
    const auto& key = CodeKeyByte();
    if (key.empty()) {
        // Without a key the bytes cannot be unscrambled; parse them as they are, as the loader does on failure.
        engine::Log::Error("[MainPlayConfigByte] 解密失败。e: CodeKeyStr is not set");
        return;
    }
    EncryptionUtils::GetSelfXorBytes(std::span<uint8_t>(bytes), std::span<const uint8_t>(key));
}

struct MainPlayConfigByte::File {
    enum class State : uint8_t { Unbuilt, Built, Rejected };
    ByteArray bytes;
    std::vector<size_t> offsets;
    std::vector<State> states;
    std::vector<SinglePlayConfig> records;
};

MainPlayConfigByte::MainPlayConfigByte() : _wholePlayConfig(std::make_shared<WholePlayConfig>()) {}

bool MainPlayConfigByte::LoadLevelConfig(const std::string& path) {
    const auto& source = Source();
    std::optional<std::vector<uint8_t>> bytes;
    if (source.Load) bytes = source.Load(path);
    if (!bytes) {
        D::Error("[PlayConfigByte] LoadLevelConfig by bundle failed!!!");
        return false;
    }
    bool ok = Read(*bytes);
    if (source.Unload) source.Unload(path);
    return ok;
}

bool MainPlayConfigByte::ReadRecord(ByteArray& reader, int index, SinglePlayConfig* config) {
    config->id = reader.ReadString();
    config->row = reader.ReadInt();
    config->col = reader.ReadInt();
    config->difficult = reader.ReadInt();
    config->letters = reader.ReadString();
    config->title = reader.ReadString();
    config->answers = ReadList(reader, "answer");
    config->extras = ReadList(reader, "extra");
    config->bonus = ReadList(reader, "bonus");
    std::string why;
    if (!config->IsValid(&why)) {
        D::Error("[MainPlayConfigByte] Level record {0} (id {1}) rejected: {2}", index, config->id, why);
        return false;
    }
    return true;
}

namespace {

// The record at `pos` stepped over in place when every length in it is one byte and every count fits what is
// left: the fields CheckRecord needs are set and `pos` moves past the record. False, with nothing moved, at
// anything out of the ordinary (a long length, the end of the data), which the reader then reads and fails
// with its own errors.
bool StepOverShortRecord(const uint8_t* data, size_t size, size_t& pos, int32_t& row, int32_t& col,
                         std::string_view& letters, std::vector<std::string_view>& answers, bool& answersValid) {
    size_t p = pos;
    // The reader's one-step reads: a length under 128 with its bytes all there, and four-byte ints.
    auto text = [&](std::string_view* out) {
        if (p >= size) return false;
        const size_t n = data[p];
        if (n >= 0x80 || n >= size - p) return false;
        if (out) *out = {reinterpret_cast<const char*>(data + p + 1), n};
        p += 1 + n;
        return true;
    };
    auto int32 = [&](int32_t& value) {
        if (size - p < 4) return false;
        value = static_cast<int32_t>(uint32_t(data[p]) | (uint32_t(data[p + 1]) << 8) | (uint32_t(data[p + 2]) << 16) |
                                     (uint32_t(data[p + 3]) << 24));
        p += 4;
        return true;
    };
    auto count = [&](int32_t& n) { return int32(n) && n >= 0 && size_t(n) <= size - p; };
    int32_t difficult = 0, n = 0;
    if (!text(nullptr) || !int32(row) || !int32(col) || !int32(difficult) || !text(&letters) || !text(nullptr))
        return false;
    if (!count(n)) return false;
    const size_t answersFrom = p;
    for (int32_t i = 0; i < n; ++i) {
        std::string_view answer;
        if (!text(&answer)) return false;
        answers.push_back(answer);
    }
    // The answers lie one after the other with their one-byte lengths (all below 0x80): when none of those
    // bytes is past ASCII, every answer is valid UTF-8; otherwise each is looked at.
    bool valid = IsAscii(data + answersFrom, p - answersFrom);
    if (!valid) {
        valid = true;
        for (const std::string_view answer : answers) valid = valid && IsValidUtf8(answer);
    }
    for (int list = 0; list < 2; ++list) {
        if (!count(n)) return false;
        // Far from the end, four lengths at a time: four reads of at most 256 bytes each stay inside the data,
        // and a long length among them sends those four to the careful loop below.
        while (n >= 4 && size - p > 1024) {
            const size_t n0 = data[p], p1 = p + 1 + n0;
            const size_t n1 = data[p1], p2 = p1 + 1 + n1;
            const size_t n2 = data[p2], p3 = p2 + 1 + n2;
            const size_t n3 = data[p3];
            if ((n0 | n1 | n2 | n3) & 0x80) break;
            p = p3 + 1 + n3;
            n -= 4;
        }
        for (; n > 0; --n) {
            if (p >= size) return false;
            const size_t length = data[p];
            if (length >= 0x80 || length >= size - p) return false;
            p += 1 + length;
        }
    }
    answersValid = valid;
    pos = p;
    return true;
}

}  // namespace

bool MainPlayConfigByte::CheckRecord(ByteArray& reader, int index, std::vector<std::string_view>& answers) {
    // The reads and their checks are those of ReadRecord, in the same order, so a damaged file fails at
    // the same place; only the strings are not built.
    const size_t start = reader.Position();
    int32_t row = 0, col = 0;
    std::string_view letters;
    bool answersValid = true;
    answers.clear();
    size_t end = start;
    if (!reader.IsDisposed() &&
        StepOverShortRecord(reader.Data(), reader.Length(), end, row, col, letters, answers, answersValid)) {
        reader.SetPosition(end);
    } else {
        answers.clear();
        reader.SetPosition(start);
        reader.ReadStringBytes();  // id
        row = reader.ReadInt();
        col = reader.ReadInt();
        reader.ReadInt();  // difficult
        letters = reader.ReadStringBytes();
        reader.ReadStringBytes();  // title
        auto list = [&reader](const char* what, std::vector<std::string_view>* into) {
            const int32_t count = reader.ReadInt();
            if (count < 0 || size_t(count) > reader.Remaining()) {
                throw ByteArrayError(fmt::format("{} count {} with {} bytes left", what, count, reader.Remaining()));
            }
            if (!into) {
                reader.SkipStrings(size_t(count));
                return true;
            }
            bool valid = true;
            for (int32_t i = 0; i < count; ++i) {
                const std::string_view text = reader.ReadStringBytes();
                into->push_back(text);
                valid = valid && IsValidUtf8(text);
            }
            return valid;
        };
        answersValid = list("answer", &answers);
        list("extra", nullptr);
        list("bonus", nullptr);
    }
    // Broken UTF-8 in an answer reads as replacement characters, which can make two answers equal: such a
    // record, and one that fails, is built to be judged (and logged) exactly as a built record is.
    if (answersValid && SinglePlayConfig::IsValidShape(row, col, letters, answers)) return true;
    end = reader.Position();
    reader.SetPosition(start);
    SinglePlayConfig built;
    const bool ok = ReadRecord(reader, index, &built);
    reader.SetPosition(end);
    return ok;
}

std::shared_ptr<MainPlayConfigByte::File> MainPlayConfigByte::Parse(std::vector<uint8_t>&& bytes) {
    auto file = std::make_shared<File>();
    file->bytes = ByteArray(std::move(bytes));
    ByteArray& reader = file->bytes;
    const int32_t count = reader.ReadInt();
    if (count < 0 || size_t(count) > reader.Remaining() / MinRecordBytes) {
        throw ByteArrayError(fmt::format("level count {} with {} bytes left", count, reader.Remaining()));
    }
    file->offsets.reserve(size_t(count));
    file->states.reserve(size_t(count));
    std::vector<std::string_view> answers;
    for (int32_t i = 0; i < count; ++i) {
        file->offsets.push_back(reader.Position());
        file->states.push_back(CheckRecord(reader, i, answers) ? File::State::Unbuilt : File::State::Rejected);
    }
    // Records are made when the first one is asked for: most files are read for one record, or none.
    return file;
}

bool MainPlayConfigByte::Read(std::vector<uint8_t>& bytes) {
    Scramble(bytes);
    try {
        _file = Parse(std::move(bytes));
        _wholePlayConfig = std::make_shared<WholePlayConfig>();
        return true;
    } catch (const ByteArrayError& e) {
        D::Error("[MainPlayConfigByte] Level file is damaged: {0}", e.what());
        return false;
    }
}

SinglePlayConfigPtr MainPlayConfigByte::GetLevelConfig(int id) const {
    if (!_file) {
        if (id < 0 || size_t(id) >= _wholePlayConfig->levels.size()) return nullptr;
        return _wholePlayConfig->levels[size_t(id)];
    }
    File& file = *_file;
    if (id < 0 || size_t(id) >= file.offsets.size()) return nullptr;
    auto& state = file.states[size_t(id)];
    // Made once, before any record is handed out, so no pointer into it ever moves.
    if (file.records.empty()) file.records.resize(file.offsets.size());
    SinglePlayConfig* record = &file.records[size_t(id)];
    if (state == File::State::Unbuilt) {
        file.bytes.SetPosition(file.offsets[size_t(id)]);
        bool ok = false;
        try {
            ok = ReadRecord(file.bytes, id, record);
        } catch (const ByteArrayError& e) {
            D::Error("[MainPlayConfigByte] Level record {0} cannot be read: {1}", id, e.what());
        }
        state = ok ? File::State::Built : File::State::Rejected;
    }
    return state == File::State::Built ? SinglePlayConfigPtr(_file, record) : nullptr;
}

int MainPlayConfigByte::LevelsCount() const {
    return static_cast<int>(_file ? _file->offsets.size() : _wholePlayConfig->levels.size());
}

void MainPlayConfigByte::SetWholeCrossConfig(WholePlayConfig config) {
    _wholePlayConfig = std::make_shared<WholePlayConfig>(std::move(config));
    _file.reset();
}

std::vector<uint8_t> MainPlayConfigByte::EncodeFile(int beginIndex, int count) const {
    ByteArray writer;
    const int begin = std::max(beginIndex, 0);
    const int end = std::min<int>(beginIndex + count, LevelsCount());
    writer.WriteInt(std::max(end - begin, 0));
    static const SinglePlayConfig empty;
    for (int i = begin; i < end; ++i) {
        const SinglePlayConfigPtr level = GetLevelConfig(i);
        const SinglePlayConfig& c = level ? *level : empty;
        writer.WriteString(c.id);
        writer.WriteInt(c.row);
        writer.WriteInt(c.col);
        writer.WriteInt(c.difficult);
        writer.WriteString(c.letters);
        writer.WriteString(c.title);
        WriteList(writer, c.answers);
        WriteList(writer, c.extras);
        WriteList(writer, c.bonus);
    }
    std::vector<uint8_t> bytes = writer.Bytes();
    Scramble(bytes);
    return bytes;
}

bool MainPlayConfigByte::WriteFile(int beginIndex, int count, const std::string& dirPath) {
    std::vector<uint8_t> bytes = EncodeFile(beginIndex, count);
    std::string name = fmt::format(fmt::runtime(MainPlayDefine::MainPlayLevelName), beginIndex / 100);
    std::string error;
    if (!engine::Files::WriteAtomic(engine::Paths::Join(dirPath, name), std::string(bytes.begin(), bytes.end()),
                                    &error)) {
        D::Error("[MainPlayConfigByte] Cannot write {0}: {1}", name, error);
        return false;
    }
    return true;
}

bool MainPlayConfigByte::Write(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Only level files are cleared from the folder: a wrong folder argument must never wipe anything else.
    if (fs::is_directory(path, ec)) {
        for (const auto& entry : fs::directory_iterator(path, ec)) {
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file(ec) && name.starts_with("main") && name.ends_with(".bytes")) {
                fs::remove(entry.path(), ec);
            }
        }
    }
    if (!engine::Files::EnsureDirectory(path)) {
        D::Error("[MainPlayConfigByte] Cannot create {0}", path);
        return false;
    }
    const int n = LevelsCount();
    const int per = MainPlayDefine::FileLevelCount;
    bool ok = true;
    for (int begin = 0; begin < n; begin += per) ok = WriteFile(begin, std::min(per, n - begin), path) && ok;
    return ok;
}

}  // namespace game
