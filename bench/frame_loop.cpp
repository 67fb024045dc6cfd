// One frame of a scene of 1,000 nodes, each with a component whose Update does nothing, against a plain
// loop of virtual calls over 1,000 heap objects: the gap is what the frame loop itself costs.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/loop/Player.h"

namespace {

int g_sink = 0;

class Empty : public engine::Component {
    ENGINE_COMPONENT(Empty)
public:
    void Update() override { benchmark::DoNotOptimize(g_sink); }
};

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};
struct Plain : PlainBase {
    void Update() override { benchmark::DoNotOptimize(g_sink); }
};

void BM_FrameOf1000Nodes(benchmark::State& state) {
    engine::Player player;
    engine::Node* root = player.GetScene().CreateNode("root");
    for (int i = 0; i < 1000; ++i) root->CreateChild("n")->AddComponent<Empty>();
    player.RunFrame(1 / 60.0f);  // Start calls out of the way
    for (auto _ : state) player.RunFrame(1 / 60.0f);
}
BENCHMARK(BM_FrameOf1000Nodes);

void BM_PlainLoopOf1000Objects(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> objects;
    for (int i = 0; i < 1000; ++i) objects.push_back(std::make_unique<Plain>());
    for (auto _ : state)
        for (auto& o : objects) o->Update();
}
BENCHMARK(BM_PlainLoopOf1000Objects);

}  // namespace
