#pragma once
// Two-digit time texts and reversal by UTF-16 code units. Main thread only: both share static buffers.
#include <array>
#include <string>
#include <string_view>

namespace game {

class StringUtils {
public:
    // "00" ... "59" from the shared table; 60 and above, and negatives (logged), as plain decimals.
    static std::string GetTime60String(int time);
    // The code units in reverse order, so a word selected backwards reads forwards.
    static std::string Reverse(std::string_view s);

private:
    static const std::array<std::string, 60>& Time60();
    static inline std::u16string _tmp;
};

}  // namespace game
