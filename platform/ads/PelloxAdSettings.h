/*
 * Collects the start options for the ad SDK in a plain value object. Setters return a reference to
 * the same object, so calls can be chained and the result passed to PelloxAdBase::Init. Flags
 * start false, optional texts start absent and listeners start null, so a reader has to allow for
 * values nobody set. Two getters compute their result from stored fields on each call.
 */
#pragma once
// What the ad SDK is started with; every setter returns the settings.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/DateTime.h"
#include "platform/ads/IADListener.h"

namespace game::ADSDKv3 {

// Numbers are written out, so reordering the names doesn't change the values.
enum class BannerPosition : int { BOTTOM = 0, TOP = 1 };

// Gives experiment names a type of their own, so a plain string isn't taken for one by accident.
class AdABTestKey {
public:
    std::string Value;
    // Compares by text, case included, which std::map needs of its key type: two keys with equal
    // text are one entry.
    bool operator<(const AdABTestKey& other) const { return Value < other.Value; }
};

class PelloxAdSettings {
public:
    PelloxAdSettings& SetTestMode(bool v) {
        _isTestMode = v;
        return *this;
    }
    // Ownership is shared: the listener lives at least as long as these settings or a copy of
    // them.
    PelloxAdSettings& SetEventListener(std::shared_ptr<IEventListener> l) {
        _eventListener = std::move(l);
        return *this;
    }
    PelloxAdSettings& SetInitListener(std::shared_ptr<IInitListener> l) {
        _initListener = std::move(l);
        return *this;
    }
    PelloxAdSettings& SetShowLog(bool v) {
        _isShowLog = v;
        return *this;
    }
    PelloxAdSettings& SetDebug(bool v) {
        _isDebug = v;
        return *this;
    }
    // Passing nullopt clears an earlier value, while empty text counts as set.
    PelloxAdSettings& SetProductionId(std::optional<std::string> v) {
        _productionId = std::move(v);
        return *this;
    }
    // Fills two fields at once. Both arguments are strings, so swapping them still compiles.
    PelloxAdSettings& SetAppStoreUrl(std::string url, std::string id) {
        _appStoreUrl = std::move(url);
        _appStoreId = std::move(id);
        return *this;
    }
    PelloxAdSettings& SetCampaignId(std::optional<std::string> v) {
        _campaignId = std::move(v);
        return *this;
    }
    PelloxAdSettings& SetMediaSource(std::optional<std::string> v) {
        _mediaSource = std::move(v);
        return *this;
    }
    // Expects local time, because the millisecond getter takes the local offset off again. At
    // UTC+2 a UTC time passed here would come out 7,200,000 ms too early.
    PelloxAdSettings& SetInstallTime(engine::DateTime v) {
        _installTime = v;
        return *this;
    }
    PelloxAdSettings& SetUuid(std::optional<std::string> v) {
        _uuid = std::move(v);
        return *this;
    }

    bool IsTestMode() const { return _isTestMode; }
    bool IsShowLog() const { return _isShowLog; }
    bool IsDebug() const { return _isDebug; }
    bool IsForceLocal() const { return _isForceLocal; }
    const std::shared_ptr<IEventListener>& GetEventListener() const { return _eventListener; }
    const std::shared_ptr<IInitListener>& GetInitListener() const { return _initListener; }
    const std::optional<std::string>& GetProductionId() const { return _productionId; }
    const std::optional<std::string>& GetCampaignId() const { return _campaignId; }
    const std::optional<std::string>& GetMediaSource() const { return _mediaSource; }
    const std::optional<std::string>& GetAfStatus() const { return _afStatus; }
    const std::optional<std::string>& GetUuid() const { return _uuid; }
    engine::DateTime GetInstallTime() const { return _installTime; }
    const std::string& GetAppStoreUrl() const { return _appStoreUrl; }
    const std::string& GetAppStoreId() const { return _appStoreId; }
    const std::map<AdABTestKey, int>& GetABTestValues() const { return _abTestValues; }
    // One member per entry, named by the key, compact: "{}" with no entries.
    std::string GetABTestValuesJsonString() const;
    // Whole milliseconds since 1970-01-01 00:00 UTC, taking the install time as local time.
    int64_t GetInstallTimeMilliseconds() const;

private:
    bool _isDebug = false;
    bool _isTestMode = false;
    bool _isShowLog = false;
    bool _isForceLocal = false;
    std::shared_ptr<IEventListener> _eventListener;
    std::shared_ptr<IInitListener> _initListener;
    std::optional<std::string> _productionId;
    std::optional<std::string> _uuid;
    std::optional<std::string> _campaignId;
    std::optional<std::string> _mediaSource;
    std::optional<std::string> _afStatus;
    engine::DateTime _installTime;
    std::string _appStoreUrl;
    std::string _appStoreId;
    std::map<AdABTestKey, int> _abTestValues;
};

}  // namespace game::ADSDKv3
