#pragma once
// The rows of one config table: kept in file order (the colour sets are walked in that order) and
// looked up by id. Each row class lists its fields once, as member pointers in read order; the
// table builder and the config writer both follow that list, so they cannot drift apart.
#include <fmt/format.h>

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "core/ConfigBinLoader.h"
#include "core/ConfigLoader.h"

namespace game {

enum class ConfigFieldType { Int, Float, String, IntArray, FloatArray };

struct ConfigFieldInfo {
    std::string_view Name;
    ConfigFieldType Type;
};

template <class Row>
struct ConfigField {
    using Member =
        std::variant<int Row::*, float Row::*, std::string Row::*, std::vector<int> Row::*, std::vector<float> Row::*>;
    std::string_view Name;
    Member Ptr;

    ConfigFieldType Type() const { return static_cast<ConfigFieldType>(Ptr.index()); }
};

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

template <class Row>
void ReadField(ConfigLoader& loader, Row& row, const ConfigField<Row>& field) {
    std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(row.*member)>;
            if constexpr (std::is_same_v<T, int>) {
                row.*member = loader.GetInt(field.Name);
            } else if constexpr (std::is_same_v<T, float>) {
                row.*member = loader.GetFloat(field.Name);
            } else if constexpr (std::is_same_v<T, std::string>) {
                row.*member = loader.GetString(field.Name);
            } else if constexpr (std::is_same_v<T, std::vector<int>>) {
                row.*member = loader.GetIntArray(field.Name);
            } else {
                row.*member = loader.GetFloatArray(field.Name);
            }
        },
        field.Ptr);
}

}  // namespace config_detail

// The builder shared by every row class: no loader gives an empty table; otherwise rows are read until
// the body is used up. Rows are added as they complete, so a failure keeps the ones before it.
template <class Row>
void BuildConfigTable(ConfigLoader* loader, std::unique_ptr<ConfigTable<Row>>& data,
                      std::span<const ConfigField<Row>> fields) {
    data = std::make_unique<ConfigTable<Row>>();
    if (loader == nullptr) return;
    data->Reserve(loader->RowCapacity());
    while (loader->Next()) {
        Row row;
        for (const auto& field : fields) config_detail::ReadField(*loader, row, field);
        data->Add(std::move(row));
    }
}

template <class Row>
std::vector<ConfigFieldInfo> ConfigFieldInfos(std::span<const ConfigField<Row>> fields) {
    std::vector<ConfigFieldInfo> infos;
    infos.reserve(fields.size());
    for (const auto& f : fields) infos.push_back({f.Name, f.Type()});
    return infos;
}

}  // namespace game
