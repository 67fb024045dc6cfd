#pragma once
// Receives the push package's messages on the persistent object "PushEngineObject".
#include <optional>

#include "engine/native/NativeBridge.h"
#include "engine/object/Component.h"
#include "platform/push/PushPermissionCallback.h"
#include "platform/push/PushSettings.h"

namespace game {

class PushMsgReceiver : public engine::Component, public engine::native::NativeMessageReceiver {
    ENGINE_COMPONENT(PushMsgReceiver)
public:
    static constexpr const char* ObjectName = "PushEngineObject";

    PushSettings::ClickHandler _onPushClick;
    // At most one request waits for its answer; a new one replaces it.
    std::optional<PushPermissionCallback> _pushPermissionCallback;

    void SetPermissionCallback(PushPermissionCallback callback) { _pushPermissionCallback = std::move(callback); }
    bool OnNativeMessage(std::string_view method, const std::string& arg) override;

    void ReceiveMsg(const std::string& json);
    void OnGotoSetting();
    void ReceivePermissionResult(const std::string& text);
    void ReceivePermissionError(const std::string& text);
};

}  // namespace game
