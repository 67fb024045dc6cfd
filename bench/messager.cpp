// A one-int message dispatched to 10 handlers, against the same 10 member functions called directly:
// the gap is what the bus costs per dispatch (one map look-up, the signature check, the chain walk).
#include "core/Messager.h"

#include <array>

#include "bench/support/Bench.h"

namespace {

struct Receiver {
    int total = 0;
    void OnAddCoin(int coins) {
        total += coins;
        benchmark::DoNotOptimize(total);
    }
};

void BM_DispatchIntTo10Handlers(benchmark::State& state) {
    game::Messager::Reset();
    std::array<Receiver, 10> receivers{};
    for (auto& r : receivers) game::Messager::Add(game::MessageCmd::AddCoin, &r, &Receiver::OnAddCoin);
    int coins = 1;
    {
        bench::AllocationCounter allocs(state);
        for (auto _ : state) {
            game::Messager::Dispatch<int>(game::MessageCmd::AddCoin, coins);
            benchmark::ClobberMemory();
        }
    }
    for (auto& r : receivers) game::Messager::Remove(game::MessageCmd::AddCoin, &r, &Receiver::OnAddCoin);
    game::Messager::Reset();
}
BENCHMARK(BM_DispatchIntTo10Handlers);

// Baseline: the same calls without the bus. The receivers are reached through an array of pointers so the
// compiler cannot fold the ten calls into one.
void BM_Direct10Calls(benchmark::State& state) {
    std::array<Receiver, 10> receivers{};
    std::array<Receiver*, 10> targets{};
    for (size_t i = 0; i < receivers.size(); ++i) targets[i] = &receivers[i];
    benchmark::DoNotOptimize(targets.data());
    int coins = 1;
    bench::AllocationCounter allocs(state);
    for (auto _ : state) {
        for (Receiver* r : targets) r->OnAddCoin(coins);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Direct10Calls);
WS_BENCH_GOAL("BM_DispatchIntTo10Handlers", "BM_Direct10Calls");

}  // namespace
