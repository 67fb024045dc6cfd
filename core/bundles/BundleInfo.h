#pragma once
// The bundle catalogue's records: one bundle of the manifest, the manifest itself, a bundle with its file
// status, and the enumerations the bundle system shares.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Json.h"

namespace game {

enum class EBundleRuntimeEnv { Debug = 0, PreRelease = 1, Release = 2 };

enum class BundleFileStatus { InPackage = 0, Downloaded = 1, NeedDownload = 2 };

struct BundleInfo {
    std::string BundleName;
    int32_t Size = 0;
    std::string Hash;
    bool IsRemoteOnly = false;
    bool IsManualOnly = false;
    std::vector<std::string> Dependencies;
    std::vector<std::string> Addressables;
};

// Manifest text: "BundleVersion", "BundleCode", "MinAppVersion", "BundleInfos". Unknown keys are ignored,
// missing ones keep their defaults.
struct BundleManifest {
    std::string BundleVersion;
    int BundleCode = 0;
    std::string MinAppVersion;
    std::vector<BundleInfo> BundleInfos;

    // Nothing, with `error` set, for text that is not a manifest. Input is bounded (size, depth, counts);
    // a bundle record whose name is not a plain file name is refused, since the name becomes a path and
    // a URL.
    static std::optional<BundleManifest> Parse(std::string_view text, std::string* error = nullptr);
    engine::Json ToJson() const;
    std::string ToText() const;
    const BundleInfo* Find(std::string_view bundleName) const;
};

// Only the first three keys; the running game does not read it.
struct MinManifest {
    std::string BundleVersion;
    int BundleCode = 0;
    std::string MinAppVersion;
};

struct BundleInfoEx {
    BundleInfo Info;
    BundleFileStatus FileStatus = BundleFileStatus::NeedDownload;
    bool IsInPackage() const { return FileStatus == BundleFileStatus::InPackage; }
    bool IsPersistentDataPath() const { return FileStatus == BundleFileStatus::Downloaded; }
};

class BundleVersionUtil {
public:
    // Two to four dot-separated decimal components; nothing otherwise.
    static std::optional<std::vector<int>> ParseVersion(std::string_view text);
    // Component by component; a missing component ranks below 0 (1.4 < 1.4.0). An invalid text ranks
    // below every valid one, and two invalid texts compare by their text.
    static int Compare(std::string_view a, std::string_view b);
    // A name that is safe to join to a folder and to a URL: no separators, no "..", no control bytes.
    static bool IsPlainFileName(std::string_view name);
};

}  // namespace game
