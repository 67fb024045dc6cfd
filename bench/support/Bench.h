#pragma once
// What every benchmark program shares: a counting allocator (every operator new of the process is
// counted), the goals that compare a benchmark with its floor measured in the same run, and a main that
// prints each goal's ratio and allocation count after the usual table.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace bench {

// Calls of any operator new since the program started, on every thread.
uint64_t Allocations();

// Counts the allocations between its making and its end, and reports them per iteration as the
// "allocs" counter. Make it right before the timed loop, after the set-up, and end it with the loop (a
// block around both) when more counters are set after the loop: they allocate too.
class AllocationCounter {
public:
    explicit AllocationCounter(benchmark::State& state) : _state(state), _start(Allocations()) {}
    ~AllocationCounter();
    // Leaves `count` allocations out of the figure (ones the benchmark says are not its subject).
    void Exclude(uint64_t count) { _excluded += count; }
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

private:
    benchmark::State& _state;
    uint64_t _start;
    uint64_t _excluded = 0;
};

// `target` may take at most `limit` times the time of `floor`, and make at most `maxAllocs` allocations
// per iteration. A target name matches the benchmark of that name and every argument form of it ("BM_X/4"
// takes "BM_Floor/4" as its floor). The floor's time is multiplied by `floorScale` first (a floor at a
// smaller size, scaled up to the target's). An empty floor, a limit of 0 or a negative `maxAllocs` leaves
// that part unchecked (the ratio is still printed when there is a floor). `maxMillis` bounds the CPU time of
// one iteration itself (a frame's budget), 0 leaving it unchecked.
struct Goal {
    std::string target;
    std::string floor = {};
    double limit = 0;
    double floorScale = 1;
    double maxAllocs = -1;
    double maxMillis = 0;
    // When set, the ratio is this counter of the target's own (a ratio it measured itself, as wall times
    // taken in turns) rather than its time over the floor's.
    std::string ratioCounter = {};
};
// Registers a goal at static initialisation; returns a dummy for the macro.
int AddGoal(Goal goal);

}  // namespace bench

#define WS_BENCH_CAT2(a, b) a##b
#define WS_BENCH_CAT(a, b) WS_BENCH_CAT2(a, b)
// WS_BENCH_GOAL("BM_Decode", "BM_Read", 1.5) or with a floor scale as a fourth argument, the allocations as
// a fifth and the milliseconds an iteration may take as a sixth.
#define WS_BENCH_GOAL(...) \
    static const int WS_BENCH_CAT(ws_bench_goal_, __LINE__) = ::bench::AddGoal(::bench::Goal{__VA_ARGS__})
