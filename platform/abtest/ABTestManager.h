#pragma once
// The A/B-test package: settings, the bridge to the native A/B SDK and the receivers of its messages.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/io/Json.h"
#include "engine/native/NativeBridge.h"
#include "engine/object/Component.h"
#include "platform/analytics/GameAnalytics.h"

namespace game {

struct ABTestDefine {
    static constexpr int GroupIdMax = 1000000000;
    static constexpr const char* LocalCacheConfigName = "abtest_cache_config_v4";
    static constexpr const char* PlayerGroupIdKey = "abtest-v4-groupId";
    static constexpr const char* LogPrefixTag = "[ABTestLib]:";
    static constexpr const char* ReceiverObjectName = "ABTestManager";
    static constexpr const char* EventNameKey = "eventNameKey";
    static constexpr const char* UserPropertyKey = "userPropertyKey";
    static constexpr const char* UserPropertyValue = "userPropertyValue";
    static constexpr const char* EventPropertyKey = "eventPropertyKey";
    static constexpr const char* EventPropertyValue = "eventPropertyValue";
    static constexpr const char* ABTestConfigPathRelativeToAssets = "abTest/abTestConfig.json";
};

struct ABTestResultMode {
    static constexpr int MODE_LOCAL = 1;
    static constexpr int MODE_REMOTE = 2;
    int Mode = MODE_LOCAL;
    int64_t WaitTimeMS = 0;
    static ABTestResultMode CreateLocalMode() { return {MODE_LOCAL, 0}; }
    static ABTestResultMode CreateRemoteMode(int64_t waitTimeMS) { return {MODE_REMOTE, waitTimeMS}; }
    bool IsRemoteMode() const { return Mode == MODE_REMOTE; }
};

class IABTestEventListener {
public:
    virtual ~IABTestEventListener() = default;
    virtual void SendEvent(const std::string& name, const Platform::Analyze::AnalyticsParams& bundle) = 0;
    virtual void SetUserProperty(const std::string& key, const std::string& value) = 0;
    virtual void SetEventProperty(const std::string& key, const std::string& value) = 0;
};

class IABTestInitListener {
public:
    virtual ~IABTestInitListener() = default;
    virtual void OnInitResult(bool isRemote) = 0;
};

class ABTestSettings {
public:
    ABTestSettings() = default;
    ABTestSettings(std::string productId, std::shared_ptr<IABTestEventListener> eventListener, bool isDebug,
                   bool isShowLog, bool stainingEnabled, ABTestResultMode resultMode,
                   std::shared_ptr<IABTestInitListener> initListener)
        : _productId(std::move(productId)),
          _eventListener(std::move(eventListener)),
          _initListener(std::move(initListener)),
          _isDebug(isDebug),
          _isShowLog(isShowLog),
          _stainingEnabled(stainingEnabled),
          _resultMode(resultMode) {}

    ABTestSettings& SetProductId(std::string id) { _productId = std::move(id); return *this; }
    ABTestSettings& SetEventListener(std::shared_ptr<IABTestEventListener> l) { _eventListener = std::move(l); return *this; }
    ABTestSettings& SetInitListner(std::shared_ptr<IABTestInitListener> l) { _initListener = std::move(l); return *this; }
    ABTestSettings& SetDebug(bool v) { _isDebug = v; return *this; }
    ABTestSettings& SetShowLog(bool v) { _isShowLog = v; return *this; }
    ABTestSettings& SetStainingEnabled(bool v) { _stainingEnabled = v; return *this; }
    ABTestSettings& SetResultMode(ABTestResultMode m) { _resultMode = m; return *this; }
    const std::string& ProductId() const { return _productId; }
    const std::shared_ptr<IABTestEventListener>& EventListener() const { return _eventListener; }
    const std::shared_ptr<IABTestInitListener>& InitListener() const { return _initListener; }
    bool IsDebug() const { return _isDebug; }
    bool IsShowLog() const { return _isShowLog; }
    bool StainingEnabled() const { return _stainingEnabled; }
    const ABTestResultMode& ResultMode() const { return _resultMode; }
    static std::string GetFixedDefaultConfigPath() { return ABTestDefine::ABTestConfigPathRelativeToAssets; }
    // The settings as the native SDK takes them, keys in its order.
    std::string SerializeToJSON() const;

private:
    std::string _productId;
    std::shared_ptr<IABTestEventListener> _eventListener;
    std::shared_ptr<IABTestInitListener> _initListener;
    bool _isDebug = false;
    bool _isShowLog = false;
    bool _stainingEnabled = false;
    ABTestResultMode _resultMode;
};

// Experiment values as the native SDK hands them over.
using ABTestValue = std::variant<std::monostate, int64_t, double, bool, std::string>;
using ABTestExperiments = std::map<std::string, ABTestValue>;

class IABTestPlatform {
public:
    virtual ~IABTestPlatform() = default;
    virtual void Init(const ABTestSettings& settings) = 0;
    virtual void Release() = 0;
    virtual void MigrateData(const std::string& jsonText) = 0;
    virtual bool SetAfParams(const std::string& afStatus, const std::string& mediaSource, const std::string& campaignId) = 0;
    virtual std::string GetStainedTag() = 0;
    virtual std::string GetAllTag() = 0;
    virtual bool StainExperiment(const std::string& experiment) = 0;
    virtual ABTestValue GetExperimentValue(const std::string& experiment) = 0;
    virtual std::optional<ABTestExperiments> GetAllExperiments() = 0;
    virtual std::string GetGroupId() = 0;
    virtual void SetGroupId(const std::string& groupId) = 0;
    virtual void SetCountry(const std::string& country) = 0;
    virtual std::string GetCountry() = 0;
};

// The bridge's Java class is opened with the platform and let go by Release; a released platform sends
// nothing more and answers empty, as the manager does before it has a platform.
class ABTestAndroid final : public IABTestPlatform {
public:
    static constexpr const char* JavaClassName = "com.quintaris.engine.abtest.AbTestBridge";
    void Init(const ABTestSettings& settings) override;
    void Release() override;
    bool IsClassOpen() const { return _classOpen; }
    void MigrateData(const std::string& jsonText) override;
    bool SetAfParams(const std::string& afStatus, const std::string& mediaSource, const std::string& campaignId) override;
    std::string GetStainedTag() override;
    std::string GetAllTag() override;
    bool StainExperiment(const std::string& experiment) override;
    ABTestValue GetExperimentValue(const std::string& experiment) override;
    std::optional<ABTestExperiments> GetAllExperiments() override;
    std::string GetGroupId() override;
    void SetGroupId(const std::string& groupId) override;
    void SetCountry(const std::string& country) override;
    std::string GetCountry() override;

private:
    engine::native::Value Call(const char* method, engine::native::Args args = {});

    bool _classOpen = true;
    bool _toldReleased = false;
};

// Moves what an older SDK version left behind (a preference key, a cache file) to the native SDK once.
class DataMigrationTo4130 {
public:
    static void MigrateData(IABTestPlatform& platform);
};

struct JsonExtension {
    static std::string GetString(const engine::Json* jsonObj, const std::string& sKey, const std::string& defValue);
};

class ABTestManager {
public:
    static ABTestManager& Instance();
    // Drops the singleton (tests).
    static void ResetForTests();

    bool IsInited = false;

    ABTestManager& Init(const ABTestSettings& settings);
    void Release();
    void SetAfParams(const std::string& afStatus, const std::string& mediaSource, const std::string& campaignId);
    bool GetStainedTag(std::string& tag);
    bool GetAllTag(std::string& allTag);
    void StainExperiment(const std::string& experiment);
    ABTestValue GetExperimentValue(const std::string& experiment);
    std::optional<ABTestExperiments> GetAllExperiments();
    const ABTestSettings& GetAbTestSettings() const { return _abTestSettings; }
    static std::string GetPlayerId();
    static std::string GetCountry();

    // Debug only (nothing in the game calls them). The force-setters make the platform when needed and, on
    // release settings, say they should not be called there, then set the value all the same.
    void ForceSetPlayerId(const std::string& id);
    void ForceSetCountry(const std::string& country);
    void ForceSetDebugMode() { _abTestSettings.SetDebug(true); }
    // The group-finder panel: its resource is not part of this build, so opening it is logged and ends there.
    static void ShowDebugTool(const std::string& configPath, const std::string& country);
    // "[ABTestLib]::" lines: Log only when the settings show logs, Verbose always; Error as given.
    void Log(const std::string& msg) const;
    static void Verbose(const std::string& msg);
    static void Error(const std::string& msg);

    // For tests: a platform other than the native bridge.
    void SetPlatformForTests(std::unique_ptr<IABTestPlatform> platform) { _platform = std::move(platform); }

private:
    void InitPlatform();
    // True on release settings, after logging why the force-setter `name` is out of place there.
    void WarnOnRelease(const char* name) const;

    ABTestSettings _abTestSettings;
    bool _hasSettings = false;
    std::unique_ptr<IABTestPlatform> _platform;
    engine::Handle<engine::Node> _gameObject;
};

// Receivers on the "ABTestManager" object.
class ABTestInitListenerInternal : public engine::Component, public engine::native::NativeMessageReceiver {
    ENGINE_COMPONENT(ABTestInitListenerInternal)
public:
    std::shared_ptr<IABTestInitListener> Listener;
    bool OnNativeMessage(std::string_view method, const std::string& arg) override;
};

class ABTestEventListnerInternal : public engine::Component, public engine::native::NativeMessageReceiver {
    ENGINE_COMPONENT(ABTestEventListnerInternal)
public:
    std::shared_ptr<IABTestEventListener> Listener;
    bool OnNativeMessage(std::string_view method, const std::string& arg) override;
};

}  // namespace game
