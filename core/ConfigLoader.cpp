/*
 * Splits a config container into tables and hands each one to the callback registered under its
 * name. LoadConfig walks the entries, each a name, a row count, a byte length and a body, and
 * CreateConfig wraps a body in a short-lived loader for the callback. Callbacks must therefore be
 * registered before loading. A broken header ends the walk, while a failure inside one table is
 * logged and the next table is still read.
 */
#include "core/ConfigLoader.h"

#include <algorithm>
#include <exception>

#include "core/ByteArray.h"
#include "core/ConfigBinLoader.h"
#include "core/D.h"

namespace game {

ConfigLoader::ConfigLoader(std::string file, std::span<const uint8_t> bytes, int count)
    : Count(count), _loader(std::make_unique<ConfigBinLoader>(std::move(file), bytes)), _bodyLength(bytes.size()) {}

size_t ConfigLoader::RowCapacity() const {
    if (Count <= 0) return 0;
    // The stored count isn't taken at its word: a count of 1,000,000 over a 400-byte body gives
    // 100, one row for every 4 bytes.
    return std::min(static_cast<size_t>(Count), _bodyLength / 4);
}

bool ConfigLoader::Add(const std::string& file, ConfigCreateFunc callback) {
    if (!LoadItems) {
        LoadItems = std::make_unique<std::unordered_map<std::string, ConfigLoaderItem>>();
        LoadItems->reserve(200);
    }
    // The first registration wins; a duplicate is logged and leaves the earlier callback in place.
    if (LoadItems->contains(file)) {
        D::Error("ConfigLoadError: Config {0} is already registered", file);
        return false;
    }
    LoadItems->emplace(file, ConfigLoaderItem{file, std::move(callback)});
    return true;
}

const ConfigLoaderItem* ConfigLoader::GetLoaderItem(std::string_view file) {
    if (!LoadItems) return nullptr;
    auto it = LoadItems->find(std::string(file));
    // The pointer stays valid when other items are added, since unordered_map doesn't move its
    // elements, but not after Remove of this one.
    return it == LoadItems->end() ? nullptr : &it->second;
}

bool ConfigLoader::Remove(std::string_view file) {
    return LoadItems && LoadItems->erase(std::string(file)) > 0;
}

bool ConfigLoader::LoadConfig(std::string_view byteArray) {
    return LoadConfig(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(byteArray.data()), byteArray.size()));
}

bool ConfigLoader::LoadConfig(std::span<const uint8_t> byteArray) {
    if (byteArray.empty()) {
        D::Error("ConfigLoadError: Byte is null");
        return false;
    }
    ByteArray buff(byteArray);
    try {
        while (buff.ReadAvailable()) {
            std::string key = buff.ReadUTF();
            int count = buff.ReadInt();
            int length = buff.ReadInt();
            // A negative length is a broken header, not an empty table.
            std::vector<uint8_t> body = buff.ReadBytes(length);
            const ConfigLoaderItem* item = GetLoaderItem(key);
            // The body has been read by now, so skipping an unknown or empty table leaves the
            // position at the next header. Such a skip is logged but doesn't make the load fail.
            if (length > 0 && item != nullptr) {
                CreateConfig(body, item->ItemFile, count, item->Callback);
            } else {
                D::Error("ConfigLoadError: Config {0} cannot load, length {1}", key, length);
            }
        }
    } catch (const std::exception& e) {
        D::Error("ConfigLoadError: Read config header error at byte {0}. \n Exception: {1}", buff.Position(), e.what());
        return false;
    }
    return true;
}

void ConfigLoader::CreateConfig(std::span<const uint8_t> bytes, const std::string& file, int dataCount,
                                const ConfigCreateFunc& callback) {
    if (bytes.empty() || !callback) return;
    try {
        // Lives only for this call, so the callback must not keep the pointer it gets.
        ConfigLoader loader(file, bytes, dataCount);
        callback(&loader);
    } catch (const std::exception& e) {
        // Caught here and not in LoadConfig, so one damaged table doesn't stop the rest;
        // LoadConfig can still return true after it.
        D::Error("ConfigLoadError: Read buff of [{0}] error. \n Exception: {1}", file, e.what());
    }
}

}  // namespace game
