/*
 * Sends analytics events as transactions: begin one to get an id, add key and value pairs under
 * that id, then send it to the chosen platforms. The static GameAnalytics calls go through one
 * shared implementation, which by default forwards them to a native class. In debug mode the
 * transaction steps are also mirrored to AnalyticsEventTracer. Init, or SetImplForTests, has to
 * come first, because beginning, adding and sending throw without an implementation.
 */
#include "platform/analytics/GameAnalytics.h"

#include "core/D.h"
#include "engine/native/NativeBridge.h"
#include "platform/analytics/AFConversionDataListener.h"
#include "platform/analytics/AnalyticsEventTracer.h"
#include "platform/analytics/AnalyticsLog.h"

namespace game::Platform::Analyze {
namespace {

using engine::native::NativeBridge;
using engine::native::Value;

// Owns the current implementation; null is what "not initialized" means throughout this code.
std::unique_ptr<AnalyticsBase> g_impl;
AnalyticsSettings g_settings;
// Decides whether calls are mirrored to the tracer. Init sets it and Reset clears it, each
// together with the AnalyticsLog flag, so the two agree.
bool g_isDebug = false;

// For native calls whose answer is not needed; the returned value is dropped. Calls that need an
// answer use NativeBridge directly.
void Call(const char* method, engine::native::Args args) {
    NativeBridge::CallStatic(AnalyticsAndroidImpl::AndroidClassName, method, args);
}

}  // namespace

// Nulls, arrays and nested objects are left out without an error, and anything but an object gives
// an empty list. For example, {"a": 1, "b": null} yields the single pair a = 1. Whole numbers are
// held as int64_t, which matters in SendEvent, where they are narrowed to int.
AnalyticsParams ToAnalyticsParams(const engine::Json& object) {
    AnalyticsParams params;
    if (!object.is_object()) return params;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const engine::Json& v = it.value();
        if (v.is_string())
            params.emplace_back(it.key(), v.get<std::string>());
        else if (v.is_number_integer())
            params.emplace_back(it.key(), v.get<int64_t>());
        else if (v.is_number_float())
            params.emplace_back(it.key(), v.get<double>());
        else if (v.is_boolean())
            params.emplace_back(it.key(), v.get<bool>());
    }
    return params;
}

// Bundles add their pairs through GameAnalytics rather than the implementation, so they get the
// same debug tracing and the same handling of empty values as direct callers.
bool IAnalyticsBundle::AddString(int64_t tid, const std::string& key, const std::string& value) {
    return GameAnalytics::AddEventPairString(tid, key, value);
}
bool IAnalyticsBundle::AddInt(int64_t tid, const std::string& key, int value) {
    return GameAnalytics::AddEventPairInt(tid, key, value);
}

void AnalyticsAndroidImpl::SetUserProperty(const std::string& name, const std::string& value) {
    Call("setUserProperty", {name, value});
}
void AnalyticsAndroidImpl::SetEventProperty(const std::string& name, const std::string& value) {
    Call("setEventProperty", {name, value});
}
void AnalyticsAndroidImpl::SetNELVAR(const std::string& id) { Call("setNelvar", {id}); }
int64_t AnalyticsAndroidImpl::BeginTransaction(const std::string& name) {
    Value v = NativeBridge::CallStatic(AndroidClassName, "beginTransaction", {name});
    // A reply that is not an integer becomes transaction id 0.
    return engine::native::AsInteger(v, 0);
}
void AnalyticsAndroidImpl::AddEventPairString(int64_t tid, const std::string& key, const std::string& value) {
    // int64_t is long on some platforms and long long on others; the cast gives the bridge one
    // argument type everywhere.
    Call("addEventPairString", {static_cast<long long>(tid), key, value});
}
void AnalyticsAndroidImpl::AddEventPairInt(int64_t tid, const std::string& key, int value) {
    Call("addEventPairInt", {static_cast<long long>(tid), key, value});
}
void AnalyticsAndroidImpl::AddEventPairFloat(int64_t tid, const std::string& key, float value) {
    Call("addEventPairFloat", {static_cast<long long>(tid), key, value});
}
void AnalyticsAndroidImpl::AddEventPairBool(int64_t tid, const std::string& key, bool value) {
    Call("addEventPairBool", {static_cast<long long>(tid), key, value});
}
void AnalyticsAndroidImpl::AddEventPairDouble(int64_t tid, const std::string& key, double value) {
    Call("addEventPairDouble", {static_cast<long long>(tid), key, value});
}
void AnalyticsAndroidImpl::Send(int64_t tid, int platform) { Call("send", {static_cast<long long>(tid), platform}); }
std::string AnalyticsAndroidImpl::GetUUID() {
    return engine::native::AsString(NativeBridge::CallStatic(AndroidClassName, "getUUID"));
}
std::string AnalyticsAndroidImpl::GetAfConversionData() {
    return engine::native::AsString(NativeBridge::CallStatic(AndroidClassName, "getAfConversionData"));
}

// Can be called again: the settings are replaced but an existing implementation stays, so one
// installed earlier by SetImplForTests is kept. The implementation must exist before the last
// step, since GetAfConversionData gives an empty string without one.
void GameAnalytics::Init(const AnalyticsSettings& settings) {
    g_settings = settings;
    g_isDebug = settings.IsDebug;
    AnalyticsLog::SetDebug(settings.IsDebug);
    AnalyticsEventTracer::SetExceptionWhenError(settings.ExceptionWhenError);
    if (!g_impl) g_impl = std::make_unique<AnalyticsAndroidImpl>();
    // What the SDK already knows of the install's attribution counts as its first answer.
    AFConversionDataListener::Init(GetAfConversionData());
}

bool GameAnalytics::IsInitialized() { return g_impl != nullptr; }

// Afterwards IsInitialized is false and calls that go through Impl() throw until Init or
// SetImplForTests runs again. The stored settings are left as they were, but the debug flag is
// off.
void GameAnalytics::Reset() {
    g_impl.reset();
    g_isDebug = false;
    AnalyticsLog::SetDebug(false);
    AnalyticsEventTracer::ResetForTests();
    AFConversionDataListener::ResetForTests();
}

void GameAnalytics::SetImplForTests(std::unique_ptr<AnalyticsBase> impl) { g_impl = std::move(impl); }

// The single gate for calls that require initialization: it turns a null implementation into
// AnalyticsNotInitialized instead of a null dereference.
AnalyticsBase& GameAnalytics::Impl() {
    if (!g_impl) throw AnalyticsNotInitialized();
    return *g_impl;
}

// The tracer comes second here, unlike in the other calls, because it needs the id that the
// implementation returns.
int64_t GameAnalytics::BeginTransaction(const std::string& name) {
    int64_t tid = Impl().BeginTransaction(name);
    if (g_isDebug) AnalyticsEventTracer::BeginTransaction(name, tid);
    return tid;
}

bool GameAnalytics::AddEventPairString(int64_t tid, const std::string& key, const std::string& value) {
    // Fetched before tracing, so that an uninitialized call throws without leaving a trace entry.
    // The other add calls and Send keep the same order.
    AnalyticsBase& impl = Impl();
    if (g_isDebug) AnalyticsEventTracer::AddPair(tid, key, value);
    // An empty value has already been traced in debug mode, so the trace can show a pair that the
    // implementation never received.
    if (!value.empty()) impl.AddEventPairString(tid, key, value);
    return true;
}
bool GameAnalytics::AddEventPairInt(int64_t tid, const std::string& key, int value) {
    AnalyticsBase& impl = Impl();
    if (g_isDebug) AnalyticsEventTracer::AddPair(tid, key, std::to_string(value));
    impl.AddEventPairInt(tid, key, value);
    return true;
}
bool GameAnalytics::AddEventPairFloat(int64_t tid, const std::string& key, float value) {
    AnalyticsBase& impl = Impl();
    if (g_isDebug) AnalyticsEventTracer::AddPair(tid, key, fmt::format("{}", value));
    impl.AddEventPairFloat(tid, key, value);
    return true;
}
bool GameAnalytics::AddEventPairDouble(int64_t tid, const std::string& key, double value) {
    AnalyticsBase& impl = Impl();
    if (g_isDebug) AnalyticsEventTracer::AddPair(tid, key, fmt::format("{}", value));
    impl.AddEventPairDouble(tid, key, value);
    return true;
}
bool GameAnalytics::AddEventPairBool(int64_t tid, const std::string& key, bool value) {
    AnalyticsBase& impl = Impl();
    // The words "True" and "False" are for the trace alone; the implementation gets the bool
    // itself.
    if (g_isDebug) AnalyticsEventTracer::AddPair(tid, key, value ? "True" : "False");
    impl.AddEventPairBool(tid, key, value);
    return true;
}
// The platform's flags travel as a plain int, so a combined value such as All (15 = 1 + 2 + 4 + 8)
// arrives as one number.
void GameAnalytics::Send(int64_t tid, AnalyticsPlatform platform) {
    AnalyticsBase& impl = Impl();
    if (g_isDebug) AnalyticsEventTracer::Send(tid, static_cast<int>(platform));
    impl.Send(tid, static_cast<int>(platform));
}

void GameAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    AnalyticsBase& impl = Impl();
    if (g_isDebug) AnalyticsEventTracer::SetUserProperty(name, value);
    impl.SetUserProperty(name, value);
}
void GameAnalytics::SetEventProperty(const std::string& name, const std::string& value) {
    AnalyticsBase& impl = Impl();
    if (g_isDebug) AnalyticsEventTracer::SetEventProperty(name, value);
    impl.SetEventProperty(name, value);
}
void GameAnalytics::SetNELVAR(const std::string& id) { Impl().SetNELVAR(id); }
std::string GameAnalytics::GetUUID() { return Impl().GetUUID(); }
// Does not throw without an implementation, unlike GetUUID; the answer is then an empty string.
std::string GameAnalytics::GetAfConversionData() {
    std::string data = g_impl ? g_impl->GetAfConversionData() : std::string();
    if (g_isDebug) AnalyticsLog::Info("GetAfConversionData : " + data);
    return data;
}

// A null bundle is ignored. The bundle adds its own pairs in MakeTransaction, and when that
// returns false the transaction has been begun but is not sent.
void GameAnalytics::SendEvent(const IAnalyticsBundle* bundle, AnalyticsPlatform platform) {
    if (!bundle) return;
    int64_t tid = BeginTransaction(bundle->Name());
    if (bundle->MakeTransaction(tid)) Send(tid, platform);
}

// Sends each pair by the type its variant holds, in list order. A monostate value matches no
// branch and is skipped. An int64_t is narrowed to its low 32 bits: 5 stays 5, while 4294967297
// (2^32 + 1) is sent as 1.
void GameAnalytics::SendEvent(const std::string& eventName, const AnalyticsParams& params,
                              AnalyticsPlatform platform) {
    int64_t tid = BeginTransaction(eventName);
    for (const auto& [key, value] : params) {
        if (auto* s = std::get_if<std::string>(&value))
            AddEventPairString(tid, key, *s);
        else if (auto* d = std::get_if<double>(&value))
            AddEventPairDouble(tid, key, *d);
        else if (auto* f = std::get_if<float>(&value))
            AddEventPairFloat(tid, key, *f);
        else if (auto* l = std::get_if<int64_t>(&value))
            AddEventPairInt(tid, key, static_cast<int>(static_cast<uint32_t>(*l)));  // its low 32 bits
        else if (auto* i = std::get_if<int>(&value))
            AddEventPairInt(tid, key, *i);
        else if (auto* b = std::get_if<bool>(&value))
            AddEventPairBool(tid, key, *b);
    }
    // Runs even when no pair was added, so an event with empty params still goes out by name.
    Send(tid, platform);
}

}  // namespace game::Platform::Analyze
