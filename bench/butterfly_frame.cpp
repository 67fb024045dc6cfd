// Frames of the butterfly scene with the most butterflies it shows (six, rated 1 to 3) flying between its
// waypoints, resting and flying on, against frames of an empty UI scene in the same run. The game is booted
// headless as a returning player at level 35 on a Saturday (the week's window open), and the scene opened from
// the home entrance as the player opens it. One iteration is one frame; a run is 600 frames (ten seconds), so
// every butterfly lands, rests and sets off again at least once. A frame of flight, of a turn along the path, of
// a landing and of rest must make no allocation (the turns and the wing beats reuse what they made). The
// frames in which a butterfly sets off on a new path (its path, sequence and tweens are made then, and the path
// starts in the frame after: two frames, about once a second among six) and those in which the home page's countdown
// under the scene is written again (once a second) are timed but counted apart (`takeoff_frames`, `takeoff_allocs`,
// `second_frames`, `second_allocs`).
//
// BM_ButterflySceneFrame records the frame as the window does (meshes, glyphs, the comparison with the frame
// before) for a renderer that keeps no pixels: the frame's own work, under 1 ms of CPU. ...Rasterised hands
// it to the software renderer that screenshots use, whose pixel filling is shown with no limit.
#include <memory>
#include <utility>
#include <vector>

#include "bench/support/Bench.h"
#include "bench/support/Frames.h"
#include "core/Messager.h"
#include "core/data/ButterflyDataMgr.h"
#include "engine/loop/Player.h"
#include "engine/ui/UISystem.h"
#include "meta/butterfly/ButterflyFly.h"
#include "meta/butterfly/Waypoint.h"
#include "meta/pages/Butterfly1Page.h"
#include "tests/e2e/InProcessGame.h"
#include "ui/shell/UIMgr.h"

namespace {

constexpr int SceneFrames = 600;
constexpr const char* EntranceIcon =
    "Canvas/Play1/HomeUI/Content/LeftActivityEntrance/EmptyEntrance/ButterflyEntrance/Icon";

struct GameInTheScene {
    game::test::InProcessGame game{engine::DateTime::FromParts(2026, 3, 14, 10, 0, 0)};
    bool ready = false;

    GameInTheScene() {
        using namespace game;
        bench::StopRecordingSound();
        if (!game.ReachHome([](StoreRoot& root) {
                root.Play->LevelIndex = 35;
                root.Butterfly->ButterFlyHatchList = {0, 2, 4, 6, 8, 10};
                root.Butterfly->ButterFlyStarRatings = {{0, 1}, {2, 2}, {4, 3}, {6, 1}, {8, 2}, {10, 3}};
            }))
            return;
        game.Run(1.0f);
        engine::Node* icon = game.player->GetScene().FindActive(EntranceIcon);
        if (!icon || !game.Click(icon)) return;
        if (!game.RunUntil([] { return test::InProcessGame::Shown(UIType::Butterfly1); }, 240)) return;
        // The opening plays out, and every butterfly lands and sets off once: what is loaded or made the first
        // time only (the rest poses, the frames of the puppy at home) is out of the way.
        game.Run(8.0f);
        ready = Page() && Page()->ShownButterflies().size() == 6;
    }
    static game::Butterfly1Page* Page() {
        return game::UIMgr::Inst ? game::UIMgr::Inst->GetPage<game::Butterfly1Page>(game::UIType::Butterfly1, true)
                                 : nullptr;
    }
};

int SecondsTicked = 0;
void CountSecond() {
    ++SecondsTicked;
}

// One frame of the scene; true when a butterfly set off on a new path in it (a new path, its sequence and
// tweens are made then).
bool SceneFrame(GameInTheScene& scene, std::vector<std::pair<const game::Waypoint*, bool>>& last, int& flying) {
    scene.game.Frame();
    bool tookOff = false;
    flying = 0;
    const auto& shown = GameInTheScene::Page()->ShownButterflies();
    last.resize(shown.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        const game::ButterflyFly* fly = shown[i].second;
        const std::pair<const game::Waypoint*, bool> now{fly->CurrentWaypoint(), fly->IsFlying()};
        tookOff |= now.first != last[i].first || (now.second && !last[i].second);
        last[i] = now;
        flying += now.second;
    }
    return tookOff;
}

void FlyFrames(benchmark::State& state, std::unique_ptr<engine::Renderer> renderer) {
    GameInTheScene& scene = bench::BootedOnce<GameInTheScene>();
    if (!scene.ready) {
        state.SkipWithError("the butterfly scene did not open with six butterflies");
        return;
    }
    engine::UISystem& ui = engine::UISystem::Of(*scene.game.player);
    ui.SetRenderer(std::move(renderer));
    std::vector<std::pair<const game::Waypoint*, bool>> last;
    int flying = 0;
    for (int i = 0; i < 60; ++i) SceneFrame(scene, last, flying);  // a second with this renderer first
    // The countdown on the home page under the scene is written again once a second.
    game::Messager::Add(game::MessageCmd::OnSecondUpdate, &CountSecond);
    const unsigned long long drawnBefore = ui.FramesDrawn();
    long long flyingFrames = 0;
    uint64_t takeoffFrames = 0, takeoffAllocs = 0, secondFrames = 0, secondAllocs = 0;
    {
        bench::AllocationCounter allocs(state);
        bool pathStarts = false;  // the frame after a take-off, where the new path tween starts
        for (auto _ : state) {
            const int secondsBefore = SecondsTicked;
            const uint64_t before = bench::Allocations();
            const bool decided = SceneFrame(scene, last, flying);
            const bool tookOff = decided || pathStarts;
            pathStarts = decided;
            const uint64_t made = bench::Allocations() - before;
            flyingFrames += flying;
            if (tookOff) {
                ++takeoffFrames;
                takeoffAllocs += made;
            } else if (SecondsTicked != secondsBefore) {
                ++secondFrames;
                secondAllocs += made;
            }
        }
        allocs.Exclude(takeoffAllocs + secondAllocs);
    }
    game::Messager::Remove(game::MessageCmd::OnSecondUpdate, &CountSecond);
    state.counters["flying_per_frame"] = double(flyingFrames) / double(state.iterations());
    state.counters["takeoff_frames"] = double(takeoffFrames);
    state.counters["takeoff_allocs"] = double(takeoffAllocs);
    state.counters["second_frames"] = double(secondFrames);
    state.counters["second_allocs"] = double(secondAllocs);
    state.counters["drawn_per_frame"] = double(ui.FramesDrawn() - drawnBefore) / double(state.iterations());
    state.counters["components"] = double(scene.game.player->GetScene().ComponentCount());
    ui.SetRenderer(bench::RecordedScreen());
}

void BM_ButterflySceneFrame(benchmark::State& state) {
    FlyFrames(state, bench::RecordedScreen());
}
BENCHMARK(BM_ButterflySceneFrame)->Unit(benchmark::kMillisecond)->Iterations(SceneFrames);

void BM_ButterflySceneFrameRasterised(benchmark::State& state) {
    FlyFrames(state, bench::SoftwareScreen());
}
BENCHMARK(BM_ButterflySceneFrameRasterised)->Unit(benchmark::kMillisecond)->Iterations(SceneFrames);

void BM_EmptySceneFrame(benchmark::State& state) {
    bench::EmptySceneFrames(state, bench::RecordedScreen());
}
// As many frames, so the goals find their floor under the same name.
BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kMillisecond)->Iterations(SceneFrames);

// Six butterflies in flight: under 1 ms of CPU a frame, its drawing recorded, and no allocation; its time is
// printed against the empty scene's. Rasterised it still allocates nothing.
WS_BENCH_GOAL("BM_ButterflySceneFrame", "BM_EmptySceneFrame", 0, 1, 0, 1.0);
WS_BENCH_GOAL("BM_ButterflySceneFrameRasterised", "BM_EmptySceneFrame", 0, 1, 0);

}  // namespace
