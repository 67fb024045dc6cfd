#pragma once
// The config container: a sequence of named table entries (key, row count, body length, body), each
// handed to the builder registered for its key.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/IConfigLoader.h"

namespace game {

class ConfigLoader;

using ConfigCreateFunc = std::function<void(ConfigLoader*)>;

struct ConfigLoaderItem {
    std::string ItemFile;
    ConfigCreateFunc Callback;
};

class ConfigLoader {
public:
    ConfigLoader(std::string file, std::span<const uint8_t> bytes, int count);

    // The row count written in the container; only a sizing hint.
    int Count = 0;
    // Count clamped to what the body can hold (every row starts with a 4-byte id), so a hostile count
    // never reserves more than the file could fill.
    size_t RowCapacity() const;

    bool Next() { return _loader->Next(); }
    std::string GetString(std::string_view name) { return _loader->GetString(name); }
    int GetInt(std::string_view name) { return _loader->GetInt(name); }
    float GetFloat(std::string_view name) { return _loader->GetFloat(name); }
    std::vector<int> GetIntArray(std::string_view name) { return _loader->GetIntArray(name); }
    std::vector<float> GetFloatArray(std::string_view name) { return _loader->GetFloatArray(name); }

    static inline std::unique_ptr<std::unordered_map<std::string, ConfigLoaderItem>> LoadItems;

    // False, with the error logged, when the key is already registered; the first builder stays.
    static bool Add(const std::string& file, ConfigCreateFunc callback);
    static const ConfigLoaderItem* GetLoaderItem(std::string_view file);
    // Forgets a registration (tests register throwaway tables).
    static bool Remove(std::string_view file);

    // Reads a whole container. Damaged bodies and unknown keys are logged and skipped. False when an
    // entry header cannot be read: the load stops there and the tables built before it stay.
    static bool LoadConfig(std::span<const uint8_t> byteArray);
    static bool LoadConfig(std::string_view byteArray);
    // Builds one table; a failure inside the builder is logged, the rows added before it stay.
    static void CreateConfig(std::span<const uint8_t> bytes, const std::string& file, int dataCount,
                             const ConfigCreateFunc& callback);

private:
    std::unique_ptr<IConfigLoader> _loader;
    size_t _bodyLength = 0;
};

}  // namespace game
