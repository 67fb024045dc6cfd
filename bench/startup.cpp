// Start-up: the whole game booted headless as a returning player, from its first frame to the first frame
// drawn with pictures on it (the loading page), against decoding just the pictures that frame shows, in the
// same run. Most of a start that shows one page is that page's pictures; the goal is that it decodes little
// else first: at most 1.3 times the floor. The pictures' names and bytes are found once, from a boot before the
// timing: every loose picture file and every bundle entry that names a texture the first frame drew.
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench/support/Bench.h"
#include "engine/assets/BundleFile.h"
#include "engine/io/Files.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/UISystem.h"
#include "tests/e2e/InProcessGame.h"

namespace {

constexpr int MaxFrames = 600;

// The textures a drawn frame shows, by name (white, untextured drawing, left out).
std::set<std::string> PicturesOf(engine::UISystem& ui) {
    std::set<std::string> names;
    for (const engine::DrawItem& item : ui.DrawList())
        if (item.graphic)
            if (const engine::Texture* t = item.graphic->mainTexture(); t && t != engine::Texture::White().get())
                names.insert(t->name);
    return names;
}

void TouchPictures(engine::UISystem& ui) {
    for (const engine::DrawItem& item : ui.DrawList())
        if (item.graphic)
            if (const engine::Texture* t = item.graphic->mainTexture()) benchmark::DoNotOptimize(t->Pixels().data());
}

// Boots a game in `saveDir` (a returning player's save once a first boot wrote one) and runs it to the first
// frame drawn with pictures; the frames it took, or -1.
// The game's teardown is left out of the timing when `state` is given.
int BootToFirstPictures(const std::string& saveDir, std::set<std::string>* pictures = nullptr,
                        benchmark::State* state = nullptr) {
    auto game = std::make_unique<game::test::InProcessGame>(engine::DateTime::FromParts(2026, 4, 10, 10, 0, 0), nullptr,
                                                            saveDir);
    engine::UISystem& ui = engine::UISystem::Of(*game->player);
    ui.SetRenderer(std::make_unique<engine::NullRenderer>(1080, 1920));
    int found = -1;
    for (int frame = 1; frame <= MaxFrames && found < 0; ++frame) {
        game->Frame();
        if (ui.FramesDrawn() == 0) continue;
        std::set<std::string> shown = PicturesOf(ui);
        if (shown.empty()) continue;
        // A window's renderer uploads what the frame shows: pictures kept encoded until then are decoded.
        TouchPictures(ui);
        if (pictures) *pictures = std::move(shown);
        found = frame;
    }
    if (state) state->PauseTiming();
    game.reset();
    if (state) state->ResumeTiming();
    return found;
}

struct Start {
    std::string saveDir;
    std::set<std::string> pictures;
    std::vector<std::string> bytes;  // the pictures' encoded bytes, as the bundles hold them
    bool ready = false;

    Start() {
        char tmpl[] = "/tmp/ws-bench-start-XXXXXX";
        saveDir = mkdtemp(tmpl);
        {
            // A first run leaves a save: the timed starts are a returning player's.
            game::test::InProcessGame first(engine::DateTime::FromParts(2026, 4, 10, 10, 0, 0), nullptr, saveDir);
            first.Run(15);
        }
        if (BootToFirstPictures(saveDir, &pictures) < 0) return;
        // Loose pictures are named by their file, packed ones by their path in a bundle.
        for (const std::string& name : pictures)
            if (auto data = engine::Files::ReadAll(name)) bytes.push_back(std::move(*data));
        const std::string bundles = std::string(WS_DATA_DIR) + "/AssetBundle";
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(bundles, ec)) {
            auto file = engine::BundleFile::Open(entry.path().string());
            if (!file) continue;
            for (const auto& e : file->Entries())
                if (pictures.count(std::string(e.path)))
                    if (auto data = file->Data(e.path)) bytes.push_back(std::move(*data));
        }
        ready = !bytes.empty();
    }
    ~Start() {
        std::error_code ec;
        std::filesystem::remove_all(saveDir, ec);
    }
};

Start& TheStart() {
    static Start start;
    return start;
}

void BM_BootToFirstDrawnFrame(benchmark::State& state) {
    Start& start = TheStart();
    if (!start.ready) {
        state.SkipWithError("no first frame with pictures, or its pictures are in no bundle");
        return;
    }
    int frames = 0;
    for (auto _ : state) frames = BootToFirstPictures(start.saveDir, nullptr, &state);
    state.counters["frames"] = frames;
    state.counters["pictures"] = double(start.pictures.size());
}
BENCHMARK(BM_BootToFirstDrawnFrame)->Unit(benchmark::kMillisecond);

void BM_DecodeFirstFramePictures(benchmark::State& state) {
    Start& start = TheStart();
    if (!start.ready) {
        state.SkipWithError("no first frame with pictures, or its pictures are in no bundle");
        return;
    }
    for (auto _ : state)
        for (const std::string& b : start.bytes)
            benchmark::DoNotOptimize(engine::Texture::LoadMemory(b.data(), b.size()));
    state.counters["pictures"] = double(start.bytes.size());
}
BENCHMARK(BM_DecodeFirstFramePictures)->Unit(benchmark::kMillisecond);
WS_BENCH_GOAL("BM_BootToFirstDrawnFrame", "BM_DecodeFirstFramePictures", 1.3);

}  // namespace
