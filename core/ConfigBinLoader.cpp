/*
 * Reads a table's fields strictly in stored order from its own copy of the body. Names don't
 * select a field; they appear only in the array count errors, so callers must ask for fields in
 * the order they were written. Bad counts throw ConfigError, while running out of data throws
 * ByteArrayError from the stream.
 */
#include "core/ConfigBinLoader.h"

#include <fmt/format.h>

namespace game {

ConfigBinLoader::ConfigBinLoader(std::string file, std::span<const uint8_t> buff)
    : _file(std::move(file)), _buff(buff) {}

std::string ConfigBinLoader::GetString(std::string_view /*name*/) {
    return _buff.ReadUTF();
}

int ConfigBinLoader::GetInt(std::string_view /*name*/) {
    return _buff.ReadInt();
}

float ConfigBinLoader::GetFloat(std::string_view /*name*/) {
    return _buff.ReadFloat();
}

size_t ConfigBinLoader::ReadArrayCount(std::string_view name) {
    int count = _buff.ReadInt();
    if (count < 0) throw ConfigError(fmt::format("negative array count {} in field {}", count, name));
    // Every element is 4 bytes; a count that cannot fit in what is left is damage, not a reason to allocate.
    if (static_cast<size_t>(count) > _buff.Remaining() / 4) {
        throw ConfigError(
            fmt::format("array count {} in field {} exceeds the {} bytes left", count, name, _buff.Remaining()));
    }
    return static_cast<size_t>(count);
}

std::vector<int> ConfigBinLoader::GetIntArray(std::string_view name) {
    size_t count = ReadArrayCount(name);
    std::vector<int> values;
    // ReadArrayCount has bounded this by the data left, so the reads below can't run out.
    values.reserve(count);
    for (size_t i = 0; i < count; ++i) values.push_back(_buff.ReadInt());
    return values;
}

std::vector<float> ConfigBinLoader::GetFloatArray(std::string_view name) {
    size_t count = ReadArrayCount(name);
    std::vector<float> values;
    values.reserve(count);
    for (size_t i = 0; i < count; ++i) values.push_back(_buff.ReadFloat());
    return values;
}

}  // namespace game
