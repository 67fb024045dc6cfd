#pragma once
// Key-value preferences (small flags), kept as one JSON file in the persistent folder.
// Changes live in memory until Flush, which writes the whole file atomically.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class PrefStore {
public:
    // A larger file, or one that is not a JSON object, is renamed aside (prefs.json.unreadable-N) and logged.
    static constexpr size_t kMaxFileBytes = 4u << 20;

    // The store every part of the game shares, at <persistent folder>/prefs.json.
    static PrefStore& Shared();
    // Forgets the shared store's state (tests, or after the persistent folder changed).
    static void ResetShared();

    explicit PrefStore(std::string filePath);

    int GetInt(const std::string& key, int fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    void SetFloat(const std::string& key, float value);
    // A change that asks for no flush of its own: it reaches disk with the next Flush, and IsDirty does
    // not count it (the save's slot flag, which the slots' save counts make safe to lag).
    void SetIntLazily(const std::string& key, int value);
    void SetStringLazily(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Something changed since the last Flush, lazy changes aside.
    bool IsDirty() const;
    // Writes the file if anything changed; false (and the old file kept) when the write fails.
    bool Flush();
    const std::string& FilePath() const { return _path; }
    // Reads preferences from the text of a preference file (the constructor does this with the file).
    // False, with `error` set, when it is not a JSON object; entries of another type are logged and skipped.
    bool LoadFromText(std::string_view text, std::string* error = nullptr);

private:
    using Value = std::variant<int, float, std::string>;
    void Load();
    // With _mutex held.
    void Set(const std::string& key, Value value, bool lazy = false);
    void Changed(bool lazy);

    std::string _path;
    mutable std::mutex _mutex;
    std::map<std::string, Value> _values;
    // Change counts, and the counts the file on disk holds.
    uint64_t _changes = 0, _eagerChanges = 0, _flushed = 0, _eagerFlushed = 0;
};

}  // namespace engine
