// One frame of a scene of 1,000 nodes, each with a component whose Update does nothing, against a plain
// loop of virtual calls over 1,000 heap objects: the gap is what the frame loop itself costs. And one
// frame of the whole game, booted headless as a new player starts it, once its first level has settled (level
// 1's guide replays its drag over the board, so the screen changes every frame): the steady frame, drawn as
// the window draws it (recorded, compared with the frame before, handed to a renderer). Handed to a
// renderer that keeps no pixels it must stay under 1 ms of CPU; handed to the software renderer that
// screenshots use (...Rasterised) SDL's pixel filling on the CPU is shown, with no limit. Neither allocates
// outside the frames that send the level's 30 s analytics nudge (counted apart).
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/support/Bench.h"
#include "bench/support/Frames.h"
#include "engine/loop/Player.h"
#include "engine/native/DeviceLog.h"
#include "engine/ui/UISystem.h"
#include "tests/e2e/InProcessGame.h"

namespace {

int g_sink = 0;

class Empty : public engine::Component {
    ENGINE_COMPONENT(Empty)
public:
    void Update() override { benchmark::DoNotOptimize(g_sink); }
};

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};
struct Plain : PlainBase {
    void Update() override { benchmark::DoNotOptimize(g_sink); }
};

void BM_PlainLoopOf1000Objects(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> objects;
    for (int i = 0; i < 1000; ++i) objects.push_back(std::make_unique<Plain>());
    bench::AllocationCounter allocs(state);
    for (auto _ : state)
        for (auto& o : objects) o->Update();
}
BENCHMARK(BM_PlainLoopOf1000Objects);

void BM_FrameOf1000Nodes(benchmark::State& state) {
    engine::Player player;
    engine::Node* root = player.GetScene().CreateNode("root");
    for (int i = 0; i < 1000; ++i) root->CreateChild("n")->AddComponent<Empty>();
    player.RunFrame(1 / 60.0f);  // Start calls out of the way
    bench::AllocationCounter allocs(state);
    for (auto _ : state) player.RunFrame(1 / 60.0f);
}
BENCHMARK(BM_FrameOf1000Nodes);
WS_BENCH_GOAL("BM_FrameOf1000Nodes", "BM_PlainLoopOf1000Objects", 0, 1, 0, 1.0);

// Booted once for the program: the benchmark function runs several times.
game::test::InProcessGame& Game() {
    static game::test::InProcessGame* game = [] {
        auto* g = new game::test::InProcessGame();
        engine::UISystem::Of(*g->player).SetRenderer(bench::RecordedScreen());
        bench::StopRecordingSound();
        // Ten seconds of play: start-up done, level 1 open, its entrance over.
        for (int i = 0; i < 600; ++i) g->Frame();
        return g;
    }();
    static const int registered = std::atexit([] { delete game; });
    (void)registered;
    return *game;
}

void SteadyFrames(benchmark::State& state, std::unique_ptr<engine::Renderer> renderer) {
    game::test::InProcessGame& game = Game();
    engine::UISystem& ui = engine::UISystem::Of(*game.player);
    ui.SetRenderer(std::move(renderer));
    game.Frame();
    const unsigned long long drawnBefore = ui.FramesDrawn();
    // Left alone, level 1 nudges the player with the puppy every 30 s and sends an analytics event, which
    // the device log records as JSON: a rare event, not the steady frame. The frames that send one stay in
    // the time but out of the allocation count, and are counted apart.
    uint64_t eventFrames = 0, eventAllocs = 0;
    {
        bench::AllocationCounter allocs(state);
        for (auto _ : state) {
            const uint64_t events = engine::native::DeviceLog::EventsLogged();
            const uint64_t before = bench::Allocations();
            game.Frame();
            if (engine::native::DeviceLog::EventsLogged() != events) {
                ++eventFrames;
                eventAllocs += bench::Allocations() - before;
            }
        }
        allocs.Exclude(eventAllocs);
    }
    state.counters["event_frames"] = double(eventFrames);
    state.counters["event_allocs"] = double(eventAllocs);
    state.counters["drawn_per_frame"] = double(ui.FramesDrawn() - drawnBefore) / double(state.iterations());
    state.counters["components"] = double(game.player->GetScene().ComponentCount());
    ui.SetRenderer(bench::RecordedScreen());
}

void BM_SteadyGameFrame(benchmark::State& state) {
    SteadyFrames(state, bench::RecordedScreen());
}
BENCHMARK(BM_SteadyGameFrame)->Unit(benchmark::kMicrosecond);
WS_BENCH_GOAL("BM_SteadyGameFrame", "", 0, 1, 0, 1.0);

void BM_SteadyGameFrameRasterised(benchmark::State& state) {
    SteadyFrames(state, bench::SoftwareScreen());
}
BENCHMARK(BM_SteadyGameFrameRasterised)->Unit(benchmark::kMicrosecond);
WS_BENCH_GOAL("BM_SteadyGameFrameRasterised", "", 0, 1, 0);

}  // namespace
