/*
 * Turns JSON tables into the binary container that ConfigLoader reads. WriteConfig takes the
 * tables in the order of Configs::Tables, parses each file, has WriteTableBody check and encode
 * the rows, and appends the result with WriteEntry. The first failure ends the whole run: a
 * message goes up through the optional error pointer and no partial container is returned.
 */
#include "core/ConfigWriter.h"

#include <fmt/format.h>

#include <climits>
#include <cmath>
#include <set>

#include "engine/io/Files.h"
#include "engine/io/Paths.h"

namespace game {

namespace {

// Returns false so that a check can report and leave in one statement; a null error drops the
// message.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

bool WriteIntValue(ByteArray& out, const engine::Json& v, std::string* error, const std::string& where) {
    if (!v.is_number_integer()) return Fail(error, where + ": expected an integer");
    // The JSON library keeps unsigned and signed integers apart, so each is compared in its own
    // type. Read as int64_t, 18446744073709551615 would turn into -1 and pass the range test.
    if (v.is_number_unsigned() ? v.get<uint64_t>() > uint64_t(INT_MAX)
                               : (v.get<int64_t>() > INT_MAX || v.get<int64_t>() < INT_MIN)) {
        return Fail(error, where + ": integer out of 32-bit range");
    }
    out.WriteInt(static_cast<int>(v.get<int64_t>()));
    return true;
}

bool WriteFloatValue(ByteArray& out, const engine::Json& v, std::string* error, const std::string& where) {
    if (!v.is_number()) return Fail(error, where + ": expected a number");
    double d = v.get<double>();
    // The limit lies just under the largest float, about 3.4028e38, so the cast below stays in
    // range. Whole numbers are accepted too, since is_number covers them.
    if (!std::isfinite(d) || std::fabs(d) > 3.4e38) return Fail(error, where + ": number out of float range");
    out.WriteFloat(static_cast<float>(d));
    return true;
}

bool WriteField(ByteArray& out, ConfigFieldType type, const engine::Json& v, std::string* error,
                const std::string& where) {
    switch (type) {
        case ConfigFieldType::Int:
            return WriteIntValue(out, v, error, where);
        case ConfigFieldType::Float:
            return WriteFloatValue(out, v, error, where);
        case ConfigFieldType::String:
            if (!v.is_string()) return Fail(error, where + ": expected a string");
            out.WriteUTF(v.get<std::string>());
            return true;
        case ConfigFieldType::IntArray:
        case ConfigFieldType::FloatArray: {
            if (!v.is_array()) return Fail(error, where + ": expected an array");
            // The element count goes first, because the elements follow with no end mark. If a
            // later element fails, the bytes already written stay in out; WriteTableBody then
            // drops the whole buffer.
            out.WriteInt(static_cast<int>(v.size()));
            for (size_t i = 0; i < v.size(); ++i) {
                std::string at = fmt::format("{}[{}]", where, i);
                bool ok = type == ConfigFieldType::IntArray ? WriteIntValue(out, v[i], error, at)
                                                            : WriteFloatValue(out, v[i], error, at);
                if (!ok) return false;
            }
            return true;
        }
    }
    // Reached only when type holds a value that none of the cases name.
    return Fail(error, where + ": unknown field type");
}

}  // namespace

std::optional<std::vector<uint8_t>> ConfigWriter::WriteTableBody(const ConfigTableInfo& table, const engine::Json& rows,
                                                                 std::string* error) {
    if (!rows.is_array()) {
        Fail(error, fmt::format("{}: expected an array of rows", table.Key));
        return std::nullopt;
    }
    ByteArray out;
    std::set<int64_t> ids;
    for (size_t r = 0; r < rows.size(); ++r) {
        const engine::Json& row = rows[r];
        std::string rowName = fmt::format("{} row {}", table.Key, r);
        if (!row.is_object()) {
            Fail(error, rowName + ": expected an object");
            return std::nullopt;
        }
        // Unknown members are looked for before missing ones, so a misspelled field is reported
        // under the name that stands in the source file.
        for (const auto& [name, value] : row.items()) {
            bool known = false;
            for (const auto& f : table.Fields) known = known || f.Name == name;
            if (!known) {
                Fail(error, fmt::format("{}: unknown field \"{}\"", rowName, name));
                return std::nullopt;
            }
        }
        // The schema's order decides the byte order, not the order of members in the JSON object.
        // No field names are written, so the reader has to take the values in this same order.
        for (const auto& f : table.Fields) {
            std::string where = fmt::format("{} field {}", rowName, f.Name);
            auto it = row.find(std::string(f.Name));
            if (it == row.end()) {
                Fail(error, where + ": missing");
                return std::nullopt;
            }
            if (!WriteField(out, f.Type, *it, error, where)) return std::nullopt;
        }
        // The reader stops a table at a repeated id; refuse to write one.
        int64_t id = row["ID"].get<int64_t>();
        // The read of ID relies on the table's field list holding an integer field of that name;
        // the loop above has then proved it present and integral. insert gives false in second
        // when the id is already in the set.
        if (!ids.insert(id).second) {
            Fail(error, fmt::format("{}: duplicate ID {}", rowName, id));
            return std::nullopt;
        }
    }
    return out.Bytes();
}

// The length is narrowed to int, so the caller must keep the body within INT_MAX, as WriteConfig
// does before calling.
void ConfigWriter::WriteEntry(ByteArray& out, std::string_view key, int rowCount, std::span<const uint8_t> body) {
    out.WriteUTF(key);
    out.WriteInt(rowCount);
    out.WriteInt(static_cast<int>(body.size()));
    out.WriteBytes(body);
}

std::optional<std::vector<uint8_t>> ConfigWriter::WriteConfig(const std::string& tablesDir, std::string* error) {
    ByteArray out;
    for (const auto& table : Configs::Tables()) {
        std::string path = engine::Paths::Join(tablesDir, std::string(table.Key) + ".json");
        std::optional<std::string> text = engine::Files::ReadAll(path, 64u << 20);
        if (!text) {
            Fail(error, fmt::format("{}: cannot read the table", path));
            return std::nullopt;
        }
        std::string parseError;
        std::optional<engine::Json> rows = engine::JsonUtil::ParseBounded(*text, {64u << 20, 16}, &parseError);
        if (!rows) {
            Fail(error, fmt::format("{}: {}", path, parseError));
            return std::nullopt;
        }
        // The reader logs an entry without a body as damage, so an empty table is refused here.
        if (rows->is_array() && rows->empty()) {
            Fail(error, fmt::format("{}: the table has no rows", path));
            return std::nullopt;
        }
        // A top-level value that is not an array passes the emptiness check and is refused in this
        // call.
        std::optional<std::vector<uint8_t>> body = WriteTableBody(table, *rows, error);
        if (!body) {
            // The failing paths of WriteTableBody have already filled error, so only the file path
            // is put in front of it.
            if (error) *error = path + ": " + *error;
            return std::nullopt;
        }
        if (body->size() > size_t(INT_MAX)) {
            Fail(error, fmt::format("{}: table too large", path));
            return std::nullopt;
        }
        // The rows are known to be an array by now, so size() is the row count. Each row took at
        // least 4 bytes for its ID, so a body within INT_MAX also keeps this count within int.
        WriteEntry(out, table.Key, static_cast<int>(rows->size()), *body);
    }
    return out.Bytes();
}

}  // namespace game
