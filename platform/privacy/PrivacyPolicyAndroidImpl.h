#pragma once
// The privacy package's device side: an object "PrivacyPolicyCallback" that hears the native consent
// screen's acceptance. The game shows its own privacy page, so it sets no OnAccept action; the callback
// object belongs to its device side and runs that side's action.
#include <functional>
#include <string>

#include "engine/native/NativeBridge.h"
#include "engine/object/Component.h"

namespace game {

class PrivacyPolicyAndroidImpl;

class PrivacyPolicyCallback : public engine::Component, public engine::native::NativeMessageReceiver {
    ENGINE_COMPONENT(PrivacyPolicyCallback)
public:
    static constexpr const char* ObjectName = "PrivacyPolicyCallback";
    // "OnAccept": runs its device side's OnAccept once and clears it.
    bool OnNativeMessage(std::string_view method, const std::string& arg) override;
    // The device side that made this object; it clears this when it goes.
    PrivacyPolicyAndroidImpl* Owner = nullptr;
};

class PrivacyPolicyAndroidImpl {
public:
    std::function<void()> OnAccept;

    // Makes the callback object on the running player's scene.
    PrivacyPolicyAndroidImpl();
    ~PrivacyPolicyAndroidImpl();
    PrivacyPolicyAndroidImpl(const PrivacyPolicyAndroidImpl&) = delete;
    PrivacyPolicyAndroidImpl& operator=(const PrivacyPolicyAndroidImpl&) = delete;

    engine::Node* CallbackObject() const { return _callback.Get(); }

private:
    engine::Handle<engine::Node> _callback;
};

}  // namespace game
