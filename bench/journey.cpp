// Journey levels: the 13 shipped journey files read and decoded, against reading and unscrambling the same
// files without parsing; and 10,000 drags judged on a journey board (forward, then backwards as the flow
// does when the forward word is neither an answer nor an extra), against a plain scan of the word lists.
// The goals are the main levels' ones: decoding at most 1.5 times the read, judging at most twice the scan
// and without allocating.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/Bench.h"
#include "core/store/StoreRoot.h"
#include "engine/base/Utf16.h"
#include "engine/io/Files.h"
#include "engine/loop/Random.h"
#include "journey/JourneyDataMgr.h"
#include "journey/JourneyPlayConfigByte.h"
#include "play/main/MainPlayConfigByte.h"

namespace {

// Measures journey play in two pairs, each setting the game's own work beside a plain floor. The
// first pair reads the files from disk in each iteration, then either unscrambles them or decodes
// them in full. The second runs one shared list of drags through the data manager or through a
// linear search of the word lists. The goals name both sides of a pair, so a renamed benchmark
// needs its goal changed too.
std::vector<std::vector<uint8_t>> ReadFiles() {
    std::vector<std::vector<uint8_t>> files;
    const std::string root = std::string(WS_GENERATED_ASSETS) + "/";
    auto add = [&](const std::string& path) {
        auto text = engine::Files::ReadAll(root + path);
        // A file that cannot be read still takes its place as an empty entry, so the files after
        // it keep their positions.
        files.emplace_back(text ? std::vector<uint8_t>(text->begin(), text->end()) : std::vector<uint8_t>{});
    };
    // Order matters to BM_DecodeJourneyFiles: Crumbs files take indexes 0 to 6, Initials files 7
    // to 12.
    for (int f = 0; f <= 6; ++f)
        add(std::string(game::JourneyDataMgr::CrumbRootPath) + "/" + game::JourneyPlayConfigCrumbsByte::FileName(f));
    for (int f = 0; f <= 5; ++f)
        add(std::string(game::JourneyDataMgr::InitialsRootPath) + "/" +
            game::JourneyPlayConfigInitialsByte::FileName(f));
    return files;
}

void BM_ReadAndUnscrambleJourneyFiles(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state) {
        for (auto data : ReadFiles()) {
            game::MainPlayConfigByte::Scramble(data);
            bytes += data.size();
            benchmark::DoNotOptimize(data.data());
        }
    }
    state.SetBytesProcessed(int64_t(bytes));
}
BENCHMARK(BM_ReadAndUnscrambleJourneyFiles)->Unit(benchmark::kMillisecond);

void BM_DecodeJourneyFiles(benchmark::State& state) {
    size_t bytes = 0;
    int levels = 0;
    for (auto _ : state) {
        auto files = ReadFiles();
        for (size_t i = 0; i < files.size(); ++i) {
            bytes += files[i].size();
            // The index alone picks the reader, so this 7 must match the number of Crumbs files
            // that ReadFiles puts first.
            if (i < 7) {
                game::JourneyPlayConfigCrumbsByte reader;
                if (!reader.Read(files[i])) state.SkipWithError("a Crumbs file did not decode");
                levels += reader.LevelsCount();
            } else {
                game::JourneyPlayConfigInitialsByte reader;
                if (!reader.Read(files[i])) state.SkipWithError("an Initials file did not decode");
                levels += reader.LevelsCount();
            }
        }
    }
    state.SetBytesProcessed(int64_t(bytes));
    // The sum grows with each iteration; the flag divides it by their number, giving the levels of
    // one pass.
    state.counters["levels"] = benchmark::Counter(levels, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DecodeJourneyFiles)->Unit(benchmark::kMillisecond);
WS_BENCH_GOAL("BM_DecodeJourneyFiles", "BM_ReadAndUnscrambleJourneyFiles", 1.5);

constexpr int Size = 8;
constexpr int DragCount = 10000;

struct Fixture {
    game::SingleJourneyConfig config;
    std::vector<std::string> drags;

    Fixture() {
        config.journeyType = game::JourneyType::Initials;
        config.id = "bench";
        config.row = Size;
        config.col = Size;
        // Each row starts seven letters after the one above and wraps past Z: row 0 is ABCDEFGH,
        // row 1 HIJKLMNO, row 3 VWXYZABC.
        for (int r = 0; r < Size; ++r)
            for (int c = 0; c < Size; ++c) config.letters += char('A' + (r * 7 + c) % 26);
        // The left half of each row is an answer (ABCD, HIJK); the right halves of the first four
        // rows are the extras (EFGH, LMNO).
        for (int r = 0; r < Size; ++r) config.answers.push_back(config.letters.substr(size_t(r * Size), 4));
        for (int r = 0; r < 4; ++r) config.extras.push_back(config.letters.substr(size_t(r * Size + 4), 4));
        config.count = 5;
        config.target.assign(1, 'A');
        // The seed is fixed, so runs can be compared on the same drags.
        engine::Random random(11);
        for (int i = 0; i < DragCount; ++i) {
            // Four equal shares of 2,500 drags: answers, extras, reversed answers and random
            // words.
            switch (i % 4) {
                case 0:
                    drags.push_back(config.answers[size_t(random.Range(0, Size))]);
                    break;
                case 1:
                    drags.push_back(config.extras[size_t(random.Range(0, 4))]);
                    break;
                case 2:
                    // A word such as DCBA misses forwards and matches only once it is turned
                    // round, which exercises the second try.
                    drags.push_back(engine::utf16::Reverse(config.answers[size_t(random.Range(0, Size))]));
                    break;
                default: {
                    std::string wrong;
                    for (int k = 0; k < 4; ++k) wrong += char('A' + random.Range(0, 26));
                    drags.push_back(wrong);
                }
            }
        }
    }
};

const Fixture& Data() {
    static const Fixture fixture;
    return fixture;
}

// A drag with either of these results is settled; any other result leads to the backward try.
bool Taken(game::SelectBoxResultType t) {
    return t == game::SelectBoxResultType::Answer || t == game::SelectBoxResultType::Extra;
}

void BM_JudgeJourneyDrags(benchmark::State& state) {
    auto root = std::make_unique<game::StoreRoot>();
    root->Init();
    // Installed before the manager is made. The inner block destroys the manager before the root
    // is cleared at the end.
    game::StoreRoot::SetInst(std::move(root));
    {
        game::JourneyDataMgr journey;
        journey.RestoreData().UpdateConfig(Data().config, 1);
        journey.InitPlay();
        int taken = 0;
        // One pass first: whatever the judge makes once (on its first drag) is not a drag's cost.
        for (const auto& drag : Data().drags) taken += Taken(journey.DoSelectFinish(drag).SelectType);
        {
            // The loop alone: the counters set after it allocate.
            bench::AllocationCounter allocs(state);
            for (auto _ : state) {
                for (const auto& drag : Data().drags) {
                    auto r = journey.DoSelectFinish(drag);
                    // Only a miss pays for a second call: ABCD is judged once, DCBA twice. The
                    // reversal is inside the counted scope, so an allocation there would count
                    // too.
                    if (!Taken(r.SelectType)) r = journey.DoSelectFinish(engine::utf16::Reverse(drag));
                    taken += Taken(r.SelectType);
                }
            }
        }
        benchmark::DoNotOptimize(taken);
        // Counts drags, not judge calls, so a drag tried both ways is still one item, as in the
        // scan.
        state.SetItemsProcessed(int64_t(state.iterations()) * DragCount);
    }
    game::StoreRoot::SetInst(nullptr);
}
BENCHMARK(BM_JudgeJourneyDrags)->Unit(benchmark::kMillisecond);
WS_BENCH_GOAL("BM_JudgeJourneyDrags", "BM_ScanJourneyWordLists", 2, 1, 0);

void BM_ScanJourneyWordLists(benchmark::State& state) {
    const auto& c = Data().config;
    int taken = 0;
    for (auto _ : state) {
        for (const auto& drag : Data().drags) {
            auto has = [&](const std::string& w) {
                return std::find(c.answers.begin(), c.answers.end(), w) != c.answers.end() ||
                       std::find(c.extras.begin(), c.extras.end(), w) != c.extras.end();
            };
            // The second search runs only if the first fails, matching the judge's order. A word
            // found neither way is compared with all 12 listed words twice, 24 comparisons.
            taken += has(drag) || has(engine::utf16::Reverse(drag));
        }
    }
    benchmark::DoNotOptimize(taken);
    state.SetItemsProcessed(int64_t(state.iterations()) * DragCount);
}
BENCHMARK(BM_ScanJourneyWordLists)->Unit(benchmark::kMillisecond);

}  // namespace
