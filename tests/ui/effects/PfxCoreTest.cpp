// The effect core on its own: template settings against the request, the show routine's timings at fixed
// frame times, loops, recycling (pooled and destroyed), and what happens to hooks when an effect is cut short.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/Messager.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/loop/Player.h"
#include "engine/object/ComponentFactory.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/UISystem.h"
#include "ui/effects/AbstractPfxManager.h"
#include "ui/effects/ComboPfx.h"

namespace game {

// Records its hooks, so the tests can see when the routine reached them.
class ProbePfx : public PfxBehaviour {
    ENGINE_COMPONENT(ProbePfx)
public:
    // Shared by all probes and kept between tests, so SetUp clears it. The exit entry carries no
    // id, so a test has to know which effect it is waiting for.
    static inline std::vector<std::string> events;
    void OnEnter(const PfxInfo& info) override { events.push_back("enter " + std::to_string(info.Id)); }
    void OnExit() override { events.push_back("exit"); }
};
// The templates name their script as text, and registration is what lets that name become a
// component.
ENGINE_REGISTER_COMPONENT(ProbePfx);

namespace {

using engine::Vec3;

// kBare has a template without a script and kMissing a path without a template; the failure test
// uses both.
constexpr int kProbe = 1, kPooled = 2, kBare = 3, kCombo = 4, kMissing = 5;

// A template of one node carrying `script` with these settings, and a line renderer below it.
std::string Template(const std::string& script, const std::string& fields, float rotation = 0) {
    // The fields text is pasted in as the inside of a JSON object, so it must be a list of members
    // without braces. The root node takes the script's name, which a test can look for.
    return R"({"format": 1, "root": {"name": ")" + script + R"(", "rotation": )" + std::to_string(rotation) +
           R"(, "components": [{"type": ")" + script + R"(", "fields": {)" + fields +
           R"(}}], "children": [{"name": "Line", "components": [{"type": "LineRenderer", "fields": {"sortingOrder": 7}}]}]}})";
}

// Serves templates from memory in place of asset files and counts the loads, so that a test can
// tell a reused instance from a new one.
class CoreMgr : public AbstractPfxManager {
public:
    std::map<std::string, std::string> templates;
    std::set<int> pooled;
    int loads = 0;
    // Types in this set are parked when recycled; instances of the others are destroyed.
    bool CheckRecycleCondition(int type) const override { return pooled.count(type) != 0; }

protected:
    engine::Node* Load(const std::string& path, engine::Node*) override {
        auto it = templates.find(path);
        // An unknown path gives null without being counted, which is how kMissing brings about a
        // failed load.
        if (it == templates.end()) return nullptr;
        ++loads;
        return engine::Template::Parse(it->second, path)->Instantiate(*GetScene());
    }
};

struct PfxCoreTest : ::testing::Test {
    engine::Player player;
    engine::Node* canvas = nullptr;
    CoreMgr* mgr = nullptr;
    engine::LogCapture log;
    std::vector<std::string>& events = ProbePfx::events;

    void SetUp() override {
        events.clear();
        canvas = engine::UISystem::Of(player).CreateStandardScene();
        mgr = player.GetScene().CreateNode("Effects")->AddComponent<CoreMgr>();
        mgr->InitInternal(canvas, canvas);
        Add(kProbe, Template("ProbePfx", R"("Duration": -1)"));
        Add(kPooled, Template("ProbePfx", R"("Duration": 0.5)"));
        Add(kBare, R"({"format": 1, "root": {"name": "Bare"}})");
        Add(kCombo, Template("ComboPfx", R"("Duration": 1)"));
        mgr->AddDesc(kMissing, "Missing.prefab");
        mgr->pooled = {kPooled};
    }
    void TearDown() override { Messager::Reset(); }
    // Calling this again for the same type replaces the text under the same path, as the settings
    // test does with type 10 for each of its cases.
    void Add(int type, const std::string& text) {
        const std::string path = "Fx" + std::to_string(type) + ".prefab";
        mgr->templates[path] = text;
        mgr->AddDesc(type, path);
    }
    void Frames(int n) {
        // At 60 frames a second a duration of 0.5 s takes 30 frames, which is where the frame
        // counts in these tests come from.
        for (int i = 0; i < n; ++i) player.RunFrame(1.0f / 60);
    }
    // Frames until the probe's events reach `count`; how many frames that took.
    int FramesUntil(size_t count, int limit = 600) {
        // The limit, 10 s of game time, keeps a test from hanging when the event does not come;
        // the caller then sees 600 and fails its own check.
        int n = 0;
        while (events.size() < count && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }
    static PfxInfo Request(int type, float duration = 0.5f) {
        PfxInfo info(type);
        info.Duration = duration;
        return info;
    }
};

TEST_F(PfxCoreTest, WithoutDelayTheEnterHookRunsInsideShowAndTheEndFollowsTheDuration) {
    PfxInfo info = Request(kProbe, 0.5f);
    info.OriginPos = {3, 4, 9};
    PfxBehaviour* finished = nullptr;
    info.OnFinish = [&](PfxBehaviour* b) { finished = b; };
    mgr->Show(info);
    // No frame has run yet, so the entry can only have come from inside Show.
    ASSERT_EQ(events, (std::vector<std::string>{"enter " + std::to_string(info.Id)}));
    ASSERT_TRUE(mgr->IsShowing(info.Id));
    engine::Node* node = canvas->Child(canvas->ChildCount() - 1);
    EXPECT_EQ(node->Name(), "ProbePfx");
    EXPECT_FLOAT_EQ(node->Position().x, 3);
    EXPECT_FLOAT_EQ(node->Position().z, canvas->Position().z);  // z comes from the root
    // The handle turns null once the node is destroyed, while the raw pointer must not be used
    // after the effect has ended.
    engine::Handle<engine::Node> instance(node);
    Frames(10);
    EXPECT_FLOAT_EQ(node->Position().x, 3);  // no target: no move
    // The 10 frames already run count too: about 20 more make up the 30 of a 0.5 s effect.
    const int frames = 10 + FramesUntil(2);
    EXPECT_NEAR(frames, 30, 1);
    EXPECT_EQ(events.back(), "exit");
    EXPECT_NE(finished, nullptr);
    EXPECT_FALSE(mgr->IsShowing(info.Id));
    EXPECT_EQ(instance.Get(), nullptr);  // not a pooled type: destroyed
}

TEST_F(PfxCoreTest, TheTemplatesSettingsWinWhereTheyAreSet) {
    // A set value in the template beats the request: 0.8 s gives 48 frames. With -1 or 0 the
    // request counts, giving 30 frames for 0.5 s and 15 for 0.25 s. In the last case the
    // template's delay and duration add up, (0.5 + 0.25) * 60 = 45, and the requested 1 s is not
    // used.
    struct Case {
        const char* fields;
        float request;
        int frames;
    } cases[] = {{R"("Duration": 0.8)", 0.5f, 48},
                 {R"("Duration": -1)", 0.5f, 30},
                 {R"("Duration": 0)", 0.25f, 15},
                 {R"("DelayTime": 0.5, "Duration": 0.25)", 1.0f, 45}};
    for (const Case& c : cases) {
        events.clear();
        Add(10, Template("ProbePfx", c.fields));
        PfxInfo info = Request(10, c.request);
        mgr->Show(info);
        EXPECT_NEAR(FramesUntil(2), c.frames, 1) << c.fields;
        mgr->RecyclePfx(info);
        Frames(1);
    }
}

TEST_F(PfxCoreTest, RotationAndScaleOverrideOnlyWhenSet) {
    Add(11, Template("ProbePfx", R"("Rotation": 0)", 30));
    Add(12, Template("ProbePfx", R"("Rotation": 15, "OriginScale": [2, 3, 5])", 30));
    // Zero means different things on the two sides. In type 11 the template's 0 counts as unset,
    // so a request of -1 leaves the node's own 30, but a request of 0 does turn it to 0. In type
    // 12 the template's 15 wins over either request. The scale's z stays 1 although the template
    // says 5.
    struct Case {
        int type;
        float request;
        float expect;
        Vec3 scale;
    } cases[] = {{11, -1, 30, {1, 1, 1}}, {11, 0, 0, {1, 1, 1}}, {12, 0, 15, {2, 3, 1}}, {12, -1, 15, {2, 3, 1}}};
    for (const Case& c : cases) {
        PfxInfo info(c.type);
        info.Rotation = c.request;
        PfxBehaviour* b = mgr->CreatePfx(info);
        ASSERT_NE(b, nullptr);
        EXPECT_FLOAT_EQ(b->GetNode()->LocalRotationZ(), c.expect) << c.type << " " << c.request;
        EXPECT_EQ(b->GetNode()->LocalScale(), c.scale) << c.type;
        mgr->RecyclePfx(info);
    }
}

TEST_F(PfxCoreTest, ALoopPingPongsUntilRecycledAndThenExitsOnce) {
    Add(13, Template("ProbePfx", R"("IsLoop": true, "LoopType": "Yoyo", "Duration": 0.5)"));
    mgr->pooled.insert(13);  // parked, so the instance stays to show its tweens were stopped
    PfxInfo info = Request(13, 0.5f);
    info.OriginPos = canvas->Position();
    info.TargetPos = canvas->Position() + Vec3{2, 0, 0};
    mgr->Show(info);
    ASSERT_EQ(mgr->LoopPfx(), (std::vector<uint32_t>{info.Id}));
    engine::Node* node = canvas->Child(canvas->ChildCount() - 1);
    const float start = canvas->Position().x;
    // The first 30 frames are one leg of 0.5 s, which ends at the target, 2 units to the right.
    Frames(30);
    EXPECT_NEAR(node->Position().x, start + 2, 0.05);
    Frames(30);
    EXPECT_NEAR(node->Position().x, start, 0.05);  // and back: Yoyo
    // Stops in the middle of a leg, so that a tween left running after the recycling would visibly
    // move the node in the frames that follow.
    Frames(15);
    EXPECT_EQ(events.size(), 1u);  // still only entered
    mgr->RecyclePfx(info);
    // The second call must change nothing: one exit, not two.
    mgr->RecyclePfx(info);
    EXPECT_EQ(events, (std::vector<std::string>{"enter " + std::to_string(info.Id), "exit"}));
    EXPECT_TRUE(mgr->LoopPfx().empty());
    const float stopped = node->Position().x;
    Frames(10);
    EXPECT_FLOAT_EQ(node->Position().x, stopped);
}

TEST_F(PfxCoreTest, RecyclingDuringTheDelayRunsNoHook) {
    PfxInfo info = Request(kProbe, 0.5f);
    info.DelayTime = 0.5f;
    bool finished = false;
    info.OnFinish = [&](PfxBehaviour*) { finished = true; };
    mgr->Show(info);
    engine::Node* node = canvas->Child(canvas->ChildCount() - 1);
    EXPECT_FALSE(node->ActiveSelf());  // hidden while it waits
    Frames(10);
    mgr->RecyclePfx(info);
    // The hook was due after 30 frames and the end after 60. With the 10 before the recycling, 70
    // frames have passed, so a routine still running would have reached both.
    Frames(60);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(finished);
    EXPECT_EQ(mgr->ShowingCount(), 0u);
}

TEST_F(PfxCoreTest, AnEffectCutShortStillEndsItsScriptSoTheBusLetsGoOfIt) {
    // Two seconds are 120 frames, so the recycling after 10 comes well before the natural end.
    PfxInfo probe = Request(kProbe, 2);
    mgr->Show(probe);
    Frames(10);
    mgr->RecyclePfx(probe);
    // The exit hook runs inside RecyclePfx, before any further frame.
    EXPECT_EQ(events, (std::vector<std::string>{"enter " + std::to_string(probe.Id), "exit"}));

    PfxInfo combo = Request(kCombo, 2);
    combo.arg0 = 1;
    mgr->Show(combo);
    // The combo effect listens on the message bus while it is shown, and the count shows that it
    // has let go.
    EXPECT_EQ(Messager::Count(MessageCmd::ShowNewCombo), 1u);
    Frames(10);
    mgr->RecyclePfx(combo);
    Frames(1);  // the instance is gone now
    EXPECT_EQ(Messager::Count(MessageCmd::ShowNewCombo), 0u);
    Messager::Dispatch<>(MessageCmd::ShowNewCombo);  // nobody left to call

    // Released with the manager: the badge still lets go when its instance goes.
    PfxInfo again = Request(kCombo, 2);
    mgr->Show(again);
    EXPECT_EQ(Messager::Count(MessageCmd::ShowNewCombo), 1u);
    // Release runs no exit hook, so here the listener has to be removed when the instance itself
    // is destroyed.
    mgr->ReleaseInternal();
    Frames(1);
    EXPECT_EQ(Messager::Count(MessageCmd::ShowNewCombo), 0u);
}

TEST_F(PfxCoreTest, PooledEffectsAreReusedMostRecentFirstAndNeverServeTwoRequests) {
    PfxInfo a = Request(kPooled), b = Request(kPooled);
    PfxBehaviour* first = mgr->CreatePfx(a);
    PfxBehaviour* second = mgr->CreatePfx(b);
    ASSERT_NE(first, second);
    EXPECT_EQ(mgr->loads, 2);
    mgr->RecyclePfx(a);
    mgr->RecyclePfx(b);
    mgr->RecyclePfx(b);  // twice: parked once
    EXPECT_EQ(mgr->PooledCount(kPooled), 2u);
    EXPECT_FALSE(first->GetNode()->ActiveSelf());

    PfxInfo c = Request(kPooled), d = Request(kPooled), e = Request(kPooled);
    EXPECT_EQ(mgr->CreatePfx(c), second);  // parked last, reused first
    EXPECT_EQ(mgr->CreatePfx(d), first);
    PfxBehaviour* third = mgr->CreatePfx(e);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    // The two parked instances were used up by the first two requests, so only the third needed a
    // new load.
    EXPECT_EQ(mgr->loads, 3);
    EXPECT_TRUE(first->GetNode()->ActiveSelf());

    // A finished show parks its instance, and a request recycled twice never hands it out twice.
    mgr->RecyclePfx(c);
    mgr->RecyclePfx(d);
    mgr->RecyclePfx(e);
    PfxInfo shown = Request(kPooled, 0.5f);
    mgr->Show(shown);
    // The effect ends after 30 frames and parks itself; the recycling below then comes for an
    // instance already in the pool and must not add it again.
    Frames(40);
    EXPECT_FALSE(mgr->IsShowing(shown.Id));
    mgr->RecyclePfx(shown);
    EXPECT_EQ(mgr->PooledCount(kPooled), 3u);
    std::set<PfxBehaviour*> live;
    std::vector<PfxInfo> requests;
    // One request more than the three parked instances. Had one been parked twice, it would come
    // back a second time and the insert would fail.
    for (int i = 0; i < 4; ++i) {
        requests.push_back(Request(kPooled));
        EXPECT_TRUE(live.insert(mgr->CreatePfx(requests.back())).second) << i;
    }
}

TEST_F(PfxCoreTest, AReusedInstanceKeepsTheSortingOrdersItWasFirstGiven) {
    auto lineOf = [](PfxBehaviour* b) { return b->GetNode()->FindChild("Line")->GetComponent<engine::LineRenderer>(); };
    PfxInfo plain = Request(kPooled);
    EXPECT_EQ(lineOf(mgr->CreatePfx(plain))->sortingOrder, 7);  // -1: left alone
    mgr->RecyclePfx(plain);
    PfxInfo sorted = Request(kPooled);
    sorted.SoringOrder = 50;
    PfxBehaviour* reused = mgr->CreatePfx(sorted);
    EXPECT_EQ(lineOf(reused)->sortingOrder, 7);  // parked, so inactive when the order was given
    mgr->RecyclePfx(sorted);
    PfxInfo fresh = Request(kProbe);
    fresh.SoringOrder = 50;
    // A newly loaded instance does take the 50, so the 7 above is due to the reuse and not to a
    // request that is ignored.
    EXPECT_EQ(lineOf(mgr->CreatePfx(fresh))->sortingOrder, 50);
}

TEST_F(PfxCoreTest, FailuresGoToThePlatformLogAndShowNothing) {
    // Each call fails at a different stage: 99 was given no path, kMissing has a path that does
    // not load, kBare loads but has no script on its root, and 98 fails in the preload.
    mgr->Show(Request(99));
    mgr->Show(Request(kMissing));
    PfxInfo bare = Request(kBare);
    EXPECT_EQ(mgr->CreatePfx(bare), nullptr);
    mgr->PreloadPfx(98, 2, false);
    EXPECT_TRUE(log.Contains("[AbstractPfxManager] Pfx 99 asset path is null"));
    EXPECT_TRUE(log.Contains("[AbstractPfxManager] Loading pfx 5 failed"));
    EXPECT_TRUE(log.Contains("[AbstractPfxManager] Pfx 3 template has no PfxBehaviour on its root"));
    EXPECT_TRUE(log.Contains("[AbstractPfxManager] Pfx 98 preload failed"));
    EXPECT_EQ(mgr->ShowingCount(), 0u);
    // Gives the rejected node a frame to go, since the kBare template was instantiated before its
    // script was found missing.
    Frames(1);
    EXPECT_EQ(player.GetScene().Find("Bare"), nullptr);
}

TEST_F(PfxCoreTest, PreloadFillsThePoolAndReleaseForgetsEverything) {
    mgr->PreloadPfx(kPooled, 3, false);
    EXPECT_EQ(mgr->PooledCount(kPooled), 3u);
    // The number is the size the pool should reach and not an amount to add: three are parked, two
    // are wanted, so nothing is loaded.
    mgr->PreloadPfx(kPooled, 2, false);  // already full enough
    EXPECT_EQ(mgr->loads, 3);
    // Five seconds, so that the effect is still showing when the manager is released.
    PfxInfo live = Request(kProbe, 5);
    mgr->Show(live);
    mgr->ReleaseInternal();
    EXPECT_EQ(mgr->ShowingCount(), 0u);
    EXPECT_EQ(mgr->PooledCount(kPooled), 0u);
    EXPECT_EQ(events.size(), 1u);  // no hooks on release
    // Cleared so that the message looked for below can only come from the Show after the release.
    log.Clear();
    // The same type could be shown before the release, so its failure now means that the
    // registered paths are gone along with the pool.
    mgr->Show(Request(kProbe));
    EXPECT_TRUE(log.Contains("[AbstractPfxManager] Pfx 1 asset path is null"));
}

}  // namespace
}  // namespace game
