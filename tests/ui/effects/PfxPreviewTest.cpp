// The effect preview: what it collects and hides, and how it plays each effect on the effect's own settings
// (shown before its enter hook, moved between its markers, a looping one ended after its duration, hidden
// at the end rather than recycled).
#include <gtest/gtest.h>

#include <memory>

#include "engine/loop/Player.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "ui/effects/PfxBehaviour.h"
#include "ui/effects/PfxPos.h"
#include "ui/effects/PfxPreview.h"

namespace game {
namespace {

struct CountingPfx : PfxBehaviour {
    ENGINE_COMPONENT(CountingPfx)
public:
    int entered = 0, exited = 0;
    bool activeAtEnter = false;
    void OnEnter(const PfxInfo& info) override {
        PfxBehaviour::OnEnter(info);
        ++entered;
        activeAtEnter = GetNode()->ActiveInHierarchy();
    }
    void OnExit() override { ++exited; }
};

struct PfxPreviewTest : ::testing::Test {
    engine::Player player;
    engine::Node* canvas = nullptr;
    engine::Node* holder = nullptr;
    PfxPreview* preview = nullptr;

    void SetUp() override {
        player.MakeCurrent();
        canvas = engine::UISystem::Of(player).CreateStandardScene();
        holder = canvas->CreateChild("Preview");
        holder->AddComponent<engine::RectTransform>()->Stretch();
    }
    CountingPfx* Effect(const char* name, float duration) {
        engine::Node* n = holder->CreateChild(name);
        n->AddComponent<engine::RectTransform>();
        auto* b = n->AddComponent<CountingPfx>();
        b->Duration = duration;
        return b;
    }
    engine::Node* Mark(const char* name, engine::Vec2 at) {
        engine::Node* n = canvas->CreateChild(name);
        n->AddComponent<engine::RectTransform>()->SetAnchoredPosition(at);
        return n;
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) player.RunFrame(1.0f / 60);
    }
};

TEST_F(PfxPreviewTest, CollectsTheActiveEffectsHidesThemAndPlaysEachOnItsOwnSettings) {
    CountingPfx* still = Effect("Still", 0.5f);
    CountingPfx* mover = Effect("Mover", 0.3f);
    mover->DelayTime = 0.2f;
    mover->IsLoop = true;
    mover->OriginScale = {2, 2, 1};
    auto* marks = mover->GetNode()->AddComponent<PfxPos>();
    marks->OriginPos = Mark("From", {-300, -400});
    marks->TargetPos = Mark("To", {200, 300});
    CountingPfx* off = Effect("Off", 0.5f);
    off->GetNode()->SetActive(false);
    preview = holder->AddComponent<PfxPreview>();
    player.RunFrame(1.0f / 60);

    ASSERT_EQ(preview->Behaviours().size(), 2u);
    EXPECT_FALSE(still->GetNode()->ActiveSelf());
    EXPECT_FALSE(mover->GetNode()->ActiveSelf());

    preview->OnClickShowBtn();
    // Without a delay the node shows before its enter hook; with one it waits hidden.
    EXPECT_EQ(still->entered, 1);
    EXPECT_TRUE(still->activeAtEnter);
    EXPECT_EQ(mover->entered, 0);
    EXPECT_FALSE(mover->GetNode()->ActiveSelf());
    EXPECT_NEAR(mover->GetNode()->Position().x, marks->OriginPos->Position().x, 1e-4f);
    EXPECT_NEAR(mover->GetNode()->Position().y, marks->OriginPos->Position().y, 1e-4f);
    EXPECT_EQ(mover->GetNode()->LocalScale(), (engine::Vec3{2, 2, 1}));
    EXPECT_EQ(off->entered, 0);

    Run(0.25f);
    EXPECT_EQ(mover->entered, 1);
    EXPECT_TRUE(mover->GetNode()->ActiveSelf());
    Run(0.2f);  // 0.45 s: the mover has nearly reached its target, the still one plays on
    EXPECT_NEAR(mover->GetNode()->Position().x, marks->TargetPos->Position().x, 0.3f);
    EXPECT_TRUE(still->GetNode()->ActiveSelf());
    Run(0.1f);  // 0.55 s: both are over, the looping one too
    EXPECT_EQ(still->exited, 1);
    EXPECT_FALSE(still->GetNode()->ActiveSelf());
    EXPECT_EQ(mover->exited, 1);
    EXPECT_FALSE(mover->GetNode()->ActiveSelf());
    Run(0.5f);
    EXPECT_EQ(mover->entered, 1);                   // played once
    EXPECT_EQ(still->GetNode()->Parent(), holder);  // nothing recycled or re-parented
}

TEST_F(PfxPreviewTest, RecyclingStopsAPreviewWhereItIs) {
    CountingPfx* still = Effect("Still", 0.5f);
    preview = holder->AddComponent<PfxPreview>();
    player.RunFrame(1.0f / 60);
    const PfxInfo info = preview->Show(still);
    EXPECT_TRUE(preview->IsPlaying(info.Id));
    preview->RecyclePfx(info);
    EXPECT_FALSE(preview->IsPlaying(info.Id));
    preview->RecyclePfx(info);  // again: nothing
    Run(1);
    EXPECT_EQ(still->exited, 0);
    EXPECT_TRUE(still->GetNode()->ActiveSelf());
}

}  // namespace
}  // namespace game
