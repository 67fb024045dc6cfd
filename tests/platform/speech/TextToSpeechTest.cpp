// Spoken words: our WAV reader (every depth, the canonical header, headers that lie about their sizes),
// Base64, and the speech manager against the loopback stand-in service (one request per word, the cache,
// 200 and 201 as success, the error record, unreadable audio staying silent, nothing left after a clear).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/GameSettings.h"
#include "core/Messager.h"
#include "engine/base/Log.h"
#include "platform/speech/AudioConverter.h"
#include "platform/speech/Linear16AudioTool.h"
#include "platform/speech/TextToSpeechMgr.h"
#include "tests/support/LoopbackHttp.h"
#include "tools/wordservice/WordService.h"

namespace game {
namespace {

using Bytes = std::vector<uint8_t>;

// WAV numbers are stored low byte first, whatever the host's order: 0x1234 is written as 34 12.
// The casts keep just the lowest eight bits.
void Put16(Bytes& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A canonical 44-byte header (format chunk of 16) and then `samples`.
Bytes Wav(int bits, int channels, const Bytes& samples, int rate = 16000, uint16_t format = 1) {
    // Field offsets that the tests below patch or cut at: 16 format chunk size, 20 format code, 22
    // channels, 24 sample rate, 34 bits per sample, 40 data size, 44 first sample byte.
    Bytes b = {'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own eight leading bytes, hence 44 - 8 = 36 plus the samples.
    // Four sample bytes give 40.
    Put32(b, static_cast<uint32_t>(36 + samples.size()));
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(b, 16);
    Put16(b, format);
    Put16(b, static_cast<uint16_t>(channels));
    Put32(b, static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame below: 16-bit mono at 16000 gives 32000 and 2. For 12
    // bits the integer division rounds the frame down to 1 byte, which does not matter because
    // that depth is refused.
    Put32(b, static_cast<uint32_t>(rate * channels * bits / 8));
    Put16(b, static_cast<uint16_t>(channels * bits / 8));
    Put16(b, static_cast<uint16_t>(bits));
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put32(b, static_cast<uint32_t>(samples.size()));
    b.insert(b.end(), samples.begin(), samples.end());
    return b;
}

std::vector<float> Samples(const engine::AudioClip& clip) {
    return clip.Data();
}

TEST(Linear16AudioToolTest, EveryDepthDecodesFromTheByteAfterTheDataSize) {
    // Every depth is scaled to the range -1 to 1. In 16 bits FF 7F is 32767 and 01 80 is -32767,
    // and dividing by 32767 gives 1 and -1. In 8 bits the value is (byte - 128) / 128. In 24 bits
    // 00 00 40 is 0x400000, half of full scale.
    struct Case {
        const char* name;
        int bits;
        Bytes data;
        std::vector<float> expected;
    } cases[] = {
        {"16: FF 7F is 1, 01 80 is -1", 16, {0xFF, 0x7F, 0x01, 0x80, 0x00, 0x00}, {1.0f, -1.0f, 0.0f}},
        {"8: centred at 128", 8, {0x80, 0xFF, 0x00}, {0.0f, 127.0f / 128.0f, -1.0f}},
        {"24: upper three bytes", 24, {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0}, {0.5f, -0.5f}},
        {"32", 32, {0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x80}, {0.5f, -1.0f}},
        {"16: an odd trailing byte is left", 16, {0xFF, 0x7F, 0x12}, {1.0f}},
    };
    for (const Case& c : cases) {
        std::string error;
        auto clip = Linear16AudioTool::ToAudioClip(Wav(c.bits, 1, c.data), 0, "Audio", &error);
        ASSERT_TRUE(clip) << c.name << ": " << error;
        EXPECT_EQ(clip->Channels(), 1) << c.name;
        EXPECT_EQ(clip->Frequency(), 16000) << c.name;
        // The size is asserted first so that the loop cannot index past a short result. In the
        // odd-byte case three data bytes make one 16-bit sample and the last byte is ignored.
        ASSERT_EQ(Samples(*clip).size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_NEAR(Samples(*clip)[i], c.expected[i], 1e-6) << c.name;
    }
    // Four bytes are two 16-bit values, one for each channel. Samples() counts frames, so it
    // returns 1 here and not 2.
    auto stereo = Linear16AudioTool::ToAudioClip(Wav(16, 2, {0xFF, 0x7F, 0x01, 0x80}));
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->Channels(), 2);
    EXPECT_EQ(stereo->Samples(), 1) << "one frame of two samples";
}

TEST(Linear16AudioToolTest, UnsupportedDepthsThrowAndUnknownFormatsOnlyWarn) {
    try {
        Linear16AudioTool::ToAudioClip(Wav(12, 1, {0, 0, 0}));
        // FAIL returns from the test and throws nothing, so the catch below cannot swallow it.
        FAIL() << "12 bits decoded";
    } catch (const UnsupportedBitDepth& e) {
        EXPECT_STREQ(e.what(), "12 bit depth isn't supported");
    }
    engine::LogCapture log;
    // The format code does not choose the decoder, the bit depth does. Code 99 is therefore logged
    // and the data still read, while an unknown depth leaves no way to split the bytes and throws.
    auto clip = Linear16AudioTool::ToAudioClip(Wav(16, 1, {0xFF, 0x7F}, 8000, 99));
    ASSERT_TRUE(clip) << "still read as integer PCM";
    EXPECT_TRUE(log.Contains("Unknown wav code format:99"));
    EXPECT_EQ(Linear16AudioTool::FormatCode(1), "PCM");
    EXPECT_EQ(Linear16AudioTool::FormatCode(65534), "WaveFormatExtensable");
}

TEST(Linear16AudioToolTest, HeadersThatClaimMoreThanTheFileHoldsFailTheDecode) {
    const Bytes good = Wav(16, 1, {0xFF, 0x7F, 0x01, 0x80});
    // Overwrites one 32-bit field of a valid file, so each case has a single defect. memcpy writes
    // in the host's byte order, which is the file's order on a little-endian machine.
    auto patched = [&](size_t at, uint32_t value) {
        Bytes b = good;
        std::memcpy(b.data() + at, &value, 4);
        return b;
    };
    // The valid file holds four sample bytes, so a data size of 5 is already one too many.
    // 0xFFFFFFFF reads as -1 and 0x80000000 as the lowest value in a signed 32-bit field, so a
    // check against the upper bound alone would let them through. The cut at 42 falls in the
    // middle of the data size, which occupies bytes 40 to 43.
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"cut inside the header", Bytes(good.begin(), good.begin() + 30)},
        {"cut before the data size", Bytes(good.begin(), good.begin() + 42)},
        {"data size past the end", patched(40, 5)},
        {"data size of 2 GB", patched(40, 0x7FFFFFF0u)},
        {"negative data size", patched(40, 0xFFFFFFFFu)},
        {"format chunk past the end", patched(16, 4000)},
        {"negative format chunk", patched(16, 0x80000000u)},
        {"no channels",
         [&] {
             Bytes b = good;
             b[22] = b[23] = 0;
             return b;
         }()},
        {"no sample rate", patched(24, 0)},
    };
    for (const Case& c : cases) {
        // A damaged header is reported by an empty result together with a text in error, not by an
        // exception as for an unsupported depth.
        std::string error;
        EXPECT_FALSE(Linear16AudioTool::ToAudioClip(c.bytes, 0, "Audio", &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(AudioConverterTest, Base64RoundTripsAndRefusesOtherCharacters) {
    // Lengths 1, 2 and 3 cover the three paddings: "AQ==", "AQI=" and "AQID". The last value adds
    // bytes above 0x7F and a zero in the middle, which would go wrong if bytes were treated as
    // signed or as a C string.
    for (const Bytes& b : {Bytes{}, Bytes{1}, Bytes{1, 2}, Bytes{1, 2, 3}, Bytes{0xFF, 0, 0x80, 7}}) {
        auto back = AudioConverter::DecodeBase64(AudioConverter::EncodeBase64(b));
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, b);
    }
    EXPECT_EQ(AudioConverter::EncodeBase64({'M', 'a', 'n'}), "TWFu");
    // A lone "T" carries six bits, too few for a byte. The line break and the space show that
    // white space is refused and not skipped.
    for (const char* bad : {"TW!u", "T", "TWFu\n", "TWFu TWFu"}) EXPECT_FALSE(AudioConverter::DecodeBase64(bad)) << bad;
    // "AAAA" is valid Base64 for three zero bytes, so the refusal comes from the WAV reader and
    // not from the decoder.
    EXPECT_FALSE(AudioConverter::ConvertBase64StringToAudioClip("AAAA")) << "bytes, but no WAV";
    auto clip = AudioConverter::ConvertBase64StringToAudioClip(AudioConverter::EncodeBase64(Wav(16, 1, {0xFF, 0x7F})));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "Audio");
}

// Runs the speech manager over real HTTP against a service on this machine. Each result comes back
// as a Messager message, and the handlers sort it into the vectors below. TextToSpeechMgr,
// Messager and GameSettings are global, so they are cleared around every test.
class TextToSpeechMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        Messager::Reset();
        TextToSpeechMgr::ClearSpeech();
        ASSERT_TRUE(service.Start());
        // The address is taken after Start, once the service is running.
        // NoServiceOrAStoppedOneFails overrides the same setting again.
        GameSettings::Override("TextToSpeechHost", service.Base());
        GameSettings::Override("GoogleApiKey", "test-key-0123456789012345678901234567");
        // The handlers capture this, so TearDown has to reset Messager before the fixture is
        // destroyed, or a later message would call into freed memory.
        Messager::Add(MessageCmd::LoadSpeechSuccess,
                      Action<std::string, std::shared_ptr<const engine::AudioClip>>(
                          [this](const std::string& w, const std::shared_ptr<const engine::AudioClip>& c) {
                              successes.push_back(w);
                              clips.push_back(c);
                          }));
        Messager::Add(MessageCmd::LoadSpeechFail,
                      Action<std::string, ErrorRequestData>([this](const std::string& w, const ErrorRequestData& e) {
                          failures.push_back(w);
                          errors.push_back(e);
                      }));
    }
    void TearDown() override {
        TextToSpeechMgr::ClearSpeech();
        service.Stop();
        engine::Http::AbortAll();
        Messager::Reset();
        GameSettings::Reset();
    }
    // Waits until no request is in flight and returns false when the time limit runs out. Wrap it
    // in ASSERT_TRUE, because the checks that follow mean nothing while a reply is still on its
    // way.
    bool Settled() {
        return test::PollUntil([] { return engine::Http::ActiveCount() == 0; }, 8000);
    }

    tools::WordService service;
    std::vector<std::string> successes, failures;
    std::vector<std::shared_ptr<const engine::AudioClip>> clips;
    std::vector<ErrorRequestData> errors;
};

TEST_F(TextToSpeechMgrTest, TwoPressesMakeOneRequestAndACachedWordAnswersAtOnce) {
    TextToSpeechMgr::LoadSpeech("SHINE");
    // The second press finds the word already loading and joins that request. Both presses
    // together produce one success message, not two.
    TextToSpeechMgr::LoadSpeech("SHINE");
    EXPECT_TRUE(TextToSpeechMgr::IsLoading("SHINE"));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(service.SpeechRequests(), 1);
    ASSERT_EQ(successes, std::vector<std::string>{"SHINE"});
    ASSERT_TRUE(clips[0]);
    EXPECT_GT(clips[0]->Samples(), 1000) << "a spoken word, not a click";
    EXPECT_EQ(clips[0]->Channels(), 1);
    EXPECT_EQ(service.SpokenTexts(), std::vector<std::string>{"SHINE"});

    // The cached clip is sent before LoadSpeech returns, so a caller has to be ready for its
    // handler to run inside the call. Both messages share one clip object.
    TextToSpeechMgr::LoadSpeech("SHINE");
    EXPECT_EQ(successes.size(), 2u) << "answered during the call";
    EXPECT_EQ(clips[1], clips[0]);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(service.SpeechRequests(), 1);
}

TEST_F(TextToSpeechMgrTest, TheRequestCarriesTheVoiceAndTheKeyOnlyInItsHeader) {
    EXPECT_EQ(TextToSpeechMgr::RequestJson("RAY"),
              R"({"audioConfig":{"audioEncoding":"LINEAR16","pitch":0.0,"speakingRate":1.0},)"
              R"("input":{"text":"RAY"},"voice":{"languageCode":"en-US","name":"en-US-Studio-M"}})");
    // Capturing starts before both requests, so the final check covers everything logged along the
    // failing and the accepted path.
    engine::LogCapture log;
    GameSettings::Override("GoogleApiKey", "");
    TextToSpeechMgr::LoadSpeech("RAY");
    ASSERT_TRUE(Settled());
    ASSERT_EQ(failures, std::vector<std::string>{"RAY"});
    EXPECT_EQ(errors[0].error.code, 403) << "the service's own error record";
    EXPECT_EQ(errors[0].error.message, "The request is missing a valid API key.");
    EXPECT_FALSE(TextToSpeechMgr::IsLoading("RAY")) << "a later press asks again";
    GameSettings::Override("GoogleApiKey", "secret-key-value-not-for-logs-00000000");
    TextToSpeechMgr::LoadSpeech("RAY");
    ASSERT_TRUE(Settled());
    EXPECT_FALSE(log.Contains("secret-key-value"));
}

TEST_F(TextToSpeechMgrTest, RepliesByKind) {
    struct Case {
        const char* name;
        tools::StandInMode mode;
        bool success, failure;
    } cases[] = {
        {"201 is success", tools::StandInMode::Created201, true, false},
        {"a service error", tools::StandInMode::HttpError, false, true},
        {"unreadable audio: silence", tools::StandInMode::BrokenBody, false, false},
    };
    for (const Case& c : cases) {
        // errors is not emptied here, but only the service error case adds to it, so entry 0 after
        // the loop is the 503.
        successes.clear();
        failures.clear();
        // Without this the word cached by the 201 case would answer the next two cases at once,
        // and their replies would never be requested.
        TextToSpeechMgr::ClearSpeech();
        service.SetSpeechMode(c.mode);
        TextToSpeechMgr::LoadSpeech("GLORY");
        ASSERT_TRUE(Settled()) << c.name;
        EXPECT_EQ(!successes.empty(), c.success) << c.name;
        EXPECT_EQ(!failures.empty(), c.failure) << c.name;
        // Loading ends for each kind of reply, including the unreadable one that sends no message.
        // A word left marked as loading could not be asked for again.
        EXPECT_FALSE(TextToSpeechMgr::IsLoading("GLORY")) << c.name;
        EXPECT_EQ(TextToSpeechMgr::IsCached("GLORY"), c.success) << c.name;
    }
    EXPECT_EQ(errors.at(0).error.code, 503);
}

TEST_F(TextToSpeechMgrTest, NoServiceOrAStoppedOneFails) {
    GameSettings::Override("TextToSpeechHost", "");
    TextToSpeechMgr::LoadSpeech("SPARK");
    EXPECT_EQ(failures, std::vector<std::string>{"SPARK"}) << "at once, without a request";
    GameSettings::Override("TextToSpeechHost", service.Base());
    // The setting still holds the old address, so a request is really made and fails in transport.
    // That is why this failure needs Settled, while the one above arrived during the call.
    service.Stop();
    TextToSpeechMgr::LoadSpeech("SPARK");
    ASSERT_TRUE(Settled());
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(errors[1].error.code, 0) << "no status: the transport's error text";
    EXPECT_FALSE(errors[1].error.message.empty());
}

TEST_F(TextToSpeechMgrTest, AReplyAfterAClearLeavesNoTrace) {
    service.SetSpeechMode(tools::StandInMode::Hold);
    TextToSpeechMgr::LoadSpeech("RAY");
    // The request must have reached the service before the clear. Otherwise the test could pass
    // without a reply ever being outstanding.
    ASSERT_TRUE(test::PollUntil([&] { return service.SpeechRequests() == 1; }));
    TextToSpeechMgr::ClearSpeech();
    service.SetSpeechMode(tools::StandInMode::Normal);
    service.Stop();  // lets the held reply go
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(successes.empty());
    EXPECT_TRUE(failures.empty());
    EXPECT_FALSE(TextToSpeechMgr::IsCached("RAY"));
    EXPECT_FALSE(TextToSpeechMgr::IsLoading("RAY"));
}

TEST_F(TextToSpeechMgrTest, AClearKeepsAClipThatIsStillHeld) {
    TextToSpeechMgr::LoadSpeech("SUN");
    ASSERT_TRUE(Settled());
    ASSERT_EQ(clips.size(), 1u);
    // A weak pointer watches the clip without keeping it alive. The cache and clips are the
    // owners: clearing the cache drops one, and emptying clips drops the last.
    std::weak_ptr<const engine::AudioClip> weak = clips[0];
    TextToSpeechMgr::ClearSpeech();
    EXPECT_FALSE(weak.expired()) << "a voice still playing it keeps it";
    clips.clear();
    EXPECT_TRUE(weak.expired()) << "and it goes with the last holder";
}

}  // namespace
}  // namespace game
