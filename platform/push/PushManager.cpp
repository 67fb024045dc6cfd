/*
 * Holds the native bridge and the scene object that hears its answers, and passes calls from the
 * game to the bridge. Init must come first: until it has made the bridge, calls are dropped
 * without being queued and the permission query answers false. Permission answers come back
 * through the receiver, where the callback of the latest request is stored.
 */
#include "platform/push/PushManager.h"

#include "engine/base/Log.h"
#include "engine/loop/Player.h"
#include "engine/object/Node.h"
#include "platform/push/PushMsgReceiver.h"

namespace game {

// May be called again: an existing receiver is kept, while the click handler and the bridge are
// replaced. The receiver is set up before the native init runs. Without a current player no
// receiver is made, and clicks and permission answers then have nowhere to go.
void PushManager::Init(const PushSettings& settings) {
    _isDebug = settings.IsDebug;
    if (!_receiver) {
        if (engine::Player* player = engine::Player::Current())
            _receiver = player->GetScene().CreateNode(PushMsgReceiver::ObjectName)->AddComponent<PushMsgReceiver>();
    }
    if (PushMsgReceiver* r = _receiver.Get()) r->_onPushClick = settings.OnPushClick;
    _pushBridge = std::make_unique<AndroidPushBridge>();
    _pushBridge->Init();
}

void PushManager::SetNelvar(const std::string& id) {
    if (id.empty()) {
        engine::Log::Error("Empty nelvar set to push sdk!");
        return;
    }
    if (_pushBridge) _pushBridge->SetNelvar(id);
}

void PushManager::SetPushActive(bool active) {
    if (_pushBridge) _pushBridge->SetPushActive(active);
}

void PushManager::AddMultiLocalPush(const std::vector<NotificationData>& list) {
    if (_pushBridge) _pushBridge->AddMultiLocalPush(list);
}

void PushManager::RemoveAllLocalPush() {
    if (_pushBridge) _pushBridge->RemoveAllLocalPush();
}

bool PushManager::IsPermissionEnabled() {
    // A missing bridge counts as no permission.
    return _pushBridge && _pushBridge->IsPermissionEnabled();
}

void PushManager::SetPending(std::optional<PushPermissionCallback> callback) {
    // A request without a callback leaves an earlier stored one in place; it does not clear it.
    if (!callback) return;
    if (PushMsgReceiver* r = _receiver.Get()) r->SetPermissionCallback(std::move(*callback));
}

void PushManager::RequestPermission(const std::string& titleText, const std::string& contentText,
                                    const std::string& cancelText, const std::string& confirmText,
                                    const std::string& position, std::optional<PushPermissionCallback> callback) {
    // Without a bridge the callback is neither stored nor called, so the caller must not wait for
    // an answer.
    if (!_pushBridge) return;
    _pushBridge->RequestPermission(titleText, contentText, cancelText, confirmText, position);
    SetPending(std::move(callback));
}

void PushManager::RequestPermission(RequestPermissionType type, const std::string& position,
                                    std::optional<PushPermissionCallback> callback) {
    if (!_pushBridge) return;
    _pushBridge->RequestPermission(static_cast<int>(type), position);
    SetPending(std::move(callback));
}

void PushManager::Log(const std::string& text) {
    if (_isDebug) engine::Log::Info("[PUSH]:" + text);
}

PushMsgReceiver* PushManager::Receiver() {
    return _receiver.Get();
}

void PushManager::ResetForTests() {
    _isDebug = false;
    _pushBridge.reset();
    _receiver.Reset();
}

}  // namespace game
