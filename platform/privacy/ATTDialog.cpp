/*
 * Answers native messages of the dialog object: the two dialog replies run stored callbacks, and
 * the event messages are parsed from JSON and passed to the ATTEventHelper listeners. GetInstance
 * keeps one scene object and makes another after the first is destroyed.
 */
#include "platform/privacy/ATTDialog.h"

#include "engine/io/Json.h"
#include "engine/loop/Player.h"
#include "engine/object/Node.h"
#include "platform/privacy/ATTEventHelper.h"

namespace game {

ATTDialog* ATTDialog::GetInstance() {
    if (_instance) return _instance;
    engine::Player* player = engine::Player::Current();
    if (!player) return nullptr;
    _instance = player->GetScene().CreateNode(ObjectName)->AddComponent<ATTDialog>();
    return _instance;
}

void ATTDialog::OnDestroy() {
    // The check keeps another instance's pointer from being cleared.
    if (_instance == this) _instance = nullptr;
}

bool ATTDialog::OnNativeMessage(std::string_view method, const std::string& arg) {
    if (method == "OnDialogClose") {
        if (_onClose) _onClose(EATTStatus::Authorized);
        return true;
    }
    if (method == "OnRect") {
        if (_onRect) _onRect(engine::Rect{});
        return true;
    }
    if (method != "SendEvent" && method != "SetUserProperty") return false;
    auto json = engine::JsonUtil::ParseBounded(arg, {1u << 20, 16});
    // Malformed text is dropped but counts as handled; false is left for unknown method names.
    if (!json || !json->is_object()) return true;
    auto text = [&](const char* key) {
        auto it = json->find(key);
        return it != json->end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    if (method == "SendEvent") {
        if (!ATTEventHelper::OnEvent) return true;
        std::string name = text("eventNameKey");
        // Removed so the name is not sent again as a parameter: {"eventNameKey":"open","page":"2"}
        // gives "open" with page alone.
        json->erase("eventNameKey");
        ATTEventHelper::OnEvent(name, Platform::Analyze::ToAnalyticsParams(*json));
    } else if (ATTEventHelper::OnUserProperty) {
        ATTEventHelper::OnUserProperty(text("upName"), text("upValue"));
    }
    return true;
}

}  // namespace game
