#pragma once
#include <array>
#include <string_view>

namespace game {

class AdDefine {
public:
    // Models on which the ad SDK's start is known to freeze the app: it is never started there.
    static constexpr std::array<std::string_view, 1> AnrHighDevices = {"moto g pure"};
    static bool IsAnrHighDevice(std::string_view model) {
        for (auto d : AnrHighDevices)
            if (d == model) return true;
        return false;
    }
};

}  // namespace game
