/*
 * Stands in for the app-events and crash-report SDKs with two separate handlers, each holding its
 * own shared state. The social one takes its starting state from the settings once, and init then
 * replaces it. The crash one reads the settings afresh on each query and guards the user id with a
 * mutex, since its calls may come from different threads.
 */
#include "engine/native/DesktopReports.h"

#include <memory>
#include <mutex>

namespace engine::native {
namespace {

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
        // Read at the first call of any method and never again, so the setting cannot overwrite
        // what init decided.
        if (!state->read) {
            state->initialized = d.Flag("social.initialized", false);
            state->read = true;
        }
        if (method == "isInitialized") return state->initialized;
        if (method == "init") {
            state->initialized = d.Flag("social.initSucceeds", true);
            // The state changes at once but the callback comes later, and it comes on failure too,
            // with an empty argument. The receiver learns the outcome from isInitialized.
            if (!args.empty()) d.Reply(AsString(args[0]), "OnInitComplete", "", d.Seconds("social.initSeconds", 0.05));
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
                                 return static_cast<int>(d.Integer("crash.dependencyStatus", 0));
                             }
                             if (method == "getDefaultAppName") {
                                 return d.Text("crash.appName", "[DEFAULT]");
                             }
                             if (method == "setUserId") {
                                 // Held only for the assignment; a call without arguments clears
                                 // the id.
                                 std::lock_guard lock(state->mutex);
                                 state->userId = args.empty() ? std::string() : AsString(args[0]);
                             }
                             return {};  // logException: the call line is the report
                         });
}

}  // namespace engine::native
