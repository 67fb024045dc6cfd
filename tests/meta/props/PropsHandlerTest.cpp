/*
 * Checks how using a prop is paid for: from stock first, otherwise by buying one with coins,
 * otherwise refused with the coin offer opened. The fixture records the messages meant for the
 * views, and each payment case resets the saved stock, the coins, the records and the level before
 * a single call. The saved Props data is the state that the handler changes and the checks read
 * back. Further tests cover the order of saving and telling, the change texts, unlock levels and
 * prices, direct additions, and what depends on the current screen.
 */
#include <gtest/gtest.h>

#include "core/data/DataMgr.h"
#include "engine/loop/Player.h"
#include "engine/ui/UISystem.h"
#include "meta/CommonHandler.h"
#include "meta/PlayHandler.h"
#include "meta/props/PropsHandler.h"
#include "play/main/MainPlayTestEnv.h"
#include "tests/ui/GamePageTestScene.h"
#include "ui/shell/UIMgr.h"

namespace game::testing {
namespace {

class PropsHandlerTest : public MainPlayTestEnv {
protected:
    void SetUp() override {
        MainPlayTestEnv::SetUp();
        MakeData(2);
        Main().NewGame();
        Main().IsGameEnd = false;
        CommonHandler::DoSetCurrentScr(GameScr::Play);
        // Both lists fill only when a message is sent, so an empty list after a change shows that
        // the views were not told.
        Messager::Add(MessageCmd::AddCoin, Action<int>([this](int c) { addCoin.push_back(c); }));
        Messager::Add(MessageCmd::UpdateBasicPropsView, Action<PropsType>([this](PropsType t) { views.push_back(t); }));
        engine::UISystem::Of(player).CreateStandardScene();
        // The pages stand in as small views: these tests run without the bundles.
        ui = test::TestGameUIMgr::Make(player.GetScene());
    }
    void TearDown() override {
        ui->Release();
        MainPlayTestEnv::TearDown();
    }
    // Whether the refusal opened the out-of-coins offer; closes it again for the next case.
    int FreeCoinsOpened() {
        // Read before the close, which would hide the answer. Without the close, one refusal would
        // make the offer look open in the cases after it.
        const bool open = ui->IsOpen(UIType::FreeCoins);
        ui->ClosePage(UIType::FreeCoins, false, false);
        return open ? 1 : 0;
    }
    // One text for each change event in the order sent, so a purchase followed by a use gives two
    // entries.
    std::vector<std::string> CoinChangeTexts() const {
        std::vector<std::string> out;
        for (const auto& e : Events("coins_change")) out.push_back(e.params.at("change_num"));
        return out;
    }

    std::vector<int> addCoin;
    std::vector<PropsType> views;
    engine::Player player;
    UIMgr* ui = nullptr;
};

TEST_F(PropsHandlerTest, PaidFromStockOrCoinsOrRefused) {
    // The stock is that of the tested type only. A null propLeft marks a refusal and selects the
    // other set of checks below.
    struct Case {
        const char* name;
        PropsType type;
        int stock, coins;
        UsePropResultType result;
        int stockAfter, coinsAfter;
        std::vector<std::string> coinChanges;
        std::vector<int> addCoin;
        const char* propLeft;  // none: no prop-use event
    };
    // A bought prop passes through the stock. For the hint at 200 coins, 200 - 200 leaves 0, the
    // stock goes 0, 1, 0, and two changes are logged, the purchase and then the use. A prop taken
    // from stock logs only the use.
    const Case cases[] = {
        {"hint from stock", PropsType::Hint, 2, 0, UsePropResultType::Success, 1, 0, {"-1hints"}, {}, "1"},
        {"hint bought with exactly 200",
         PropsType::Hint,
         0,
         200,
         UsePropResultType::Success,
         0,
         0,
         {"-200coins,1hints", "-1hints"},
         {-200},
         "0"},
        {"hint refused at 199", PropsType::Hint, 0, 199, UsePropResultType::Fail, 0, 199, {}, {}, nullptr},
        {"firework bought",
         PropsType::Firework,
         0,
         600,
         UsePropResultType::Success,
         0,
         100,
         {"-500coins,1fireworks", "-1fireworks"},
         {-500},
         "0"},
        {"firework refused", PropsType::Firework, 0, 499, UsePropResultType::Fail, 0, 499, {}, {}, nullptr},
        {"firework from stock", PropsType::Firework, 1, 0, UsePropResultType::Success, 0, 0, {"-1fireworks"}, {}, "0"},
        {"shuffle is free at 0 coins", PropsType::Shuffle, 0, 0, UsePropResultType::Success, 0, 0, {}, {0}, "0"},
        // Always usable, even in debt; paying for it (nothing) clamps the balance to 0 as any purchase does.
        {"shuffle with a negative balance", PropsType::Shuffle, 0, -50, UsePropResultType::Success, 0, 0, {}, {0}, "0"},
    };
    for (const auto& c : cases) {
        auto& props = *StoreRoot::Inst->Props;
        // The other types are set to 0, so a prop paid from the wrong stock would show up as a
        // refusal or a purchase.
        props.HintCount = c.type == PropsType::Hint ? c.stock : 0;
        props.FireworkCount = c.type == PropsType::Firework ? c.stock : 0;
        props.ShuffleCount = 0;
        props.CoinNum = c.coins;
        events.clear();
        addCoin.clear();
        views.clear();
        // A new level for each case keeps the remaining answers at 3, whatever the case before did
        // to the grid.
        Main().NewGame();
        Main().IsGameEnd = false;

        const UsePropsResultArg r = PropsHandler::TryBasicUseProp(c.type, Main());
        // Called after successes too, so that the offer is closed whatever the outcome.
        const int freeCoins = FreeCoinsOpened();
        EXPECT_EQ(r.ResultType, c.result) << c.name;
        EXPECT_EQ(PropsHandler::Data().GetBasicPropCount(c.type), c.stockAfter) << c.name;
        EXPECT_EQ(props.CoinNum, c.coinsAfter) << c.name;
        EXPECT_EQ(CoinChangeTexts(), c.coinChanges) << c.name;
        // The free shuffle also sends a coin message, with the amount 0, although no coin change
        // is logged for it.
        EXPECT_EQ(addCoin, c.addCoin) << c.name;
        const auto uses = Events("prop_use");
        if (c.propLeft) {
            // Fatal, because the lines below index the first event.
            ASSERT_EQ(uses.size(), 1u) << c.name;
            EXPECT_EQ(uses[0].params.at("prop_left"), c.propLeft) << c.name;
            EXPECT_EQ(uses[0].params.at("source"), "mg_scr") << c.name;
            EXPECT_EQ(uses[0].params.at("cur_remain_answers"), "3") << c.name;
            EXPECT_EQ(views, std::vector<PropsType>{c.type}) << c.name;
            EXPECT_EQ(freeCoins, 0) << c.name;
            // A hint hands back the word it worked on, one entry, for the caller to show. A
            // refusal leaves the pointer null.
            if (c.type == PropsType::Hint) {
                ASSERT_TRUE(r.ResultWordData) << c.name;
                EXPECT_EQ(r.ResultWordData->size(), 1u) << c.name;
            }
        } else {
            EXPECT_TRUE(uses.empty()) << c.name;
            EXPECT_EQ(freeCoins, 1) << c.name;
            EXPECT_FALSE(r.ResultWordData) << c.name;
            EXPECT_EQ(r.CurRemainAnswers, 0) << c.name;
        }
    }
}

TEST_F(PropsHandlerTest, TheSaveChangesBeforeTheViewsHearAndTheEventReportsTheNewStock) {
    StoreRoot::Inst->Props->CoinNum = 700;
    // Starts at a value no balance here can have, so the check also proves that the listener ran.
    int coinsSeenByView = -1;
    Messager::Add(MessageCmd::AddCoin, Action<int>([&](int) { coinsSeenByView = StoreRoot::Inst->Props->CoinNum; }));
    PropsHandler::TryBasicUseProp(PropsType::Firework, Main());
    // 700 - 500 = 200: the listener already reads the reduced balance, so a view may take its
    // figures from the save when the message arrives.
    EXPECT_EQ(coinsSeenByView, 200);
    const auto changes = Events("coins_change");
    // The first event is the purchase and the second the use. The purchase reports the balance
    // after paying next to the amounts changed.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].params.at("cur_currency"), "200");
    EXPECT_EQ(changes[0].params.at("coin_num"), "-500");
    EXPECT_EQ(changes[0].params.at("firework_num"), "1");
    EXPECT_EQ(changes[0].params.at("cur_level"), "2");
    EXPECT_EQ(changes[0].params.at("level_id"), "L2");
}

TEST_F(PropsHandlerTest, NoPropUseEventOffThePlayScreens) {
    StoreRoot::Inst->Props->HintCount = 1;
    CommonHandler::DoSetCurrentScr(GameScr::Home);
    // The screen decides only whether the use is logged. The hint is still spent and the call
    // still succeeds.
    EXPECT_EQ(PropsHandler::TryBasicUseProp(PropsType::Hint, Main()).ResultType, UsePropResultType::Success);
    EXPECT_TRUE(Events("prop_use").empty());
    EXPECT_EQ(StoreRoot::Inst->Props->HintCount, 0);
}

TEST_F(PropsHandlerTest, ChangeTexts) {
    // The amounts are coins, hints and fireworks in that order, and those that are 0 are left out.
    EXPECT_EQ(PropsHandler::PropsToString(0, 0, 0), "");
    EXPECT_EQ(PropsHandler::PropsToString(-500, 0, 1), "-500coins,1fireworks");
    EXPECT_EQ(PropsHandler::PropsToString(0, -1, 0), "-1hints");
    EXPECT_EQ(PropsHandler::PropsToString(50, 0, 0), "50coins");
    StoreRoot::Inst->Props->CoinNum = 200;
    StoreRoot::Inst->Props->HintCount = 0;
    StoreRoot::Inst->Props->FireworkCount = 0;
    // This overload takes types and prints the current balances, and unlike the one above it keeps
    // zeros.
    EXPECT_EQ(PropsHandler::PropsToString({PropsType::Coin, PropsType::Hint, PropsType::Firework}),
              "200coins,0hints,0fireworks");
    // None adds no text of its own but still takes its place in the list, hence the leading comma.
    EXPECT_EQ(PropsHandler::PropsToString({PropsType::None, PropsType::Coin}), ",200coins");
}

TEST_F(PropsHandlerTest, UnlockLevelsPricesAndUnknownTypes) {
    auto& d = PropsHandler::Data();
    // The two levels are neighbours, so each row fixes the exact level at which the prop unlocks.
    struct Case {
        PropsType type;
        int below, atOrAbove;  // last locked level, first unlocked level
        int price;
    };
    const Case cases[] = {
        {PropsType::Shuffle, 1, 2, 0}, {PropsType::Hint, 4, 5, 200}, {PropsType::Firework, 19, 20, 500}};
    for (const auto& c : cases) {
        EXPECT_FALSE(d.IsUnlockBasicProp(c.type, c.below)) << int(c.type);
        EXPECT_TRUE(d.IsUnlockBasicProp(c.type, c.atOrAbove)) << int(c.type);
        EXPECT_EQ(d.GetBasicPropsCoinCost(c.type), c.price) << int(c.type);
    }
    // Coins are not a basic prop, so no level unlocks them.
    EXPECT_FALSE(d.IsUnlockBasicProp(PropsType::Coin, 100));
    // Cleared so that the message found below can only come from the calls that follow.
    logs.Clear();
    // A type without a stock gives 0 and a log line, and the call returns normally.
    EXPECT_EQ(d.GetBasicPropCount(PropsType::Coin), 0);
    EXPECT_TRUE(logs.Contains("[PropsDataMgr] GetPropCount error"));
    d.AddBasicPropCount(PropsType::Coin, 3);
    EXPECT_TRUE(logs.Contains("[PropsDataMgr] AddBasicPropCount error"));
    EXPECT_EQ(d.GetBasicPropCount(PropsType::None), 0);
}

TEST_F(PropsHandlerTest, AddingCoinsAndPropsTellsTheViewsOnlyWhenAsked) {
    // The starting balance is read and not assumed, so only the 30 + 20 added here is checked. The
    // view hears of the 20 alone.
    const int coins = StoreRoot::Inst->Props->CoinNum;
    PropsHandler::DoAddCoin(30, false);
    PropsHandler::DoAddCoin(20, true);
    EXPECT_EQ(StoreRoot::Inst->Props->CoinNum, coins + 50);
    EXPECT_EQ(addCoin, std::vector<int>{20});
    PropsHandler::DoAddBasicProp(PropsType::Hint, 2, true);
    PropsHandler::DoAddBasicProp(PropsType::Firework, 1, false);
    EXPECT_EQ(views, std::vector<PropsType>{PropsType::Hint});
    EXPECT_EQ(StoreRoot::Inst->Props->HintCount, 2);
    EXPECT_EQ(StoreRoot::Inst->Props->FireworkCount, 1);
}

TEST_F(PropsHandlerTest, ExtraCountAndCurrentScreen) {
    int redraws = 0;
    Messager::Add(MessageCmd::OnForceUpdateExtraProgress, Action<>([&] { ++redraws; }));
    CommonHandler::DoUpdateExtraCollectCount(12);
    EXPECT_TRUE(StoreRoot::Inst->Common->ShowExtraRed);
    CommonHandler::DoUpdateExtraCollectCount(-3);
    // The count is set and not added to: 12 and then -3 gives 0, not 9, as a negative value is
    // stored as 0. Both calls ask for a redraw.
    EXPECT_EQ(StoreRoot::Inst->Common->ExtraCollectCount, 0);
    EXPECT_EQ(redraws, 2);
    CommonHandler::DoSetCurrentScr(GameScr::JourneyPlay);
    EXPECT_FALSE(PlayHandler::IsMainPlay());
    // On the journey screen the main level's end check does not run, even with every answer found.
    for (auto* w : Main().GridData.GetWordDataDic()) w->SetFind(true, 1, true);
    PlayHandler::CheckGameEnd();
    EXPECT_FALSE(Main().IsGameEnd);
}

}  // namespace
}  // namespace game::testing
