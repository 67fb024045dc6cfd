/*
 * Builds the JSON text for a batch of local notifications, from the inside out: the texts, then
 * each notification, then the array. Members are written in the order of the assignments, because
 * ordered_json keeps insertion order.
 */
#include "platform/push/NotificationData.h"

namespace game {

nlohmann::ordered_json NotificationContentData::ToJson() const {
    nlohmann::ordered_json j;
    j["title"] = title;
    j["content"] = content;
    j["largeIcon"] = largeIcon;
    j["contentImage"] = contentImage;
    return j;
}

nlohmann::ordered_json NotificationData::ToJson() const {
    nlohmann::ordered_json j;
    j["id"] = id;
    j["alarmTime"] = alarmTime;
    j["isRepeat"] = isRepeat;
    j["repeatInterval"] = repeatInterval;
    // Made an object explicitly, so that a notification without texts gives {} and not null.
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    for (const auto& [key, value] : contentMap) map[key] = value.ToJson();
    j["contentMap"] = std::move(map);
    return j;
}

std::string NotificationData::ListToJson(const std::vector<NotificationData>& list) {
    // For the same reason an empty list gives [].
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const auto& n : list) array.push_back(n.ToJson());
    // Texts come from the string tables; a bad byte must not stop the schedule.
    return array.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace game
