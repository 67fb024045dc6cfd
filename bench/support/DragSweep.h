#pragma once
// The held drag of the play-screen frame benchmarks: a booted game whose finger, pressed on one tile, sweeps to
// another and back without lifting, so the board's run grows and shrinks by a tile every few frames.
#include <cstddef>

#include "engine/loop/Player.h"
#include "play/views/PanelView.h"
#include "tests/e2e/InProcessGame.h"

namespace bench {

// `Game` derives from this and gives `static PlayPage()` (the page that owns the board) and
// `static constexpr int FramesPerSweep` (frames from one end of the sweep to the other).
template <class Game>
struct DragSweep {
    game::test::InProcessGame game;
    engine::Vec2 from{}, to{};
    bool ready = false;
    int frame = 0;
    size_t lastRun = 0;
    long long crossings = 0;  // frames in which the run changed length

    static game::PanelView* Panel() {
        auto* page = Game::PlayPage();
        return page ? page->GetPanelView() : nullptr;
    }
    // Presses at `a` and sweeps to `b` and back a few times first, so every tile's press tween and every text's
    // buffers exist before timing starts; `ready` says the drag holds a run.
    void Begin(engine::Vec2 a, engine::Vec2 b) {
        from = a;
        to = b;
        game.player->Input().PushPointer(engine::PointerPhase::Down, from);
        game.Frame();
        for (int i = 0; i < 8 * Game::FramesPerSweep; ++i) Frame();
        game::PanelView* panel = Panel();
        ready = panel && panel->IsSelecting() && !panel->ConnectableCells().empty();
        crossings = 0;
    }
    // One frame of the held drag: the finger a step further along the word, turning at either end.
    void Frame() {
        constexpr int n = Game::FramesPerSweep;
        const int step = frame++ % (2 * n);
        const int along = step <= n ? step : 2 * n - step;
        game.player->Input().PushPointer(engine::PointerPhase::Move,
                                         engine::Vec2::Lerp(from, to, float(along) / float(n)));
        game.Frame();
        if (game::PanelView* panel = Panel()) {
            const size_t run = panel->ConnectableCells().size();
            crossings += run != lastRun;
            lastRun = run;
        }
    }
};

}  // namespace bench
