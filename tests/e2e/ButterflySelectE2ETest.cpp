// The decoration editor over the butterfly scene, in the whole game headless on an open Saturday: which
// hatched butterflies fly, chosen and let go through the editor's booths and grid, seen in the scene and
// kept by the save.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "core/data/ButterflyDataMgr.h"
#include "e2e/InProcessGame.h"
#include "engine/base/Log.h"
#include "meta/butterfly/ButterflyBooth.h"
#include "meta/butterfly/ButterflyChoose.h"
#include "meta/butterfly/ButterflyHandler.h"
#include "meta/butterfly/SceneBanner.h"
#include "meta/butterfly/SelectButterfly.h"
#include "meta/butterfly/SelectScene.h"
#include "meta/pages/Butterfly1Page.h"
#include "meta/pages/ButterflyCollectionPage.h"
#include "meta/pages/ButterflySelectPage.h"
#include "ui/bindings/Butterfly1UI.h"
#include "ui/bindings/ButterflyCollectionUI.h"
#include "ui/bindings/ButterflySelectUI.h"

namespace game::test {
namespace {

// An open day (Saturday 2026-03-14).
const engine::DateTime Saturday = engine::DateTime::FromParts(2026, 3, 14, 15, 0, 0);
// The shipped scene shows six butterflies at once.
constexpr int SlotCount = 6;
// The value a slot holds once it has been emptied. A booth with nothing in it reports -1, so a
// saved slot list and a booth list can be compared directly after an edit.
constexpr int Empty = ButterflyDataMgr::ButterFlyChooseEmptyIndex;
// The value read from a slot no edit has written yet. While the slots hold it, the display is a
// random draw, so the save says nothing about which butterflies fly.
constexpr int Default = ButterflyDataMgr::ButterFlyChooseDefaultIndex;

// Does nothing unless WS_SHOT_DIR is set, so a test may call it anywhere without its result
// depending on it. `name` must carry its own extension, since only the folder is put before it.
void Shoot(InProcessGame& game, const char* name) {
    if (const char* dir = std::getenv("WS_SHOT_DIR")) game.Screenshot(std::string(dir) + "/" + name);
}

// A player past level 30 who owns `hatched` (ratings cycling 1 to 3) and whose saved slots are `slots`.
std::function<void(StoreRoot&)> Owning(std::vector<int> hatched, std::vector<int> slots = {}) {
    // Both lists are captured by value: callers pass temporaries, and the function returned runs
    // later, inside ReachHome, when those are gone.
    return [hatched, slots](StoreRoot& root) {
        root.Play->LevelIndex = 35;
        root.Butterfly->ButterFlyHatchList = hatched;
        // The rating follows the position in the list, not the id: {0, 4, 7} gives butterfly 0 one
        // star, 4 two and 7 three, and a fourth entry would start again at one.
        for (size_t i = 0; i < hatched.size(); ++i)
            root.Butterfly->ButterFlyStarRatings[hatched[i]] = static_cast<int>(i % 3) + 1;
        // Only the slots listed are written. With the default empty list none is, so the save
        // keeps its unedited slots and the scene draws its display at random.
        for (size_t i = 0; i < slots.size(); ++i) root.Butterfly->ButterFlyChooseIndex[static_cast<int>(i)] = slots[i];
        // No chrysalis waits and both guide flags are already set, so the scene starts in a
        // settled state and the tests can go straight to its buttons.
        root.Butterfly->UnhatchedChrysalisCount = 0;
        root.Butterfly->IsShowHelpGuide = true;
        root.Butterfly->IsShowTokenGuide = true;
    };
}

// Null while there is no UI manager. Most callers use the result unchecked, so they must first
// wait until the scene is shown.
Butterfly1Page* Scene() {
    return UIMgr::Inst ? UIMgr::Inst->GetPage<Butterfly1Page>(UIType::Butterfly1, true) : nullptr;
}

// The same lookup for the editor. The tests hold the page by reference, which is good only while
// the editor stays open, so after closing it they look at the scene and UIMgr instead.
ButterflySelectPage* Editor() {
    return UIMgr::Inst ? UIMgr::Inst->GetPage<ButterflySelectPage>(UIType::ButterflySelect, true) : nullptr;
}

// An absent scene gives an empty set, the same as a scene with nothing flying. The set also drops
// the order in which the butterflies joined; a test that needs it reads ShownButterflies itself.
std::set<int> Flying() {
    std::set<int> ids;
    if (Butterfly1Page* scene = Scene())
        for (const auto& [id, fly] : scene->ShownButterflies()) ids.insert(id);
    return ids;
}

// Entry i belongs to booth i and empty booths stay in as -1, so the result always has one entry
// per booth and can be matched slot by slot with SavedSlots.
std::vector<int> BoothIds(const ButterflySelectPage& editor) {
    std::vector<int> ids;
    for (ButterflyBooth* booth : editor.Butterfly()->Booths) ids.push_back(booth->ButterflyIndex());
    return ids;
}

// The grid may hold cells that are switched off, so only the active ones count. A hidden parent
// makes a cell inactive too, which is why the butterfly tab has to be open before this is asked.
std::vector<ButterflyChoose*> LiveCells(const ButterflySelectPage& editor) {
    std::vector<ButterflyChoose*> cells;
    for (ButterflyChoose* cell : editor.Butterfly()->Cells())
        if (cell->GetNode()->ActiveInHierarchy()) cells.push_back(cell);
    return cells;
}

// Searches the live cells only and returns null when none carries the id. Callers that use the
// result at once pass an id they know to be hatched.
ButterflyChoose* CellOf(const ButterflySelectPage& editor, int id) {
    for (ButterflyChoose* cell : LiveCells(editor))
        if (cell->ButterflyIndex() == id) return cell;
    return nullptr;
}

// Counts what the player can see, not which cells would accept a choice. With eight hatched and
// four flying it gives 4; once all six slots are taken it gives 0.
int ChooseButtonsShown(const ButterflySelectPage& editor) {
    int n = 0;
    for (ButterflyChoose* cell : LiveCells(editor)) n += cell->UIButtonChoose->GetNode()->ActiveInHierarchy() ? 1 : 0;
    return n;
}

// Reads the handler's data, not the booths, so comparing it with BoothIds shows whether display
// and save agree. Before the first edit they differ: the booths show real ids while each slot here
// reads Default.
std::vector<int> SavedSlots() {
    std::vector<int> slots;
    for (int i = 0; i < SlotCount; ++i) slots.push_back(ButterflyHandler::Data()->GetButterFlyChooseIndex(i));
    return slots;
}

// Home, then the scene through the handler as the entrance opens it, then the editor through the scene's
// Select button, on its butterfly tab.
bool OpenEditorOnButterflies(InProcessGame& game) {
    // Each step needs the page the one before it opened, so the function returns false at the
    // first step that fails and the caller asserts on the result. It ends on the butterfly tab,
    // because the grid and booths are read there.
    ButterflyHandler::ShowButterFly(ButterflyFrom::Home);
    if (!game.RunUntil([] { return InProcessGame::Shown(UIType::Butterfly1); }, 120)) return false;
    game.Run(0.5f);
    if (!game.Click(Scene()->UI()->ButtonSelectGo)) return false;
    if (!game.RunUntil([] { return InProcessGame::Shown(UIType::ButterflySelect); }, 120)) return false;
    // The editor is expected to open on its scene tab. Checking this first makes sure the click
    // below really switches tabs and does not just find the right one already current.
    if (Editor()->Tab() != ButterFlySelectTab::Scene) return false;
    if (!game.Click(Editor()->UI()->TabButterflyGo)) return false;
    game.Run(0.2f);
    return Editor()->Tab() == ButterFlySelectTab::ButterFly;
}

TEST(ButterflyEditor, TheBoothsShowTheSceneAndTheGridEveryHatchedButterflyWithChooseButtonsWhileASlotIsFree) {
    // One save and what the editor must show for it. An empty `booths` means the display is
    // random, so the test checks its properties and not fixed ids; "nothing hatched" can still
    // list six times -1, as there is nothing to draw from.
    struct Case {
        const char* name;
        std::vector<int> hatched, slots;
        std::vector<int> booths;  // what the booths show; -1 empty
        size_t cells;
        int chooseButtons;
        bool emptyText;
    };
    // The choose buttons depend on free slots as well as on spare butterflies. Three hatched leave
    // slots free but nobody to choose, eight hatched leave two spare but no slot, and both give 0.
    // The saved display flies 3, 5, 1 and 0 with two slots free, so the other 8 - 4 = 4 cells show
    // a button.
    const Case cases[] = {
        {"nothing hatched", {}, {}, {-1, -1, -1, -1, -1, -1}, 0, 0, true},
        {"three hatched, all flying in six slots", {0, 4, 7}, {}, {}, 3, 0, false},
        {"eight hatched fill the six slots: nothing more to choose", {0, 1, 2, 3, 4, 5, 6, 7}, {}, {}, 8, 0, false},
        {"a saved display with two empty slots",
         {0, 1, 2, 3, 4, 5, 6, 7},
         {3, Empty, 5, Empty, 1, 0},
         {3, -1, 5, -1, 1, 0},
         8,
         4,
         false},
        {"a saved display, full", {0, 1, 2, 3, 4, 5, 6, 7}, {7, 6, 5, 4, 3, 2}, {7, 6, 5, 4, 3, 2}, 8, 0, false},
    };
    for (const Case& c : cases) {
        // Names the case in any failure. A failed ASSERT leaves the whole test, so the cases after
        // it do not run.
        SCOPED_TRACE(c.name);
        InProcessGame game(Saturday);
        ASSERT_TRUE(game.ReachHome(Owning(c.hatched, c.slots)));
        ASSERT_TRUE(OpenEditorOnButterflies(game));
        ButterflySelectPage& editor = *Editor();
        EXPECT_EQ(editor.Butterfly()->Booths.size(), static_cast<size_t>(SlotCount)) << "a booth per slot";
        EXPECT_EQ(editor.Butterfly()->ObjEmpty->ActiveInHierarchy(), c.emptyText);
        EXPECT_EQ(editor.Butterfly()->TextEmpty->text, "No butterflies yet");
        if (c.emptyText) Shoot(game, "butterfly-editor-empty.png");
        // Taken once, so that the booth checks and the marks in the grid are held against the same
        // display.
        const std::vector<int> booths = BoothIds(editor);
        if (!c.booths.empty()) {
            EXPECT_EQ(booths, c.booths);
        } else {
            // The random display: what the scene flies, each butterfly once, the rest of the slots empty.
            std::set<int> shown;
            for (int id : booths) {
                if (id < 0) continue;
                // insert reports false for an id already in the set, which is how a butterfly
                // standing in two booths is caught.
                EXPECT_TRUE(shown.insert(id).second) << id;
            }
            EXPECT_EQ(shown, Flying());
            // The display is as full as it can be: three hatched give min(3, 6) = 3 booths filled,
            // eight give min(8, 6) = 6.
            EXPECT_EQ(shown.size(), std::min(c.hatched.size(), static_cast<size_t>(SlotCount)));
        }
        // A booth shows exactly one of the two: the remove button when it holds a butterfly, the
        // placeholder when it is empty. Id 0 is a real butterfly, hence the test for >= 0.
        for (ButterflyBooth* booth : editor.Butterfly()->Booths) {
            const bool full = booth->ButterflyIndex() >= 0;
            EXPECT_EQ(booth->UIButtonDelete->GetNode()->ActiveInHierarchy(), full);
            EXPECT_EQ(booth->ObjHold->ActiveInHierarchy(), !full);
        }
        EXPECT_EQ(LiveCells(editor).size(), c.cells);
        EXPECT_EQ(ChooseButtonsShown(editor), c.chooseButtons);
        // Highest rating first, then by id; a mark on each one flying.
        const std::vector<int> sorted = ButterflyHandler::SortHatchedButterFlyList();
        // With {0, 4, 7} rated 1, 2 and 3 the order is 7, 4, 0. With eight hatched the ratings run
        // 1, 2, 3, 1, 2, 3, 1, 2, so the order is 2, 5, 1, 4, 7, 0, 3, 6.
        EXPECT_EQ(editor.Butterfly()->SortedList(), sorted);
        for (ButterflyChoose* cell : LiveCells(editor))
            EXPECT_EQ(cell->ObjSelect->ActiveInHierarchy(),
                      std::find(booths.begin(), booths.end(), cell->ButterflyIndex()) != booths.end())
                << cell->ButterflyIndex();
        EXPECT_TRUE(editor.UI()->ConfirmBtnGo->ActiveInHierarchy()) << "confirm on the butterfly tab only";
        EXPECT_FALSE(editor.UI()->SceneTabGo->ActiveInHierarchy());
    }
}

TEST(ButterflyEditor, EmptyingABoothBringsTheChooseButtonsBackAndChoosingFillsTheFirstFreeSlot) {
    InProcessGame game(Saturday);
    ASSERT_TRUE(game.ReachHome(Owning({0, 1, 2, 3, 4, 5, 6, 7})));
    ASSERT_TRUE(OpenEditorOnButterflies(game));
    ButterflySelectPage& editor = *Editor();
    // The draw is random, so every later expectation is built from this snapshot and not from
    // fixed ids.
    const std::vector<int> before = BoothIds(editor);
    ASSERT_EQ(std::count(before.begin(), before.end(), -1), 0) << "eight butterflies fill the six slots";
    ASSERT_EQ(ChooseButtonsShown(editor), 0);
    // Opening the editor must not count as an edit: the booths already show six ids, but the save
    // still holds Default in each slot.
    EXPECT_EQ(SavedSlots(), std::vector<int>(SlotCount, Default)) << "nothing edited yet";

    // Empty the third booth: the scene lets that butterfly go at once, and every cell not flying can be chosen.
    const int gone = before[2];
    ASSERT_TRUE(game.Tap(editor.Butterfly()->Booths[2]->UIButtonDelete->GetNode()));
    EXPECT_EQ(editor.Butterfly()->Booths[2]->ButterflyIndex(), -1);
    EXPECT_TRUE(editor.Butterfly()->Booths[2]->ObjHold->ActiveInHierarchy());
    // The first edit turns the random draw into a saved display, so all six slots are written, not
    // just the one emptied. A draw of {4, 1, 6, 0, 7, 2} is saved as {4, 1, -1, 0, 7, 2}.
    std::vector<int> expected = before;
    expected[2] = Empty;
    EXPECT_EQ(SavedSlots(), expected) << "the first edit saves the display, the emptied slot -1";
    std::set<int> flying(before.begin(), before.end());
    flying.erase(gone);
    EXPECT_EQ(Flying(), flying);
    // Five of the eight still fly, which leaves 8 - 5 = 3 to choose from.
    EXPECT_EQ(ChooseButtonsShown(editor), 3) << "the two never shown and the one let go";
    EXPECT_FALSE(CellOf(editor, gone)->ObjSelect->ActiveInHierarchy());
    Shoot(game, "butterfly-editor-emptied.png");

    // Choose one that was not flying: it takes the free slot, flies, and the buttons go again.
    int chosen = -1;
    // Two ids qualify and the higher one wins, as the loop runs to the end. The butterfly just let
    // go is in `before`, so it is never picked and the slot surely gets a different one.
    for (int id = 0; id < 8; ++id)
        if (std::find(before.begin(), before.end(), id) == before.end()) chosen = id;
    ASSERT_GE(chosen, 0);
    ButterflyChoose* cell = CellOf(editor, chosen);
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(game.Tap(cell->UIButtonChoose->GetNode()));
    // The third booth is the only free one, so the new butterfly must land there and the other
    // five must not move.
    expected[2] = chosen;
    EXPECT_EQ(SavedSlots(), expected);
    EXPECT_EQ(BoothIds(editor), expected);
    EXPECT_TRUE(cell->ObjSelect->ActiveInHierarchy());
    EXPECT_EQ(ChooseButtonsShown(editor), 0) << "full again";
    flying.insert(chosen);
    EXPECT_EQ(Flying(), flying);
    // A tap on a cell's body while the scene is full chooses nothing.
    ASSERT_TRUE(game.Tap(CellOf(editor, gone)->uiButtonChoose2->GetNode()));
    // The butterfly tapped is hatched and not flying, so the lack of a free slot is all that
    // stands against it. The slots must read exactly as before the tap.
    EXPECT_EQ(SavedSlots(), expected);
    Shoot(game, "butterfly-editor-full.png");

    // Confirm closes; the scene keeps what was chosen.
    ASSERT_TRUE(game.Click(editor.UI()->ConfirmBtnGo));
    ASSERT_TRUE(game.RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::ButterflySelect); }, 120));
    EXPECT_TRUE(UIMgr::Inst->IsOpen(UIType::Butterfly1));
    // Read again with the editor gone, since closing it must neither undo the choice nor draw a
    // new display.
    EXPECT_EQ(Flying(), flying);
}

TEST(ButterflyEditor, NoBoothEmptiesWhileTheSceneFadesOneOut) {
    InProcessGame game(Saturday);
    ASSERT_TRUE(game.ReachHome(Owning({0, 1, 2, 3, 4, 5, 6, 7})));
    ASSERT_TRUE(OpenEditorOnButterflies(game));
    ButterflySelectPage& editor = *Editor();
    const std::vector<int> before = BoothIds(editor);
    // Sets by hand the flag that stands for a fade in progress, so the test does not have to hit
    // the moment of a real one. The tap below still lands on the button; the booth, the save and
    // the scene must all ignore it.
    ButterflyHandler::DoUpdateIsEditing(true);
    ASSERT_TRUE(game.Tap(editor.Butterfly()->Booths[0]->UIButtonDelete->GetNode()));
    EXPECT_EQ(BoothIds(editor), before);
    EXPECT_EQ(SavedSlots(), std::vector<int>(SlotCount, Default));
    EXPECT_EQ(Flying().size(), static_cast<size_t>(SlotCount));
    // The same tap on the same booth works once the flag is down, which shows that the flag alone
    // held it back. Six flying become five.
    ButterflyHandler::DoUpdateIsEditing(false);
    ASSERT_TRUE(game.Tap(editor.Butterfly()->Booths[0]->UIButtonDelete->GetNode()));
    EXPECT_EQ(editor.Butterfly()->Booths[0]->ButterflyIndex(), -1);
    EXPECT_EQ(Flying().size(), static_cast<size_t>(SlotCount - 1));
}

TEST(ButterflyEditor, TheSceneTabMarksTheSceneShownAndItsBannerClosesTheEditorALockedOneOnlySaysSo) {
    InProcessGame game(Saturday);
    ASSERT_TRUE(game.ReachHome(Owning({0, 4, 7})));
    // Opened step by step and not through OpenEditorOnButterflies, because that helper leaves the
    // scene tab and this test is about how the editor looks on it.
    ButterflyHandler::ShowButterFly(ButterflyFrom::Home);
    ASSERT_TRUE(game.RunUntil([] { return InProcessGame::Shown(UIType::Butterfly1); }, 120));
    ASSERT_TRUE(game.Click(Scene()->UI()->ButtonSelectGo));
    ASSERT_TRUE(game.RunUntil([] { return InProcessGame::Shown(UIType::ButterflySelect); }, 120));
    ButterflySelectPage& editor = *Editor();
    EXPECT_EQ(editor.Tab(), ButterFlySelectTab::Scene);
    EXPECT_FALSE(editor.UI()->ConfirmBtnGo->ActiveInHierarchy());
    EXPECT_FALSE(editor.UI()->ButterflyTabGo->ActiveInHierarchy());
    // The tab background is one picture mirrored by its x scale: 1 for the scene tab, -1 for the
    // butterfly tab. The current tab's own image is fully transparent and the other one opaque.
    EXPECT_EQ(editor.UI()->TabBgGo->LocalScale().x, 1.0f);
    EXPECT_EQ(editor.UI()->TabSceneImg->color.a, 0.0f);
    EXPECT_EQ(editor.UI()->TabButterflyImg->color.a, 1.0f);
    const auto& banners = editor.Scene()->Options;
    ASSERT_EQ(banners.size(), 3u);
    EXPECT_TRUE(banners[0]->GetNode()->ActiveInHierarchy());
    EXPECT_TRUE(banners[0]->SelectGo->ActiveInHierarchy()) << "the scene shown";
    EXPECT_FALSE(banners[0]->LockGo->ActiveInHierarchy());
    EXPECT_FALSE(banners[0]->BlackGo->ActiveInHierarchy());
    EXPECT_FALSE(banners[1]->GetNode()->ActiveInHierarchy()) << "one scene in the collection, one banner";
    EXPECT_FALSE(banners[2]->GetNode()->ActiveInHierarchy());

    // The tabs swap their looks, and a tap on the current tab changes nothing.
    ASSERT_TRUE(game.Click(editor.UI()->TabButterflyGo));
    // Each value from the scene tab is now turned round: the scale changes sign and the two alphas
    // change places.
    EXPECT_EQ(editor.UI()->TabBgGo->LocalScale().x, -1.0f);
    EXPECT_EQ(editor.UI()->TabSceneImg->color.a, 1.0f);
    EXPECT_EQ(editor.UI()->TabButterflyImg->color.a, 0.0f);
    EXPECT_EQ(editor.UI()->TabButterflyTextText->color, ButterflySelectPage::SelectColor);
    EXPECT_EQ(editor.UI()->TabSceneTextText->color, ButterflySelectPage::NormalColor);
    ASSERT_TRUE(game.Click(editor.UI()->TabButterflyGo));
    EXPECT_EQ(editor.Tab(), ButterFlySelectTab::ButterFly);
    // Before any scene is named, the first is the one shown, and its banner says so.
    ButterflyHandler::Data()->SelectSpectacle = ButterFlySpectacle::None;
    // Coming back to the scene tab marks the banners again from the data, so the value None set
    // just before is what this click has to cope with.
    ASSERT_TRUE(game.Click(editor.UI()->TabSceneGo));
    EXPECT_EQ(editor.Tab(), ButterFlySelectTab::Scene);
    EXPECT_TRUE(banners[0]->SelectGo->ActiveInHierarchy());

    // A locked scene's banner (the one after the first, before it is cleared): lock, cover, a toast, no close.
    banners[1]->GetNode()->SetActive(true);
    // The page left this banner switched off, so the test turns it on and prepares it by hand; an
    // inactive banner could not be tapped.
    banners[1]->Prepare(ButterFlySpectacle::ToBeContinued);
    EXPECT_TRUE(banners[1]->LockGo->ActiveInHierarchy());
    EXPECT_TRUE(banners[1]->BlackGo->ActiveInHierarchy());
    EXPECT_FALSE(banners[1]->SelectGo->ActiveInHierarchy());
    Shoot(game, "butterfly-editor-scenes.png");
    ASSERT_TRUE(game.Tap(banners[1]->SelectButton->GetNode()));
    EXPECT_EQ(InProcessGame::ToastText(), "This scene is locked.");
    // Leaves time for a close to play out, so that finding the editor still open below means none
    // was started.
    game.Run(0.5f);
    EXPECT_TRUE(UIMgr::Inst->IsOpen(UIType::ButterflySelect));
    // Puts the banner back as the page had it before the test goes on with the first one.
    banners[1]->GetNode()->SetActive(false);

    // The scene shown: its banner closes the editor and leaves the scene as it was.
    const std::set<int> flying = Flying();
    ASSERT_TRUE(game.Tap(banners[0]->SelectButton->GetNode()));
    ASSERT_TRUE(game.RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::ButterflySelect); }, 120));
    game.Run(1.0f);
    EXPECT_TRUE(UIMgr::Inst->IsOpen(UIType::Butterfly1));
    EXPECT_EQ(Flying(), flying);
}

TEST(ButterflyEditor, TheSaveKeepsTheEditedDisplayAndTheSceneFliesItAfterARestart) {
    // mkdtemp writes the folder's name over the X's, so the template has to be a writable array
    // and not a string literal.
    char tmpl[] = "/tmp/ws-editor-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    std::set<int> flying;
    {
        // The folder is shared by the two games. The inner block ends this one before the second
        // starts on the same folder, so whatever the second shows must come from the save.
        InProcessGame game(Saturday, nullptr, dir);
        ASSERT_TRUE(game.ReachHome(Owning({0, 1, 2, 3, 4, 5, 6, 7})));
        ASSERT_TRUE(OpenEditorOnButterflies(game));
        ButterflySelectPage& editor = *Editor();
        // Let two go, choose one: five fly.
        ASSERT_TRUE(game.Tap(editor.Butterfly()->Booths[0]->UIButtonDelete->GetNode()));
        ASSERT_TRUE(game.Tap(editor.Butterfly()->Booths[4]->UIButtonDelete->GetNode()));
        // Taken after both removals, so the butterflies just let go are candidates again: four fly
        // and four can be chosen.
        const std::vector<int> booths = BoothIds(editor);
        int chosen = -1;
        // Stops at the first id that has a live cell and can be chosen. Which one it is depends on
        // the draw, and the test only needs it to be valid.
        for (int id = 0; id < 8 && chosen < 0; ++id)
            if (std::find(booths.begin(), booths.end(), id) == booths.end() && CellOf(editor, id) &&
                CellOf(editor, id)->CanChoose())
                chosen = id;
        ASSERT_GE(chosen, 0);
        ASSERT_TRUE(game.Tap(CellOf(editor, chosen)->UIButtonChoose->GetNode()));
        // Slots 0 and 4 are both free and the lower one is filled. Slot 4 stays empty, so the save
        // has to carry a gap as well as ids, and 6 - 2 + 1 = 5 fly.
        EXPECT_EQ(editor.Butterfly()->Booths[0]->ButterflyIndex(), chosen) << "the first free slot";
        EXPECT_EQ(editor.Butterfly()->Booths[4]->ButterflyIndex(), -1);
        ASSERT_TRUE(game.Click(editor.UI()->CloseBtnGo));
        ASSERT_TRUE(game.RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::ButterflySelect); }, 120));
        flying = Flying();
        EXPECT_EQ(flying.size(), 5u);
        EXPECT_TRUE(flying.count(chosen));
        ASSERT_TRUE(game.Click(Scene()->UI()->CloseBtnGo));
        game.Run(1.0f);
        // Sent to the background, as a player leaves: the game saves.
        game.player->SendPause(true);
    }
    {
        InProcessGame game(Saturday, nullptr, dir);
        // The save as the first run left it.
        ASSERT_TRUE(game.ReachHome([](StoreRoot&) {}));
        // Opened twice: an edited scene is never drawn anew.
        for (int opening = 0; opening < 2; ++opening) {
            // Tells the two openings apart in a failure: 0 is the first after the restart, 1 the
            // one after closing the scene again.
            SCOPED_TRACE(opening);
            ButterflyHandler::ShowButterFly(ButterflyFrom::Home);
            ASSERT_TRUE(game.RunUntil([] { return InProcessGame::Shown(UIType::Butterfly1); }, 120));
            game.Run(0.5f);
            EXPECT_EQ(Flying(), flying);
            ASSERT_TRUE(game.Click(Scene()->UI()->CloseBtnGo));
            ASSERT_TRUE(game.RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::Butterfly1); }, 120));
        }
    }
    std::filesystem::remove_all(dir);
}

// At both screen heights the editor's ribbon stands clear below the scene's header (its title, date and token
// counter), and each booth's remove badge keeps room from the next booth.
class ButterflyEditorLayout : public ::testing::TestWithParam<int> {};

// The lowest edge of the scene's header on screen.
float SceneHeaderBottom(InProcessGame& game) {
    // Screen y grows upwards, so the lowest edge is the smallest yMin. With bottoms at 1800, 1750
    // and 1770 the header ends at 1750, and a ribbon below it must have its top at 1750 or less.
    // Nodes that are null are skipped.
    const Butterfly1UI* ui = Scene()->UI();
    float bottom = 1e9f;
    for (const engine::Node* n : {ui->TitleBgGo, ui->CounrdownWrapperGo, ui->ButterflyTokenContentGo})
        if (n) bottom = std::min(bottom, ScreenRectOf(*game.player, n).yMin());
    return bottom;
}

TEST_P(ButterflyEditorLayout, ItsRibbonClearsTheScenesTitleAndTheRemoveBadgesKeepOffTheNextBooth) {
    constexpr float kRoom = 8;  // px between a badge and the next booth
    InProcessGame game(Saturday);
    // Set before home is reached, so that the pages are opened at the tested height.
    game.player->SetScreenSize(1080, GetParam());
    ASSERT_TRUE(game.ReachHome(Owning({0, 1, 2, 3, 4, 5, 6, 7})));
    ASSERT_TRUE(OpenEditorOnButterflies(game));
    game.Run(0.5f);
    Shoot(game, ("butterfly-editor-" + std::to_string(GetParam()) + ".png").c_str());
    auto rect = [&](const engine::Node* n) { return ScreenRectOf(*game.player, n); };
    // Found by its path under the editor's root, so renaming a node on that path makes the next
    // assert fail before any rectangle is measured.
    const engine::Node* ribbon = Editor()->UI()->GetNode()->Find("Content/Panel/TitleBg");
    ASSERT_NE(ribbon, nullptr);
    ASSERT_NE(Scene()->UI()->TitleBgGo, nullptr);
    EXPECT_LE(rect(ribbon).yMax(), SceneHeaderBottom(game)) << "the editor's ribbon overlaps the scene's header";
    EXPECT_GE(rect(Editor()->UI()->GetNode()->Find("Content/Panel")).yMin(), 0);

    const auto& booths = Editor()->Butterfly()->Booths;
    ASSERT_EQ(booths.size(), static_cast<size_t>(SlotCount));
    // Compares each booth with its right-hand neighbour, five pairs for six booths; the last has
    // none. Writing i + 1 < size() avoids size() - 1, which would wrap round for an empty list.
    for (size_t i = 0; i + 1 < booths.size(); ++i) {
        ASSERT_NE(booths[i]->UIButtonDelete, nullptr);
        const engine::Node* badge = booths[i]->UIButtonDelete->GetNode();
        EXPECT_TRUE(badge->ActiveInHierarchy()) << i;
        const engine::Rect next = rect(booths[i + 1]->GetNode());
        // The gap counts from the badge's right edge to the next booth's left edge. With the next
        // booth starting at 220 a badge may end at 212, since 212 + 8 = 220, but not at 213.
        EXPECT_LE(rect(badge).xMax() + kRoom, next.xMin()) << "booth " << i << "'s badge crowds booth " << i + 1;
    }
    // The badges stay on the panel, under the tabs.
    const engine::Rect tabs = rect(Editor()->UI()->GetNode()->Find("Content/Panel/Tabs"));
    for (ButterflyBooth* booth : booths) EXPECT_LE(rect(booth->UIButtonDelete->GetNode()).yMax(), tabs.yMin());
}

// The collection's ribbon clears the scene's header too.
TEST_P(ButterflyEditorLayout, TheCollectionsRibbonClearsTheScenesTitle) {
    // The collection is opened from the scene's own button, so the scene lies beneath it and its
    // header can be measured while the collection is up.
    InProcessGame game(Saturday);
    game.player->SetScreenSize(1080, GetParam());
    ASSERT_TRUE(game.ReachHome(Owning({0, 4, 7})));
    ButterflyHandler::ShowButterFly(ButterflyFrom::Home);
    ASSERT_TRUE(game.RunUntil([] { return InProcessGame::Shown(UIType::Butterfly1); }, 120));
    game.Run(0.5f);
    ASSERT_TRUE(game.Click(Scene()->UI()->ButtonCollectionGo));
    ASSERT_TRUE(game.RunUntil([] { return InProcessGame::Shown(UIType::ButterflyCollection); }, 120));
    game.Run(0.5f);
    auto* page = UIMgr::Inst->GetPage<ButterflyCollectionPage>(UIType::ButterflyCollection, true);
    ASSERT_NE(page, nullptr);
    const engine::Node* ribbon = page->UI()->GetNode()->Find("Content/Panel/TitleBg");
    ASSERT_NE(ribbon, nullptr);
    EXPECT_LE(ScreenRectOf(*game.player, ribbon).yMax(), SceneHeaderBottom(game));
    EXPECT_GE(ScreenRectOf(*game.player, page->UI()->PanelGo).yMin(), 0);
}

// Runs both layout tests at each of the two heights, four tests in all, with the width fixed at
// 1080.
INSTANTIATE_TEST_SUITE_P(Heights, ButterflyEditorLayout, ::testing::Values(1920, 2340));

TEST(ButterflyScene, UnlockingJoinsTheRandomDisplayButAnEditedSceneKeepsItsChoice) {
    InProcessGame game(Saturday);
    // Builds on Owning: the function it returns is called at once on the same root, then the
    // tokens are added. No slots are passed, so the display starts out random.
    ASSERT_TRUE(game.ReachHome([](StoreRoot& root) {
        Owning({0, 1, 2, 3, 4, 5})(root);
        root.Butterfly->ButterFlyToken = 500;
    }));
    ButterflyHandler::ShowButterFly(ButterflyFrom::Home);
    ASSERT_TRUE(game.RunUntil([] { return InProcessGame::Shown(UIType::Butterfly1); }, 120));
    game.Run(0.5f);
    ASSERT_EQ(Flying(), (std::set<int>{0, 1, 2, 3, 4, 5}));
    // A seventh into the six random slots: the oldest shown leaves and the new one flies.
    const int oldest = Scene()->ShownButterflies().front().first;
    // The oldest butterfly has to be read before this call, because the unlock takes it off the
    // front of the list. If the order was 2, 0, 5, 1, 4, 3, then 2 leaves and 0, 1, 3, 4, 5, 9
    // fly.
    ButterflyHandler::UnlockButterFly(9);
    std::set<int> expected{0, 1, 2, 3, 4, 5, 9};
    expected.erase(oldest);
    EXPECT_EQ(Flying(), expected);
    EXPECT_EQ(Scene()->ShownButterflies().back().first, 9);

    // Edited in the editor: another unlock is owned but does not fly.
    ButterflyHandler::EditDisplayButterfly(ButterFlySpectacle::First, 0,
                                           ButterflyHandler::GetSelectedButterFlyList(ButterFlySpectacle::First)[0]);
    // The edit just made puts the first slot's own butterfly back into that slot. It changes
    // nothing to be seen, yet it is enough to make the display an edited one, which the next
    // unlock must leave alone.
    const std::set<int> edited = Flying();
    ButterflyHandler::UnlockButterFly(10);
    EXPECT_TRUE(ButterflyHandler::IsHatchedButterFly(10));
    EXPECT_EQ(Flying(), edited);
}

TEST(ButterflyScene, ChoicesAndDeletionsItCannotFollowAreLoggedAndChangeNothing) {
    InProcessGame game(Saturday);
    ASSERT_TRUE(game.ReachHome(Owning({0, 1, 2, 3, 4, 5, 6})));
    ButterflyHandler::ShowButterFly(ButterflyFrom::Home);
    ASSERT_TRUE(game.RunUntil([] { return InProcessGame::Shown(UIType::Butterfly1); }, 120));
    game.Run(0.5f);
    const std::set<int> flying = Flying();
    ASSERT_EQ(flying.size(), static_cast<size_t>(SlotCount));
    // Seven are hatched and six fly, so exactly one id is left over for the cases that need a
    // butterfly not on show.
    int notShown = -1;
    for (int id = 0; id < 7; ++id)
        if (!flying.count(id)) notShown = id;
    const int shown = *flying.begin();
    struct Case {
        const char* name;
        MessageCmd cmd;
        ButterFlySpectacle scene;
        int id;
        const char* log;  // empty: nothing logged
    };
    // The messages are sent straight to the scene, past the editor, which offers no button for
    // such choices. The first three name the scene shown and must log one error each; the last two
    // name another scene and must be passed over in silence.
    const Case cases[] = {
        {"a choice already flying", MessageCmd::OnChooseButterFly, ButterFlySpectacle::First, shown,
         "当前选择的蝴蝶已在场景中显示, 场景id:1"},
        {"a choice beyond the six", MessageCmd::OnChooseButterFly, ButterFlySpectacle::First, notShown,
         "当场景展示的蝴蝶已达上限，不能在选择添加了, 场景id:1"},
        {"a deletion of one not flying", MessageCmd::OnCancelChooseButterFly, ButterFlySpectacle::First, notShown,
         "当前需要取消的蝴蝶不在在场景中显示, 场景id:1"},
        {"a choice for another scene", MessageCmd::OnChooseButterFly, ButterFlySpectacle::ToBeContinued, notShown, ""},
        {"a deletion for another scene", MessageCmd::OnCancelChooseButterFly, ButterFlySpectacle::ToBeContinued, shown,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew in each round, so a case sees only the errors logged during its own message.
        engine::LogCapture log;
        // The two commands carry different arguments: a choice has an extra int between scene and
        // id, 0 in each case here, and a deletion has only scene and id. The types are spelled out
        // so that each message goes out with its own list.
        if (c.cmd == MessageCmd::OnChooseButterFly)
            Messager::Dispatch<ButterFlySpectacle, int, int>(c.cmd, c.scene, 0, c.id);
        else
            Messager::Dispatch<ButterFlySpectacle, int>(c.cmd, c.scene, c.id);
        EXPECT_EQ(Flying(), flying);
        const auto errors = log.Errors();
        if (*c.log) {
            ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
            EXPECT_NE(errors[0].find(c.log), std::string::npos) << errors[0];
        } else {
            EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
        }
    }
}

}  // namespace
}  // namespace game::test
