#include "engine/native/DesktopReports.h"

#include <memory>
#include <mutex>

namespace engine::native {
namespace {

bool Flag(const DesktopDevice& d, const char* key, bool fallback) {
    Json v = d.Setting(key, fallback);
    return v.is_boolean() ? v.get<bool>() : fallback;
}

double Seconds(const DesktopDevice& d, const char* key, double fallback) {
    Json v = d.Setting(key, fallback);
    return v.is_number() ? v.get<double>() : fallback;
}

struct SocialState {
    bool initialized = false;
    bool read = false;
};

struct CrashState {
    std::mutex mutex;
    std::string userId;
};

}  // namespace

void RegisterDesktopSocial(DesktopDevice& device) {
    auto state = std::make_shared<SocialState>();
    device.RegisterClass(kSocialClass, [state](DesktopDevice& d, const std::string& method, const Args& args) -> Value {
        if (!state->read) {
            state->initialized = Flag(d, "social.initialized", false);
            state->read = true;
        }
        if (method == "isInitialized") return state->initialized;
        if (method == "init") {
            state->initialized = Flag(d, "social.initSucceeds", true);
            if (!args.empty()) d.Reply(AsString(args[0]), "OnInitComplete", "", Seconds(d, "social.initSeconds", 0.05));
            return {};
        }
        return {};  // activateApp, setAdvertiserTrackingEnabled
    });
}

void RegisterDesktopCrashReports(DesktopDevice& device) {
    auto state = std::make_shared<CrashState>();
    device.RegisterClass(kCrashReportsClass,
                         [state](DesktopDevice& d, const std::string& method, const Args& args) -> Value {
                             if (method == "checkAndFixDependencies") {
                                 Json status = d.Setting("crash.dependencyStatus", 0);
                                 return status.is_number_integer() ? status.get<int>() : 0;
                             }
                             if (method == "getDefaultAppName") {
                                 Json name = d.Setting("crash.appName", "[DEFAULT]");
                                 return name.is_string() ? name.get<std::string>() : std::string("[DEFAULT]");
                             }
                             if (method == "setUserId") {
                                 std::lock_guard lock(state->mutex);
                                 state->userId = args.empty() ? std::string() : AsString(args[0]);
                             }
                             return {};  // logException: the call line is the report
                         });
}

}  // namespace engine::native
