// The sound manager on the recording back end, with the game's own sound table and clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/ConfigMgr.h"
#include "core/Configs.h"
#include "core/D.h"
#include "core/config/ConfSound.h"
#include "core/sound/EngineAudioImpl.h"
#include "core/sound/SoundMgr.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/loop/Player.h"
#include "engine/object/Node.h"

using namespace game;
using engine::AudioSource;

namespace {

// Length in seconds of one simulated frame; delays and fades in these tests move on in steps of
// this size.
constexpr float kDt = 0.1f;

// Reads an asset straight from the generated folder, so the sound table and the clips are found
// without any bundles.
std::optional<std::string> GeneratedAsset(const std::string& path) {
    return engine::Files::ReadAll(std::string(WS_GENERATED_ASSETS) + "/" + path);
}

// "Local/Sound/Click.wav" -> "Click"
std::string ClipName(const std::string& path) {
    auto slash = path.rfind('/');
    auto dot = path.rfind('.');
    // For "Local/Sound/Click.wav" the slash is at 11 and the dot at 17, giving 5 characters from
    // 12. A name with neither, such as "Audio", comes back whole: npos + 1 wraps to 0 and the
    // length wraps to the largest value.
    return path.substr(slash + 1, dot - slash - 1);
}

// Builds a sound manager on the recording back end for each test, with both switches on and an
// empty call record. The helpers read the result from two sides: Played and VoicesOf ask the back
// end, Music asks the channel's source.
class SoundMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        D::IsDebug = true;
        player.MakeCurrent();
        // Has to come before SoundMgr::Create, so that the sources play into the recorder from the
        // start.
        null = &engine::AudioSystem::UseNull();
        ConfigMgr::SetAssetSource(GeneratedAsset);
        // The tables are static, so whatever an earlier test left is dropped before the generated
        // ones are loaded.
        Configs::ClearTables();
        auto bytes = GeneratedAsset(std::string(ConfigMgr::ConfigPath));
        ASSERT_TRUE(bytes);
        ASSERT_TRUE(ConfigMgr::LoadFromBytes(std::string_view(*bytes)));
        node = player.GetScene().CreateNode("GameMgr");
        mgr = SoundMgr::Create(node);
        impl = dynamic_cast<EngineAudioImpl*>(mgr->Impl());
        ASSERT_TRUE(impl);
        mgr->SwitchSound(true);
        mgr->SwitchMusic(true);
        // Anything recorded during set-up is forgotten, so Played starts out empty in each test.
        null->ClearCalls();
    }
    void TearDown() override {
        // A test's loader may hold references to that test's local variables, so it must not stay
        // installed once the test has ended.
        EngineAudioImpl::SetClipLoader(nullptr);
        ConfigMgr::SetAssetSource(nullptr);
        Configs::ClearTables();
        engine::AudioSystem::UseNull();
        D::IsDebug = false;
    }
    void Run(float seconds) {
        // The small allowance absorbs rounding in the summed float, which could otherwise add a
        // frame: Run(0.5) is five frames of 0.1.
        for (float t = 0; t < seconds - 1e-4f; t += kDt) player.RunFrame(kDt);
    }
    std::vector<std::string> Played() const {
        std::vector<std::string> out;
        for (const auto& c : null->PlayedClips()) out.push_back(ClipName(c));
        return out;
    }
    // The music the channel plays now ("" for none).
    std::string Music(int channel = 0) const {
        AudioSource* s = impl->MusicSource(channel);
        return s->IsPlaying() && s->Clip() ? ClipName(s->Clip()->Name()) : "";
    }
    // Lists voices sounding at this moment, unlike Played, which also keeps those that have ended.
    std::vector<engine::NullAudioBackend::VoiceInfo> VoicesOf(const std::string& name) const {
        std::vector<engine::NullAudioBackend::VoiceInfo> out;
        for (const auto& v : null->PlayingVoices())
            if (ClipName(v.clip) == name) out.push_back(v);
        return out;
    }

    // The player owns the scene that the node and the components on it live in; the pointers below
    // only refer to them.
    engine::Player player;
    engine::NullAudioBackend* null = nullptr;
    engine::Node* node = nullptr;
    SoundMgr* mgr = nullptr;
    EngineAudioImpl* impl = nullptr;
};

}  // namespace

TEST_F(SoundMgrTest, InitAddsAListenerAndFourSourcesInOrder) {
    EXPECT_TRUE(node->GetComponent<engine::AudioListener>());
    auto sources = node->GetComponents<AudioSource>();
    ASSERT_EQ(sources.size(), 4u);
    EXPECT_EQ(sources[0], impl->SoundSource());
    // The source for channel 1 is added before the one for channel 0, so component order and
    // channel number differ here.
    EXPECT_EQ(sources[1], impl->MusicSource(1));
    EXPECT_EQ(sources[2], impl->MusicSource(0));
    EXPECT_EQ(sources[3], impl->SpeechSource());
    const bool loops[] = {false, true, true, false};
    const float volumes[] = {1.0f, 0.3f, 0.3f, 1.0f};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(sources[i]->Loop(), loops[i]) << i;
        EXPECT_FLOAT_EQ(sources[i]->Volume(), volumes[i]) << i;
        EXPECT_FALSE(sources[i]->Mute()) << i;
    }
    EXPECT_EQ(impl->MusicSource(7), impl->MusicSource(1));
}

TEST_F(SoundMgrTest, OnlyTheFirstPlayOfAClipReturnsItsLength) {
    float first = mgr->PlaySound(AudioIndex::Click);
    EXPECT_GT(first, 0.0f);
    EXPECT_FLOAT_EQ(first, impl->AudioClips().at(static_cast<int>(AudioIndex::Click)).Clip->Length());
    // The second call returns 0 although the clip does play, as the list of played clips shows. A
    // caller cannot take 0 to mean that nothing was heard.
    EXPECT_EQ(mgr->PlaySound(AudioIndex::Click), 0.0f);
    EXPECT_GT(mgr->PlaySound(AudioIndex::PopIn), 0.0f);
    // Effects overlap on the one effects source.
    EXPECT_EQ(Played(), (std::vector<std::string>{"Click", "Click", "PopIn"}));
    EXPECT_EQ(null->PlayingVoices().size(), 3u);
    EXPECT_EQ(impl->AudioClips().at(static_cast<int>(AudioIndex::Click)).SourceId, 2);
}

TEST_F(SoundMgrTest, PitchStepsAreClampedIntoTheTable) {
    struct Case {
        int level;
        float pitch;
    } cases[] = {{-3, 0.667f}, {0, 0.667f}, {4, 1.0f}, {11, 2.0f}, {15, 2.996f}, {20, 2.996f}};
    // Levels count from 0, so 4 is Level5 at pitch 1. Below the table -3 takes the first entry,
    // 0.667, and above it 20 takes the last, 2.996.
    for (const auto& c : cases) {
        mgr->PlaySound(AudioIndex::Connect1, 0, 1, static_cast<PitchLevel>(c.level));
        EXPECT_FLOAT_EQ(impl->SoundSource()->Pitch(), c.pitch) << c.level;
        // The newest voice is checked as well as the source, because earlier effects may still be
        // sounding on it.
        EXPECT_FLOAT_EQ(null->PlayingVoices().back().pitch, c.pitch) << c.level;
    }
    // The raw form clamps too, rather than reading outside the table.
    mgr->PlayOneShotSound(static_cast<int>(AudioIndex::Click), 1, 99);
    EXPECT_FLOAT_EQ(impl->SoundSource()->Pitch(), 2.996f);
}

// A delayed sound is accepted or refused once, at the moment of the request. Switching off or on
// afterwards changes neither outcome, so a sound asked for while off stays silent even if the
// switch is on when it falls due.
TEST_F(SoundMgrTest, TheSwitchAndTheMuteAreReadWhenTheRequestIsMade) {
    struct Case {
        const char* name;
        bool onAtRequest, muteAtRequest, onLater;
        bool plays;
    } cases[] = {
        {"off now, on later: never plays", false, false, true, false},
        {"on now, off later: still plays", true, false, false, true},
        {"muted by an ad now: never plays", true, true, true, false},
    };
    auto chrysalisPlays = [&] {
        auto played = Played();
        return std::count(played.begin(), played.end(), "CollectChrysalis");
    };
    for (const auto& c : cases) {
        null->ClearCalls();
        mgr->SwitchSound(c.onAtRequest);
        mgr->LogicMuteMusic(c.muteAtRequest);
        // A delayed request returns 0 whether or not it was accepted, since nothing plays yet.
        EXPECT_EQ(mgr->PlaySound(AudioIndex::CollectChrysalis, 1.0f), 0.0f) << c.name;
        mgr->LogicMuteMusic(false);
        mgr->SwitchSound(c.onLater);
        // Half a second in, the one-second delay is still running; the next 0.6 s takes the time
        // to 1.1 s, past the point where an accepted sound starts.
        Run(0.5f);
        EXPECT_EQ(chrysalisPlays(), 0) << c.name;
        Run(0.6f);
        EXPECT_EQ(chrysalisPlays(), c.plays ? 1 : 0) << c.name;
        EXPECT_EQ(mgr->PendingSoundCount(), 0u) << c.name;
    }
}

TEST_F(SoundMgrTest, ImmediateEffectsAreRefusedWhileOffOrMuted) {
    mgr->SwitchSound(false);
    EXPECT_EQ(mgr->PlaySound(AudioIndex::Click), 0.0f);
    mgr->SwitchSound(true);
    mgr->LogicMuteMusic(true);
    EXPECT_EQ(mgr->PlaySound(AudioIndex::Click), 0.0f);
    // Refused effects are dropped and not queued: unmuting later does not bring them back.
    EXPECT_TRUE(Played().empty());
    mgr->LogicMuteMusic(false);
    EXPECT_GT(mgr->PlaySound(AudioIndex::Click), 0.0f);
}

TEST_F(SoundMgrTest, StopSoundDropsPendingDelayedSounds) {
    mgr->PlaySound(AudioIndex::ButterflyUpgrade, 0.5f);
    mgr->PlaySound(AudioIndex::CollectChrysalis, 1.0f);
    EXPECT_EQ(mgr->PendingSoundCount(), 2u);
    mgr->PlaySound(AudioIndex::GameClear);
    mgr->StopSound();
    EXPECT_EQ(mgr->PendingSoundCount(), 0u);
    EXPECT_FALSE(impl->SoundSource()->IsPlaying());
    // Running 1.5 s goes past both delays, 0.5 and 1.0, so a request that had survived the stop
    // would show up in the list.
    Run(1.5f);
    EXPECT_EQ(Played(), (std::vector<std::string>{"GameClear"}));
}

// The request is repeated both before any frame has run and after 0.3 s of play, and still a
// single start is recorded.
TEST_F(SoundMgrTest, RequestingTheRunningMusicAgainRestartsNothing) {
    mgr->PlayMusic(AudioIndex::Game);
    mgr->PlayMusic(AudioIndex::Game);
    Run(0.3f);
    mgr->PlayMusic(AudioIndex::Game);
    EXPECT_EQ(Played(), (std::vector<std::string>{"Game"}));
    EXPECT_EQ(Music(), "Game");
    EXPECT_EQ(mgr->lastMusic0Index, AudioIndex::Game);
}

TEST_F(SoundMgrTest, AnotherMusicSwitchesAtOnceAtTheRequestedVolume) {
    mgr->PlayMusic(AudioIndex::Home);
    EXPECT_EQ(Music(), "Home");
    mgr->PlayMusic(AudioIndex::Game);
    EXPECT_EQ(Music(), "Game");
    // Checked without running a frame: there is no cross-fade, the new music is at full gain at
    // once and the old voice is gone.
    auto voices = VoicesOf("Game");
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_TRUE(voices[0].loop);
    EXPECT_FLOAT_EQ(voices[0].gain, 1.0f);
    EXPECT_TRUE(VoicesOf("Home").empty());
    EXPECT_FLOAT_EQ(impl->MaxMusicVolume(), 1.0f);
}

TEST_F(SoundMgrTest, ADelayedMusicStillStartsAfterAnotherWasRequested) {
    mgr->PlayMusic(AudioIndex::Game, 1.0f);
    mgr->PlayMusic(AudioIndex::Home);
    EXPECT_EQ(Music(), "Home");
    Run(0.5f);
    EXPECT_EQ(Music(), "Home");
    Run(0.6f);
    EXPECT_EQ(Music(), "Game");
    // The last-music index is set by the request, not by the start. Game was requested first and
    // Home second, so it stays Home even after the delayed Game has taken the channel.
    EXPECT_EQ(mgr->lastMusic0Index, AudioIndex::Home);
    // The repeat check compares with that index, so asking for Home counts as a repeat and Game
    // plays on.
    mgr->PlayMusic(AudioIndex::Home);
    EXPECT_EQ(Music(), "Game");
}

TEST_F(SoundMgrTest, MusicComesBackAtTheLastRequestedVolume) {
    // Before any music the construction volume holds.
    mgr->SwitchMusic(false);
    mgr->SwitchMusic(true);
    EXPECT_FLOAT_EQ(impl->MusicSource(0)->Volume(), 0.3f);

    // The 0.8 asked for here becomes the volume for both music sources, which is why channel 1
    // also reads 0.8 after the switch comes back on.
    mgr->PlayMusic(AudioIndex::Home, 0, PitchLevel::Level5, 0.8f);
    mgr->SwitchMusic(false);
    EXPECT_TRUE(impl->MusicSource(0)->Mute());
    EXPECT_TRUE(impl->MusicSource(1)->Mute());
    EXPECT_FLOAT_EQ(VoicesOf("Home")[0].gain, 0.0f);
    EXPECT_EQ(Music(), "Home");  // muted, not stopped
    mgr->SwitchMusic(true);
    EXPECT_FLOAT_EQ(impl->MusicSource(0)->Volume(), 0.8f);
    EXPECT_FLOAT_EQ(impl->MusicSource(1)->Volume(), 0.8f);
    EXPECT_FLOAT_EQ(VoicesOf("Home")[0].gain, 0.8f);
}

// Unlike an effect, music requested while its switch is off does start, at gain 0, so it is
// already running when the switch is turned on.
TEST_F(SoundMgrTest, MusicPlaysMutedWhileTheSwitchIsOff) {
    mgr->SwitchMusic(false);
    mgr->PlayMusic(AudioIndex::BgPond);
    EXPECT_EQ(Music(), "BgPond");
    EXPECT_FLOAT_EQ(VoicesOf("BgPond")[0].gain, 0.0f);
}

// The ad mute and the music switch both have to allow sound. Ending the ad mute gives the sources
// back to the switch, so with music off they stay muted.
TEST_F(SoundMgrTest, TheAdMuteUnmutesMusicOnlyWhenTheSwitchIsOn) {
    struct Case {
        bool musicOn;
        bool mutedAfter;
    } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        mgr->SwitchMusic(c.musicOn);
        mgr->LogicMuteMusic(true);
        EXPECT_TRUE(impl->MusicSource(0)->Mute());
        EXPECT_TRUE(mgr->IsMute());
        mgr->LogicMuteMusic(false);
        EXPECT_EQ(impl->MusicSource(0)->Mute(), c.mutedAfter) << c.musicOn;
        EXPECT_EQ(impl->MusicSource(1)->Mute(), c.mutedAfter) << c.musicOn;
    }
}

TEST_F(SoundMgrTest, ChannelsKeepTheirOwnLastMusic) {
    mgr->PlayMusic(AudioIndex::Home, 0, PitchLevel::Level5, 1, 0);
    mgr->PlayMusic(AudioIndex::BgPond, 0, PitchLevel::Level5, 1, 3);  // any id but 0 is channel 1
    EXPECT_EQ(Music(0), "Home");
    EXPECT_EQ(Music(1), "BgPond");
    EXPECT_EQ(mgr->lastMusic1Index, AudioIndex::BgPond);
    mgr->MusicStop(1);
    EXPECT_EQ(Music(1), "");
    // Length serves as the mark for no music, so the repeat check no longer matches and the same
    // index can be started again.
    EXPECT_EQ(mgr->lastMusic1Index, AudioIndex::Length);
    EXPECT_FALSE(impl->MusicSource(1)->Clip());
    // After a stop the same music may start again.
    mgr->PlayMusic(AudioIndex::BgPond, 0, PitchLevel::Level5, 1, 1);
    EXPECT_EQ(Music(1), "BgPond");
    EXPECT_EQ(Music(0), "Home");
}

TEST_F(SoundMgrTest, AMissingRowIsLoggedAndPlaysNothing) {
    // The real table is set aside and an empty one put in its place, so every lookup misses. It is
    // moved back below to show that the failure left no trace.
    auto keep = std::move(ConfSound::Data);
    ConfSound::Data = std::make_unique<ConfigTable<ConfSound>>();
    engine::LogCapture capture;
    EXPECT_EQ(mgr->PlaySound(AudioIndex::CoinShow), 0.0f);
    mgr->PlayMusic(AudioIndex::Home);
    // The key in the message is the number of the index: CoinShow is 5 and Home is 0.
    EXPECT_TRUE(capture.Contains("[EngineAudioImpl] Sound config is null, Key : 5"));
    EXPECT_TRUE(capture.Contains("[EngineAudioImpl] Music config is null, Key : 0"));
    EXPECT_TRUE(Played().empty());
    // Nothing was cached: once the row exists the sound plays.
    ConfSound::Data = std::move(keep);
    EXPECT_GT(mgr->PlaySound(AudioIndex::CoinShow), 0.0f);
}

// Effects and music treat a failed load differently. An effect tries the loader again on the next
// request, while music remembers the failure as an empty entry and does not load again.
TEST_F(SoundMgrTest, AFailedEffectLoadIsRetriedAFailedMusicSilencesItsChannel) {
    int loads = 0;
    bool fail = true;
    EngineAudioImpl::SetClipLoader([&](const std::string& path) -> std::shared_ptr<engine::AudioClip> {
        ++loads;
        // The match is on part of the path, so it covers both the GameStart effect and the Game
        // music.
        if (fail && path.find("Game") != std::string::npos) return nullptr;
        auto bytes = GeneratedAsset(path);
        return bytes ? engine::AudioClip::Decode(*bytes, path) : nullptr;
    });
    EXPECT_EQ(mgr->PlaySound(AudioIndex::GameStart), 0.0f);
    EXPECT_EQ(mgr->PlaySound(AudioIndex::GameStart), 0.0f);
    EXPECT_EQ(loads, 2);
    fail = false;
    EXPECT_GT(mgr->PlaySound(AudioIndex::GameStart), 0.0f);

    fail = true;
    loads = 0;
    mgr->PlayMusic(AudioIndex::Home);
    mgr->PlayMusic(AudioIndex::Game);  // fails, cached empty; Home goes on
    EXPECT_EQ(Music(), "Home");
    fail = false;
    // Home has to be requested in between: the failed Game request is the latest on this channel,
    // and asking for Game again at once would be taken as a repeat.
    mgr->PlayMusic(AudioIndex::Home);
    mgr->PlayMusic(AudioIndex::Game);  // the empty entry: the channel falls silent
    EXPECT_EQ(Music(), "");
    // One load for Home and one for the failed Game. The later requests are answered from the
    // cache, although the loader would succeed by then.
    EXPECT_EQ(loads, 2);
}

TEST_F(SoundMgrTest, UndecodableClipBytesAreLoggedWithTheirPath) {
    // The table was already loaded in SetUp, so replacing the source now spoils just the clips,
    // whose paths contain "Sound".
    ConfigMgr::SetAssetSource([](const std::string& path) -> std::optional<std::string> {
        if (path.find("Sound") != std::string::npos) return std::string("RIFF garbage");
        return GeneratedAsset(path);
    });
    engine::LogCapture capture;
    EXPECT_EQ(mgr->PlaySound(AudioIndex::Click), 0.0f);
    EXPECT_TRUE(capture.Contains("[EngineAudioImpl] Clip cannot be decoded, Path : Local/Sound/Click.wav"));
}

TEST_F(SoundMgrTest, SpeechPlaysOnceOnItsOwnSourceAndAnEmptyClipIsIgnored) {
    // 8000 samples in one channel at 8000 Hz make one second, so the Run of 1.2 s at the end
    // outlasts the clip.
    auto clip = engine::AudioClip::Create("Audio", 8000, 1, 8000);
    std::vector<float> data(8000, 0.1f);
    clip->SetData(data, 0);
    mgr->PlaySpeech(nullptr);
    EXPECT_FALSE(impl->SpeechSource()->IsPlaying());
    mgr->PlaySpeech(clip);
    EXPECT_TRUE(impl->SpeechSource()->IsPlaying());
    EXPECT_FALSE(impl->SpeechSource()->Loop());
    mgr->PlaySpeech(clip);
    EXPECT_EQ(VoicesOf("Audio").size(), 1u);  // a new word replaces the one speaking
    mgr->StopSpeech();
    EXPECT_FALSE(impl->SpeechSource()->IsPlaying());
    mgr->PlaySpeech(clip);
    Run(1.2f);
    EXPECT_FALSE(impl->SpeechSource()->IsPlaying());
}

TEST_F(SoundMgrTest, MusicFadesOverTimeAndADelayedFadeWaitsFirst) {
    mgr->PlayMusic(AudioIndex::Home);
    // Falls from 1 to 0 over one second. The bounds at half time are wide, 0.2 to 0.8, so the
    // check does not depend on the exact shape of the curve.
    mgr->DoFadeMusic(0.0f, 1.0f, 0);
    Run(0.5f);
    float mid = impl->MusicSource(0)->Volume();
    EXPECT_GT(mid, 0.2f);
    EXPECT_LT(mid, 0.8f);
    Run(0.7f);
    EXPECT_FLOAT_EQ(impl->MusicSource(0)->Volume(), 0.0f);

    // Waits one second and then rises to 1 within half a second. At 0.9 s the volume is therefore
    // still 0, and at 1.8 s the fade has ended.
    mgr->DelayDoFadeMusic(1.0f, 0.5f, 1.0f, 0);
    Run(0.9f);
    EXPECT_FLOAT_EQ(impl->MusicSource(0)->Volume(), 0.0f);
    Run(0.9f);
    EXPECT_FLOAT_EQ(impl->MusicSource(0)->Volume(), 1.0f);
}

// The new music comes 0.5 s into a two-second fade to silence. Had the fade gone on, the volume
// would be well below 1 a second later, so starting music must end the fade on its channel.
TEST_F(SoundMgrTest, ANewMusicIsNotPulledDownByAFadeStillRunning) {
    mgr->PlayMusic(AudioIndex::Home);
    mgr->DoFadeMusic(0.0f, 2.0f, 0);
    Run(0.5f);
    mgr->PlayMusic(AudioIndex::Game);
    Run(1.0f);
    EXPECT_FLOAT_EQ(impl->MusicSource(0)->Volume(), 1.0f);
}
