#pragma once
#include <array>

namespace game {

class PushDefine {
public:
    // Local hours of the two daily reminders; slot 0 first.
    static constexpr std::array<int, 2> TimeHours = {14, 21};
};

}  // namespace game
