// The page tour: runs the real game headless, opens every registered page in turn where the player would see
// it (dialogs over the home screen, play screens over the background with the top bar) and writes a PNG of
// each, for every language and screen size.
//   pagetour [--out DIR] [--langs en-US,es,id,pt,ru] [--sizes 1080x1920,1080x2340] [--pages HomeUI,SettingsUI]
//   pagetour --template FILE --screenshot FILE.png [--lang CODE] [--size WxH]
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameMgr.h"
#include "core/LocaleMgr.h"
#include "core/Messager.h"
#include "core/bundles/ResMgr.h"
#include "core/data/ButterflyDataMgr.h"
#include "core/data/CommonDataMgr.h"
#include "core/data/DataMgr.h"
#include "core/data/SettingsDataMgr.h"
#include "core/store/ButterflyData.h"
#include "core/store/JourneyData.h"
#include "core/store/PlayData.h"
#include "core/store/RestoreData.h"
#include "core/store/SettingsData.h"
#include "core/store/StoreRoot.h"
#include "engine/anim/SkeletonView.h"
#include "engine/assets/SpriteAsset.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/host/Host.h"
#include "engine/io/Files.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Player.h"
#include "engine/loop/Routine.h"
#include "engine/object/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "game/GameApp.h"
#include "journey/JourneyDataMgr.h"
#include "journey/JourneyDefine.h"
#include "journey/JourneyHandler.h"
#include "journey/JourneyWordData.h"
#include "journey/pages/JourneyPage.h"
#include "journey/pages/JourneyPlayPage.h"
#include "meta/GuideHandler.h"
#include "meta/butterfly/ButterflyHandler.h"
#include "meta/butterfly/ButterflyPageArgs.h"
#include "meta/pages/BackgroundPage.h"
#include "meta/pages/ButterflyHatchGuidePage.h"
#include "meta/pages/ButterflyHatchesPage.h"
#include "meta/pages/ButterflySelectPage.h"
#include "meta/pages/FeedbackArg.h"
#include "meta/pages/HomeNavigationPage.h"
#include "meta/pages/LoadingVideoArg.h"
#include "meta/pages/PuppyDailyRewardPage.h"
#include "play/main/MainPlayDataMgr.h"
#include "play/main/MainPlayDefine.h"
#include "play/main/MainPlayFinishPage.h"
#include "play/main/MainPlayHandler.h"
#include "play/main/MainPlayPage.h"
#include "play/main/SelectInfo.h"
#include "play/views/LetterView.h"
#include "play/views/PanelView.h"
#include "tools/CommandLine.h"
#include "tools/pagetour/TourStage.h"
#include "ui/bindings/BackgroundUI.h"
#include "ui/bindings/MainPlayFinishUI.h"
#include "ui/framework/LangText.h"
#include "ui/framework/UIType.h"
#include "ui/shell/GamePage.h"
#include "ui/shell/UIMgr.h"
#include "ui/widgets/ChatBarItem.h"
#include "ui/widgets/ImageLocalize.h"
#include "ui/widgets/PuppyController.h"

namespace fs = std::filesystem;

namespace {

const char* const kUsage =
    "usage: pagetour [--out DIR] [--langs CODES] [--sizes SIZES] [--pages BINDINGS]\n"
    "       pagetour --template FILE --screenshot FILE.png [--lang CODE] [--size WxH]\n"
    "  Runs the game headless (a returning player at home) and opens every registered page in turn: dialogs\n"
    "  over the home screen, play screens over the background with the top bar, the loading page while the\n"
    "  game starts. Each page is shot once its show animation is over; the play screen also mid-drag\n"
    "  (<NN>_MainPlayUI_Drag.png). A second game per language and size plays a player at level 35 with three\n"
    "  butterflies (rated 1 to 3): the home entrance open and locked, the scene with them flying, and the\n"
    "  level-complete page's entrance after a played level (<NN>_HomeUI_ButterflyOpen.png and so on). A third\n"
    "  plays a player past level 19 inside a journey week: the journey tab's guide, the map on its first\n"
    "  visit, mid-week with a chest's rewards shown, and with the week done (<NN>_JourneyUI_AllCleared.png).\n"
    "  --out DIR        where the pictures go: DIR/<lang>/<W>x<H>/<NN>_<Binding>.png (default: tour)\n"
    "  --langs CODES    comma-separated language codes (default: en-US,es,id,pt,ru)\n"
    "  --sizes SIZES    comma-separated screen sizes in pixels (default: 1080x1920,1080x2340)\n"
    "  --pages NAMES    only these bindings (e.g. SettingsUI,HomeUI)\n"
    "  --template FILE  instead: one template file shown over the home background, shot to --screenshot\n"
    "  --data-dir DIR   the game's data folder (default: data/ beside the executable)\n";

std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string part;
    while (std::getline(in, part, ','))
        if (!part.empty()) out.push_back(part);
    return out;
}

// One run: a language at a screen size.
struct Run {
    std::string lang = "en-US";
    std::string out;              // folder of the pictures
    std::set<std::string> pages;  // bindings; empty: all
    std::string templateFile;     // preview mode
    std::string screenshot;       // preview mode
    bool butterflies = false;     // the butterfly player's game instead of the page-by-page tour
    bool journey = false;         // the journey player's game instead of the page-by-page tour
    bool failed = false;
};

bool Shoot(const std::string& file) {
    auto& shot = engine::GetHostServices().screenshot;
    return shot && shot(file);
}

class Tour : public engine::Component {
    ENGINE_COMPONENT(Tour)
public:
    Run* run = nullptr;
    void Start() override { StartRoutine(Go()); }

private:
    template <class F>
    engine::Routine Until(F done, float limit) {
        float waited = 0;
        while (!done() && waited < limit) {
            co_await engine::NextFrame();
            waited += 1 / 60.0f;
        }
    }
    engine::Routine Wait(float seconds) {
        engine::WaitSeconds w(seconds);
        co_await w;
    }

    game::UIMgr* Ui() const { return game::UIMgr::Inst; }
    game::BasePage* BasePageOf(const game::BaseUIType& type) const { return Ui()->GetPage(type, true); }

    // The player's language: stored, made current, and shown by every label and localised picture.
    void ApplyLanguage() {
        game::SettingsDataMgr().SetCurLanguageCode(run->lang);
        game::LocaleMgr::SetLanguageCode(run->lang);
        Localise();
    }
    void Localise() {
        game::LangText::RefreshAllLang(*GetScene());
        std::vector<game::ImageLocalize*> pictures;
        for (size_t i = 0; i < GetScene()->RootCount(); ++i)
            GetScene()->Root(i)->GetComponentsInChildren(pictures, true);
        for (auto* p : pictures) p->Load();
    }

    void Close(const game::BaseUIType& type) {
        if (Ui()->IsOpen(type)) Ui()->ClosePage(type, false, false);
    }
    void Open(const game::BaseUIType& type) {
        if (Ui()->IsOpen(type)) return;
        // The play screen opens the way the game starts a level, so it shows the player's real board.
        if (&type == &game::UIType::MainPlay)
            game::MainPlayHandler::StartGameMode();
        else if (&type == &game::UIType::GameDictionary)
            OpenDictionary();
        else {
            // The feedback dialog opens from a word of the dictionary, which lists the level's found answers.
            if (&type == &game::UIType::Feedback) FindFirstAnswers();
            Ui()->OpenPage(type, ArgFor(type));
        }
    }
    // The dictionary opens as the side bar's book opens it, once the player has found the level's first two
    // answers; it speaks English only, so in the other languages it stays closed (and is shot as such).
    void OpenDictionary() {
        if (!FindFirstAnswers()) return;
        game::DataMgr::Inst->Context().Dictionary->OpenDictionary("", false);
    }
    bool FindFirstAnswers() {
        auto* data = game::DataMgr::Inst;
        auto* main = data ? data->MainPlayDataMgr.get() : nullptr;
        if (!main || !main->RestoreData().Config) return false;
        const auto& answers = main->RestoreData().Config->answers;
        for (size_t i = 0; i < answers.size() && i < 2; ++i)
            if (std::find(main->GetFinishWord().begin(), main->GetFinishWord().end(), answers[i]) ==
                main->GetFinishWord().end())
                main->AddAnswerFinishWord(answers[i]);
        return true;
    }
    bool Shown(const game::BaseUIType& type) const {
        const game::BasePage* page = BasePageOf(type);
        return page && page->IsOpening && !page->IsPlaying;
    }
    // Once its show is over: the level-complete page's show is its whole entrance, up to the Next button.
    // The interstitial loading page closes itself half a second after it has shown, so it is shot at once.
    engine::Routine UntilShown(const game::BaseUIType& type) {
        if (&type == &game::UIType::LoadingInter) {
            co_await Until([&] { return Shown(type); }, 3);
            co_await Wait(0.2f);
            co_return;
        }
        co_await Wait(1.3f);
        co_await Until([&] { return Shown(type); }, 10);
    }

    // The decoration editor's butterfly tab as the game fills it, over the garden showing the same butterflies:
    // a collector who has chosen five to fly in the six slots, with two more to choose from, then a player with
    // nothing hatched. The save is put back after, and the garden closed, so that the pages after it see the
    // tour's own player.
    engine::Routine ShootSelect(int index, const std::string& binding) {
        auto* root = game::StoreRoot::Inst;
        if (!root || !root->Butterfly) co_return;
        game::ButterflyData& save = *root->Butterfly;
        // The scene page draws its random display anew once the last one is forgotten.
        auto forgetDisplay = [] {
            if (game::DataMgr::Inst && game::DataMgr::Inst->ButterflyDataMgr)
                game::DataMgr::Inst->ButterflyDataMgr->ClearTempButterFlyChooseIndex();
        };
        const auto hatched = save.ButterFlyHatchList;
        const auto ratings = save.ButterFlyStarRatings;
        const auto slots = save.ButterFlyChooseIndex;
        struct Shot {
            const char* suffix;
            std::vector<int> ids;
            std::map<int, int> slots;
        };
        const Shot shots[] = {
            {"_Butterflies", {0, 2, 4, 5, 7, 9, 10}, {{0, 7}, {1, 4}, {2, 0}, {3, -1}, {4, 2}, {5, 5}}},
            {"_Empty", {}, {}}};
        for (const Shot& shot : shots) {
            co_await CloseAsTheGameDoes(game::UIType::ButterflySelect);
            Close(game::UIType::Butterfly1);
            save.ButterFlyHatchList = shot.ids;
            save.ButterFlyChooseIndex = shot.slots;
            save.ButterFlyStarRatings.clear();
            for (size_t i = 0; i < shot.ids.size(); ++i)
                save.ButterFlyStarRatings[shot.ids[i]] = static_cast<int>(i % 3) + 1;
            forgetDisplay();
            Open(game::UIType::Butterfly1);
            co_await UntilShown(game::UIType::Butterfly1);
            Open(game::UIType::ButterflySelect);
            Localise();
            co_await UntilShown(game::UIType::ButterflySelect);
            auto* editor = Ui()->GetPage<game::ButterflySelectPage>(game::UIType::ButterflySelect, true);
            if (!editor) break;
            editor->OnClickTab(game::ButterFlySelectTab::ButterFly);
            co_await Wait(0.3f);
            if (!Shoot(FileFor(index, binding + shot.suffix))) run->failed = true;
        }
        co_await CloseAsTheGameDoes(game::UIType::ButterflySelect);
        Close(game::UIType::Butterfly1);
        save.ButterFlyHatchList = hatched;
        save.ButterFlyStarRatings = ratings;
        save.ButterFlyChooseIndex = slots;
        forgetDisplay();
    }

    // The play screen mid-drag: a press held on the first tile of the board's top row and the finger moved
    // over the next two, so the run's colour, the link line and the floating word show. The drag is then
    // dropped unjudged and the finger lifted.
    engine::Routine ShootDrag(int index, const std::string& binding) {
        auto* page = Ui()->GetPage<game::MainPlayPage>(game::UIType::MainPlay, true);
        game::PanelView* panel = page ? page->GetPanelView() : nullptr;
        auto& ui = engine::UISystem::Of(*GetPlayer());
        auto centre = [&](int id) -> std::optional<engine::Vec2> {
            game::LetterView* tile = page ? page->GetLetterView(id) : nullptr;
            return tile ? ui.ScreenCentreOf(tile->GetNode()) : std::nullopt;
        };
        const auto from = centre(0), to = centre(2);
        if (!panel || !from || !to) {
            engine::Log::Error("[PageTour] the play screen has no board to drag over");
            run->failed = true;
            co_return;
        }
        auto& input = GetPlayer()->Input();
        input.PushPointer(engine::PointerPhase::Down, *from);
        co_await engine::NextFrame();
        for (int i = 1; i <= 12; ++i) {
            input.PushPointer(engine::PointerPhase::Move, engine::Vec2::Lerp(*from, *to, static_cast<float>(i) / 12));
            co_await engine::NextFrame();
        }
        co_await Wait(0.4f);
        if (!panel->IsSelecting()) engine::Log::Error("[PageTour] the drag did not hold on the board");
        if (!Shoot(FileFor(index, binding + "_Drag"))) run->failed = true;
        panel->ClearLinkState();
        input.PushPointer(engine::PointerPhase::Up, *to);
        co_await engine::NextFrame();
    }
    // A puppy speaking: its line as the game shows it, once scaled in.
    engine::Routine ShootPuppy(int index, const std::string& binding, game::PuppyController* puppy, bool reward) {
        if (!puppy || !puppy->IsActive() || !puppy->chatBarItem) {
            engine::Log::Error("[PageTour] " + binding + " has no puppy to speak");
            run->failed = true;
            co_return;
        }
        if (!puppy->chatBarItem->IsShown()) {
            if (reward)
                puppy->ShowPuppyReward();
            else
                puppy->ShowPuppyTouch();
        }
        co_await Wait(0.9f);
        if (!Shoot(FileFor(index, binding + "_Puppy"))) run->failed = true;
    }
    // The puppy's reward dialog again, with a hint reward.
    engine::Routine ShootHintReward(int index, const std::string& binding) {
        Ui()->ClosePage(game::UIType::PuppyDailyReward, true, false);
        co_await Wait(0.2f);
        game::ConfPuppyDailyReward hint;
        hint.Hint = 2;
        Ui()->OpenPage(game::UIType::PuppyDailyReward, std::make_shared<game::PuppyDailyRewardArg>(hint));
        Localise();
        co_await UntilShown(game::UIType::PuppyDailyReward);
        if (!Shoot(FileFor(index, binding + "_Hint"))) run->failed = true;
    }
    // The hatching dialog's two outcomes over the garden, each from a tap as the player gives it: a new
    // butterfly as its label comes up, and a duplicate as its tokens show. The save is put back after.
    engine::Routine ShootHatches(int index, const std::string& binding) {
        using namespace game;
        if (!StoreRoot::Inst || !StoreRoot::Inst->Butterfly) co_return;
        ButterflyData& butterfly = *StoreRoot::Inst->Butterfly;
        const ButterflyData before = butterfly;
        auto hatch = [&](float wait, const std::string& name) -> engine::Routine {
            auto* page = Ui()->GetPage<ButterflyHatchesPage>(UIType::ButterflyHatches, true);
            if (!page || !page->IsOpening) co_return;
            page->OnClickHatch();
            co_await Wait(wait);
            if (!Shoot(FileFor(index, binding + name))) run->failed = true;
        };
        butterfly.UnhatchedChrysalisCount = 100;
        butterfly.ContinueHatchFailCount = 100;  // the pity rule: new
        co_await hatch(ButterflyHatchesPage::TimeDelayEnd0 + 0.25f, "_New");
        co_await CloseAsTheGameDoes(UIType::ButterflyHatches);
        co_await Wait(0.2f);
        butterfly.ButterFlyHatchList.clear();
        for (int id = 0; id < 12; ++id) {
            butterfly.ButterFlyHatchList.push_back(id);
            if (!butterfly.ButterFlyStarRatings.count(id)) butterfly.ButterFlyStarRatings[id] = 1;
        }
        butterfly.UnhatchedChrysalisCount = 100;
        Open(UIType::ButterflyHatches);
        Localise();
        co_await UntilShown(UIType::ButterflyHatches);
        co_await hatch(ButterflyHatchesPage::TimeDelayEnd2 + 0.5f, "_Exchange");
        co_await CloseAsTheGameDoes(UIType::ButterflyHatches);
        butterfly = before;
    }
    // The hatch guide where the game shows it: over the level-complete page of a player past level 31 whose
    // level just filled the butterfly entrance's bar, pointing at that entrance.
    engine::Routine ShootHatchGuide(int index, const std::string& binding) {
        using namespace game;
        MainPlayDataMgr* main = DataMgr::Inst ? DataMgr::Inst->MainPlayDataMgr.get() : nullptr;
        CommonDataMgr* common = DataMgr::Inst ? DataMgr::Inst->CommonDataMgr.get() : nullptr;
        if (!main || !common || !StoreRoot::Inst || !StoreRoot::Inst->Butterfly) co_return;
        ButterflyData& butterfly = *StoreRoot::Inst->Butterfly;
        const ButterflyData before = butterfly;
        const int level = main->StageData.LevelIndex();
        const GameScr screen = common->CurrentGameScr;
        const RestoreData record = PlayedRecord(*main, 35);
        Messager::Dispatch<int>(MessageCmd::MoveNextLevel, 36);
        butterfly.ButterFlyHatchList = {0, 4, 7};
        butterfly.ButterFlyStarRatings = {{0, 1}, {4, 2}, {7, 3}};
        butterfly.UnhatchedChrysalisCount = 11;
        butterfly.LevelChrysalisCount = 2;
        butterfly.IsShowHatchGuide = false;
        common->SetCurrentGameScr(GameScr::PlayFinish);
        Open(UIType::MainPlayFinish);
        Localise();
        co_await Until([this] { return Ui()->IsOpen(UIType::ButterflyHatchGuide); }, 8);
        co_await UntilShown(UIType::ButterflyHatchGuide);
        co_await Wait(0.3f);
        if (!Ui()->IsOpen(UIType::ButterflyHatchGuide)) engine::Log::Error("[PageTour] the hatch guide did not open");
        if (!Shoot(FileFor(index, binding))) run->failed = true;
        if (auto* guide = dynamic_cast<GamePage*>(BasePageOf(UIType::ButterflyHatchGuide)); guide && guide->IsOpening)
            guide->CloseUI();
        co_await Until([this] { return !Ui()->IsOpen(UIType::ButterflyHatchGuide); }, 3);
        Close(UIType::MainPlayFinish);
        co_await Wait(0.3f);
        butterfly = before;
        main->RestoreData() = record;
        main->StageData.SetLevel(level);
        Messager::Dispatch<int>(MessageCmd::MoveNextLevel, level);
        common->SetCurrentGameScr(screen);
    }
    // The record as a level's end leaves it, which the level-complete page reads (the chapter's name under its
    // title): the level just played in it, the player on the next. Answers the record it replaced.
    static game::RestoreData PlayedRecord(game::MainPlayDataMgr& main, int played) {
        game::RestoreData before = main.RestoreData();
        main.StageData.SetLevel(played);
        if (auto config = main.CheckAndGetLevelConfig(main.StageData))
            main.RestoreData().UpdateConfig(*config, played);
        else
            engine::Log::Error("[PageTour] level " + std::to_string(played) + " has no description");
        main.StageData.SetLevel(played + 1);
        return before;
    }
    // Another level than the tour's, built anew (not the tour's level resumed) as a player reaching it starts
    // it: what a level lays when it is built (boxes, props) is that level's. The tour's level comes back after.
    engine::Routine SwitchLevel(int to, bool back = false) {
        using namespace game;
        MainPlayDataMgr* main = DataMgr::Inst ? DataMgr::Inst->MainPlayDataMgr.get() : nullptr;
        if (!main) co_return;
        Close(UIType::MainPlay);
        co_await Wait(0.4f);
        // A player this far has the journey open and its guide seen, as a returning player's save has them.
        if (auto* journey = StoreRoot::Inst ? StoreRoot::Inst->Journey.get() : nullptr) {
            if (back) {
                journey->IsJourneyUnlock = _journeyAtTourLevel.first;
                journey->AlreadyShownNewbieGuide = _journeyAtTourLevel.second;
            } else {
                _journeyAtTourLevel = {journey->IsJourneyUnlock, journey->AlreadyShownNewbieGuide};
                if (to > JourneyDefine::JourneyUnlockLevel)
                    journey->IsJourneyUnlock = journey->AlreadyShownNewbieGuide = true;
            }
        }
        main->StageData.SetLevel(to);
        Messager::Dispatch<int>(MessageCmd::MoveNextLevel, to);
        main->IsGameEnd = true;
    }
    int TourLevel() const {
        auto* main = game::DataMgr::Inst ? game::DataMgr::Inst->MainPlayDataMgr.get() : nullptr;
        return main ? main->StageData.LevelIndex() : 0;
    }

    // The first extra words of the level found as a finger finds them, so the jar's page lists them.
    engine::Routine FindExtraWords(size_t count) {
        using namespace game;
        MainPlayDataMgr* main = DataMgr::Inst ? DataMgr::Inst->MainPlayDataMgr.get() : nullptr;
        if (!main || !main->RestoreData().Config) co_return;
        const std::vector<std::string> extras = main->RestoreData().Config->extras;
        for (size_t i = 0; i < extras.size() && i < count; ++i) {
            SelectInfo find;
            find.word = extras[i];
            MainPlayHandler::DoSelectFinish(find);
            co_await Wait(0.3f);
        }
        co_await Wait(1.0f);  // the words fly into the jar
    }

    // The box animation where the game shows it: a level started past level 31 on a day of the butterfly week,
    // whose chrysalis boxes fade in over its answers while the unseen page holds the queue. Shot as the boxes
    // have come in, before the page closes itself.
    void OnBoxesShown() { _boxesShown = true; }
    engine::Routine ShootBoxAnim(int index, const std::string& binding) {
        using namespace game;
        const int level = TourLevel();
        co_await SwitchLevel(35);
        _boxesShown = false;
        Messager::Add(MessageCmd::OnShowBoxItem, this, &Tour::OnBoxesShown);
        MainPlayHandler::StartGameMode();
        Localise();
        co_await Until([this] { return _boxesShown; }, 10);
        Messager::Remove(MessageCmd::OnShowBoxItem, this, &Tour::OnBoxesShown);
        // The boxes fade in over half a second; the page closes half a second after they start.
        co_await Wait(0.4f);
        if (!_boxesShown || !Ui()->IsOpen(UIType::PlayAnimGuide))
            engine::Log::Error("[PageTour] " + UIType::PlayAnimGuide.Value + " did not open");
        if (!Shoot(FileFor(index, binding))) run->failed = true;
        co_await Until([this] { return !Ui()->IsOpen(UIType::PlayAnimGuide); }, 3);
        co_await SwitchLevel(level, true);
    }
    // The journey play screen in the game's own state: the week opened for the tour's player and its first
    // level, a Crumbs level, started by the journey flow; shot at rest, mid-drag and as a find's crumbs fly
    // into the other rows, then the Initials level after it with its tip line and a first find.
    engine::Routine ShootJourney(int index, const std::string& binding) {
        using namespace game;
        JourneyDataMgr* journey = DataMgr::Inst ? DataMgr::Inst->JourneyDataMgr.get() : nullptr;
        if (!journey || !StoreRoot::Inst || !StoreRoot::Inst->Journey) co_return;
        StoreRoot::Inst->Journey->IsJourneyUnlock = true;
        // Its guide belongs to the journey player's game; here home would open it over the later shots.
        StoreRoot::Inst->Journey->AlreadyShownNewbieGuide = true;
        journey->CheckIsOpen();
        auto page = [this] { return Ui()->GetPage<JourneyPlayPage>(UIType::JourneyPlay, true); };
        auto ready = [this, page] {
            JourneyPlayPage* p = page();
            return p && p->IsOpening && !p->IsPlaying && p->GetPanelView() && p->GetPanelView()->CanTouch() &&
                   Ui()->InputEnabled();
        };
        auto trace = [journey](const std::string& word) {
            const JourneyWordData* data = journey->GridData.GetWordDataDic().Find(word);
            if (!data || data->IsFind) return;
            Journey::SelectInfo info;
            info.word = word;
            for (int id : data->LetterIdList) info.connectList.push_back(journey->PanelData.LettersDic.at(id));
            JourneyHandler::DoSelectFinish(info);
        };
        JourneyHandler::TryStartGameMode();
        co_await Until(ready, 10);
        if (!ready() || !journey->RestoreData().Config) {
            engine::Log::Error("[PageTour] the journey level did not open");
            run->failed = true;
            co_return;
        }
        co_await Wait(0.5f);
        if (!Shoot(FileFor(index, binding))) run->failed = true;
        // A finger along the second answer, held, then let go: the find flies in and its crumbs fly on.
        const auto answers = journey->RestoreData().Config->answers;
        const JourneyWordData* word =
            answers.size() > 1 ? journey->GridData.GetWordDataDic().Find(answers[1]) : nullptr;
        auto& ui = engine::UISystem::Of(*GetPlayer());
        auto centre = [&](int id) -> std::optional<engine::Vec2> {
            LetterView* tile = page()->GetLetterView(id);
            return tile ? ui.ScreenCentreOf(tile->GetNode()) : std::nullopt;
        };
        const auto from = word ? centre(word->LetterIdList.front()) : std::nullopt;
        const auto to = word ? centre(word->LetterIdList.back()) : std::nullopt;
        if (from && to) {
            auto& input = GetPlayer()->Input();
            input.PushPointer(engine::PointerPhase::Down, *from);
            co_await engine::NextFrame();
            for (int i = 1; i <= 12; ++i) {
                input.PushPointer(engine::PointerPhase::Move,
                                  engine::Vec2::Lerp(*from, *to, static_cast<float>(i) / 12));
                co_await engine::NextFrame();
            }
            co_await Wait(0.4f);
            if (!Shoot(FileFor(index, binding + "_Drag"))) run->failed = true;
            input.PushPointer(engine::PointerPhase::Up, *to);
            co_await Wait(1.0f);
            if (!Shoot(FileFor(index, binding + "_Crumbs"))) run->failed = true;
        } else {
            engine::Log::Error("[PageTour] the journey board has no answer to drag over");
            run->failed = true;
        }
        co_await Wait(1.5f);
        for (const auto& w : answers) trace(w);
        co_await Until([this] { return Ui()->IsOpen(UIType::Journey) && !Ui()->IsOpen(UIType::JourneyPlay); }, 15);
        co_await Wait(0.5f);
        JourneyHandler::TryStartGameMode();
        co_await Until(ready, 10);
        if (!ready() || journey->CurrentJourneyType() != JourneyType::Initials) {
            engine::Log::Error("[PageTour] the journey's Initials level did not open");
            run->failed = true;
            co_return;
        }
        co_await Wait(0.5f);
        // A finger's drag, as on the Crumbs level: the find draws its line in the run's colour.
        const JourneyWordData* first =
            journey->GridData.GetWordDataDic().Find(journey->RestoreData().Config->answers.front());
        const auto a = first ? centre(first->LetterIdList.front()) : std::nullopt;
        const auto b = first ? centre(first->LetterIdList.back()) : std::nullopt;
        if (a && b) {
            auto& input = GetPlayer()->Input();
            input.PushPointer(engine::PointerPhase::Down, *a);
            co_await engine::NextFrame();
            for (int i = 1; i <= 12; ++i) {
                input.PushPointer(engine::PointerPhase::Move, engine::Vec2::Lerp(*a, *b, static_cast<float>(i) / 12));
                co_await engine::NextFrame();
            }
            input.PushPointer(engine::PointerPhase::Up, *b);
        }
        co_await Wait(1.6f);
        if (!Shoot(FileFor(index, binding + "_Initials"))) run->failed = true;
    }

    // The butterfly player's screens, all in the game's own state: home with the entrance's countdown (the
    // tour's Friday is an open day), the scene opened from it with the three butterflies flying, home again on
    // the next Wednesday with the lock and the opening date, and the level-complete page of level 35 played to
    // its end, its entrance counting in the level's chrysalises.
    engine::Routine ShootButterflies() {
        using namespace game;
        const int home = UIType::Home.Key;
        co_await Wait(1.5f);  // the entrance slides in
        if (!Shoot(FileFor(home, "HomeUI_ButterflyOpen"))) run->failed = true;

        ButterflyHandler::ShowButterFly(ButterflyFrom::Home);
        co_await Until([this] { return Shown(UIType::Butterfly1); }, 5);
        Localise();
        co_await Wait(1.5f);
        if (!Ui()->IsOpen(UIType::Butterfly1)) engine::Log::Error("[PageTour] the butterfly scene did not open");
        if (!Shoot(FileFor(UIType::Butterfly1.Key, "Butterfly1UI_Flying"))) run->failed = true;
        co_await Wait(4.5f);  // landed, resting in their poses
        if (!Shoot(FileFor(UIType::Butterfly1.Key, "Butterfly1UI_Resting"))) run->failed = true;
        Ui()->ClosePage(UIType::Butterfly1, true, false);
        co_await Wait(0.6f);

        // The Wednesday after: the entrance's next second finds the week closed.
        const engine::IDeviceClock* device = &engine::Clock::Device();
        engine::ManualDeviceClock wednesday(engine::DateTime::FromParts(2026, 4, 15, 10, 0, 0));
        engine::Clock::SetDevice(&wednesday);
        ButterflyHandler::CheckActivityIsOpen();
        co_await Wait(1.5f);
        if (!Shoot(FileFor(home, "HomeUI_ButterflyLocked"))) run->failed = true;
        engine::Clock::SetDevice(device);
        ButterflyHandler::CheckActivityIsOpen();
        co_await Wait(1.2f);

        // Level 35 from home's Play, every answer found as a finger finds it; the page's entrance settles the
        // count.
        engine::Node* play = GetScene()->FindActive("Canvas/Play1/HomeUI/Content/PlayBtnRoot/Play");
        const auto playAt = play ? engine::UISystem::Of(*GetPlayer()).ScreenCentreOf(play) : std::nullopt;
        if (!playAt) {
            engine::Log::Error("[PageTour] home has no Play button");
            run->failed = true;
            co_return;
        }
        GetPlayer()->Input().PushPointer(engine::PointerPhase::Down, *playAt);
        co_await engine::NextFrame();
        GetPlayer()->Input().PushPointer(engine::PointerPhase::Up, *playAt);
        auto ready = [this] {
            auto* page = Ui()->GetPage<MainPlayPage>(UIType::MainPlay, true);
            return page && page->IsOpening && !page->IsPlaying && page->GetPanelView() &&
                   page->GetPanelView()->CanTouch() && Ui()->InputEnabled();
        };
        co_await Until(ready, 10);
        MainPlayDataMgr* main = DataMgr::Inst ? DataMgr::Inst->MainPlayDataMgr.get() : nullptr;
        if (!ready() || !main) {
            engine::Log::Error("[PageTour] level 35 did not open");
            run->failed = true;
            co_return;
        }
        for (WordData* word : main->GridData.GetNoHintNoFindWordData()) {
            SelectInfo find;
            find.word = word->Word;
            MainPlayHandler::DoSelectFinish(find);
            co_await Wait(0.6f);
        }
        co_await Until([this] { return Shown(UIType::MainPlayFinish); }, 15);
        Localise();
        co_await Wait(3.0f);
        if (!Shoot(FileFor(UIType::MainPlayFinish.Key, "MainPlayFinishUI_Butterfly"))) run->failed = true;
    }

    // The word the dictionary shows, whose feedback button opens the feedback dialog with it: the level's last
    // found answer (the dictionary opens on it).
    static std::string DictionaryWord() {
        auto* main = game::DataMgr::Inst ? game::DataMgr::Inst->MainPlayDataMgr.get() : nullptr;
        if (!main) return {};
        if (!main->GetFinishWord().empty()) return main->GetFinishWord().back();
        const auto& config = main->RestoreData().Config;
        return config && !config->answers.empty() ? config->answers.front() : std::string{};
    }
    // The argument a page is opened with in play, where it shows what it holds.
    static std::shared_ptr<game::PageArg> ArgFor(const game::BaseUIType& type) {
        if (&type == &game::UIType::Feedback) return std::make_shared<game::FeedbackArg>(DictionaryWord());
        if (&type == &game::UIType::ButterflyUpgradeRating) return std::make_shared<game::ButterflyUpgradeRatingArg>(0);
        if (&type == &game::UIType::ButterflyHelp) return std::make_shared<game::ButterflyHelpArg>(false);
        if (&type == &game::UIType::PuppyDailyReward) {
            game::ConfPuppyDailyReward coins;
            coins.Coin = 30;
            return std::make_shared<game::PuppyDailyRewardArg>(coins);
        }
        if (&type != &game::UIType::Reward) return nullptr;
        auto arg = std::make_shared<game::LoadingVideoArg>();
        arg->Placement = "reward";
        arg->Position = "shop_reward";
        arg->RewardType = game::RewardType::Coin;
        arg->RewardPageType = game::RewardPageType::Claim;
        arg->Count = 50;
        arg->CoinSource = game::Platform::Analyze::CoinsChange::SourceEnum::SourceShopReward;
        return arg;
    }
    // What lies under a page when the player sees it: dialogs over the home screen, those of a level over the
    // level, the butterfly garden's over the garden.
    enum class Under { Nothing, Home, Level, Garden, Map };
    Under ContextOf(const game::UIInfo& info) const {
        using game::UIType;
        const game::BaseUIType* t = info.UIType;
        if (t == &UIType::Background) return Under::Nothing;
        static const std::set<const game::BaseUIType*> level = {
            &UIType::NewbieGuide,    &UIType::HintGuide,     &UIType::ShuffleGuide, &UIType::FireworkGuide,
            &UIType::ExtraGuide,     &UIType::PlayAnimGuide, &UIType::ExtraInfo,    &UIType::GameDictionary,
            &UIType::FreeCoins,      &UIType::LoadingInter,  &UIType::Feedback,     &UIType::RateUs,
            &UIType::RateUsFeedback, &UIType::UserSurvey};
        static const std::set<const game::BaseUIType*> garden = {
            &UIType::ButterflyHatches, &UIType::ButterflyCollection,     &UIType::ButterflyUpgradeRating,
            &UIType::ButterflySelect,  &UIType::ButterflyTokenIntroduce, &UIType::ButterflyHelp};
        if (level.count(t)) return Under::Level;
        if (garden.count(t)) return Under::Garden;
        return Under::Home;
    }

    void Context(const game::UIInfo& info) {
        using game::UIType;
        const game::BaseUIType* t = info.UIType;
        const Under under = ContextOf(info);
        const bool playScreen = info.Layer == &game::UILayer::Play1 && t != &UIType::Home;
        const bool overlays = t == &UIType::Top || t == &UIType::HomeNavigation;
        // The garden page covers the home screen it opens from; the bottom bar is seen at home.
        const bool home = ((under == Under::Home || under == Under::Garden) && !playScreen && !overlays) ||
                          t == &UIType::HomeNavigation;
        const bool level = under == Under::Level || t == &UIType::MainPlay || t == &UIType::JourneyPlay;
        const bool map = under == Under::Map || t == &UIType::Journey;
        // The later pages first: the back stack closes from its top.
        if (t != &UIType::MainPlayFinish) Close(UIType::MainPlayFinish);
        if (under != Under::Garden) Close(UIType::Butterfly1);
        if (under != Under::Map && t != &UIType::Journey && Ui()->IsOpen(UIType::Journey)) {
            Close(UIType::Journey);
            // Leaving the map by its Home tab lights that tab again; the bar must not say Journey over home.
            if (auto* bar = Ui()->GetPage<game::HomeNavigationPage>(UIType::HomeNavigation, true))
                bar->SetTapType(game::HomeType::Home);
        }
        if (under != Under::Level && t != &UIType::MainPlay) Close(UIType::MainPlay);
        if (!home) Close(UIType::Home);
        const bool nav = home || overlays || map;
        if (!nav) Close(UIType::HomeNavigation);
        if (under == Under::Nothing) Close(UIType::Top);
        if (under != Under::Nothing) Open(UIType::Top);
        // The bar is there only while the week is open to the player, as the game's home switch decides.
        if (nav && JourneyIsOpen()) Open(UIType::HomeNavigation);
        if (nav && !JourneyIsOpen()) Close(UIType::HomeNavigation);
        if (home) Open(UIType::Home);
        // As the game's home switch does: the bar lights the tab of the screen it is on.
        if (auto* bar = Ui()->GetPage<game::HomeNavigationPage>(UIType::HomeNavigation, true); bar && home)
            bar->SetTapType(game::HomeType::Home);
        if (under == Under::Level) Open(UIType::MainPlay);
        if (under == Under::Garden) Open(UIType::Butterfly1);
        if (under == Under::Map) Open(UIType::Journey);
        StageBackground(home || overlays, level || (playScreen && t != &UIType::MainPlayFinish && !map));
    }

    static bool JourneyIsOpen() {
        auto* data = game::DataMgr::Inst ? game::DataMgr::Inst->JourneyDataMgr.get() : nullptr;
        return data && data->IsOpen;
    }

    // The background page's own steps until its page shows them: its puppy stands on the home screens and
    // the blurred picture covers the background behind play screens.
    void StageBackground(bool puppy, bool blurred) {
        auto* page = Ui()->GetBackgroundPage();
        auto* bg = page ? dynamic_cast<game::BackgroundUI*>(page->BaseUI) : nullptr;
        if (!bg) return;
        if (bg->PuppyGo) bg->PuppyGo->SetActive(puppy);
        if (bg->BlurMaskImg && !bg->BlurMaskImg->sprite)
            if (auto asset = game::ResMgr::Load<engine::SpriteAsset>("Sprite/Loading/bg_home_blurred"))
                bg->BlurMaskImg->sprite = asset->GetSprite();
        if (bg->BlurMaskImg) bg->BlurMaskImg->color = {1, 1, 1, 1};
        if (bg->BlurMaskCanvasGroup) bg->BlurMaskCanvasGroup->alpha = blurred ? 1.0f : 0.0f;
    }

    std::string FileFor(int index, const std::string& binding) const {
        char prefix[8];
        std::snprintf(prefix, sizeof prefix, "%02d_", index);
        return (fs::path(run->out) / (prefix + binding + ".png")).string();
    }
    bool Wanted(const std::string& binding) const { return run->pages.empty() || run->pages.count(binding); }

    engine::Routine Go() {
        // A returning player in the run's language, so the game starts at home.
        co_await Until(
            [] { return game::StoreRoot::Inst && game::StoreRoot::Inst->Play && game::StoreRoot::Inst->Settings; }, 30);
        if (run->butterflies && game::StoreRoot::Inst && game::StoreRoot::Inst->Play &&
            game::StoreRoot::Inst->Butterfly) {
            // Past level 30, in the butterfly group, with three of the twelve hatched and rated 1, 2 and 3.
            auto& root = *game::StoreRoot::Inst;
            root.Play->LevelIndex = 35;
            root.Play->HasShowShuffleGuide = root.Play->HasShowHintGuide = root.Play->HasShowFireworkGuide = true;
            root.Common->HasShowExtraGuide = true;
            root.Butterfly->ButterFlyHatchList = {0, 4, 7};
            root.Butterfly->ButterFlyStarRatings = {{0, 1}, {4, 2}, {7, 3}};
            root.Butterfly->IsShowHelpGuide = true;
            // Past level 19 the journey is unlocked and its guide seen, so home shows the bottom bar.
            if (root.Journey) root.Journey->IsJourneyUnlock = root.Journey->AlreadyShownNewbieGuide = true;
            root.Settings->CurLanguageCode = run->lang;
            if (game::DataMgr::Inst && game::DataMgr::Inst->JourneyDataMgr)
                game::DataMgr::Inst->JourneyDataMgr->CheckIsOpen();
        } else if (run->journey && game::StoreRoot::Inst && game::StoreRoot::Inst->Play &&
                   game::StoreRoot::Inst->Journey) {
            // Past level 19, in the journey group, with the journey unlocked at a level end and its tab's guide
            // still to come; the tour's clock is inside the week, which this start opens.
            auto& root = *game::StoreRoot::Inst;
            root.Play->LevelIndex = 25;
            root.Play->HasShowShuffleGuide = root.Play->HasShowHintGuide = root.Play->HasShowFireworkGuide = true;
            root.Common->HasShowExtraGuide = true;
            root.Journey->IsJourneyUnlock = true;
            root.Journey->AlreadyShownNewbieGuide = false;
            root.Settings->CurLanguageCode = run->lang;
            if (game::DataMgr::Inst && game::DataMgr::Inst->JourneyDataMgr)
                game::DataMgr::Inst->JourneyDataMgr->CheckIsOpen();
        } else if (game::StoreRoot::Inst && game::StoreRoot::Inst->Play) {
            game::StoreRoot::Inst->Play->LevelIndex = 5;
            // Level 5 would open with the hint's guide over the play screen; the guides have their own shots.
            auto& play = *game::StoreRoot::Inst->Play;
            play.HasShowShuffleGuide = play.HasShowHintGuide = play.HasShowFireworkGuide = true;
            // A player this far has found an extra word, so the jar shows (and its guide has it to point at).
            game::StoreRoot::Inst->Common->HasShowExtraGuide = true;
            // A collector: three butterflies of ratings 1 to 3 and tokens for the collection to offer.
            if (auto& butterfly = game::StoreRoot::Inst->Butterfly) {
                butterfly->ButterFlyHatchList = {0, 4, 7};
                butterfly->ButterFlyStarRatings = {{0, 1}, {4, 2}, {7, 3}};
                butterfly->ButterFlyToken = 70;
                butterfly->IsShowHelpGuide = butterfly->IsShowTokenGuide = true;
            }
            game::StoreRoot::Inst->Settings->CurLanguageCode = run->lang;
        }
        // The loading page while the game starts.
        auto loadingShown = [this] {
            auto* page = Ui() ? Ui()->GetPage(game::UIType::Loading, true) : nullptr;
            return page && page->IsOpening && !page->IsPlaying;
        };
        co_await Until(loadingShown, 10);
        if (run->templateFile.empty() && !run->butterflies && !run->journey && Wanted("LoadingUI") && loadingShown()) {
            ApplyLanguage();
            co_await Wait(0.8f);
            if (!Shoot(FileFor(game::UIType::Loading.Key, "LoadingUI"))) run->failed = true;
        }
        co_await Until(
            [this] {
                return game::GameMgr::Inst && game::GameMgr::Inst->Initialized() && Ui() &&
                       Ui()->IsOpen(game::UIType::Home) && Ui()->InputEnabled();
            },
            30);
        if (!Ui() || !Ui()->IsOpen(game::UIType::Home)) {
            engine::Log::Error("[PageTour] the game did not reach its home screen");
            run->failed = true;
            GetPlayer()->RequestQuit();
            co_return;
        }
        ApplyLanguage();
        co_await Wait(0.5f);

        if (!run->templateFile.empty()) {
            co_await Preview();
            GetPlayer()->RequestQuit();
            co_return;
        }
        if (run->butterflies) {
            co_await ShootButterflies();
            GetPlayer()->RequestQuit();
            co_return;
        }
        if (run->journey) {
            co_await ShootJourneyPlayer();
            GetPlayer()->RequestQuit();
            co_return;
        }
        for (const game::BaseUIType* type : game::BaseUIType::Values()) {
            const game::UIInfo* info = Ui()->FindInfo(*type);
            if (!info || type == &game::UIType::Loading || !Wanted(info->BaseUI)) continue;
            // The map, the journey tab's guide and the bar are shot in the journey player's game.
            if (type == &game::UIType::Journey || type == &game::UIType::JourneyGuide ||
                type == &game::UIType::HomeNavigation)
                continue;
            // The hatch guide stands on the level-complete page: staged as that page is, over the level.
            const game::UIInfo* finish = Ui()->FindInfo(game::UIType::MainPlayFinish);
            Context(type == &game::UIType::ButterflyHatchGuide && finish ? *finish : *info);
            co_await Wait(0.4f);
            if (type == &game::UIType::ButterflyHatchGuide) {
                co_await ShootHatchGuide(type->Key, info->BaseUI);
                continue;
            }
            if (type == &game::UIType::PlayAnimGuide) {
                co_await ShootBoxAnim(type->Key, info->BaseUI);
                continue;
            }
            if (type == &game::UIType::JourneyPlay) {
                Localise();
                co_await ShootJourney(type->Key, info->BaseUI);
                co_await CloseAsTheGameDoes(*type);
                co_await Wait(0.2f);
                continue;
            }
            // A prop's guide over the level that brings the prop, as the player first sees it.
            static const std::map<const game::BaseUIType*, int> kGuideLevels = {
                {&game::UIType::NewbieGuide, game::MainPlayDefine::NewbieLevelIndex},
                {&game::UIType::ShuffleGuide, game::GuideHandler::ShuffleGuideLevel},
                {&game::UIType::FireworkGuide, game::GuideHandler::FireworkGuideLevel}};
            const auto guideLevel = kGuideLevels.find(type);
            const int tourLevel = TourLevel();
            if (guideLevel != kGuideLevels.end()) {
                // The level's start opens a prop's guide itself, over the props as that level lays them out.
                if (auto& play = game::StoreRoot::Inst->Play) {
                    if (type == &game::UIType::ShuffleGuide) play->HasShowShuffleGuide = false;
                    if (type == &game::UIType::FireworkGuide) play->HasShowFireworkGuide = false;
                }
                co_await SwitchLevel(guideLevel->second);
                Open(game::UIType::MainPlay);
                co_await UntilShown(game::UIType::MainPlay);
            }
            if (type == &game::UIType::ExtraInfo) co_await FindExtraWords(4);
            // The level-complete page follows the level before the tour's, whose end left the player here.
            auto* main = game::DataMgr::Inst ? game::DataMgr::Inst->MainPlayDataMgr.get() : nullptr;
            std::optional<game::RestoreData> record;
            if (type == &game::UIType::MainPlayFinish && main && tourLevel > 1)
                record = PlayedRecord(*main, tourLevel - 1);
            Open(*type);
            Localise();
            if (BasePageOf(*type)) tools::TourStage::Fill(BasePageOf(*type)->GetNode());
            // The level-complete puppy mid-cheer, at the top of a happy hop, before the entrance plays on.
            if (type == &game::UIType::MainPlayFinish) {
                auto* finish = dynamic_cast<game::MainPlayFinishUI*>(BasePageOf(*type)->BaseUI);
                engine::SkeletonView* cheer = finish ? finish->Puppy3SkeletonAnim : nullptr;
                co_await Until(
                    [&] {
                        engine::TrackEntry* e = cheer ? cheer->AnimationState().GetCurrent(0) : nullptr;
                        return e && e->AnimationName() == game::MainPlayFinishPage::PuppyHappy &&
                               cheer->CurrentFrame().ends_with("puppy_jump.png");
                    },
                    3);
                if (!Shoot(FileFor(type->Key, info->BaseUI + "_Cheer"))) run->failed = true;
            }
            co_await UntilShown(*type);
            const bool englishOnly = type == &game::UIType::GameDictionary && run->lang != "en-US";
            if (!Ui()->IsOpen(*type) && !englishOnly) engine::Log::Error("[PageTour] " + type->Value + " did not open");
            if (!Shoot(FileFor(type->Key, info->BaseUI))) run->failed = true;
            if (type == &game::UIType::MainPlay) {
                co_await ShootDrag(type->Key, info->BaseUI);
                auto* page = Ui()->GetPage<game::MainPlayPage>(game::UIType::MainPlay, true);
                co_await ShootPuppy(type->Key, info->BaseUI, page ? page->Puppy() : nullptr, false);
            }
            if (type == &game::UIType::Home) {
                auto* background = Ui()->GetBackgroundPage();
                co_await ShootPuppy(type->Key, info->BaseUI, background ? background->Puppy() : nullptr, true);
            }
            if (type == &game::UIType::PuppyDailyReward) co_await ShootHintReward(type->Key, info->BaseUI);
            if (type == &game::UIType::ButterflySelect) co_await ShootSelect(type->Key, info->BaseUI);
            if (type == &game::UIType::ButterflyHatches) co_await ShootHatches(type->Key, info->BaseUI);
            // Pages that other shots stand on stay; they are closed when a shot needs them gone.
            static const std::set<const game::BaseUIType*> kept = {
                &game::UIType::Home,       &game::UIType::Top,      &game::UIType::HomeNavigation,
                &game::UIType::Background, &game::UIType::MainPlay, &game::UIType::Butterfly1,
                &game::UIType::Journey};
            if (!kept.count(type)) co_await CloseAsTheGameDoes(*type);
            if (record && main) main->RestoreData() = *record;
            co_await Wait(0.2f);
            if (guideLevel != kGuideLevels.end()) co_await SwitchLevel(tourLevel, true);
        }
        GetPlayer()->RequestQuit();
    }

    // A tap where a finger would put it: on the node's centre on screen. False when the node is not shown.
    bool TapAt(const engine::Node* node) {
        const auto at = node ? engine::UISystem::Of(*GetPlayer()).ScreenCentreOf(node) : std::nullopt;
        if (!at) return false;
        GetPlayer()->Input().PushPointer(engine::PointerPhase::Down, *at);
        GetPlayer()->Input().PushPointer(engine::PointerPhase::Up, *at);
        return true;
    }
    bool TapPath(const std::string& path) {
        if (TapAt(GetScene()->FindActive(path))) return true;
        engine::Log::Error("[PageTour] nothing to tap at " + path);
        run->failed = true;
        return false;
    }
    // The bar's journey tab, once the map is up and takes touches (its first visit and steps played).
    engine::Routine OpenMapByTheTab(float settle) {
        using game::UIType;
        if (!TapPath("Canvas/PlayOverlay2/HomeNavigationUI/Content/Bar/JourneyBtnItem")) co_return;
        co_await Until([this] { return Shown(UIType::Journey) && Ui()->InputEnabled(); }, 10);
        Localise();
        co_await Wait(settle);
        if (!Shown(UIType::Journey)) {
            engine::Log::Error("[PageTour] the journey map did not open");
            run->failed = true;
        }
    }
    engine::Routine HomeByTheTab() {
        using game::UIType;
        if (!TapPath("Canvas/PlayOverlay2/HomeNavigationUI/Content/Bar/HomeBtnItem")) co_return;
        co_await Until([this] { return Shown(UIType::Home) && Ui()->InputEnabled(); }, 10);
        co_await Wait(0.5f);
    }

    // The journey player's screens, in the game's own state inside the week: the guide home's greeting opens
    // over the bar's journey tab, the map its tap opens on the week's first visit, the map of a player half
    // through the week with a locked chest's rewards shown, and the week done with the puppy's big bubble.
    engine::Routine ShootJourneyPlayer() {
        using game::UIType;
        auto* journey = game::StoreRoot::Inst ? game::StoreRoot::Inst->Journey.get() : nullptr;
        if (!journey) co_return;
        const int map = UIType::Journey.Key;
        co_await Until([this] { return Shown(UIType::JourneyGuide); }, 12);
        if (!Shown(UIType::JourneyGuide)) {
            engine::Log::Error("[PageTour] home did not open the journey guide");
            run->failed = true;
            co_return;
        }
        Localise();
        co_await Wait(0.5f);
        if (Wanted("JourneyGuideUI") && !Shoot(FileFor(UIType::JourneyGuide.Key, "JourneyGuideUI"))) run->failed = true;
        // The guide lifts the tab over its dim: the tab's tap opens the map.
        co_await OpenMapByTheTab(3.5f);
        if (Wanted("JourneyUI") && !Shoot(FileFor(map, "JourneyUI"))) run->failed = true;
        // Home again by the bar's own tab: the bar as a player with the week open sees it.
        co_await HomeByTheTab();
        if (Wanted("HomeNavigationUI") && !Shoot(FileFor(UIType::HomeNavigation.Key, "HomeNavigationUI")))
            run->failed = true;
        if (!Wanted("JourneyUI")) co_return;

        // Half through the week: eleven levels played and their chests paid; the chest of level 15 is tapped.
        journey->LevelIndex = journey->DisplayedLevel = 12;
        co_await OpenMapByTheTab(1.0f);
        auto* page = Ui()->GetPage<game::JourneyPage>(UIType::Journey, true);
        game::JourneyNodeView* chest = page ? page->GetJourneyNode(15) : nullptr;
        if (!chest || !TapAt(chest->GetNode())) {
            engine::Log::Error("[PageTour] the chest of level 15 is not on the map");
            run->failed = true;
        }
        co_await Wait(0.6f);
        if (!Shoot(FileFor(map, "JourneyUI_MidWeekChest"))) run->failed = true;
        co_await Wait(3.5f);  // the rewards go

        // The week done: the puppy on the last node, its big bubble, Continue.
        journey->LevelIndex = journey->DisplayedLevel = 51;
        co_await HomeByTheTab();
        co_await OpenMapByTheTab(1.2f);
        if (!Shoot(FileFor(map, "JourneyUI_AllCleared"))) run->failed = true;
    }

    // The guides over a level close through their own close, as the game closes them, so what they lifted
    // over the board (tiles, the demonstration's line) goes with them; any other page is taken away.
    engine::Routine CloseAsTheGameDoes(const game::BaseUIType& type) {
        using game::UIType;
        static const std::set<const game::BaseUIType*> guides = {&UIType::NewbieGuide,  &UIType::HintGuide,
                                                                 &UIType::ShuffleGuide, &UIType::FireworkGuide,
                                                                 &UIType::ExtraGuide,   &UIType::PlayAnimGuide};
        auto* page = dynamic_cast<game::GamePage*>(BasePageOf(type));
        if (guides.count(&type) && page && page->IsOpening) {
            page->CloseUI();
            co_await Until([&] { return !Ui()->IsOpen(type); }, 3);
        }
        if (Ui()->IsOpen(type)) Ui()->ClosePage(type, true, false);
    }

    engine::Routine Preview() {
        Close(game::UIType::Home);
        Close(game::UIType::HomeNavigation);
        Close(game::UIType::Top);
        co_await Wait(0.4f);
        auto text = engine::Files::ReadAll(run->templateFile, 8u << 20);
        std::string error;
        auto t = text ? engine::Template::Parse(*text, run->templateFile, &error) : nullptr;
        if (!t) {
            engine::Log::Error("[PageTour] cannot use " + run->templateFile + ": " + (text ? error : "cannot read it"));
            run->failed = true;
            co_return;
        }
        t->Instantiate(Ui()->GetLayerTransform(game::UILayer::Dialog));
        Localise();
        co_await Wait(0.6f);
        if (!Shoot(run->screenshot)) run->failed = true;
    }

    bool _boxesShown = false;
    std::pair<bool, bool> _journeyAtTourLevel{false, false};  // unlocked, guide seen
};

class TourApp : public engine::HostApp {
public:
    explicit TourApp(Run& run) : _run(run) {}
    void Boot(engine::Player& player) override {
        // A device that speaks the run's language, so the pages that open before the save is read (the
        // loading page and its logo) show that language too.
        game::LocaleMgr::SetLanguageCode(_run.lang);
        _game.Boot(player);
        player.GetScene().CreateNode("PageTour")->AddComponent<Tour>()->run = &_run;
    }
    void Shutdown(engine::Player& player) override { _game.Shutdown(player); }

private:
    Run& _run;
    game::GameApp _game;
};

// One game in this process.
int RunOne(Run& run, const std::string& size, const std::string& dataDir) {
    char tmpl[] = "/tmp/ws-pagetour-XXXXXX";
    const std::string save = mkdtemp(tmpl);
    std::vector<std::string> args = {"--headless", "--frames",           "20000", "--save-dir", save,
                                     "--now",      "2026-04-10T10:00:00"};
    if (!size.empty()) args.insert(args.end(), {"--size", size});
    if (!dataDir.empty()) args.insert(args.end(), {"--data-dir", dataDir});
    std::string error;
    auto options = engine::HostOptions::Parse(args, &error);
    if (!options) {
        std::fprintf(stderr, "pagetour: %s\n", error.c_str());
        return 2;
    }
    options->program = "pagetour";
    if (!run.out.empty()) fs::create_directories(run.out);
    TourApp app(run);
    int code = engine::RunHeadless(*options, app);
    std::error_code ec;
    fs::remove_all(save, ec);
    return run.failed ? 1 : code;
}

// One picture of every page of a run, small, with its binding's name, so a run can be looked over at once.
bool Sheet(const std::string& dir, const std::string& fontFile) {
    std::vector<fs::path> shots;
    std::error_code ec;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->path().extension() == ".png" && it->path().filename() != "sheet.png") shots.push_back(it->path());
    if (shots.empty()) return false;
    std::sort(shots.begin(), shots.end());
    const int columns = 7, thumbW = 216, label = 30, gap = 12;
    int thumbH = 0;
    std::vector<SDL_Surface*> pictures;
    for (const auto& f : shots) {
        SDL_Surface* s = IMG_Load(f.string().c_str());
        if (s && !thumbH) thumbH = s->h * thumbW / std::max(1, s->w);
        pictures.push_back(s);
    }
    const int rows = (static_cast<int>(shots.size()) + columns - 1) / columns;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(
        0, columns * (thumbW + gap) + gap, rows * (thumbH + label + gap) + gap, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 238, 234, 226, 255));
    TTF_Font* font = TTF_WasInit() || TTF_Init() == 0 ? TTF_OpenFont(fontFile.c_str(), 18) : nullptr;
    for (size_t i = 0; i < shots.size(); ++i) {
        const int x = gap + static_cast<int>(i % columns) * (thumbW + gap);
        const int y = gap + static_cast<int>(i / columns) * (thumbH + label + gap);
        if (pictures[i]) {
            SDL_Rect to{x, y, thumbW, thumbH};
            SDL_BlitScaled(pictures[i], nullptr, sheet, &to);
            SDL_FreeSurface(pictures[i]);
        }
        if (font) {
            const std::string name = shots[i].stem().string();
            if (SDL_Surface* t = TTF_RenderUTF8_Blended(font, name.c_str(), SDL_Color{74, 59, 48, 255})) {
                SDL_Rect at{x, y + thumbH + 4, t->w, t->h};
                SDL_BlitSurface(t, nullptr, sheet, &at);
                SDL_FreeSurface(t);
            }
        }
    }
    if (font) TTF_CloseFont(font);
    const bool ok = IMG_SavePNG(sheet, (fs::path(dir) / "sheet.png").string().c_str()) == 0;
    SDL_FreeSurface(sheet);
    return ok;
}

std::string Self(const char* argv0) {
    std::error_code ec;
    auto p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string(argv0) : p.string();
}

// The languages the game has a string table for: a code without one would shoot every label blank.
std::vector<std::string> Languages(const std::string& dataDir) {
    std::vector<std::string> codes;
    std::error_code ec;
    for (auto it = fs::directory_iterator(fs::path(dataDir) / "Local" / "Locale", ec);
         !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->path().extension() == ".json") codes.push_back(it->path().stem().string());
    std::sort(codes.begin(), codes.end());
    return codes;
}

// Why the wanted languages cannot be toured, or nothing.
std::string UnknownLanguage(const std::vector<std::string>& wanted, const std::string& dataDir) {
    const auto known = Languages(dataDir);
    for (const auto& code : wanted) {
        if (std::find(known.begin(), known.end(), code) != known.end()) continue;
        std::string list;
        for (const auto& k : known) list += (list.empty() ? "" : ", ") + k;
        return "unknown language '" + code + "' (the game has " + (list.empty() ? "none" : list) + ")";
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    if (tools::WantsHelp(argc, argv)) return tools::PrintUsage(kUsage);
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string out = "tour", langs = "en-US,es,id,pt,ru", sizes = "1080x1920,1080x2340", pages, dataDir;
    std::string templateFile, screenshot, lang, size;
    bool child = false, butterflies = false, journey = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--one") {
            child = true;
            continue;
        }
        if (a == "--butterflies") {
            butterflies = true;
            continue;
        }
        if (a == "--journey") {
            journey = true;
            continue;
        }
        static const std::set<std::string> known = {"--out",      "--langs",      "--sizes", "--pages", "--data-dir",
                                                    "--template", "--screenshot", "--lang",  "--size"};
        if (!known.count(a)) return tools::Refuse("pagetour", "unknown option '" + a + "'", kUsage);
        if (i + 1 >= args.size()) return tools::Refuse("pagetour", a + " needs a value", kUsage);
        const std::string& v = args[++i];
        if (a == "--out") out = v;
        if (a == "--langs") langs = v;
        if (a == "--sizes") sizes = v;
        if (a == "--pages") pages = v;
        if (a == "--data-dir") dataDir = v;
        if (a == "--template") templateFile = v;
        if (a == "--screenshot") screenshot = v;
        if (a == "--lang") lang = v;
        if (a == "--size") size = v;
    }
    const std::string self = Self(argv[0]);
    const std::string data = dataDir.empty() ? (fs::path(self).parent_path() / "data").string() : dataDir;
    if (!templateFile.empty() || child) {
        if (!templateFile.empty() && screenshot.empty())
            return tools::Refuse("pagetour", "--template needs --screenshot", kUsage);
        if (!lang.empty())
            if (auto why = UnknownLanguage({lang}, data); !why.empty()) return tools::Refuse("pagetour", why, kUsage);
        Run run;
        if (!lang.empty()) run.lang = lang;
        run.templateFile = templateFile;
        run.screenshot = screenshot;
        run.butterflies = butterflies;
        run.journey = journey;
        if (templateFile.empty()) run.out = out;
        for (const auto& p : Split(pages)) run.pages.insert(p);
        return RunOne(run, size, dataDir);
    }
    if (Split(langs).empty()) return tools::Refuse("pagetour", "--langs names no language", kUsage);
    if (auto why = UnknownLanguage(Split(langs), data); !why.empty()) return tools::Refuse("pagetour", why, kUsage);
    // Each language and size in a game of its own.
    int failures = 0;
    for (const auto& s : Split(sizes)) {
        for (const auto& l : Split(langs)) {
            const std::string dir = (fs::path(out) / l / s).string();
            // Each player in a game of its own: the tour's, then (when their pages are wanted) the butterfly
            // player's and the journey player's.
            const auto runGame = [&](const std::string& player, const char* what, bool passPages) {
                std::string cmd =
                    "'" + self + "' --one" + player + " --lang '" + l + "' --size '" + s + "' --out '" + dir + "'";
                if (passPages && !pages.empty()) cmd += " --pages '" + pages + "'";
                if (!dataDir.empty()) cmd += " --data-dir '" + dataDir + "'";
                const int status = std::system(cmd.c_str());
                if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                    std::fprintf(stderr, "pagetour: the %s %s at %s failed\n", l.c_str(), what, s.c_str());
                    ++failures;
                }
            };
            const auto wanted = Split(pages);
            const auto anyWanted = [&](std::initializer_list<const char*> bindings) {
                return wanted.empty() || std::any_of(wanted.begin(), wanted.end(), [&](const std::string& p) {
                           return std::find(bindings.begin(), bindings.end(), p) != bindings.end();
                       });
            };
            std::printf("pagetour: %s at %s -> %s\n", l.c_str(), s.c_str(), dir.c_str());
            std::fflush(stdout);
            runGame("", "run", true);
            if (anyWanted({"HomeUI", "Butterfly1UI", "MainPlayFinishUI"}))
                runGame(" --butterflies", "butterfly run", false);
            if (anyWanted({"JourneyUI", "JourneyGuideUI", "HomeNavigationUI"}))
                runGame(" --journey", "journey run", true);
            if (!Sheet(dir, (fs::path(data) / "Fonts" / "NotoSans-Regular.ttf").string()))
                std::fprintf(stderr, "pagetour: no contact sheet for %s\n", dir.c_str());
        }
    }
    return failures ? 1 : 0;
}
