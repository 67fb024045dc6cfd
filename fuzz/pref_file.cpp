// The preference file is the player's to edit: any text loads or is refused, and each entry then reads
// back as the type it was stored with, or as the fallback, never as something else.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/io/Json.h"
#include "engine/io/PrefStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        engine::Log::SetEnabled(false);
        return true;
    }();
    (void)ready;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::PrefStore prefs("/nonexistent/ws-fuzz/prefs.json");  // nothing to read, never flushed
    if (!prefs.LoadFromText(text)) return 0;
    auto json = engine::JsonUtil::ParseBounded(text, {4u << 20, 8});
    if (!json || !json->is_object()) __builtin_trap();  // loaded, so it was an object
    for (auto it = json->begin(); it != json->end(); ++it) {
        const std::string& key = it.key();
        const engine::Json& v = it.value();
        const bool isInt = v.is_number_integer() && v >= INT_MIN && v <= INT_MAX;
        if (prefs.HasKey(key) != (isInt || v.is_number_float() || v.is_string())) __builtin_trap();
        if (isInt && prefs.GetInt(key, 0) != v.get<int>()) __builtin_trap();
        if (v.is_string() && prefs.GetString(key, "") != v.get<std::string>()) __builtin_trap();
        if (!isInt && prefs.GetInt(key, -7) != -7) __builtin_trap();
        prefs.GetFloat(key, 0);
    }
    return 0;
}
