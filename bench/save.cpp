// Encoding and writing the whole save, as every pause, quit and level end does, against writing the same
// number of bytes to a file (plainly, and durably) in the same run; at two sizes: /0 the save of a player 500
// levels in (a few KB), /1 the same save grown to 256 KB by a long list. The goals: a save costs at most 1.5
// times one durable write of the same bytes, in CPU time and in wall time. BM_SaveAgainstOneDurableWrite times
// a save and one durable write of the save's own bytes in turns, so both see the same disk, and checks that
// ratio of wall times ("wall_ratio": the fsyncs are most of a save, and CPU time leaves them out).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/Bench.h"
#include "core/store/StoreMgr.h"
#include "core/store/StoreRoot.h"
#include "core/store/StoreSerializer.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/PrefStore.h"

namespace {

// A persistent folder of our own, removed when the program ends.
struct BenchFolder {
    std::string path;
    BenchFolder() {
        path = (std::filesystem::temp_directory_path() / ("ws_bench_save_" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(path);
        engine::Paths::SetPersistentDataPath(path);
        engine::PrefStore::ResetShared();
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

std::string BenchDir() {
    static BenchFolder folder;
    return folder.path;
}

void FillPlayer500LevelsIn(game::StoreRoot& root) {
    root.Init();
    root.Play->LevelIndex = 501;
    root.Play->ComboIndex = 2;
    root.Play->TodayLevelCount = 14;
    root.Analyze->TotalLevelFinished = 560;
    root.Common->LiveDays = 61;
    root.Common->PlayDays = 75;
    root.Props->CoinNum = 12'480;
    root.Props->HintCount = 6;
    game::SinglePlayConfig level;
    level.id = "main_501";
    level.row = 8;
    level.col = 7;
    level.letters = std::string(56, 'A');
    level.title = "Psalm 23:1";
    for (int i = 0; i < 10; ++i) level.answers.push_back("ANSWER" + std::to_string(i));
    for (int i = 0; i < 40; ++i) level.extras.push_back("EXTRA" + std::to_string(i));
    level.bonus = {"ANSWER3"};
    auto& restore = root.Play->RestoreData;
    restore.UpdateConfig(level, 501, true);
    restore.LanguageCode = "en-US";
    for (int i = 0; i < 6; ++i) restore.AnswerProgress.push_back({"ANSWER" + std::to_string(i), i % 5});
    restore.HintWord.push_back({"ANSWER7", 3});
    for (int i = 0; i < 12; ++i) restore.ExtraProgress.push_back("EXTRA" + std::to_string(i));
    restore.Time = 187.5f;
    auto& journey = root.Journey->RestoreData;
    game::SingleJourneyConfig stage;
    stage.journeyType = game::JourneyType::Crumbs;
    stage.letters = std::string(42, 'B');
    for (int i = 0; i < 8; ++i) stage.answers.push_back("JOURNEY" + std::to_string(i));
    for (int i = 0; i < 20; ++i) stage.extras.push_back("JEXTRA" + std::to_string(i));
    journey.UpdateConfig(stage, 23);
    journey.CrumbsBoxId = {1, 102, 305};
    for (int i = 0; i < 60; ++i) {
        root.Butterfly->ButterFlyHatchList.push_back(i % 24);
        root.Butterfly->ButterFlyStarRatings[i] = i % 5;
        root.Butterfly->ButterFlyChooseIndex[i] = i;
        root.Butterfly->ButterFlyNewLabel[i] = i % 2 == 0;
    }
    for (int level = 20; level <= 500; level += 20) root.Rate->ShowedLevel.push_back(level);
    root.UserSurvey->ShowedLevel = {40};
}

constexpr size_t LargeSaveBytes = 256 * 1024;

// Size 0: the player 500 levels in; size 1: the same, grown by extra words found to 256 KB of save.
void FillSave(game::StoreRoot& root, int64_t size) {
    FillPlayer500LevelsIn(root);
    if (size == 0) return;
    auto& extras = root.Play->RestoreData.ExtraProgress;
    for (int i = 0; game::StoreSerializer::Encode(root).size() < LargeSaveBytes; ++i)
        for (int k = 0; k < 500; ++k) extras.push_back("EXTRAWORD" + std::to_string(i * 500 + k));
}

void BM_EncodeAndWriteSave(benchmark::State& state) {
    BenchDir();
    game::StoreMgr store;
    store.Init();
    // A fresh player each run: the folder still holds the previous run's save.
    auto root = std::make_unique<game::StoreRoot>();
    FillSave(*root, state.range(0));
    game::StoreRoot::SetInst(std::move(root));
    {
        bench::AllocationCounter allocs(state);
        for (auto _ : state) store.Save();
    }
    state.counters["bytes"] = static_cast<double>(game::StoreSerializer::Encode(*game::StoreRoot::Inst).size());
}
BENCHMARK(BM_EncodeAndWriteSave)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
WS_BENCH_GOAL("BM_EncodeAndWriteSave", "BM_BaselineWriteSameBytesDurably", 1.5);

// A save, then one durable write of the bytes that save put on disk, in turns, so both see the same disk.
void BM_SaveAgainstOneDurableWrite(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    std::string dir = BenchDir();
    game::StoreMgr store;
    store.Init();
    auto root = std::make_unique<game::StoreRoot>();
    FillSave(*root, state.range(0));
    game::StoreRoot::SetInst(std::move(root));
    store.Save();
    std::string slot = *engine::Files::ReadAll(store.File()->StorePathA());
    std::string baselinePath = dir + "/baseline.bin";
    double saveSeconds = 0, baselineSeconds = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        uint64_t before = bench::Allocations();
        store.Save();
        allocations += bench::Allocations() - before;
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(engine::Files::WriteAtomic(baselinePath, slot));
        auto t2 = Clock::now();
        double save = std::chrono::duration<double>(t1 - t0).count();
        saveSeconds += save;
        baselineSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(save);
    }
    state.counters["wall_ratio"] = baselineSeconds > 0 ? saveSeconds / baselineSeconds : 0;
    state.counters["baseline_us"] = benchmark::Counter(baselineSeconds * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["bytes"] = static_cast<double>(slot.size());
}
BENCHMARK(BM_SaveAgainstOneDurableWrite)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
WS_BENCH_GOAL(::bench::Goal{.target = "BM_SaveAgainstOneDurableWrite", .limit = 1.5, .ratioCounter = "wall_ratio"});

void BM_EncodeSaveOnly(benchmark::State& state) {
    game::StoreRoot root;
    FillSave(root, state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(game::StoreSerializer::Encode(root));
}
BENCHMARK(BM_EncodeSaveOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

std::string SameNumberOfBytes(int64_t size) {
    game::StoreRoot root;
    FillSave(root, size);
    return std::string(game::StoreSerializer::Encode(root).size(), 'x');
}

void BM_BaselineWriteSameBytes(benchmark::State& state) {
    std::string path = BenchDir() + "/plain.bin";
    std::string data = SameNumberOfBytes(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(engine::Files::WriteAll(path, data));
}
BENCHMARK(BM_BaselineWriteSameBytes)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_BaselineWriteSameBytesDurably(benchmark::State& state) {
    std::string path = BenchDir() + "/durable.bin";
    std::string data = SameNumberOfBytes(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(engine::Files::WriteAtomic(path, data));
}
BENCHMARK(BM_BaselineWriteSameBytesDurably)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
