/*
 * One static entry point for the push package, with its state shared by the whole process.
 * Outgoing calls go through the bridge, incoming messages through the receiver, and Init sets up
 * both.
 */
#pragma once
// The push package's front: start, device id, enable flag, the schedule and the permission requests.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Object.h"
#include "platform/push/AndroidPushBridge.h"
#include "platform/push/PushPermissionCallback.h"
#include "platform/push/PushSettings.h"

namespace game {

// Declared only, which is enough for the handle and the pointer here; code that uses the
// receiver's members includes its own header.
class PushMsgReceiver;

class PushManager {
public:
    static void Init(const PushSettings& settings);
    static void SetNelvar(const std::string& id);
    static void SetPushActive(bool active);
    static void AddMultiLocalPush(const std::vector<NotificationData>& list);
    static void RemoveAllLocalPush();
    static bool IsPermissionEnabled();
    static void RequestPermission(const std::string& titleText, const std::string& contentText,
                                  const std::string& cancelText, const std::string& confirmText,
                                  const std::string& position, std::optional<PushPermissionCallback> callback);
    static void RequestPermission(RequestPermissionType type, const std::string& position,
                                  std::optional<PushPermissionCallback> callback);
    // Debug lines only.
    static void Log(const std::string& text);
    // Null when no receiver has been made, so check the result before use.
    static PushMsgReceiver* Receiver();
    static void ResetForTests();

private:
    static void SetPending(std::optional<PushPermissionCallback> callback);
    static inline bool _isDebug = false;
    // Null before Init and after ResetForTests; each forwarding method tests it.
    static inline std::unique_ptr<IPushBridge> _pushBridge;
    // A handle, not an owning pointer: the component belongs to the scene node it was added to.
    static inline engine::Handle<PushMsgReceiver> _receiver;
};

}  // namespace game
