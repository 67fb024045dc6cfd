// The real game on a save folder it cannot use: read-only, a file where the folder should be, saves of
// another StoreSecret, a save that fails during the run, a slot that decodes but is not a whole save.
// Every refusal is one line and a non-zero exit, with the folder left byte for byte as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/PrefStore.h"
#include "tests/support/GameProcess.h"

namespace {

using game::test::TempFolder;

struct Outcome {
    int code = -1;
    std::string err;
};

// The headless game on `saveDir` (output kept outside it), run by `as` when given (a prefix command).
Outcome Game(const std::string& saveDir, const std::string& args, const std::string& dataDir = WS_DATA_DIR,
             const std::string& as = "") {
    TempFolder out{"ws-e2e-out"};
    Outcome r;
    r.code = game::test::RunExecutable("--headless --save-dir " + saveDir + " --data-dir " + dataDir + " " + args,
                                       out.path + "/out.txt", out.path + "/err.txt", as);
    r.err = engine::Files::ReadAll(out.path + "/err.txt").value_or("");
    return r;
}

// Every file and folder under `dir`, with the bytes of each file.
std::map<std::string, std::string> Snapshot(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        files[entry.path().string()] =
            entry.is_regular_file() ? engine::Files::ReadAll(entry.path().string()).value_or("<unreadable>") : "<dir>";
    return files;
}

size_t Lines(const std::string& text) {
    size_t n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

// A data folder like the shipped one whose settings.json holds another StoreSecret.
void MakeDataWithAnotherSecret(const std::string& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(WS_DATA_DIR))
        if (entry.path().filename() != "settings.json")
            std::filesystem::create_symlink(entry.path(), dir + "/" + entry.path().filename().string());
    auto settings =
        engine::JsonUtil::ParseBounded(*engine::Files::ReadAll(std::string(WS_DATA_DIR) + "/settings.json"));
    ASSERT_TRUE(settings.has_value());
    (*settings)["StoreSecret"] = "another-secret-of-thirty-four-ch!!";
    ASSERT_TRUE(engine::Files::WriteAll(dir + "/settings.json", settings->dump()));
}

TEST(SaveFolderE2E, AFolderTheGameCannotWriteIsRefusedAtStartAndLeftAsItWas) {
    TempFolder save{"ws-e2e-ro"};
    ASSERT_EQ(Game(save.path, "--frames 600").code, 0);
    ASSERT_TRUE(engine::Files::Exists(save.path + "/Store/AStoreData"));
    // Readable by everyone, writable by its owner only; the game runs as someone else (as root, which
    // writes anywhere, as the user nobody).
    std::string as;
    if (::geteuid() == 0) {
        if (std::system("command -v setpriv >/dev/null") != 0) GTEST_SKIP() << "no setpriv to run as another user";
        as = "setpriv --reuid=65534 --regid=65534 --clear-groups";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(save.path))
            ::chmod(entry.path().c_str(), entry.is_directory() ? 0755 : 0644);
        ::chmod(save.path.c_str(), 0755);
    } else {
        ::chmod(save.path.c_str(), 0555);
    }
    const auto before = Snapshot(save.path);
    Outcome r = Game(save.path, "--frames 600", WS_DATA_DIR, as);
    ::chmod(save.path.c_str(), 0755);
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_EQ(Lines(r.err), 1u) << r.err;
    EXPECT_EQ(r.err.rfind("wordsearch: cannot start: the save folder " + save.path, 0), 0u) << r.err;
    EXPECT_NE(r.err.find("cannot be written (Permission denied)"), std::string::npos) << r.err;
    EXPECT_EQ(Snapshot(save.path), before);
}

TEST(SaveFolderE2E, ASaveFolderThatIsAFileIsRefusedAtStart) {
    TempFolder dir{"ws-e2e-file"};
    const std::string file = dir.path + "/save";
    ASSERT_TRUE(engine::Files::WriteAll(file, "my notes"));
    struct Case {
        std::string saveDir;
        const char* says;
    };
    for (const Case& c : {Case{file, "it is not a folder"}, Case{file + "/inner", "it cannot be made"}}) {
        SCOPED_TRACE(c.saveDir);
        Outcome r = Game(c.saveDir, "--frames 600");
        EXPECT_EQ(r.code, 1) << r.err;
        EXPECT_EQ(Lines(r.err), 1u) << r.err;
        EXPECT_NE(r.err.find("wordsearch: cannot start: the save folder " + c.saveDir), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(engine::Files::ReadAll(file), "my notes");
    }
}

TEST(SaveFolderE2E, SavesOfAnotherSecretAreRefusedAtStartAndLoadAgainWithTheirOwn) {
    TempFolder save{"ws-e2e-secret"}, data{"ws-e2e-data"};
    MakeDataWithAnotherSecret(data.path);
    ASSERT_EQ(Game(save.path, "--frames 600").code, 0);
    ASSERT_EQ(Game(save.path, "--frames 600").code, 0);
    const auto before = Snapshot(save.path);

    Outcome r = Game(save.path, "--frames 600", data.path);
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_EQ(Lines(r.err), 1u) << r.err;
    EXPECT_NE(r.err.find("wordsearch: cannot start: the saved game in " + save.path +
                         " was written with another StoreSecret"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("another-secret"), std::string::npos);  // the key itself is never printed
    EXPECT_EQ(Snapshot(save.path), before);

    ASSERT_EQ(Game(save.path, "--frames 600").code, 0);
    EXPECT_EQ(game::test::LoadSave(save.path)->Common->TotalAppStart, 3);
}

TEST(SaveFolderE2E, ASaveThatFailsDuringTheRunIsLoggedAndTheRunExitsNonZero) {
    TempFolder save{"ws-e2e-savefail"};
    // Folders where each slot's temporary file must go: every durable write of a slot fails.
    for (const char* slot : {"A", "B"})
        ASSERT_TRUE(std::filesystem::create_directories(save.path + "/Store/" + slot + "StoreData.tmp/in-the-way"));
    Outcome r = Game(save.path, "--frames 600");
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find("[StoreMgr] The game was not saved"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("wordsearch: the game could not be saved in " + save.path), std::string::npos) << r.err;
    EXPECT_FALSE(engine::Files::Exists(save.path + "/Store/AStoreData"));

    // Once the way is clear the same folder saves again, and the run ends well.
    for (const char* slot : {"A", "B"}) std::filesystem::remove_all(save.path + "/Store/" + slot + "StoreData.tmp");
    r = Game(save.path, "--frames 600");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(engine::Files::Exists(save.path + "/Store/AStoreData"));
}

TEST(SaveFolderE2E, ASlotHoldingOnlyASaveCountIsSetAsideAndTheGoodSlotLoads) {
    TempFolder save{"ws-e2e-partial"};
    ASSERT_EQ(Game(save.path, "--frames 600").code, 0);  // slot A, flag 1
    // Slot A made a level-4 player; slot B, named newest by the flag, holds nothing but a high count.
    auto root = game::test::ReadSlot(save.path, "A");
    ASSERT_NE(root, nullptr);
    root->Play->LevelIndex = 4;
    ASSERT_TRUE(game::test::WriteSlot(save.path, "A", game::StoreSerializer::Encode(*root)));
    ASSERT_TRUE(game::test::WriteSlot(save.path, "B", R"({"SaveCount":999})"));
    {
        engine::PrefStore prefs(save.path + "/prefs.json");
        prefs.SetInt("StoreStoreData", 0);
        ASSERT_TRUE(prefs.Flush());
    }
    Outcome r = Game(save.path, "--frames 600");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("Play is missing"), std::string::npos) << r.err;
    EXPECT_TRUE(engine::Files::Exists(save.path + "/Store/BStoreData.unreadable-1"));
    EXPECT_EQ(game::test::LoadSave(save.path)->Play->LevelIndex, 4);
    EXPECT_EQ(game::test::ReadSlot(save.path, "A")->Play->LevelIndex, 4);  // the good slot was not written over
}

}  // namespace
