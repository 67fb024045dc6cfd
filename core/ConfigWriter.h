#pragma once
// Builds config.bytes from readable source tables: one JSON file per table, <TableKey>.json, holding an
// array of row objects whose members are the table's field names. The reader's field list is the schema,
// so what is written is exactly what the builders read.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/ByteArray.h"
#include "core/Configs.h"
#include "engine/io/Json.h"

namespace game {

class ConfigWriter {
public:
    // One table's rows as a body. Nothing, with `error` naming the row and field, when a row is not an
    // object, lacks a field or has one of the wrong type, carries an unknown member, an int out of range,
    // a float that is not finite, or an id already used.
    static std::optional<std::vector<uint8_t>> WriteTableBody(const ConfigTableInfo& table, const engine::Json& rows,
                                                              std::string* error = nullptr);
    // One container entry: key, row count, body length, body.
    static void WriteEntry(ByteArray& out, std::string_view key, int rowCount, std::span<const uint8_t> body);
    // Every registered table, in registration order, from <tablesDir>/<key>.json. A missing or empty table
    // file is an error: the game would run without that table.
    static std::optional<std::vector<uint8_t>> WriteConfig(const std::string& tablesDir, std::string* error = nullptr);
};

}  // namespace game
