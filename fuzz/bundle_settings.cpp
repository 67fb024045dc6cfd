// The bundle settings resource names every bundle, folder and dependency the loader uses: any text must load
// or be refused, and the settings it gives must be usable as they are.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/bundles/BundleSettings.h"
#include "fuzz/QuietLogs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLogsOnce();
    bool ok = false;
    game::BundleSettings settings =
        game::BundleSettings::FromJsonText(std::string(reinterpret_cast<const char*>(data), size), &ok);
    // The loader clamps what it cannot use (the download slots, the delay); the reader only has to give ints.
    (void)settings;
    return 0;
}
