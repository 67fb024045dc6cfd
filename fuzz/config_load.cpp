// The config container comes from a bundle that may have been downloaded: any bytes must load or be
// rejected without a crash, a hang or a large allocation.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/ConfigLoader.h"
#include "core/Configs.h"
#include "core/D.h"
#include "engine/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        // Messages are formatted (that code runs too) but not printed.
        game::D::IsDebug = true;
        engine::Log::SetEnabled(false);
        game::Configs::Init();
        return true;
    }();
    (void)ready;
    game::ConfigLoader::LoadConfig(std::span<const uint8_t>(data, size));
    game::Configs::ClearTables();
    return 0;
}
