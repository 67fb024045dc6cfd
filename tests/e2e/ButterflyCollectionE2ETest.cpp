// The butterfly pop-ups in the whole game headless, on fixed frames: the collection unlocking and upgrading
// with tokens (the first upgrades through their one-time dialog), the token guide's late button, the help
// dialog's chrysalis cue after the guide, and the dialog of a newly unlocked scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "core/LocaleMgr.h"
#include "core/data/ButterflyDataMgr.h"
#include "e2e/InProcessGame.h"
#include "engine/base/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "meta/butterfly/ButterflyChrysalisProgress.h"
#include "meta/butterfly/ButterflyCollectionIcon.h"
#include "meta/butterfly/ButterflyHandler.h"
#include "meta/butterfly/ButterflyIcon.h"
#include "meta/butterfly/ButterflyPageArgs.h"
#include "meta/butterfly/ButterflyTokenContent.h"
#include "meta/pages/Butterfly1Page.h"
#include "meta/pages/ButterflyCollectionPage.h"
#include "meta/pages/ButterflyHelpPage.h"
#include "meta/pages/ButterflyTokenIntroducePage.h"
#include "meta/pages/ButterflyUnlockScenePage.h"
#include "meta/pages/ButterflyUpgradeRatingPage.h"
#include "ui/bindings/Butterfly1UI.h"
#include "ui/bindings/ButterflyCollectionUI.h"
#include "ui/bindings/ButterflyHelpUI.h"
#include "ui/bindings/ButterflyTokenIntroduceUI.h"
#include "ui/bindings/ButterflyUnlockSceneUI.h"
#include "ui/bindings/ButterflyUpgradeRatingUI.h"
#include "ui/shell/GameViewFactory.h"
#include "ui/widgets/UIButton.h"
#include "ui/widgets/UIVerticalArrangeLoopView.h"

namespace game::test {
namespace {

// 2026-03-14 is a Saturday: the butterflies are open.
const engine::DateTime Saturday = engine::DateTime::FromParts(2026, 3, 14, 15, 0, 0);

// Past level 31 with owned butterflies and `tokens`; nothing to hatch, every guide seen.
std::function<void(StoreRoot&)> Owner(int tokens, std::map<int, int> ratings) {
    // The lambda takes both values by copy, because the returned function runs later, inside
    // ReachHome, when Owner's own parameters are gone. A caller that needs another state can run
    // it on the root first and then override single fields, as the label and help tests do.
    return [tokens, ratings](StoreRoot& root) {
        root.Play->LevelIndex = 35;
        // The hatch list is rebuilt from the keys of the ratings, so the two records of ownership
        // always agree here. With {{0, 1}, {4, 2}, {7, 3}} the list becomes 0, 4, 7, and a
        // butterfly absent from the map counts as not hatched.
        root.Butterfly->ButterFlyHatchList.clear();
        for (const auto& [id, rating] : ratings) root.Butterfly->ButterFlyHatchList.push_back(id);
        root.Butterfly->ButterFlyStarRatings = ratings;
        root.Butterfly->ButterFlyToken = tokens;
        root.Butterfly->UnhatchedChrysalisCount = 0;
        root.Butterfly->LastChrysalisProgressCount = 0;
        // With both guides marked as seen, neither is still due when a test opens the scene. The
        // help test turns the first flag back to false to get its guide.
        root.Butterfly->IsShowHelpGuide = true;
        root.Butterfly->IsShowTokenGuide = true;
    };
}

// Writes a picture only when WS_SHOT_DIR is set. Without it the call does nothing, so no
// expectation may depend on it.
void Shoot(InProcessGame& game, const char* name) {
    if (const char* dir = std::getenv("WS_SHOT_DIR")) game.Screenshot(std::string(dir) + "/" + name);
}

// Asks the handler for the data on each call instead of keeping a pointer, since each test builds
// a game of its own. It dereferences the result at once, so call it only while a game is up.
ButterflyDataMgr& Data() {
    return *ButterflyHandler::Data();
}

// Asks for the scene through the handler as if from home, then waits until the page is shown. It
// returns null if that does not happen within the limit, so callers check the result before they
// click anything. The extra 0.2 s lets the page run on a little first.
Butterfly1Page* OpenScene(InProcessGame& game) {
    ButterflyHandler::ShowButterFly(ButterflyFrom::Home);
    if (!game.RunUntil([] { return InProcessGame::Shown(UIType::Butterfly1); }, 240)) return nullptr;
    game.Run(0.2f);
    return UIMgr::Inst->GetPage<Butterfly1Page>(UIType::Butterfly1, true);
}

// The collection as the player reaches it: the scene's Collection button.
ButterflyCollectionPage* OpenCollection(InProcessGame& game) {
    // The null check comes first, so a scene that failed to open is never dereferenced. Each
    // failed step gives null to the caller. The scene stays open beneath the collection, and
    // several tests rely on that to look at it afterwards.
    Butterfly1Page* scene = OpenScene(game);
    if (!scene || !game.Click(scene->UI()->ButtonCollectionGo)) return nullptr;
    if (!game.RunUntil([] { return InProcessGame::Shown(UIType::ButterflyCollection); }, 120)) return nullptr;
    game.Run(0.2f);
    return UIMgr::Inst->GetPage<ButterflyCollectionPage>(UIType::ButterflyCollection, true);
}

// The index counts from zero, so a rating of 2 means stars 0 and 1 are on and star 2 is off. An
// index past the end, or a star without its ObjStar node, reads as off instead of crashing.
bool StarOn(const ButterflyCollectionIcon& cell, size_t k) {
    return k < cell.Stars.size() && cell.Stars[k]->ObjStar && cell.Stars[k]->ObjStar->ActiveSelf();
}

// Pauses the game, reads the save from disk while it is paused, then resumes and runs one frame so
// the test can carry on. What comes back is the stored state and not the live one, so an
// expectation on it fails if a purchase changed only memory. Callers check for null.
std::unique_ptr<StoreRoot> SaveNow(InProcessGame& game) {
    game.player->SendPause(true);
    auto saved = game.SavedOnDisk();
    game.player->SendPause(false);
    game.Frame();
    return saved;
}

// The save covers each kind of cell: butterfly 0 at one star, 4 at two, 7 at the top rating, and
// the rest not hatched. The prices are 60 to unlock, 20 for the second star and 40 for the third,
// so 70 tokens cover any single purchase.
TEST(ButterflyCollection, OneSceneGivesItsCellsThreeARowWithQuestionMarksOnTheUnhatched) {
    InProcessGame game(Saturday);
    ASSERT_TRUE(game.ReachHome(Owner(70, {{0, 1}, {4, 2}, {7, 3}})));
    ButterflyCollectionPage* page = OpenCollection(game);
    ASSERT_NE(page, nullptr);
    game.Run(0.3f);
    ASSERT_NE(page->UI()->BlurBgCanvasGroup, nullptr);
    EXPECT_TRUE(page->UI()->BlurBgCanvasGroup->GetNode()->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(page->UI()->BlurBgCanvasGroup->alpha, 1.0f) << "the scene beneath dims";
    Shoot(game, "butterfly-collection.png");
    ASSERT_NE(page->List(), nullptr);
    EXPECT_EQ(page->List()->TotalCount, 12) << "one scene of twelve";

    // What one cell must show. The id is the zero-based butterfly index that CellOf takes.
    struct Row {
        int id;
        std::string name;
        int stars;
        bool button;  // false: the max mark instead
        std::string price;
    };
    // The name keys count from one while the ids count from zero, so id 0 is Butterfly_Name_1 and
    // id 4 is Butterfly_Name_5. Butterfly 7 is left out because it has no button or price to
    // compare; it is checked on its own after the loop.
    const Row rows[] = {
        {0, LocaleMgr::TranslateFromLocaleKey("Butterfly_Name_1"), 1, true, "20"},
        {1, "?", 0, true, "60"},
        {2, "?", 0, true, "60"},
        {4, LocaleMgr::TranslateFromLocaleKey("Butterfly_Name_5"), 2, true, "40"},
        {5, "?", 0, true, "60"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        ButterflyCollectionIcon* cell = page->CellOf(row.id);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->NameText->text, row.name);
        EXPECT_EQ(cell->Rating(), row.stars);
        // Checks the dark stars as well as the lit ones: for a rating of 1, star 0 must be on and
        // stars 1 and 2 off.
        for (size_t k = 0; k < 3; ++k) EXPECT_EQ(StarOn(*cell, k), static_cast<int>(k) < row.stars) << k;
        EXPECT_EQ(cell->CenterUIButton->GetNode()->ActiveSelf(), row.button);
        EXPECT_EQ(cell->PriceText->text, row.price);
        EXPECT_TRUE(cell->GreenBgGo->ActiveSelf()) << "70 tokens pay for all of these";
        EXPECT_FALSE(cell->GrayBgGo->ActiveSelf());
        // Owned or not, the picture shows.
        EXPECT_NE(cell->Icon->ImageLeft->sprite, nullptr);
        EXPECT_TRUE(cell->Icon->ImageLeft->GetNode()->ActiveInHierarchy());
    }
    EXPECT_EQ(page->CellOf(1)->BtnText->text, LocaleMgr::TranslateFromLocaleKey("Butterfly_Collection_Unlock_Btn"));
    EXPECT_EQ(page->CellOf(0)->BtnText->text, LocaleMgr::TranslateFromLocaleKey("Butterfly_Collection_Upgrade_Btn"));
    ButterflyCollectionIcon* top = page->CellOf(7);
    ASSERT_NE(top, nullptr);
    EXPECT_FALSE(top->CenterUIButton->GetNode()->ActiveSelf()) << "the top rating has no button";
    EXPECT_TRUE(top->MaxGo->ActiveSelf());

    // Three a row: 0, 1 and 2 share a row from left to right, 3 begins the next.
    auto at = [&](int id) {
        // Positions are compared between cells of the same list, so the anchored position is
        // enough and no screen rectangle is needed. Y grows upwards, which is why the cell that
        // begins the second row must have the smaller y.
        return page->CellOf(id)->GetNode()->GetComponent<engine::RectTransform>()->anchoredPosition();
    };
    EXPECT_FLOAT_EQ(at(0).y, at(2).y);
    EXPECT_LT(at(0).x, at(1).x);
    EXPECT_LT(at(1).x, at(2).x);
    EXPECT_LT(at(3).y, at(0).y);
    EXPECT_FLOAT_EQ(at(3).x, at(0).x);

    // The top button brings a scrolled list back to its first row.
    page->List()->SetCurIndex(9);
    // Index 9 begins the fourth and last row of the twelve cells (9, 10, 11). The pause gives the
    // list time to move before the button is asked to bring it back.
    game.Run(0.3f);
    ASSERT_TRUE(game.Click(page->UI()->TopBtnGo));
    game.Run(0.3f);
    EXPECT_EQ(page->List()->CurrentIndex(), 0);
    // The cell is looked up again after the scrolling instead of reusing an earlier pointer, to
    // show that the first row has its cell once more.
    EXPECT_NE(page->CellOf(0), nullptr);

    // Its token counter explains the tokens over it; a cleared scene closes it.
    ASSERT_TRUE(game.Click(page->Token()->UiButtonToken->GetNode()));
    ASSERT_TRUE(game.RunUntil([] { return UIMgr::Inst->IsOpen(UIType::ButterflyTokenIntroduce); }, 60));
    game.Run(0.3f);
    // A press needs both phases. The point lies close to a corner of the screen, away from the
    // pop-up's own button, so it is the backdrop that receives it.
    game.Touch(engine::PointerPhase::Down, {20, 20});
    game.Touch(engine::PointerPhase::Up, {20, 20});
    ASSERT_TRUE(game.RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::ButterflyTokenIntroduce); }, 60));
    EXPECT_TRUE(UIMgr::Inst->IsOpen(UIType::ButterflyCollection));
    // The message is sent by hand and no scene is really cleared. It must close the collection
    // only, so the scene beneath is expected to be open still.
    Messager::Dispatch<>(MessageCmd::OnButterflyClear);
    ASSERT_TRUE(game.RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::ButterflyCollection); }, 60));
    EXPECT_TRUE(UIMgr::Inst->IsOpen(UIType::Butterfly1));
}

// Every butterfly's name and both button labels stay readable in every language: a long name wraps onto two
// lines rather than shrinking, a label stays on one line, and the name, stars and button keep apart; the
// button's token, price and label stand as one row in its middle, clear of its rounded ends.
TEST(ButterflyCollection, EveryNameAndButtonLabelStaysReadableInEveryLanguage) {
    constexpr float kReadable = 24;  // px: the smallest size a name or label may be drawn at
    InProcessGame game(Saturday);
    ASSERT_TRUE(game.ReachHome(Owner(70, {{0, 1}, {4, 2}, {7, 3}})));
    ButterflyCollectionPage* page = OpenCollection(game);
    ASSERT_NE(page, nullptr);
    // Cell 0 is owned at one star and cell 1 is not hatched, so between them they carry both
    // button labels, Upgrade and Unlock.
    ButterflyCollectionIcon* upgrade = page->CellOf(0);
    ButterflyCollectionIcon* unlock = page->CellOf(1);
    ASSERT_NE(upgrade, nullptr);
    ASSERT_NE(unlock, nullptr);
    // Rectangles are taken on screen because the nodes compared below have different parents, and
    // their local coordinates could not be set against each other.
    auto rectOf = [&](const engine::Node* n) { return ScreenRectOf(*game.player, n); };
    // Checks one text for drawn size, number of lines and extent. The mesh is rebuilt first,
    // because the size used and the line data describe the last layout and would otherwise belong
    // to the previous string or language. The extent is compared with the text's own local
    // rectangle, with one unit of slack for rounding.
    auto check = [&](engine::Text* t, size_t maxLines, const std::string& where) {
        t->ForceMeshUpdate();
        const auto& info = t->textInfo();
        const std::string what = where + " \"" + t->text + "\"";
        EXPECT_GE(t->fontSizeUsed(), kReadable) << what;
        EXPECT_LE(info.lines.size(), maxLines) << what;
        const engine::Rect r = t->GetNode()->GetComponent<engine::RectTransform>()->rect();
        EXPECT_LE(info.width, r.width + 1) << what;
        EXPECT_LE(info.height, r.height + 1) << what;
    };
    // The languages are listed by hand, so a newly added one is not covered until it is named
    // here.
    for (const char* lang : {"en-US", "es", "id", "pt", "ru"}) {
        LocaleMgr::SetLanguageCode(lang);
        for (int id = 0; id < 12; ++id) {
            const std::string where = std::string(lang) + " butterfly " + std::to_string(id);
            // Each of the twelve names is written into the one owned cell in turn. The cells of
            // butterflies not yet hatched show a question mark, so reading the names from the
            // cells themselves would test only the three owned ones.
            upgrade->NameText->SetText(LocaleMgr::TranslateFromLocaleKey(Data().GetButterflyName(id)));
            check(upgrade->NameText, 2, where + " name");
        }
        for (ButterflyCollectionIcon* cell : {upgrade, unlock}) {
            // The cell is refreshed and a frame is run before anything is measured, so that the
            // token, price and label are laid out for the language just set.
            cell->UpdateIconState();
            game.Frame();
            const std::string where = std::string(lang) + " butterfly " + std::to_string(cell->ButterflyIndex());
            check(cell->BtnText, 1, where + " button");
            const engine::Rect button = rectOf(cell->CenterUIButton->GetNode());
            const engine::Rect token = rectOf(cell->GetNode()->Find("Btn/TokenIcon"));
            const engine::Rect price = rectOf(cell->PriceText->GetNode());
            const engine::Rect label = rectOf(cell->BtnText->GetNode());
            EXPECT_FALSE(Overlap(token, price)) << where;
            EXPECT_FALSE(Overlap(price, label)) << where;
            // The row is measured from the token's left edge to the label's right edge. For a
            // button 100 high, both gaps must be at least 20 and may differ by at most 2: gaps of
            // 25 and 26 pass, 25 and 28 are off centre, and 18 and 18 are too close to the ends.
            const float left = token.xMin() - button.xMin(), right = button.xMax() - label.xMax();
            EXPECT_GE(std::min(left, right), 0.2f * button.height) << where << ": the row crowds the button's ends";
            EXPECT_NEAR(left, right, 2) << where << ": the row stands off the button's middle";
        }
    }
    // The parts of a cell stand apart and inside it.
    const engine::Rect whole = rectOf(upgrade->GetNode());
    const engine::Rect name = rectOf(upgrade->NameText->GetNode());
    // The parent of the first star is used so that the rectangle spans the whole row of stars and
    // not just one of them. The language here is still the last of the loop, ru.
    const engine::Rect stars = rectOf(upgrade->Stars.front()->GetNode()->Parent());
    const engine::Rect button = rectOf(upgrade->CenterUIButton->GetNode());
    EXPECT_FALSE(Overlap(name, stars));
    EXPECT_FALSE(Overlap(stars, button));
    for (const engine::Rect& r : {name, stars, button}) {
        EXPECT_GE(r.xMin(), whole.xMin());
        EXPECT_LE(r.xMax(), whole.xMax());
        EXPECT_GE(r.yMin(), whole.yMin());
        EXPECT_LE(r.yMax(), whole.yMax());
    }
    // The language is set through a static call and not on this game, so it is put back for the
    // tests that run later in the same process.
    LocaleMgr::SetLanguageCode("en-US");
}

// Two records are followed here: the stored flag that a butterfly is new, and the label on its
// cell. Opening the collection clears the flag, which puts out the scene's red dot, while the
// label stays for that one visit.
TEST(ButterflyCollection, ANewlyHatchedButterflyShowsItsLabelThereWhileTheScenesRedDotGoes) {
    InProcessGame game(Saturday);
    ASSERT_TRUE(game.ReachHome([](StoreRoot& root) {
        // The common state goes in first and the label is added on top. Butterfly 0 is owned
        // without a label, which gives the cell that must not show one.
        Owner(0, {{0, 1}, {4, 1}})(root);
        root.Butterfly->ButterFlyNewLabel = {{4, true}};
    }));
    Butterfly1Page* scene = OpenScene(game);
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->UI()->CollectRedDotGo->ActiveSelf());
    ASSERT_TRUE(game.Click(scene->UI()->ButtonCollectionGo));
    ASSERT_TRUE(game.RunUntil([] { return InProcessGame::Shown(UIType::ButterflyCollection); }, 120));
    auto* page = UIMgr::Inst->GetPage<ButterflyCollectionPage>(UIType::ButterflyCollection, true);
    ASSERT_NE(page->CellOf(4), nullptr);
    // The label shows although the stored flag has been cleared by now, as the check of the data
    // below proves. A cell that read the flag only after the clearing would never show it.
    EXPECT_TRUE(page->CellOf(4)->NewGo->ActiveSelf());
    EXPECT_FALSE(page->CellOf(0)->NewGo->ActiveSelf());
    EXPECT_FALSE(scene->UI()->CollectRedDotGo->ActiveSelf()) << "seen once the collection opened";
    EXPECT_FALSE(Data().GetButterFlyNewLabel(4));
    // Seen, it is no longer new the next time.
    ASSERT_TRUE(game.Click(page->UI()->CloseBtnGo));
    ASSERT_TRUE(game.RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::ButterflyCollection); }, 60));
    ASSERT_TRUE(game.Click(scene->UI()->ButtonCollectionGo));
    ASSERT_TRUE(game.RunUntil([] { return InProcessGame::Shown(UIType::ButterflyCollection); }, 120));
    EXPECT_FALSE(page->CellOf(4)->NewGo->ActiveSelf());
}

// Buys butterfly 1 for 60 of the 70 tokens, then follows the effect through the data, its own
// cell, the other cells, the scene beneath and the save.
TEST(ButterflyCollection, AnUnlockGreysWhatTheRemainingTokensNoLongerPayAndTheSaveHoldsIt) {
    InProcessGame game(Saturday);
    ASSERT_TRUE(game.ReachHome(Owner(70, {{0, 1}, {4, 2}, {7, 3}})));
    ButterflyCollectionPage* page = OpenCollection(game);
    ASSERT_NE(page, nullptr);
    auto* scene = UIMgr::Inst->GetPage<Butterfly1Page>(UIType::Butterfly1, true);

    ButterflyCollectionIcon* cell = page->CellOf(1);
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(game.Click(cell->CenterUIButton->GetNode()));
    game.Run(0.5f);
    // 70 tokens less the unlock price of 60.
    EXPECT_EQ(Data().ButterFlyToken(), 10);
    EXPECT_TRUE(ButterflyHandler::IsHatchedButterFly(1));
    EXPECT_EQ(cell->Rating(), 1);
    EXPECT_TRUE(StarOn(*cell, 0));
    EXPECT_EQ(cell->NameText->text, LocaleMgr::TranslateFromLocaleKey("Butterfly_Name_2"));
    EXPECT_TRUE(cell->NewGo->ActiveSelf()) << "a new butterfly carries its label";
    EXPECT_FALSE(Data().GetButterFlyNewLabel(1)) << "seen here: the scene's red dot does not ask for it again";
    // At one star the cell now offers the next step, so its price drops from 60 for the unlock to
    // 20 for the second star.
    EXPECT_EQ(cell->PriceText->text, "20");
    Shoot(game, "butterfly-collection-unlocked.png");

    // 10 tokens pay for nothing any more: every button turns grey, the max mark stays.
    for (int id : {0, 1, 2, 4, 5}) {
        SCOPED_TRACE(id);
        ButterflyCollectionIcon* other = page->CellOf(id);
        ASSERT_NE(other, nullptr);
        // The lowest price among these cells is 20, for butterflies 0 and 1; 4 asks 40, and 2 and
        // 5 ask 60. The cells were not clicked, so this also shows that a purchase in one cell
        // refreshes the others.
        EXPECT_FALSE(other->IsAffordable());
        EXPECT_TRUE(other->GrayBgGo->ActiveSelf());
        EXPECT_FALSE(other->GreenBgGo->ActiveSelf());
    }
    EXPECT_TRUE(page->CellOf(7)->MaxGo->ActiveSelf());
    // The scene beneath welcomes it.
    bool flying = false;
    // The scene was opened before the purchase and has not been reopened, so finding the butterfly
    // here shows that the open page took the change in.
    for (const auto& [id, fly] : scene->ShownButterflies()) flying = flying || id == 1;
    EXPECT_TRUE(flying);

    // A grey button only tells the player why.
    ASSERT_TRUE(game.Click(page->CellOf(2)->CenterUIButton->GetNode()));
    // A grey button still answers a click. The toast shows that the click arrived, so the
    // unchanged tokens below are a refusal and not a missed press.
    EXPECT_EQ(InProcessGame::ToastText(),
              LocaleMgr::TranslateFromLocaleKey("Butterfly_Collection_NeedMoreToken_Toast"));
    EXPECT_FALSE(ButterflyHandler::IsHatchedButterFly(2));
    EXPECT_EQ(Data().ButterFlyToken(), 10);

    const auto saved = SaveNow(game);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Butterfly->ButterFlyToken, 10);
    EXPECT_EQ(saved->Butterfly->ButterFlyStarRatings.at(1), 1);
    // Ownership is stored twice, as a rating and in the hatch list, and an unlock has to write
    // both.
    EXPECT_NE(std::find(saved->Butterfly->ButterFlyHatchList.begin(), saved->Butterfly->ButterFlyHatchList.end(), 1),
              saved->Butterfly->ButterFlyHatchList.end());
}

// The tokens run 160, 100 after the unlock, 80 and 60 after two second stars, and 20 after a third
// star. The guide step moves from Upgrade2 to Upgrade3 to End, and each of its two dialogs is due
// until an upgrade has been confirmed in it. The parts build on each other, so their order
// matters.
TEST(ButterflyCollection, AnUnlockThenTheFirstUpgradesThroughTheirDialogAndTheNextOnesAtOnceEachSaved) {
    InProcessGame game(Saturday);
    ASSERT_TRUE(game.ReachHome(Owner(160, {{0, 1}, {2, 1}, {4, 2}, {7, 3}})));
    ButterflyCollectionPage* page = OpenCollection(game);
    ASSERT_NE(page, nullptr);
    // The page is looked up at every use, so no pointer is held from one opening of the dialog to
    // the next.
    auto dialog = [] { return UIMgr::Inst->GetPage<ButterflyUpgradeRatingPage>(UIType::ButterflyUpgradeRating, true); };
    // Clicks a cell's button and succeeds only if the dialog is then shown. If the upgrade is
    // bought at once instead, the wait runs out and the result is false.
    auto openDialogFor = [&](int id) {
        if (!game.Click(page->CellOf(id)->CenterUIButton->GetNode())) return false;
        return game.RunUntil([] { return InProcessGame::Shown(UIType::ButterflyUpgradeRating); }, 120);
    };

    // An unlock first: it buys at once, and the save has it.
    ASSERT_TRUE(game.Click(page->CellOf(1)->CenterUIButton->GetNode()));
    game.Run(0.3f);
    EXPECT_FALSE(UIMgr::Inst->IsOpen(UIType::ButterflyUpgradeRating));
    EXPECT_EQ(Data().ButterFlyToken(), 100);
    auto saved = SaveNow(game);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Butterfly->ButterFlyStarRatings.at(1), 1);
    EXPECT_EQ(saved->Butterfly->ButterFlyToken, 100);

    // The first 1 → 2 explains first and buys nothing yet; its close button leaves it all as it was.
    ASSERT_TRUE(openDialogFor(0));
    EXPECT_EQ(dialog()->ButterflyIndex(), 0);
    EXPECT_EQ(dialog()->UI()->DescText->text,
              LocaleMgr::TranslateFromLocaleKey("Butterfly_Collection_UpgradePop_Content_1"));
    EXPECT_EQ(dialog()->UI()->BannerImg->sprite->name, "bg_upgrade_1");
    EXPECT_EQ(Data().ButterFlyToken(), 100);
    EXPECT_EQ(Data().GetButterFlyStarRatings(0), 1);
    Shoot(game, "butterfly-upgrade-dialog.png");
    ASSERT_TRUE(game.Click(dialog()->UI()->CloseBtnGo));
    ASSERT_TRUE(game.RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::ButterflyUpgradeRating); }, 120));
    // Closing without confirming leaves the step where it was. That is why the same button opens
    // the dialog a second time below instead of buying.
    EXPECT_EQ(Data().GetButterFlyRatingGuideStep(), static_cast<int>(ButterFlyRatingGuideStep::Upgrade2));
    EXPECT_EQ(Data().GetButterFlyStarRatings(0), 1);
    EXPECT_EQ(Data().ButterFlyToken(), 100);

    // Confirmed, it upgrades.
    ASSERT_TRUE(openDialogFor(0));
    ASSERT_TRUE(game.Click(dialog()->UI()->UpgradeBtnGo));
    ASSERT_TRUE(game.RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::ButterflyUpgradeRating); }, 120));
    // The results are read only after the dialog has gone and a little more time has passed, so
    // the cell behind it has had time to show the new star and price.
    game.Run(0.6f);
    EXPECT_EQ(Data().GetButterFlyStarRatings(0), 2);
    EXPECT_EQ(Data().ButterFlyToken(), 80);
    EXPECT_EQ(Data().GetButterFlyRatingGuideStep(), static_cast<int>(ButterFlyRatingGuideStep::Upgrade3));
    EXPECT_TRUE(StarOn(*page->CellOf(0), 1));
    EXPECT_EQ(page->CellOf(0)->PriceText->text, "40");
    saved = SaveNow(game);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Butterfly->ButterFlyStarRatings.at(0), 2);
    EXPECT_EQ(saved->Butterfly->ButterFlyToken, 80);
    // The save is compared with the plain number, not the enumerator. Upgrade3 is stored as 1 and
    // End as 2, so renumbering the steps would change the meaning of existing saves and fail here.
    EXPECT_EQ(saved->Butterfly->ButterFlyRatingGuideStep, 1);

    // The next 1 → 2, of another butterfly, goes at once.
    ASSERT_TRUE(game.Click(page->CellOf(2)->CenterUIButton->GetNode()));
    // The step is already Upgrade3, so a second star needs no explanation any more, whichever
    // butterfly it is for. Butterfly 2 costs 20 and leaves 60.
    game.Run(0.5f);
    EXPECT_FALSE(UIMgr::Inst->IsOpen(UIType::ButterflyUpgradeRating));
    EXPECT_EQ(Data().GetButterFlyStarRatings(2), 2);
    EXPECT_EQ(Data().ButterFlyToken(), 60);

    // The first 2 → 3 has its own explanation, then the top rating leaves no button.
    ASSERT_TRUE(openDialogFor(4));
    EXPECT_EQ(dialog()->UI()->DescText->text,
              LocaleMgr::TranslateFromLocaleKey("Butterfly_Collection_UpgradePop_Content_2"));
    EXPECT_EQ(dialog()->UI()->BannerImg->sprite->name, "bg_upgrade_2");
    ASSERT_TRUE(game.Click(dialog()->UI()->UpgradeBtnGo));
    ASSERT_TRUE(game.RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::ButterflyUpgradeRating); }, 120));
    game.Run(0.6f);
    EXPECT_EQ(Data().GetButterFlyStarRatings(4), 3);
    // The third star of butterfly 4 costs 40 of the 60 tokens.
    EXPECT_EQ(Data().ButterFlyToken(), 20);
    EXPECT_EQ(Data().GetButterFlyRatingGuideStep(), static_cast<int>(ButterFlyRatingGuideStep::End));
    EXPECT_TRUE(page->CellOf(4)->MaxGo->ActiveSelf());
    EXPECT_FALSE(page->CellOf(4)->CenterUIButton->GetNode()->ActiveSelf());
    saved = SaveNow(game);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Butterfly->ButterFlyStarRatings.at(4), 3);
    EXPECT_EQ(saved->Butterfly->ButterFlyRatingGuideStep, 2);
}

// Opens the dialog directly with two arguments that name no owned butterfly: none at all, and
// butterfly 5, which is not hatched. The collection does not lead here for such a butterfly, since
// its button unlocks at once.
TEST(ButterflyCollection, TheUpgradeDialogWithoutAnOwnedButterflyBuysNothingAndKeepsItsStep) {
    InProcessGame game(Saturday);
    // 100 tokens would pay for any single unlock or upgrade, so a shortage cannot be the reason
    // why nothing is bought.
    ASSERT_TRUE(game.ReachHome(Owner(100, {{0, 1}})));
    for (std::shared_ptr<PageArg> arg :
         {std::shared_ptr<PageArg>(), std::shared_ptr<PageArg>(std::make_shared<ButterflyUpgradeRatingArg>(5))}) {
        UIMgr::Inst->OpenPage(UIType::ButterflyUpgradeRating, arg);
        ASSERT_TRUE(game.RunUntil([] { return InProcessGame::Shown(UIType::ButterflyUpgradeRating); }, 120));
        auto* dialog = UIMgr::Inst->GetPage<ButterflyUpgradeRatingPage>(UIType::ButterflyUpgradeRating, true);
        ASSERT_TRUE(game.Click(dialog->UI()->UpgradeBtnGo));
        ASSERT_TRUE(game.RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::ButterflyUpgradeRating); }, 120));
        // The step must stay at Upgrade2 even though the upgrade button was pressed. Otherwise the
        // player's first real upgrade would go through without its explanation.
        EXPECT_EQ(Data().GetButterFlyRatingGuideStep(), static_cast<int>(ButterFlyRatingGuideStep::Upgrade2));
        EXPECT_EQ(Data().ButterFlyToken(), 100);
        EXPECT_FALSE(ButterflyHandler::IsHatchedButterFly(5));
    }
}

// The times in the comments below count from the opening, and each wait adds to those before it:
// 0.5, then 2.5, 2.7 and 3.5 s. Changing one wait shifts every later check, so the others have to
// be adjusted with it.
TEST(ButterflyTokenGuide, ItsButtonClosesItOnlyAfterTheDemonstrationTheBackdropAtOnce) {
    InProcessGame game(Saturday);
    ASSERT_TRUE(game.ReachHome(Owner(30, {{0, 1}})));
    Butterfly1Page* scene = OpenScene(game);
    ASSERT_NE(scene, nullptr);
    auto guide = [] {
        return UIMgr::Inst->GetPage<ButterflyTokenIntroducePage>(UIType::ButterflyTokenIntroduce, true);
    };
    auto open = [&] {
        // The scene's token counter opens it.
        if (!game.Click(scene->token->UiButtonToken->GetNode())) return false;
        // This waits for the page to be open, not for it to be shown as the other helpers do, and
        // the seconds below are counted from here.
        return game.RunUntil([] { return UIMgr::Inst->IsOpen(UIType::ButterflyTokenIntroduce); }, 30);
    };

    ASSERT_TRUE(open());
    ButterflyTokenIntroducePage* page = guide();
    engine::Node* button = page->UI()->BtnGo;
    EXPECT_EQ(page->Icon()->Rating(), 2) << "the sample butterfly starts at two stars";
    game.Run(0.5f);
    EXPECT_TRUE(page->UI()->BlurBgCanvasGroup->GetNode()->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(page->UI()->BlurBgCanvasGroup->alpha, 1.0f) << "the backdrop dims in a quarter second";
    game.Run(2.0f);  // 2.5 s
    // Together with the check 0.2 s later this brackets the change at 2.6 s: two stars just before
    // it, three just after.
    EXPECT_EQ(page->Icon()->Rating(), 2);
    game.Run(0.2f);  // 2.7 s
    EXPECT_EQ(page->Icon()->Rating(), 3) << "the demonstration upgrade at 2.6 s";
    game.Run(0.8f);  // 3.5 s
    ASSERT_TRUE(game.Tap(button));
    game.Run(0.1f);  // 3.7 s
    EXPECT_TRUE(UIMgr::Inst->IsOpen(UIType::ButterflyTokenIntroduce)) << "the button still waits";
    Shoot(game, "butterfly-token-guide.png");
    game.Run(0.3f);  // 4.0 s
    ASSERT_TRUE(game.Click(button));
    ASSERT_TRUE(game.RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::ButterflyTokenIntroduce); }, 60));

    // The backdrop closes it at once.
    game.Run(0.5f);
    ASSERT_TRUE(open());
    // Only 0.3 s have passed at this second opening, far less than the button needs, so the
    // closing below shows that the backdrop does not share the button's wait.
    game.Run(0.3f);
    game.Touch(engine::PointerPhase::Down, {20, 20});
    game.Touch(engine::PointerPhase::Up, {20, 20});
    ASSERT_TRUE(game.RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::ButterflyTokenIntroduce); }, 30));
    EXPECT_TRUE(UIMgr::Inst->IsOpen(UIType::Butterfly1)) << "only the guide closed";
}

// The counter stands outside the test because the listener is a plain function, which cannot
// capture a local variable. The test sets it to zero before it starts to listen.
int boxCues = 0;
void CountBoxCue() {
    ++boxCues;
}

// Opens the same help page in two ways, first as the guide and then from the scene's button. The
// count must go from 0 to 1 on the first closing and stay at 1 after the second.
TEST(ButterflyHelp, OnlyTheGuidesOpeningCuesTheChrysalisBoxesWhenItCloses) {
    InProcessGame game(Saturday);
    ASSERT_TRUE(game.ReachHome([](StoreRoot& root) {
        // Owner marks the help guide as seen, so the flag has to be turned back after that call;
        // the other way round, no guide would be due.
        Owner(0, {{0, 1}})(root);
        root.Butterfly->IsShowHelpGuide = false;
    }));
    boxCues = 0;
    Messager::Add(MessageCmd::OnShowBoxItem, &CountBoxCue);
    auto help = [] { return UIMgr::Inst->GetPage<ButterflyHelpPage>(UIType::ButterflyHelp, true); };

    ASSERT_TRUE(ButterflyHandler::TryShowButterflyGuide());
    ASSERT_TRUE(game.RunUntil([] { return UIMgr::Inst->IsOpen(UIType::ButterflyHelp); }, 120));
    EXPECT_TRUE(help()->IsFromGuide());
    EXPECT_TRUE(Data().IsShowHelpGuide()) << "recorded as it opens";
    game.Run(1.5f);
    EXPECT_FLOAT_EQ(help()->UI()->BlurBgCanvasGroup->alpha, 1.0f);
    Shoot(game, "butterfly-help.png");
    ASSERT_TRUE(game.Click(help()->UI()->BtnGo));
    ASSERT_TRUE(game.RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::ButterflyHelp); }, 60));
    // Exactly one is expected, so a cue sent twice on closing fails as well as a missing one.
    EXPECT_EQ(boxCues, 1);
    EXPECT_FALSE(ButterflyHandler::TryShowButterflyGuide()) << "once per player";

    // From the scene's help button: no cue, however it closes.
    Butterfly1Page* scene = OpenScene(game);
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(game.Click(scene->UI()->HelpBtnGo));
    ASSERT_TRUE(game.RunUntil([] { return UIMgr::Inst->IsOpen(UIType::ButterflyHelp); }, 60));
    EXPECT_FALSE(help()->IsFromGuide());
    game.Run(0.5f);
    // The back key is used here where the guide was closed by its button, so the second closing
    // takes a different way out.
    game.KeyBack();
    ASSERT_TRUE(game.RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::ButterflyHelp); }, 60));
    EXPECT_EQ(boxCues, 1);
    EXPECT_TRUE(UIMgr::Inst->IsOpen(UIType::Butterfly1));
    // Removed with the same function pointer it was added with, so that later tests do not call
    // the counter.
    Messager::Remove(MessageCmd::OnShowBoxItem, &CountBoxCue);
}

// Builds the page by hand and calls its OnOpen and OnClose directly, once for each case. One page
// object serves all the cases, so each opening must replace what the one before it left.
TEST(ButterflyUnlockScene, ShowsTheScenesPictureAndOpensTheSceneWhenItCloses) {
    InProcessGame game(Saturday);
    ASSERT_TRUE(game.ReachHome(Owner(0, {{0, 1}})));
    // No page id opens it: it is made from its template as the page manager would.
    auto tmpl = GameViewFactory::Create("Local/UI/ButterflyUnlockScene/Prefab/ButterflyUnlockSceneUI.prefab");
    ASSERT_NE(tmpl, nullptr);
    engine::Node* dialogLayer = UIMgr::Inst->AddLayer(UILayer::Dialog);
    ASSERT_NE(dialogLayer, nullptr);
    engine::Node* root = tmpl->Instantiate(dialogLayer);
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->GetComponent<ButterflyUnlockSceneUI>(), nullptr);
    // The bindings are created before the page component is added and its OnCreate runs, because
    // the page reaches its nodes through them.
    root->GetComponent<ButterflyUnlockSceneUI>()->Create();
    auto* page = root->AddComponent<ButterflyUnlockScenePage>();
    // The page gets the empty id because it has none of its own. The manager therefore cannot find
    // it by id, and the test has to drive it.
    page->OnCreate(UIMgr::Inst, BaseUIType::None());
    page->SetOrder(UILayer::Dialog.Key + 50);

    // One argument and what it must lead to. The spectacle is the one the page reports after
    // opening, and the picture is the full asset path.
    struct Case {
        std::shared_ptr<PageArg> arg;
        ButterFlySpectacle spectacle;
        const char* picture;
        const char* logged;  // empty: nothing logged
    };
    // The number in the picture's name is not the number of the spectacle. ToBeContinued is logged
    // as 2 yet shows picture 0, the same one a missing argument gets, which is logged as 0. Only
    // First has a picture of its own and must log no error.
    const Case cases[] = {
        {std::make_shared<ButterflyUnlockSceneArg>(ButterFlySpectacle::First), ButterFlySpectacle::First,
         "Local/Sprite/ButterflySelect/img_butterfly_scenes_1.png", ""},
        {std::make_shared<ButterflyUnlockSceneArg>(ButterFlySpectacle::ToBeContinued),
         ButterFlySpectacle::ToBeContinued, "Local/Sprite/ButterflySelect/img_butterfly_scenes_0.png",
         "[ButterflyUnlockScenePage] unavailable butterfly Scene. Spectacle: 2"},
        {nullptr, ButterFlySpectacle::None, "Local/Sprite/ButterflySelect/img_butterfly_scenes_0.png",
         "[ButterflyUnlockScenePage] unavailable butterfly Scene. Spectacle: 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        // The capture is made before OnOpen so that it catches what opening logs, and anew for
        // each case so that one case's error does not count in the next.
        engine::LogCapture log;
        page->OnOpen(c.arg);
        game.Run(0.6f);
        EXPECT_EQ(page->Spectacle(), c.spectacle);
        EXPECT_EQ(page->PicturePath(), c.picture);
        ASSERT_NE(page->UI()->SceneImg->sprite, nullptr);
        EXPECT_EQ(page->UI()->SceneImg->sprite->assetPath, c.picture);
        if (*c.logged)
            EXPECT_TRUE(log.Contains(c.logged));
        else
            EXPECT_TRUE(log.Errors().empty());
        if (c.spectacle == ButterFlySpectacle::First) Shoot(game, "butterfly-unlock-scene.png");
        page->OnClose(nullptr, false);
        // Closed, it leads into the scene (the first one when the scene named is not one).
        ASSERT_TRUE(game.RunUntil([] { return UIMgr::Inst->IsOpen(UIType::Butterfly1); }, 120));
        // This holds for all three cases, so a spectacle without a scene of its own is never left
        // selected.
        EXPECT_EQ(Data().SelectSpectacle, ButterFlySpectacle::First);
        EXPECT_TRUE(page->PicturePath().empty());
        // The scene must be closed before the next case. Left open, it would satisfy that case's
        // wait at once, and the test would pass even if closing the page opened nothing.
        UIMgr::Inst->ClosePage(UIType::Butterfly1, false, true);
        ASSERT_TRUE(game.RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::Butterfly1); }, 120));
    }
}

}  // namespace
}  // namespace game::test
