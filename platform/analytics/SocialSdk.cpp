/*
 * Starts the social SDK and passes on app-event calls through a native class. Answers come back as
 * named messages to a SocialSdkCallback component on a scene node, which holds the caller's
 * functions and runs them when a message arrives.
 */
#include "platform/analytics/SocialSdk.h"

#include "engine/loop/Player.h"
#include "engine/object/Node.h"

namespace game {
namespace {

using engine::native::NativeBridge;

// Reuses the node and component if they exist and creates whichever is missing, so repeated Init
// calls share one receiver. Null when there is no current player.
SocialSdkCallback* Receiver() {
    engine::Player* player = engine::Player::Current();
    if (!player) return nullptr;
    engine::Node* node = player->GetScene().Find(SocialSdk::ReceiverObjectName);
    if (!node) node = player->GetScene().CreateNode(SocialSdk::ReceiverObjectName);
    auto* receiver = node->GetComponent<SocialSdkCallback>();
    return receiver ? receiver : node->AddComponent<SocialSdkCallback>();
}

}  // namespace

bool SocialSdk::IsInitialized() {
    return engine::native::AsBool(NativeBridge::CallStatic(NativeClass, "isInitialized"));
}

void SocialSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) {
    // The callbacks are stored before the native start, so an early answer finds them in place.
    // Without a player they are dropped, but the start is still requested.
    if (SocialSdkCallback* receiver = Receiver()) {
        receiver->OnInitComplete = std::move(onInitComplete);
        receiver->OnHideUnity = std::move(onHideUnity);
    }
    NativeBridge::CallStatic(NativeClass, "init", {std::string(ReceiverObjectName)});
}

void SocialSdk::ActivateApp() {
    NativeBridge::CallStatic(NativeClass, "activateApp");
}

void SocialSdk::SetAdvertiserTrackingEnabled(bool enabled) {
    NativeBridge::CallStatic(NativeClass, "setAdvertiserTrackingEnabled", {enabled});
}

// OnInitComplete is used up by its first message, while OnHideUnity stays for later ones. Only the
// exact text "true" counts as hidden, and an unknown method returns false.
bool SocialSdkCallback::OnNativeMessage(std::string_view method, const std::string& arg) {
    if (method == "OnInitComplete") {
        if (auto done = std::move(OnInitComplete)) done();
        OnInitComplete = nullptr;
    } else if (method == "OnHideUnity") {
        if (OnHideUnity) OnHideUnity(arg == "true");
    } else {
        return false;
    }
    return true;
}

}  // namespace game
