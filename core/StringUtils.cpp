/*
 * Gives two-digit texts for small numbers from a table built on first use, and reverses text by
 * converting UTF-8 to UTF-16, flipping the code units and converting back.
 */
#include "core/StringUtils.h"

#include <algorithm>

#include "core/D.h"
#include "engine/base/Utf16.h"

namespace game {

const std::array<std::string, 60>& StringUtils::Time60() {
    static const std::array<std::string, 60> _time60 = [] {
        std::array<std::string, 60> texts;
        // For i = 37 the quotient gives '3' and the remainder '7'.
        for (int i = 0; i < 60; ++i) texts[static_cast<size_t>(i)] = {char('0' + i / 10), char('0' + i % 10)};
        return texts;
    }();
    return _time60;
}

std::string StringUtils::GetTime60String(int time) {
    if (time < 0) {
        D::Error("[stringUtils] time below zero");
        return std::to_string(time);
    }
    if (time < 60) return Time60()[static_cast<size_t>(time)];
    return std::to_string(time);
}

std::string StringUtils::Reverse(std::string_view s) {
    _tmp = engine::utf16::FromUtf8(s);
    std::reverse(_tmp.begin(), _tmp.end());
    return engine::utf16::ToUtf8(_tmp);
}

}  // namespace game
