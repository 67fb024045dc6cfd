// The hatching dialog in the whole game headless, on fixed frames and a seeded draw: a scene page whose bar
// is full opens it; one tap hatches a new butterfly that flies in, or a duplicate whose tokens fly to the
// counter; what the dialog ignores; a draw that cannot be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "core/LocaleMgr.h"
#include "core/data/ButterflyDataMgr.h"
#include "core/data/DataMgr.h"
#include "e2e/InProcessGame.h"
#include "engine/anim/Animator.h"
#include "engine/loop/Random.h"
#include "engine/ui/UISystem.h"
#include "meta/FinishEntranceController.h"
#include "meta/butterfly/ButterflyFly.h"
#include "meta/butterfly/ButterflyHandler.h"
#include "meta/butterfly/ButterflyTokenContent.h"
#include "meta/pages/Butterfly1Page.h"
#include "meta/pages/ButterflyHatchGuidePage.h"
#include "meta/pages/ButterflyHatchesPage.h"
#include "play/main/ButterflyFinishEntrance.h"
#include "play/main/MainPlayDataMgr.h"
#include "play/main/MainPlayFinishPage.h"
#include "play/main/MainPlayPage.h"
#include "play/views/LetterView.h"
#include "ui/bindings/Butterfly1UI.h"
#include "ui/bindings/ButterflyHatchGuideUI.h"
#include "ui/bindings/ButterflyHatchesUI.h"
#include "ui/bindings/MainPlayFinishUI.h"

namespace game::test {
namespace {

// 2026-03-14 is a Saturday: the activity is open.
const engine::DateTime Saturday = engine::DateTime::FromParts(2026, 3, 14, 15, 0, 0);

// Three of the twelve owned: the next hatch needs 10 chrysalises, and 10 are held and shown.
void ReadyToHatch(StoreRoot& root) {
    root.Play->LevelIndex = 35;
    root.Butterfly->ButterFlyHatchList = {0, 4, 7};
    root.Butterfly->ButterFlyStarRatings = {{0, 1}, {4, 2}, {7, 3}};
    root.Butterfly->UnhatchedChrysalisCount = 10;
    root.Butterfly->LastChrysalisProgressCount = 10;
    root.Butterfly->ButterFlyToken = 7;
    root.Butterfly->IsShowTokenGuide = true;
}

// Every butterfly owned: a hatch (30 chrysalises) can only give a duplicate.
void AllOwned(StoreRoot& root) {
    ReadyToHatch(root);
    root.Butterfly->ButterFlyHatchList.clear();
    root.Butterfly->ButterFlyStarRatings.clear();
    for (int id = 0; id < 12; ++id) {
        root.Butterfly->ButterFlyHatchList.push_back(id);
        root.Butterfly->ButterFlyStarRatings[id] = 1;
    }
    root.Butterfly->UnhatchedChrysalisCount = 30;
    root.Butterfly->LastChrysalisProgressCount = 30;
}

void Shoot(InProcessGame& game, const char* name) {
    if (const char* dir = std::getenv("WS_SHOT_DIR")) game.Screenshot(std::string(dir) + "/" + name);
}

// The draws take their numbers from a generator of this seed while it lives.
struct SeededDraw {
    explicit SeededDraw(uint32_t seed) : random(seed) { ButterflyHandler::RandomSource = &random; }
    ~SeededDraw() { ButterflyHandler::RandomSource = nullptr; }
    engine::Random random;
};

class ButterflyHatchTest : public ::testing::Test {
protected:
    void TearDown() override {
        ButterflyHandler::RandomSource = nullptr;
        game.reset();
    }
    // Home with `edit` applied, then the scene; true once the hatching dialog it leads into is shown.
    bool OpenDialog(void (*edit)(StoreRoot&)) {
        game = std::make_unique<InProcessGame>(Saturday);
        ButterflyHandler::RandomSource = &random;
        if (!game->ReachHome(edit)) return false;
        ButterflyHandler::ShowButterFly(ButterflyFrom::Home);
        if (!game->RunUntil([] { return InProcessGame::Shown(UIType::ButterflyHatches); }, 240)) return false;
        scene = UIMgr::Inst->GetPage<Butterfly1Page>(UIType::Butterfly1, true);
        dialog = UIMgr::Inst->GetPage<ButterflyHatchesPage>(UIType::ButterflyHatches, true);
        return scene && dialog && dialog->UI();
    }
    ButterflyDataMgr& Data() const { return *DataMgr::Inst->ButterflyDataMgr; }
    bool DialogUp() const { return dialog->IsOpening && !dialog->IsClosing(); }
    bool NewLabel() const { return dialog->UI()->NewGo->ActiveInHierarchy(); }
    bool Shows(int id) const {
        const auto& shown = scene->ShownButterflies();
        return std::any_of(shown.begin(), shown.end(), [id](const auto& entry) { return entry.first == id; });
    }
    // Frames from now until `seconds` after the moment counted from.
    void RunTo(float seconds) {
        while (elapsed + 0.5f / 60 < seconds) {
            game->Frame();
            elapsed += 1 / 60.0f;
        }
    }

    engine::Random random{20260314};
    std::unique_ptr<InProcessGame> game;
    Butterfly1Page* scene = nullptr;
    ButterflyHatchesPage* dialog = nullptr;
    float elapsed = 0;
};

TEST_F(ButterflyHatchTest, ANewButterflyShowsItsLabelAtOneSixtyFiveClosesAtThreeAndAHalfAndFliesIn) {
    ASSERT_TRUE(OpenDialog([](StoreRoot& root) {
        ReadyToHatch(root);
        root.Butterfly->ContinueHatchFailCount = 3;  // the pity rule: this hatch is new whatever the draw
    }));
    EXPECT_TRUE(dialog->UI()->PanelAnim->IsInState(ButterflyHatchesPage::StateIdle));
    EXPECT_TRUE(dialog->UI()->ChrysalisGo->ActiveInHierarchy());
    EXPECT_FALSE(dialog->UI()->ButterflyGo->ActiveInHierarchy());
    EXPECT_FALSE(NewLabel());
    Shoot(*game, "butterfly-hatch-ready.png");

    // The real button, as the player taps it.
    ASSERT_TRUE(game->Tap(dialog->UI()->HatchBtnGo));
    ASSERT_TRUE(game->RunUntil([&] { return dialog->IsClicked(); }, 30));
    const int id = dialog->ButterflyIndex();
    ASSERT_GE(id, 0);
    EXPECT_FALSE(dialog->IsRepeat());
    EXPECT_EQ(std::set<int>({0, 4, 7}).count(id), 0u) << "a new one: " << id;
    EXPECT_LT(id, 12);
    // Recorded at the tap: owned at rating 1 with its new label, the chrysalises spent.
    EXPECT_TRUE(Data().IsHatched(id));
    EXPECT_EQ(Data().GetButterFlyStarRatings(id), 1);
    EXPECT_EQ(Data().GetUnhatchedChrysalisCount(), 0);
    EXPECT_EQ(Data().ContinueHatchFailCount(), 0);
    EXPECT_EQ(Data().ButterFlyToken(), 7) << "a new butterfly pays nothing";
    EXPECT_TRUE(dialog->UI()->PanelAnim->IsInState(ButterflyHatchesPage::StateHatch));

    RunTo(1.60f);
    EXPECT_FALSE(NewLabel());
    RunTo(1.70f);
    EXPECT_TRUE(NewLabel());
    EXPECT_FALSE(dialog->UI()->ChrysalisGo->ActiveInHierarchy()) << "the hatched butterfly stands alone";
    EXPECT_TRUE(dialog->UI()->ButterflyGo->ActiveInHierarchy());
    EXPECT_EQ(dialog->UI()->NameText->text, LocaleMgr::TranslateFromConfig(Data().GetButterflyName(id)));
    Shoot(*game, "butterfly-hatch-new.png");
    EXPECT_FALSE(Shows(id));
    const engine::Vec3 from = dialog->UI()->ButterflyGo->Position();
    RunTo(3.45f);
    EXPECT_TRUE(DialogUp());
    RunTo(3.55f);
    EXPECT_FALSE(DialogUp()) << "closed at 3.5 s";
    ASSERT_TRUE(Shows(id)) << "it flies into the scene";
    ButterflyFly* fly = nullptr;
    for (const auto& [shownId, shown] : scene->ShownButterflies())
        if (shownId == id) fly = shown;
    ASSERT_NE(fly, nullptr);
    EXPECT_TRUE(fly->IsFlying());
    const engine::Vec3 at = fly->GetNode()->Position();
    EXPECT_LT(std::abs(at.x - from.x) + std::abs(at.y - from.y), 120.0f) << "from where the dialog showed it";
    EXPECT_TRUE(Data().IsPlayingAni);
    ASSERT_TRUE(game->RunUntil([&] { return !Data().IsPlayingAni; }, 120)) << "the welcome ends";
    EXPECT_FALSE(UIMgr::Inst->IsOpen(UIType::ButterflyHatches)) << "no second hatch: nothing left to spend";
}

TEST_F(ButterflyHatchTest, ADuplicatePaysItsTokensOnceShowsThemAtThreeClosesAtFiveAndFliesNoButterfly) {
    ASSERT_TRUE(OpenDialog(AllOwned));
    const size_t shownBefore = scene->ShownButterflies().size();
    dialog->OnClickHatch();
    ASSERT_TRUE(dialog->IsRepeat());
    const int id = dialog->ButterflyIndex();
    ASSERT_GE(id, 0);
    EXPECT_EQ(Data().ButterFlyToken(), 17) << "credited at the tap";
    EXPECT_EQ(Data().GetUnhatchedChrysalisCount(), 0);
    EXPECT_EQ(Data().GetButterFlyStarRatings(id), 1) << "a duplicate raises nothing";

    RunTo(2.95f);
    EXPECT_FALSE(dialog->UI()->TokenCountGo->ActiveInHierarchy());
    RunTo(3.05f);
    EXPECT_TRUE(dialog->UI()->TokenCountGo->ActiveInHierarchy());
    EXPECT_EQ(dialog->UI()->TokenCountText->text, "+10");
    EXPECT_TRUE(dialog->UI()->PanelAnim->IsInState(ButterflyHatchesPage::StateExchange));
    RunTo(3.6f);
    Shoot(*game, "butterfly-hatch-duplicate.png");
    {
        // The "+10" stands beside its token, apart from it, the two as one group in the panel's middle.
        auto* count = dialog->UI()->TokenCountText;
        count->ForceMeshUpdate();
        const engine::Rect icon = ScreenRectOf(*game->player, dialog->UI()->TokenIconGo);
        const engine::Rect box = ScreenRectOf(*game->player, count->GetNode());
        const float textEnd = box.xMin() + count->textInfo().width * box.width /
                                               count->GetNode()->GetComponent<engine::RectTransform>()->rect().width;
        EXPECT_GE(box.xMin() - icon.xMax(), 8) << "the count touches its token";
        const float middle = ScreenRectOf(*game->player, dialog->UI()->PanelGo).center().x;
        EXPECT_NEAR((icon.xMin() + textEnd) / 2, middle, 24) << "token and count stand off the middle";
    }
    RunTo(4.95f);
    EXPECT_TRUE(DialogUp());
    EXPECT_EQ(scene->token->TextToken->text, "7") << "the counter waits for the tokens to land";
    RunTo(5.05f);
    EXPECT_FALSE(DialogUp()) << "closed at 5 s";
    EXPECT_EQ(Data().TokenStartPos.x, dialog->UI()->TokenIconGo->Position().x) << "the flight starts at the tokens";

    // The tokens land on the counter, which counts up to the balance; nothing is credited twice.
    ASSERT_TRUE(game->RunUntil([&] { return scene->token->TextToken->text == "17"; }, 240));
    game->Run(1.0f);
    EXPECT_EQ(Data().ButterFlyToken(), 17);
    EXPECT_EQ(scene->ShownButterflies().size(), shownBefore) << "no fly-in for a duplicate";
    EXPECT_FALSE(UIMgr::Inst->IsOpen(UIType::ButterflyHatches));
}

// The first tokens a player ever gets open the token guide as they land, in place of the scene's progress step.
TEST_F(ButterflyHatchTest, TheFirstTokensToLandOpenTheTokenGuideOnce) {
    ASSERT_TRUE(OpenDialog([](StoreRoot& root) {
        AllOwned(root);
        root.Butterfly->IsShowTokenGuide = false;
    }));
    dialog->OnClickHatch();
    ASSERT_TRUE(dialog->IsRepeat());
    RunTo(5.05f);
    EXPECT_FALSE(UIMgr::Inst->IsOpen(UIType::ButterflyTokenIntroduce)) << "not before the tokens land";
    ASSERT_TRUE(game->RunUntil([] { return UIMgr::Inst->IsOpen(UIType::ButterflyTokenIntroduce); }, 180));
    EXPECT_TRUE(Data().IsShowTokenGuide());
    EXPECT_EQ(Data().ButterFlyToken(), 17);
}

TEST_F(ButterflyHatchTest, FurtherTapsTheBackdropAndTheBackKeyChangeNothing) {
    ASSERT_TRUE(OpenDialog(AllOwned));
    // Before the hatch the dialog waits for it.
    game->Touch(engine::PointerPhase::Down, {8, 8});
    game->Touch(engine::PointerPhase::Up, {8, 8});
    game->KeyBack();
    game->Run(0.3f);
    ASSERT_TRUE(DialogUp());
    EXPECT_FALSE(dialog->IsClicked());

    dialog->OnClickHatch();
    const int id = dialog->ButterflyIndex();
    elapsed = 0;
    RunTo(0.5f);
    dialog->OnClickHatch();
    game->Touch(engine::PointerPhase::Down, {8, 8});
    game->Touch(engine::PointerPhase::Up, {8, 8});
    game->KeyBack();
    game->Run(0.5f);
    EXPECT_TRUE(DialogUp());
    EXPECT_EQ(dialog->ButterflyIndex(), id);
    EXPECT_EQ(Data().ButterFlyToken(), 17) << "one exchange";
    EXPECT_EQ(Data().GetUnhatchedChrysalisCount(), 0);
    EXPECT_TRUE(UIMgr::Inst->IsOpen(UIType::Butterfly1)) << "the back key reached no page beneath";
}

TEST_F(ButterflyHatchTest, ADrawThatCannotBeMadeClosesTheDialogWithoutPayingRecordingOrFlying) {
    ASSERT_TRUE(OpenDialog(ReadyToHatch));
    // The chrysalises went elsewhere since the dialog opened.
    StoreRoot::Inst->Butterfly->UnhatchedChrysalisCount = 4;
    const auto owned = StoreRoot::Inst->Butterfly->ButterFlyHatchList;
    const size_t shownBefore = scene->ShownButterflies().size();
    dialog->OnClickHatch();
    EXPECT_EQ(dialog->ButterflyIndex(), -1);
    EXPECT_FALSE(DialogUp()) << "the dialog goes at once";
    game->Run(3.0f);
    EXPECT_FALSE(UIMgr::Inst->IsOpen(UIType::ButterflyHatches));
    EXPECT_EQ(StoreRoot::Inst->Butterfly->ButterFlyHatchList, owned);
    EXPECT_EQ(Data().ButterFlyToken(), 7);
    EXPECT_EQ(Data().GetUnhatchedChrysalisCount(), 4) << "nothing spent";
    EXPECT_EQ(scene->ShownButterflies().size(), shownBefore);
}

// One chrysalis short of a hatch, a main level played to its end by drags: the level-complete entrance fills,
// the hatch guide points at it, its tap opens the scene, and the hatching dialog hatches a new butterfly that
// flies in; the save holds it.
TEST(ButterflyHatchFromALevel, TheEntranceFillsTheGuidePointsItsTapOpensTheSceneAndANewButterflyHatches) {
    SeededDraw draw(7);
    InProcessGame game(Saturday);
    ASSERT_TRUE(game.ReachHome([](StoreRoot& root) {
        ReadyToHatch(root);
        root.Play->HasShowNewbieLast = true;
        root.Butterfly->UnhatchedChrysalisCount = 9;
        root.Butterfly->LastChrysalisProgressCount = 9;
        root.Butterfly->ContinueHatchFailCount = 3;  // new whatever the draw
    }));
    ASSERT_TRUE(game.StartLevelFromHome());
    game.Run(1.0f);
    auto* play = UIMgr::Inst->GetPage<MainPlayPage>(UIType::MainPlay, true);
    const std::vector<std::string> answers = DataMgr::Inst->MainPlayDataMgr->RestoreData().Config->answers;
    const auto& words = DataMgr::Inst->MainPlayDataMgr->GridData.GetWordDataDic();
    const auto& ui = engine::UISystem::Of(*game.player);
    for (const std::string& answer : answers) {
        WordData* word = words.Find(answer);
        ASSERT_TRUE(word && word->LetterIdList.size() >= 2) << answer;
        const auto from = ui.ScreenCentreOf(play->GetLetterView(word->LetterIdList.front())->GetNode());
        const auto to = ui.ScreenCentreOf(play->GetLetterView(word->LetterIdList.back())->GetNode());
        ASSERT_TRUE(from && to) << answer;
        game.Swipe(*from, *to);
        game.Run(0.8f);
    }
    ASSERT_TRUE(game.RunUntil([] { return UIMgr::Inst->IsOpen(UIType::MainPlayFinish); }, 60 * 10));
    EXPECT_EQ(StoreRoot::Inst->Butterfly->UnhatchedChrysalisCount, 11) << "the level's two chrysalises settled";

    // The entrance counts them in and fills; the guide comes, pointing at it, and holds the page's show.
    auto* finish = UIMgr::Inst->GetPage<MainPlayFinishPage>(UIType::MainPlayFinish, true);
    FinishEntranceInfo* slot = finish->EntranceController()->GetFinishEntranceInfo(FinishEntranceType::Butterfly);
    ASSERT_TRUE(game.RunUntil([] { return InProcessGame::Shown(UIType::ButterflyHatchGuide); }, 60 * 10));
    ASSERT_TRUE(slot && slot->IsShow());
    auto* entrance = dynamic_cast<ButterflyFinishEntrance*>(slot->Entrance());
    ASSERT_NE(entrance, nullptr);
    EXPECT_EQ(entrance->textProgress->text, "11/10");
    EXPECT_TRUE(entrance->redDot->ActiveSelf());
    EXPECT_FALSE(
        Overlap(ScreenRectOf(*game.player, entrance->redDot), ScreenRectOf(*game.player, entrance->textAdd->GetNode())))
        << "the ready dot leaves the level's count readable";
    EXPECT_EQ(finish->EntranceController()->HoldCount(), 1);
    auto* guide = UIMgr::Inst->GetPage<ButterflyHatchGuidePage>(UIType::ButterflyHatchGuide, true);
    game.Run(0.2f);
    Shoot(game, "butterfly-hatch-guide.png");
    ASSERT_TRUE(guide->UI()->ArrowGo->ActiveInHierarchy());
    const engine::Rect arrow = ScreenRectOf(*game.player, guide->UI()->ArrowGo);
    const engine::Rect button = ScreenRectOf(*game.player, entrance->hatchButton->GetNode());
    const float arrowX = arrow.x + arrow.width / 2;
    EXPECT_GT(arrowX, button.xMin()) << "the arrow stands over the entrance";
    EXPECT_LT(arrowX, button.xMax());
    EXPECT_GE(arrow.yMin(), button.yMax() - 30) << "just above it";
    EXPECT_LT(arrow.yMin(), button.yMax() + 120);
    // Its puppy and bubble stand beside the entrance, clear of it, of the arrow, of the level-complete puppy
    // and of that puppy's line, and inside the screen.
    const auto* finishUi = dynamic_cast<MainPlayFinishUI*>(finish->BaseUI);
    ASSERT_NE(finishUi, nullptr);
    const engine::Rect screen{0, 0, float(game.player->ScreenWidth()), float(game.player->ScreenHeight())};
    std::vector<std::pair<const char*, engine::Rect>> others = {
        {"the entrance", button},
        {"the arrow", arrow},
        {"the cheering puppy", ScreenRectOf(*game.player, finishUi->Puppy3Go)}};
    if (finishUi->ChatBarItemGo->ActiveInHierarchy())
        others.push_back({"the cheering puppy's line", ScreenRectOf(*game.player, finishUi->ChatBarItemGo)});
    for (engine::Node* part : {guide->UI()->BubbleGo, guide->UI()->PuppyGo}) {
        const engine::Rect r = ScreenRectOf(*game.player, part);
        for (const auto& [name, other] : others) EXPECT_FALSE(Overlap(r, other)) << part->Name() << " over " << name;
        EXPECT_GE(r.xMin(), screen.xMin() + 24) << part->Name();
        EXPECT_LE(r.xMax(), screen.xMax() - 24) << part->Name();
        EXPECT_GE(r.yMin(), screen.yMin() + 24) << part->Name();
        EXPECT_LE(r.yMax(), screen.yMax() - 24) << part->Name();
    }

    // Its tap opens the scene for the level's end.
    ASSERT_TRUE(game.Click(entrance->hatchButton->GetNode()));
    ASSERT_TRUE(game.RunUntil([] { return InProcessGame::Shown(UIType::Butterfly1); }, 120));
    auto* scene = UIMgr::Inst->GetPage<Butterfly1Page>(UIType::Butterfly1, true);
    EXPECT_EQ(scene->From(), ButterflyFrom::MainPlayFinish);
    EXPECT_TRUE(game.RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::ButterflyHatchGuide); }, 30)) << "gone";

    // The bar fills to the hatch and the dialog comes.
    ASSERT_TRUE(game.RunUntil([] { return InProcessGame::Shown(UIType::ButterflyHatches); }, 60 * 5));
    auto* dialog = UIMgr::Inst->GetPage<ButterflyHatchesPage>(UIType::ButterflyHatches, true);
    ASSERT_TRUE(game.Tap(dialog->UI()->HatchBtnGo));
    ASSERT_TRUE(game.RunUntil([&] { return dialog->IsClicked(); }, 30));
    const int id = dialog->ButterflyIndex();
    ASSERT_GE(id, 0);
    EXPECT_FALSE(dialog->IsRepeat());
    ASSERT_TRUE(game.RunUntil([&] { return !UIMgr::Inst->IsOpen(UIType::ButterflyHatches); }, 60 * 5));
    bool flies = false;
    for (const auto& [shown, fly] : scene->ShownButterflies()) flies = flies || shown == id;
    EXPECT_TRUE(flies) << "the new butterfly flies in";
    EXPECT_EQ(finish->EntranceController()->HoldCount(), 1) << "the level-complete page is still covered";

    ASSERT_TRUE(game.RunUntil(
        [&] {
            auto saved = game.SavedOnDisk();
            const auto& list = saved ? saved->Butterfly->ButterFlyHatchList : std::vector<int>{};
            return std::find(list.begin(), list.end(), id) != list.end();
        },
        60 * 10))
        << "the save holds it";
    auto saved = game.SavedOnDisk();
    EXPECT_EQ(saved->Butterfly->UnhatchedChrysalisCount, 1);

    // The scene closes: the level-complete page is revealed and its show goes on.
    ASSERT_TRUE(game.RunUntil([&] { return !DataMgr::Inst->ButterflyDataMgr->IsPlayingAni; }, 120));
    ASSERT_TRUE(game.Click(scene->UI()->CloseBtnGo));
    ASSERT_TRUE(game.RunUntil([&] { return finish->CanClickPage(); }, 60 * 6));
    EXPECT_EQ(finish->EntranceController()->HoldCount(), 0);
}

}  // namespace
}  // namespace game::test
