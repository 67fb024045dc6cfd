/*
 * Tests the butterfly collection: hatch prices and odds, the hatched list, star ratings, names,
 * and what a restart brings back. The manager combines an installed settings row with the
 * butterfly section of the loaded save, so the tests change the collection through the manager and
 * compare its answers or the section itself. The number of butterflies already hatched picks the
 * price and the probability of the next one. The last test writes both save slots and checks the
 * collection after a second load.
 */
#include <gtest/gtest.h>

#include "ButterflyTestConfig.h"
#include "DataTestEnv.h"
#include "core/data/ButterflyDataMgr.h"
#include "core/store/StoreFile.h"
#include "core/store/StoreRoot.h"
#include "core/store/StoreSerializer.h"
#include "engine/io/Files.h"
#include "engine/io/PrefStore.h"

namespace game {
namespace {

class ButterflyDataMgrTest : public testing::DataTestEnv {
protected:
    void Make(const ConfButterflyWhole& row) {
        _config = std::make_unique<testing::ButterflyConfigScope>(&row);
        butterfly = std::make_unique<ButterflyDataMgr>();
        butterfly->Init(40);
    }
    // Looks up the current root on each call, so it follows the root that the reload test installs
    // in place of the first.
    ButterflyData& Section() { return *StoreRoot::Inst->Butterfly; }

    std::unique_ptr<ButterflyDataMgr> butterfly;

private:
    std::unique_ptr<testing::ButterflyConfigScope> _config;
};

TEST_F(ButterflyDataMgrTest, ChrysalisNeedFollowsTheOwnedCountAndFallsBackToTheScenePrice) {
    Make(testing::ButterflyTestRow());  // HatchNeedCount [2, 3], from the scene 5, four butterflies
    // The owned count indexes the table: 0 gives 2 and 1 gives 3. With 2 or 3 owned there is no
    // entry, so the scene price 5 applies.
    const int expected[] = {2, 3, 5, 5};
    for (int owned = 0; owned < 4; ++owned) {
        SCOPED_TRACE(owned);
        EXPECT_EQ(butterfly->GetHatchButterFlyNeedChrysalis(), expected[owned]);
        butterfly->AddButterFlyHatchList(owned);
    }
    // Four hatched equals the scene's butterfly count, so the collection is full. Asking for the
    // price is still allowed then and gives the scene price.
    EXPECT_TRUE(butterfly->IsHatchedAllButterFly());
    EXPECT_EQ(butterfly->GetHatchButterFlyNeedChrysalis(), 5);

    ConfButterflyWhole broken = testing::ButterflyTestRow();
    broken.HatchNeedCountFromScene = 0;
    Make(broken);
    logs.Clear();
    EXPECT_EQ(butterfly->GetHatchButterFlyNeedChrysalis(), 0);
    EXPECT_TRUE(logs.Contains("GetHatchButterFlyNeedChrysalis"));
}

TEST_F(ButterflyDataMgrTest, ProbabilityAndUpgradePriceLookUpsWithTheirFallBacks) {
    ConfButterflyWhole row = testing::ButterflyTestRow();  // probability [0.5, 0.25], upgrade [20, 40]
    Make(row);
    EXPECT_FLOAT_EQ(butterfly->GetHatchButterFlyProbability(), 0.5f);
    butterfly->AddButterFlyHatchList(0);
    EXPECT_FLOAT_EQ(butterfly->GetHatchButterFlyProbability(), 0.25f);
    butterfly->AddButterFlyHatchList(1);
    butterfly->AddButterFlyHatchList(2);
    EXPECT_FLOAT_EQ(butterfly->GetHatchButterFlyProbability(), 0.25f) << "past the table: its last entry";
    struct Price {
        int rating;
        int price;
    };
    // Rating r reads entry r - 1, so rating 1 costs 20 and rating 2 costs 40. Ratings without an
    // entry, here 0, 3 and 7, also give 40.
    for (const Price p : {Price{0, 40}, Price{1, 20}, Price{2, 40}, Price{3, 40}, Price{7, 40}}) {
        SCOPED_TRACE(p.rating);
        EXPECT_EQ(butterfly->GetUpgradeButterFlyNeedToken(p.rating), p.price);
    }

    row.HatchProbability.clear();
    row.UpgradeNeedToken.clear();
    Make(row);
    logs.Clear();
    EXPECT_FLOAT_EQ(butterfly->GetHatchButterFlyProbability(), 0.0f);
    EXPECT_EQ(butterfly->GetUpgradeButterFlyNeedToken(2), 40);
    EXPECT_TRUE(logs.Contains("GetHatchButterFlyProbability"));
    EXPECT_TRUE(logs.Contains("获取升级蝴蝶所需要的星币数量配置读取失败"));
}

TEST_F(ButterflyDataMgrTest, HatchListRatingsAndTheSharedListObject) {
    Make(testing::ButterflyTestRow());
    butterfly->AddButterFlyHatchList(2);
    butterfly->AddButterFlyHatchList(0);
    logs.Clear();
    // Butterfly 2 is already in the list, so the repeat is logged and not added. The list keeps
    // the order of hatching, not numeric order.
    butterfly->AddButterFlyHatchList(2);
    EXPECT_TRUE(logs.Contains("孵化蝴蝶数据异常"));
    EXPECT_EQ(Section().ButterFlyHatchList, (std::vector<int>{2, 0}));

    // This is a reference and not a copy: a caller that needs the values after another call to the
    // manager has to copy them first.
    const std::vector<int>& list = butterfly->GetHatchedButterFlyList(ButterFlySpectacle::First);
    EXPECT_EQ(list, (std::vector<int>{2, 0}));
    butterfly->AddButterFlyHatchList(3);
    butterfly->GetHatchedButterFlyList(ButterFlySpectacle::None);
    EXPECT_EQ(list, (std::vector<int>{2, 0, 3})) << "the next call overwrites the list the first one returned";

    // Four upgrades run into the StarRatingMax of 3 from the test row, so the last one changes
    // nothing. A butterfly that was not upgraded reads 0.
    for (int i = 0; i < 4; ++i) butterfly->AddButterFlyStarRatings(1);
    EXPECT_EQ(butterfly->GetButterFlyStarRatings(1), 3) << "a rating stops at the top";
    EXPECT_EQ(butterfly->GetButterFlyStarRatings(2), 0);

    EXPECT_EQ(butterfly->GetButterFlyChooseIndex(4), ButterflyDataMgr::ButterFlyChooseDefaultIndex);
    EXPECT_EQ(butterfly->GetTempButterFlyChooseIndex(4), ButterflyDataMgr::ButterFlyChooseDefaultIndex);
    // Ids start at 0 while the installed names count from 1, so id 1 has the second name. Id 9 has
    // no row and gives empty text.
    EXPECT_EQ(butterfly->GetButterflyName(1), "Butterfly_Name_2");
    EXPECT_EQ(butterfly->GetButterflyName(9), "");
}

// The collection is part of the saved game: a damaged or missing butterfly section in the newest save is
// reported and the save before it, with its collection, is the game the player gets back.
TEST_F(ButterflyDataMgrTest, ADamagedOrMissingSectionLoadsThePreviousCollection) {
    // A fresh root encodes with 0 tokens and an empty hatch list, the exact text that the
    // replacements below search for.
    const std::string good = [] {
        StoreRoot root;
        root.Init();
        root.SaveCount = 50;
        return StoreSerializer::Encode(root);
    }();
    // Replaces the first match in the encoded text. A piece that is not there fails the
    // expectation, so a change in the encoding is noticed and no case runs on undamaged text.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    struct Case {
        const char* name;
        std::string json;
        const char* logged;
    };
    // The extra key keeps the JSON well formed: "Butterfly":{...} becomes
    // "Butterfly":null,"Unused":{...}, so the old object still has a key in front of it and its
    // closing brace still matches. What is tested is therefore the content of the section, not
    // broken syntax.
    const Case cases[] = {
        {"no butterfly section", with("\"Butterfly\":{", "\"Butterfly\":null,\"Unused\":{"), "Butterfly is missing"},
        {"section not an object", with("\"Butterfly\":{", "\"Butterfly\":7,\"Unused\":{"), "Butterfly"},
        {"negative tokens", with("\"ButterFlyToken\":0", "\"ButterFlyToken\":-30"), "Butterfly.ButterFlyToken is -30"},
        {"a butterfly hatched twice", with("\"ButterFlyHatchList\":[]", "\"ButterFlyHatchList\":[1,1]"),
         "holds 1 twice"},
        {"hatch list of text", with("\"ButterFlyHatchList\":[]", "\"ButterFlyHatchList\":\"x\""), "ButterFlyHatchList"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both slots are deleted first, so no case can load what the one before it wrote.
        engine::Files::Delete(SlotA());
        engine::Files::Delete(SlotB());
        Restart();
        StoreRoot::SetInst(nullptr);
        auto first = std::make_unique<StoreMgr>();
        first->Init();
        Section().ButterFlyToken = 45;
        Section().ButterFlyHatchList = {3, 1};
        first->Save();  // slot A: the good collection
        // The damaged text is encrypted by the manager's own file object, so the next load can
        // decrypt it and gets as far as the section.
        ASSERT_TRUE(engine::Files::WriteAll(SlotB(), first->File()->Encrypt(c.json)));
        engine::PrefStore::Shared().SetInt("StoreStoreData", 0);  // B written last
        first->FlushPrefs();
        // Messages from here on belong to the second load, so the expected text cannot come from
        // preparing the files.
        logs.Clear();

        Restart();
        StoreRoot::SetInst(nullptr);
        StoreMgr second;
        second.Init();
        ConfButterflyWhole row = testing::ButterflyTestRow();
        testing::ButterflyConfigScope config(&row);
        ButterflyDataMgr data;
        data.Init(40);
        // These 45 tokens and the list {3, 1} were written to slot A alone. A load that kept slot
        // B and merely emptied its section would give 0 tokens and no butterflies.
        EXPECT_EQ(data.ButterFlyToken(), 45);
        EXPECT_EQ(data.GetHatchedButterFlyList(ButterFlySpectacle::First), (std::vector<int>{3, 1}));
        EXPECT_TRUE(logs.Contains(c.logged)) << ::testing::PrintToString(logs.Errors());
        data.Release();
    }
}

}  // namespace
}  // namespace game
