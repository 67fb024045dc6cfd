// The journey map's show in the whole game, booted in process on the shipped data inside a week, on fixed
// frame times: the step back from a finished node (the chest opening and its rewards flying, the puppy leaving,
// the path, the next node's unlock and the puppy showing up there), the week's first visit (the slide down the
// map and the bark), the ordinary visit's reveal, and the input the show holds, however it ends. Times are
// read on the show's own sequence. WS_SHOT_DIR, when set, receives pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/GameMgr.h"
#include "core/LocaleMgr.h"
#include "core/Messager.h"
#include "core/config/ConfJourneyChest.h"
#include "core/config/ConfJourneyMap.h"
#include "core/data/DataMgr.h"
#include "core/sound/SoundMgr.h"
#include "core/store/StoreRoot.h"
#include "e2e/InProcessGame.h"
#include "e2e/JourneyWeekSave.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/anim/SkeletonView.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollView.h"
#include "journey/JourneyDataMgr.h"
#include "journey/JourneyDefine.h"
#include "journey/pages/JourneyPage.h"
#include "journey/views/JourneyCellView.h"
#include "journey/views/JourneyPath.h"
#include "meta/pages/HomeNavigationPage.h"
#include "meta/pages/TopPage.h"
#include "ui/bindings/JourneyUI.h"
#include "ui/effects/CoinFly2Pfx.h"
#include "ui/effects/HintFlyPfx.h"
#include "ui/effects/PfxMgr.h"
#include "ui/framework/UILayer.h"
#include "ui/shell/UIMgr.h"
#include "ui/widgets/ChatBarItem.h"

namespace game {
namespace {

using test::InProcessGame;

constexpr const char* kTab = "Canvas/PlayOverlay2/HomeNavigationUI/Content/Bar/JourneyBtnItem";
constexpr const char* kHomeTab = "Canvas/PlayOverlay2/HomeNavigationUI/Content/Bar/HomeBtnItem";
// Half a frame and a little: "just before" and "just after" a moment of the show.
constexpr float kEps = 0.02f;

JourneyDataMgr& Journey() {
    return *DataMgr::Inst->JourneyDataMgr;
}
JourneyPage* Map() {
    return UIMgr::Inst ? UIMgr::Inst->GetPage<JourneyPage>(UIType::Journey, true) : nullptr;
}
int PlayedSoFar(const std::string& sound) {
    const auto clips = engine::AudioSystem::Null()->PlayedClips();
    return static_cast<int>(std::count(clips.begin(), clips.end(), "Local/Sound/" + sound + ".wav"));
}
template <class T>
bool InEffectLayer() {
    engine::Node* layer = PfxMgr::LayerNode(UILayer::Effect);
    return layer && layer->GetComponentInChildren<T>() != nullptr;
}
float JourneyDisappearTime() {
    const engine::SkeletonClip* clip =
        Map()->Puppy()->GetSkeletonData()->FindAnimation(JourneyDefine::JourneyDisappear);
    return clip ? clip->duration : 0;
}
std::string PuppyPlays() {
    engine::TrackEntry* e = Map()->Puppy()->AnimationState().GetCurrent(0);
    return e ? e->AnimationName() : std::string();
}
// The path pieces leaving a node, from its cell.
const JourneyPathGroup* PathsOf(const JourneyNodeView* node) {
    auto* cell =
        node && node->GetNode()->Parent() ? node->GetNode()->Parent()->GetComponent<JourneyCellView>() : nullptr;
    if (!cell) return nullptr;
    for (size_t j = 0; j < cell->nodes.size() && j < cell->pathGroup.size(); ++j)
        if (cell->nodes[j] == node) return &cell->pathGroup[j];
    return nullptr;
}
bool Active(const engine::Node* node) {
    return node && node->ActiveInHierarchy();
}

class JourneyMapShowE2E : public ::testing::Test {
protected:
    // A returning player past main level 19 in the journey group, on a Friday inside the week, sounds on;
    // `edit` sets the journey's progress in this week's save (none: the week is new to the save).
    void Boot(const std::function<void(StoreRoot&)>& edit = nullptr) {
        game.reset();
        game = std::make_unique<InProcessGame>(test::JourneyFriday());
        ASSERT_TRUE(game->ReachHome([&](StoreRoot& root) {
            test::MakeJourneyPlayer(root);
            root.Props->CoinNum = 500;
            if (!edit) return;
            test::PutJourneyInWeekOf(*root.Journey, test::JourneyFriday());
            root.Journey->IsFirstJourneyInThisWeek = false;
            edit(root);
        }));
        ASSERT_TRUE(Journey().IsOpen);
        GameMgr::Inst->SoundMgr->SwitchSound(true);
        hintsArrived = std::make_shared<int>(0);
        Messager::Add(MessageCmd::JourneyHintCollect, Action<>([n = hintsArrived] { ++*n; }));
    }
    // The journey tab, until the map's show has begun.
    void OpenMap() {
        held = UIMgr::Inst->InputFlagCount();
        before.clear();
        for (const char* sound : {"ChestOpen", "ResultProgress", "JourneyPuppyMove", "JourneySlideDown", "DurodBark"})
            before[sound] = PlayedSoFar(sound);
        ASSERT_TRUE(game->Click(game->player->GetScene().FindActive(kTab))) << "the bar's journey tab";
        ASSERT_TRUE(
            game->RunUntil([] { return Map() && Map()->IsOpening && Map()->IsPlaying && Map()->InSequence(); }, 120))
            << "the map's show begins";
        show = Map()->InSequence();
    }
    float At() const { return show->Elapsed(); }
    // Times the sound played since the tab was tapped.
    int Played(const std::string& sound) {
        if (!before.count(sound)) before[sound] = PlayedSoFar(sound);
        return PlayedSoFar(sound) - before[sound];
    }
    // Frames until the show's own time reaches `t`; the global input counter never goes below 0 on the way.
    void RunTo(float t) {
        for (int i = 0; i < 1200 && show->IsActive() && At() < t; ++i) {
            game->Frame();
            ASSERT_GE(UIMgr::Inst->InputFlagCount(), 0) << "at " << At();
        }
    }
    // The show over: the map takes taps again and the counter is where it was before the tab.
    void ExpectShowOverAndInputBack() {
        ASSERT_TRUE(game->RunUntil([] { return !Map()->IsPlaying; }, 600));
        EXPECT_FALSE(Map()->InputHandedOver());
        EXPECT_TRUE(Map()->InputActive) << "the map's own blocker is off";
        EXPECT_EQ(Map()->HeldInputCount(), 0);
        // The tab's own button lock (0.1 s) has long run out.
        EXPECT_EQ(UIMgr::Inst->InputFlagCount(), held);
        EXPECT_TRUE(UIMgr::Inst->InputEnabled());
        auto* top = UIMgr::Inst->GetPage<TopPage>(UIType::Top, true);
        auto* bar = UIMgr::Inst->GetPage<HomeNavigationPage>(UIType::HomeNavigation, true);
        if (top) {
            EXPECT_TRUE(top->CanClick());
        }
        if (bar) {
            EXPECT_TRUE(bar->CanClick());
        }
    }
    void Shot(const std::string& name) {
        if (const char* dir = std::getenv("WS_SHOT_DIR")) game->Screenshot(std::string(dir) + "/show-" + name + ".png");
    }

    std::unique_ptr<InProcessGame> game;
    engine::SequencePtr show;
    std::shared_ptr<int> hintsArrived;
    std::map<std::string, int> before;
    int held = 0;
};

// Back from node L (LevelIndex L + 1, DisplayedLevel L), the moments of the show on its own clock.
struct FinishCase {
    int level;
    bool chest;
    bool hints;
    bool next;  // a node after it to walk to
};

TEST_F(JourneyMapShowE2E, TheStepBackFromAFinishedNodePlaysItsMomentsInOrder) {
    const FinishCase cases[] = {
        {5, true, false, true},   // coins only
        {10, true, true, true},   // coins and a hint
        {4, false, false, true},  // a plain node
        {50, true, true, false},  // the last node: its chest only
    };
    for (const FinishCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Boot([&](StoreRoot& root) {
            root.Journey->LevelIndex = c.level + 1;
            root.Journey->DisplayedLevel = c.level;
        });
        const ConfJourneyMap* row = ConfJourneyMap::Get(c.level);
        const ConfJourneyChest* chest = row && row->ChestID > 0 ? ConfJourneyChest::Get(row->ChestID) : nullptr;
        ASSERT_EQ(chest != nullptr, c.chest);
        ASSERT_EQ(chest && chest->Hint > 0, c.hints);
        OpenMap();
        JourneyPage* map = Map();
        EXPECT_EQ(Journey().DisplayedLevel(), c.level + 1) << "advanced while the show was built";
        JourneyNodeView* finished = map->GetJourneyNode(c.level);
        JourneyNodeView* next = map->GetJourneyNode(c.level + 1);
        ASSERT_TRUE(finished);
        ASSERT_EQ(next != nullptr, c.next);
        EXPECT_FALSE(Active(map->IdleFX())) << "the idle effect waits for the unlock";

        // The chest opens once the content has faded in; the coins fly 0.8 s later.
        const float fade = JourneyPage::ContentFadeTime;
        float progressAt = fade;
        if (c.chest) {
            RunTo(fade - kEps);
            EXPECT_EQ(Played("ChestOpen"), 0);
            RunTo(fade + kEps);
            EXPECT_EQ(Played("ChestOpen"), 1);
            auto* look = finished->chests[static_cast<size_t>(finished->ChestIndex())];
            EXPECT_TRUE(look->GetComponent<engine::ClipAnimation>()->IsPlaying()) << "the open clip plays";
            const float coinsAt = fade + JourneyNodeView::ChestOpenTime;
            RunTo(coinsAt - kEps);
            EXPECT_FALSE(InEffectLayer<CoinFly2Pfx>());
            RunTo(coinsAt + kEps);
            EXPECT_TRUE(InEffectLayer<CoinFly2Pfx>()) << "the coins fly";
            Shot("coins-" + std::to_string(c.level));
            if (c.hints) {
                const float hintAt = coinsAt + JourneyNodeView::HintFlyWait;
                RunTo(hintAt - kEps);
                EXPECT_FALSE(InEffectLayer<HintFlyPfx>());
                RunTo(hintAt + kEps);
                EXPECT_TRUE(InEffectLayer<HintFlyPfx>()) << "the hints fly to the Play button";
                progressAt = hintAt + JourneyNodeView::HintFlyTime;
            } else {
                progressAt = coinsAt + JourneyNodeView::CoinsOnlyWait;
            }
        }

        // Once the home page's hide and the tab's short lock are over, other pages take taps; the map does not.
        auto othersTakeTaps = [&] {
            EXPECT_TRUE(map->IsPlaying);
            EXPECT_FALSE(map->InputActive) << "the map blocks itself while it plays";
            EXPECT_TRUE(UIMgr::Inst->InputEnabled()) << "other pages take taps meanwhile";
        };
        if (c.next) {
            // The puppy jumps off, the path fills, the next node pops and unlocks, the puppy shows up there.
            // The walked colour runs the rest of the finished node's way out in the step's 0.6666667 s.
            const JourneyPathGroup* way = PathsOf(finished);
            ASSERT_TRUE(way && !way->paths.empty());
            const JourneyPath* last = way->paths.back();
            const float percent = way->Percent(way->paths.size() - 1);
            RunTo(progressAt - kEps);
            EXPECT_EQ(Played("ResultProgress"), 0);
            EXPECT_NEAR(last->bgEnable->fillAmount, percent, 1e-4f) << "walked up to the node in progress";
            // Then on along the next node's way up to its in-progress fill.
            const JourneyPathGroup* onward = PathsOf(next);
            ASSERT_TRUE(onward);
            for (const JourneyPath* piece : onward->paths) EXPECT_FLOAT_EQ(piece->bgEnable->fillAmount, 0);
            RunTo(progressAt + kEps);
            EXPECT_EQ(Played("ResultProgress"), 1);
            EXPECT_EQ(PuppyPlays(), JourneyDefine::JourneyDisappear);
            EXPECT_TRUE(map->Puppy()->GetNode()->IsChildOf(finished->GetNode()));
            EXPECT_NE(map->Puppy()->sprite, nullptr) << "the puppy jumps off the node it finished";
            // The jump ends with the puppy gone from the finished node, well before the next node pops.
            const float goneAt = progressAt + JourneyDisappearTime();
            RunTo(goneAt - 0.15f);
            EXPECT_NE(map->Puppy()->sprite, nullptr) << "still jumping";
            RunTo(goneAt + kEps);
            EXPECT_EQ(map->Puppy()->sprite, nullptr) << "hidden at the end of its jump";
            EXPECT_TRUE(map->Puppy()->CurrentFrame().empty());
            const float popAt = progressAt + JourneyPage::StepPathTime;
            const float unlockAt = popAt + JourneyNodeView::UnlockHalfTime;
            RunTo(popAt + kEps);
            EXPECT_FLOAT_EQ(last->bgEnable->fillAmount, 1.0f) << "walked whole by the time the next node pops";
            for (size_t i = 0; i < onward->paths.size(); ++i)
                EXPECT_NEAR(onward->paths[i]->bgEnable->fillAmount, onward->Percent(i), 1e-4f) << i;
            othersTakeTaps();
            EXPECT_GT(next->root->LocalScale().x, 1.0f) << "the next node pops";
            EXPECT_TRUE(Active(next->bgDisable->GetNode())) << "still locked";
            RunTo(unlockAt - kEps);
            EXPECT_TRUE(Active(next->bgDisable->GetNode()));
            RunTo(unlockAt + kEps);
            EXPECT_FALSE(Active(next->bgDisable->GetNode()));
            EXPECT_FALSE(Active(next->lockIcon));
            EXPECT_TRUE(Active(next->bgEnable->GetNode()));
            EXPECT_LT(next->bgEnable->color.a, 1.0f) << "the reached look fades in";
            EXPECT_TRUE(map->UnlockFx()->isPlaying());
            EXPECT_TRUE(Active(map->IdleFX()));
            EXPECT_TRUE(map->IdleFX()->IsChildOf(next->GetNode()));
            Shot("unlock-" + std::to_string(c.level));
            const float appearAt = unlockAt + JourneyNodeView::UnlockHalfTime;
            RunTo(appearAt - kEps);
            EXPECT_EQ(Played("JourneyPuppyMove"), 0);
            RunTo(appearAt + kEps);
            EXPECT_EQ(Played("JourneyPuppyMove"), 1);
            EXPECT_FLOAT_EQ(next->root->LocalScale().x, 1.0f);
            EXPECT_FLOAT_EQ(next->bgEnable->color.a, 1.0f);
            EXPECT_TRUE(map->Puppy()->GetNode()->IsChildOf(next->GetNode()));
            EXPECT_EQ(PuppyPlays(), JourneyDefine::JourneyAppear);
            Shot("puppy-" + std::to_string(c.level));
            const float redrawAt = appearAt + JourneyNodeView::PuppyAppearTime;
            RunTo(redrawAt - kEps);
            EXPECT_EQ(map->NodeDataList()[static_cast<size_t>(c.level)].state, JourneyNodeStateType::Locked);
            RunTo(redrawAt + kEps);
            EXPECT_EQ(map->NodeDataList()[static_cast<size_t>(c.level)].state, JourneyNodeStateType::InProgress);
        } else {
            RunTo(progressAt + kEps);
            othersTakeTaps();
            for (const JourneyNodeData& node : map->NodeDataList())
                EXPECT_EQ(node.state, JourneyNodeStateType::Finished) << node.id;
            EXPECT_EQ(Played("ResultProgress"), 0) << "no path to walk";
            EXPECT_EQ(Played("JourneyPuppyMove"), 0);
        }
        EXPECT_EQ(map->NodeDataList()[static_cast<size_t>(c.level - 1)].state, JourneyNodeStateType::Finished);
        ExpectShowOverAndInputBack();
        EXPECT_EQ(Played("ChestOpen"), c.chest ? 1 : 0);
        // One pulse of the Play button per hint icon that came in, none without hints.
        EXPECT_EQ(map->HintPulseCount(), *hintsArrived);
        EXPECT_EQ(*hintsArrived > 0, c.hints);
        EXPECT_EQ(Journey().DisplayedLevel(), c.level + 1);
        game.reset();
    }
}

TEST_F(JourneyMapShowE2E, TheWeeksFirstVisitSlidesDownToLevelOneAndThePuppyBarks) {
    Boot();  // a week new to the save
    ASSERT_TRUE(Journey().IsFirstJourneyInThisWeek());
    OpenMap();
    JourneyPage* map = Map();
    engine::RecyclingScrollView* scroller = map->Scroller();
    EXPECT_FALSE(Journey().IsFirstJourneyInThisWeek()) << "cleared by this visit";
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 0) << "the map starts at its top";
    const float slideAt = JourneyPage::ContentFadeTime + JourneyPage::FirstEnterWait;
    RunTo(slideAt - kEps);
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), 0);
    EXPECT_EQ(Played("JourneySlideDown"), 0);
    RunTo(slideAt + kEps);
    EXPECT_EQ(Played("JourneySlideDown"), 1);
    RunTo(slideAt + JourneyPage::SlideDownTime / 2);
    EXPECT_GT(scroller->ScrollPosition(), 0);
    EXPECT_LT(scroller->ScrollPosition(), scroller->ScrollSize());
    Shot("first-visit-slide");
    const float barkAt = slideAt + JourneyPage::SlideDownTime;
    RunTo(barkAt - kEps);
    EXPECT_LT(scroller->ScrollPosition(), scroller->ScrollSize());
    RunTo(barkAt + kEps);
    EXPECT_FLOAT_EQ(scroller->ScrollPosition(), scroller->ScrollSize()) << "level 1 at the bottom after 2.5 s";
    EXPECT_TRUE(map->GetJourneyNode(1));
    EXPECT_EQ(PuppyPlays(), JourneyDefine::JourneyCry);
    ExpectShowOverAndInputBack();

    // The bark's sound comes 0.66 s into the cry (the show is over by then: the cry's own clock counts); the
    // small bubble greets the week for 2 s.
    engine::TrackEntry* cry = map->Puppy()->AnimationState().GetCurrent(0);
    ASSERT_TRUE(cry);
    ASSERT_EQ(cry->AnimationName(), JourneyDefine::JourneyCry);
    ASSERT_TRUE(game->RunUntil([&] { return cry->TrackTime() >= JourneyPage::BarkEventTime - kEps; }, 120));
    EXPECT_EQ(map->BarkCount(), 0);
    EXPECT_EQ(Played("DurodBark"), 0);
    ASSERT_TRUE(game->RunUntil([&] { return cry->TrackTime() >= JourneyPage::BarkEventTime + kEps; }, 10));
    EXPECT_EQ(map->BarkCount(), 1);
    EXPECT_EQ(Played("DurodBark"), 1);
    ASSERT_TRUE(map->SmallBubble()->IsShown());
    EXPECT_EQ(map->SmallBubble()->Text(), LocaleMgr::TranslateFromLocaleKey("Journey_NewJourney_Content"));
    Shot("first-visit-bark");
    game->Run(2.5f);
    EXPECT_FALSE(map->SmallBubble()->IsShown()) << "gone after its 2 s";
    EXPECT_EQ(PuppyPlays(), JourneyDefine::JourneyIdle) << "the idle follows the cry";
    EXPECT_EQ(map->BarkCount(), 1) << "the bark key was for that play only";

    // The next visit that week is an ordinary one.
    ASSERT_TRUE(game->Click(game->player->GetScene().FindActive(kHomeTab)));
    ASSERT_TRUE(game->RunUntil([] { return InProcessGame::Shown(UIType::Home) && UIMgr::Inst->InputEnabled(); }, 300));
    OpenMap();
    auto* ui = dynamic_cast<JourneyUI*>(Map()->BaseUI);
    EXPECT_FALSE(Active(ui->ScrollerGo)) << "the path reveal's map waits for the fade";
    ExpectShowOverAndInputBack();
    EXPECT_EQ(map->BarkCount(), 1);
}

TEST_F(JourneyMapShowE2E, AnOrdinaryVisitShowsTheMapAfterTheFadeThenRevealsThePath) {
    Boot([](StoreRoot& root) {
        root.Journey->LevelIndex = 8;
        root.Journey->DisplayedLevel = 8;
    });
    OpenMap();
    JourneyPage* map = Map();
    auto* ui = dynamic_cast<JourneyUI*>(map->BaseUI);
    EXPECT_FALSE(map->IsFinishLevel());
    RunTo(JourneyPage::ContentFadeTime - kEps);
    EXPECT_FALSE(Active(ui->ScrollerGo));
    RunTo(JourneyPage::ContentFadeTime + kEps);
    EXPECT_TRUE(Active(ui->ScrollerGo));
    RunTo(JourneyPage::ContentFadeTime + JourneyPage::PathRevealTime / 2);
    Shot("reveal");
    // The Play button comes in last, after the reveal.
    const float playAt = JourneyPage::ContentFadeTime + JourneyPage::PathRevealTime;
    RunTo(playAt - kEps);
    EXPECT_FLOAT_EQ(ui->PlayBtnWrapperCanvasGroup->alpha, 0);
    RunTo(playAt + JourneyPage::PlayButtonPopTime - kEps);
    EXPECT_GT(ui->PlayBtnWrapperCanvasGroup->alpha, 0.5f);
    EXPECT_GT(ui->PlayBtnWrapperGo->LocalScale().x, 1.0f) << "a little big, then settling";
    ExpectShowOverAndInputBack();
    EXPECT_FLOAT_EQ(ui->PlayBtnWrapperCanvasGroup->alpha, 1);
    EXPECT_FLOAT_EQ(ui->PlayBtnWrapperGo->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(show->Elapsed(), show->Duration());
    EXPECT_NEAR(show->Duration(), playAt + 2 * JourneyPage::PlayButtonPopTime, 1e-4f);
}

// However the show ends, the input the page base took for it is given back once.
TEST_F(JourneyMapShowE2E, TheInputHeldForTheShowComesBackHoweverItEnds) {
    enum class End { Completed, ClosedEarly, Killed };
    const struct {
        const char* name;
        int level;  // LevelIndex; DisplayedLevel one less for a finish return
        bool finish;
        End end;
    } cases[] = {
        {"an ordinary visit", 8, false, End::Completed},
        {"a finish return", 11, true, End::Completed},
        {"an ordinary visit closed early", 8, false, End::ClosedEarly},
        {"a finish return closed early", 11, true, End::ClosedEarly},
        {"a finish return killed", 11, true, End::Killed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Boot([&](StoreRoot& root) {
            root.Journey->LevelIndex = c.level;
            root.Journey->DisplayedLevel = c.finish ? c.level - 1 : c.level;
        });
        OpenMap();
        RunTo(1.0f);
        ASSERT_TRUE(Map()->IsPlaying);
        EXPECT_TRUE(Map()->InputHandedOver());
        auto* top = UIMgr::Inst->GetPage<TopPage>(UIType::Top, true);
        auto* bar = UIMgr::Inst->GetPage<HomeNavigationPage>(UIType::HomeNavigation, true);
        if (top) {
            EXPECT_FALSE(top->CanClick()) << "the top bar ignores taps during the show";
        }
        if (bar) {
            EXPECT_FALSE(bar->CanClick()) << "so does the bottom bar";
        }
        if (c.end == End::ClosedEarly) {
            UIMgr::Inst->ClosePage(UIType::Journey);
            ASSERT_TRUE(game->RunUntil([] { return !UIMgr::Inst->IsOpen(UIType::Journey); }, 120));
            EXPECT_FALSE(Map()->IsPlaying);
            EXPECT_FALSE(Map()->InputHandedOver());
            EXPECT_EQ(Map()->HeldInputCount(), 0);
            EXPECT_EQ(UIMgr::Inst->InputFlagCount(), held);
            EXPECT_TRUE(UIMgr::Inst->InputEnabled());
            // Opened again, it plays a whole show and gives it all back.
            UIMgr::Inst->OpenPage(UIType::Journey);
            ASSERT_TRUE(game->RunUntil([] { return Map()->IsOpening && Map()->IsPlaying; }, 60));
            show = Map()->InSequence();
            ExpectShowOverAndInputBack();
        } else if (c.end == End::Killed) {
            show->Kill();
            EXPECT_FALSE(Map()->IsPlaying);
            ExpectShowOverAndInputBack();
        } else {
            ExpectShowOverAndInputBack();
        }
        for (int i = 0; i < 30; ++i) {
            game->Frame();
            ASSERT_GE(UIMgr::Inst->InputFlagCount(), 0);
        }
        EXPECT_EQ(UIMgr::Inst->InputFlagCount(), held);
        game.reset();
    }
}

}  // namespace
}  // namespace game
