// Coins for rewarded videos in the whole game, over the ad policy and the desktop ad stand-in: the
// out-of-coins offer from a refused hint, the video loading page, the claim dialog with its coin flight and
// the save; a video that cannot show, and a loading page that finds no video.
#include <gtest/gtest.h>

#include <string>

#include "e2e/InProcessGame.h"
#include "e2e/PlayerAtHome.h"
#include "engine/native/DeviceLog.h"
#include "engine/ui/Canvas.h"
#include "meta/pages/FreeCoinsPage.h"
#include "meta/pages/HomePage.h"
#include "meta/pages/LoadingVideoArg.h"
#include "meta/pages/LoadingVideoPage.h"
#include "meta/pages/RewardPage.h"
#include "meta/pages/ShopVideoPage.h"
#include "meta/pages/TopPage.h"
#include "platform/ads/AdMgr.h"
#include "play/main/MainPlayHandler.h"
#include "play/main/MainPlayPage.h"
#include "play/views/SideView.h"
#include "ui/bindings/HomeUI.h"
#include "ui/bindings/RewardUI.h"
#include "ui/bindings/TopUI.h"
#include "ui/shell/UIMgr.h"

using namespace game;

using game::test::InProcessGame;

namespace {

// A returning player at level 10 with `coins` and no hints, at home.
struct Player : test::PlayerAtHome {
    explicit Player(int coins, const engine::Json& device = nullptr)
        : PlayerAtHome(
              [=](StoreRoot& save) {
                  save.Play->LevelIndex = 10;
                  save.Props->CoinNum = coins;
                  save.Props->HintCount = 0;
              },
              device) {}
    int Calls(const std::string& method) const {
        int n = 0;
        for (const auto& l : engine::native::DeviceLog::Lines())
            n += l["kind"] == "call" && l["method"] == method && !l["args"].empty() && l["args"][0] == "reward";
        return n;
    }
    std::string Toast() const { return InProcessGame::ToastText(); }
};

}  // namespace

TEST(RewardVideo, TooFewCoinsForAHintOpenTheOfferWhoseVideoPaysFiftyCoinsOnceAndTheSaveHoldsThem) {
    Player p(120);
    // Into the next level from home, then the Hint with 120 coins and none in stock (it costs 200).
    p.Click(p.ui->GetPage<HomePage>(UIType::Home, true)->UI()->PlayGo);
    ASSERT_TRUE(p.game.RunUntil([&] { return p.Shown(UIType::MainPlay); }, 120));
    p.game.Run(0.5f);
    SideView* side = p.ui->GetPage<MainPlayPage>(UIType::MainPlay, true)->GetSideView();
    ASSERT_NE(side, nullptr);
    ASSERT_TRUE(p.Click(side->hintUIButton->GetNode()));
    ASSERT_TRUE(p.game.RunUntil([&] { return p.Shown(UIType::FreeCoins); }, 60));
    auto* offer = p.ui->GetPage<FreeCoinsPage>(UIType::FreeCoins, true);
    const VideoOfferPage::View& view = offer->Parts();
    // A no-break space keeps the count with its coins when the line wraps.
    EXPECT_EQ(view.subTitle->text, "Watch a video to get 50\u00A0coins!");
    EXPECT_EQ(view.count->text, "×50");
    // Waiting for a video, then it is there.
    ASSERT_TRUE(p.game.RunUntil([&] { return offer->IsAdReady(); }, 180));
    EXPECT_TRUE(view.videoIcon->ActiveSelf());
    EXPECT_FALSE(view.loadingIcon->ActiveSelf());

    ASSERT_TRUE(p.Click(view.watch));
    ASSERT_TRUE(p.game.RunUntil([&] { return p.Calls("show") == 1; }, 180)) << "the loading page asked and showed";
    EXPECT_FALSE(p.ui->IsOpen(UIType::LoadingVideo));
    EXPECT_EQ(StoreRoot::Inst->Props->CoinNum, 120) << "nothing before the video ends";
    ASSERT_TRUE(p.game.RunUntil([&] { return p.ui->IsOpen(UIType::Reward); }, 240));
    // Credited as the claim dialog opens; the offer closed itself; the counter rises above the dialog.
    EXPECT_EQ(StoreRoot::Inst->Props->CoinNum, 170);
    EXPECT_TRUE(p.ui->GetPage(UIType::FreeCoins, true)->IsClosing());
    TopPage* top = p.ui->GetTopPage();
    EXPECT_EQ(top->UI()->CoinNumText->text, "120");
    EXPECT_NE(top->UI()->ShopGo->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_FALSE(top->CanClick());
    // The SDK repeating its close pays nothing more.
    AdMgr::Inst->OnRewardClose();
    p.game.Run(0.5f);
    EXPECT_EQ(StoreRoot::Inst->Props->CoinNum, 170);
    EXPECT_FALSE(p.ui->IsOpen(UIType::FreeCoins));

    auto* claim = p.ui->GetPage<RewardPage>(UIType::Reward, true);
    ASSERT_TRUE(p.game.RunUntil([&] { return p.Shown(UIType::Reward); }, 60));
    ASSERT_TRUE(p.Click(dynamic_cast<RewardUI*>(claim->BaseUI)->ClaimBtnGo));
    claim->OnClickClaimBtn();  // a second claim during the flight is ignored
    ASSERT_TRUE(p.game.RunUntil([&] { return !p.ui->IsOpen(UIType::Reward); }, 300)) << "closes once the coins land";
    p.game.Run(1.1f);
    EXPECT_EQ(top->UI()->CoinNumText->text, "170");
    EXPECT_EQ(top->UI()->ShopGo->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_TRUE(top->CanClick());

    bool coinEvent = false;
    for (const auto& l : engine::native::DeviceLog::Lines())
        coinEvent |= l["kind"] == "event" && l["name"] == "coins_change" &&
                     l["params"].dump().find("need_coins_reward") != std::string::npos &&
                     l["params"].dump().find("50coins") != std::string::npos;
    EXPECT_TRUE(coinEvent);

    p.game.player->SendPause(true);  // the app goes to the background: the game saves
    const auto saved = p.game.SavedOnDisk();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Props->CoinNum, 170);
}

TEST(RewardVideo, AVideoThatCannotShowClosesItsLoadingPageAndPaysNothing) {
    Player p(300);
    p.Click(p.ui->GetTopPage()->UI()->ShopGo);
    ASSERT_TRUE(p.game.RunUntil([&] { return p.Shown(UIType::ShopVideo); }, 60));
    auto* offer = p.ui->GetPage<ShopVideoPage>(UIType::ShopVideo, true);
    ASSERT_TRUE(p.game.RunUntil([&] { return offer->IsAdReady(); }, 180));
    AdMgr::Inst->SetRewardAllowed(false);
    ASSERT_TRUE(p.Click(offer->Parts().watch));
    ASSERT_TRUE(p.game.RunUntil([&] { return p.ui->IsOpen(UIType::LoadingVideo); }, 30));
    ASSERT_TRUE(p.game.RunUntil([&] { return !p.ui->IsOpen(UIType::LoadingVideo); }, 240));
    p.game.Run(3.0f);
    EXPECT_EQ(p.Calls("show"), 0);
    EXPECT_FALSE(p.ui->IsOpen(UIType::Reward));
    EXPECT_TRUE(p.ui->IsOpen(UIType::ShopVideo)) << "the offer stays";
    EXPECT_EQ(StoreRoot::Inst->Props->CoinNum, 300);
}

TEST(RewardVideo, WithNoVideoTheOfferSaysSoTheLoadingPageGivesUpAfterFourSecondsAndAnEmptyClaimCloses) {
    Player p(300, engine::Json{{"ads", {{"fill", false}}}});
    p.Click(p.ui->GetTopPage()->UI()->ShopGo);
    ASSERT_TRUE(p.game.RunUntil([&] { return p.Shown(UIType::ShopVideo); }, 60));
    auto* offer = p.ui->GetPage<ShopVideoPage>(UIType::ShopVideo, true);
    p.game.Run(2.0f);
    EXPECT_FALSE(offer->IsAdReady());
    EXPECT_TRUE(offer->Parts().loadingIcon->ActiveSelf());
    p.Click(offer->Parts().watch);
    EXPECT_EQ(p.Toast(), "The video is not ready yet. Please try again later.");
    EXPECT_FALSE(p.ui->IsOpen(UIType::LoadingVideo));

    // The loading page asked directly: IsReady first, then IsValid, one question at a time.
    auto arg = std::make_shared<LoadingVideoArg>();
    arg->Placement = AdMgr::PlacementReward;
    arg->Position = "shop_reward";
    arg->Count = 50;
    arg->RewardPageType = RewardPageType::Claim;
    const int readyBefore = p.Calls("isReady"), validBefore = p.Calls("isValid");
    p.ui->ShowLoadingVideo(arg, 0);
    auto* loading = p.ui->GetPage<LoadingVideoPage>(UIType::LoadingVideo, true);
    p.game.Run(0.3f);
    EXPECT_LT(loading->WaitedTime(), 0.05f) << "no waiting while it pops in";
    int frames = 0;
    ASSERT_TRUE(p.game.RunUntil([&] { return ++frames, !p.ui->IsOpen(UIType::LoadingVideo); }, 400));
    EXPECT_NEAR(frames, 4 * 60, 20);
    EXPECT_EQ(p.Calls("isReady") - readyBefore, 1);
    EXPECT_GE(p.Calls("isValid") - validBefore, 2);
    EXPECT_EQ(p.Toast(), "The video is not ready yet. Please try again later.");
    EXPECT_EQ(StoreRoot::Inst->Props->CoinNum, 300);

    // A claim dialog with nothing to fly has no flight to wait for: its claim closes it at once.
    arg->Count = 0;
    p.ui->ShowReward(arg);
    ASSERT_TRUE(p.game.RunUntil([&] { return p.Shown(UIType::Reward); }, 60));
    p.ui->GetPage<RewardPage>(UIType::Reward, true)->OnClickClaimBtn();
    EXPECT_TRUE(p.game.RunUntil([&] { return !p.ui->IsOpen(UIType::Reward); }, 30));
    EXPECT_EQ(StoreRoot::Inst->Props->CoinNum, 300);
    EXPECT_TRUE(p.ui->GetTopPage()->CanClick());
}
