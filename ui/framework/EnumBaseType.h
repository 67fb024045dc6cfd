#pragma once
// Typed enumerations: each value is an object with an integer Key and a text Value. A family's values are
// created once and live for the run; they compare by identity, so two values with one key stay distinct.
#include <string>
#include <vector>

#include <fmt/format.h>

namespace game {

template <class Root>
class EnumBaseType {
public:
    const int Key;
    const std::string Value;

    EnumBaseType(const EnumBaseType&) = delete;
    EnumBaseType& operator=(const EnumBaseType&) = delete;
    bool operator==(const EnumBaseType& o) const { return this == &o; }

    const std::string& ToString() const { return Value; }
    // Every value of the family, in creation order.
    static const std::vector<const Root*>& Values() { return List(); }

protected:
    EnumBaseType(int key, std::string value) : Key(key), Value(std::move(value)) {
        List().push_back(static_cast<const Root*>(this));
    }

private:
    static std::vector<const Root*>& List() {
        static std::vector<const Root*> list;
        return list;
    }
};

}  // namespace game

// "{0}" of a value formats its text.
template <class T>
    requires requires(const T& t) { t.Value; t.Key; }
struct fmt::formatter<T> : fmt::formatter<std::string> {
    auto format(const T& v, format_context& ctx) const { return fmt::formatter<std::string>::format(v.Value, ctx); }
};
