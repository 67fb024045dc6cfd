#pragma once
// Repeating-key XOR of text over UTF-16 code units: scrambles the dictionary index. Its own inverse.
#include <string>
#include <string_view>

namespace game {

class FileUtils {
public:
    // Code unit i of `from` XOR code unit (i mod key length) of `secret`; an empty key leaves `from` as it
    // is. With an ASCII key surrogates stay surrogates, so the UTF-8 form round-trips without loss.
    static std::string Decrypt(std::string_view from, std::string_view secret);
    static std::u16string Decrypt(std::u16string_view from, std::u16string_view secret);
};

}  // namespace game
