// Frames of the journey map scrolling through its recycling scroll view, against frames of the same map whose
// shown cell views are moved by a plain loop, in the same run. The game is booted headless as a returning
// player past main level 18 in the journey group, and the week's map opened from home and settled. The map
// then scrolls up and down its whole length, 600 frames each way, so cells leave and come back every few
// frames: their views go to their pools and are handed out again, their nodes redrawn. One iteration is one
// frame, which must make no allocation however many cells it recycles.
//
// The floor leaves the scroll view off and moves the views that were shown by the same step themselves, so
// the ratio is what the scroll view's bookkeeping (visible range, pools, the delegate, node redraws) adds to
// a frame that moves the same views.
#include <algorithm>
#include <memory>
#include <vector>

#include "bench/support/Bench.h"
#include "bench/support/Frames.h"
#include "core/data/DataMgr.h"
#include "core/store/StoreRoot.h"
#include "engine/loop/Player.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingScrollView.h"
#include "engine/ui/UISystem.h"
#include "journey/pages/JourneyPage.h"
#include "meta/home/HomeViewMgr.h"
#include "tests/e2e/InProcessGame.h"
#include "ui/shell/UIMgr.h"

namespace {

// Frames from one end of the map to the other.
constexpr int FramesPerSweep = 600;

struct MapGame {
    game::test::InProcessGame game;
    engine::RecyclingScrollView* scroller = nullptr;
    bool ready = false;
    int frame = 0;

    MapGame() {
        using namespace game;
        engine::UISystem::Of(*game.player).SetRenderer(bench::RecordedScreen());
        bench::StopRecordingSound();
        if (!game.ReachHome([](StoreRoot& root) {
                root.Play->LevelIndex = 25;
                root.Play->HasShowNewbieLast = true;
                root.Journey->IsJourneyUnlock = true;
            }))
            return;
        if (!DataMgr::Inst || !DataMgr::Inst->HomeViewMgr) return;
        DataMgr::Inst->HomeViewMgr->GameExit(HomeType::Journey);
        for (int i = 0; i < 300; ++i) game.Frame();
        auto* page = UIMgr::Inst ? UIMgr::Inst->GetPage<JourneyPage>(UIType::Journey, true) : nullptr;
        scroller = page ? page->Scroller() : nullptr;
        if (!scroller || scroller->ScrollSize() <= 0) return;
        // Two whole sweeps first: every cell kind's views, texts and chest looks exist before timing starts.
        for (int i = 0; i < 4 * FramesPerSweep; ++i) Frame();
        ready = true;
    }
    // One frame of the sweep: the map a step further, turning at either end.
    void Frame() {
        const int step = frame++ % (2 * FramesPerSweep);
        const int along = step <= FramesPerSweep ? step : 2 * FramesPerSweep - step;
        scroller->SetScrollPosition(scroller->ScrollSize() * float(along) / float(FramesPerSweep));
        game.Frame();
    }
};

void BM_JourneyMapScrollFrame(benchmark::State& state) {
    MapGame& map = bench::BootedOnce<MapGame>();
    if (!map.ready) {
        state.SkipWithError("the map did not open");
        return;
    }
    const int createdBefore = map.scroller->CreatedViewCount();
    {
        bench::AllocationCounter allocs(state);
        for (auto _ : state) map.Frame();
    }
    state.counters["views_made"] = double(map.scroller->CreatedViewCount() - createdBefore);
    state.counters["cells"] = double(map.scroller->NumberOfCells());
}
BENCHMARK(BM_JourneyMapScrollFrame)->Unit(benchmark::kMillisecond);

void BM_PlainLoopMovingTheSameViews(benchmark::State& state) {
    MapGame& map = bench::BootedOnce<MapGame>();
    if (!map.ready) {
        state.SkipWithError("the map did not open");
        return;
    }
    std::vector<engine::RectTransform*> views;
    map.scroller->ForEachActiveCellView(
        [&](engine::RecyclingCellView& v) { views.push_back(v.GetNode()->GetComponent<engine::RectTransform>()); });
    map.scroller->SetEnabled(false);
    // The same step per frame as the sweep, there and back.
    const float step = map.scroller->ScrollSize() / float(FramesPerSweep);
    int frame = 0;
    {
        bench::AllocationCounter allocs(state);
        for (auto _ : state) {
            const float dy = (frame++ / FramesPerSweep) % 2 == 0 ? step : -step;
            for (engine::RectTransform* rt : views) {
                const engine::Vec2 at = rt->anchoredPosition();
                rt->SetAnchoredPosition({at.x, at.y + dy});
            }
            map.game.Frame();
        }
    }
    map.scroller->SetEnabled(true);
    state.counters["views"] = double(views.size());
}
BENCHMARK(BM_PlainLoopMovingTheSameViews)->Unit(benchmark::kMillisecond);

// A scrolling frame of the map: at most twice the frame that moves the same views by hand, under 1 ms of CPU,
// and no allocation.
WS_BENCH_GOAL("BM_JourneyMapScrollFrame", "BM_PlainLoopMovingTheSameViews", 2.0, 1, 0, 1.0);

}  // namespace
