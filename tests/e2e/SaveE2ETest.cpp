// The real game, run headless again and again in one save folder: what it writes, and how it comes back
// when the newest save was damaged between two runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/io/Files.h"
#include "engine/io/PrefStore.h"
#include "tests/support/GameProcess.h"

namespace {

class SaveE2ETest : public ::testing::Test {
protected:
    int RunGame() { return game::test::RunHeadless(_dir, "--frames 600"); }
    std::string Log() const { return game::test::RunLog(_dir); }

    // The save as the next start would load it, and the slot flag it found.
    std::unique_ptr<game::StoreRoot> Load() {
        return game::test::WithLoadedSave(_dir, [&](game::StoreRoot& loaded) {
            auto root = std::make_unique<game::StoreRoot>();
            game::StoreSerializer::TryDecode(game::StoreSerializer::Encode(loaded), *root);
            _flag = engine::PrefStore::Shared().GetInt("StoreStoreData", -1);
            return root;
        });
    }
    // One slot on its own, unscrambled and decoded.
    std::unique_ptr<game::StoreRoot> Slot(const char* letter) { return game::test::ReadSlot(_dir, letter); }

    game::test::TempFolder _folder{"ws-e2e-save"};
    const std::string& _dir = _folder.path;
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
