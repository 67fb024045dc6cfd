/*
 * Collects analytics events as numbered transactions until they are sent. beginTransaction hands
 * out an id, the addEventPair methods fill that entry, and send writes it to the device log and
 * removes it, so an unknown or already sent id has no effect. Properties are kept in the shared
 * AnalyticsState, while the user id and attribution are read from the device settings.
 */
#include "engine/native/DesktopAnalytics.h"

#include <map>
#include <memory>

#include "engine/native/DeviceLog.h"

namespace engine::native {
namespace {

struct Transaction {
    std::string name;
    Json params = Json::object();
};

struct AnalyticsState {
    long long nextId = 1;
    std::map<long long, Transaction> open;
    Json userProperties = Json::object();
    Json eventProperties = Json::object();
    bool attributionScheduled = false;
};

// The attribution the SDK learns after start-up, sent to the analytics helper object once.
void ScheduleLateAttribution(DesktopDevice& d, AnalyticsState& state) {
    if (state.attributionScheduled) return;
    // Set before the settings are read, so later calls do nothing even when no attribution was
    // configured.
    state.attributionScheduled = true;
    const double seconds = d.Seconds("analytics.lateConversionSeconds", 1.0);
    std::string fail = d.Text("analytics.conversionFail", "");
    // Failure and success are checked separately: with both configured, both go out with the same
    // delay.
    if (!fail.empty()) d.Reply("AnalyticsEngineHelper", "OnAppsflyerConversionDataFail", fail, seconds);
    Json late = d.Object("analytics.lateConversionData");
    if (!late.empty())
        d.Reply("AnalyticsEngineHelper", "OnAppsflyerConversionDataSucceed", JsonUtil::Dump(late), seconds);
}

}  // namespace

void RegisterDesktopAnalytics(DesktopDevice& device) {
    auto state = std::make_shared<AnalyticsState>();
    device.RegisterClass(kAnalyticsClass,
                         [state](DesktopDevice& d, const std::string& method, const Args& args) -> Value {
                             auto arg = [&](size_t i) -> const Value& {
                                 // The lambda returns a reference, so a missing argument needs a
                                 // Value that outlives the call.
                                 static const Value empty;
                                 return i < args.size() ? args[i] : empty;
                             };
                             if (method == "beginTransaction") {
                                 long long id = state->nextId++;
                                 state->open[id] = Transaction{AsString(arg(0))};
                                 return id;
                             }
                             // Matches by prefix, so every method name that begins with
                             // addEventPair is handled here. A repeated key overwrites its earlier
                             // value.
                             if (method.rfind("addEventPair", 0) == 0) {
                                 // Ids start at 1, so the fallback -1 finds no transaction.
                                 auto it = state->open.find(AsInteger(arg(0), -1));
                                 if (it != state->open.end()) it->second.params[AsString(arg(1))] = ToJson(arg(2));
                                 return {};
                             }
                             if (method == "send") {
                                 auto it = state->open.find(AsInteger(arg(0), -1));
                                 if (it == state->open.end()) return {};
                                 // Only the transaction's own pairs are logged; the stored event
                                 // properties are not added here.
                                 DeviceLog::Event(it->second.name, it->second.params);
                                 state->open.erase(it);
                                 return {};
                             }
                             if (method == "setUserProperty") {
                                 state->userProperties[AsString(arg(0))] = AsString(arg(1));
                                 return {};
                             }
                             if (method == "setEventProperty") {
                                 state->eventProperties[AsString(arg(0))] = AsString(arg(1));
                                 return {};
                             }
                             if (method == "setNelvar") return {};
                             if (method == "getUUID") {
                                 return d.Text("analytics.uuid", "desktop-user-0001");
                             }
                             if (method == "getAfConversionData") {
                                 // The delay of the late attribution counts from the first call of
                                 // this method.
                                 ScheduleLateAttribution(d, *state);
                                 Json data = d.Object("analytics.conversionData");
                                 // No cached data gives an empty string and not "{}".
                                 return data.empty() ? std::string() : JsonUtil::Dump(data);
                             }
                             return {};
                         });
}

}  // namespace engine::native
