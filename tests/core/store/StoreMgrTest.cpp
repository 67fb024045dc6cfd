#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "StoreTestEnv.h"
#include "core/GameSettings.h"
#include "core/store/StoreMgr.h"
#include "core/store/StoreRoot.h"
#include "core/store/StoreSerializer.h"
#include "engine/loop/Random.h"

namespace game {
namespace {

class StoreMgrTest : public testing::StoreTestEnv {
protected:
    // Starts a store as a new process would and returns the loaded root.
    StoreRoot& Start() {
        Restart();
        StoreRoot::SetInst(nullptr);
        _mgr = std::make_unique<StoreMgr>();
        _mgr->Init();
        return *StoreRoot::Inst;
    }
    void SaveWithCoins(int coins) {
        StoreRoot::Inst->Props->CoinNum = coins;
        _mgr->Save();
    }
    StoreMgr& Mgr() { return *_mgr; }

private:
    std::unique_ptr<StoreMgr> _mgr;
};

TEST_F(StoreMgrTest, FirstStartIsFreshAndEverySaveIsOneSlotThatTheNextStartFinds) {
    StoreRoot& root = Start();
    EXPECT_EQ(root.Props->CoinNum, 200);
    EXPECT_EQ(root.Version, 0);
    EXPECT_FALSE(logs.Contains("[Store"));

    SaveWithCoins(210);
    EXPECT_EQ(root.Version, 1);
    EXPECT_EQ(root.SaveCount, 1);
    EXPECT_TRUE(engine::Files::Exists(SlotA()));
    SaveWithCoins(220);
    SaveWithCoins(230);
    EXPECT_EQ(root.SaveCount, 3);
    // Saves write their slot and nothing else; the flag goes to disk with the preferences.
    EXPECT_EQ(FlagOnDisk(), -1);
    EXPECT_FALSE(engine::Files::Exists(engine::PrefStore::Shared().FilePath()));
    Mgr().FlushPrefs();  // as a pause or a quit does
    EXPECT_EQ(FlagOnDisk(), 1);
    EXPECT_EQ(Start().Props->CoinNum, 230);
    SaveWithCoins(240);                      // slot B, while the flag on disk names A
    EXPECT_EQ(Start().Props->CoinNum, 240);  // no flush before the process ended: the count finds it
    EXPECT_EQ(Mgr().SaveCount(), 4);
}

TEST_F(StoreMgrTest, ChangedPreferencesReachDiskWithTheNextSave) {
    Start();
    SaveWithCoins(210);
    engine::PrefStore::Shared().SetInt("PrivacyPolicy_CCPA_Accepted", 1);
    SaveWithCoins(220);
    engine::PrefStore fromDisk(engine::PrefStore::Shared().FilePath());
    EXPECT_EQ(fromDisk.GetInt("PrivacyPolicy_CCPA_Accepted", 0), 1);
    EXPECT_EQ(fromDisk.GetInt("StoreStoreData", -1), 1);  // the slot written before this save
    EXPECT_EQ(Start().Props->CoinNum, 220);
}

TEST_F(StoreMgrTest, ASaveLoadsIntoANewProcessUnchanged) {
    StoreRoot& root = Start();
    root.Play->LevelIndex = 42;
    root.Play->RestoreData.AnswerProgress = {{"LAMP", 3}};
    root.Settings->CurLanguageCode = "ru-RU";
    root.Butterfly->ButterFlyStarRatings = {{1, 3}, {9, 2}};
    root.Common->InstallTime = clock.Now().AddDays(-30);
    Mgr().Save();
    std::string written = StoreSerializer::Encode(root);

    StoreRoot& loaded = Start();
    EXPECT_EQ(StoreSerializer::Encode(loaded), written);
    EXPECT_EQ(loaded.Play->LevelIndex, 42);
}

TEST_F(StoreMgrTest, DamagedNewestSlotFallsBackToThePreviousSaveAndIsKeptAside) {
    struct Case {
        const char* name;
        void (*damage)(const std::string& path);
    };
    const Case cases[] = {
        {"missing", [](const std::string& path) { engine::Files::Delete(path); }},
        {"empty", [](const std::string& path) { engine::Files::WriteAll(path, ""); }},
        {"truncated",
         [](const std::string& path) {
             auto bytes = engine::Files::ReadAll(path);
             engine::Files::WriteAll(path, bytes->substr(0, bytes->size() / 2));
         }},
        {"garbage", [](const std::string& path) { engine::Files::WriteAll(path, "\xFF\xFE garbage \x00\x01"); }},
        {"written with another key",
         [](const std::string& path) {
             engine::Files::WriteAll(path, StoreFile("Other", "another-key-of-thirty-four-chars!!").Encrypt("{}x"));
         }},
        {"too large",
         [](const std::string& path) { engine::Files::WriteAll(path, std::string(StoreFile::MaxFileBytes + 1, ' ')); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(StoreDir());
        engine::Files::Delete(engine::PrefStore::Shared().FilePath());
        Start();
        SaveWithCoins(300);  // slot A
        SaveWithCoins(400);  // slot B, the newest
        c.damage(SlotB());
        auto damaged = engine::Files::ReadAll(SlotB(), 8u << 20);

        StoreRoot& root = Start();
        EXPECT_EQ(root.Props->CoinNum, 300);
        // What could not be read is moved aside, never written over.
        if (damaged) {
            EXPECT_EQ(engine::Files::ReadAll(SlotB() + ".unreadable-1", 8u << 20), damaged);
            EXPECT_FALSE(engine::Files::Exists(SlotB()));
        }
        // The good slot is kept: the next save goes to the damaged one's place.
        SaveWithCoins(500);
        EXPECT_TRUE(engine::Files::Exists(SlotB()));
        EXPECT_EQ(Start().Props->CoinNum, 500);
        auto previous = StoreSerializer::Decode<StoreRoot>(Mgr().File()->LoadPrevious());
        EXPECT_EQ(previous->Props->CoinNum, 300);
    }
}

TEST_F(StoreMgrTest, TheNewerSlotWinsWhenTheProcessDiedBeforeTheFlagMoved) {
    // Slot B holds the newest save, but the flag still names A: the process ended between the slot
    // write and the next preference flush.
    StoreFile file("StoreData", GameSettings::GetString("StoreSecret"));
    auto slotText = [](int coins, int count) {
        StoreRoot root;
        root.Init();
        root.Props->CoinNum = coins;
        root.SaveCount = count;
        return StoreSerializer::Encode(root);
    };
    ASSERT_TRUE(engine::Files::WriteAll(SlotA(), file.Encrypt(slotText(300, 7))));
    ASSERT_TRUE(engine::Files::WriteAll(SlotB(), file.Encrypt(slotText(400, 8))));
    engine::PrefStore::Shared().SetInt("StoreStoreData", 1);
    engine::PrefStore::Shared().Flush();

    EXPECT_EQ(Start().Props->CoinNum, 400);
    // The next save goes over the older slot and counts on.
    SaveWithCoins(450);
    EXPECT_EQ(StoreRoot::Inst->SaveCount, 9);
    EXPECT_EQ(StoreSerializer::Decode<StoreRoot>(file.Decrypt(*engine::Files::ReadAll(SlotA())))->Props->CoinNum, 450);
    EXPECT_EQ(Start().Props->CoinNum, 450);
}

TEST_F(StoreMgrTest, SavesWithoutACountStillLoadByTheFlag) {
    // Slots written before saves were counted: the flag alone tells which is newer.
    StoreFile file("StoreData", GameSettings::GetString("StoreSecret"));
    auto oldSlot = [](int coins) {
        StoreRoot root;
        root.Init();
        root.Props->CoinNum = coins;
        std::string text = StoreSerializer::Encode(root);
        const std::string count = ",\"SaveCount\":0";
        text.erase(text.find(count), count.size());
        return text;
    };
    ASSERT_EQ(oldSlot(1).find("SaveCount"), std::string::npos);
    for (int flag : {0, 1}) {
        SCOPED_TRACE(flag);
        ASSERT_TRUE(engine::Files::WriteAll(SlotA(), file.Encrypt(oldSlot(300))));
        ASSERT_TRUE(engine::Files::WriteAll(SlotB(), file.Encrypt(oldSlot(400))));
        engine::PrefStore::Shared().SetInt("StoreStoreData", flag);
        engine::PrefStore::Shared().Flush();
        EXPECT_EQ(Start().Props->CoinNum, flag == 1 ? 300 : 400);
        SaveWithCoins(500);
        EXPECT_EQ(Start().Props->CoinNum, 500);
    }
}

TEST_F(StoreMgrTest, WithoutTheSecretNoSlotIsReadOrWritten) {
    Start();
    SaveWithCoins(300);
    SaveWithCoins(400);
    const std::string a = *engine::Files::ReadAll(SlotA()), b = *engine::Files::ReadAll(SlotB());
    GameSettings::Override("StoreSecret", "");
    logs.Clear();
    EXPECT_EQ(Start().Props->CoinNum, 200);
    EXPECT_TRUE(logs.Contains("[StoreMgr] The StoreSecret setting is missing"));
    SaveWithCoins(999);
    SaveWithCoins(999);
    GameSettings::Reset();
    EXPECT_EQ(engine::Files::ReadAll(SlotA()), a);
    EXPECT_EQ(engine::Files::ReadAll(SlotB()), b);
    EXPECT_EQ(Start().Props->CoinNum, 400);
}

TEST_F(StoreMgrTest, FlagNamingAMissingSlotReadsTheOther) {
    Start();
    SaveWithCoins(321);  // slot A, flag 1
    ASSERT_TRUE(engine::Files::WriteAll(SlotB(), Mgr().File()->Encrypt(StoreSerializer::Encode(*StoreRoot::Inst))));
    engine::Files::Delete(SlotA());
    EXPECT_EQ(Start().Props->CoinNum, 321);
}

TEST_F(StoreMgrTest, NeitherSlotReadableStartsFreshAndSaysSo) {
    Start();
    SaveWithCoins(300);
    SaveWithCoins(400);
    engine::Files::WriteAll(SlotA(), "junk A");
    engine::Files::WriteAll(SlotB(), "junk B");
    logs.Clear();
    StoreRoot& root = Start();
    EXPECT_EQ(root.Props->CoinNum, 200);
    EXPECT_TRUE(logs.Contains("[StoreMgr] Newest save is unreadable"));
    EXPECT_TRUE(logs.Contains("[StoreMgr] Previous save is unreadable too"));
    // Both are kept beside the fresh game's saves.
    SaveWithCoins(210);
    SaveWithCoins(220);
    EXPECT_EQ(engine::Files::ReadAll(SlotA() + ".unreadable-1"), "junk A");
    EXPECT_EQ(engine::Files::ReadAll(SlotB() + ".unreadable-1"), "junk B");
    EXPECT_EQ(Start().Props->CoinNum, 220);
}

TEST_F(StoreMgrTest, CrashDuringASlotWriteLosesNothing) {
    Start();
    SaveWithCoins(300);  // A
    SaveWithCoins(400);  // B
    // The process died while writing slot A: only the temporary file got (part of) the new save.
    std::string partial = Mgr().File()->Encrypt(StoreSerializer::Encode(*StoreRoot::Inst)).substr(0, 40);
    ASSERT_TRUE(engine::Files::WriteAll(SlotA() + ".tmp", partial));

    StoreRoot& root = Start();
    EXPECT_EQ(root.Props->CoinNum, 400);
    SaveWithCoins(450);
    EXPECT_EQ(Start().Props->CoinNum, 450);
    EXPECT_FALSE(engine::Files::Exists(SlotA() + ".tmp"));
}

TEST_F(StoreMgrTest, AFailedSaveKeepsThePreviousGameOnDisk) {
    Start();
    SaveWithCoins(300);  // A
    SaveWithCoins(400);  // B
    engine::Files::Delete(SlotA());
    std::filesystem::create_directories(SlotA() + "/blocker");
    SaveWithCoins(999);
    EXPECT_TRUE(logs.Contains("[StoreFile] Write data error"));
    Mgr().FlushPrefs();
    EXPECT_EQ(FlagOnDisk(), 0);
    std::filesystem::remove_all(SlotA());
    EXPECT_EQ(Start().Props->CoinNum, 400);
}

TEST_F(StoreMgrTest, NoSaveFolderMeansAFreshGameAndLoggedFailedSaves) {
    // A file where the folder should be: nothing can be read or written, and nothing crashes.
    ASSERT_TRUE(engine::Files::WriteAll(StoreDir(), "not a folder"));
    StoreRoot& root = Start();
    EXPECT_EQ(root.Props->CoinNum, 200);
    EXPECT_TRUE(logs.Contains("[StoreFile] Cannot create the save folder"));
    SaveWithCoins(300);
    EXPECT_TRUE(logs.Contains("[StoreFile] Write data error"));
    EXPECT_EQ(FlagOnDisk(), -1);
}

TEST_F(StoreMgrTest, DamagedBytesNeverCrashTheLoad) {
    Start();
    StoreRoot::Inst->Play->RestoreData.AnswerProgress = {{"GRACE", 1}, {"LAMP", 2}};
    StoreRoot::Inst->Butterfly->ButterFlyStarRatings = {{1, 2}, {3, 4}};
    SaveWithCoins(777);  // slot A: the good one
    SaveWithCoins(888);  // slot B: damaged below, one way after another
    const std::string good = *engine::Files::ReadAll(SlotB());
    engine::Random random(99);
    int fallbacks = 0;
    for (int round = 0; round < 300; ++round) {
        std::string bytes = good;
        int edits = random.Range(1, 9);
        for (int e = 0; e < edits; ++e) {
            size_t at = static_cast<size_t>(random.Range(0, static_cast<int>(bytes.size())));
            switch (random.Range(0, 3)) {
                case 0:
                    bytes[at] = static_cast<char>(random.Range(0, 256));
                    break;
                case 1:
                    bytes.erase(at, static_cast<size_t>(random.Range(1, 21)));
                    break;
                default:
                    bytes.insert(at, std::string(static_cast<size_t>(random.Range(1, 5)), '['));
            }
        }
        ASSERT_TRUE(engine::Files::WriteAll(SlotB(), bytes));
        engine::PrefStore::Shared().SetInt("StoreStoreData", 0);
        engine::PrefStore::Shared().Flush();
        StoreRoot& root = Start();
        // Damage the reader cannot see (a changed digit) gives a readable save; the rest falls back.
        ASSERT_NE(root.Props, nullptr);
        ASSERT_NE(root.Journey, nullptr);
        if (root.Props->CoinNum == 777) ++fallbacks;
    }
    EXPECT_GT(fallbacks, 200);
}

TEST_F(StoreMgrTest, KilledAtRandomMomentsOfSavingTheNextStartLoadsTheNewestWholeSave) {
    // A child process saves one more coin after another, flushing the preferences now and then as a pause
    // would, and reports every save that returned. It is killed at a random moment; the parent then looks
    // at both slots itself and starts as the next process would.
    const std::string secret = GameSettings::GetString("StoreSecret");
    auto coinsIn = [&](const std::string& slot) -> int {
        auto bytes = engine::Files::ReadAll(slot);
        if (!bytes) return -1;
        StoreRoot root;
        if (!StoreSerializer::TryDecode(StoreFile("StoreData", secret).Decrypt(*bytes), root) || !root.Props) return -1;
        return root.Props->CoinNum;
    };
    engine::Random random(2024);
    int reported = 0, loaded = 0, runs = 0, inFlightLanded = 0, advanced = 0;
    for (; runs < 220; ++runs) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            engine::PrefStore::ResetShared();
            StoreMgr store;
            store.Init();
            int ready = 0;
            if (::write(fds[1], &ready, sizeof ready) != sizeof ready) ::_exit(3);
            for (int n = 1;; ++n) {
                StoreRoot::Inst->Props->CoinNum += 1;
                store.Save();
                int coins = StoreRoot::Inst->Props->CoinNum;
                if (::write(fds[1], &coins, sizeof coins) != sizeof coins) ::_exit(3);
                if (n % 5 == 0) store.FlushPrefs();
            }
        }
        ::close(fds[1]);
        int coins = 0;
        // Killed while saving, not while starting: the clock runs from the child's first save.
        ASSERT_EQ(::read(fds[0], &coins, sizeof coins), static_cast<ssize_t>(sizeof coins));
        ::usleep(static_cast<useconds_t>(random.Range(0, 20000)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        while (::read(fds[0], &coins, sizeof coins) == sizeof coins) reported = std::max(reported, coins);
        ::close(fds[0]);

        int newestOnDisk = std::max(coinsIn(SlotA()), coinsIn(SlotB()));
        int now = Start().Props->CoinNum;
        if (newestOnDisk >= 0) {
            ASSERT_EQ(now, newestOnDisk) << "run " << runs;
        }
        ASSERT_GE(now, reported) << "run " << runs;
        ASSERT_GE(now, loaded) << "run " << runs;
        if (now > reported && reported > 0) ++inFlightLanded;
        if (now > loaded) ++advanced;
        loaded = now;
        reported = now;
    }
    EXPECT_EQ(runs, 220);
    EXPECT_GT(advanced, 20);  // enough runs got a save through before the kill to mean something
    RecordProperty("runs_that_saved", advanced);
    RecordProperty("in_flight_saves_that_landed", inFlightLanded);
}

TEST_F(StoreMgrTest, AFailedSaveIsReportedAndTheNextSaveTriesTheSameSlotAgain) {
    Start();
    SaveWithCoins(300);  // A
    EXPECT_FALSE(Mgr().LastSaveFailed());
    std::filesystem::create_directories(SlotB() + ".tmp/blocker");  // the durable write's temporary cannot be made
    logs.Clear();
    SaveWithCoins(400);
    EXPECT_TRUE(Mgr().LastSaveFailed());
    EXPECT_NE(Mgr().LastSaveError().find(".tmp"), std::string::npos) << Mgr().LastSaveError();
    EXPECT_TRUE(logs.Contains("[StoreMgr] The game was not saved"));
    EXPECT_FALSE(engine::Files::Exists(SlotB()));
    // The next save point writes slot B again, and with it the report clears.
    std::filesystem::remove_all(SlotB() + ".tmp");
    SaveWithCoins(410);
    EXPECT_FALSE(Mgr().LastSaveFailed());
    EXPECT_TRUE(Mgr().LastSaveError().empty());
    EXPECT_TRUE(engine::Files::Exists(SlotB()));
    EXPECT_EQ(Start().Props->CoinNum, 410);
}

// Every file under `dir` with its bytes.
std::map<std::string, std::string> FolderBytes(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        if (entry.is_regular_file()) files[entry.path().string()] = engine::Files::ReadAll(entry.path()).value_or("?");
    return files;
}

TEST_F(StoreMgrTest, SlotsOfAnotherSecretAreNeitherReadNorBuried) {
    Start();
    SaveWithCoins(300);
    SaveWithCoins(400);
    Mgr().FlushPrefs();  // the fingerprint of the key goes to disk with the flag
    const std::string dir = std::filesystem::path(StoreDir()).parent_path().string();
    const auto before = FolderBytes(dir);

    GameSettings::Override("StoreSecret", "a-wholly-different-key-34-chars!!");
    Restart();
    std::string problem;
    EXPECT_FALSE(StoreMgr::CheckSecret(GameSettings::GetString("StoreSecret"), &problem));
    EXPECT_NE(problem.find("another StoreSecret"), std::string::npos) << problem;
    EXPECT_EQ(problem.find("a-wholly-different"), std::string::npos);  // no key in the message
    logs.Clear();
    EXPECT_EQ(Start().Props->CoinNum, 200);  // in memory only
    EXPECT_TRUE(logs.Contains("[StoreMgr] The saves were written with another StoreSecret"));
    EXPECT_FALSE(logs.Contains("unreadable"));
    SaveWithCoins(10);
    Mgr().FlushPrefs();
    EXPECT_EQ(FolderBytes(dir), before);

    GameSettings::Reset();
    Restart();
    EXPECT_TRUE(StoreMgr::CheckSecret(GameSettings::GetString("StoreSecret"), &problem));
    EXPECT_EQ(Start().Props->CoinNum, 400);
}

TEST_F(StoreMgrTest, TheSecretsFingerprintIsShortAndHoldsNothingOfIt) {
    const std::string secret = GameSettings::GetString("StoreSecret");
    const std::string id = StoreFile::SecretId(secret);
    EXPECT_EQ(id.size(), 8u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(StoreFile::SecretId(secret), id);
    EXPECT_NE(StoreFile::SecretId(secret + "x"), id);
    Start();
    SaveWithCoins(300);
    Mgr().FlushPrefs();
    const std::string prefs = *engine::Files::ReadAll(engine::PrefStore::Shared().FilePath());
    EXPECT_NE(prefs.find(id), std::string::npos);
    for (size_t at = 0; at + 6 <= secret.size(); at += 6)
        EXPECT_EQ(prefs.find(secret.substr(at, 6)), std::string::npos);
}

TEST_F(StoreMgrTest, WithTheRightSecretBackTheSlotsAWrongOneSetAsideAreLoadedAgain) {
    // Saves kept no fingerprint before: a start with a wrong key took the real slots for damage, set them
    // aside and saved a new player under its own key.
    Start();
    StoreRoot::Inst->Play->LevelIndex = 4;
    SaveWithCoins(300);
    SaveWithCoins(400);
    engine::PrefStore::Shared().DeleteKey(Mgr().File()->SecretIdKey());
    Mgr().FlushPrefs();
    GameSettings::Override("StoreSecret", "a-wholly-different-key-34-chars!!");
    EXPECT_EQ(Start().Play->LevelIndex, 1);
    EXPECT_TRUE(engine::Files::Exists(SlotA() + ".unreadable-1"));
    EXPECT_TRUE(engine::Files::Exists(SlotB() + ".unreadable-1"));
    SaveWithCoins(5);
    SaveWithCoins(6);
    Mgr().FlushPrefs();

    GameSettings::Reset();
    Restart();
    std::string problem;
    EXPECT_TRUE(StoreMgr::CheckSecret(GameSettings::GetString("StoreSecret"), &problem)) << problem;
    logs.Clear();
    StoreRoot& root = Start();
    EXPECT_EQ(root.Play->LevelIndex, 4);
    EXPECT_EQ(root.Props->CoinNum, 400);
    EXPECT_TRUE(logs.Contains("[StoreMgr] No slot loaded; brought back the save kept aside"));
    SaveWithCoins(450);
    EXPECT_EQ(Start().Props->CoinNum, 450);
    EXPECT_EQ(Start().Play->LevelIndex, 4);
}

TEST_F(StoreMgrTest, ASlotWithoutItsSectionsOrWithValuesOutOfRangeIsSetAsideAndTheOtherLoads) {
    struct Case {
        const char* name;
        std::string json;  // slot B, the newest by the flag
        const char* logged;
    };
    // Newer than slot A by its count, so only the check keeps it from loading.
    const std::string good = [] {
        StoreRoot root;
        root.Init();
        root.SaveCount = 50;
        return StoreSerializer::Encode(root);
    }();
    auto with = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    const Case cases[] = {
        {"only a save count", R"({"SaveCount":999})", "Play is missing"},
        {"no play section", with("\"Play\":{", "\"Play\":null,\"Unused\":{"), "Play is missing"},
        {"level below the ladder", with("\"Play\":{\"LevelIndex\":1", "\"Play\":{\"LevelIndex\":-5"),
         "Play.LevelIndex is -5"},
        {"level zero", with("\"Play\":{\"LevelIndex\":1", "\"Play\":{\"LevelIndex\":0"), "Play.LevelIndex is 0"},
        {"level far past the ladder", with("\"Play\":{\"LevelIndex\":1", "\"Play\":{\"LevelIndex\":99999999"),
         "Play.LevelIndex is 99999999"},
        {"negative coins", with("\"CoinNum\":200", "\"CoinNum\":-100"), "Props.CoinNum is -100"},
        {"negative save count", with("\"SaveCount\":50", "\"SaveCount\":-5"), "SaveCount is -5"},
        {"save count at the top", with("\"SaveCount\":50", "\"SaveCount\":2147483647"), "SaveCount is 2147483647"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(StoreDir());
        engine::Files::Delete(engine::PrefStore::Shared().FilePath());
        Start();
        StoreRoot::Inst->Play->LevelIndex = 4;
        SaveWithCoins(300);  // slot A: a good save at level 4
        ASSERT_TRUE(engine::Files::WriteAll(SlotB(), Mgr().File()->Encrypt(c.json)));
        engine::PrefStore::Shared().SetInt("StoreStoreData", 0);  // B written last
        Mgr().FlushPrefs();
        logs.Clear();
        StoreRoot& root = Start();
        EXPECT_EQ(root.Play->LevelIndex, 4);
        EXPECT_EQ(root.Props->CoinNum, 300);
        EXPECT_TRUE(logs.Contains(c.logged)) << ::testing::PrintToString(logs.Errors());
        EXPECT_TRUE(engine::Files::Exists(SlotB() + ".unreadable-1"));
        // The next save goes to B's place; the good slot stays.
        SaveWithCoins(310);
        EXPECT_EQ(Start().Props->CoinNum, 310);
        EXPECT_EQ(StoreSerializer::Decode<StoreRoot>(Mgr().File()->LoadPrevious())->Props->CoinNum, 300);
    }
}

TEST_F(StoreMgrTest, SaveWithoutInitIsHarmless) {
    StoreMgr mgr;
    mgr.Save();
    EXPECT_TRUE(logs.Contains("[StoreMgr] Save before Init"));
    EXPECT_FALSE(engine::Files::Exists(SlotA()));
}

TEST_F(StoreMgrTest, ReleaseKeepsTheRootInMemory) {
    Start();
    Mgr().Release();
    EXPECT_EQ(Mgr().File(), nullptr);
    ASSERT_NE(StoreRoot::Inst, nullptr);
    EXPECT_EQ(StoreRoot::Inst->Props->CoinNum, 200);
}

}  // namespace
}  // namespace game
