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

// Frames from one end of the word to the other.
constexpr int FramesPerSweep = 16;

struct DraggingGame {
    game::test::InProcessGame game;
    engine::Vec2 from{}, to{};
    bool ready = false;
    int frame = 0;
    size_t lastRun = 0;
    long long crossings = 0;  // frames in which the run changed length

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
        PanelView* panel = Panel();
        auto* page = UIMgr::Inst ? UIMgr::Inst->GetPage<JourneyPlayPage>(UIType::JourneyPlay, true) : nullptr;
        JourneyDataMgr* journey = DataMgr::Inst ? DataMgr::Inst->JourneyDataMgr.get() : nullptr;
        if (!panel || !page || !journey || !journey->RestoreData().Config) return;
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
        from = *a;
        to = *b;
        game.player->Input().PushPointer(engine::PointerPhase::Down, from);
        game.Frame();
        // A few sweeps first: every tile's press tween and every text's buffers exist before timing starts.
        for (int i = 0; i < 8 * FramesPerSweep; ++i) Frame();
        ready = panel->IsSelecting() && !panel->ConnectableCells().empty();
        crossings = 0;
    }
    static game::PanelView* Panel() {
        auto* page = game::UIMgr::Inst
                         ? game::UIMgr::Inst->GetPage<game::JourneyPlayPage>(game::UIType::JourneyPlay, true)
                         : nullptr;
        return page ? page->GetPanelView() : nullptr;
    }
    // One frame of the held drag: the finger a step further along the word, turning at either end.
    void Frame() {
        const int step = frame++ % (2 * FramesPerSweep);
        const int along = step <= FramesPerSweep ? step : 2 * FramesPerSweep - step;
        game.player->Input().PushPointer(engine::PointerPhase::Move,
                                         engine::Vec2::Lerp(from, to, float(along) / float(FramesPerSweep)));
        game.Frame();
        if (game::PanelView* panel = Panel()) {
            const size_t run = panel->ConnectableCells().size();
            crossings += run != lastRun;
            lastRun = run;
        }
    }
};

void DragFrames(benchmark::State& state, std::unique_ptr<engine::Renderer> renderer) {
    bench::DragFrames<DraggingGame>(state, std::move(renderer), FramesPerSweep);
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
