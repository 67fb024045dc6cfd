// Level decoding: all 68 main level files of one folder read and decoded (every record checked, none
// built yet), against reading and unscrambling the same files without parsing. Level generation: 100 levels
// made, against filling the same 100 boards with random letters, and the whole build step: both sets of
// 6,730 levels.
#include <string>
#include <vector>

#include "bench/support/Bench.h"
#include "engine/io/Files.h"
#include "engine/loop/Random.h"
#include "play/main/MainPlayConfigByte.h"
#include "tools/levelgen/LevelGen.h"

namespace {

const std::string Folder = std::string(WS_GENERATED_ASSETS) + "/Local/Config/Game/Play_pf";
constexpr int FileCount = 68;

std::vector<uint8_t> ReadFile(int f) {
    auto text = engine::Files::ReadAll(Folder + "/main" + std::to_string(f) + ".bytes");
    return text ? std::vector<uint8_t>(text->begin(), text->end()) : std::vector<uint8_t>{};
}

void BM_ReadAndUnscrambleAllFiles(benchmark::State& state) {
    size_t bytes = 0;
    bench::AllocationCounter allocs(state);
    for (auto _ : state) {
        for (int f = 0; f < FileCount; ++f) {
            std::vector<uint8_t> data = ReadFile(f);
            game::MainPlayConfigByte::Scramble(data);
            bytes += data.size();
            benchmark::DoNotOptimize(data.data());
        }
    }
    state.SetBytesProcessed(int64_t(bytes));
}
BENCHMARK(BM_ReadAndUnscrambleAllFiles)->Unit(benchmark::kMillisecond);

// Every level file read and decoded once an iteration, each decoded reader handed to `use`; the bytes read.
template <class Use>
size_t DecodeEveryFile(benchmark::State& state, Use use) {
    size_t bytes = 0;
    bench::AllocationCounter allocs(state);
    for (auto _ : state) {
        for (int f = 0; f < FileCount; ++f) {
            std::vector<uint8_t> data = ReadFile(f);
            bytes += data.size();
            game::MainPlayConfigByte reader;
            if (!reader.Read(data)) state.SkipWithError("a level file did not decode");
            use(reader);
        }
    }
    return bytes;
}

void BM_DecodeAllFiles(benchmark::State& state) {
    int levels = 0;
    const size_t bytes =
        DecodeEveryFile(state, [&](const game::MainPlayConfigByte& reader) { levels += reader.LevelsCount(); });
    state.SetBytesProcessed(int64_t(bytes));
    state.counters["levels"] = benchmark::Counter(levels, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DecodeAllFiles)->Unit(benchmark::kMillisecond);
WS_BENCH_GOAL("BM_DecodeAllFiles", "BM_ReadAndUnscrambleAllFiles", 1.5);

// Decoding builds a record when it is first asked for; here every record of every file is, for what a
// whole-ladder check costs (no goal: the game asks for one record of a file).
void BM_DecodeAllFilesAndBuildEveryLevel(benchmark::State& state) {
    const size_t bytes = DecodeEveryFile(state, [](const game::MainPlayConfigByte& reader) {
        for (int i = 0; i < reader.LevelsCount(); ++i) benchmark::DoNotOptimize(reader.GetLevelConfig(i));
    });
    state.SetBytesProcessed(int64_t(bytes));
}
BENCHMARK(BM_DecodeAllFilesAndBuildEveryLevel)->Unit(benchmark::kMillisecond);
WS_BENCH_GOAL("BM_DecodeAllFilesAndBuildEveryLevel", "BM_ReadAndUnscrambleAllFiles");

const levelgen::LevelGenerator* SharedGenerator() {
    static const std::optional<levelgen::LevelGenerator> generator = [] {
        std::string error;
        return levelgen::LevelGenerator::Load(std::string(WS_SOURCE_DIR) + "/assets/Levels", &error);
    }();
    return generator ? &*generator : nullptr;
}

constexpr int GenerateFrom = 1000;
constexpr int GenerateCount = 100;

void BM_RandomBoards100(benchmark::State& state) {
    const levelgen::LevelGenerator* generator = SharedGenerator();
    engine::Random rng(7);
    bench::AllocationCounter allocs(state);
    for (auto _ : state) {
        for (int level = GenerateFrom; level < GenerateFrom + GenerateCount; ++level) {
            const auto shape = generator ? generator->Shape(levelgen::LevelSet::Pf, level) : levelgen::LevelShape{};
            std::string board(size_t(shape.row * shape.col), 'A');
            for (char& c : board) c = char('A' + rng.Range(0, 26));
            benchmark::DoNotOptimize(board.data());
        }
    }
}
BENCHMARK(BM_RandomBoards100)->Unit(benchmark::kMillisecond);

void BM_Generate100Levels(benchmark::State& state) {
    const levelgen::LevelGenerator* generator = SharedGenerator();
    if (!generator) {
        state.SkipWithError("word files missing");
        return;
    }
    bench::AllocationCounter allocs(state);
    for (auto _ : state) {
        for (int level = GenerateFrom; level < GenerateFrom + GenerateCount; ++level) {
            auto made = generator->Generate(levelgen::LevelSet::Pf, level);
            if (!made) state.SkipWithError("a level could not be made");
            benchmark::DoNotOptimize(made);
        }
    }
}
BENCHMARK(BM_Generate100Levels)->Unit(benchmark::kMillisecond);
WS_BENCH_GOAL("BM_Generate100Levels", "BM_RandomBoards100");

// What the build does: loading the word files and making both sets of 6,730 levels on four threads.
void BM_LoadAndGenerateBothSets(benchmark::State& state) {
    bench::AllocationCounter allocs(state);
    for (auto _ : state) {
        std::string error;
        auto generator = levelgen::LevelGenerator::Load(std::string(WS_SOURCE_DIR) + "/assets/Levels", &error);
        if (!generator) {
            state.SkipWithError("word files missing");
            return;
        }
        for (auto set : {levelgen::LevelSet::Pf, levelgen::LevelSet::Ps}) {
            auto levels = generator->GenerateSet(set, levelgen::LadderLevelCount, 4);
            if (levels.empty()) state.SkipWithError("a level could not be made");
            benchmark::DoNotOptimize(levels.data());
        }
    }
}
BENCHMARK(BM_LoadAndGenerateBothSets)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
