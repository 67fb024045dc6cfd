/*
 * Decides whether a player has to accept the privacy policy and remembers the answer in the
 * preferences. QueryGeography asks the backend about US players and stores the reply;
 * CheckCustomPolicy later reads it, shows the page where needed and waits until Agree is called.
 * The reply has to be stored before that check, because a skip is written down too and ends later
 * checks at once.
 */
#include "platform/privacy/PrivacyPolicyManager.h"

#include <algorithm>
#include <memory>

#include "core/D.h"
#include "core/GameSettings.h"
#include "engine/io/Json.h"
#include "engine/io/PrefStore.h"
#include "engine/loop/Player.h"
#include "engine/native/NativeBridge.h"
#include "engine/net/Http.h"
#include "engine/net/Reachability.h"
#include "platform/device/DeviceDefine.h"

namespace game {

// The bound has to equal the number of codes: a shorter list would leave null entries at the end,
// which IsForceShowCountry would compare as text.
const char* const PrivacyPolicyDefine::ForceShowCountryList[32] = {
    "AT", "BE", "BG", "HR", "DK", "PT", "DE", "FI", "SE", "LV", "GR", "SK", "SI", "LT", "LU", "IE",
    "ES", "EE", "FR", "PL", "HU", "NL", "IT", "RO", "CZ", "CY", "MT", "LI", "IS", "NO", "GB", "BR"};

namespace {
engine::PrefStore& Prefs() {
    return engine::PrefStore::Shared();
}
}  // namespace

// Without a running player the existing one is kept, since a new one could not make its object.
PrivacyPolicyAndroidImpl& PrivacyPolicyManager::Impl() {
    // Made again when its object went with an earlier player.
    if (!_impl || (!_impl->CallbackObject() && engine::Player::Current()))
        _impl = std::make_unique<PrivacyPolicyAndroidImpl>();
    return *_impl;
}

void PrivacyPolicyManager::QueryGeography(const std::string& country, GeographyCallback callback) {
    Impl();
    if (engine::Reachability::Get() == engine::NetworkReachability::NotReachable) return;
    // The presence of the key matters here, not its value: a stored 0 also means the backend has
    // answered. The early returns do not call the callback.
    if (Prefs().HasKey(PrivacyPolicyDefine::UsShowKey) || country != "US") return;
    RequestGeography(std::move(callback));
}

void PrivacyPolicyManager::RequestGeography(GeographyCallback callback) {
    // The backend host is a setting; with none configured nothing leaves the machine.
    std::string host = GameSettings::GetString("PrivacyBackendHost");
    if (host.empty()) return;
    engine::HttpOptions options;
    options.timeoutMs = 15000;
    options.maxBodyBytes = kMaxReplyBytes;  // what the reply's reader accepts
    auto request = engine::Http::Get(host + "/vorlane/v4/geography", options);
    if (!request) return;
    request->OnDone = [callback = std::move(callback)](engine::HttpRequest& r) {
        // A failed transfer is passed on as status 0 with its error text.
        OnGeographyReply(r.Succeeded() ? r.Status() : 0, r.Succeeded() ? "" : r.Error(), r.Body(), callback);
    };
}

void PrivacyPolicyManager::OnGeographyReply(long httpStatus, const std::string& error, const std::string& body,
                                            const GeographyCallback& callback) {
    auto reply = [&](const std::optional<ResponseData>& r) {
        if (callback) callback(r);
    };
    if (!error.empty() || httpStatus < 200 || httpStatus >= 300) {
        engine::Log::Info(
            D::SafeFormat("[PrivacyPolicyManager] Request geography error, code: {0}, error: {1}", httpStatus, error));
        reply(std::nullopt);
        return;
    }
    std::string parseError;
    auto json = engine::JsonUtil::ParseBounded(body, {kMaxReplyBytes, 8}, &parseError);
    if (!json) {
        D::Error("[PrivacyPolicyManager] Request geography parse json error: " + parseError);
        reply(std::nullopt);
        return;
    }
    if (json->is_null()) {
        D::Error("[PrivacyPolicyManager] Request geography response is null");
        reply(std::nullopt);
        return;
    }
    ResponseData data;
    try {
        // A missing status throws and ends in the catch; a missing code counts as 0 and missing
        // data as no agreement needed, so {"status":{}} stores 0 below.
        data.status.code = json->at("status").value("code", 0);
        data.data.needPrivacyAgreement =
            json->value("data", engine::Json::object()).value("needPrivacyAgreement", false);
    } catch (const std::exception& e) {
        D::Error(std::string("[PrivacyPolicyManager] Request geography parse json error: ") + e.what());
        reply(std::nullopt);
        return;
    }
    if (data.status.code != 0) {
        D::Error("[PrivacyPolicyManager] Request geography code error: {0}", data.status.code);
        reply(std::nullopt);
        return;
    }
    // Reached only with code 0; a failed request does not set the key, so a later QueryGeography
    // can ask again.
    Prefs().SetInt(PrivacyPolicyDefine::UsShowKey, data.data.needPrivacyAgreement ? 1 : 0);
    Prefs().Flush();
    reply(data);
}

bool PrivacyPolicyManager::IsForceShowCountry(const std::string& country) {
    const auto& list = PrivacyPolicyDefine::ForceShowCountryList;
    // Compares exact text: "DE" matches, "de" does not.
    return std::any_of(std::begin(list), std::end(list), [&](const char* c) { return country == c; });
}

bool PrivacyPolicyManager::IsSkip(const std::string& country) {
    // The stored reply counts for "US" alone; without one it reads as 0 and the player is skipped.
    // "FR" needs the page whatever is stored.
    bool needs = IsForceShowCountry(country) || (country == "US" && NeedShowByNetwork());
    if (needs) return false;
    Prefs().SetInt(PrivacyPolicyDefine::SkippedKey, 1);
    Prefs().Flush();
    return true;
}

bool PrivacyPolicyManager::IsAgreed() {
    Impl();
    // Read from the preferences once and then kept, so the wait in CheckCustomPolicy does not read
    // them every frame.
    if (!_isAcceptCcpa) _isAcceptCcpa = Prefs().GetInt(PrivacyPolicyDefine::AcceptedKey, 0) == 1;
    return *_isAcceptCcpa;
}

void PrivacyPolicyManager::Agree() {
    Impl();
    _isAcceptCcpa = true;
    Prefs().SetInt(PrivacyPolicyDefine::AcceptedKey, 1);
    Prefs().Flush();
}

bool PrivacyPolicyManager::HasSkipped() {
    return Prefs().GetInt(PrivacyPolicyDefine::SkippedKey, 0) == 1;
}
bool PrivacyPolicyManager::NeedShowByNetwork() {
    return Prefs().GetInt(PrivacyPolicyDefine::UsShowKey, 0) == 1;
}

// The parameters are taken by value because the coroutine goes on after its caller returned.
engine::Routine PrivacyPolicyManager::CheckCustomPolicy(std::string country, std::function<void()> show) {
    Impl();
    if (HasSkipped()) co_return;
    if (IsSkip(country)) co_return;
    if (IsAgreed()) co_return;
    // Without a show action it still waits for Agree.
    if (show) show();
    while (!IsAgreed()) co_await engine::NextFrame();
}

void PrivacyPolicyManager::OpenService() {
    // OpenURL refuses anything but https, so MakerWebsite has to include the scheme.
    DeviceDefine::OpenURL(GameSettings::GetString("MakerWebsite") + "/tos.html");
}

void PrivacyPolicyManager::OpenPrivacy() {
    DeviceDefine::OpenURL(GameSettings::GetString("MakerWebsite") + "/pp.html");
}

}  // namespace game
