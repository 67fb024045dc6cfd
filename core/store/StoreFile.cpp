#include "core/store/StoreFile.h"

#include "core/D.h"
#include "core/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Utf16.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/PrefStore.h"

namespace game {

StoreFile::StoreFile(const std::string& fileName, const std::string& secret) {
    std::string folder = engine::Paths::Join(engine::Paths::PersistentDataPath(), StoreKey);
    if (!engine::Files::EnsureDirectory(folder)) D::Error("[StoreFile] Cannot create the save folder {0}", folder);
    if (!secret.empty()) {
        std::u16string units = engine::utf16::FromUtf8(secret);
        // Key units must stay below 0x80 so that scrambling never turns a character into a surrogate.
        for (auto& unit : units) unit &= 0x7F;
        _secret = std::move(units);
    }
    _storePathA = folder + PrefixA + fileName;
    _storePathB = folder + PrefixB + fileName;
    _flagKey = std::string(StoreKey) + fileName;
    _isStoreA = engine::PrefStore::Shared().GetInt(_flagKey, 0) == 0;
}

std::optional<std::string> StoreFile::ReadSlot(const std::string& path) const {
    if (!engine::Files::Exists(path)) return std::nullopt;
    auto bytes = engine::Files::ReadAll(path, MaxFileBytes);
    if (!bytes) {
        D::Error("[StoreFile] Cannot read {0}", path);
        return std::nullopt;
    }
    return Guess(*bytes);
}

std::optional<std::string> StoreFile::Load() const {
    return ReadSlot(_isStoreA ? _storePathB : _storePathA);
}

std::optional<std::string> StoreFile::LoadPrevious() const {
    return ReadSlot(_isStoreA ? _storePathA : _storePathB);
}

void StoreFile::KeepPrevious() {
    _isStoreA = !_isStoreA;
}

bool StoreFile::Save(const std::optional<std::string>& json) {
    if (!json) {
        engine::Log::Error("[StoreFile] Write data error, array is empty");
        return false;
    }
    const std::string& path = _isStoreA ? _storePathA : _storePathB;
    std::string error;
    if (!engine::Files::WriteAtomic(path, Guess(*json), &error)) {
        D::Error("[StoreFile] Write data error, {0}", error);
        return false;
    }
    engine::PrefStore::Shared().SetInt(_flagKey, _isStoreA ? 1 : 0);
    _isStoreA = !_isStoreA;
    return true;
}

std::string StoreFile::Guess(const std::string& text) const {
    if (!_secret || _secret->empty()) return text;
    return engine::utf16::ToUtf8(FileUtils::Decrypt(engine::utf16::FromUtf8(text), *_secret));
}

}  // namespace game
