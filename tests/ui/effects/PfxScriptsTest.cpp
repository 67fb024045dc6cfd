// The effect scripts on their shipped templates, at fixed frame times: coin shares and when the callbacks
// run, hint arrivals, the reward pop's rise, the crumbs' colours, and that every template builds cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "core/Messager.h"
#include "engine/base/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystemRenderer.h"
#include "engine/ui/Canvas.h"
#include "play/effects/CrumbsFadePfx.h"
#include "play/effects/CrumbsFlyPfx.h"
#include "play/model/PlayDefine.h"
#include "tests/support/EffectStage.h"
#include "ui/effects/CoinFly2Pfx.h"
#include "ui/effects/CoinFlyPfx.h"
#include "ui/effects/CommonRewardPfx.h"
#include "ui/effects/HintFlyPfx.h"
#include "ui/effects/PfxDefine.h"
#include "ui/effects/PropFlyPfx.h"
#include "ui/effects/SelectAnswerPfx.h"

namespace game {
namespace {

using engine::Vec3;
using test::EffectStage;

// Shows effects through the manager, picks the script component off the newest node of a layer and
// checks its fields after a counted number of 1/60 s frames. What leaves an effect is seen through
// messages: coin shares are listed in landing order and arrived hints are counted. Most tests use
// Show, which also enters the effect; the later ones call CreatePfx, so they can look at or change
// the effect before its enter hook, and then recycle it with the same request info. The last two
// walk the whole catalogue and pass over templates that cannot be read from disk.
struct PfxScriptsTest : ::testing::Test {
    engine::Player player;
    std::unique_ptr<EffectStage> stage;
    std::vector<int> coins;
    int hints = 0;

    void SetUp() override {
        stage = std::make_unique<EffectStage>(player);
        Messager::Add(MessageCmd::AddCoin, Action<int>([this](const int& n) { coins.push_back(n); }));
        Messager::Add(MessageCmd::JourneyHintCollect, Action<>([this] { ++hints; }));
    }
    void TearDown() override {
        // Same order as the setup in reverse: the stage first, then the listeners, which captured
        // this fixture.
        stage.reset();
        Messager::Reset();
    }
    PfxMgr& Pfx() { return *stage->pfx; }
    // Requests take world positions, so points given in canvas units are converted here.
    Vec3 At(float x, float y) const { return stage->canvas->TransformPoint({x, y}); }
    // The behaviour of the newest effect on a layer.
    template <class T>
    T* Newest(const BaseUILayer& layer) {
        // A new effect is added as the last child, so call this right after the Show it belongs
        // to, before another effect joins the layer. An empty layer, or a node without a T, gives
        // null.
        engine::Node* node = PfxMgr::LayerNode(layer);
        return node->ChildCount() ? node->Child(node->ChildCount() - 1)->GetComponent<T>() : nullptr;
    }
    // Steps frames until done holds and returns how many it took. The condition is tested before
    // the first step, so one that already holds gives 0; one that never does gives the limit.
    int FramesUntil(const std::function<bool()>& done, int limit = 300) {
        int n = 0;
        while (!done() && n < limit) {
            stage->Frame();
            ++n;
        }
        return n;
    }
};

TEST_F(PfxScriptsTest, CoinsOnTwoCurvesSplitTheCountAndCallBackWhenTheLastLands) {
    stage->CoinCounter();
    struct Case {
        // The remainder goes to the first coins: 12 / 5 is 2 with 2 over, giving 3, 3, 2, 2, 2.
        // With 3 coins the share is 0 with 3 over, and the last two still land and report 0.
        int count;
        std::vector<int> shares;  // in landing order: coin 0 first
    } cases[] = {{12, {3, 3, 2, 2, 2}}, {3, {1, 1, 1, 0, 0}}};
    for (const Case& c : cases) {
        coins.clear();
        int called = 0;
        // The lambda is wrapped by hand because the argument is recognised by its stored type, and
        // a bare lambda has a type of its own.
        Pfx().Show(PfxType::CoinCollect2, At(0, -200), PfxArg(std::function<void()>([&] { ++called; })), c.count, 0, 0,
                   0, 0, PfxMgr::LayerNode(UILayer::Effect), nullptr);
        const int frames = FramesUntil([&] { return called > 0; });
        EXPECT_EQ(coins, c.shares) << c.count;
        EXPECT_EQ(std::accumulate(coins.begin(), coins.end(), 0), c.count);
        EXPECT_NEAR(frames, (0.4 + CoinFly2Pfx::FlyTime) * 60, 1.5) << c.count;
        // Gives the flight time to finish and be parked, so the next case can reuse it, and shows
        // that the callback does not come twice.
        stage->Frames(30);
        EXPECT_EQ(called, 1);
    }
    // The second flight reused the parked one.
    EXPECT_EQ(stage->pfx->loads[PfxDefine::PathOf(PfxType::CoinCollect2)], 1);
}

TEST_F(PfxScriptsTest, CoinsWithSomethingElseThanACallbackStillFly) {
    stage->CoinCounter();
    // A string in the callback's place is passed over: the flight runs and credits as usual, with
    // 7 split as 1 each and 2 over.
    Pfx().Show(PfxType::CoinCollect, At(0, -500), PfxArg(std::string("not a callback")), 7, 0, 0, 0, 0,
               PfxMgr::LayerNode(UILayer::Effect), nullptr);
    stage->Frames(80);
    std::sort(coins.begin(), coins.end());
    EXPECT_EQ(coins, (std::vector<int>{1, 1, 1, 2, 2}));
}

TEST_F(PfxScriptsTest, EveryHintIconArrivesOnceWhateverTheCount) {
    int called = 0;
    // The count of 7 does not change the number of icons: the template has three, each sends one
    // JourneyHintCollect, and the callback runs once for the whole flight.
    Pfx().Show(PfxType::HintFly, At(0, -200), At(-380, 820), Vec3{0.6f, 0.6f, 1}, Vec3{0.8f, 0.8f, 1},
               PfxArg(std::function<void()>([&] { ++called; })), 7, 0, 0, 0, 0);
    auto* fly = Newest<HintFlyPfx>(UILayer::PlayEffect);
    ASSERT_NE(fly, nullptr);
    ASSERT_EQ(fly->hints.size(), 3u);
    // Read before any frame, while the icons still have the scale they start from; 0.8 is the
    // scale at the target.
    EXPECT_FLOAT_EQ(fly->hints[0]->LocalScale().x, 0.6f);
    stage->Frames(60);
    EXPECT_EQ(hints, 3);
    EXPECT_EQ(called, 1);
    for (engine::Node* hint : fly->hints) EXPECT_FALSE(hint->ActiveSelf());  // hidden as each arrived
}

TEST_F(PfxScriptsTest, TheRewardPopRisesByItsScaleOrOneUnit) {
    struct Case {
        // The x of the origin scale serves as the height of the rise in world units; -1 is no
        // usable height and falls back to 1.
        float originX, rise;
    } cases[] = {{-1, 1}, {2.5f, 2.5f}};
    for (const Case& c : cases) {
        PfxInfo info(PfxType::CommonReward);
        info.OriginPos = At(0, 0);
        info.OriginScale = {c.originX, 1, 1};
        info.arg0 = 20;
        info.Parent = PfxMgr::LayerNode(UILayer::PlayEffect);
        Pfx().Show(info);
        auto* pop = Newest<CommonRewardPfx>(UILayer::PlayEffect);
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(pop->count->text, "x20");
        // Taken before the first frame, since the rise is measured from here.
        const float start = pop->scale->Position().y;
        EXPECT_FLOAT_EQ(pop->canvasGroup->alpha, 0);
        stage->Frames(30);  // 0.5 s: grown in
        EXPECT_NEAR(pop->scale->LocalScale().x, 1, 0.01);
        EXPECT_NEAR(pop->canvasGroup->alpha, 1, 0.01);
        EXPECT_TRUE(pop->effect->ActiveSelf());
        // 84 frames in all, still inside the template's life; after it ends the pop could no
        // longer be read.
        stage->Frames(54);  // 1.4 s: risen and faded (the template lasts 1.5 s)
        EXPECT_NEAR(pop->scale->Position().y, start + c.rise, 1e-3);
        EXPECT_NEAR(pop->canvasGroup->alpha, 0, 0.01);
        // 94 frames are about 1.57 s, so this pop is over before the next case asks for the newest
        // one.
        stage->Frames(10);
    }
}

TEST_F(PfxScriptsTest, CrumbsAndLettersShowTheirLetterInTheBoardsColours) {
    Pfx().Show(PfxType::CrumbsFade, At(0, 0), PfxArg(std::string("L")), 0, 0.6f);
    auto* fade = Newest<CrumbsFadePfx>(UILayer::PlayEffect);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->text->text, "L");
    // The letter starts fully transparent but already in its final colour, so the fade changes
    // alpha alone.
    EXPECT_FLOAT_EQ(fade->text->color.a, 0);
    EXPECT_FLOAT_EQ(fade->text->color.r, PlayDefine::NormalColor.r);
    // 35 frames are 0.583 s; one or two more and the effect would be over and its text gone.
    stage->Frames(35);  // just before its 0.6 s are up
    EXPECT_NEAR(fade->text->color.a, 1, 0.01);

    Pfx().Show(PfxType::CrumbsFlyDown, At(-200, 300), At(200, -300), std::string("O"), 0, 0.6f);
    auto* fly = Newest<CrumbsFlyPfx>(UILayer::PlayEffect);
    ASSERT_NE(fly, nullptr);
    // The falling letter starts in the found colour and blends to the normal one on its way, which
    // the red channel shows below.
    EXPECT_EQ(fly->text->color, PlayDefine::FindColor);
    stage->Frames(9);  // 0.15 s: at its biggest
    EXPECT_NEAR(fly->text->GetNode()->LocalScale().x, 1.2f, 0.01);
    stage->Frames(26);  // nearly 0.6 s: down to size, the normal colour, by the box
    EXPECT_NEAR(fly->text->GetNode()->LocalScale().x, 1.0f, 0.01);
    EXPECT_NEAR(fly->text->color.r, PlayDefine::NormalColor.r, 0.01);
    EXPECT_NEAR(fly->GetNode()->Position().y, At(200, -300).y, 0.1);

    Pfx().Show(PfxType::SelectAnswerFly, At(0, 0), At(100, 100), std::string("G"), 0, 0.53333336f);
    EXPECT_EQ(Newest<SelectAnswerPfx>(UILayer::PlayEffect)->text->text, "G");

    // This shortcut uses the same script with a path instead of a straight fall, and takes its
    // duration of 0.5 s from the caller.
    PfxMgr::PlayCrumbsFlyPfx(At(-300, 0), At(300, -200), {1, 1, 1}, "W", 0.5f);
    auto* path = Newest<CrumbsFlyPfx>(UILayer::PlayEffect);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->text->text, "W");
    // The flight recycles its own node, so the end is checked through a handle and not through
    // path.
    engine::Handle<engine::Node> crumb(path->GetNode());
    // 0.25 s is halfway, so the crumb must have left its start. The next 17 frames bring the total
    // to 32, about 0.53 s, past the end.
    stage->Frames(15);
    EXPECT_GT(Vec3::Distance(path->GetNode()->Position(), At(-300, 0)), 0.1f);
    stage->Frames(17);
    EXPECT_EQ(crumb.Get(), nullptr);  // the flight recycles it at its end
}

TEST_F(PfxScriptsTest, APropRewardShowsItsSparklesAfterTheStay) {
    // The 0.3 is the stay before the sparkles, which is 18 frames: after 15 they are still hidden,
    // after 20 they are showing.
    Pfx().Show(PfxType::PropFly, At(0, 0), At(0, 500), PfxArg{}, 3, 1.2f, 0.3f, 0, 0, nullptr,
               PfxMgr::LayerNode(UILayer::DialogHigh));
    auto* prop = Newest<PropFlyPfx>(UILayer::DialogHigh);
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->count->text, "x3");
    EXPECT_FALSE(prop->uiParticles->ActiveSelf());
    stage->Frames(15);
    EXPECT_FALSE(prop->uiParticles->ActiveSelf());
    stage->Frames(5);
    EXPECT_TRUE(prop->uiParticles->ActiveSelf());
}

// The coin burst and the prop reward sort their particles with the page below them, on the UI settings'
// sorting layer (not a fixed one); an effect outside any canvas leaves them as they are.
TEST_F(PfxScriptsTest, FlightParticlesTakeTheSettingsLayerAndTheirCanvasOrder) {
    stage->CoinCounter();
    stage->ui->Settings.SortingLayerName = "Pages";
    engine::Node* page = PfxMgr::LayerNode(UILayer::DialogHigh)->CreateChild("Page");
    page->AddComponent<engine::RectTransform>()->Stretch();
    auto* pageCanvas = page->AddComponent<engine::Canvas>();
    // With its own sorting switched on, the page's canvas is the one whose order the particles
    // should take.
    pageCanvas->overrideSorting = true;
    pageCanvas->sortingOrder = 8123;
    // Created straight in the scene, so there is no canvas above it to take an order from.
    engine::Node* loose = player.GetScene().CreateNode("Loose");

    struct Case {
        PfxType type;
        engine::Node* parent;
        const char* layer;
        int order;
    } cases[] = {{PfxType::CoinCollect, page, "Pages", 8123},
                 {PfxType::PropFly, page, "Pages", 8123},
                 {PfxType::PropFly, loose, "Own", 3}};
    for (const Case& c : cases) {
        PfxInfo info(c.type);
        info.Parent = c.parent;
        // Created without being entered, because the sorting is applied in OnEnter and the test
        // renderer has to be in place before that.
        PfxBehaviour* b = Pfx().CreatePfx(info);
        ASSERT_NE(b, nullptr);
        engine::Node* sorter = nullptr;
        if (auto* coins = dynamic_cast<CoinFlyPfx*>(b)) {
            sorter = b->GetNode()->CreateChild("Burst");
            // The list is replaced by one node made here, so the check does not depend on which
            // particles the template has.
            coins->uiParticlesList = {sorter};
        } else {
            sorter = dynamic_cast<PropFlyPfx*>(b)->uiParticles;
        }
        ASSERT_NE(sorter, nullptr);
        auto* spark = sorter->CreateChild("Spark")->AddComponent<engine::ParticleSystemRenderer>();
        // Start values that differ from the page's, so an untouched renderer can be told from a
        // sorted one.
        spark->sortingLayerName = "Own";
        spark->sortingOrder = 3;
        b->OnEnter(info);
        EXPECT_EQ(spark->sortingLayerName, c.layer) << static_cast<int>(c.type);
        EXPECT_EQ(spark->sortingOrder, c.order) << static_cast<int>(c.type);
        // The info that created the effect also identifies it for recycling; the frame after it
        // completes the removal before the next case.
        Pfx().RecyclePfx(info);
        stage->Frame();
    }
}

// No effect is a still picture: each shipped template moves with particles of its own, alive in its first frames.
TEST_F(PfxScriptsTest, EveryShippedTemplateShowsWithParticlesOfItsOwn) {
    for (const auto& [type, path] : PfxDefine::PfxAssets()) {
        // Reads at most 8 MiB; a catalogue entry whose file cannot be read is skipped, not failed.
        if (!engine::Files::ReadAll(std::string(WS_SOURCE_DIR) + "/assets/" + path, 8u << 20)) continue;
        PfxInfo info(type);
        PfxBehaviour* b = Pfx().CreatePfx(info);
        ASSERT_NE(b, nullptr) << path;
        std::vector<engine::ParticleSystem*> systems;
        // The true includes inactive nodes, so particles that a script switches on later count as
        // well.
        b->GetNode()->GetComponentsInChildren(systems, true);
        EXPECT_FALSE(systems.empty()) << path << " has no particles";
        int alive = 0;
        // Stops at the first frame with a live particle, and gives up after 45 frames, or 0.75 s.
        for (int f = 0; f < 45 && alive == 0; ++f) {
            stage->Frame();
            for (engine::ParticleSystem* ps : systems) alive += ps->particleCount();
        }
        EXPECT_GT(alive, 0) << path << " shows no particle in its first frames";
        Pfx().RecyclePfx(info);
        stage->Frame();
    }
}

TEST_F(PfxScriptsTest, EveryShippedTemplateBuildsWithItsScriptAndItsFlightsFitTheirDuration) {
    // Opened before the first template is built, so an error logged while building any of them
    // reaches the check at the end.
    engine::LogCapture log;
    int shipped = 0;
    for (const auto& [type, path] : PfxDefine::PfxAssets()) {
        if (!engine::Files::ReadAll(std::string(WS_SOURCE_DIR) + "/assets/" + path, 8u << 20)) continue;
        ++shipped;
        PfxInfo info(type);
        PfxBehaviour* b = Pfx().CreatePfx(info);
        ASSERT_NE(b, nullptr) << path;
        // For the coin burst and the hints the flight is 0.1 + 0.667 = 0.767 s; a template no
        // longer than that could end before its last arrival and callback.
        if (type == PfxType::CoinCollect || type == PfxType::CoinCollect2 || type == PfxType::HintFly) {
            // The shortcuts pass 0 durations: the template's own must outlast the flight.
            EXPECT_GT(b->Duration, type == PfxType::CoinCollect2 ? CoinFly2Pfx::FinalDuration : 0.1f + 0.6666667f)
                << path;
        }
        Pfx().RecyclePfx(info);
    }
    // Guards the skip above: with the assets absent the loop would check nothing and still pass.
    // At least 17 of the catalogue's entries must have been read.
    EXPECT_GE(shipped, 17);
    EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
}

}  // namespace
}  // namespace game
