/*
 * Plays the customer-support SDK's start-up, unread count and help screen through one handler with
 * shared state. The order of calls matters: init only marks the SDK as started, and registering
 * the callback afterwards sends the report. Results that the game waits for go out as delayed
 * replies, while show answers at once.
 */
#include "engine/native/DesktopSupport.h"

#include <memory>

namespace engine::native {
namespace {

struct SupportState {
    std::string initReceiver;
    bool started = false;
};

}  // namespace

void RegisterDesktopSupport(DesktopDevice& device) {
    auto state = std::make_shared<SupportState>();
    device.RegisterClass(kSupportClass,
                         [state](DesktopDevice& d, const std::string& method, const Args& args) -> Value {
                             // A missing argument reads as an empty string, so handlers need no
                             // size checks.
                             auto arg = [&](size_t i) { return i < args.size() ? AsString(args[i]) : std::string(); };
                             if (method == "init") {
                                 state->started = true;  // the report goes out once its callback is registered
                                 return {};
                             }
                             if (method == "setOnAIHelpInitializedCallback") {
                                 state->initReceiver = arg(0);
                                 // Registered before init, the callback gets no report from this
                                 // call; each registration after init sends one.
                                 if (state->started) {
                                     bool ok = d.Flag("support.initSuccess", true);
                                     d.Reply(state->initReceiver, "OnAIHelpInitialized",
                                             ok ? "true" : "false:init failed", d.Seconds("support.initSeconds", 0.3));
                                 }
                                 return {};
                             }
                             if (method == "startUnreadMessageCountPolling") {
                                 // A count outside 0 to 1000000 gives 0, so -5 is reported as "0".
                                 // Each call sends a single reply, one second later.
                                 const long long unread = d.Integer("support.unreadCount", 0, 0, 1000000);
                                 d.Reply(arg(0), "OnUnreadMessageCount", std::to_string(unread), 1.0);
                                 return {};
                             }
                             // Depends on init having been called, not on the success value
                             // reported.
                             if (method == "show") return state->started && d.Flag("support.opens", true);
                             return {};  // enableLogging, session callbacks, updateUserInfo
                         });
}

}  // namespace engine::native
