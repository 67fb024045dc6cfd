// A new player's first level with its guide, booted in process and touched as a finger would: the guide
// names each teaching word in turn, lifts its tiles above the backdrop and shows the drag with a hand; a
// drag over the named word through the guide finds it, and the guide comes back for the next word until its
// last step has been shown.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Messager.h"
#include "core/data/DataMgr.h"
#include "e2e/InProcessGame.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "meta/pages/NewbieGuidePage.h"
#include "play/main/MainPlayDataMgr.h"
#include "play/main/MainPlayPage.h"
#include "play/main/SelectResult.h"
#include "play/views/LetterView.h"
#include "play/views/LinkLineView.h"
#include "play/views/PanelView.h"
#include "play/views/WordLinkView.h"
#include "ui/bindings/NewbieGuideUI.h"
#include "ui/framework/LangText.h"
#include "ui/shell/UIMgr.h"

namespace game {
namespace {

using test::InProcessGame;
using T = SelectBoxResultType;
using engine::PointerPhase;

// Level 1's teaching words, first and last tile: SHINE, SPARK, GLORY down columns 4, 2 and 1, then RAY.
struct Word {
    const char* text;
    int first, last;
};
constexpr Word Teaching[] = {{"SHINE", 4, 404}, {"SPARK", 2, 402}, {"GLORY", 1, 401}, {"RAY", 100, 300}};

class NewbieGuideE2ETest : public ::testing::Test {
protected:
    void SetUp() override { Boot(); }

    void Boot(const std::string& saveDir = "", int height = 1920) {
        game.reset();
        game = std::make_unique<InProcessGame>(engine::DateTime::FromParts(2026, 4, 10, 10, 0, 0), nullptr, saveDir);
        game->player->SetScreenSize(1080, height);
        Messager::Add(MessageCmd::OnDealSelectFinish,
                      Action<SelectResult>([this](const SelectResult& r) { judged.push_back(r.SelectType); }));
    }

    MainPlayPage* Page() const {
        return UIMgr::Inst ? UIMgr::Inst->GetPage<MainPlayPage>(UIType::MainPlay, true) : nullptr;
    }
    NewbieGuidePage* Guide() const {
        return UIMgr::Inst ? UIMgr::Inst->GetPage<NewbieGuidePage>(UIType::NewbieGuide, true) : nullptr;
    }
    // The guide is on screen, done animating, and the board takes touches.
    bool GuideReady() const {
        NewbieGuidePage* guide = Guide();
        return guide && guide->IsOpening && !guide->IsPlaying && UIMgr::Inst->InputEnabled() && Page() &&
               Page()->GetPanelView()->CanTouch();
    }
    bool WaitGuide() {
        return game->RunUntil([this] { return GuideReady(); }, 900);
    }
    LetterView* Tile(int id) const { return Page()->GetLetterView(id); }
    engine::Vec2 At(int id) const {
        auto p = engine::UISystem::Of(*game->player).ScreenCentreOf(Tile(id)->GetNode());
        EXPECT_TRUE(p) << "tile " << id;
        return p.value_or(engine::Vec2{});
    }
    void Push(PointerPhase phase, engine::Vec2 at) { game->Touch(phase, at); }
    void Drag(int from, int to) { game->Swipe(At(from), At(to)); }
    std::string Bubble() const {
        NewbieGuideUI* ui = Guide()->UI();
        LangText* text = NewbieGuidePage::IsLastGuide(Guide()->Step()) ? ui->GotItTextText : ui->NormalTextText;
        return text ? text->text : std::string();
    }
    // A tile lifted above the guide's backdrop draws in its own canvas, sorted over the guide's.
    bool Lifted(int id) const {
        auto* canvas = Tile(id)->GetNode()->GetComponent<engine::Canvas>();
        const int guideOrder = Guide()->BaseUI->Canvas->sortingOrder;
        return canvas && canvas->overrideSorting && canvas->sortingOrder > guideOrder;
    }
    // The floating word over the board draws over the guide's dim layer too, as the lifted tiles do.
    bool LabelLifted() const {
        auto* canvas = Page()->GetPanelView()->wordLinkView->GetNode()->GetComponent<engine::Canvas>();
        return canvas && canvas->overrideSorting && canvas->sortingOrder > Guide()->BaseUI->Canvas->sortingOrder;
    }
    // The puppy panel's top edge, in world units.
    float PanelTop() const {
        engine::RectTransform* panel = Guide()->UI()->PuppyPanelTrans;
        const engine::Rect r = panel->rect();
        return panel->GetNode()->TransformPoint({r.center().x, r.yMax()}).y;
    }
    // What the player sees of the guide's puppy panel: the shown puppy and its bubble.
    std::vector<engine::Image*> PanelPictures() const {
        NewbieGuideUI* ui = Guide()->UI();
        engine::Node* puppy = NewbieGuidePage::IsLastGuide(Guide()->Step()) ? ui->GotItPuppyGo : ui->NormalPuppyGo;
        std::vector<engine::Image*> images;
        puppy->GetComponentsInChildren(images);
        return images;
    }
    engine::Vec3 HandAt() const { return Guide()->UI()->HandGo->Position(); }
    bool HandShown() const { return Guide()->UI()->HandGo->ActiveInHierarchy(); }

    std::unique_ptr<InProcessGame> game;
    std::vector<T> judged;
};

TEST_F(NewbieGuideE2ETest, TheGuideNamesEachTeachingWordAndClosesOnceItIsFound) {
    ASSERT_TRUE(WaitGuide());
    for (int step = 0; step < 3; ++step) {
        const Word& word = Teaching[step];
        SCOPED_TRACE(word.text);
        ASSERT_EQ(Guide()->Step(), step);
        EXPECT_NE(Bubble().find(word.text), std::string::npos) << Bubble();
        EXPECT_TRUE(Guide()->UI()->NormalPuppyGo->ActiveSelf());
        EXPECT_FALSE(Guide()->UI()->GotItBtnGo->ActiveSelf());
        EXPECT_TRUE(Lifted(word.first));
        EXPECT_TRUE(Lifted(word.last));
        EXPECT_FALSE(Lifted(Teaching[step + 1].first));
        EXPECT_TRUE(LabelLifted());
        // The word starts in the top row: the puppy speaks from below it, clear of its last letter.
        EXPECT_LT(PanelTop(), Tile(word.last)->GetNode()->Position().y);
        // The hand starts on the first letter and moves towards the last.
        ASSERT_TRUE(HandShown());
        const engine::Vec3 start = HandAt();
        EXPECT_NEAR(start.y, Tile(word.first)->GetNode()->Position().y, 1.0f);
        game->Run(0.5f);
        const float toEnd = Tile(word.last)->GetNode()->Position().y - start.y;
        EXPECT_GT((HandAt().y - start.y) / toEnd, 0.15f);
        // The back key does not skip the lesson.
        game->KeyBack();
        EXPECT_TRUE(Guide()->IsOpening);

        // A drag over the named word through the guide finds it; the guide goes, the board comes down.
        judged.clear();
        Drag(word.first, word.last);
        ASSERT_EQ(judged, std::vector<T>{T::Answer});
        ASSERT_TRUE(game->RunUntil([this] { return !Guide()->IsOpening; }, 120));
        EXPECT_FALSE(Tile(word.first)->GetNode()->GetComponent<engine::Canvas>());
        EXPECT_FALSE(Page()->GetPanelView()->wordLinkView->GetNode()->GetComponent<engine::Canvas>());
        EXPECT_TRUE(Tile(word.first)->IsFind());
        ASSERT_TRUE(WaitGuide());
    }
    // The last step: a closing line naming the last word, a got-it button, nothing lifted, no hand.
    ASSERT_EQ(Guide()->Step(), 3);
    EXPECT_NE(Bubble().find("RAY"), std::string::npos) << Bubble();
    EXPECT_TRUE(Guide()->UI()->GotItPuppyGo->ActiveSelf());
    EXPECT_FALSE(Guide()->UI()->NormalPuppyGo->ActiveSelf());
    EXPECT_TRUE(Guide()->UI()->GotItBtnGo->ActiveSelf());
    EXPECT_TRUE(Guide()->LiftedTiles().empty());
    EXPECT_FALSE(HandShown());
    EXPECT_TRUE(DataMgr::Inst->MainPlayDataMgr->HasShowNewbieLast());
    ASSERT_TRUE(game->Click(Guide()->UI()->GotItBtnGo));
    ASSERT_TRUE(game->RunUntil([this] { return !Guide()->IsOpening && UIMgr::Inst->InputEnabled(); }, 120));

    // The last word on the free board ends the level; the guide does not come back.
    judged.clear();
    Drag(Teaching[3].first, Teaching[3].last);
    EXPECT_EQ(judged, std::vector<T>{T::Answer});
    EXPECT_TRUE(game->RunUntil([] { return UIMgr::Inst->IsOpen(UIType::MainPlayFinish); }, 600));
    EXPECT_FALSE(Guide()->IsOpening);
}

// At every step, on the short and the tall screen, the puppy and its bubble stand on the screen and clear of
// every tile of the board, the named word's and the others alike.
TEST_F(NewbieGuideE2ETest, ThePuppyAndItsBubbleStayClearOfEveryTileAtEveryStep) {
    for (const int height : {1920, 2340}) {
        SCOPED_TRACE("height " + std::to_string(height));
        Boot("", height);
        for (int step = 0; step <= 3; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            ASSERT_TRUE(WaitGuide());
            ASSERT_EQ(Guide()->Step(), step);
            const auto pictures = PanelPictures();
            ASSERT_GE(pictures.size(), 2u);
            for (engine::Image* picture : pictures) {
                const engine::Rect drawn = test::ScreenRectOf(*game->player, picture->GetNode());
                EXPECT_GE(drawn.yMin(), 0) << picture->GetNode()->Name();
                EXPECT_LE(drawn.yMax(), static_cast<float>(height)) << picture->GetNode()->Name();
                for (LetterView* tile : Page()->LetterViews())
                    EXPECT_FALSE(test::Overlap(drawn, test::ScreenRectOf(*game->player, tile->GetNode())))
                        << picture->GetNode()->Name() << " over " << tile->GetNode()->Name();
                // The last step's got-it button stays free to read and to tap.
                if (engine::Node* gotIt = Guide()->UI()->GotItBtnGo; gotIt->ActiveInHierarchy()) {
                    EXPECT_FALSE(test::Overlap(drawn, test::ScreenRectOf(*game->player, gotIt)))
                        << picture->GetNode()->Name() << " over the got-it button";
                }
            }
            if (step < 3) Drag(Teaching[step].first, Teaching[step].last);
        }
    }
}

TEST_F(NewbieGuideE2ETest, AMissStopsTheHandAndStartsItAgainFromTheFirstLetter) {
    ASSERT_TRUE(WaitGuide());
    judged.clear();
    // Only the lifted tiles take the press: a run over another answer finds nothing.
    Drag(Teaching[1].first, Teaching[1].last);
    EXPECT_TRUE(judged.empty());
    // Half the named word: a miss, and the demonstration starts over.
    Push(PointerPhase::Down, At(4));
    EXPECT_FALSE(Guide()->HandRunning());
    for (int i = 1; i <= 4; ++i) Push(PointerPhase::Move, engine::Vec2::Lerp(At(4), At(204), i / 4.0f));
    Push(PointerPhase::Up, At(204));
    ASSERT_EQ(judged, std::vector<T>{T::Error});
    EXPECT_TRUE(Guide()->HandRunning());
    EXPECT_NEAR(HandAt().y, Tile(4)->GetNode()->Position().y, 30.0f);
    EXPECT_TRUE(Guide()->IsOpening);
    EXPECT_FALSE(Guide()->NeedClose());
}

TEST_F(NewbieGuideE2ETest, ALevelOfThreeAnswersOrFewerNamesNoWordAndNoSampleWord) {
    ASSERT_TRUE(WaitGuide());
    UIMgr::Inst->ClosePage(UIType::NewbieGuide);
    ASSERT_TRUE(game->RunUntil([this] { return !Guide()->IsOpening && UIMgr::Inst->InputEnabled(); }, 120));
    DataMgr::Inst->MainPlayDataMgr->RestoreData().Config->answers.resize(3);
    UIMgr::Inst->OpenPage(UIType::NewbieGuide);
    ASSERT_TRUE(WaitGuide());
    EXPECT_EQ(Bubble(), "");
}

TEST_F(NewbieGuideE2ETest, TheBackKeyClosesOnlyTheLastStep) {
    for (int step = 0; step < 3; ++step) {
        ASSERT_TRUE(WaitGuide());
        Drag(Teaching[step].first, Teaching[step].last);
    }
    ASSERT_TRUE(WaitGuide());
    ASSERT_EQ(Guide()->Step(), 3);
    game->KeyBack();
    ASSERT_TRUE(game->RunUntil([this] { return !Guide()->IsOpening && UIMgr::Inst->InputEnabled(); }, 120));
    // The level screen stays, and the guide does not come back before the last word ends the level.
    EXPECT_TRUE(UIMgr::Inst->IsOpen(UIType::MainPlay));
    game->Run(2);
    EXPECT_FALSE(Guide()->IsOpening);
}

TEST_F(NewbieGuideE2ETest, AResumedFirstLevelOpensTheGuideAtTheNextWord) {
    ASSERT_TRUE(WaitGuide());
    Drag(Teaching[0].first, Teaching[0].last);
    ASSERT_TRUE(WaitGuide());
    Drag(Teaching[1].first, Teaching[1].last);
    ASSERT_TRUE(game->RunUntil([this] { return !Guide()->IsOpening; }, 120));
    game->Run(1);

    // The game quits with two words found; the next start opens the guide on the third.
    game->player->SendQuit();
    const std::string dir = game->dir;
    game->ownsDir = false;
    Boot(dir);
    ASSERT_TRUE(WaitGuide());
    EXPECT_EQ(Guide()->Step(), 2);
    EXPECT_NE(Bubble().find("GLORY"), std::string::npos) << Bubble();
    EXPECT_TRUE(Lifted(Teaching[2].first));
    game.reset();
    std::filesystem::remove_all(dir);
}

// However the guide goes (here the page manager closes it mid-demonstration, as a page that is not the
// guide's own close would), the demonstration's drag line and the tiles it selected go with it.
TEST_F(NewbieGuideE2ETest, ClosingTheGuideMidDemonstrationLeavesNoLineOrSelectionOnTheBoard) {
    ASSERT_TRUE(WaitGuide());
    game->Run(0.5f);
    ASSERT_TRUE(Guide()->HandRunning());
    LinkLineView* lines = Page()->GetPanelView()->linkLineView;
    ASSERT_NE(lines->CurrentMoveLine(), nullptr);  // the hand's line, half drawn
    UIMgr::Inst->ClosePage(UIType::NewbieGuide, true, false);
    game->Run(0.5f);
    EXPECT_EQ(lines->CurrentMoveLine(), nullptr);
    for (LetterView* tile : Page()->LetterViews()) EXPECT_FALSE(tile->IsSelect()) << tile->GetNode()->Name();
    EXPECT_TRUE(lines->FoundLines().empty());
}

}  // namespace
}  // namespace game
