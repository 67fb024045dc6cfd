#pragma once
// The social network's app-events SDK, as the game uses it: start it, then report the app's activation
// with advertiser tracking on. Our own thin interface over the native class; its answers come as messages
// to the "SocialSdkCallback" object.
#include <functional>
#include <string>

#include "engine/native/NativeBridge.h"
#include "engine/object/Component.h"

namespace game {

class SocialSdk {
public:
    static constexpr const char* NativeClass = "sdk.social.AppEvents";
    static constexpr const char* ReceiverObjectName = "SocialSdkCallback";

    static bool IsInitialized();
    // `onInitComplete` runs once the SDK has finished starting (successfully or not); `onHideUnity` when
    // the SDK covers the game (true) or gives it back (false).
    static void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity);
    static void ActivateApp();
    static void SetAdvertiserTrackingEnabled(bool enabled);
};

class SocialSdkCallback : public engine::Component, public engine::native::NativeMessageReceiver {
    ENGINE_COMPONENT(SocialSdkCallback)
public:
    std::function<void()> OnInitComplete;
    std::function<void(bool)> OnHideUnity;
    bool OnNativeMessage(std::string_view method, const std::string& arg) override;
};

}  // namespace game
