/*
 * Answers push calls through one handler whose state sits in a shared_ptr that the lambda
 * captures, so it lives as long as the handler does. Permission is worked out on demand from the
 * setting and the last answer. A permission request consults that result first, then sends its
 * outcome to the receiver object after a delay.
 */
#include "engine/native/DesktopPush.h"

#include <memory>
#include <optional>

namespace engine::native {
namespace {

struct PushState {
    // The player's answer stands until the settings change the permission (as the system settings would).
    std::optional<bool> permission;
    // The setting's value when the player answered; a different value now makes the answer stale.
    bool settingAtAnswer = false;
    bool enabled = true;
    size_t scheduled = 0;
};

}  // namespace

void RegisterDesktopPush(DesktopDevice& device) {
    auto state = std::make_shared<PushState>();
    device.RegisterClass(kPushClass, [state](DesktopDevice& d, const std::string& method, const Args& args) -> Value {
        auto permission = [&] {
            const bool setting = d.Flag("push.permissionEnabled", false);
            // With the setting false and an answer of 1, this gives true. Once a call sees the
            // setting true, the answer is dropped for good, and a later false gives false.
            if (state->permission && state->settingAtAnswer == setting) return *state->permission;
            state->permission.reset();
            return setting;
        };
        if (method == "isPermissionEnabled") return permission();
        if (method == "enablePush") {
            state->enabled = !args.empty() && AsBool(args[0]);
            return {};
        }
        if (method == "removeAllLocalPush") {
            state->scheduled = 0;
            return {};
        }
        if (method == "addMultiLocalPush") {
            auto list = JsonUtil::ParseBounded(args.empty() ? std::string() : AsString(args[0]), {1u << 20, 8});
            // Text that does not parse within the bounds, or is not a list, leaves the count
            // unchanged.
            if (list && list->is_array()) state->scheduled += list->size();
            return {};
        }
        if (method == "requestPushPermission") {
            double delay = d.Seconds("push.answerSeconds", 0.5);
            int answer = 0;
            if (!permission()) {
                answer = static_cast<int>(d.Integer("push.permissionAnswer", 1));
                // Only 1 grants; another number is sent back as it is but stored as a refusal.
                state->permission = answer == 1;
                state->settingAtAnswer = d.Flag("push.permissionEnabled", false);
            }
            d.Reply(kPushReceiverObject, "ReceivePermissionResult", std::to_string(answer), delay);
            return {};
        }
        return {};  // init, initNelvar
    });
}

}  // namespace engine::native
