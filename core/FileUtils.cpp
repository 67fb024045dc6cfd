/*
 * XORs text with a repeating key; the UTF-8 overload converts both arguments to UTF-16 and runs
 * the other.
 */
#include "core/FileUtils.h"

#include "engine/base/Utf16.h"

namespace game {

std::u16string FileUtils::Decrypt(std::u16string_view from, std::u16string_view secret) {
    std::u16string result(from);
    if (secret.empty()) return result;
    for (size_t i = 0; i < result.size(); ++i) result[i] = static_cast<char16_t>(result[i] ^ secret[i % secret.size()]);
    return result;
}

std::string FileUtils::Decrypt(std::string_view from, std::string_view secret) {
    // An empty key skips the UTF-16 conversion, so the bytes come back unchanged.
    if (secret.empty()) return std::string(from);
    return engine::utf16::ToUtf8(Decrypt(engine::utf16::FromUtf8(from), engine::utf16::FromUtf8(secret)));
}

}  // namespace game
