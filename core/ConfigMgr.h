#pragma once
// Loads the config tables once at start-up and answers the verse (chapter) questions of the main levels.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace game {

class ConfigMgr {
public:
    static constexpr std::string_view ConfigPath = "Local/Config/Excel/config.bytes";

    // Where asset bytes come from. The default reads the asset path under the streaming-assets folder;
    // the bundle system replaces it with a bundle load. An empty result means the asset is missing.
    using AssetSource = std::function<std::optional<std::string>(const std::string& assetPath)>;
    static void SetAssetSource(AssetSource source);  // null restores the default
    static std::optional<std::string> LoadAssetBytes(const std::string& assetPath);

    // isDefault is not used; start-up passes true.
    static void Init(bool isDefault);
    static void LoadCoreConfigFromBundle(const std::string& path);
    // Registers the builders and reads a container from memory. False when the data is missing or an
    // entry header is broken (the tables built before it stay).
    static bool LoadFromBytes(std::string_view bytes);
    static bool LoadFromBytes(std::span<const uint8_t> bytes);
    // The tables stay for the run.
    static void Release() {}

    // LevelCount of chapter `section`; sections past the table count as the last chapter, sections
    // below 1 as the first. With no usable chapter table: logged, 1.
    static int GetSectionLevelCount(int section);
    // (section, level in section), both 1-based. Past the table the last chapter's size repeats.
    // With no usable chapter table (never built, empty, ids with gaps, a chapter without levels) or a
    // level below 1: logged, (1, 1).
    static std::pair<int, int> GetVerseSectionAndLevel(int level);

private:
    // Number of chapters when ids 1..n are all present with LevelCount > 0; otherwise 0, with the
    // reason logged.
    static int UsableChapterCount();
};

}  // namespace game
