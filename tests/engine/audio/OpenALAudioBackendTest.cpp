// The real back end, on OpenAL Soft's "null" output (no sound hardware needed). OpenAL reads its driver
// list once per process, so each case runs in a fresh child process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenALAudioBackend.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {

std::shared_ptr<AudioClip> Tone(float seconds) {
    auto clip = AudioClip::Create("tone", static_cast<int>(seconds * 8000), 1, 8000);
    std::vector<float> s(static_cast<size_t>(clip->Samples()), 0.1f);
    clip->SetData(s, 0);
    return clip;
}

int PlaysOnTheNullOutput() {
    setenv("ALSOFT_DRIVERS", "null", 1);
    std::string error;
    auto backend = OpenALAudioBackend::Open(&error);
    if (!backend) return 10;
    VoiceId loop = backend->Play(Tone(0.05f), {0.5f, 1.5f, true});
    VoiceId shot = backend->Play(Tone(0.05f), {1.0f, 1.0f, false});
    if (!loop || !shot || loop == shot) return 11;
    if (!backend->IsPlaying(loop)) return 12;
    backend->SetGain(loop, 0.2f);
    backend->SetPitch(loop, 2.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    if (!backend->IsPlaying(loop)) return 13;
    if (backend->IsPlaying(shot)) return 14;
    backend->Stop(loop);
    if (backend->IsPlaying(loop)) return 15;
    // More voices than the pool holds: the extra ones are refused, never a crash.
    int started = 0;
    auto clip = Tone(2.0f);
    for (int i = 0; i < 40; ++i) started += backend->Play(clip, {}) != 0;
    if (started == 0 || started >= 40) return 16;
    return 0;
}

int FallsBackWhenNoDeviceOpens() {
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    LogCapture capture;
    Log::SetMinLevel(LogLevel::Info);
    bool real = AudioSystem::OpenDevice();
    if (real) return 20;
    if (!AudioSystem::Null()) return 21;
    if (capture.Count("[Audio] No audio device") != 1) return 22;
    return 0;
}

}  // namespace

TEST(OpenALAudioBackendTest, PlaysLoopsAndOneShotsOnTheNullOutput) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(PlaysOnTheNullOutput()), ::testing::ExitedWithCode(0), "");
}

TEST(OpenALAudioBackendTest, NoDeviceFallsBackToTheNullBackEndWithOneLine) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(FallsBackWhenNoDeviceOpens()), ::testing::ExitedWithCode(0), "");
}
