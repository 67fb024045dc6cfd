/*
 * Exercises clip creation limits, sample access by offset, WAV decoding from memory and the
 * handling of broken input. Clips come either from Create, which starts them silent, or from
 * Decode, fed with bytes that the WavBytes.h helper builds and that some tests then damage.
 * Refusal shows up as a null clip from the factories and as false from SetData.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioClip.h"
#include "tests/engine/audio/WavBytes.h"

using namespace engine;

TEST(AudioClipTest, CreateRefusesLayoutsOutsideTheBounds) {
    // Zero frames is a legal, empty clip, while zero channels is not. The last row passes the
    // limit only through multiplication: kMaxTotalSamples frames times two channels is twice the
    // allowed total.
    struct Case {
        int frames, channels, frequency;
        bool ok;
    } cases[] = {
        {100, 1, 44100, true},   {0, 2, 8000, true},
        {-1, 1, 44100, false},   {100, 0, 44100, false},
        {100, 9, 44100, false},  {100, 1, 0, false},
        {100, 1, 400000, false}, {AudioClip::kMaxTotalSamples, 2, 44100, false},
    };
    for (const auto& c : cases) {
        auto clip = AudioClip::Create("c", c.frames, c.channels, c.frequency);
        EXPECT_EQ(clip != nullptr, c.ok) << c.frames << " " << c.channels << " " << c.frequency;
    }
}

TEST(AudioClipTest, LengthIsFramesOverRate) {
    auto clip = AudioClip::Create("c", 22050, 2, 44100);
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
    EXPECT_EQ(clip->Data().size(), 44100u);
}

TEST(AudioClipTest, SetDataWritesFromTheOffsetDropsOverflowAndCleansSamples) {
    auto clip = AudioClip::Create("c", 4, 1, 8000);
    ASSERT_TRUE(clip);
    unsigned v0 = clip->Version();
    // Written at offset 1 of a four-frame clip, only three values fit, so -7 is dropped. Of the
    // rest, 0.5 stays, 2.0 is clamped to 1.0 and NaN becomes 0.
    const float in[] = {0.5f, 2.0f, std::numeric_limits<float>::quiet_NaN(), -7.0f};
    EXPECT_TRUE(clip->SetData(in, 1));
    EXPECT_NE(clip->Version(), v0);
    EXPECT_EQ(clip->Data(), (std::vector<float>{0.0f, 0.5f, 1.0f, 0.0f}));
    EXPECT_FALSE(clip->SetData(in, 5));
    EXPECT_FALSE(clip->SetData(in, -1));
    float out[2] = {9, 9};
    EXPECT_TRUE(clip->GetData(out, 1));
    EXPECT_EQ(out[0], 0.5f);
    EXPECT_EQ(out[1], 1.0f);
}

TEST(AudioClipTest, DecodesWavFromMemory) {
    std::string wav = wavtest::Pcm16({0, 16384, -32768, 32767, 0, -16384}, 2, 8000);
    std::string error;
    auto clip = AudioClip::Decode(wav, "Tone", &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->Name(), "Tone");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 8000);
    EXPECT_EQ(clip->Samples(), 3);
    ASSERT_EQ(clip->Data().size(), 6u);
    EXPECT_NEAR(clip->Data()[1], 0.5f, 1e-4);
    EXPECT_NEAR(clip->Data()[2], -1.0f, 1e-4);
    EXPECT_NEAR(clip->Data()[3], 1.0f, 1e-4);
}

TEST(AudioClipTest, BadBytesGiveNoClipAndAReason) {
    std::string good = wavtest::Pcm16({1, 2, 3, 4}, 1, 8000);
    std::string badChannels = good;
    // Byte 22 is the low byte of the channel count; the high byte is already 0 for a mono file.
    badChannels[22] = 0;  // zero channels
    std::string badRate = good;
    badRate[24] = badRate[25] = badRate[26] = badRate[27] = 0;
    const std::string cases[] = {"", "not audio at all", good.substr(0, 20), badChannels, badRate};
    for (const auto& bytes : cases) {
        std::string error;
        EXPECT_FALSE(AudioClip::Decode(bytes, "x", &error)) << bytes.size();
        EXPECT_FALSE(error.empty());
    }
}

TEST(AudioClipTest, ATruncatedDataChunkKeepsWhatWasThere) {
    std::string wav = wavtest::Pcm16({100, 200, 300, 400, 500, 600}, 1, 8000);
    // Four bytes are two 16-bit samples, so four of the six remain.
    wav.resize(wav.size() - 4);  // the header still claims six samples
    auto clip = AudioClip::Decode(wav, "cut");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Samples(), 4);
    EXPECT_EQ(clip->Data().size(), 4u);
}

TEST(AudioClipTest, IdsAreUnique) {
    auto a = AudioClip::Create("a", 1, 1, 8000);
    auto b = AudioClip::Create("b", 1, 1, 8000);
    EXPECT_NE(a->Id(), b->Id());
}
