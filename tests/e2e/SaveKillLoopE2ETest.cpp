// The real game killed at random moments while it saves (every pause saves), again and again in one save
// folder: each next start must load the newest whole save on disk, and the progress never goes back.
// WS_KILL_RUNS sets the number of runs (a longer loop by hand: WS_KILL_RUNS=220).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/io/Files.h"
#include "engine/loop/Random.h"
#include "tests/support/GameProcess.h"

namespace {

struct Saved {
    int count = -1;  // SaveCount; -1: no whole slot
    int appStarts = 0;
};

class SaveKillLoop : public ::testing::Test {
protected:
    void SetUp() override {
        _script = _dir + "/pauses.txt";
        std::string script = "frames 120\n";
        for (int i = 0; i < 400; ++i) script += "pause\nresume\nframes 2\n";
        engine::Files::WriteAll(_script, script);
    }

    // The newest slot that decodes, read here independently of the store.
    Saved NewestOnDisk() const {
        Saved best;
        for (const char* letter : {"A", "B"}) {
            auto root = game::test::ReadSlot(_dir, letter);
            if (!root) continue;
            root->Init();
            if (root->SaveCount > best.count) best = {root->SaveCount, root->Common->TotalAppStart};
        }
        return best;
    }
    // What the next start loads.
    Saved Load() {
        return game::test::WithLoadedSave(_dir, [](game::StoreRoot& save) {
            return Saved{save.SaveCount, save.Common->TotalAppStart};
        });
    }
    // Starts the game and kills it after `ms`.
    void RunAndKill(int ms) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::string bin = std::string(WS_BIN_DIR) + "/wordsearch";
            std::freopen("/dev/null", "w", stderr);
            execl(bin.c_str(), bin.c_str(), "--headless", "--script", _script.c_str(), "--save-dir", _dir.c_str(),
                  "--data-dir", WS_DATA_DIR, static_cast<char*>(nullptr));
            _exit(127);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
    }

    game::test::TempFolder _folder{"ws-e2e-kill"};
    const std::string& _dir = _folder.path;
    std::string _script;
};

}  // namespace

TEST_F(SaveKillLoop, TheNextStartAlwaysLoadsTheNewestWholeSave) {
    const char* env = std::getenv("WS_KILL_RUNS");
    const int runs = env ? std::max(1, std::atoi(env)) : 25;
    engine::Random random(77);
    int lastAppStarts = 0, saved = 0;
    for (int run = 0; run < runs; ++run) {
        // Start-up takes a few hundred milliseconds; past it every pause writes a slot.
        RunAndKill(random.Range(300, 2500));
        Saved disk = NewestOnDisk();
        Saved loaded = Load();
        if (disk.count >= 0) {
            ASSERT_EQ(loaded.count, disk.count) << "run " << run;
            ASSERT_EQ(loaded.appStarts, disk.appStarts) << "run " << run;
            ++saved;
        }
        ASSERT_GE(loaded.appStarts, lastAppStarts) << "run " << run;
        lastAppStarts = loaded.appStarts;
    }
    EXPECT_GT(saved, runs / 2) << "most runs should get far enough to save";
    RecordProperty("runs", runs);
    RecordProperty("app_starts_saved", lastAppStarts);
}
