#pragma once
// The rows of one config table: kept in file order (the colour sets are walked in that order) and
// looked up by id. Each row class lists its fields once, as member pointers in read order; the
// table builder and the config writer both follow that list, so they cannot drift apart.
#include <fmt/format.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/ConfigBinLoader.h"
#include "core/ConfigLoader.h"

namespace game {

enum class ConfigFieldType { Int, Float, String, IntArray, FloatArray };

struct ConfigFieldInfo {
    std::string_view Name;
    ConfigFieldType Type;
};

template <class T>
constexpr ConfigFieldType ConfigFieldTypeOf() {
    if constexpr (std::is_same_v<T, int>) {
        return ConfigFieldType::Int;
    } else if constexpr (std::is_same_v<T, float>) {
        return ConfigFieldType::Float;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return ConfigFieldType::String;
    } else if constexpr (std::is_same_v<T, std::vector<int>>) {
        return ConfigFieldType::IntArray;
    } else {
        static_assert(std::is_same_v<T, std::vector<float>>, "config fields are int, float, string or arrays");
        return ConfigFieldType::FloatArray;
    }
}

// One field of a row class: its name and the member it fills.
template <class Row, class T>
struct ConfigField {
    using Value = T;
    std::string_view Name;
    T Row::*Ptr;
    static constexpr ConfigFieldType Type = ConfigFieldTypeOf<T>();
};

template <class Row, class T>
constexpr ConfigField<Row, T> Field(std::string_view name, T Row::*ptr) {
    return {name, ptr};
}

template <class Row>
class ConfigTable {
public:
    void Reserve(size_t count) {
        _rows.reserve(count);
        _index.reserve(count);
    }

    // A second row with the same id is damage: it ends the build, the rows before it stay.
    void Add(Row row) {
        int id = row.ID;
        if (_index.contains(id)) throw ConfigError(fmt::format("duplicate row id {}", id));
        _index.emplace(id, _rows.size());
        _rows.push_back(std::move(row));
    }

    const Row* Get(int id) const {
        auto it = _index.find(id);
        return it == _index.end() ? nullptr : &_rows[it->second];
    }
    bool Contains(int id) const { return _index.contains(id); }
    size_t Count() const { return _rows.size(); }
    bool Empty() const { return _rows.empty(); }
    const std::vector<Row>& Rows() const { return _rows; }
    auto begin() const { return _rows.begin(); }
    auto end() const { return _rows.end(); }

private:
    std::vector<Row> _rows;
    std::unordered_map<int, size_t> _index;
};

namespace config_detail {

template <class Row, class T>
void ReadField(ConfigLoader& loader, Row& row, const ConfigField<Row, T>& field) {
    if constexpr (std::is_same_v<T, int>) {
        row.*field.Ptr = loader.GetInt(field.Name);
    } else if constexpr (std::is_same_v<T, float>) {
        row.*field.Ptr = loader.GetFloat(field.Name);
    } else if constexpr (std::is_same_v<T, std::string>) {
        row.*field.Ptr = loader.GetString(field.Name);
    } else if constexpr (std::is_same_v<T, std::vector<int>>) {
        row.*field.Ptr = loader.GetIntArray(field.Name);
    } else {
        row.*field.Ptr = loader.GetFloatArray(field.Name);
    }
}

}  // namespace config_detail

// The builder shared by every row class: no loader gives an empty table; otherwise rows are read until
// the body is used up, each field in the order of Row::Fields(). Rows are added as they complete, so a
// failure keeps the ones before it.
template <class Row>
void BuildConfigTable(ConfigLoader* loader, std::unique_ptr<ConfigTable<Row>>& data) {
    data = std::make_unique<ConfigTable<Row>>();
    if (loader == nullptr) return;
    data->Reserve(loader->RowCapacity());
    constexpr auto fields = Row::Fields();
    while (loader->Next()) {
        Row row;
        std::apply([&](const auto&... field) { (config_detail::ReadField(*loader, row, field), ...); }, fields);
        data->Add(std::move(row));
    }
}

template <class Row>
std::vector<ConfigFieldInfo> ConfigFieldInfos() {
    return std::apply(
        [](const auto&... field) {
            return std::vector<ConfigFieldInfo>{{field.Name, field.Type}...};
        },
        Row::Fields());
}

}  // namespace game
