// The UI settings resource ships with the game but is read as outside text: any bytes give settings, and a
// page order step is always positive.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/QuietLogs.h"
#include "ui/framework/UISettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLogsOnce();
    const game::UISettings settings =
        game::UISettings::FromText(std::string(reinterpret_cast<const char*>(data), size));
    if (settings.PageOrderRange <= 0) __builtin_trap();
    return 0;
}
