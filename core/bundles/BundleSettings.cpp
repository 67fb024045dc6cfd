/*
 * Fills a BundleSettings from JSON text, starting from its default values. A field read through
 * Get that is missing or unusable keeps its default, and reading goes on with the next one. Load
 * takes the text from a resource and then lets the build's own host replace the one read.
 */
#include "core/bundles/BundleSettings.h"

#include <climits>
#include <cstdint>

#include "core/D.h"
#include "core/GameSettings.h"
#include "core/bundles/ResMgr.h"
#include "engine/io/Json.h"

namespace game {

namespace {
template <class T>
void Get(const engine::Json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    try {
        // A wrong type throws before the assignment, so `out` keeps the value it had.
        out = it->get<T>();
    } catch (const engine::Json::exception&) {
        D::Error("[BundleManager] BundleSettings field {0} has the wrong type", key);
    }
}

// Whole numbers only, and inside int (a float such as 1e20 is no count of anything).
void Get(const engine::Json& j, const char* key, int& out) {
    // Int fields come here and not to the template, because a non-template function wins when both
    // match equally well.
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_number_integer()) {
        D::Error("[BundleManager] BundleSettings field {0} has the wrong type", key);
        return;
    }
    // Unsigned values are compared as uint64_t, since a very large one would turn negative if read
    // as signed and could pass. So 2147483647 is accepted and 2147483648 refused, while -5 takes
    // the signed branch.
    const bool fits = it->is_number_unsigned() ? it->get<uint64_t>() <= static_cast<uint64_t>(INT_MAX)
                                               : it->get<int64_t>() >= INT_MIN && it->get<int64_t>() <= INT_MAX;
    if (!fits) {
        D::Error("[BundleManager] BundleSettings field {0} is out of range", key);
        return;
    }
    out = static_cast<int>(it->get<int64_t>());
}

void GetVersion(const engine::Json& j, const char* key, BundleSettings::BuildVersion& out) {
    auto it = j.find(key);
    // A version that is absent or not an object leaves `out` as it was, without a message.
    if (it == j.end() || !it->is_object()) return;
    int platform = static_cast<int>(out.Platform);
    Get(*it, "Platform", platform);
    // Only 1 gives iOS; any other number, such as 7, gives Android.
    out.Platform = platform == 1 ? BundleSettings::Platform::iOS : BundleSettings::Platform::Android;
    Get(*it, "BundleVersion", out.BundleVersion);
    Get(*it, "BundleCode", out.BundleCode);
    Get(*it, "MinAppVersion", out.MinAppVersion);
}
}  // namespace

BundleSettings BundleSettings::FromJsonText(const std::string& text, bool* ok) {
    BundleSettings s;
    std::string error;
    auto json = engine::JsonUtil::ParseBounded(text, {1u << 20, 8}, &error);
    // Tells only whether the text parsed to an object; a bad field inside it does not make this
    // false.
    if (ok) *ok = json && json->is_object();
    if (!json || !json->is_object()) {
        D::Error("[BundleManager] BundleSettings is not a JSON object. {0}", error);
        return s;
    }
    Get(*json, "EnableRemoteBundle", s.EnableRemoteBundle);
    Get(*json, "ProjectName", s.ProjectName);
    Get(*json, "Host", s.Host);
    Get(*json, "RequestTimeout", s.RequestTimeout);
    Get(*json, "ConcurrentFileDownloadMaxNum", s.ConcurrentFileDownloadMaxNum);
    Get(*json, "CheckRemoteBundleDelayTime", s.CheckRemoteBundleDelayTime);
    Get(*json, "RemoteOnlyFolders", s.RemoteOnlyFolders);
    Get(*json, "ManualOnlyFolders", s.ManualOnlyFolders);
    GetVersion(*json, "Android", s.Android);
    GetVersion(*json, "iOS", s.iOS);
    Get(*json, "PrewarmAllShadersInSVC", s.PrewarmAllShadersInSVC);
    Get(*json, "SVCAddress", s.SVCAddress);
    return s;
}

BundleSettings BundleSettings::Load() {
    BundleSettings s;
    // A missing resource is not fatal: the defaults stand, and the host below can still come from
    // the build settings.
    if (auto asset = ResMgr::Load<engine::TextAsset>("BundleSettings")) {
        s = FromJsonText(asset->Text());
    } else {
        D::Error("[BundleManager] BundleSettings resource is missing, using defaults");
    }
    // The host is a build setting; it wins over whatever the resource says.
    if (GameSettings::Has("BundleHost")) s.Host = GameSettings::GetString("BundleHost");
    while (!s.Host.empty() && s.Host.back() == '/') s.Host.pop_back();
    // Trailing slashes are gone by now, whichever source gave the host: "cdn//" has become "cdn",
    // and a host of slashes alone has become empty.
    return s;
}

}  // namespace game
