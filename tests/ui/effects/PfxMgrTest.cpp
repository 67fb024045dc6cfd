// The game's effect manager with the shipped templates: the catalogue, the toast's life at fixed frame
// times, coins credited with and without a flight, and the release.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "core/D.h"
#include "core/Messager.h"
#include "engine/base/Log.h"
#include "engine/ui/Canvas.h"
#include "tests/support/EffectStage.h"
#include "ui/effects/CoinFlyPfx.h"
#include "ui/effects/PfxDefine.h"

namespace game {
namespace {

using engine::Vec3;
using test::EffectStage;

// Steps the effect manager in 1/60 s frames on a prepared stage and checks what is showing, pooled
// or logged after a counted number of them. Credited coins are seen only as AddCoin messages: the
// listener from SetUp appends each amount to a list, so a test can check the split as well as the
// sum. Raw pointers to effects hold only while the effect lives, so removal is checked through
// handles. The teardown drops the stage before it resets the message table.
struct PfxMgrTest : ::testing::Test {
    engine::Player player;
    std::unique_ptr<EffectStage> stage;
    engine::LogCapture log;
    std::vector<int> coins;

    void SetUp() override {
        // The flag is static, so TearDown has to put it back or it would carry over into the next
        // test.
        D::IsDebug = true;
        stage = std::make_unique<EffectStage>(player);
        Messager::Add(MessageCmd::AddCoin, Action<int>([this](const int& n) { coins.push_back(n); }));
    }
    void TearDown() override {
        // The stage goes first, while the message table is still intact. The reset that follows
        // drops the AddCoin listener, which captured this fixture and must not outlive it.
        stage.reset();
        Messager::Reset();
        D::IsDebug = false;
    }
    PfxMgr& Pfx() { return *stage->pfx; }
    int Coins() const { return std::accumulate(coins.begin(), coins.end(), 0); }
    engine::Node* From() {
        engine::Node* n = stage->canvas->CreateChild("RewardButton");
        n->AddComponent<engine::RectTransform>()->SetAnchoredPosition({-200, -300});
        return n;
    }
};

TEST_F(PfxMgrTest, TheCatalogueNamesEveryTypeAndPoolsTheThreeFrequentOnes) {
    // The loop below walks the raw numbers 1 to 19, so a new type has to raise both this count and
    // the loop's end.
    ASSERT_EQ(PfxDefine::PfxAssets().size(), 19u);
    for (int t = 1; t <= 19; ++t) {
        const auto type = static_cast<PfxType>(t);
        const std::string& path = PfxDefine::PathOf(type);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(path.rfind("Local/Pfx/", 0), 0u) << t;
        const bool pooled =
            type == PfxType::CoinCollect || type == PfxType::LineViewAnim || type == PfxType::CoinCollect2;
        EXPECT_EQ(Pfx().CheckRecycleCondition(t), pooled) << t;
    }
    // None lies outside the catalogue, and its lookup answers with an empty path rather than
    // failing.
    EXPECT_TRUE(PfxDefine::PathOf(PfxType::None).empty());
    EXPECT_EQ(PfxDefine::PathOf(PfxType::Toast), "Local/Pfx/Toast/Prefab/ToastPfx.prefab");
}

TEST_F(PfxMgrTest, AToastPopsInTheMiddleRisesAndIsGoneAfterOnePointSixSeconds) {
    Pfx().ShowToast("No connection");
    ToastPfx* toast = Pfx().TrackedToast();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(stage->ToastText(), "No connection");
    engine::Node* node = toast->GetNode();
    // Once the toast is removed, node and toast both dangle; from then on only this handle may be
    // asked.
    engine::Handle<engine::Node> alive(node);
    EXPECT_EQ(node->Parent(), PfxMgr::LayerNode(UILayer::Effect));
    EXPECT_NEAR(node->Position().x, stage->canvas->Position().x, 1e-4);
    EXPECT_NEAR(node->Position().y, stage->canvas->Position().y, 1e-4);
    // The frame counts add up: 6, 21, 81 and 90 frames are 0.1, 0.35, 1.35 and 1.5 s.
    stage->Frames(6);  // 0.1 s: at its biggest
    EXPECT_NEAR(node->LocalScale().x, 1.2f, 0.01);
    stage->Frames(15);  // 0.35 s: settled
    EXPECT_NEAR(node->LocalScale().x, 1.0f, 0.01);
    stage->Frames(60);  // 1.35 s: rising and fading
    auto* group = node->GetComponent<engine::CanvasGroup>();
    EXPECT_GT(node->LocalPosition().y, 100);
    EXPECT_LT(group->alpha, 1);
    stage->Frames(9);  // 1.5 s
    EXPECT_TRUE(alive.GetLive());
    EXPECT_EQ(Pfx().TrackedToast(), toast);
    // The wide band accepts any height from 340 to 460 near the end of the rise.
    EXPECT_NEAR(node->LocalPosition().y, 400, 60);
    EXPECT_NEAR(group->alpha, 0, 0.02);
    // 97 frames in all: 96 make 1.6 s, and one more carries out the removal.
    stage->Frames(7);  // 1.6 s and the frame that removes it
    EXPECT_EQ(alive.Get(), nullptr);
    EXPECT_EQ(Pfx().TrackedToast(), nullptr);
    EXPECT_EQ(Pfx().ShowingCount(), 0u);
}

TEST_F(PfxMgrTest, ANewToastReplacesTheOneOnScreen) {
    Pfx().HideToast();  // nothing on screen: nothing happens
    Pfx().ShowToast("first");
    engine::Handle<ToastPfx> first(Pfx().TrackedToast());
    Pfx().ShowToast("second");
    EXPECT_EQ(stage->ToastText(), "second");
    // The replaced toast leaves the count at once, but its object goes only with the next frame,
    // so the handle is read after one.
    EXPECT_EQ(Pfx().ShowingCount(), 1u);
    stage->Frame();
    EXPECT_EQ(first.Get(), nullptr);
    // Toasts are not pooled, so the second is a new instance and not the first one reused.
    EXPECT_EQ(stage->ToastsMade(), 2);
    Pfx().HideToast();
    stage->Frame();
    EXPECT_EQ(Pfx().TrackedToast(), nullptr);
    EXPECT_EQ(Pfx().ShowingCount(), 0u);
}

TEST_F(PfxMgrTest, AToastOfAnotherKindIsNotTracked) {
    PfxInfo info(PfxType::Toast);
    // With arg0 at 1 the manager does not take the toast as its tracked one, so a later ShowToast
    // or HideToast has no hold on it through TrackedToast.
    info.arg0 = 1;
    info.arg1 = std::string("quiet");
    auto* toast = dynamic_cast<ToastPfx*>(Pfx().CreatePfx(info));
    ASSERT_NE(toast, nullptr);
    // CreatePfx is used without Show here, so the test runs the enter hook itself; that is what
    // fills in the text.
    toast->OnEnter(info);
    EXPECT_EQ(Pfx().TrackedToast(), nullptr);
    EXPECT_EQ(toast->_message->text, "quiet");
    // 100 frames are about 1.67 s, just past a toast's 1.6 s life.
    stage->Frames(100);
    EXPECT_EQ(Pfx().ShowingCount(), 0u);  // it recycles itself all the same
}

TEST_F(PfxMgrTest, CoinsWithoutAFlightAreCreditedAtOnce) {
    int called = 0;
    auto callback = [&] { ++called; };
    // A zero count ends the request early: no credit, and the callback is not run either.
    EXPECT_FALSE(Pfx().DoAddStackOfCoins(0, true, From(), callback));
    EXPECT_TRUE(log.Contains("[PropsHandler] count is 0"));
    EXPECT_TRUE(coins.empty());
    EXPECT_EQ(called, 0);

    // Without a start node there can be no flight, so the full 30 is credited in one message and
    // the callback runs before the call returns.
    EXPECT_FALSE(Pfx().DoAddStackOfCoins(30, true, nullptr, callback));
    EXPECT_TRUE(log.Contains("[PropsHandler] isAnim true but from is null"));
    EXPECT_EQ(coins, (std::vector<int>{30}));
    EXPECT_EQ(called, 1);

    // An empty callback is accepted, and the credit is made all the same.
    EXPECT_FALSE(Pfx().DoAddStackOfCoins(30, false, From(), nullptr));
    EXPECT_EQ(coins, (std::vector<int>{30, 30}));
    EXPECT_EQ(Pfx().ShowingCount(), 0u);
}

TEST_F(PfxMgrTest, AStackOfCoinsFliesToTheCounterSplitAndThenCallsBack) {
    // The counter has to exist before the request, since the flight looks up its landing place
    // when it starts.
    engine::Node* counter = stage->CoinCounter();
    int called = 0;
    auto request = Pfx().DoAddStackOfCoins(12, true, From(), [&] { ++called; });
    ASSERT_TRUE(request);
    EXPECT_EQ(request->PfxType, static_cast<int>(PfxType::CoinCollect));
    EXPECT_EQ(request->arg0, 12);
    EXPECT_FLOAT_EQ(request->Duration, 0);  // the template's own duration covers the flight
    EXPECT_TRUE(coins.empty());
    int frames = 0;
    // The cap turns a callback that never comes into a failed check instead of an endless loop.
    while (called == 0 && frames < 200) {
        stage->Frame();
        ++frames;
    }
    EXPECT_EQ(called, 1);
    EXPECT_NEAR(frames, 46, 2);  // 0.1 s in, 0.67 s of flight, the callback after the last arrival
    // Sorted because only the split matters here, not the landing order: 12 / 5 is 2 with 2 left
    // over, so two coins carry 3.
    std::sort(coins.begin(), coins.end());
    EXPECT_EQ(coins, (std::vector<int>{2, 2, 2, 3, 3}));  // 12 over five coins
    (void)counter;
    // The callback comes before the effect is over; these frames let it run out and be parked in
    // the pool.
    stage->Frames(40);
    EXPECT_EQ(Pfx().ShowingCount(), 0u);
    EXPECT_EQ(Pfx().PooledCount(static_cast<int>(PfxType::CoinCollect)), 1u);

    // The next stack reuses the parked flight, coins back where the template puts them.
    coins.clear();
    Pfx().DoAddStackOfCoins(5, true, From(), [&] { ++called; });
    // Still one load after two requests, which shows that the second flight came from the pool.
    EXPECT_EQ(stage->pfx->loads["Local/Pfx/Coin/Prefab/CoinCollectPfx.prefab"], 1);
    stage->Frames(60);
    EXPECT_EQ(coins, (std::vector<int>{1, 1, 1, 1, 1}));
    EXPECT_EQ(called, 2);
}

TEST_F(PfxMgrTest, AFlightWithNoCounterToLandOnStillCallsBack) {
    int called = 0;
    Pfx().DoAddStackOfCoins(40, true, From(), [&] { ++called; });
    EXPECT_EQ(called, 1);  // at once, so the page that waits for it can close
    EXPECT_TRUE(log.Contains("[UIManager] The transform is not exist, CoinFlyTransform"));
    // 90 frames are about twice a normal flight of 46, so a late second callback would show up
    // here.
    stage->Frames(90);
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(coins.empty());
}

TEST_F(PfxMgrTest, ABoxItemFliesToTheCounterOnlyWhenItIsACoin) {
    // An inline template fixes the duration at 0.5 s, so the timing below does not hang on an
    // asset.
    stage->pfx->templates[PfxDefine::PathOf(PfxType::BoxItemCollect)] =
        R"({"format": 1, "root": {"name": "BoxItemCollectPfx", "components": [{"type": "PfxBehaviour", "fields": {"Duration": 0.5}}]}})";
    const Vec3 pos = stage->canvas->TransformPoint({100, 100});
    PfxMgr::PlayBoxItemCollectPfx(CollectItemType::Chrysalis, pos, {0.8f, 0.8f, 1});
    ASSERT_EQ(Pfx().ShowingCount(), 1u);
    engine::Node* item = PfxMgr::LayerNode(UILayer::PlayEffect)->Child(0);
    EXPECT_FLOAT_EQ(item->LocalScale().x, 0.8f);
    stage->Frames(15);
    EXPECT_NEAR(item->Position().x, pos.x, 1e-4);  // target = origin: it stays
    // 45 frames in all are 0.75 s, past the 0.5 s duration, so the zero count below speaks for the
    // Bonus item alone.
    stage->Frames(30);

    PfxMgr::PlayBoxItemCollectPfx(CollectItemType::Bonus, pos, {1, 1, 1});
    EXPECT_TRUE(log.Contains("[UIManager] The transform is not exist, CoinFlyTransform"));
    EXPECT_EQ(Pfx().ShowingCount(), 0u);
    engine::Node* counter = stage->CoinCounter();
    PfxMgr::PlayBoxItemCollectPfx(CollectItemType::Bonus, pos, {1, 1, 1});
    engine::Node* layer = PfxMgr::LayerNode(UILayer::PlayEffect);
    // The newest effect is the last child of its layer.
    engine::Node* coin = layer->Child(layer->ChildCount() - 1);
    stage->Frames(15);  // half of the template's 0.5 s, on a linear move
    EXPECT_NEAR(coin->Position().x, (pos.x + counter->Position().x) / 2, 1e-3);
    EXPECT_NEAR(coin->Position().y, (pos.y + counter->Position().y) / 2, 1e-3);
}

TEST_F(PfxMgrTest, AfterReleaseEveryRequestFailsForWantOfAPath) {
    Pfx().ShowToast("bye");
    // Only the game's own pointer is cleared; the stage still holds the manager, so Pfx() stays
    // valid below.
    stage->game->PfxMgr = nullptr;
    Pfx().Release();
    // Cleared so that the messages checked below can come only from requests made after the
    // release.
    log.Clear();
    Pfx().Show(PfxType::CommonReward, Vec3{}, Vec3{1, 1, 0});
    Pfx().ShowToast("again");
    EXPECT_TRUE(log.Contains("[AbstractPfxManager] Pfx 5 asset path is null"));
    EXPECT_TRUE(log.Contains("[AbstractPfxManager] Pfx 19 asset path is null"));
    EXPECT_EQ(Pfx().TrackedToast(), nullptr);
}

}  // namespace
}  // namespace game
