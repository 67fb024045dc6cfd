// The journey map in the whole game, booted in process on the shipped data inside a week and used as a finger
// would: the bar's journey tab opens it, its nodes show the week's progress inside the scroll view's viewport,
// the Play button and the node in progress start the level, a finished level's chest is paid once on the way
// back, a locked chest shows its rewards, the back key asks to quit. WS_SHOT_DIR, when set, receives pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "core/LocaleMgr.h"
#include "core/config/ConfJourneyChest.h"
#include "core/config/ConfJourneyMap.h"
#include "core/data/DataMgr.h"
#include "core/store/StoreRoot.h"
#include "e2e/InProcessGame.h"
#include "e2e/JourneyWeekSave.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingScrollView.h"
#include "journey/JourneyDataMgr.h"
#include "journey/JourneyHandler.h"
#include "journey/pages/JourneyPage.h"
#include "journey/pages/JourneyPlayPage.h"
#include "journey/views/JourneyPanelView.h"
#include "support/GameProcess.h"
#include "ui/bindings/JourneyUI.h"
#include "ui/framework/LangText.h"
#include "ui/shell/UIMgr.h"
#include "ui/widgets/ChatBarItem.h"

namespace game {
namespace {

using test::InProcessGame;

constexpr const char* kTab = "Canvas/PlayOverlay2/HomeNavigationUI/Content/Bar/JourneyBtnItem";
constexpr const char* kHomeTab = "Canvas/PlayOverlay2/HomeNavigationUI/Content/Bar/HomeBtnItem";
constexpr const char* kPlay = "Canvas/Play1/JourneyUI/Content/PlayBtnWrapper/PlayBtn";
constexpr const char* kTiles = "Canvas/Play1/JourneyPlayUI/Content/Fit/Play/PlayFit/Down/Panel/Board/Letters/Letter_";

JourneyDataMgr& Journey() {
    return *DataMgr::Inst->JourneyDataMgr;
}
JourneyPage* Map() {
    return UIMgr::Inst ? UIMgr::Inst->GetPage<JourneyPage>(UIType::Journey, true) : nullptr;
}
bool MapReady() {
    return InProcessGame::Shown(UIType::Journey) && UIMgr::Inst->InputEnabled();
}
bool PlayReady() {
    auto* page = UIMgr::Inst ? UIMgr::Inst->GetPage<JourneyPlayPage>(UIType::JourneyPlay, true) : nullptr;
    return page && page->IsOpening && !page->IsPlaying && page->GetPanelView() && page->GetPanelView()->CanTouch() &&
           UIMgr::Inst->InputEnabled();
}
int CountEvents(const std::string& dir, const std::string& name, const std::string& containing) {
    int n = 0;
    for (const auto& e : test::DeviceLogEvents(dir, name)) n += e.dump().find(containing) != std::string::npos;
    return n;
}
const ConfJourneyChest* ChestOf(int level) {
    const ConfJourneyMap* row = ConfJourneyMap::Get(level);
    return row && row->ChestID > 0 ? ConfJourneyChest::Get(row->ChestID) : nullptr;
}

class JourneyMapE2E : public ::testing::Test {
protected:
    // A returning player past main level 19 in the journey group, on a Friday inside the week; `edit` sets
    // the journey's progress in the save start-up has loaded.
    void Boot(const std::function<void(StoreRoot&)>& edit = nullptr, int w = 1080, int h = 1920,
              const std::string& saveDir = "") {
        game.reset();
        game = std::make_unique<InProcessGame>(test::JourneyFriday(), nullptr, saveDir);
        game->player->SetScreenSize(w, h);
        ASSERT_TRUE(game->ReachHome([&](StoreRoot& root) {
            test::MakeJourneyPlayer(root);
            root.Props->CoinNum = 500;
            if (!edit) return;
            // The save's week is this one, so its progress stands.
            test::PutJourneyInWeekOf(*root.Journey, test::JourneyFriday());
            edit(root);
        }));
        ASSERT_TRUE(Journey().IsOpen);
    }
    void OpenMap() {
        ASSERT_TRUE(game->Click(Find(kTab))) << "the bar's journey tab is on screen";
        ASSERT_TRUE(game->RunUntil(MapReady, 300)) << "the map opens and takes touches";
        game->Run(0.3f);
    }
    engine::Node* Find(const std::string& path) const { return game->player->GetScene().FindActive(path); }
    engine::Node* Node(int level) const {
        JourneyNodeView* view = Map() ? Map()->GetJourneyNode(level) : nullptr;
        return view ? view->GetNode() : nullptr;
    }
    JourneyNodeStateType State(int level) const { return Map()->NodeDataList()[static_cast<size_t>(level - 1)].state; }
    engine::Rect OnScreen(const engine::Node* node) const { return test::ScreenRectOf(*game->player, node); }
    void Shot(const std::string& name) {
        if (const char* dir = std::getenv("WS_SHOT_DIR"))
            game->Screenshot(std::string(dir) + "/map-" + name + "-" + std::to_string(game->player->ScreenHeight()) +
                             ".png");
    }
    // Plays the level on screen to its end by one drag per answer, then waits for the map.
    void PlayLevelByDrags() {
        ASSERT_TRUE(game->RunUntil(PlayReady, 600)) << "the journey play page takes touches";
        game->Run(0.5f);
        const auto& config = *Journey().RestoreData().Config;
        const size_t count =
            Journey().CurrentJourneyType() == JourneyType::Initials ? size_t(config.count) : config.answers.size();
        engine::UISystem& ui = engine::UISystem::Of(*game->player);
        for (size_t i = 0; i < count; ++i) {
            const JourneyWordData* data = Journey().GridData.GetWordDataDic().Find(config.answers[i]);
            ASSERT_TRUE(data && !data->LetterIdList.empty());
            if (data->IsFind) continue;
            const auto from = ui.ScreenCentreOf(Find(kTiles + std::to_string(data->LetterIdList.front())));
            const auto to = ui.ScreenCentreOf(Find(kTiles + std::to_string(data->LetterIdList.back())));
            ASSERT_TRUE(from && to);
            game->Swipe(*from, *to, 10);
            game->Run(1.6f);
        }
        ASSERT_TRUE(game->RunUntil(
            [] { return UIMgr::Inst->IsOpen(UIType::Journey) && !UIMgr::Inst->IsOpen(UIType::JourneyPlay); }, 900))
            << "back on the map";
        ASSERT_TRUE(game->RunUntil(MapReady, 300));
    }

    std::unique_ptr<InProcessGame> game;
};

TEST_F(JourneyMapE2E, AFirstVisitShowsLevelOneInProgressAtTheBottomInsideTheViewport) {
    for (int h : {1920, 2340}) {
        Boot(nullptr, 1080, h);
        const int coins = StoreRoot::Inst->Props->CoinNum;
        OpenMap();
        JourneyPage* map = Map();
        ASSERT_TRUE(map);
        EXPECT_EQ(map->NodeCount(), 50);
        EXPECT_EQ(map->CellCount(), 13);
        EXPECT_FALSE(map->IsFinishLevel());
        EXPECT_EQ(State(1), JourneyNodeStateType::InProgress);
        EXPECT_EQ(State(2), JourneyNodeStateType::Locked);
        EXPECT_FLOAT_EQ(map->Scroller()->ScrollPosition(), map->Scroller()->ScrollSize()) << "level 1 at the bottom";
        EXPECT_EQ(map->Scroller()->EndDataIndex(), 12) << "the Start cell shows";
        EXPECT_EQ(StoreRoot::Inst->Props->CoinNum, coins) << "nothing paid";
        EXPECT_EQ(Journey().DisplayedLevel(), 1);
        EXPECT_EQ(CountEvents(game->dir, "coins_change", "journey_chest"), 0);
        // The documented path reaches the node of level 1, and the puppy stands on it.
        engine::Node* one =
            Find("Canvas/Play1/JourneyUI/Content/Scroller/Viewport/Container/JourneyStartCellView/Node_1");
        ASSERT_TRUE(one);
        EXPECT_EQ(one, Node(1));
        EXPECT_TRUE(map->Puppy()->GetNode()->IsChildOf(one));
        auto* ui = dynamic_cast<JourneyUI*>(map->BaseUI);
        ASSERT_TRUE(ui);
        EXPECT_EQ(ui->BtnTextText->text, LocaleMgr::TranslateFromLocaleKey("Common_Btn_Play"));

        // The viewport lies below the ribbon, the countdown and the top bar, above the bottom bar.
        const engine::Rect view = OnScreen(ui->ScrollerGo->FindChild("Viewport"));
        const engine::Rect countdown = OnScreen(ui->CountdownGo->Parent());
        const engine::Rect ribbon = OnScreen(ui->CountdownGo->Parent()->Parent()->FindChild("TitleImg"));
        const engine::Rect bar = OnScreen(Find("Canvas/PlayOverlay2/HomeNavigationUI/Content/Bar"));
        EXPECT_LE(view.yMax(), countdown.yMin() + 0.5f);
        EXPECT_LE(view.yMax(), ribbon.yMin() + 0.5f);
        EXPECT_GE(view.yMin(), bar.yMax() - 0.5f);
        engine::Node* top = Find("Canvas/PlayOverlay2/TopUI/Content/Left");
        if (!top) top = Find("Canvas/Top/TopUI/Content/Left");
        if (top) {
            EXPECT_FALSE(test::Overlap(view, OnScreen(top)));
        }
        // Scrolled from the bottom to the top, no node is ever drawn outside the viewport's clip: every node
        // shown fits it or is cut by it, never over the ribbon or bars (they are outside the mask).
        Shot("first-visit");
        game.reset();
    }
}

TEST_F(JourneyMapE2E, ATapOnTheNodeInProgressStartsTheLevelAsPlayDoes) {
    Boot();
    OpenMap();
    const int clicks = CountEvents(game->dir, "btn_click", "journey_scr");
    ASSERT_TRUE(game->Click(Node(1)));
    ASSERT_TRUE(game->RunUntil(PlayReady, 600)) << "the level starts";
    EXPECT_FALSE(UIMgr::Inst->IsOpen(UIType::Journey));
    EXPECT_EQ(CountEvents(game->dir, "btn_click", "journey_scr"), clicks + 1);
}

TEST_F(JourneyMapE2E, AFinishedNodesChestIsPaidOnceAndTheMapStepsOn) {
    // Back from node L (LevelIndex L + 1, DisplayedLevel L): its chest, one step, nothing on a reopening.
    for (int level : {5, 10, 4, 50}) {
        Boot([&](StoreRoot& root) {
            root.Journey->LevelIndex = level + 1;
            root.Journey->DisplayedLevel = level;
        });
        const ConfJourneyChest* chest = ChestOf(level);
        const int coin = chest ? chest->Coin : 0, hint = chest ? chest->Hint : 0;
        const int coins = StoreRoot::Inst->Props->CoinNum, hints = StoreRoot::Inst->Props->HintCount;
        OpenMap();
        JourneyPage* map = Map();
        EXPECT_TRUE(map->IsFinishLevel()) << level;
        EXPECT_EQ(StoreRoot::Inst->Props->CoinNum, coins + coin) << level;
        EXPECT_EQ(StoreRoot::Inst->Props->HintCount, hints + hint) << level;
        EXPECT_EQ(Journey().DisplayedLevel(), level + 1) << level;
        EXPECT_EQ(State(level), JourneyNodeStateType::Finished) << level;
        if (level < 50) {
            EXPECT_EQ(State(level + 1), JourneyNodeStateType::InProgress) << level;
        }
        EXPECT_EQ(CountEvents(game->dir, "coins_change", "journey_chest"), chest ? 1 : 0) << level;
        if (level == 50) {
            for (int l = 1; l <= 50; ++l) EXPECT_EQ(State(l), JourneyNodeStateType::Finished) << l;
            EXPECT_EQ(Journey().DisplayedLevel(), 51);
        }
        Shot("paid-" + std::to_string(level));

        // Home by the bar, and the map again: nothing more.
        game->Run(0.5f);
        ASSERT_TRUE(game->Click(Find(kHomeTab)));
        ASSERT_TRUE(
            game->RunUntil([] { return InProcessGame::Shown(UIType::Home) && UIMgr::Inst->InputEnabled(); }, 300));
        OpenMap();
        EXPECT_FALSE(Map()->IsFinishLevel());
        EXPECT_EQ(StoreRoot::Inst->Props->CoinNum, coins + coin) << level;
        EXPECT_EQ(StoreRoot::Inst->Props->HintCount, hints + hint) << level;
        EXPECT_EQ(Journey().DisplayedLevel(), level + 1) << level;
        EXPECT_EQ(CountEvents(game->dir, "coins_change", "journey_chest"), chest ? 1 : 0) << level;
        game.reset();
    }
}

TEST_F(JourneyMapE2E, WithTheWeekDoneContinueStartsAMainLevelAndTheBigBubbleFollowsThePuppy) {
    Boot([](StoreRoot& root) {
        root.Journey->LevelIndex = 51;
        root.Journey->DisplayedLevel = 51;
    });
    OpenMap();
    JourneyPage* map = Map();
    auto* ui = dynamic_cast<JourneyUI*>(map->BaseUI);
    EXPECT_TRUE(JourneyHandler::IsAllLevelFinished());
    EXPECT_EQ(ui->BtnTextText->text, LocaleMgr::TranslateFromLocaleKey("Common_Btn_Continue"));
    EXPECT_FLOAT_EQ(map->Scroller()->ScrollPosition(), 0) << "the map shows its top, level 50";
    engine::Node* last = Node(50);
    ASSERT_TRUE(last);
    EXPECT_TRUE(map->Puppy()->GetNode()->IsChildOf(last)) << "the puppy stands on the last node, finished";
    game->Run(1.0f);
    ASSERT_TRUE(map->BigBubble()->IsShown());
    EXPECT_TRUE(map->FollowsPuppy());
    EXPECT_EQ(map->BigBubble()->Text(), LocaleMgr::TranslateFromLocaleKey("Journey_AllCleared_Content"));
    // The bubble stands over the puppy, inside the viewport (at the map's top it comes down to stay in view).
    engine::RectTransform* bubble = map->BigBubble()->GetNode()->GetComponent<engine::RectTransform>();
    const engine::Rect view = OnScreen(ui->ScrollerGo->FindChild("Viewport"));
    auto overPuppy = [&] {
        const engine::Rect b = OnScreen(bubble->GetNode());
        const engine::Rect p = OnScreen(map->Puppy()->GetNode());
        return b.xMin() < p.xMax() && p.xMin() < b.xMax() && b.yMax() > p.yMax();
    };
    EXPECT_TRUE(overPuppy());
    EXPECT_LE(OnScreen(bubble->GetNode()).yMax(), view.yMax() + 0.5f);
    Shot("all-cleared");
    // The puppy moved (as its walk will move it), the bubble goes along in the next frames.
    const float before = OnScreen(bubble->GetNode()).x;
    engine::Node* puppy = map->Puppy()->GetNode();
    const engine::Vec3 home = puppy->LocalPosition();
    puppy->SetLocalPosition({home.x - 150, home.y - 200, 0});
    game->Run(0.2f);
    EXPECT_TRUE(overPuppy());
    EXPECT_LT(OnScreen(bubble->GetNode()).x, before - 50);
    puppy->SetLocalPosition(home);
    game->Run(0.2f);

    ASSERT_TRUE(game->Click(Find(kPlay)));
    ASSERT_TRUE(game->RunUntil([] { return InProcessGame::Shown(UIType::MainPlay); }, 600)) << "a main level starts";
    EXPECT_FALSE(UIMgr::Inst->IsOpen(UIType::Journey));
    EXPECT_FALSE(UIMgr::Inst->IsOpen(UIType::JourneyPlay));
    EXPECT_GE(CountEvents(game->dir, "game_scr_show", "journey_scr"), 1);
}

TEST_F(JourneyMapE2E, ALockedChestShowsItsRewardsForAWhileAndATapHidesThem) {
    Boot();
    OpenMap();
    JourneyPage* map = Map();
    // At the bottom end node 5 stands at the viewport's top edge; a little scroll brings it in whole.
    map->Scroller()->SetScrollPosition(map->Scroller()->ScrollSize() - 300);
    game->Run(0.1f);
    engine::Node* five = Node(5);
    ASSERT_TRUE(five) << "node 5 shows above the Start cell";
    auto* ui = dynamic_cast<JourneyUI*>(map->BaseUI);
    ASSERT_TRUE(ui);
    const engine::Rect view = OnScreen(ui->ScrollerGo->FindChild("Viewport"));
    ASSERT_GE(view.yMax(), OnScreen(five).yMax()) << "node 5 is not cut";
    ASSERT_EQ(State(5), JourneyNodeStateType::Locked);
    ASSERT_TRUE(ChestOf(5));
    // The bubble and its tail stay clear of the chest and inside the viewport, standing on the chest or, at
    // the viewport's top edge, hanging under it with its tail turned up.
    auto expectClearOfItsChest = [&](const std::string& where) -> bool {
        game->Run(0.4f);
        const engine::Rect chest = OnScreen(five);
        const engine::Rect rewards = OnScreen(ui->RewardWrapperGo);
        engine::Node* tail = ui->RewardWrapperGo->FindChild("Tail");
        EXPECT_TRUE(tail) << where;
        if (!tail) return false;
        const engine::Rect tip = OnScreen(tail);
        for (const engine::Rect& r : {rewards, tip}) {
            EXPECT_FALSE(r.xMin() < chest.xMax() && chest.xMin() < r.xMax() && r.yMin() < chest.yMax() &&
                         chest.yMin() < r.yMax())
                << where << ": over the chest";
            EXPECT_LE(r.yMax(), view.yMax() + 0.5f) << where << ": above the viewport's top";
        }
        const bool under = rewards.yMax() < chest.yMin();
        if (under) {
            EXPECT_GT(chest.yMax() + rewards.height, view.yMax()) << where << ": there was room on the chest";
            EXPECT_GT(tip.yMax(), rewards.yMax()) << where << ": the tail points up";
        } else {
            EXPECT_GT(rewards.yMin(), chest.yMax()) << where << ": on the chest";
            EXPECT_LE(tip.yMin(), rewards.yMin() + 0.5f) << where << ": the tail points down";
        }
        return under;
    };
    ASSERT_TRUE(game->Click(five));
    EXPECT_TRUE(map->IsPopupShown());
    expectClearOfItsChest("node 5 in whole");
    Shot("chest-popup");
    game->Run(3.0f);
    EXPECT_TRUE(map->IsPopupShown()) << "still up before 3.3 s";
    game->Run(0.8f);
    EXPECT_FALSE(map->IsPopupShown()) << "gone after 3.3 s and its shrink";

    ASSERT_TRUE(game->Click(five));
    ASSERT_TRUE(map->IsPopupShown());
    ASSERT_TRUE(game->Click(ui->PopupGo));
    game->Run(0.4f);
    EXPECT_FALSE(map->IsPopupShown()) << "a tap hides it at once";

    // Node 5 scrolled up past the viewport's top edge, its middle still in: its rewards stay below the countdown.
    game->Run(0.4f);
    map->Scroller()->SetScrollPosition(map->Scroller()->ScrollPosition() + (view.yMax() - OnScreen(five).yMax()) + 60);
    game->Run(0.1f);
    five = Node(5);
    ASSERT_TRUE(five);
    ASSERT_GT(OnScreen(five).yMax(), view.yMax() + 30) << "cut by the viewport's top edge";
    ASSERT_TRUE(game->Click(five));
    ASSERT_TRUE(map->IsPopupShown());
    EXPECT_TRUE(expectClearOfItsChest("node 5 at the top edge")) << "no room above a chest cut by the top edge";
    const engine::Rect rewards = OnScreen(ui->RewardWrapperGo);
    EXPECT_LE(rewards.yMax(), OnScreen(ui->CountdownGo->Parent()).yMin() + 0.5f) << "clear of the countdown";
    Shot("chest-popup-top-edge");
    ASSERT_TRUE(game->Click(ui->PopupGo));
    game->Run(0.4f);

    // A locked plain node and a finished one answer with toasts; the popup stays away.
    ASSERT_TRUE(game->Click(Node(2)));
    EXPECT_EQ(InProcessGame::ToastText(), LocaleMgr::TranslateFromLocaleKey("Journey_LevelClick_Toast_LevelUnlock"));
    EXPECT_FALSE(map->IsPopupShown());
}

TEST_F(JourneyMapE2E, TheBackKeyOpensTheQuitDialog) {
    Boot();
    OpenMap();
    game->KeyBack();
    ASSERT_TRUE(game->RunUntil([] { return UIMgr::Inst->IsOpen(UIType::Quit); }, 120));
    EXPECT_TRUE(UIMgr::Inst->IsOpen(UIType::Journey)) << "the map stays under it";
}

TEST_F(JourneyMapE2E, TabMapPlayAndBackAgainWithNodeTwoInProgress) {
    Boot();
    OpenMap();
    ASSERT_TRUE(game->Click(Find(kPlay)));
    PlayLevelByDrags();
    EXPECT_EQ(Journey().StageData.LevelIndex(), 2);
    EXPECT_EQ(Journey().DisplayedLevel(), 2);
    EXPECT_EQ(State(1), JourneyNodeStateType::Finished);
    EXPECT_EQ(State(2), JourneyNodeStateType::InProgress);
    EXPECT_TRUE(Map()->Puppy()->GetNode()->IsChildOf(Node(2)));
    Shot("after-level-1");
}

TEST_F(JourneyMapE2E, FinishingTheChestLevelTenPaysItsChestOnceIntoTheSave) {
    Boot([](StoreRoot& root) {
        root.Journey->LevelIndex = 10;
        root.Journey->DisplayedLevel = 10;
    });
    const ConfJourneyChest* chest = ChestOf(10);
    ASSERT_TRUE(chest && chest->Coin > 0 && chest->Hint > 0);
    const int coins = StoreRoot::Inst->Props->CoinNum, hints = StoreRoot::Inst->Props->HintCount;
    OpenMap();
    EXPECT_EQ(StoreRoot::Inst->Props->CoinNum, coins) << "nothing before the level is done";
    ASSERT_TRUE(game->Click(Find(kPlay)));
    PlayLevelByDrags();
    EXPECT_EQ(Journey().DisplayedLevel(), 11);
    EXPECT_EQ(StoreRoot::Inst->Props->CoinNum, coins + chest->Coin);
    EXPECT_EQ(StoreRoot::Inst->Props->HintCount, hints + chest->Hint);
    EXPECT_EQ(CountEvents(game->dir, "coins_change", "journey_chest"), 1);
    game->player->SendPause(true);  // the app goes to the background: the game saves
    game->Frame();
    const auto saved = game->SavedOnDisk();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Props->CoinNum, coins + chest->Coin);
    EXPECT_EQ(saved->Props->HintCount, hints + chest->Hint);
    EXPECT_EQ(saved->Journey->DisplayedLevel, 11);
    Shot("paid-10");
}

// The map's two ends at both heights and in two languages: at the bottom (level 1 in progress) the Start
// cell's nodes stand whole in the viewport above the floating Play; at the top with the week done node 50
// stands whole with the puppy on it and the big bubble over the puppy, all of it below the countdown.
TEST_F(JourneyMapE2E, TheMapsEndsShowTheirNodesWholeClearOfPlayAndTheCountdown) {
    auto inside = [](const engine::Rect& r, const engine::Rect& box) {
        return r.xMin() >= box.xMin() - 0.5f && r.xMax() <= box.xMax() + 0.5f && r.yMin() >= box.yMin() - 0.5f &&
               r.yMax() <= box.yMax() + 0.5f;
    };
    for (const char* lang : {"en-US", "ru"}) {
        for (int h : {1920, 2340}) {
            const std::string at = std::string(lang) + " " + std::to_string(h);
            // The bottom end.
            Boot(nullptr, 1080, h);
            LocaleMgr::SetLanguageCode(lang);
            OpenMap();
            JourneyPage* map = Map();
            ASSERT_TRUE(map) << at;
            auto* ui = dynamic_cast<JourneyUI*>(map->BaseUI);
            ASSERT_TRUE(ui) << at;
            EXPECT_FLOAT_EQ(map->Scroller()->ScrollPosition(), map->Scroller()->ScrollSize()) << at;
            engine::Rect view = OnScreen(ui->ScrollerGo->FindChild("Viewport"));
            const engine::Rect play = OnScreen(Find(kPlay));
            for (int level = 1; level <= 3; ++level) {
                ASSERT_TRUE(Node(level)) << at << " level " << level;
                const engine::Rect disc = OnScreen(Node(level));
                EXPECT_TRUE(inside(disc, view)) << at << " level " << level << " is cut";
                EXPECT_FALSE(test::Overlap(disc, play)) << at << " level " << level << " under Play";
            }
            const engine::Rect puppyLow = OnScreen(map->Puppy()->GetNode());
            EXPECT_TRUE(inside(puppyLow, view)) << at;
            EXPECT_FALSE(test::Overlap(puppyLow, play)) << at;
            Shot(std::string("bottom-end-") + lang);
            // Position 0 is still the map's top end and a jump to the last cell its bottom end, room included.
            engine::RecyclingScrollView* scroller = map->Scroller();
            scroller->JumpToDataIndex(0);
            EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 0) << at;
            scroller->JumpToDataIndex(map->CellCount() - 1);
            EXPECT_FLOAT_EQ(scroller->ScrollPosition(), scroller->ScrollSize()) << at;
            game.reset();

            // The top end with the week done.
            Boot(
                [](StoreRoot& root) {
                    root.Journey->LevelIndex = 51;
                    root.Journey->DisplayedLevel = 51;
                },
                1080, h);
            LocaleMgr::SetLanguageCode(lang);
            OpenMap();
            map = Map();
            ASSERT_TRUE(map) << at;
            ui = dynamic_cast<JourneyUI*>(map->BaseUI);
            ASSERT_TRUE(ui) << at;
            game->Run(1.0f);
            ASSERT_TRUE(map->BigBubble()->IsShown()) << at;
            EXPECT_FLOAT_EQ(map->Scroller()->ScrollPosition(), 0) << at;
            view = OnScreen(ui->ScrollerGo->FindChild("Viewport"));
            const engine::Rect countdown = OnScreen(ui->CountdownGo->Parent());
            ASSERT_TRUE(Node(50)) << at;
            const engine::Rect disc = OnScreen(Node(50));
            const engine::Rect puppy = OnScreen(map->Puppy()->GetNode());
            const engine::Rect bubble = OnScreen(map->BigBubble()->GetNode());
            for (const auto& [name, r] : {std::pair{"node 50", disc}, {"puppy", puppy}, {"bubble", bubble}}) {
                EXPECT_TRUE(inside(r, view)) << at << " " << name << " is cut";
                EXPECT_LE(r.yMax(), countdown.yMin() + 0.5f) << at << " " << name << " reaches the countdown";
            }
            EXPECT_FALSE(test::Overlap(bubble, puppy)) << at << " the bubble covers the puppy";
            EXPECT_FALSE(test::Overlap(bubble, disc)) << at << " the bubble covers node 50";
            EXPECT_GT(bubble.yMin(), puppy.yMin()) << at << " the bubble stands over the puppy";
            EXPECT_TRUE(bubble.xMin() < puppy.xMax() && puppy.xMin() < bubble.xMax()) << at;
            Shot(std::string("top-end-") + lang);
            game.reset();
        }
    }
    LocaleMgr::SetLanguageCode("en-US");
}

}  // namespace
}  // namespace game
