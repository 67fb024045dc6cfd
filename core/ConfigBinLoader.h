#pragma once
// Reads the rows of one table body from the config container.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "core/ByteArray.h"
#include "core/IConfigLoader.h"

namespace game {

// Damaged table data (duplicate id, bad array count). Caught by ConfigLoader::CreateConfig.
class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ConfigBinLoader : public IConfigLoader {
public:
    ConfigBinLoader(std::string file, std::span<const uint8_t> buff);
    ~ConfigBinLoader() override { Dispose(); }

    bool Next() override { return _buff.ReadAvailable(); }
    std::string GetString(std::string_view name) override;
    int GetInt(std::string_view name) override;
    float GetFloat(std::string_view name) override;
    // The count is checked against the bytes left before anything is allocated.
    std::vector<int> GetIntArray(std::string_view name) override;
    std::vector<float> GetFloatArray(std::string_view name) override;

    void Dispose() { _buff.Dispose(); }
    const std::string& File() const { return _file; }

private:
    size_t ReadArrayCount(std::string_view name);

    std::string _file;
    ByteArray _buff;
};

}  // namespace game
