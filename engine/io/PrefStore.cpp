/*
 * Holds typed preferences in a map and writes them out as one JSON object. The constructor loads
 * the file, setters and deletes alter the map under _mutex, and Flush turns the map into text
 * under that lock but writes to disk after releasing it. One counter tracks all changes and
 * another leaves out the lazy ones; each has a twin holding the value the last successful flush
 * covered, and comparing the pairs tells Flush and IsDirty whether anything is outstanding.
 */
#include "engine/io/PrefStore.h"

#include <climits>
#include <memory>

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/Paths.h"

namespace engine {
namespace {
std::unique_ptr<PrefStore>& SharedSlot() {
    static std::unique_ptr<PrefStore> shared;
    return shared;
}
std::mutex g_sharedMutex;
}  // namespace

// The store is built, and its file read, under g_sharedMutex, so two first callers cannot create
// two stores. The reference is valid only until ResetShared.
PrefStore& PrefStore::Shared() {
    std::lock_guard lock(g_sharedMutex);
    auto& slot = SharedSlot();
    if (!slot) slot = std::make_unique<PrefStore>(Paths::Join(Paths::PersistentDataPath(), "prefs.json"));
    return *slot;
}

// Destroys the store without flushing, so unflushed changes are dropped. The next Shared() reads
// the file again, from the persistent folder set at that time.
void PrefStore::ResetShared() {
    std::lock_guard lock(g_sharedMutex);
    SharedSlot().reset();
}

PrefStore::PrefStore(std::string filePath) : _path(std::move(filePath)) {
    Load();
}

// Must not hold _mutex: LoadFromText takes it, and std::mutex is not recursive. A missing file
// simply leaves the store empty.
void PrefStore::Load() {
    if (!Files::Exists(_path)) return;
    std::string error;
    auto text = Files::ReadAll(_path, kMaxFileBytes);
    if (!text) {
        auto size = Files::Size(_path);
        error = size && *size > kMaxFileBytes ? "larger than " + std::to_string(kMaxFileBytes) + " bytes"
                                              : std::string("cannot be read");
    } else if (LoadFromText(*text, &error)) {
        return;
    }
    // It holds the player's settings and the save's slot flag: the next flush must not write over it.
    auto kept = Files::KeepAside(_path);
    Log::Error("[PrefStore] Ignoring unreadable preferences file " + _path + ": " + Log::Escape(error) +
               (kept ? "; kept as " + *kept : std::string("; it could not be moved aside")));
}

bool PrefStore::LoadFromText(std::string_view text, std::string* error) {
    // A container nested within the depth limit of 8 costs only its own entry, skipped below;
    // anything deeper refuses the whole text.
    auto json = JsonUtil::ParseBounded(text, {kMaxFileBytes, 8}, error);
    if (!json || !json->is_object()) {
        // ParseBounded has already set the error when there is no value, so only parsed text of
        // the wrong shape needs one here.
        if (json && error) *error = "not an object";
        return false;
    }
    // Entries merge into the map: keys missing from the text stay. No change counter moves, so
    // loaded values do not make the store dirty.
    std::lock_guard lock(_mutex);
    // The file is the player's to edit: an entry of another type is named in the log and left out.
    size_t skipped = 0;
    for (auto it = json->begin(); it != json->end(); ++it) {
        const Json& v = it.value();
        // The range is checked before get<int>, which would narrow silently; 3000000000 is logged
        // as out of range instead of wrapping.
        if (v.is_number_integer() && v >= INT_MIN && v <= INT_MAX)
            _values[it.key()] = v.get<int>();
        else if (v.is_number_float())
            _values[it.key()] = v.get<float>();
        else if (v.is_string())
            _values[it.key()] = v.get<std::string>();
        else if (++skipped <= 10)
            Log::Error("[PrefStore] Preference " + Log::Escape(it.key(), 80) + " is " +
                       (v.is_number() ? "out of range" : "not a number or a string") + "; it keeps its default");
    }
    // With 13 bad entries, ten get their own line and this one reports the other 3.
    if (skipped > 10) Log::Error("[PrefStore] ... and " + std::to_string(skipped - 10) + " more preferences left out");
    return true;
}

int PrefStore::GetInt(const std::string& key, int fallback) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    // The stored type must match exactly: a key held as a float yields the fallback here, with no
    // conversion.
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return fallback;
}

std::string PrefStore::GetString(const std::string& key, const std::string& fallback) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

float PrefStore::GetFloat(const std::string& key, float fallback) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it == _values.end()) return fallback;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return fallback;
}

void PrefStore::SetInt(const std::string& key, int value) {
    std::lock_guard lock(_mutex);
    Set(key, Value(value));
}

void PrefStore::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(_mutex);
    Set(key, Value(value));
}

void PrefStore::SetFloat(const std::string& key, float value) {
    std::lock_guard lock(_mutex);
    Set(key, Value(value));
}

void PrefStore::SetIntLazily(const std::string& key, int value) {
    std::lock_guard lock(_mutex);
    Set(key, Value(value), /*lazy=*/true);
}

void PrefStore::SetStringLazily(const std::string& key, const std::string& value) {
    std::lock_guard lock(_mutex);
    Set(key, Value(value), /*lazy=*/true);
}

void PrefStore::Set(const std::string& key, Value value, bool lazy) {
    // Writing the value already held changes nothing on disk.
    auto [it, added] = _values.try_emplace(key, value);
    // Variants of different types compare unequal, so replacing int 1 with float 1 still counts as
    // a change.
    if (!added && it->second == value) return;
    it->second = std::move(value);
    Changed(lazy);
}

// After a single lazy change _changes is 1 and _eagerChanges is 0: IsDirty says false, yet Flush
// still writes.
void PrefStore::Changed(bool lazy) {
    ++_changes;
    if (!lazy) ++_eagerChanges;
}

bool PrefStore::HasKey(const std::string& key) const {
    std::lock_guard lock(_mutex);
    return _values.count(key) > 0;
}

void PrefStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(_mutex);
    if (_values.erase(key) > 0) Changed(false);
}

void PrefStore::DeleteAll() {
    std::lock_guard lock(_mutex);
    _values.clear();
    Changed(false);
}

bool PrefStore::IsDirty() const {
    std::lock_guard lock(_mutex);
    return _eagerChanges != _eagerFlushed;
}

bool PrefStore::Flush() {
    std::string text;
    uint64_t changes = 0, eagerChanges = 0;
    {
        std::lock_guard lock(_mutex);
        // Compares the full count, so lazy changes alone are enough to cause a write.
        if (_changes == _flushed) return true;
        // The counts are taken under the same lock as the text, so they describe exactly what is
        // written. If the count is 5 here and a setter makes it 6 during the write, _flushed
        // becomes 5 and the next Flush writes again.
        changes = _changes;
        eagerChanges = _eagerChanges;
        Json json = Json::object();
        // A plain reference, not a structured binding: clang 14 (the fuzz build) cannot capture those.
        for (const auto& entry : _values) {
            const auto& key = entry.first;
            std::visit([&](const auto& v) { json[key] = v; }, entry.second);
        }
        text = JsonUtil::Dump(json);
    }
    std::string error;
    if (!Files::WriteAtomic(_path, text, &error)) {
        Log::Error("[PrefStore] Flush failed: " + error);
        // The flushed counts stay as they were, so the next Flush tries again.
        return false;
    }
    // Changes made while the file was written stay to be flushed.
    std::lock_guard lock(_mutex);
    _flushed = changes;
    _eagerFlushed = eagerChanges;
    return true;
}

}  // namespace engine
