// Judging drags on real levels of every square board size from 4 x 4 to 10 x 10 (the first level of each
// size in the main ladder, or the next size's cut down where the ladder has none): answers, extra words, answers
// dragged backwards and wrong words, each with the backwards retry the rules make. The floor locates the same strings
// by a plain scan of the level's answer and extra lists. One drag in five runs along a whole row, so the larger boards
// judge words of 8 letters and more.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/Bench.h"
#include "core/store/RestoreData.h"
#include "core/store/StoreRoot.h"
#include "engine/base/Utf16.h"
#include "engine/io/Files.h"
#include "engine/loop/Random.h"
#include "play/main/MainPlayConfigByte.h"
#include "play/main/MainPlayDataMgr.h"

namespace {

constexpr int DragCount = 10000;
const std::string Folder = std::string(WS_GENERATED_ASSETS) + "/Local/Config/Game/Play_pf";

struct Fixture {
    game::SinglePlayConfig config;
    std::vector<std::string> drags;
    bool ok = false;
};

// The first level of the ladder whose board is size x size.
bool FirstLevelOfSize(int size, game::SinglePlayConfig& out) {
    for (int f = 0; f < 68; ++f) {
        auto text = engine::Files::ReadAll(Folder + "/main" + std::to_string(f) + ".bytes");
        if (!text) return false;
        std::vector<uint8_t> bytes(text->begin(), text->end());
        game::MainPlayConfigByte reader;
        if (!reader.Read(bytes)) return false;
        for (int i = 0; i < reader.LevelsCount(); ++i) {
            auto level = reader.GetLevelConfig(i);
            if (level && level->row == size && level->col == size) {
                out.CopyConfig(*level);
                return true;
            }
        }
    }
    return false;
}

const Fixture& Data(int size) {
    static std::map<int, Fixture> fixtures;
    auto [it, fresh] = fixtures.try_emplace(size);
    Fixture& f = it->second;
    if (!fresh) return f;
    if (!FirstLevelOfSize(size, f.config)) {
        // The ladder may start above this size: the next size's first level, its board cut down (the
        // judging reads the word lists; words the cut board lost are simply not located on it).
        game::SinglePlayConfig larger;
        if (!FirstLevelOfSize(size + 1, larger)) return f;
        f.config.CopyConfig(larger);
        f.config.letters.clear();
        for (int r = 0; r < size; ++r) f.config.letters += larger.letters.substr(size_t(r * larger.col), size_t(size));
        f.config.row = f.config.col = size;
    }
    if (f.config.answers.empty()) return f;
    const auto& answers = f.config.answers;
    const auto& extras = f.config.extras.empty() ? f.config.answers : f.config.extras;
    engine::Random random(11);
    auto pick = [&random](const std::vector<std::string>& list) {
        return list[size_t(random.Range(0, int(list.size())))];
    };
    for (int i = 0; i < DragCount; ++i) {
        switch (i % 5) {
            case 0:
                f.drags.push_back(pick(answers));
                break;
            case 1:
                f.drags.push_back(pick(extras));
                break;
            case 2:
                f.drags.push_back(engine::utf16::Reverse(pick(answers)));
                break;
            case 3: {
                const int row = random.Range(0, size);
                f.drags.push_back(f.config.letters.substr(size_t(row * size), size_t(size)));
                break;
            }
            default: {
                std::string wrong;
                const size_t length = pick(answers).size();
                for (size_t k = 0; k < length; ++k) wrong += char('A' + random.Range(0, 26));
                f.drags.push_back(wrong);
            }
        }
    }
    f.ok = true;
    return f;
}

void BM_PlainScanOfTheWordLists(benchmark::State& state) {
    const Fixture& data = Data(int(state.range(0)));
    if (!data.ok) {
        state.SkipWithError("no level of this size");
        return;
    }
    const auto& answers = data.config.answers;
    const auto& extras = data.config.extras;
    bench::AllocationCounter allocs(state);
    for (auto _ : state) {
        int found = 0;
        for (const auto& drag : data.drags) {
            const bool answer = std::find(answers.begin(), answers.end(), drag) != answers.end();
            const bool extra = !answer && std::find(extras.begin(), extras.end(), drag) != extras.end();
            if (!answer && !extra) {
                const std::string back = engine::utf16::Reverse(drag);
                found += std::find(answers.begin(), answers.end(), back) != answers.end();
            }
            found += answer;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * DragCount);
}
BENCHMARK(BM_PlainScanOfTheWordLists)->DenseRange(4, 10)->Unit(benchmark::kMicrosecond);

void BM_JudgeDrags(benchmark::State& state) {
    const Fixture& data = Data(int(state.range(0)));
    if (!data.ok) {
        state.SkipWithError("no level of this size");
        return;
    }
    auto root = std::make_unique<game::StoreRoot>();
    root->Init();
    game::StoreRoot::SetInst(std::move(root));
    game::StoreRoot::Inst->Play->LevelIndex = 5;
    {
        game::MainPlayDataMgr main;
        main.RestoreData().UpdateConfig(data.config, 5, false);
        main.InitPlay();
        bench::AllocationCounter allocs(state);
        for (auto _ : state) {
            int answers = 0;
            for (const auto& drag : data.drags) {
                game::SelectResult r = main.DoSelectFinish(drag);
                if (r.SelectType != game::SelectBoxResultType::Answer &&
                    r.SelectType != game::SelectBoxResultType::Extra) {
                    game::SelectResult back = main.DoSelectFinish(engine::utf16::Reverse(drag));
                    if (back.SelectType == game::SelectBoxResultType::Answer) r = std::move(back);
                }
                answers += r.SelectType == game::SelectBoxResultType::Answer;
            }
            benchmark::DoNotOptimize(answers);
        }
    }
    game::StoreRoot::SetInst(nullptr);
    state.SetItemsProcessed(int64_t(state.iterations()) * DragCount);
    state.counters["words"] = double(data.config.answers.size() + data.config.extras.size());
}
BENCHMARK(BM_JudgeDrags)->DenseRange(4, 10)->Unit(benchmark::kMicrosecond);
// Allocations are per iteration of 10,000 drags: 0 means none in any drag.
WS_BENCH_GOAL("BM_JudgeDrags", "BM_PlainScanOfTheWordLists", 2.0, 1, 0);

}  // namespace
