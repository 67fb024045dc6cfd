// Layout and drawing, through the software renderer that screenshots use, of a screen of 300 UI nodes with
// 100 text labels in layout groups: once with every label changed (texts re-laid out, meshes and groups
// rebuilt, the screen drawn again) and once unchanged. The clean frame is the steady state of a page: under
// 1 ms of CPU, no allocation, a small fraction of the dirty one.

#include <memory>
#include <string>
#include <vector>

#include "bench/support/Bench.h"
#include "engine/loop/Player.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace {

struct Screen {
    engine::Player player;
    std::unique_ptr<engine::Renderer> renderer = engine::SdlRenderer::Software(1080, 1920);
    std::vector<engine::Text*> labels;

    Screen() {
        using namespace engine;
        Node* canvas = UISystem::Of(player).CreateStandardScene();
        // 10 columns of 10 rows; a row is a background image, a label and an icon: 300 nodes.
        for (int c = 0; c < 10; ++c) {
            Node* column = canvas->CreateChild("Column " + std::to_string(c));
            auto* rt = column->AddComponent<RectTransform>();
            rt->SetSizeDelta({100, 1800});
            rt->SetAnchoredPosition({-495.0f + 110 * c, 0});
            auto* group = column->AddComponent<VerticalLayoutGroup>();
            group->spacing = 8;
            group->childForceExpandHeight = false;
            for (int r = 0; r < 10; ++r) {
                Node* row = column->CreateChild("Row " + std::to_string(r));
                row->AddComponent<RectTransform>();
                row->AddComponent<Image>()->color = {0.9f, 0.9f, 1, 1};
                row->AddComponent<LayoutElement>()->preferredHeight = 160;
                Node* label = row->CreateChild("Label");
                label->AddComponent<RectTransform>()->Stretch();
                auto* text = label->AddComponent<Text>();
                text->fontSize = 36;
                text->alignment = TextAnchor::MiddleCenter;
                text->text = "WORD" + std::to_string(c * 10 + r);
                labels.push_back(text);
                Node* icon = row->CreateChild("Icon");
                auto* irt = icon->AddComponent<RectTransform>();
                irt->SetSizeDelta({24, 24});
                icon->AddComponent<Image>()->color = {1, 0.8f, 0.2f, 1};
            }
        }
        Frame();
    }
    void Frame() {
        engine::UISystem& ui = engine::UISystem::Of(player);
        ui.RunLayout();
        ui.Collect();
        ui.Present(*renderer);
    }
};

void BM_UiFrameDirty(benchmark::State& state) {
    Screen screen;
    int flip = 0;
    {
        bench::AllocationCounter allocs(state);
        for (auto _ : state) {
            flip ^= 1;
            for (size_t i = 0; i < screen.labels.size(); ++i)
                screen.labels[i]->text = (flip ? "GRACE " : "MERCY ") + std::to_string(i);
            screen.Frame();
        }
    }
    state.counters["draws"] = screen.renderer->Stats().drawCalls;
    state.counters["drawn"] = double(engine::UISystem::Of(screen.player).FramesDrawn());
}
BENCHMARK(BM_UiFrameDirty)->Unit(benchmark::kMicrosecond);

void BM_UiFrameClean(benchmark::State& state) {
    Screen screen;
    // The frame after the first still settles the layout groups; the steady state begins after it.
    screen.Frame();
    {
        bench::AllocationCounter allocs(state);
        for (auto _ : state) screen.Frame();
    }
    state.counters["draws"] = screen.renderer->Stats().drawCalls;
    state.counters["drawn"] = double(engine::UISystem::Of(screen.player).FramesDrawn());
}
BENCHMARK(BM_UiFrameClean)->Unit(benchmark::kMicrosecond);
// The clean frame against the dirty one: a steady page costs a small fraction and allocates nothing.
WS_BENCH_GOAL("BM_UiFrameClean", "BM_UiFrameDirty", 0, 1, 0, 1.0);

}  // namespace
