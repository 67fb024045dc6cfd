/*
 * Turns single values into the save's JSON text and back, for the templates that walk whole
 * records. The formatting functions produce or append text and refuse nothing. The reading side
 * checks each number or map key before narrowing it to int, and on a mismatch goes through Fail,
 * which throws, so no partly converted value is returned.
 */
#include "core/store/StoreJson.h"

#include <cstdio>

namespace game::storejson {

std::string FormatDateTime(const engine::DateTime& value) {
    std::string text = value.ToIsoString();
    // The fraction is written only as far as it has digits.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

void AppendQuotedEscaped(std::string& out, std::string_view text) {
    auto plainRun = [&text](size_t from) {
        while (from < text.size() && kPlainInJson[static_cast<unsigned char>(text[from])]) ++from;
        return from;
    };
    out += '"';
    size_t from = 0;
    while (from < text.size()) {
        // Plain bytes are copied a run at a time, so only the byte that ends a run reaches the
        // switch.
        const size_t to = plainRun(from);
        out.append(text.data() + from, to - from);
        if (to == text.size()) break;
        const char ch = text[to];
        from = to + 1;
        auto c = static_cast<unsigned char>(ch);
        switch (ch) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

void AppendFloat(std::string& out, float value) {
    // A broken counter is written as zero rather than as text no reader accepts.
    if (!std::isfinite(value)) value = 0;
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    std::string_view text(buf, static_cast<size_t>(end - buf));
    out += text;
    // Keeps whole numbers recognisable as floats: 3 is written as "3.0", while "1e+20" already
    // shows it.
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

int Reader::ReadInt(const engine::Json& json) {
    // Tested before the signed case, because a huge unsigned value read as int64_t could wrap to a
    // negative that passes the range check.
    if (json.is_number_unsigned()) {
        auto v = json.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int>::max())) Fail("integer out of range");
        return static_cast<int>(v);
    }
    if (json.is_number_integer()) {
        auto v = json.get<int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) Fail("integer out of range");
        return static_cast<int>(v);
    }
    if (json.is_number_float()) {
        double d = json.get<double>();
        // 3.0 is accepted and 3.5 refused; the range is checked first because casting an
        // out-of-range double to int is undefined.
        if (std::trunc(d) != d || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
            Fail("expected an integer");
        return static_cast<int>(d);
    }
    Fail("expected an integer");
}

int Reader::ParseKey(const std::string& key) {
    int value = 0;
    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), value);
    // from_chars stops quietly at the first non-digit, so "12x" is caught only by comparing end.
    if (key.empty() || ec != std::errc() || end != key.data() + key.size()) Fail("map key is not an integer");
    return value;
}

void Reader::Fail(std::string_view what) {
    std::string where;
    // Joins the members being read, as in "Play.LevelIndex: integer out of range"; list positions
    // and map keys are not part of the path.
    for (auto name : _path) {
        if (!where.empty()) where += '.';
        where += name;
    }
    throw FormatError((where.empty() ? std::string("root") : where) + ": " + std::string(what));
}

}  // namespace game::storejson
