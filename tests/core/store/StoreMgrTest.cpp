#include <gtest/gtest.h>

#include <filesystem>

#include "StoreTestEnv.h"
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

TEST_F(StoreMgrTest, FirstStartIsFreshAndEverySaveReachesDiskWithItsFlag) {
    StoreRoot& root = Start();
    EXPECT_EQ(root.Props->CoinNum, 200);
    EXPECT_EQ(root.Version, 0);
    EXPECT_FALSE(logs.Contains("[Store"));

    SaveWithCoins(210);
    EXPECT_EQ(root.Version, 1);
    EXPECT_TRUE(engine::Files::Exists(SlotA()));
    EXPECT_EQ(FlagOnDisk(), 1);
    SaveWithCoins(220);
    EXPECT_EQ(FlagOnDisk(), 0);
    SaveWithCoins(230);
    EXPECT_EQ(FlagOnDisk(), 1);
    EXPECT_EQ(Start().Props->CoinNum, 230);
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

TEST_F(StoreMgrTest, DamagedNewestSlotFallsBackToThePreviousSave) {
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(StoreDir());
        engine::Files::Delete(engine::PrefStore::Shared().FilePath());
        Start();
        SaveWithCoins(300);  // slot A
        SaveWithCoins(400);  // slot B, the newest
        c.damage(SlotB());

        StoreRoot& root = Start();
        EXPECT_EQ(root.Props->CoinNum, 300);
        // The good slot is kept: the next save goes to the damaged one.
        SaveWithCoins(500);
        EXPECT_EQ(FlagOnDisk(), 0);
        EXPECT_EQ(Start().Props->CoinNum, 500);
        auto previous = StoreSerializer::Decode<StoreRoot>(Mgr().File()->LoadPrevious());
        EXPECT_EQ(previous->Props->CoinNum, 300);
    }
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
    engine::Files::WriteAll(SlotA(), "junk");
    engine::Files::WriteAll(SlotB(), "junk");
    logs.Clear();
    StoreRoot& root = Start();
    EXPECT_EQ(root.Props->CoinNum, 200);
    EXPECT_TRUE(logs.Contains("[StoreMgr] Newest save is unreadable"));
    EXPECT_TRUE(logs.Contains("[StoreMgr] Previous save is unreadable too"));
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
