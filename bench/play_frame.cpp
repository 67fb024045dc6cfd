// Ten seconds (600 frames) of the main play screen with a finger dragging over the board, against 600
// frames of an empty UI scene in the same run. The game is booted headless as a new player starts it, its
// first level settled, a press held on a letter tile and the drag run over three tiles; every frame the
// finger moves a little within that run, so the board recomputes the run, the drag line and the floating
// word each frame. Both draw into a null renderer. Such a steady frame of play must make no allocation.
#include <chrono>
#include <cstdlib>

#include "bench/support/Bench.h"
#include "engine/loop/Player.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"
#include "play/main/MainPlayPage.h"
#include "play/views/LetterView.h"
#include "play/views/PanelView.h"
#include "tests/e2e/InProcessGame.h"
#include "ui/shell/UIMgr.h"

namespace {

constexpr int FramesPerRun = 600;

// Wall time of the timed loop that began at `start`, per frame.
double MicrosPerFrame(std::chrono::steady_clock::time_point start, const benchmark::State& state) {
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    return us / (static_cast<double>(state.iterations()) * FramesPerRun);
}

struct DraggingGame {
    game::test::InProcessGame game;
    engine::Vec2 from{}, to{};
    bool ready = false;

    DraggingGame() {
        using namespace game;
        engine::UISystem::Of(*game.player).SetRenderer(std::make_unique<engine::NullRenderer>(1080, 1920));
        // Start-up, level 1 open, its entrance over.
        for (int i = 0; i < 600; ++i) game.Frame();
        auto* page = UIMgr::Inst ? UIMgr::Inst->GetPage<MainPlayPage>(UIType::MainPlay, true) : nullptr;
        if (!page || !page->GetPanelView()) return;
        auto& ui = engine::UISystem::Of(*game.player);
        auto a = ui.ScreenCentreOf(page->GetLetterView(4)->GetNode());
        auto b = ui.ScreenCentreOf(page->GetLetterView(204)->GetNode());
        if (!a || !b) return;
        from = *a;
        to = *b;
        game.player->Input().PushPointer(engine::PointerPhase::Down, from);
        game.Frame();
        for (int i = 1; i <= 10; ++i) {
            game.player->Input().PushPointer(engine::PointerPhase::Move, engine::Vec2::Lerp(from, to, i / 10.0f));
            game.Frame();
        }
        ready = page->GetPanelView()->IsSelecting() && page->GetPanelView()->ConnectableCells().size() == 3;
    }
    // One frame of the held drag: the finger wanders a few pixels around the run's last tile.
    void Frame(int i) {
        const engine::Vec2 wobble{static_cast<float>(i % 7) - 3, static_cast<float>(i % 5) - 2};
        game.player->Input().PushPointer(engine::PointerPhase::Move, to + wobble);
        game.Frame();
    }
};

// Booted once for the program: the benchmark function runs several times.
DraggingGame& Game() {
    static DraggingGame* game = new DraggingGame();
    static const int registered = std::atexit([] { delete game; });
    (void)registered;
    return *game;
}

void BM_PlayFramesWithADrag(benchmark::State& state) {
    DraggingGame& game = Game();
    if (!game.ready) {
        state.SkipWithError("the drag did not start on the board");
        return;
    }
    int frame = 0;
    for (int i = 0; i < 60; ++i) game.Frame(frame++);  // the run's tweens have settled
    const auto start = std::chrono::steady_clock::now();
    {
        bench::AllocationCounter allocs(state);
        for (auto _ : state)
            for (int i = 0; i < FramesPerRun; ++i) game.Frame(frame++);
    }
    state.counters["us_per_frame"] = MicrosPerFrame(start, state);
    auto* page = game::UIMgr::Inst->GetPage<game::MainPlayPage>(game::UIType::MainPlay, true);
    state.counters["still_dragging"] = page && page->GetPanelView()->IsSelecting() ? 1 : 0;
    state.counters["components"] = double(game.game.player->GetScene().ComponentCount());
}
BENCHMARK(BM_PlayFramesWithADrag)->Unit(benchmark::kMillisecond);

void BM_EmptySceneFrames(benchmark::State& state) {
    engine::Player player;
    engine::UISystem& ui = engine::UISystem::Of(player);
    ui.CreateStandardScene();
    ui.SetRenderer(std::make_unique<engine::NullRenderer>(1080, 1920));
    for (int i = 0; i < 60; ++i) player.RunFrame(1 / 60.0f);
    const auto start = std::chrono::steady_clock::now();
    {
        bench::AllocationCounter allocs(state);
        for (auto _ : state)
            for (int i = 0; i < FramesPerRun; ++i) player.RunFrame(1 / 60.0f);
    }
    state.counters["us_per_frame"] = MicrosPerFrame(start, state);
}
BENCHMARK(BM_EmptySceneFrames)->Unit(benchmark::kMillisecond);

// A steady frame of play with a drag makes no allocation; its time is printed against the empty scene's.
WS_BENCH_GOAL("BM_PlayFramesWithADrag", "BM_EmptySceneFrames", 0, 1, 0);

}  // namespace
