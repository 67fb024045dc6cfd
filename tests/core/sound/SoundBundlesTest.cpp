// The game's clips as the game finds them: every sound-table row's clip is in the build's bundles, and
// the sound manager plays out of them.
#include <gtest/gtest.h>

#include "core/ConfigMgr.h"
#include "core/bundles/AssetBundleMgr.h"
#include "core/bundles/BundleManager.h"
#include "core/config/ConfSound.h"
#include "core/sound/SoundMgr.h"
#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioSystem.h"
#include "engine/loop/Player.h"
#include "tests/core/bundles/BundleTestEnv.h"

using namespace game;

namespace {

// Starts a bundle manager on the build's data folder, with a scene and player of its own, and
// takes the shared state down again at the end.
struct ShippedBundles {
    game::test::BundleTestEnv env;
    engine::Player player;
    engine::Node* go = nullptr;
    BundleManager* manager = nullptr;

    ShippedBundles() {
        engine::Paths::SetStreamingAssetsPath(WS_DATA_DIR);
        GameSettings::Reset();
        ResMgr::SetRoot("");
        player.MakeCurrent();
        go = player.GetScene().CreateNode("GameManager");
        manager = BundleManager::Create(go);
        auto id = manager->StartRoutine(manager->Init(EBundleRuntimeEnv::Release));
        // Init is a routine that moves on as frames run, so up to 20 frames of 1/60 s are given,
        // about a third of a second. The loop does not report a timeout; the tests check HasInit
        // for that.
        for (int i = 0; i < 20 && player.Routines().IsRunning(id); ++i) player.RunFrame(1.0f / 60.0f);
    }
    ~ShippedBundles() {
        // The manager is destroyed while the player and its node still exist, since members are
        // destroyed after this body has run.
        BundleManager::Destroy();
        engine::AudioSystem::UseNull();
    }
};

}  // namespace

TEST(SoundBundlesTest, EverySoundRowHasADecodableClipInTheBundles) {
    ShippedBundles run;
    ASSERT_TRUE(run.manager->HasInit());
    ConfigMgr::Init(true);
    ASSERT_TRUE(ConfSound::Data);
    // The row count must equal AudioIndex::Length, so an index added without a row fails here.
    EXPECT_EQ(ConfSound::Data->Count(), static_cast<size_t>(AudioIndex::Length));
    // Registered before the first Load, as the clips are decoded on the way out of the bundles.
    engine::AudioClipAsset::RegisterDecoder();
    for (const auto& row : *ConfSound::Data) {
        EXPECT_TRUE(AssetBundleMgr::ExistAsset(row.Clip, true)) << row.Clip;
        auto asset = run.manager->Load<engine::AudioClipAsset>(row.Clip);
        ASSERT_TRUE(asset && asset->Clip()) << row.Clip;
        EXPECT_GT(asset->Clip()->Length(), 0.05f) << row.Clip;
    }
}

TEST(SoundBundlesTest, TheSoundManagerPlaysClipsOutOfTheBundles) {
    ShippedBundles run;
    ASSERT_TRUE(run.manager->HasInit());
    ConfigMgr::Init(true);
    // The recording back end is chosen before the sound manager is created, so everything it plays
    // is listed there in order.
    auto& null = engine::AudioSystem::UseNull();
    engine::LogCapture log;
    SoundMgr* mgr = SoundMgr::Create(run.go);
    mgr->SwitchSound(true);
    mgr->SwitchMusic(true);
    EXPECT_GT(mgr->PlaySound(AudioIndex::Click), 0.0f);
    mgr->PlayMusic(AudioIndex::Home);
    EXPECT_EQ(null.PlayedClips(), (std::vector<std::string>{"Local/Sound/Click.wav", "Local/Sound/Home.wav"}));
    EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
}
