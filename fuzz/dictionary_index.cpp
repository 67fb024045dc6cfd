// The dictionary's bundle index as stored (enciphered JSON): any bytes load whole or leave no entry, and a
// loaded index names one path per single letter.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/GameSettings.h"
#include "core/data/GameDictionaryDataMgr.h"
#include "fuzz/QuietLogs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLogsOnce();
    static const bool keyed = [] {
        game::GameSettings::Override("CodeKeyStr", "Ps23:1-Lamp&Way");
        return true;
    }();
    (void)keyed;
    game::GameDictionaryDataMgr manager;
    const std::string stored(reinterpret_cast<const char*>(data), size);
    if (manager.LoadBundleInfoMap(stored)) {
        for (const auto& [letter, path] : manager.BundleFilePath)
            if (path.empty()) __builtin_trap();
    } else if (!manager.BundleFilePath.empty()) {
        __builtin_trap();
    }
    return 0;
}
