// Judging 10,000 drags on a 10 x 10 level (answers, extra words, wrong words and answers dragged backwards,
// each with the backwards retry the rules make), against locating the same strings by a plain scan of the
// level's answer and extra lists.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/store/StoreRoot.h"
#include "engine/base/Utf16.h"
#include "engine/loop/Random.h"
#include "play/main/MainPlayDataMgr.h"
#include "play/main/RestoreData.h"

namespace {

constexpr int Size = 10;
constexpr int DragCount = 10000;

struct Fixture {
    game::SinglePlayConfig config;
    std::vector<std::string> drags;

    Fixture() {
        config.id = "bench";
        config.row = Size;
        config.col = Size;
        for (int r = 0; r < Size; ++r)
            for (int c = 0; c < Size; ++c) config.letters += char('A' + (r * 7 + c) % 26);
        for (int r = 0; r < Size; ++r) config.answers.push_back(config.letters.substr(size_t(r * Size), 5));
        for (int r = 0; r < 5; ++r) config.extras.push_back(config.letters.substr(size_t(r * Size + 5), 5));
        engine::Random random(11);
        for (int i = 0; i < DragCount; ++i) {
            switch (i % 4) {
                case 0:
                    drags.push_back(config.answers[size_t(random.Range(0, Size))]);
                    break;
                case 1:
                    drags.push_back(config.extras[size_t(random.Range(0, 5))]);
                    break;
                case 2:
                    drags.push_back(engine::utf16::Reverse(config.answers[size_t(random.Range(0, Size))]));
                    break;
                default: {
                    std::string wrong;
                    for (int k = 0; k < 5; ++k) wrong += char('A' + random.Range(0, 26));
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

void BM_JudgeDrags(benchmark::State& state) {
    auto root = std::make_unique<game::StoreRoot>();
    root->Init();
    game::StoreRoot::SetInst(std::move(root));
    game::StoreRoot::Inst->Play->LevelIndex = 5;
    {
        game::MainPlayDataMgr main;
        main.RestoreData().UpdateConfig(Data().config, 5, false);
        main.InitPlay();
        for (auto _ : state) {
            int answers = 0;
            for (const auto& drag : Data().drags) {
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
}
BENCHMARK(BM_JudgeDrags)->Unit(benchmark::kMicrosecond);

void BM_PlainScanOfTheWordLists(benchmark::State& state) {
    const auto& answers = Data().config.answers;
    const auto& extras = Data().config.extras;
    for (auto _ : state) {
        int found = 0;
        for (const auto& drag : Data().drags) {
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
BENCHMARK(BM_PlainScanOfTheWordLists)->Unit(benchmark::kMicrosecond);

}  // namespace
