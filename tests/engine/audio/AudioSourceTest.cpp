/*
 * Drives an AudioSource through a real Player loop and checks the outcome on the null back end,
 * which records voices and requests instead of making sound. The fixture puts one source on one
 * node, and time moves only when Run steps frames, so clip ends can be predicted. Gain, pitch and
 * loop are read from the recorded voices to see what reached the back end, not just what the
 * source remembers.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/loop/Player.h"

using namespace engine;

namespace {

// Seconds per frame, so Run(10) is one second of play.
constexpr float kDt = 0.1f;

// Makes a mono clip whose frame count is seconds times rate; at the default rate, 0.2 s gives 200
// frames.
std::shared_ptr<AudioClip> Clip(const char* name, float seconds, int rate = 1000) {
    auto clip = AudioClip::Create(name, static_cast<int>(seconds * static_cast<float>(rate)), 1, rate);
    std::vector<float> ones(static_cast<size_t>(clip->Samples()), 0.25f);
    clip->SetData(ones, 0);
    return clip;
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        player.MakeCurrent();
        null = &AudioSystem::UseNull();
        node = player.GetScene().CreateNode("audio");
        source = node->AddComponent<AudioSource>();
    }
    // This runs before the fixture's members are destroyed, so player and its source go away after
    // the switch to a null back end.
    void TearDown() override { AudioSystem::UseNull(); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) player.RunFrame(kDt);
    }

    Player player;
    NullAudioBackend* null = nullptr;
    Node* node = nullptr;
    AudioSource* source = nullptr;
};

}  // namespace

TEST_F(AudioSourceTest, AOneShotEndsWhenItsClipWouldAtItsPitch) {
    // At double pitch the 1 s clip lasts 0.5 s: still playing after four frames (0.4 s), over
    // after six (0.6 s).
    source->SetPitch(2.0f);
    source->PlayOneShot(Clip("a", 1.0f));
    EXPECT_TRUE(source->IsPlaying());
    Run(4);  // 0.4 s at double speed: 0.8 s of clip
    EXPECT_TRUE(source->IsPlaying());
    Run(2);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndShareTheSourceVolumeAndPitch) {
    auto a = Clip("a", 1.0f), b = Clip("b", 1.0f);
    source->PlayOneShot(a, 1.0f);
    source->PlayOneShot(b, 0.5f);
    source->PlayOneShot(a, 1.0f);
    ASSERT_EQ(null->PlayingVoices().size(), 3u);
    source->SetVolume(0.8f);
    source->SetPitch(1.5f);
    // The copy is taken after both setters, which shows that voices already playing follow the
    // source. Gain is source volume times one-shot scale: 0.8 * 1.0 and 0.8 * 0.5.
    auto voices = null->PlayingVoices();
    EXPECT_FLOAT_EQ(voices[0].gain, 0.8f);
    EXPECT_FLOAT_EQ(voices[1].gain, 0.4f);
    for (const auto& v : voices) EXPECT_FLOAT_EQ(v.pitch, 1.5f);
    source->Stop();
    EXPECT_TRUE(null->PlayingVoices().empty());
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ALoopingClipPlaysUntilStoppedAndANewClipStopsIt) {
    source->SetClip(Clip("music", 0.2f));
    source->SetLoop(true);
    source->Play();
    // One second is five times the clip's length, so only looping can keep it playing.
    Run(10);
    EXPECT_TRUE(source->IsPlaying());
    source->SetClip(Clip("other", 0.2f));
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    ASSERT_EQ(null->PlayingVoices().size(), 1u);
    EXPECT_EQ(null->PlayingVoices()[0].clip, "other");
    EXPECT_TRUE(null->PlayingVoices()[0].loop);
}

TEST_F(AudioSourceTest, PlayRestartsTheMainVoiceAndMuteSilencesWithoutStopping) {
    source->SetClip(Clip("m", 5.0f));
    source->SetVolume(0.6f);
    source->Play();
    source->Play();
    EXPECT_EQ(null->PlayingVoices().size(), 1u);
    source->SetMute(true);
    EXPECT_FLOAT_EQ(null->PlayingVoices()[0].gain, 0.0f);
    EXPECT_TRUE(source->IsPlaying());
    source->SetMute(false);
    EXPECT_FLOAT_EQ(null->PlayingVoices()[0].gain, 0.6f);
    EXPECT_FLOAT_EQ(source->Volume(), 0.6f);
}

TEST_F(AudioSourceTest, ValuesOutsideTheirRangesAreKeptInside) {
    // Each input goes to both setters. NaN resets pitch to 1 rather than keeping the 3 left by the
    // row before.
    struct Case {
        float in, volume, pitch;
    } cases[] = {{-1, 0, 0.01f}, {5, 1, 3}, {std::nanf(""), 0, 1}};
    for (const auto& c : cases) {
        source->SetVolume(c.in);
        source->SetPitch(c.in);
        EXPECT_FLOAT_EQ(source->Volume(), c.volume);
        EXPECT_FLOAT_EQ(source->Pitch(), c.pitch);
    }
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrWithAnEmptyOne) {
    source->Play();
    source->PlayOneShot(nullptr);
    source->PlayOneShot(AudioClip::Create("empty", 0, 1, 8000));
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(null->PlayedClips().empty());
}

TEST_F(AudioSourceTest, DestroyingTheNodeStopsItsVoices) {
    // Both clips last 5 s, so one 0.1 s frame cannot end them by itself; the empty voice list must
    // come from the node's destruction.
    source->SetClip(Clip("m", 5.0f));
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(Clip("s", 5.0f));
    node->Destroy();
    Run(1);
    EXPECT_TRUE(null->PlayingVoices().empty());
}

TEST_F(AudioSourceTest, ACachedClipMayBeDroppedWhileItPlays) {
    {
        auto clip = Clip("dropped", 1.0f);
        source->PlayOneShot(clip);
    }
    EXPECT_TRUE(source->IsPlaying());
    Run(11);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, TheListenerCarriesTheMasterVolume) {
    node->AddComponent<AudioListener>();
    AudioListener::SetVolume(0.25f);
    EXPECT_FLOAT_EQ(null->ListenerGain(), 0.25f);
    // A back end opened later starts at the same volume.
    EXPECT_FLOAT_EQ(AudioSystem::UseNull().ListenerGain(), 0.25f);
    // The master volume is static and outlives the fixture, so it is put back for later tests.
    AudioListener::SetVolume(1.0f);
}

TEST_F(AudioSourceTest, TheRecordingKeepsOnlyTheLatestRequests) {
    auto clip = Clip("tick", 0.01f);
    for (size_t i = 0; i < NullAudioBackend::kMaxCalls * 3; ++i) {
        source->PlayOneShot(clip);
        // The frame lets finished ticks end, so voices do not pile up while far more requests than
        // kMaxCalls are made.
        if (i % 64 == 0) Run(1);
    }
    EXPECT_LE(null->Calls().size(), NullAudioBackend::kMaxCalls);
    EXPECT_GE(null->Calls().size(), NullAudioBackend::kMaxCalls / 2);
    EXPECT_EQ(null->Calls().back().clip, "tick");
}
