// Journey level files come from bundles that may have been downloaded, like the main ones: any bytes must
// decode or be refused whole without a crash, a hang or a large allocation, and every record served is one
// the file held.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/QuietLogs.h"
#include "journey/JourneyPlayConfigByte.h"

namespace {

template <class Reader>
void ReadAll(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    Reader reader;
    if (!reader.Read(bytes)) {
        if (reader.LevelsCount() != 0) __builtin_trap();  // refused whole
        return;
    }
    for (int i = -1; i <= reader.LevelsCount(); ++i) {
        const auto* level = reader.GetLevelConfig(i);
        if ((i < 0 || i == reader.LevelsCount()) != (level == nullptr)) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLogsOnce();
    if (size < 1) return 0;
    // The first byte picks the family.
    if (data[0] & 1)
        ReadAll<game::JourneyPlayConfigCrumbsByte>(data + 1, size - 1);
    else
        ReadAll<game::JourneyPlayConfigInitialsByte>(data + 1, size - 1);
    return 0;
}
