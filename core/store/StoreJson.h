#pragma once
// The save's JSON member rules, applied to any record that lists its members with a static
// `Fields(self, visitor)`: nulls are left out, floats keep a decimal, maps with integer keys are objects,
// date-times have no zone suffix. Reading is bounded: lists and maps longer than the limit, values of the
// wrong type or out of range make the whole text unreadable, so the caller falls back to a good save.
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/io/Json.h"

namespace game::storejson {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsUniquePtr : std::false_type {};
template <class T>
struct IsUniquePtr<std::unique_ptr<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsIntMap : std::false_type {};
template <class T>
struct IsIntMap<std::map<int, T>> : std::true_type {};

// Records list their members with a static Fields; others may bring their own JSON conversion.
struct FieldsProbe {
    template <class U>
    void operator()(std::string_view, U&) const {}
};
template <class T>
concept HasFields = requires(T& self, FieldsProbe& probe) {
    T::Fields(self, probe);
};

// Date-times as "yyyy-MM-ddTHH:mm:ss", with up to seven fraction digits when the fraction is not zero.
std::string FormatDateTime(const engine::DateTime& value);
// Bytes that go into a JSON string as they are.
inline constexpr std::array<bool, 256> kPlainInJson = [] {
    std::array<bool, 256> plain{};
    for (int c = 0; c < 256; ++c) plain[static_cast<size_t>(c)] = c >= 0x20 && c != '"' && c != '\\';
    return plain;
}();
// The text quoted, with what JSON needs escaped.
void AppendQuotedEscaped(std::string& out, std::string_view text);
// Whether any byte of the text is not plain, eight bytes at a time.
inline bool NeedsEscape(std::string_view text) {
    constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    auto hasZero = [](uint64_t w) { return ((w - ones) & ~w & highs) != 0; };
    size_t i = 0;
    for (; text.size() - i >= 8; i += 8) {
        uint64_t w;
        std::memcpy(&w, text.data() + i, 8);
        // A byte below 0x20 (bytes from 0x80 up are plain), a quote or a backslash.
        if (((w - 0x20 * ones) & ~w & highs) || hasZero(w ^ ('"' * ones)) || hasZero(w ^ ('\\' * ones))) return true;
    }
    for (; i < text.size(); ++i)
        if (!kPlainInJson[static_cast<unsigned char>(text[i])]) return true;
    return false;
}
inline void AppendQuoted(std::string& out, std::string_view text) {
    if (NeedsEscape(text)) return AppendQuotedEscaped(out, text);
    // Most texts need no escape: one copy between the quotes.
    const size_t at = out.size();
    out.resize(at + text.size() + 2);
    char* d = out.data() + at;
    d[0] = '"';
    if (!text.empty()) std::memcpy(d + 1, text.data(), text.size());
    d[text.size() + 1] = '"';
}
void AppendFloat(std::string& out, float value);

class Writer {
public:
    explicit Writer(std::string& out) : _out(out) {}

    template <class T>
    void WriteValue(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            _out += value ? "true" : "false";
        } else if constexpr (std::is_enum_v<T>) {
            AppendInt(static_cast<int64_t>(value));
        } else if constexpr (std::is_integral_v<T>) {
            AppendInt(static_cast<int64_t>(value));
        } else if constexpr (std::is_floating_point_v<T>) {
            AppendFloat(_out, static_cast<float>(value));
        } else if constexpr (std::is_same_v<T, std::string>) {
            AppendQuoted(_out, value);
        } else if constexpr (std::is_same_v<T, engine::DateTime>) {
            AppendQuoted(_out, FormatDateTime(value));
        } else if constexpr (IsOptional<T>::value || IsUniquePtr<T>::value) {
            WriteValue(*value);
        } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
            WriteStrings(value);
        } else if constexpr (IsVector<T>::value) {
            _out += '[';
            bool first = true;
            for (const auto& item : value) {
                if (!first) _out += ',';
                first = false;
                WriteValue(item);
            }
            _out += ']';
        } else if constexpr (IsIntMap<T>::value) {
            _out += '{';
            bool first = true;
            for (const auto& [key, item] : value) {
                if (!first) _out += ',';
                first = false;
                _out += '"';
                AppendInt(key);
                _out += "\":";
                WriteValue(item);
            }
            _out += '}';
        } else if constexpr (HasFields<T>) {
            _out += '{';
            Members members{*this};
            T::Fields(value, members);
            _out += '}';
        } else {
            _out += engine::JsonUtil::Dump(engine::Json(value));
        }
    }

private:
    struct Members {
        Writer& writer;
        bool first = true;

        template <class T>
        void operator()(std::string_view name, const T& value) {
            if constexpr (IsOptional<T>::value || IsUniquePtr<T>::value) {
                if (!value) return;
            }
            if (!first) writer._out += ',';
            first = false;
            AppendQuoted(writer._out, name);
            writer._out += ':';
            writer.WriteValue(value);
        }
    };

    // A list of texts, the save's longest member: its length counted once, the text grown once and each item
    // copied between its quotes; then one pass over what was written tells whether any item needed an escape
    // (a control byte, a backslash, or more quotes than the ones put around the items). Such a list is written
    // again item by item.
    void WriteStrings(const std::vector<std::string>& list) {
        size_t bytes = 2 + (list.empty() ? 0 : list.size() * 3 - 1);
        for (const std::string& item : list) bytes += item.size();
        const size_t at = _out.size();
        _out.resize(at + bytes);
        char* d = _out.data() + at;
        *d++ = '[';
        for (size_t i = 0; i < list.size(); ++i) {
            if (i > 0) *d++ = ',';
            *d++ = '"';
            CopyShort(d, list[i].data(), list[i].size());
            d += list[i].size();
            *d++ = '"';
        }
        *d = ']';
        if (PlainWithQuotes(std::string_view(_out).substr(at), 2 * list.size())) return;
        _out.resize(at);
        WriteEach(list);
    }
    // Short texts (most items) copied with fixed-size moves instead of a call.
    static void CopyShort(char* d, const char* s, size_t n) {
        if (n >= 8 && n <= 16) {
            std::memcpy(d, s, 8);
            std::memcpy(d + n - 8, s + n - 8, 8);
        } else if (n >= 4 && n < 8) {
            std::memcpy(d, s, 4);
            std::memcpy(d + n - 4, s + n - 4, 4);
        } else if (n > 0) {
            std::memcpy(d, s, n);
        }
    }
    // No control byte or backslash in `text`, and exactly `quotes` quotes, eight bytes at a time.
    static bool PlainWithQuotes(std::string_view text, size_t quotes) {
        constexpr uint64_t ones = 0x0101010101010101ull, lows = 0x7F7F7F7F7F7F7F7Full;
        // 0x80 in each byte of `w` that is zero, and nowhere else.
        auto zeros = [](uint64_t w) { return ~(((w & lows) + lows) | w | lows); };
        size_t found = 0, i = 0;
        uint64_t bad = 0;
        for (; text.size() - i >= 8; i += 8) {
            uint64_t w;
            std::memcpy(&w, text.data() + i, 8);
            bad |= zeros(w & 0xE0E0E0E0E0E0E0E0ull) | zeros(w ^ ('\\' * ones));
            // The quotes' 0x80 bits summed into the top byte (a count of at most eight).
            found += static_cast<size_t>(((zeros(w ^ ('"' * ones)) >> 7) * ones) >> 56);
        }
        for (; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            bad |= c < 0x20 || c == '\\';
            found += c == '"';
        }
        return bad == 0 && found == quotes;
    }
    void WriteEach(const std::vector<std::string>& list) {
        _out += '[';
        for (size_t i = 0; i < list.size(); ++i) {
            if (i > 0) _out += ',';
            AppendQuoted(_out, list[i]);
        }
        _out += ']';
    }

    void AppendInt(int64_t value) {
        char buf[24];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
        _out.append(buf, end);
    }

    std::string& _out;
};

struct Limits {
    // Longest list or map accepted from a file.
    size_t maxItems = 100'000;
};

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Reader {
public:
    explicit Reader(Limits limits = {}) : _limits(limits) {}

    // Members absent or null keep the value they have; lists and maps are refilled in place.
    template <class T>
    void ReadValue(const engine::Json& json, T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!json.is_boolean()) Fail("expected true or false");
            value = json.get<bool>();
        } else if constexpr (std::is_enum_v<T>) {
            value = static_cast<T>(ReadInt(json));
        } else if constexpr (std::is_same_v<T, int>) {
            value = ReadInt(json);
        } else if constexpr (std::is_same_v<T, float>) {
            if (!json.is_number()) Fail("expected a number");
            double d = json.get<double>();
            if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) Fail("number out of range");
            value = static_cast<float>(d);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!json.is_string()) Fail("expected a string");
            value = json.get<std::string>();
        } else if constexpr (std::is_same_v<T, engine::DateTime>) {
            if (!json.is_string()) Fail("expected a date-time string");
            auto parsed = engine::DateTime::Parse(json.get_ref<const std::string&>());
            if (!parsed) Fail("not a date-time");
            value = *parsed;
        } else if constexpr (IsOptional<T>::value) {
            if (!value) value.emplace();
            ReadValue(json, *value);
        } else if constexpr (IsUniquePtr<T>::value) {
            if (!value) value = std::make_unique<typename T::element_type>();
            ReadValue(json, *value);
        } else if constexpr (IsVector<T>::value) {
            if (!json.is_array()) Fail("expected a list");
            if (json.size() > _limits.maxItems) Fail("list too long");
            value.clear();
            value.reserve(json.size());
            for (const auto& item : json) {
                if (item.is_null()) Fail("null list item");
                ReadValue(item, value.emplace_back());
            }
        } else if constexpr (IsIntMap<T>::value) {
            if (!json.is_object()) Fail("expected a map");
            if (json.size() > _limits.maxItems) Fail("map too long");
            value.clear();
            for (auto it = json.begin(); it != json.end(); ++it) {
                if (it.value().is_null()) Fail("null map value");
                ReadValue(it.value(), value[ParseKey(it.key())]);
            }
        } else if constexpr (HasFields<T>) {
            if (!json.is_object()) Fail("expected an object");
            Members members{*this, json};
            T::Fields(value, members);
        } else {
            if (!json.is_object()) Fail("expected an object");
            try {
                json.get_to(value);
            } catch (const std::exception& e) {
                Fail(e.what());
            }
        }
    }

private:
    struct Members {
        Reader& reader;
        const engine::Json& object;

        template <class T>
        void operator()(std::string_view name, T& value) {
            auto it = object.find(name);
            if (it == object.end() || it->is_null()) return;
            reader._path.push_back(name);
            reader.ReadValue(*it, value);
            reader._path.pop_back();
        }
    };

    int ReadInt(const engine::Json& json);
    int ParseKey(const std::string& key);
    [[noreturn]] void Fail(std::string_view what);

    Limits _limits;
    std::vector<std::string_view> _path;
};

}  // namespace game::storejson
