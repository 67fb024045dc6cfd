/*
 * Links a scene object that hears the native acceptance to the device side that made it, with a
 * pointer back that is cleared when the device side goes.
 */
#include "platform/privacy/PrivacyPolicyAndroidImpl.h"

#include "engine/loop/Player.h"
#include "engine/object/Node.h"

namespace game {

bool PrivacyPolicyCallback::OnNativeMessage(std::string_view method, const std::string& /*arg*/) {
    if (method != "OnAccept") return false;
    if (!Owner) return true;
    // Moved out and cleared first, so the action may set a new OnAccept, and a second message does
    // not run it again.
    auto action = std::move(Owner->OnAccept);
    Owner->OnAccept = nullptr;
    if (action) action();
    return true;
}

PrivacyPolicyAndroidImpl::PrivacyPolicyAndroidImpl() {
    if (engine::Player* player = engine::Player::Current()) {
        engine::Node* node = player->GetScene().CreateNode(PrivacyPolicyCallback::ObjectName);
        node->AddComponent<PrivacyPolicyCallback>()->Owner = this;
        _callback = node;
    }
}

PrivacyPolicyAndroidImpl::~PrivacyPolicyAndroidImpl() {
    if (engine::Node* node = _callback.Get()) {
        // A message that still reaches the object then finds no owner.
        if (auto* callback = node->GetComponent<PrivacyPolicyCallback>()) callback->Owner = nullptr;
        node->Destroy();
    }
}

}  // namespace game
