// Frames of the journey play screen with a finger dragging over the board, against frames of an empty UI
// scene in the same run. The game is booted headless as a returning player past main level 18 in the journey
// group, and the week's first level (a Crumbs level) started by the journey flow and settled; a press is held
// on the first tile of its first answer, and the finger then sweeps along the answer's tiles and back without
// lifting, so the run grows and shrinks by a tile every few frames. One iteration is one frame, which must
// make no allocation however many tiles the finger crosses.
//
// The frame is drawn as the window draws it: recorded (meshes, glyphs, screen vertices, the comparison with
// the frame before) and handed to a renderer. BM_JourneyFrameDraggingAcrossTiles hands it to a renderer that
// keeps no pixels: the frame's own work, under 1 ms of CPU. ...Rasterised hands it to the software renderer
// that screenshots use, whose pixel filling (SDL's, on the CPU, at 1080 x 1920) is shown, with no limit: a
// window has a GPU for that.
#include <cstdlib>
#include <memory>

#include "bench/support/Bench.h"
#include "bench/support/DragSweep.h"
#include "bench/support/Frames.h"
#include "core/data/DataMgr.h"
#include "core/store/StoreRoot.h"
#include "engine/loop/Player.h"
#include "engine/ui/UISystem.h"
#include "journey/JourneyDataMgr.h"
#include "journey/JourneyHandler.h"
#include "journey/pages/JourneyPlayPage.h"
#include "play/views/LetterView.h"
#include "play/views/PanelView.h"
#include "tests/e2e/InProcessGame.h"
#include "ui/shell/UIMgr.h"

namespace {

struct DraggingGame : bench::DragSweep<DraggingGame> {
    // Frames from one end of the word to the other.
    static constexpr int FramesPerSweep = 16;

    DraggingGame() {
        using namespace game;
        engine::UISystem::Of(*game.player).SetRenderer(bench::RecordedScreen());
        bench::StopRecordingSound();
        // Start-up as a returning player at home, then the week's first level open, its entrance over.
        if (!game.ReachHome([](StoreRoot& root) {
                root.Play->LevelIndex = 25;
                root.Play->HasShowNewbieLast = true;
                root.Journey->IsJourneyUnlock = true;
            }))
            return;
        JourneyHandler::TryStartGameMode();
        for (int i = 0; i < 300; ++i) game.Frame();
        JourneyPlayPage* page = PlayPage();
        JourneyDataMgr* journey = DataMgr::Inst ? DataMgr::Inst->JourneyDataMgr.get() : nullptr;
        if (!Panel() || !page || !journey || !journey->RestoreData().Config) return;
        const JourneyWordData* word =
            journey->GridData.GetWordDataDic().Find(journey->RestoreData().Config->answers.front());
        if (!word || word->LetterIdList.size() < 2) return;
        LetterView* first = page->GetLetterView(word->LetterIdList.front());
        LetterView* last = page->GetLetterView(word->LetterIdList.back());
        if (!first || !last) return;
        auto& ui = engine::UISystem::Of(*game.player);
        auto a = ui.ScreenCentreOf(first->GetNode());
        auto b = ui.ScreenCentreOf(last->GetNode());
        if (!a || !b) return;
        Begin(*a, *b);
    }
    static game::JourneyPlayPage* PlayPage() {
        return game::UIMgr::Inst ? game::UIMgr::Inst->GetPage<game::JourneyPlayPage>(game::UIType::JourneyPlay, true)
                                 : nullptr;
    }
};

void DragFrames(benchmark::State& state, std::unique_ptr<engine::Renderer> renderer) {
    bench::DragFrames<DraggingGame>(state, std::move(renderer), DraggingGame::FramesPerSweep);
}

void BM_JourneyFrameDraggingAcrossTiles(benchmark::State& state) {
    DragFrames(state, bench::RecordedScreen());
}
BENCHMARK(BM_JourneyFrameDraggingAcrossTiles)->Unit(benchmark::kMillisecond);

void BM_JourneyFrameDraggingAcrossTilesRasterised(benchmark::State& state) {
    DragFrames(state, bench::SoftwareScreen());
}
BENCHMARK(BM_JourneyFrameDraggingAcrossTilesRasterised)->Unit(benchmark::kMillisecond);

void BM_EmptySceneFrame(benchmark::State& state) {
    bench::EmptySceneFrames(state, bench::RecordedScreen());
}
BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kMillisecond);

// A frame of a journey level with a drag crossing tiles: under 1 ms of CPU, its drawing recorded, and no allocation;
// its time is printed against the empty scene's. Rasterised by the software renderer it still allocates
// nothing.
WS_BENCH_GOAL("BM_JourneyFrameDraggingAcrossTiles", "BM_EmptySceneFrame", 0, 1, 0, 1.0);
WS_BENCH_GOAL("BM_JourneyFrameDraggingAcrossTilesRasterised", "BM_EmptySceneFrame", 0, 1, 0);

}  // namespace
