/*
 * Separates what the push package asks of a device from how Android is asked. PushManager owns one
 * implementation through the interface and forwards to it; the Android class holds no state and
 * passes each request on to one Java class.
 */
#pragma once
// The push package's bridge to the device: static calls into the native push helper.
#include <string>
#include <vector>

#include "platform/push/NotificationData.h"

namespace game {

class IPushBridge {
public:
    // Virtual because PushManager destroys the bridge through a unique_ptr to this interface.
    virtual ~IPushBridge() = default;
    virtual void Init() = 0;
    virtual void SetNelvar(const std::string& id) = 0;
    virtual void SetPushActive(bool active) = 0;
    virtual void AddMultiLocalPush(const std::vector<NotificationData>& list) = 0;
    virtual void RemoveAllLocalPush() = 0;
    virtual bool IsPermissionEnabled() = 0;
    // Returns nothing: the player's answer arrives later as a message to PushMsgReceiver, not
    // through the bridge.
    virtual void RequestPermission(const std::string& titleText, const std::string& contentText,
                                   const std::string& cancelText, const std::string& confirmText,
                                   const std::string& position) = 0;
    // The type is the integer value of RequestPermissionType, cast by PushManager.
    virtual void RequestPermission(int type, const std::string& position) = 0;
};

class AndroidPushBridge final : public IPushBridge {
public:
    // The Java class is looked up by this string, so renaming or moving it there means changing it
    // here too.
    static constexpr const char* JavaClassName = "com.quintaris.engine.push.PushEngineHelper";
    void Init() override;
    void SetNelvar(const std::string& id) override;
    void SetPushActive(bool active) override;
    void AddMultiLocalPush(const std::vector<NotificationData>& list) override;
    void RemoveAllLocalPush() override;
    bool IsPermissionEnabled() override;
    void RequestPermission(const std::string& titleText, const std::string& contentText, const std::string& cancelText,
                           const std::string& confirmText, const std::string& position) override;
    void RequestPermission(int type, const std::string& position) override;
};

}  // namespace game
