// The game's sound in a headless start: the silent back end, the home music out of the bundles, and no
// sound errors on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "e2e/InProcessGame.h"
#include "core/GameMgr.h"
#include "core/Messager.h"
#include "core/sound/EngineAudioImpl.h"
#include "core/sound/SoundMgr.h"
#include "core/store/StoreRoot.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/PrefStore.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Player.h"
#include "platform/abtest/ABTestManager.h"
#include "platform/abtest/AbTestMgr.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "platform/deeplink/DeepLinkingMgr.h"
#include "platform/ids/DravikMgr.h"
#include "platform/ids/NelvarMgr.h"
#include "platform/privacy/AdTrackerMgr.h"
#include "ui/shell/UIMgr.h"

using namespace game;

using HeadlessGame = game::test::InProcessGame;

TEST(SoundE2E, AHeadlessGameSoundsOnTheSilentBackEndOutOfTheShippedBundles) {
    engine::LogCapture log;
    HeadlessGame game;
    // A new player's start ends on level 1's play page.
    ASSERT_TRUE(game.RunUntil([] { return UIMgr::Inst && UIMgr::Inst->IsOpen(UIType::MainPlay); }));
    ASSERT_TRUE(engine::AudioSystem::Null());
    SoundMgr* sound = GameMgr::Inst->SoundMgr;
    ASSERT_TRUE(sound);
    auto* impl = dynamic_cast<EngineAudioImpl*>(sound->Impl());
    ASSERT_TRUE(impl);

    // What the pages ask for, through the game's own manager, with the bundles the build shipped.
    sound->SwitchSound(true);
    sound->SwitchMusic(true);
    sound->MusicStop(0);
    sound->PlayMusic(AudioIndex::Home);
    EXPECT_GT(sound->PlaySound(AudioIndex::Connect12), 0.0f);
    game.RunUntil([] { return false; }, 30);
    EXPECT_TRUE(impl->MusicSource(0)->IsPlaying());
    EXPECT_EQ(impl->MusicSource(0)->Clip()->Name(), "Local/Sound/Home.wav");
    auto played = engine::AudioSystem::Null()->PlayedClips();
    EXPECT_NE(std::find(played.begin(), played.end(), "Local/Sound/Connect12.wav"), played.end())
        << ::testing::PrintToString(played);
    for (const auto& e : log.Entries())
        EXPECT_TRUE(e.text.find("[EngineAudioImpl]") == std::string::npos &&
                    e.text.find("[Audio]") == std::string::npos)
            << e.text;
}
