#pragma once
// The game's build settings: every key, id and host, read from one file (settings.json in the
// streaming-assets folder, built from assets/settings.json). Game logic reads them here, never as literals.
#include <string>
#include <string_view>

#include "engine/io/Json.h"

namespace game {

class GameSettings {
public:
    // Loads <streaming assets>/settings.json (or `path`). False, with the error logged, when it is
    // missing or unreadable; earlier values then stay.
    static bool Load(const std::string& path = "");
    // The same, with the reason in `error` instead of the log.
    static bool Load(const std::string& path, std::string* error);
    static bool LoadFromText(std::string_view text);
    static bool IsLoaded();

    // Loads on first use. Empty text or `fallback` when the key is absent or of another type.
    static std::string GetString(std::string_view key, std::string_view fallback = "");
    static int GetInt(std::string_view key, int fallback = 0);
    static bool GetBool(std::string_view key, bool fallback = false);
    static bool Has(std::string_view key);
    // Any value (lists, objects), overrides first; null when absent.
    static engine::Json Get(std::string_view key);
    static const engine::Json& All();

    // Tests change a value for their run; Reset forgets overrides and loaded values.
    static void Override(std::string_view key, engine::Json value);
    static void Reset();
};

}  // namespace game
