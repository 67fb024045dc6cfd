/*
 * Replaces the global operator new and delete so that each new, in all its forms, adds one to an
 * atomic counter, and turns benchmark runs into verdicts on goals. Goals are registered during
 * static initialisation, before main starts. While the benchmarks run, the reporter passes results
 * on to the console table and keeps time, allocations and counters by run name and aggregate. Once
 * all have run, main asks it to match the goals with those figures and print one line for each
 * that has a measurement.
 */
#include "bench/support/Bench.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <optional>
#include <utility>
#include <vector>

// ---------------------------------------------------------------------------------------------- counting

namespace {

std::atomic<uint64_t> g_allocations{0};

void* Allocate(std::size_t size) {
    // Relaxed order is enough: only the total matters, and no other data is published through it.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken here for running out of memory, while
    // operator new must return a non-null pointer for size 0.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(align);
    // Rounds up to a multiple of the alignment, which C11 asks of aligned_alloc: 100 bytes at
    // alignment 64 give (100 + 63) / 64 * 64 = 128. Size 0 stays 0, so the next line asks for one
    // whole alignment unit instead.
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // The function is noexcept, so a bad_alloc leaving it would end the program; it becomes the
    // null that nothrow callers test for.
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, align);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, align);
    } catch (...) {
        return nullptr;
    }
}
// Memory from malloc and from aligned_alloc are both released by free, so every form of delete can
// share it, whatever size or alignment it is told.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace bench {

uint64_t Allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}

AllocationCounter::~AllocationCounter() {
    // The count is read before the counter is set, because adding an entry to the counters map
    // allocates too.
    const uint64_t made = Allocations() - _start - _excluded;
    _state.counters["allocs"] = benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
}

namespace {

std::vector<Goal>& Goals() {
    // A local static is built on first use, so goals can be added from other translation units
    // whatever order their static initialisers run in.
    static std::vector<Goal> goals;
    return goals;
}

// CPU time: the machine is shared, and waiting for a core is no cost of ours.
double Nanoseconds(const benchmark::BenchmarkReporter::Run& run) {
    // This is already the time of one iteration, in the unit the benchmark chose, so 1.5 in
    // milliseconds becomes 1.5e6 here and runs in different units can be divided.
    double t = run.GetAdjustedCPUTime();
    switch (run.time_unit) {
        case benchmark::kSecond:
            return t * 1e9;
        case benchmark::kMillisecond:
            return t * 1e6;
        case benchmark::kMicrosecond:
            return t * 1e3;
        default:
            return t;
    }
}

struct Measured {
    double ns = 0;
    double allocs = -1;  // -1: the benchmark counts none
    std::map<std::string, double> counters;
};

// The console table, plus a "ratio" column for the runs of a goal whose floor has run, and the goals'
// summary at the end. Times are keyed by (run name, aggregate): medians compare with medians.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& report) override {
        // The report is const, and a "ratio" counter is to be added to some runs, so a copy is
        // changed and printed.
        std::vector<Run> runs = report;
        for (Run& run : runs) {
            if (run.error_occurred) continue;
            // Of the aggregates only median and mean are kept for goals; others, such as the
            // standard deviation, are still printed in the table.
            if (run.run_type == Run::RT_Aggregate && (run.aggregate_unit != benchmark::kTime ||
                                                      (run.aggregate_name != "median" && run.aggregate_name != "mean")))
                continue;
            Measured m;
            m.ns = Nanoseconds(run);
            // The library has already divided averaged counters by the iterations, so this is
            // allocations per iteration.
            if (auto it = run.counters.find("allocs"); it != run.counters.end()) m.allocs = it->second.value;
            for (const auto& [key, counter] : run.counters) m.counters[key] = counter.value;
            const std::string name = run.run_name.str();
            // Stored before Ratio is called, which looks up the target here as well. Plain
            // repetitions share the empty aggregate name, so the last one replaces those before
            // it.
            _times[{name, run.aggregate_name}] = m;
            // Repetitions and aggregates arrive under the same run name, which must enter the
            // order once or its goal would be printed several times.
            if (!_seen.count(name)) {
                _seen.insert({name, _order.size()});
                _order.push_back(name);
            }
            // A floor that runs after its target is not known yet, so that row gets no ratio;
            // PrintGoals works it out again at the end.
            if (auto ratio = Ratio(name, run.aggregate_name)) run.counters["ratio"] = benchmark::Counter(ratio->first);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // One line per goal and size: the ratio (medians when repeated) against its limit, and the
    // allocations per iteration against theirs.
    void PrintGoals() {
        bool header = false, medians = false;
        for (const std::string& name : _order) {
            const Goal* goal = GoalOf(name);
            if (!goal) continue;
            const std::string aggregate = _times.count({name, "median"}) ? "median" : "";
            medians = medians || !aggregate.empty();
            auto found = _times.find({name, aggregate});
            if (found == _times.end()) continue;
            if (!header) {
                std::printf("\n%-40s %-40s %8s %6s %9s %6s %8s %6s  %s\n", "goal", "floor", "ratio", "limit",
                            "allocs/it", "limit", "ms/it", "limit", "verdict");
                header = true;
            }
            const Measured& m = found->second;
            auto ratio = Ratio(name, aggregate);
            char ratioText[32] = "-", limitText[32] = "-", allocText[32] = "-", allocLimit[32] = "-";
            if (ratio) std::snprintf(ratioText, sizeof ratioText, "%.3f", ratio->first);
            if (goal->limit > 0) std::snprintf(limitText, sizeof limitText, "%.2f", goal->limit);
            if (m.allocs >= 0) std::snprintf(allocText, sizeof allocText, "%.3g", m.allocs);
            if (goal->maxAllocs >= 0) std::snprintf(allocLimit, sizeof allocLimit, "%.0f", goal->maxAllocs);
            char msText[32] = "-", msLimit[32] = "-";
            const double ms = m.ns / 1e6;
            if (goal->maxMillis > 0) {
                std::snprintf(msText, sizeof msText, "%.3f", ms);
                std::snprintf(msLimit, sizeof msLimit, "%.2f", goal->maxMillis);
            }
            // A part that is checked but has no measurement counts as missed: a limit whose floor
            // was filtered out of the run, or an allocation limit on a benchmark without an
            // "allocs" counter.
            bool ok = true;
            if (goal->limit > 0) ok = ok && ratio && ratio->first <= goal->limit;
            // The small margin absorbs rounding in the averaged count.
            if (goal->maxAllocs >= 0) ok = ok && m.allocs >= 0 && m.allocs <= goal->maxAllocs + 1e-9;
            if (goal->maxMillis > 0) ok = ok && ms <= goal->maxMillis;
            const std::string floor = !goal->ratioCounter.empty() ? "(" + goal->ratioCounter + ")"
                                      : goal->floor.empty()       ? "-"
                                                                  : FloorName(*goal, name);
            std::printf("%-40s %-40s %8s %6s %9s %6s %8s %6s  %s\n", name.c_str(), floor.c_str(), ratioText, limitText,
                        allocText, allocLimit, msText, msLimit, ok ? "ok" : "MISSED");
        }
        if (header && !medians) std::printf("(single runs; --benchmark_repetitions=N gives medians)\n");
    }

private:
    // The first registered match wins. The slash keeps "BM_X" from claiming "BM_XLong" while it
    // still takes "BM_X/4".
    static const Goal* GoalOf(const std::string& name) {
        for (const Goal& g : Goals())
            if (name == g.target || (name.size() > g.target.size() && name.compare(0, g.target.size(), g.target) == 0 &&
                                     name[g.target.size()] == '/'))
                return &g;
        return nullptr;
    }
    // Carries the arguments over: for a target "BM_X" and a floor "BM_F", the run "BM_X/1" gives
    // "BM_F/1". A target that already names its argument leaves nothing to append.
    static std::string FloorName(const Goal& goal, const std::string& name) {
        return goal.floor + name.substr(goal.target.size());
    }
    std::optional<std::pair<double, const Goal*>> Ratio(const std::string& name, const std::string& aggregate) {
        const Goal* goal = GoalOf(name);
        if (!goal) return std::nullopt;
        auto target = _times.find({name, aggregate});
        // A goal with its own ratio counter needs no floor run, and any floor it names is ignored.
        if (!goal->ratioCounter.empty()) {
            if (target == _times.end()) return std::nullopt;
            auto counter = target->second.counters.find(goal->ratioCounter);
            if (counter == target->second.counters.end()) return std::nullopt;
            return std::make_pair(counter->second, goal);
        }
        if (goal->floor.empty()) return std::nullopt;
        auto floor = _times.find({FloorName(*goal, name), aggregate});
        if (target == _times.end() || floor == _times.end() || floor->second.ns <= 0) return std::nullopt;
        // With a scale of 16, a target of 320 us against a floor of 10 us gives 320 / 160 = 2.
        return std::make_pair(target->second.ns / (floor->second.ns * goal->floorScale), goal);
    }

    std::map<std::pair<std::string, std::string>, Measured> _times;
    std::map<std::string, size_t> _seen;
    // Keeps the order in which runs were first reported, which the sorted map of times loses.
    std::vector<std::string> _order;
};

}  // namespace

int AddGoal(Goal goal) {
    Goals().push_back(std::move(goal));
    return 0;
}

}  // namespace bench

// Initialize takes out the benchmark flags it knows, so whatever is left counts as unrecognised
// and ends the program with 1. The goals are printed after all the runs, when targets and floors
// are both known; their verdicts do not change the exit status.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintGoals();
    benchmark::Shutdown();
    return 0;
}
