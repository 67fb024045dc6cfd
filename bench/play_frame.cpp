// Frames of the main play screen with a finger dragging over the board, against frames of an empty UI scene
// in the same run. The game is booted headless as a new player starts it and its first level settled; a
// press is held on the first tile of the guide's word, and the finger then sweeps along the word's five tiles
// and back without lifting, so the run grows and shrinks by a tile every few frames: tiles are selected and
// let go (their press tweens replayed), the drag line and the floating word change and the screen is drawn
// again every frame. One iteration is one frame, which must make no allocation however many tiles the
// finger crosses.
//
// The frame is drawn as the window draws it: recorded (meshes, glyphs, screen vertices, the comparison with
// the frame before) and handed to a renderer. BM_PlayFrameDraggingAcrossTiles hands it to a renderer that
// keeps no pixels: the frame's own work, under 1 ms of CPU. ...Rasterised hands it to the software renderer
// that screenshots use, whose pixel filling (SDL's, on the CPU, at 1080 x 1920) is shown, with no limit: a
// window has a GPU for that.
#include <cstdlib>
#include <memory>

#include "bench/support/Bench.h"
#include "bench/support/DragSweep.h"
#include "bench/support/Frames.h"
#include "engine/loop/Player.h"
#include "engine/ui/UISystem.h"
#include "play/main/MainPlayPage.h"
#include "play/views/LetterView.h"
#include "play/views/PanelView.h"
#include "tests/e2e/InProcessGame.h"
#include "ui/shell/UIMgr.h"

namespace {

struct DraggingGame : bench::DragSweep<DraggingGame> {
    // Frames from one end of the word to the other: the sweep crosses four tile borders each way.
    static constexpr int FramesPerSweep = 16;

    DraggingGame() {
        using namespace game;
        engine::UISystem::Of(*game.player).SetRenderer(bench::RecordedScreen());
        bench::StopRecordingSound();
        // Start-up, level 1 open, its entrance over.
        for (int i = 0; i < 600; ++i) game.Frame();
        MainPlayPage* page = PlayPage();
        if (!Panel() || !page->GetLetterView(4) || !page->GetLetterView(404)) return;
        auto& ui = engine::UISystem::Of(*game.player);
        auto a = ui.ScreenCentreOf(page->GetLetterView(4)->GetNode());
        auto b = ui.ScreenCentreOf(page->GetLetterView(404)->GetNode());
        if (!a || !b) return;
        Begin(*a, *b);
    }
    static game::MainPlayPage* PlayPage() {
        return game::UIMgr::Inst ? game::UIMgr::Inst->GetPage<game::MainPlayPage>(game::UIType::MainPlay, true)
                                 : nullptr;
    }
};

void DragFrames(benchmark::State& state, std::unique_ptr<engine::Renderer> renderer) {
    bench::DragFrames<DraggingGame>(state, std::move(renderer), DraggingGame::FramesPerSweep);
}

void BM_PlayFrameDraggingAcrossTiles(benchmark::State& state) {
    DragFrames(state, bench::RecordedScreen());
}
BENCHMARK(BM_PlayFrameDraggingAcrossTiles)->Unit(benchmark::kMillisecond);

void BM_PlayFrameDraggingAcrossTilesRasterised(benchmark::State& state) {
    DragFrames(state, bench::SoftwareScreen());
}
BENCHMARK(BM_PlayFrameDraggingAcrossTilesRasterised)->Unit(benchmark::kMillisecond);

void BM_EmptySceneFrame(benchmark::State& state) {
    bench::EmptySceneFrames(state, bench::RecordedScreen());
}
BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kMillisecond);

// A frame of play with a drag crossing tiles: under 1 ms of CPU, its drawing recorded, and no allocation;
// its time is printed against the empty scene's. Rasterised by the software renderer it still allocates
// nothing.
WS_BENCH_GOAL("BM_PlayFrameDraggingAcrossTiles", "BM_EmptySceneFrame", 0, 1, 0, 1.0);
WS_BENCH_GOAL("BM_PlayFrameDraggingAcrossTilesRasterised", "BM_EmptySceneFrame", 0, 1, 0);

}  // namespace
