#pragma once
// One scheduled local notification and its texts, as the native push SDK takes them (JSON, members by
// name in this order).
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game {

class NotificationContentData {
public:
    std::string title;
    std::string content;
    std::string largeIcon;
    std::string contentImage;

    NotificationContentData() = default;
    NotificationContentData(std::string t, std::string c) : title(std::move(t)), content(std::move(c)) {}
    NotificationContentData& SetLargeIcon(std::string v) {
        largeIcon = std::move(v);
        return *this;
    }
    NotificationContentData& SetContentImage(std::string v) {
        contentImage = std::move(v);
        return *this;
    }
    nlohmann::ordered_json ToJson() const;
};

class NotificationData {
public:
    static constexpr int DISTURB_TYPE_NONE = 0;
    static constexpr int DISTURB_TYPE_TODAY = 1;
    static constexpr int DISTURB_TYPE_TWENTY_FOUR_HOURS = 2;

    std::string id;
    // Milliseconds since the Unix epoch, UTC.
    int64_t alarmTime = 0;
    bool isRepeat = false;
    int64_t repeatInterval = 0;
    std::map<std::string, NotificationContentData> contentMap;

    nlohmann::ordered_json ToJson() const;
    static std::string ListToJson(const std::vector<NotificationData>& list);
};

}  // namespace game
