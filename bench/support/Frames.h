#pragma once
// What the frame benchmarks share: the screens a frame is handed to, the silent sound they play with, the
// frame of an empty UI scene their games are measured against, and the frames of a held drag.
#include <cstdlib>
#include <memory>

#include "bench/support/Bench.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/loop/Player.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/UISystem.h"

namespace bench {

// The software renderer that screenshots use, at the reference size: pixels filled on the CPU.
inline std::unique_ptr<engine::Renderer> SoftwareScreen() {
    return engine::SdlRenderer::Software(1080, 1920);
}
// A renderer that keeps no pixels: the frame is still recorded and compared, as the window does.
inline std::unique_ptr<engine::Renderer> RecordedScreen() {
    return std::make_unique<engine::NullRenderer>(1080, 1920);
}

// Silent sound keeps no record of its requests: the record is the tests' and would be all that allocates.
inline void StopRecordingSound() {
    if (auto* null = engine::AudioSystem::Null()) null->SetRecording(false);
}

// Frames of an empty standard UI scene handed to `screen`, settled first; one iteration is one frame.
inline void EmptySceneFrames(benchmark::State& state, std::unique_ptr<engine::Renderer> screen) {
    engine::Player player;
    engine::UISystem& ui = engine::UISystem::Of(player);
    ui.CreateStandardScene();
    ui.SetRenderer(std::move(screen));
    for (int i = 0; i < 60; ++i) player.RunFrame(1 / 60.0f);
    AllocationCounter allocs(state);
    for (auto _ : state) player.RunFrame(1 / 60.0f);
}

// A game booted once for the program: a benchmark function runs several times.
template <class Game>
Game& BootedOnce() {
    static Game* game = new Game();
    static const int registered = std::atexit([] { delete game; });
    (void)registered;
    return *game;
}

// Frames of a game whose finger holds a drag over its board, handed to `renderer`; one iteration is one frame.
// `Game` is booted once and has `ready` (the drag holds), `game` (the in-process game), `Frame()` (one frame
// of the sweep, counting tile crossings in `crossings`) and a static `Panel()`; a sweep there and back takes
// `framesPerSweep` frames each way.
template <class Game>
void DragFrames(benchmark::State& state, std::unique_ptr<engine::Renderer> renderer, int framesPerSweep) {
    Game& game = BootedOnce<Game>();
    if (!game.ready) {
        state.SkipWithError("the drag did not start on the board");
        return;
    }
    engine::UISystem& ui = engine::UISystem::Of(*game.game.player);
    ui.SetRenderer(std::move(renderer));
    for (int i = 0; i < 2 * framesPerSweep; ++i) game.Frame();  // a sweep with this renderer first
    const long long crossedBefore = game.crossings;
    const unsigned long long drawnBefore = ui.FramesDrawn();
    {
        AllocationCounter allocs(state);
        for (auto _ : state) game.Frame();
    }
    const double crossed = double(game.crossings - crossedBefore);
    state.counters["tiles_crossed"] = crossed;
    state.counters["crossed_per_frame"] = crossed / double(state.iterations());
    state.counters["drawn_per_frame"] = double(ui.FramesDrawn() - drawnBefore) / double(state.iterations());
    state.counters["still_dragging"] = Game::Panel() && Game::Panel()->IsSelecting() ? 1 : 0;
    state.counters["components"] = double(game.game.player->GetScene().ComponentCount());
    ui.SetRenderer(RecordedScreen());
}

}  // namespace bench
