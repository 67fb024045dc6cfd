/*
 * Loads the config container and turns a running level number into a chapter and a place within
 * it. Both ways of loading first register the table builders through Configs::Init and then pass
 * the bytes to ConfigLoader, whose builders fill static tables such as ConfChapter::Data. The
 * chapter questions go through UsableChapterCount first; a non-zero answer proves that ids 1 to n
 * exist with levels, so the lookups after it dereference without a null check.
 */
#include "core/ConfigMgr.h"

#include "core/ConfigLoader.h"
#include "core/Configs.h"
#include "core/D.h"
#include "core/config/ConfChapter.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"

namespace game {

namespace {

ConfigMgr::AssetSource& Source() {
    // An empty function stands for the default source, which is why LoadAssetBytes tests it before
    // calling.
    static ConfigMgr::AssetSource source;
    return source;
}

std::optional<std::string> ReadStreamingAsset(const std::string& assetPath) {
    // Asset paths are the game's own constants, but keep them inside the folder all the same.
    if (assetPath.empty() || assetPath.front() == '/' || assetPath.find("..") != std::string::npos) return std::nullopt;
    return engine::Files::ReadAll(engine::Paths::Join(engine::Paths::StreamingAssetsPath(), assetPath));
}

}  // namespace

void ConfigMgr::SetAssetSource(AssetSource source) {
    Source() = std::move(source);
}

std::optional<std::string> ConfigMgr::LoadAssetBytes(const std::string& assetPath) {
    if (Source()) return Source()(assetPath);
    return ReadStreamingAsset(assetPath);
}

void ConfigMgr::Init(bool /*isDefault*/) {
    LoadCoreConfigFromBundle(std::string(ConfigPath));
}

void ConfigMgr::LoadCoreConfigFromBundle(const std::string& path) {
    Configs::Init();
    std::optional<std::string> bytes = LoadAssetBytes(path);
    if (!bytes) {
        D::Error("[ConfigManager] Load config by bundle failed!!!");
        return;
    }
    // Not scrambled. A broken entry header is logged by the loader; start-up goes on with the tables
    // built before it.
    ConfigLoader::LoadConfig(std::string_view(*bytes));
}

bool ConfigMgr::LoadFromBytes(std::string_view bytes) {
    Configs::Init();
    return ConfigLoader::LoadConfig(bytes);
}

bool ConfigMgr::LoadFromBytes(std::span<const uint8_t> bytes) {
    Configs::Init();
    return ConfigLoader::LoadConfig(bytes);
}

int ConfigMgr::UsableChapterCount() {
    if (!ConfChapter::Data || ConfChapter::Data->Empty()) {
        D::Error("[ConfigManager] Chapter table is not loaded");
        return 0;
    }
    int n = static_cast<int>(ConfChapter::Data->Count());
    // The row count alone does not prove that the ids run without gaps: ids 1, 2 and 4 give n = 3,
    // and the lookup of 3 then fails.
    for (int id = 1; id <= n; ++id) {
        const ConfChapter* chapter = ConfChapter::Get(id);
        if (chapter == nullptr) {
            D::Error("[ConfigManager] Chapter {0} is missing from the chapter table", id);
            return 0;
        }
        if (chapter->LevelCount <= 0) {
            D::Error("[ConfigManager] Chapter {0} has LevelCount {1}", id, chapter->LevelCount);
            return 0;
        }
    }
    return n;
}

int ConfigMgr::GetSectionLevelCount(int section) {
    int n = UsableChapterCount();
    if (n == 0) return 1;
    if (section > n) section = n;
    if (section < 1) section = 1;
    return ConfChapter::Get(section)->LevelCount;
}

std::pair<int, int> ConfigMgr::GetVerseSectionAndLevel(int level) {
    if (level < 1) {
        D::Error("[ConfigManager] Level {0} has no verse section", level);
        return {1, 1};
    }
    int n = UsableChapterCount();
    if (n == 0) return {1, 1};
    for (int id = 1; id <= n; ++id) {
        int count = ConfChapter::Get(id)->LevelCount;
        // With chapters of 5, 10 and 10 levels, level 18 becomes 13, then 3, and gives (3, 3).
        if (count >= level) return {id, level};
        level -= count;
    }
    // Here level counts from the end of the table. With the same sizes, level 48 arrives as 23, so
    // r = 22 and c = 10, which gives (3 + 1 + 2, 3) = (6, 3). Taking 1 off first keeps a chapter's
    // last level in that chapter. The division relies on LevelCount being above 0.
    int c = ConfChapter::Get(n)->LevelCount;
    int r = level - 1;
    return {n + 1 + r / c, r % c + 1};
}

}  // namespace game
