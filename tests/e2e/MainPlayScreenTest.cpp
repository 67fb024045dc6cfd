// The main play screen of the whole game booted in process, touched as a finger would: presses, drags and
// releases over the letter tiles, and what the board then draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/Messager.h"
#include "core/data/CommonDataMgr.h"
#include "core/data/DataMgr.h"
#include "core/data/PropsDataMgr.h"
#include "core/data/SettingsDataMgr.h"
#include "core/store/StoreRoot.h"
#include "e2e/InProcessGame.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "meta/CommonHandler.h"
#include "meta/pages/ExtraInfoPage.h"
#include "meta/pages/LoadingInterArg.h"
#include "meta/pages/LoadingInterPage.h"
#include "play/main/MainPlayDataMgr.h"
#include "play/main/MainPlayPage.h"
#include "play/main/MainPlayWordView.h"
#include "play/main/SelectResult.h"
#include "play/views/DicItem.h"
#include "play/views/ExtraItem.h"
#include "play/views/LetterView.h"
#include "play/views/LinkLineView.h"
#include "play/views/PanelView.h"
#include "play/views/PropsItem.h"
#include "play/views/SideView.h"
#include "play/views/WordLinkView.h"
#include "ui/bindings/ExtraInfoUI.h"
#include "ui/bindings/MainPlayUI.h"
#include "ui/shell/UIMgr.h"

namespace game {
namespace {

using test::InProcessGame;
using T = SelectBoxResultType;
using engine::PointerPhase;

// Level 1 of a new player: a 5 x 5 board whose answers run down columns 4, 2 and 1 and, shorter, down
// column 0 from the second row.
constexpr int Shine[] = {4, 404}, Spark[] = {2, 402}, Glory[] = {1, 401}, Ray[] = {100, 300};

class MainPlayScreenTest : public ::testing::Test {
protected:
    void SetUp() override { Boot(); }

    void Boot(const std::string& saveDir = "") {
        game.reset();
        game = std::make_unique<InProcessGame>(engine::DateTime::FromParts(2026, 4, 10, 10, 0, 0), nullptr, saveDir);
        ASSERT_TRUE(game->RunUntil([this] {
            MainPlayPage* page = Page();
            return page && page->IsOpening && !page->IsPlaying && Panel() && Panel()->CanTouch() &&
                   UIMgr::Inst->InputEnabled();
        }));
        PutGuideAway();
        Messager::Add(MessageCmd::OnDealSelectFinish, Action<SelectResult>([this](const SelectResult& r) {
                          judged.push_back(r.SelectType);
                          words.push_back(r.Word);
                      }));
    }

    // The page once made (asking the manager for it by its getter would make it).
    MainPlayPage* Page() const {
        return UIMgr::Inst ? UIMgr::Inst->GetPage<MainPlayPage>(UIType::MainPlay, true) : nullptr;
    }
    PanelView* Panel() const { return Page() ? Page()->GetPanelView() : nullptr; }
    LinkLineView* Lines() const { return Panel()->linkLineView; }
    LetterView* Tile(int id) const { return Page()->GetLetterView(id); }
    engine::Vec2 At(int id) const {
        auto p = engine::UISystem::Of(*game->player).ScreenCentreOf(Tile(id)->GetNode());
        EXPECT_TRUE(p) << "tile " << id;
        return p.value_or(engine::Vec2{});
    }
    void Push(PointerPhase phase, engine::Vec2 at) { game->Touch(phase, at); }
    // These tests are about the board, not level 1's guide: it is closed as soon as it has shown (it comes
    // back after each found word while the teaching rule holds), and the board takes touches anywhere.
    void PutGuideAway() {
        Frames(2);
        ASSERT_TRUE(game->RunUntil([] {
            BasePage* guide = UIMgr::Inst->GetPage(UIType::NewbieGuide, true);
            if (guide && guide->IsOpening && !guide->IsPlaying && !guide->IsClosing())
                UIMgr::Inst->ClosePage(UIType::NewbieGuide);
            return UIMgr::Inst->InputEnabled() && !UIMgr::Inst->IsOpen(UIType::NewbieGuide);
        }));
    }
    // A press on `from`, a drag in steps to `to`, a release there.
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 8) {
        PutGuideAway();
        game->Swipe(from, to, steps);
    }
    void Drag(const int (&run)[2]) { Drag(At(run[0]), At(run[1])); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) game->Frame();
    }
    size_t SelectedCount() const {
        return static_cast<size_t>(std::count_if(Page()->LetterViews().begin(), Page()->LetterViews().end(),
                                                 [](const LetterView* t) { return t->IsSelect(); }));
    }
    // The answer lines' names as they are laid out: rows top to bottom, each left to right.
    std::vector<std::string> AnswerOrder() const {
        auto* ui = dynamic_cast<MainPlayUI*>(Page()->BaseUI);
        std::vector<engine::Node*> lines;
        for (size_t i = 0; ui && i < ui->WordGroupGo->ChildCount(); ++i) {
            engine::Node* n = ui->WordGroupGo->Child(i);
            if (n->ActiveSelf() && n->Name().rfind("Word_", 0) == 0) lines.push_back(n);
        }
        std::sort(lines.begin(), lines.end(), [](engine::Node* a, engine::Node* b) {
            const auto pa = a->GetComponent<engine::RectTransform>()->anchoredPosition();
            const auto pb = b->GetComponent<engine::RectTransform>()->anchoredPosition();
            return pa.y != pb.y ? pa.y > pb.y : pa.x < pb.x;
        });
        std::vector<std::string> out;
        for (engine::Node* n : lines) out.push_back(n->Name().substr(5));
        return out;
    }
    SideView* Side() const { return Page()->GetSideView(); }
    static bool Shown(const UIButton* button) { return button->GetNode()->ActiveSelf(); }
    static bool Shown(const engine::Node* node) { return node && node->ActiveSelf(); }
    std::vector<std::string> SavedAnswers() const {
        return DataMgr::Inst->MainPlayDataMgr->RestoreData().Config->answers;
    }

    std::unique_ptr<InProcessGame> game;
    std::vector<T> judged;
    std::vector<std::string> words;
};

TEST_F(MainPlayScreenTest, ADragDrawsTheRunTheLineAndTheWordThenFindsTheAnswer) {
    // Half-way down column 4 the run holds three tiles, pressed, with the drag line and the floating word.
    Push(PointerPhase::Down, At(4));
    for (int i = 1; i <= 4; ++i) Push(PointerPhase::Move, engine::Vec2::Lerp(At(4), At(204), i / 4.0f));
    EXPECT_TRUE(Panel()->IsSelecting());
    EXPECT_EQ(Panel()->ConnectableCells().size(), 3u);
    EXPECT_EQ(SelectedCount(), 3u);
    EXPECT_TRUE(Tile(204)->IsSelect());
    ASSERT_NE(Lines()->CurrentMoveLine(), nullptr);
    EXPECT_EQ(Panel()->wordLinkView->Text(), "SHI");
    // Backing up shrinks the run.
    Push(PointerPhase::Move, At(104));
    EXPECT_EQ(Panel()->ConnectableCells().size(), 2u);
    EXPECT_FALSE(Tile(204)->IsSelect());
    EXPECT_EQ(Panel()->wordLinkView->Text(), "SH");
    // On to the last letter and up: the answer is found and its line stays.
    for (int i = 1; i <= 4; ++i) Push(PointerPhase::Move, engine::Vec2::Lerp(At(104), At(404), i / 4.0f));
    Push(PointerPhase::Up, At(404));
    ASSERT_EQ(judged.size(), 1u);
    EXPECT_EQ(judged[0], T::Answer);
    EXPECT_EQ(words[0], "SHINE");
    EXPECT_FALSE(Panel()->IsSelecting());
    EXPECT_EQ(Lines()->CurrentMoveLine(), nullptr);
    EXPECT_EQ(Lines()->FoundLines().size(), 1u);
    EXPECT_EQ(SelectedCount(), 0u);
    for (int id : {4, 104, 204, 304, 404}) EXPECT_TRUE(Tile(id)->IsFind()) << id;
    EXPECT_FALSE(Tile(3)->IsFind());
}

TEST_F(MainPlayScreenTest, ARunOverNoWordIsJudgedAndDrawnAsACancel) {
    Push(PointerPhase::Down, At(0));
    for (int i = 1; i <= 4; ++i) Push(PointerPhase::Move, engine::Vec2::Lerp(At(0), At(3), i / 4.0f));
    ASSERT_EQ(Panel()->ConnectableCells().size(), 4u);
    const std::string spelled = Panel()->wordLinkView->Text();
    Push(PointerPhase::Up, At(3));
    ASSERT_EQ(judged.size(), 1u);
    EXPECT_EQ(judged[0], T::Error);
    EXPECT_EQ(words[0], spelled);
    // No line is kept, no tile stays pressed or marked, and the word shakes and fades away.
    EXPECT_EQ(Lines()->CurrentMoveLine(), nullptr);
    EXPECT_TRUE(Lines()->FoundLines().empty());
    EXPECT_EQ(SelectedCount(), 0u);
    for (int id : {0, 1, 2, 3}) EXPECT_FALSE(Tile(id)->IsFind()) << id;
    Frames(6);
    EXPECT_NE(Panel()->wordLinkView->GetNode()->LocalRotationZ(), 0.0f);
    Frames(30);
    EXPECT_EQ(Panel()->wordLinkView->Alpha(), 0.0f);
    EXPECT_FALSE(Page()->NeedGameEnd());
}

TEST_F(MainPlayScreenTest, ADragSnapsToEightDirectionsAndCountsTilesToTheNearestHalf) {
    PanelView* panel = Panel();
    panel->UpdateAngleList(1, 1);  // square tiles
    for (auto [angle, snapped] : {std::pair{22.f, 0.f}, {23.f, 45.f}, {89.f, 90.f}, {-100.f, 270.f}, {-30.f, 315.f}})
        EXPECT_FLOAT_EQ(panel->AdjustAngle(angle), snapped) << angle;

    const engine::Vec3 a = Tile(0)->GetNode()->Position(), b = Tile(1)->GetNode()->Position();
    const engine::Vec3 step = b - a;  // one tile to the right, in world units
    std::vector<LetterView*> run;
    engine::Vec3 end;
    for (auto [cells, tiles] : {std::pair{2.4f, 3u}, {2.6f, 4u}, {0.4f, 1u}}) {
        run.clear();
        panel->GetConnectableCellList(Tile(0), a + step * cells, run, end);
        EXPECT_EQ(run.size(), tiles) << cells;
    }
    // A diagonal that leaves the board keeps the tiles up to the edge and ends its line on the last one.
    const engine::Vec3 down = Tile(100)->GetNode()->Position() - a;
    run.clear();
    panel->GetConnectableCellList(Tile(3), Tile(3)->GetNode()->Position() + (step + down) * 3, run, end);
    ASSERT_EQ(run.size(), 2u);
    EXPECT_EQ(run.back(), Tile(104));
    EXPECT_NEAR(end.x, Tile(104)->GetNode()->Position().x, 1e-3f);
    EXPECT_NEAR(end.y, Tile(104)->GetNode()->Position().y, 1e-3f);
}

TEST_F(MainPlayScreenTest, APressOnlyCountsOnATileEnlargedByAFifth) {
    LetterView* tile = Tile(202);
    const engine::Vec3 centre = tile->GetNode()->Position();
    const float side = (Tile(203)->GetNode()->Position() - centre).x;
    for (auto [offset, inside] : {std::pair{0.55f, true}, {0.65f, false}}) {
        EXPECT_EQ(tile->CheckInRect(centre + engine::Vec3{side * offset, 0, 0}, false, true), inside) << offset;
        EXPECT_EQ(tile->CheckInRect(centre + engine::Vec3{0, side * offset, 0}, false, true), inside) << offset;
    }
}

TEST_F(MainPlayScreenTest, APageOpeningMidDragEndsTheSelectionCleanly) {
    Push(PointerPhase::Down, At(4));
    for (int i = 1; i <= 4; ++i) Push(PointerPhase::Move, engine::Vec2::Lerp(At(4), At(304), i / 4.0f));
    ASSERT_TRUE(Panel()->IsSelecting());
    UIMgr::Inst->OpenPage(UIType::ExtraInfo);
    Frames(2);
    // The run went to the rules as an empty one: nothing is found, nothing stays drawn or pressed.
    EXPECT_FALSE(Panel()->IsSelecting());
    EXPECT_EQ(Lines()->CurrentMoveLine(), nullptr);
    EXPECT_EQ(SelectedCount(), 0u);
    ASSERT_EQ(judged.size(), 1u);
    EXPECT_EQ(judged[0], T::None);
    // The finger goes on and lifts: nothing more happens.
    Push(PointerPhase::Move, At(404));
    Push(PointerPhase::Up, At(404));
    EXPECT_EQ(judged.size(), 1u);
    EXPECT_FALSE(Tile(4)->IsFind());

    UIMgr::Inst->ClosePage(UIType::ExtraInfo);
    ASSERT_TRUE(game->RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::ExtraInfo) && UIMgr::Inst->InputEnabled(); }));
    Frames(10);
    Drag(Shine);
    EXPECT_EQ(judged.back(), T::Answer);
}

TEST_F(MainPlayScreenTest, TheAKeyDropsARunningDrag) {
    Push(PointerPhase::Down, At(2));
    for (int i = 1; i <= 4; ++i) Push(PointerPhase::Move, engine::Vec2::Lerp(At(2), At(402), i / 4.0f));
    game->player->Input().PushKey(engine::Key::A);
    game->Frame();
    EXPECT_FALSE(Panel()->IsSelecting());
    EXPECT_EQ(SelectedCount(), 0u);
    ASSERT_EQ(judged.size(), 1u);
    EXPECT_EQ(judged[0], T::None);
    Push(PointerPhase::Up, At(402));
    EXPECT_EQ(judged.size(), 1u);
    // With no drag running the key does nothing.
    game->player->Input().PushKey(engine::Key::A);
    game->Frame();
    EXPECT_EQ(judged.size(), 1u);
}

TEST_F(MainPlayScreenTest, LevelOneKeepsItsTeachingOrderAcrossAResume) {
    const std::vector<std::string> teaching = SavedAnswers();
    ASSERT_EQ(teaching, (std::vector<std::string>{"SHINE", "SPARK", "GLORY", "RAY"}));
    const std::vector<std::string> shown = AnswerOrder();
    ASSERT_EQ(shown.size(), 4u);
    Drag(Shine);
    ASSERT_EQ(judged.back(), T::Answer);
    Frames(60);

    // The game quits; a second process on the same save: the equal-length answers keep their order and
    // their places.
    game->player->SendQuit();
    const std::string dir = game->dir;
    game->ownsDir = false;
    judged.clear();
    Boot(dir);
    EXPECT_EQ(SavedAnswers(), teaching);
    EXPECT_EQ(AnswerOrder(), shown);
    EXPECT_TRUE(Tile(4)->IsFind());
    EXPECT_EQ(Lines()->FoundLines().size(), 1u);
    // The teaching rule asks for the next answers in that order; the level ends with the last one.
    Drag(Spark);
    Drag(Glory);
    Drag(Ray);
    EXPECT_EQ(judged, (std::vector<T>{T::Answer, T::Answer, T::Answer}));
    EXPECT_TRUE(game->RunUntil([] { return UIMgr::Inst->IsOpen(UIType::MainPlayFinish); }, 600));
    game.reset();
    std::filesystem::remove_all(dir);
}

TEST_F(MainPlayScreenTest, ThePropsShowFromTheirLevelsWithTheirStockOrPrice) {
    struct Case {
        int level;
        bool hint, shuffle, firework;
    };
    for (const Case c : {Case{1, false, false, false}, Case{2, false, true, false}, Case{5, true, true, false},
                         Case{20, true, true, true}}) {
        DataMgr::Inst->MainPlayDataMgr->StageData.SetLevel(c.level);
        Side()->Prepare();
        EXPECT_EQ(Shown(Side()->hintUIButton), c.hint) << c.level;
        EXPECT_EQ(Shown(Side()->shuffleUIButton), c.shuffle) << c.level;
        EXPECT_EQ(Shown(Side()->fireworkUIButton), c.firework) << c.level;
        EXPECT_TRUE(Shown(Side()->dicUIButton)) << c.level;     // an English board
        EXPECT_FALSE(Shown(Side()->extraUIButton)) << c.level;  // until the extra-word guide was seen
    }
    auto* hint = Side()->hintUIButton->GetNode()->GetComponent<PropsItem>();
    auto* shuffle = Side()->shuffleUIButton->GetNode()->GetComponent<PropsItem>();
    auto* firework = Side()->fireworkUIButton->GetNode()->GetComponent<PropsItem>();
    // A new player holds none: Hint and Firework show their price, the Shuffle nothing.
    EXPECT_TRUE(Shown(hint->coins));
    EXPECT_FALSE(Shown(hint->redDot));
    EXPECT_EQ(hint->coinCount->text, "200");
    EXPECT_EQ(firework->coinCount->text, "500");
    EXPECT_FALSE(Shown(shuffle->coins));
    EXPECT_FALSE(Shown(shuffle->redDot));
    // Three in stock: the count instead of the price.
    DataMgr::Inst->PropsDataMgr->AddBasicPropCount(PropsType::Hint, 3);
    Messager::Dispatch<PropsType>(MessageCmd::UpdateBasicPropsView, PropsType::Hint);
    EXPECT_TRUE(Shown(hint->redDot));
    EXPECT_EQ(hint->redCount->text, "3");
    EXPECT_FALSE(Shown(hint->coins));
}

// Hint and Firework from stock: each uses one and marks answers not yet found or hinted (one for the Hint);
// with none left to mark both only say so and keep their stock.
TEST_F(MainPlayScreenTest, HintAndFireworkMarkAnswersLeftAndSaySoWhenNoneIs) {
    PropsDataMgr* props = DataMgr::Inst->PropsDataMgr.get();
    const GridData& grid = DataMgr::Inst->MainPlayDataMgr->GridData;
    props->AddBasicPropCount(PropsType::Hint, 2);
    props->AddBasicPropCount(PropsType::Firework, 2);
    const size_t answers = grid.GetNoHintNoFindWordData().size();
    ASSERT_GT(answers, 1u);

    Messager::Dispatch(MessageCmd::ClickHint);
    Frames(30);
    EXPECT_EQ(props->HintCount(), 1);
    EXPECT_EQ(grid.GetNoHintNoFindWordData().size(), answers - 1);

    Messager::Dispatch(MessageCmd::ClickFirework);
    Frames(120);
    EXPECT_EQ(props->FireworkCount(), 1);
    const size_t left = grid.GetNoHintNoFindWordData().size();
    EXPECT_LT(left, answers - 1);
    for (int i = 0; i < 4 && !grid.GetNoHintNoFindWordData().empty(); ++i) {
        props->AddBasicPropCount(PropsType::Hint, 1);
        Messager::Dispatch(MessageCmd::ClickHint);
        Frames(30);
    }
    ASSERT_TRUE(grid.GetNoHintNoFindWordData().empty());

    const int hints = props->HintCount(), fireworks = props->FireworkCount();
    for (MessageCmd click : {MessageCmd::ClickHint, MessageCmd::ClickFirework}) {
        Messager::Dispatch(click);
        Frames(2);
        EXPECT_EQ(InProcessGame::ToastText(), "You can't use this right now.");
    }
    EXPECT_EQ(props->HintCount(), hints);
    EXPECT_EQ(props->FireworkCount(), fireworks);
}

TEST_F(MainPlayScreenTest, TheJarFillsTowardsTenAndCountsToNinetyNine) {
    ExtraItem* jar = Side()->GetExtraItem();
    ASSERT_NE(jar, nullptr);
    CommonDataMgr* common = DataMgr::Inst->CommonDataMgr.get();
    common->UpdateHasShowExtraGuide(true);
    Side()->Prepare();
    EXPECT_TRUE(Shown(Side()->extraUIButton));
    for (auto [count, fill, text] : {std::tuple{7, 0.7f, "7"}, {10, 1.f, "10"}, {150, 1.f, "99"}, {0, 0.f, "0"}}) {
        common->SetExtraCollectCount(count);
        jar->ForceFresh();
        EXPECT_FLOAT_EQ(jar->progress->fillAmount, fill) << count;
        EXPECT_EQ(jar->countText->text, text) << count;
    }
    // A count of nothing given reads the stored one.
    common->SetExtraCollectCount(4);
    jar->UpdateExtraRed(0);
    EXPECT_EQ(jar->countText->text, "4");
}

TEST_F(MainPlayScreenTest, TheBarSpreadsItsButtonsOverTheBoardsWidth) {
    Side()->leftLayoutGroup->padding.left = 20;
    Side()->rightLayoutGroup->padding.right = 30;
    Side()->extraUIButton->GetNode()->GetComponent<engine::RectTransform>()->SetSizeWithCurrentAnchors(
        engine::RectTransform::Axis::Horizontal, 150);
    Side()->UpdateLayout(1000);
    EXPECT_FLOAT_EQ(Side()->leftLayoutGroup->spacing, 50);
    EXPECT_FLOAT_EQ(Side()->rightLayoutGroup->spacing, 50);
}

TEST_F(MainPlayScreenTest, TheShuffleButtonRestsWhileTheBoardTurns) {
    DataMgr::Inst->MainPlayDataMgr->StageData.SetLevel(2);
    Side()->Prepare();
    Side()->OnClickShuffle();
    Frames(1);
    EXPECT_FALSE(Side()->shuffleUIButton->Enabled());
    Frames(60);  // 1 s on
    EXPECT_FALSE(Side()->shuffleUIButton->Enabled());
    Frames(5);
    EXPECT_TRUE(Side()->shuffleUIButton->Enabled());
}

// A tile's line, font box and effect scale follow its side: 0.652174 of it up to 138, 0.75 and 0.575 from
// 240 on, linear between; the touch square is as wide as the line and the letter's box as the font.
TEST_F(MainPlayScreenTest, ATilesLineAndFontFollowItsSide) {
    struct Case {
        float size, line, font, effect;
    } cases[] = {{100, 65.2174f, 65.2174f, 0.72464f},
                 {138, 90, 90, 1},
                 {189, 132.505f, 115.968f, 1.28853f},
                 {240, 180, 138, 1.53333f},
                 {300, 225, 172.5f, 1.91667f}};
    LetterView* tile = Tile(4);
    for (const Case& c : cases) {
        tile->GenerateAllSize(c.size);
        EXPECT_NEAR(tile->LineSize(), c.line, 0.01f) << c.size;
        EXPECT_NEAR(tile->FontSize(), c.font, 0.01f) << c.size;
        EXPECT_NEAR(tile->effectScale, c.effect, 1e-4f) << c.size;
        EXPECT_NEAR(tile->touchRect->sizeDelta().x, c.line, 0.01f) << c.size;
        EXPECT_NEAR(tile->letterText->rectTransform()->sizeDelta().y, c.font, 0.01f) << c.size;
    }
}

// Letters fly to the boxes of their word line; an index outside the word lands on its first or last box,
// and every box lies at the height of the first one.
TEST_F(MainPlayScreenTest, AWordLineAnswersItsEndBoxesForIndicesOutsideTheWord) {
    for (const char* word : {"SHINE", "RAY"}) {
        WordView* line = Page()->WordViewOf(DataMgr::Inst->MainPlayDataMgr->GetAnswerByWord(word));
        ASSERT_NE(line, nullptr) << word;
        const int last = static_cast<int>(std::string(word).size()) - 1;
        EXPECT_EQ(line->GetWordPosition(-3), line->GetWordPosition(0)) << word;
        EXPECT_EQ(line->GetWordPosition(99), line->GetWordPosition(last)) << word;
        EXPECT_NE(line->GetWordPosition(0), line->GetWordPosition(last)) << word;
        for (int i = 1; i <= last; ++i) {
            EXPECT_FLOAT_EQ(line->GetWordPosition(i).y, line->GetWordPosition(0).y) << word << i;
            EXPECT_GT(line->GetWordPosition(i).x, line->GetWordPosition(i - 1).x) << word << i;
        }
    }
}

// The line layer: a new found line swells to 1.1 of the tile's line size at 0.2 s and is back to it at
// 0.4 s; hint dots stack above found lines and the drag line above both; Clear empties the layer but for
// the guide's line, which stays as it was.
TEST_F(MainPlayScreenTest, TheLineLayerPulsesStacksAndKeepsTheGuideLineOnClear) {
    LinkLineView* layer = Lines();
    const float size = Tile(4)->LineSize();
    Drag(Shine);
    ASSERT_EQ(layer->FoundLines().size(), 1u);
    LineView* found = layer->FoundLines()[0];
    float widest = 0;
    int widestAt = 0;
    for (int frame = 1; frame <= 30; ++frame) {
        game->Frame();
        if (found->LineWidth() > widest) {
            widest = found->LineWidth();
            widestAt = frame;
        }
    }
    EXPECT_NEAR(widest, size * 1.1f, size * 0.002f);
    EXPECT_NEAR(widestAt, 12, 1);  // 0.2 s
    EXPECT_FLOAT_EQ(found->LineWidth(), size);

    layer->AddHint("SPARK", Tile(2), {1, 0, 0, 1}, false);
    layer->BeginDown(Tile(1), 1);
    auto order = [](const LineView* l) { return l->GetNode()->SiblingIndex(); };
    ASSERT_NE(layer->HintLine("SPARK"), nullptr);
    ASSERT_NE(layer->CurrentMoveLine(), nullptr);
    layer->UpdateLineLayer();
    EXPECT_LT(order(found), order(layer->HintLine("SPARK")));
    EXPECT_LT(order(layer->HintLine("SPARK")), order(layer->CurrentMoveLine()));

    layer->HighLightTrue(Tile(1), Tile(401), 5000);
    LineView* guide = layer->GuideLine();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(order(guide), 0);
    EXPECT_FLOAT_EQ(guide->LineWidth(), size * LinkLineView::HighScale);
    for (bool shown : {true, false}) {
        if (!shown) layer->HighLightFalse();
        layer->Clear();
        EXPECT_EQ(layer->GuideLine(), guide);
        EXPECT_EQ(guide->GetNode()->ActiveSelf(), shown);
        EXPECT_TRUE(layer->FoundLines().empty());
        EXPECT_EQ(layer->HintCount(), 0u);
        EXPECT_EQ(layer->CurrentMoveLine(), nullptr);
    }
}

// The dictionary button shows only while the game speaks English; preparing it looks and changes nothing,
// the next entry follows the language.
// Every level title of every language in the level's banner, on both phone heights: a long title widens
// the banner (keeping clear of the screen's sides) rather than shrinking its letters; a short one leaves the
// banner as its template draws it.
TEST_F(MainPlayScreenTest, ALongLevelTitleWidensItsBannerAndStaysReadable) {
    auto* ui = dynamic_cast<MainPlayUI*>(Page()->BaseUI);
    ASSERT_TRUE(ui && ui->LeveTitleText && ui->TitleBgGo);
    engine::Text* title = ui->LeveTitleText;
    const float full = title->fontSize;
    const float templateWidth = ui->TitleBgGo->GetComponent<engine::RectTransform>()->rect().width;
    for (const int height : {1920, 2340}) {
        game->player->SetScreenSize(1080, height);
        game->Frame();
        int titles = 0;
        for (const char* lang : {"en-US", "es", "id", "pt", "ru"}) {
            auto text = engine::Files::ReadAll(std::string(WS_SOURCE_DIR) + "/assets/Local/Locale/" + lang + ".json");
            ASSERT_TRUE(text) << lang;
            const engine::Json table = engine::Json::parse(*text);
            for (const auto& [key, value] : table.items()) {
                if (key.rfind("Theme_", 0) != 0 || !value.is_string()) continue;
                ++titles;
                const std::string name = value.get<std::string>();
                Page()->ShowLevelTitle(name);
                game->Frame();
                title->ForceMeshUpdate();
                const engine::Rect banner = test::ScreenRectOf(*game->player, ui->TitleBgGo);
                const std::string where = std::string(lang) + " \"" + name + "\" at " + std::to_string(height);
                // Readable: within a tenth of the template's size.
                EXPECT_GE(title->fontSizeUsed(), full * 0.9f) << where;
                EXPECT_GE(banner.xMin(), MainPlayPage::TitleMargin - 0.5f) << where;
                EXPECT_LE(banner.xMax(), 1080 - MainPlayPage::TitleMargin + 0.5f) << where;
                EXPECT_GE(banner.width, templateWidth - 0.5f) << where;
                EXPECT_EQ(title->textInfo().lines.size(), 1u) << where;
            }
        }
        EXPECT_GT(titles, 400);
    }
    // A short title again: the banner is back to its template's width.
    Page()->ShowLevelTitle("Light");
    game->Frame();
    EXPECT_FLOAT_EQ(ui->TitleBgGo->GetComponent<engine::RectTransform>()->rect().width, templateWidth);
    EXPECT_FLOAT_EQ(title->fontSizeUsed(), full);
}

TEST_F(MainPlayScreenTest, TheDictionaryButtonShowsOnlyInEnglish) {
    auto* dic = Side()->dicUIButton->GetNode()->GetComponent<DicItem>();
    ASSERT_NE(dic, nullptr);
    EXPECT_TRUE(Shown(Side()->dicUIButton));
    for (const char* lang : {"es", "en-US"}) {
        const bool english = std::string(lang) == "en-US";
        DataMgr::Inst->SettingsDataMgr->SetCurLanguageCode(lang);
        const bool before = Shown(Side()->dicUIButton);
        dic->Prepare();
        EXPECT_EQ(Shown(Side()->dicUIButton), before) << lang;
        EXPECT_EQ(dic->IsUnlock(), english) << lang;
        dic->Enter();
        EXPECT_EQ(Shown(Side()->dicUIButton), english) << lang;
    }
}

// The extra-words dialog over the level: the level's extra words as chips, newest first, wrapped into rows
// that fit the list (a word wider than the list alone in its row); the jar's count towards 10 and the claim
// of 10 coins for every full set, the rest staying in the jar.
TEST_F(MainPlayScreenTest, TheExtraWordsDialogListsNewestFirstWrapsAndPaysForFullSets) {
    const std::string wide(40, 'W');
    DataMgr::Inst->MainPlayDataMgr->RestoreData().ExtraProgress = {"HER",  "HIS",  "SIGN", wide,    "RAYS", "SHIN",
                                                                   "PARK", "SPAR", "ORE",  "GLOSS", "HONE", "SHY"};
    struct Case {
        int jar;
        int offer;
        const char* progress;
        bool claimable;
        int paid, left;
    } cases[] = {{9, 10, "9/10", false, 0, 9}, {25, 20, "25/10", true, 20, 5}, {10, 10, "10/10", true, 10, 0}};
    for (const Case& c : cases) {
        CommonHandler::DoUpdateExtraCollectCount(c.jar);
        const int coins = StoreRoot::Inst->Props->CoinNum;
        UIMgr::Inst->OpenPage(UIType::ExtraInfo);
        ASSERT_TRUE(game->RunUntil([] { return InProcessGame::Shown(UIType::ExtraInfo); }, 120));
        auto* page = UIMgr::Inst->GetPage<ExtraInfoPage>(UIType::ExtraInfo, true);
        auto* ui = dynamic_cast<ExtraInfoUI*>(page->BaseUI);
        ASSERT_NE(ui, nullptr);

        const auto& saved = DataMgr::Inst->MainPlayDataMgr->RestoreData().ExtraProgress;
        ASSERT_EQ(page->Items().size(), saved.size());
        for (size_t i = 0; i < saved.size(); ++i)
            EXPECT_EQ(page->Items()[i]->GetText()->text, saved[saved.size() - 1 - i]) << i;
        const float room = page->Row(0)->Parent()->GetComponent<engine::RectTransform>()->rect().width;
        for (size_t r = 0; r < page->RowCount(); ++r) {
            engine::Node* row = page->Row(r);
            float width = 0;
            size_t chips = 0;
            for (ExtraInfoItem* item : page->Items()) {
                if (item->GetNode()->Parent() != row) continue;
                width += item->GetNode()->GetComponent<engine::RectTransform>()->rect().width;
                ++chips;
            }
            ASSERT_GT(chips, 0u) << r;
            if (chips > 1) {
                EXPECT_LE(width, room) << r;
            }
        }
        auto rowOf = [&](const std::string& w) {
            for (ExtraInfoItem* item : page->Items()) {
                if (item->GetText()->text == w) return item->GetNode()->Parent();
            }
            return static_cast<engine::Node*>(nullptr);
        };
        // Each word sits inside its chip, clear of the chip's rounded ends.
        for (ExtraInfoItem* item : page->Items()) {
            const engine::Rect chip = item->GetNode()->GetComponent<engine::RectTransform>()->rect();
            const float clear = (chip.width - item->GetText()->textInfo().width) / 2;
            EXPECT_GE(clear, chip.height * 0.3f) << item->GetText()->text;
        }
        EXPECT_NE(rowOf(wide), rowOf("SIGN")) << "the word after the wide one starts a row";
        EXPECT_NE(rowOf(wide), rowOf("RAYS"));

        EXPECT_EQ(ui->CountText->text, "\xC3\x97" + std::to_string(c.offer)) << c.jar;
        EXPECT_EQ(ui->ProgressTextText->text, c.progress) << c.jar;
        EXPECT_EQ(ui->ClaimBtnUIButton->interactable, c.claimable) << c.jar;
        if (c.claimable) {
            page->OnClickClaimBtn();
            EXPECT_TRUE(page->IsClaiming());
            EXPECT_EQ(StoreRoot::Inst->Props->CoinNum, coins + c.paid) << c.jar;
            EXPECT_EQ(DataMgr::Inst->CommonDataMgr->ExtraCollectCount(), c.left) << c.jar;
            ASSERT_TRUE(game->RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::ExtraInfo); }, 300)) << c.jar;
        } else {
            UIMgr::Inst->ClosePage(UIType::ExtraInfo);
            game->Run(0.5f);
            EXPECT_EQ(DataMgr::Inst->CommonDataMgr->ExtraCollectCount(), c.left);
        }
        game->Run(0.3f);
    }
}

// The interstitial's loading dialog asks for the ad half a second after its 0.3 s entrance, about 0.8 s
// after it opened, and closes itself as it asks.
TEST_F(MainPlayScreenTest, TheInterstitialDialogAsksForTheAdAboutPointEightSecondsAfterOpening) {
    std::vector<AdShowType> reports;
    UIMgr::Inst->OpenPage(UIType::LoadingInter,
                          std::make_shared<LoadingInterArg>([&](AdShowType t) { reports.push_back(t); }, "level_end"));
    auto* page = UIMgr::Inst->GetPage<LoadingInterPage>(UIType::LoadingInter, true);
    ASSERT_NE(page, nullptr);
    int frames = 0;
    while (!page->HasRequested() && frames < 120) {
        game->Frame();
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0f, 0.8f, 2.5f / 60);
    EXPECT_TRUE(page->IsClosing() || !UIMgr::Inst->IsOpen(UIType::LoadingInter));
    game->Run(1);
    EXPECT_FALSE(UIMgr::Inst->IsOpen(UIType::LoadingInter));
}

// The floating word grows away for a found word and shakes away for anything else.
TEST_F(MainPlayScreenTest, TheFloatingWordGrowsForAFindAndShakesOtherwise) {
    WordLinkView* label = Panel()->wordLinkView;
    struct Case {
        T result;
        bool grows;
    } cases[] = {{T::Answer, true}, {T::Extra, true}, {T::RepeatAnswer, false}, {T::Error, false}};
    for (const Case& c : cases) {
        label->UpdateDisplayText("SHI", {1, 0, 0, 1});
        label->ClearAllSelect(c.result);
        Frames(6);  // 0.1 s
        engine::Node* node = label->canvasGroup->GetNode();
        // It grows from its resting size, which the band under the answers sets.
        EXPECT_EQ(node->LocalScale().x > 1.2f * label->RestScale(), c.grows) << static_cast<int>(c.result);
        EXPECT_EQ(std::abs(node->LocalRotationZ()) > 5, !c.grows) << static_cast<int>(c.result);
        Frames(30);
        EXPECT_NEAR(label->canvasGroup->alpha, 0, 1e-4f) << static_cast<int>(c.result);
        EXPECT_NEAR(node->LocalRotationZ(), 0, 1e-3f) << static_cast<int>(c.result);
    }
}

// Longest first; answers of one length keep their saved order even where a plain sort would shuffle them
// (more than a handful of equal keys).
TEST(AnswerOrder, SortsLongestFirstAndKeepsTheSavedOrderOfEqualLengths) {
    std::vector<std::string> words;
    for (int i = 0; i < 40; ++i) words.push_back(std::string(i % 3 ? "OAK" : "TREES") + char('A' + i));
    std::vector<std::string> expected;
    for (const auto& w : words)
        if (w.size() == 6) expected.push_back(w);
    for (const auto& w : words)
        if (w.size() == 4) expected.push_back(w);
    MainPlayPage::SortAnswers(words);
    EXPECT_EQ(words, expected);
    MainPlayPage::SortAnswers(words);  // a second build sorts the saved list again
    EXPECT_EQ(words, expected);
}

}  // namespace
}  // namespace game
