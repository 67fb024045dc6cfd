// A frame of the home page of a returning player, with its background picture, once the opening pan has
// ended and the page has settled, drawn through the software renderer that screenshots use; against a frame
// of an empty UI scene drawn the same way. A calm home page must cost under 1 ms of CPU a frame and make no
// allocation. One iteration is one frame.
#include <cstdlib>
#include <memory>

#include "bench/support/Bench.h"
#include "bench/support/Frames.h"
#include "engine/loop/Player.h"
#include "engine/ui/UISystem.h"
#include "tests/e2e/InProcessGame.h"
#include "ui/shell/UIMgr.h"

namespace {

struct GameAtHome {
    game::test::InProcessGame game;
    bool ready = false;

    GameAtHome() {
        using namespace game;
        engine::UISystem::Of(*game.player).SetRenderer(bench::SoftwareScreen());
        bench::StopRecordingSound();
        ready = game.ReachHome([](StoreRoot& save) { save.Play->LevelIndex = 5; });
        // The page's entrance and whatever follows it at home play out first.
        game.Run(10);
    }
};

// Booted once for the program: the benchmark function runs several times.
GameAtHome& Game() {
    static GameAtHome* game = new GameAtHome();
    static const int registered = std::atexit([] { delete game; });
    (void)registered;
    return *game;
}

void BM_HomeFrame(benchmark::State& state) {
    GameAtHome& home = Game();
    if (!home.ready) {
        state.SkipWithError("the game did not reach the home page");
        return;
    }
    engine::UISystem& ui = engine::UISystem::Of(*home.game.player);
    const unsigned long long drawnBefore = ui.FramesDrawn();
    {
        bench::AllocationCounter allocs(state);
        for (auto _ : state) home.game.Frame();
    }
    state.counters["drawn_per_frame"] = double(ui.FramesDrawn() - drawnBefore) / double(state.iterations());
    state.counters["draw_items"] = double(ui.DrawList().size());
    state.counters["components"] = double(home.game.player->GetScene().ComponentCount());
}
BENCHMARK(BM_HomeFrame)->Unit(benchmark::kMillisecond);

void BM_EmptySceneFrame(benchmark::State& state) {
    bench::EmptySceneFrames(state, bench::SoftwareScreen());
}
BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kMillisecond);

WS_BENCH_GOAL("BM_HomeFrame", "BM_EmptySceneFrame", 0, 1, 0, 1.0);

}  // namespace
