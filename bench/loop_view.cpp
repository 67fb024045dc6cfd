// A 1,000-item loop view (a row view: background, label, icon) scrolled for 600 frames of the whole player
// frame (list step, layout, draw list, null renderer), against a plain loop that moves the same number of
// row views by hand on the same screen. Heap allocations are counted over the steady frames: a scroll frame
// should make none.
#include <string>
#include <vector>

#include "bench/support/Bench.h"
#include "engine/loop/Player.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "ui/framework/VerticalLoopView.h"

namespace {

using engine::Vec2;

constexpr int kItems = 1000;
constexpr int kFrames = 600;
constexpr float kStep = 37.5f;  // units a frame: 22,500 over the run, a third of a row a frame

struct Row {
    engine::Node* node = nullptr;
    engine::Text* label = nullptr;
};

struct Screen {
    engine::Player player;
    engine::Node* canvas = nullptr;
    engine::Node* listNode = nullptr;
    engine::RectTransform* content = nullptr;
    std::vector<std::string> labels;

    Screen() {
        using namespace engine;
        canvas = UISystem::Of(player).CreateStandardScene();
        UISystem::Of(player).SetRenderer(std::make_unique<NullRenderer>(1080, 1920));
        auto* rect = (listNode = canvas->CreateChild("List"))->AddComponent<RectTransform>();
        rect->SetSizeDelta({600, 1000});
        Node* c = listNode->CreateChild("Content");
        content = c->AddComponent<RectTransform>();
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 0});
        for (int i = 0; i < kItems; ++i) labels.push_back("Word " + std::to_string(i));
    }
    Row MakeRow(engine::Node* parent) {
        using namespace engine;
        Node* row = parent->CreateChild("Row");
        row->AddComponent<RectTransform>()->SetSizeDelta({600, 100});
        row->AddComponent<Image>()->color = {0.9f, 0.9f, 1, 1};
        Node* label = row->CreateChild("Label");
        label->AddComponent<RectTransform>()->SetSizeDelta({400, 90});
        auto* text = label->AddComponent<Text>();
        text->fontSize = 40;
        text->alignment = TextAnchor::MiddleCenter;
        text->text = labels[0];
        Node* icon = row->CreateChild("Icon");
        auto* irt = icon->AddComponent<RectTransform>();
        irt->SetSizeDelta({60, 60});
        irt->SetAnchoredPosition({-250, 0});
        icon->AddComponent<Image>()->color = {1, 0.8f, 0.2f, 1};
        return {row, text};
    }
    void Frame() { player.RunFrame(1.0f / 60); }
};

void Report(benchmark::State& state, long long allocations, long long frames, int views) {
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["views"] = views;
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

void BM_LoopViewScroll(benchmark::State& state) {
    Screen screen;
    std::vector<Row> rows;
    auto* list = screen.listNode->AddComponent<game::VerticalLoopView>();
    list->Viewport = screen.listNode->GetComponent<engine::RectTransform>();
    list->Content = screen.content;
    list->ItemSize = {600, 100};
    list->Initialize(
        kItems, 0,
        [&](int) {
            rows.push_back(screen.MakeRow(screen.canvas));
            return game::LoopViewItem(rows.back().node, static_cast<int>(rows.size() - 1));
        },
        nullptr,
        [&](int index, const game::LoopViewItem& item) {
            rows[static_cast<size_t>(item.ParamAs<int>())].label->text = screen.labels[static_cast<size_t>(index)];
        });
    // Warm up: one pass down the list, so every label's text and mesh buffers have grown to size.
    for (float y = 0; y < kItems * 100.0f; y += kStep) {
        list->SetContentAnchoredPosition({0, y});
        screen.Frame();
    }
    long long allocations = 0, frames = 0;
    for (auto _ : state) {
        const long long before = static_cast<long long>(bench::Allocations());
        for (int f = 0; f < kFrames; ++f) {
            list->SetContentAnchoredPosition({0, kStep * static_cast<float>(f)});
            screen.Frame();
        }
        allocations += static_cast<long long>(bench::Allocations()) - before;
        frames += kFrames;
    }
    Report(state, allocations, frames, list->ViewItemCount());
}
BENCHMARK(BM_LoopViewScroll)->Unit(benchmark::kMillisecond);

// The same screen and row views, moved by hand: every row view is placed each frame and relabelled when
// its row changes, with no list in between.
void BM_PlainRowsScroll(benchmark::State& state) {
    Screen screen;
    const int window = 11;
    std::vector<Row> rows;
    std::vector<int> shown(window, -1);
    for (int i = 0; i < window; ++i) {
        rows.push_back(screen.MakeRow(screen.content->GetNode()));
        auto* rt = rows.back().node->GetComponent<engine::RectTransform>();
        rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    }
    auto place = [&](float y) {
        const int first = static_cast<int>(y / 100);
        for (int i = 0; i < window; ++i) {
            const int index = first + i;
            if (index >= kItems) break;
            auto* rt = rows[static_cast<size_t>(index % window)].node->GetComponent<engine::RectTransform>();
            rt->SetAnchoredPosition({0, -100.0f * static_cast<float>(index) - 50 + y});
            if (shown[static_cast<size_t>(index % window)] != index) {
                shown[static_cast<size_t>(index % window)] = index;
                rows[static_cast<size_t>(index % window)].label->text = screen.labels[static_cast<size_t>(index)];
            }
        }
    };
    for (float y = 0; y < kItems * 100.0f - 1000; y += kStep) {
        place(y);
        screen.Frame();
    }
    long long allocations = 0, frames = 0;
    for (auto _ : state) {
        const long long before = static_cast<long long>(bench::Allocations());
        for (int f = 0; f < kFrames; ++f) {
            place(kStep * static_cast<float>(f));
            screen.Frame();
        }
        allocations += static_cast<long long>(bench::Allocations()) - before;
        frames += kFrames;
    }
    Report(state, allocations, frames, window);
}
BENCHMARK(BM_PlainRowsScroll)->Unit(benchmark::kMillisecond);
WS_BENCH_GOAL("BM_LoopViewScroll", "BM_PlainRowsScroll", 1.5, 1, 0);

}  // namespace
