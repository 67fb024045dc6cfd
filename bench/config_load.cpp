// Reading config.bytes into all 14 tables, against only reading the same file into memory.
#include <string>

#include "bench/support/Bench.h"
#include "core/ConfigLoader.h"
#include "core/Configs.h"
#include "engine/io/Files.h"

namespace {

// Times loading the config tables against a bare read of the same file, so the difference is the
// cost of decoding. Both loops read the file afresh in each iteration, and the goal at the end
// pairs them by name.
const std::string kConfigFile = std::string(WS_GENERATED_ASSETS) + "/Local/Config/Excel/config.bytes";

void BM_ReadConfigBytes(benchmark::State& state) {
    bench::AllocationCounter allocs(state);
    for (auto _ : state) {
        auto bytes = engine::Files::ReadAll(kConfigFile);
        if (!bytes) {
            state.SkipWithError("config.bytes missing");
            return;
        }
        benchmark::DoNotOptimize(bytes->data());
    }
}
BENCHMARK(BM_ReadConfigBytes);

void BM_LoadAllConfigTables(benchmark::State& state) {
    // Runs once, ahead of the counter and the timed loop, so its cost is in neither figure.
    game::Configs::Init();
    {
        bench::AllocationCounter allocs(state);
        for (auto _ : state) {
            auto bytes = engine::Files::ReadAll(kConfigFile);
            if (!bytes || !game::ConfigLoader::LoadConfig(std::string_view(*bytes))) {
                state.SkipWithError("config.bytes missing or damaged");
                return;
            }
            // The loaded tables are not used inside the loop, so this makes the compiler treat
            // their writes as needed.
            benchmark::ClobberMemory();
        }
    }
    size_t rows = 0;
    for (const auto& t : game::Configs::Tables()) rows += t.RowCount();
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_LoadAllConfigTables);
WS_BENCH_GOAL("BM_LoadAllConfigTables", "BM_ReadConfigBytes");

}  // namespace
