#pragma once
#include <functional>
#include <map>
#include <string>

namespace game {

class PushSettings {
public:
    using ClickHandler = std::function<void(const std::map<std::string, std::string>&)>;
    bool IsDebug = false;
    // The extra data of a tapped notification; the game sets none.
    ClickHandler OnPushClick;

    PushSettings& SetDebug(bool v) {
        IsDebug = v;
        return *this;
    }
};

}  // namespace game
