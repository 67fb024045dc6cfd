// Advancing 2,000 running float tweens by one frame, against easing 2,000 plain floats by hand.
#include "engine/tween/Tweens.h"

#include <vector>

#include "bench/support/Bench.h"

namespace {

// Both benchmarks run the same count, the same frame step, a range of 0 to 100 and a duration of
// one second. Change one side and the goal below compares different work.
constexpr int kCount = 2000;
constexpr float kFrame = 1.0f / 60.0f;

void BM_TweenManagerFrame(benchmark::State& state) {
    engine::TweenManager manager;
    // Sized once and not resized afterwards: each tween's getter and setter keep a raw pointer
    // into this buffer, which a reallocation would leave dangling.
    std::vector<float> values(kCount, 0.0f);
    for (int i = 0; i < kCount; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        auto t = engine::Tweener<float>::Make([v] { return *v; }, [v](const float& x) { *v = x; }, 100.0f, 1.0f);
        t->SetEase(engine::Ease::OutCubic).SetLoops(-1, engine::LoopType::Yoyo);
        manager.Add(t);
    }
    bench::AllocationCounter allocs(state);
    for (auto _ : state) {
        manager.Update(kFrame, kFrame);
        // Makes the stored values count as used, so the compiler can't drop the writes.
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_TweenManagerFrame);

// The same work written out: position, yoyo turn, ease, lerp, store.
void BM_PlainFloatsFrame(benchmark::State& state) {
    std::vector<float> values(kCount, 0.0f), positions(kCount, 0.0f);
    std::vector<int> loops(kCount, 0);
    bench::AllocationCounter allocs(state);
    for (auto _ : state) {
        for (size_t i = 0; i < values.size(); ++i) {
            positions[i] += kFrame;
            if (positions[i] >= 1.0f) {
                // Subtracting the duration keeps the overshoot: 1.01 becomes 0.01, where a reset
                // to 0 would lose time on each loop.
                positions[i] -= 1.0f;
                ++loops[i];
            }
            // Odd loops run backwards: position 0.25 in loop 1 eases at 0.75.
            const float p = loops[i] % 2 ? 1.0f - positions[i] : positions[i];
            values[i] = 100.0f * engine::ease::Evaluate(engine::Ease::OutCubic, p);
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainFloatsFrame);
WS_BENCH_GOAL("BM_TweenManagerFrame", "BM_PlainFloatsFrame");

}  // namespace
