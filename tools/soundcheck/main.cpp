// soundcheck: plays the game's sounds through the sound manager on the machine's audio device, to hear
// them outside the game.
//   soundcheck [--assets DIR] [--music-seconds S] [NAME ...]     (no names: every sound in order)
// Without a device it runs on the silent back end and says so.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "core/ConfigMgr.h"
#include "core/D.h"
#include "core/sound/AudioIndex.h"
#include "core/sound/SoundMgr.h"
#include "engine/audio/AudioSystem.h"
#include "engine/io/Files.h"
#include "engine/loop/Player.h"
#include "engine/object/Node.h"
#include "tools/CommandLine.h"

namespace {

// Length of one simulated frame in seconds; the sleep in RunFor is the same sixtieth written in
// microseconds.
constexpr float kDt = 1.0f / 60.0f;

// Runs whole frames until the time is used up, so it may overshoot by part of one; zero seconds
// runs none. Without realTime it does not sleep, and the silent back end gets through the list
// quickly.
void RunFor(engine::Player& player, float seconds, bool realTime) {
    for (float t = 0; t < seconds; t += kDt) {
        player.RunFrame(kDt);
        if (realTime) std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
}

// Decides between PlayMusic and PlaySound in main. A new music track has to be added here, or it
// would be played as a single sound.
bool IsMusic(game::AudioIndex i) {
    return i == game::AudioIndex::Home || i == game::AudioIndex::Game || i == game::AudioIndex::BgPond;
}

const char* kUsage =
    "usage: soundcheck [--assets DIR] [--music-seconds S] [NAME ...]\n"
    "\n"
    "Plays the game's sounds through its sound manager on this machine's audio device: every sound in\n"
    "order, or only the ones named (Click, Connect1, Home ...). Without an audio device it runs on the\n"
    "silent back end and says so.\n"
    "\n"
    "  --assets DIR         the generated assets tree (default: this build's)\n"
    "  --music-seconds S    how long each music track plays, 0 to 3600 seconds (default 8)\n"
    "  -h, --help           this text\n";

int Refuse(const std::string& why) {
    return tools::Refuse("soundcheck", why, kUsage);
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets = WS_GENERATED_ASSETS;
    float musicSeconds = 8;
    std::vector<game::AudioIndex> sounds;
    if (tools::WantsHelp(argc, argv)) return tools::PrintUsage(kUsage);
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--assets") {
            if (i + 1 >= argc) return Refuse("--assets needs a folder");
            assets = argv[++i];
        } else if (a == "--music-seconds") {
            if (i + 1 >= argc) return Refuse("--music-seconds needs a number of seconds");
            const std::string text = argv[++i];
            char* end = nullptr;
            musicSeconds = std::strtof(text.c_str(), &end);
            // An empty text needs its own test, because strtof then stops right at the terminator
            // and looks finished. "8s" stops at the s and is refused. The range is written as a
            // negated condition so that NaN, which fails both comparisons, is refused too.
            if (text.empty() || *end != '\0' || !(musicSeconds >= 0 && musicSeconds <= 3600))
                return Refuse("--music-seconds needs seconds from 0 to 3600, not '" + text + "'");
        } else if (auto index = game::ParseAudioIndex(a);
                   index && static_cast<int>(*index) < static_cast<int>(game::AudioIndex::Length)) {
            // Sounds play in the order given, and a name given twice plays twice. Length is only
            // the end mark of the enum, so the check above keeps it out.
            sounds.push_back(*index);
        } else {
            return Refuse("unknown sound or option '" + a + "'");
        }
    }
    if (sounds.empty())
        for (int i = 0; i < static_cast<int>(game::AudioIndex::Length); ++i)
            sounds.push_back(static_cast<game::AudioIndex>(i));

    game::D::IsDebug = true;
    // False without a device; the frames below then run without sleeping.
    bool real = engine::AudioSystem::OpenDevice();
    // Holds assets by reference, which works because that string lives until main returns. It must
    // be set before Init, which reads through it.
    game::ConfigMgr::SetAssetSource(
        [&](const std::string& path) { return engine::Files::ReadAll(assets + "/" + path); });
    game::ConfigMgr::Init(true);

    int code = 0;
    {
        // The inner block ends the player, and the scene with the sound manager, before the audio
        // system is shut down below.
        engine::Player player;
        player.MakeCurrent();
        auto* mgr = game::SoundMgr::Create(player.GetScene().CreateNode("GameManager"));
        mgr->SwitchSound(true);
        mgr->SwitchMusic(true);
        for (auto index : sounds) {
            std::printf("%s\n", game::ToString(index).c_str());
            std::fflush(stdout);
            if (IsMusic(index)) {
                mgr->PlayMusic(index);
                RunFor(player, musicSeconds, real);
                // Stops the track at once, so that it does not run on under the next sound.
                mgr->MusicStop(0);
            } else {
                float length = mgr->PlaySound(index);
                // A sound without a length makes the exit code 1, but the rest of the list is
                // still played.
                if (length <= 0) code = 1;
                // The extra quarter second lets the sound end and leaves a short gap before the
                // next.
                RunFor(player, length + 0.25f, real);
            }
        }
    }
    engine::AudioSystem::Shutdown();
    return code;
}
