#include "play/main/MainPlayConfigByte.h"

#include <fmt/format.h>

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

SinglePlayConfigPtr MainPlayConfigByte::ReadRecord(ByteArray& reader, int index) {
    auto config = std::make_shared<SinglePlayConfig>();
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
        return nullptr;
    }
    return config;
}

std::shared_ptr<WholePlayConfig> MainPlayConfigByte::Parse(ByteArray& reader) {
    const int32_t count = reader.ReadInt();
    if (count < 0 || size_t(count) > reader.Remaining() / MinRecordBytes) {
        throw ByteArrayError(fmt::format("level count {} with {} bytes left", count, reader.Remaining()));
    }
    auto whole = std::make_shared<WholePlayConfig>();
    whole->levels.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) whole->levels.push_back(ReadRecord(reader, i));
    return whole;
}

bool MainPlayConfigByte::Read(std::vector<uint8_t>& bytes) {
    Scramble(bytes);
    ByteArray reader{std::span<const uint8_t>(bytes)};
    try {
        _wholePlayConfig = Parse(reader);
        return true;
    } catch (const ByteArrayError& e) {
        D::Error("[MainPlayConfigByte] Level file is damaged: {0}", e.what());
        return false;
    }
}

SinglePlayConfigPtr MainPlayConfigByte::GetLevelConfig(int id) const {
    if (id < 0 || size_t(id) >= _wholePlayConfig->levels.size()) return nullptr;
    return _wholePlayConfig->levels[size_t(id)];
}

int MainPlayConfigByte::LevelsCount() const {
    return static_cast<int>(_wholePlayConfig->levels.size());
}

void MainPlayConfigByte::SetWholeCrossConfig(WholePlayConfig config) {
    _wholePlayConfig = std::make_shared<WholePlayConfig>(std::move(config));
}

std::vector<uint8_t> MainPlayConfigByte::EncodeFile(int beginIndex, int count) const {
    ByteArray writer;
    const auto& levels = _wholePlayConfig->levels;
    const int begin = std::max(beginIndex, 0);
    const int end = std::min<int>(beginIndex + count, static_cast<int>(levels.size()));
    writer.WriteInt(std::max(end - begin, 0));
    static const SinglePlayConfig empty;
    for (int i = begin; i < end; ++i) {
        const SinglePlayConfig& c = levels[size_t(i)] ? *levels[size_t(i)] : empty;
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
    const int n = static_cast<int>(_wholePlayConfig->levels.size());
    const int per = MainPlayDefine::FileLevelCount;
    bool ok = true;
    for (int begin = 0; begin < n; begin += per) ok = WriteFile(begin, std::min(per, n - begin), path) && ok;
    return ok;
}

}  // namespace game
