// Destroying a node with many children (the end-of-frame flush), at 1,024 and at 16,384 children. The
// goal compares the larger with the smaller scaled by 16: a destroy linear in the child count stays near 1
// (the 16 times larger tree no longer fits the caches, which costs up to about twice per child), a
// quadratic one grows with the count.
#include "bench/support/Bench.h"
#include "engine/object/Scene.h"

namespace {

class Empty : public engine::Component {
    ENGINE_COMPONENT(Empty)
};

void BM_DestroyNodeWithChildren(benchmark::State& state) {
    const int children = int(state.range(0));
    engine::Scene scene;
    uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Node* parent = scene.CreateNode("parent");
        for (int i = 0; i < children; ++i) parent->CreateChild("child")->AddComponent<Empty>();
        const uint64_t before = bench::Allocations();
        state.ResumeTiming();
        parent->Destroy();
        scene.FlushDestroyed();
        allocations += bench::Allocations() - before;
    }
    state.counters["allocs"] = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(int64_t(state.iterations()) * children);
}
BENCHMARK(BM_DestroyNodeWithChildren)->Arg(1024)->Arg(16384)->Unit(benchmark::kMicrosecond);
WS_BENCH_GOAL("BM_DestroyNodeWithChildren/16384", "BM_DestroyNodeWithChildren/1024", 2.5, 16);

}  // namespace
