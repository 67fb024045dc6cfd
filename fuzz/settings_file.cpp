// The build settings file sits in the data folder, where a person can edit it: any text must load or be
// refused, and every setting the game reads must come back as its type or its default, never a throw.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/GameSettings.h"
#include "core/NetTimeMgr.h"
#include "engine/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        engine::Log::SetEnabled(false);
        return true;
    }();
    (void)ready;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    game::GameSettings::Reset();
    if (!game::GameSettings::LoadFromText(text)) return 0;
    const engine::Json& all = game::GameSettings::All();
    if (!all.is_object()) __builtin_trap();
    for (auto it = all.begin(); it != all.end(); ++it) {
        const std::string& key = it.key();
        game::GameSettings::GetString(key, "d");
        game::GameSettings::GetInt(key, 7);
        game::GameSettings::GetBool(key, true);
        if (game::GameSettings::Get(key) != it.value()) __builtin_trap();
        // A value the getter does not accept gives the fallback.
        if (!it.value().is_string() && game::GameSettings::GetString(key, "d") != "d") __builtin_trap();
    }
    // The readers that take lists and ports from the settings.
    auto clock = game::NetTimeMgr::Create();
    for (const auto& host : clock->UrlNtp)
        if (host.empty()) __builtin_trap();
    if (clock->NtpPort == 0) __builtin_trap();
    clock.reset();
    game::GameSettings::Reset();
    return 0;
}
