/*
 * Takes the messages the native push helper sends by name and hands them on: clicks to the click
 * handler, permission messages to the one pending callback. A result or an error uses that
 * callback up, while a trip to the settings leaves it waiting.
 */
#include "platform/push/PushMsgReceiver.h"

#include <charconv>

#include "engine/io/Json.h"
#include "platform/push/PushManager.h"

namespace game {

// False tells the caller that the name is not one handled here.
bool PushMsgReceiver::OnNativeMessage(std::string_view method, const std::string& arg) {
    if (method == "ReceiveMsg")
        ReceiveMsg(arg);
    else if (method == "OnGotoSetting")
        OnGotoSetting();
    else if (method == "ReceivePermissionResult")
        ReceivePermissionResult(arg);
    else if (method == "ReceivePermissionError")
        ReceivePermissionError(arg);
    else
        return false;
    return true;
}

// The click handler runs for every message, also one that fails to parse, and then gets an empty
// map. It must cope with missing keys.
void PushMsgReceiver::ReceiveMsg(const std::string& json) {
    PushManager::Log("receive msg:" + json);
    std::map<std::string, std::string> data;
    std::string error;
    auto parsed = engine::JsonUtil::ParseBounded(json, {1u << 16, 4}, &error);
    if (!parsed || !parsed->is_object()) {
        PushManager::Log("receive msg exception e : " + (error.empty() ? std::string("not a map of strings") : error));
    } else {
        for (auto it = parsed->begin(); it != parsed->end(); ++it) {
            if (!it->is_string()) {
                PushManager::Log("receive msg exception e : value of " + it.key() + " is not a string");
                // All or nothing: {"a":"x","b":1} gives an empty map, not one holding only "a".
                data.clear();
                break;
            }
            data[it.key()] = it->get<std::string>();
        }
    }
    if (_onPushClick) _onPushClick(data);
}

void PushMsgReceiver::OnGotoSetting() {
    PushManager::Log("OnGotoSetting");
    if (_pushPermissionCallback) _pushPermissionCallback->OnGotoSetting();
}

void PushMsgReceiver::ReceivePermissionResult(const std::string& text) {
    PushManager::Log("ReceivePermissionResult :" + text);
    // Moving from an optional leaves it engaged, so the reset that follows is what really empties
    // it.
    auto pending = std::move(_pushPermissionCallback);
    _pushPermissionCallback.reset();  // cleared in every case, and before the call: it may ask again
    if (!pending) return;
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one integer that fits an int: "1" passes, while "", "1x" and " 1" go
    // to OnError.
    if (ec != std::errc() || ptr != text.data() + text.size()) {
        // An answer that is no number is not taken for a refusal the player never gave.
        pending->OnError(text);
        return;
    }
    pending->OnResult(value);
}

void PushMsgReceiver::ReceivePermissionError(const std::string& text) {
    PushManager::Log("ReceivePermissionError :" + text);
    // Taken out before the call, as for a result, so OnError may store a new request.
    auto pending = std::move(_pushPermissionCallback);
    _pushPermissionCallback.reset();
    if (pending) pending->OnError(text);
}

}  // namespace game
