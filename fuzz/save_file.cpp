// Save files can be damaged or hand-edited: any text must decode into a save root or be refused, without a
// crash, a hang or a large allocation. Once a decoded save has been written, reading and writing it again
// must give the same text, so a loaded save survives every later save member for member. (The first
// write may still differ: a section reset in a new game leaves the language absent, which reads back as
// the constructor's "en-US"; start-up stores the device language before any save.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/store/StoreRoot.h"
#include "core/store/StoreSerializer.h"
#include "fuzz/QuietLogs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLogsOnce();
    std::string text(reinterpret_cast<const char*>(data), size);
    game::StoreRoot root;
    if (!game::StoreSerializer::TryDecode(text, root)) return 0;
    root.Init();
    std::string written = game::StoreSerializer::Encode(root);
    for (int round = 0; round < 2; ++round) {
        game::StoreRoot again;
        if (!game::StoreSerializer::TryDecode(written, again)) std::abort();
        again.Init();
        std::string next = game::StoreSerializer::Encode(again);
        if (round == 1 && next != written) std::abort();
        written = std::move(next);
    }
    return 0;
}
