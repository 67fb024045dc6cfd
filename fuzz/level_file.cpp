// Level files come from bundles that may have been downloaded: any bytes must decode or be rejected without
// a crash, a hang or a large allocation, and every record that passes its checks must build a board.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/QuietLogs.h"
#include "play/main/GridData.h"
#include "play/main/MainPlayConfigByte.h"
#include "play/model/PanelData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLogsOnce();
    std::vector<uint8_t> bytes(data, data + size);
    game::MainPlayConfigByte reader;
    if (!reader.Read(bytes)) return 0;
    static game::PanelData panel;
    static game::GridData grid;
    for (int i = 0; i < reader.LevelsCount(); ++i) {
        auto level = reader.GetLevelConfig(i);
        if (!level) continue;
        panel.SetLetters(level->letters, level->col, level->row);
        grid.Init(level->answers, level->bonus);
    }
    return 0;
}
