#pragma once
// Reader and writer of one main level file: int32 count, then records, the whole file scrambled with the
// repeating level-data key (CodeKeyStr in the build settings).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "play/main/WholePlayConfig.h"

namespace game {

class ByteArray;

class MainPlayConfigByte {
public:
    // How a level file reaches us by asset path. The bundle system plugs itself in here; tests read the
    // generated files directly. Unload is called once a loaded asset has been read.
    struct AssetSource {
        std::function<std::optional<std::vector<uint8_t>>(const std::string& assetPath)> Load;
        std::function<void(const std::string& assetPath)> Unload;
    };
    static void SetAssetSource(AssetSource source);
    static const AssetSource& GetAssetSource();

    // The level-data key from the build settings.
    static std::string CodeKeyStr();

    MainPlayConfigByte();

    // Loads the asset and reads it; false (logged) when it is missing or cannot be parsed.
    bool LoadLevelConfig(const std::string& path);
    // Unscrambles `bytes` and parses them, keeping them (the vector is left empty: the records are read out of
    // those bytes, with no copy). A damaged file leaves the previous content and answers false; single records that
    // fail their checks are logged and read as none. Every record is checked here; a record's strings are built when it
    // is first asked for (a level uses one record of its file).
    bool Read(std::vector<uint8_t>& bytes);
    // Record `id` of the file in memory; none past the end or for a rejected record.
    SinglePlayConfigPtr GetLevelConfig(int id) const;
    int LevelsCount() const;

    // Tool side.
    void SetWholeCrossConfig(WholePlayConfig config);
    // Replaces the folder `path` by the level files of the whole content.
    bool Write(const std::string& path);
    bool WriteFile(int beginIndex, int count, const std::string& dirPath);
    // The scrambled bytes of one file, as WriteFile stores them.
    std::vector<uint8_t> EncodeFile(int beginIndex, int count) const;

    // The repeating-key XOR, in place; its own inverse.
    static void Scramble(std::vector<uint8_t>& bytes);

private:
    // A file read: its unscrambled bytes, where each record starts, and the records built so far, in one
    // block that every handed-out record shares (a record stays valid after another file is read).
    struct File;

    static const std::vector<uint8_t>& CodeKeyByte();
    static std::shared_ptr<File> Parse(std::vector<uint8_t>&& bytes);
    // Fills `config`; false (logged) when the record fails its checks.
    static bool ReadRecord(ByteArray& reader, int index, SinglePlayConfig* config);
    // Checks the record at the reader's position without building it and moves past it; false when it
    // must be rejected (then it has been built once, to log why as a built record would).
    static bool CheckRecord(ByteArray& reader, int index, std::vector<std::string_view>& answers);

    static inline std::vector<uint8_t> _codeKeyByte;
    static inline std::string _codeKeyText;

    // Content set by the tool side (SetWholeCrossConfig); a file read replaces it by `_file`.
    std::shared_ptr<WholePlayConfig> _wholePlayConfig;
    std::shared_ptr<File> _file;
};

}  // namespace game
