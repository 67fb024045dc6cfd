// The real game, run headless again and again in one save folder: what it writes, and how it comes back
// when the newest save was damaged between two runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/GameSettings.h"
#include "core/store/StoreFile.h"
#include "core/store/StoreMgr.h"
#include "core/store/StoreRoot.h"
#include "core/store/StoreSerializer.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/PrefStore.h"

namespace {

class SaveE2ETest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/ws-e2e-save-XXXXXX";
        _dir = mkdtemp(tmpl);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }

    int RunGame() {
        std::string cmd = std::string("timeout 120 ") + WS_BIN_DIR + "/wordsearch --headless --frames 600 --save-dir " +
                          _dir + " --data-dir " + WS_DATA_DIR + " >" + _dir + "/run.log 2>&1";
        int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Log() const { return engine::Files::ReadAll(_dir + "/run.log").value_or(""); }

    // The save as the next start would load it.
    std::unique_ptr<game::StoreRoot> Load() {
        std::string previous = engine::Paths::PersistentDataPath();
        engine::Paths::SetPersistentDataPath(_dir);
        engine::PrefStore::ResetShared();
        game::StoreMgr store;
        store.Init();
        auto root = std::make_unique<game::StoreRoot>();
        std::string text = game::StoreSerializer::Encode(*game::StoreRoot::Inst);
        game::StoreSerializer::TryDecode(text, *root);
        _flag = engine::PrefStore::Shared().GetInt("StoreStoreData", -1);
        store.Release();
        game::StoreRoot::SetInst(nullptr);
        engine::Paths::SetPersistentDataPath(previous);
        engine::PrefStore::ResetShared();
        return root;
    }
    // One slot on its own, unscrambled and decoded.
    std::unique_ptr<game::StoreRoot> Slot(const char* letter) {
        std::string previous = engine::Paths::PersistentDataPath();
        engine::Paths::SetPersistentDataPath(_dir);
        engine::PrefStore::ResetShared();
        game::StoreFile file(game::StoreMgr::FileName, game::GameSettings::GetString("StoreSecret"));
        auto bytes = engine::Files::ReadAll(_dir + "/Store/" + letter + "StoreData");
        engine::Paths::SetPersistentDataPath(previous);
        engine::PrefStore::ResetShared();
        if (!bytes) return nullptr;
        auto root = std::make_unique<game::StoreRoot>();
        if (!game::StoreSerializer::TryDecode(file.Decrypt(*bytes), *root)) return nullptr;
        return root;
    }

    std::string _dir;
    int _flag = -1;
};

TEST_F(SaveE2ETest, FirstSaveHoldsTheNewGameAndADamagedNewestSaveFallsBack) {
    ASSERT_EQ(RunGame(), 0) << Log();
    auto first = Slot("A");
    ASSERT_NE(first, nullptr) << Log();
    EXPECT_EQ(first->Version, 1);
    EXPECT_EQ(first->Props->CoinNum, 200);
    EXPECT_EQ(first->Common->TotalAppStart, 1);
    EXPECT_EQ(first->Common->InstallVersion, "1.0.0");
    EXPECT_FALSE(first->Common->IsFirstSession);
    EXPECT_EQ(first->Common->LiveDays, 1);
    ASSERT_TRUE(first->Settings->CurLanguageCode.has_value());  // the device language, adopted at start
    EXPECT_FALSE(first->Settings->CurLanguageCode->empty());
    EXPECT_EQ(first->Play->Version, 1);
    EXPECT_EQ(first->Play->ComboIndex, -1);
    EXPECT_EQ(first->Journey->ComboIndex, -1);
    Load();
    EXPECT_EQ(_flag, 1);

    ASSERT_EQ(RunGame(), 0) << Log();
    EXPECT_EQ(Load()->Common->TotalAppStart, 2);
    EXPECT_EQ(_flag, 0);  // slot B is the newest

    // The newest slot is cut short while the game is not running.
    std::string slotB = _dir + "/Store/BStoreData";
    auto bytes = engine::Files::ReadAll(slotB);
    ASSERT_TRUE(bytes.has_value());
    ASSERT_TRUE(engine::Files::WriteAll(slotB, bytes->substr(0, bytes->size() / 3)));

    ASSERT_EQ(RunGame(), 0) << Log();
    EXPECT_NE(Log().find("[StoreMgr] Newest save is unreadable"), std::string::npos) << Log();
    // The previous save came back (one start counted), the run counted its own, and the good slot was
    // kept: the run wrote over the damaged one.
    EXPECT_EQ(Load()->Common->TotalAppStart, 2);
    EXPECT_EQ(_flag, 0);
    ASSERT_NE(Slot("A"), nullptr);
    EXPECT_EQ(Slot("A")->Common->TotalAppStart, 1);
    ASSERT_NE(Slot("B"), nullptr);
    EXPECT_EQ(Slot("B")->Common->TotalAppStart, 2);
}

}  // namespace
