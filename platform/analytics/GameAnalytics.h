#pragma once
// The analytics package: transactions of parameter pairs handed to the native analytics SDK.
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/io/Json.h"
#include "platform/analytics/AnalyticsBundle.h"

namespace game::Platform::Analyze {

// Destination flags, passed unchanged to the native send.
enum class AnalyticsPlatform : int { Default = 0, AppsFlyer = 1, Facebook = 2, Firebase = 4, Quintaris = 8, All = 15 };

class AnalyticsSettings {
public:
    bool IsDebug = false;
    bool ExceptionWhenError = false;
    AnalyticsSettings& SetDebug(bool value) {
        IsDebug = value;
        return *this;
    }
    AnalyticsSettings& EnableExceptionWhenError(bool value) {
        ExceptionWhenError = value;
        return *this;
    }
};

class AnalyticsNotInitialized : public std::logic_error {
public:
    AnalyticsNotInitialized() : std::logic_error("Need call GameAnalytics.init first!") {}
};

// One platform implementation of the package.
class AnalyticsBase {
public:
    virtual ~AnalyticsBase() = default;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetEventProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetNELVAR(const std::string& id) = 0;
    virtual int64_t BeginTransaction(const std::string& name) = 0;
    virtual void AddEventPairString(int64_t tid, const std::string& key, const std::string& value) = 0;
    virtual void AddEventPairInt(int64_t tid, const std::string& key, int value) = 0;
    virtual void AddEventPairFloat(int64_t tid, const std::string& key, float value) = 0;
    virtual void AddEventPairBool(int64_t tid, const std::string& key, bool value) = 0;
    virtual void AddEventPairDouble(int64_t tid, const std::string& key, double value) = 0;
    virtual void Send(int64_t tid, int platform) = 0;
    virtual std::string GetUUID() = 0;
    virtual std::string GetAfConversionData() = 0;
};

// Calls the native analytics class through the device bridge.
class AnalyticsAndroidImpl final : public AnalyticsBase {
public:
    static constexpr const char* AndroidClassName = "com.quintaris.engine.analytics.GameAnalytics";
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetEventProperty(const std::string& name, const std::string& value) override;
    void SetNELVAR(const std::string& id) override;
    int64_t BeginTransaction(const std::string& name) override;
    void AddEventPairString(int64_t tid, const std::string& key, const std::string& value) override;
    void AddEventPairInt(int64_t tid, const std::string& key, int value) override;
    void AddEventPairFloat(int64_t tid, const std::string& key, float value) override;
    void AddEventPairBool(int64_t tid, const std::string& key, bool value) override;
    void AddEventPairDouble(int64_t tid, const std::string& key, double value) override;
    void Send(int64_t tid, int platform) override;
    std::string GetUUID() override;
    std::string GetAfConversionData() override;
};

// A free-form event value; other kinds are skipped when sent.
using AnalyticsValue = std::variant<std::monostate, std::string, double, float, int64_t, int, bool>;
// Kept in insertion order: pairs go out in the order the caller gave them.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;
// The members of a JSON object that an event can carry (texts, whole and other numbers, flags).
AnalyticsParams ToAnalyticsParams(const engine::Json& object);

class GameAnalytics {
public:
    static void Init(const AnalyticsSettings& settings);
    static bool IsInitialized();
    // Forgets the package (tests).
    static void Reset();

    static int64_t BeginTransaction(const std::string& name);
    // An empty value is not forwarded; the add still reports success.
    static bool AddEventPairString(int64_t tid, const std::string& key, const std::string& value);
    static bool AddEventPairInt(int64_t tid, const std::string& key, int value);
    static bool AddEventPairFloat(int64_t tid, const std::string& key, float value);
    static bool AddEventPairDouble(int64_t tid, const std::string& key, double value);
    static bool AddEventPairBool(int64_t tid, const std::string& key, bool value);
    static void Send(int64_t tid, AnalyticsPlatform platform);
    static void SetUserProperty(const std::string& name, const std::string& value);
    static void SetEventProperty(const std::string& name, const std::string& value);
    static void SetNELVAR(const std::string& id);
    static std::string GetUUID();
    static std::string GetAfConversionData();

    static void SendEvent(const IAnalyticsBundle* bundle, AnalyticsPlatform platform = AnalyticsPlatform::Default);
    static void SendEvent(const std::string& eventName, const AnalyticsParams& params,
                          AnalyticsPlatform platform = AnalyticsPlatform::Default);

    // Tests put a recording implementation in place of the bridge.
    static void SetImplForTests(std::unique_ptr<AnalyticsBase> impl);

private:
    static AnalyticsBase& Impl();
};

}  // namespace game::Platform::Analyze
