#pragma once
// What the frame benchmarks share: the screens a frame is handed to, the silent sound they play with, and
// the frame of an empty UI scene their games are measured against.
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

}  // namespace bench
