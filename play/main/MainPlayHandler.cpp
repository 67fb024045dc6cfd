#include "play/main/MainPlayHandler.h"

#include "core/D.h"
#include "core/GameContext.h"
#include "core/GameFail.h"
#include "core/Messager.h"
#include "core/data/DataMgr.h"
#include "core/data/SettingsDataMgr.h"
#include "core/store/StoreRoot.h"
#include "engine/base/Utf16.h"
#include "engine/loop/Clock.h"
#include "journey/JourneyHandler.h"
#include "meta/CommonHandler.h"
#include "meta/home/HomeArg.h"
#include "meta/pages/LoadingInterArg.h"
#include "meta/props/PropsHandler.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "play/flow/LevelFlow.h"
#include "play/main/MainPlayArg.h"
#include "play/main/MainPlayDataMgr.h"
#include "play/main/MainPlayDefine.h"
#include "play/main/RestoreData.h"
#include "ui/shell/UIMgr.h"

namespace game {

using Platform::Analyze::CoinsChange;
using Platform::Analyze::ScrShow;

// The main ladder's side of the shared level flow.
struct MainLevelMode {
    using Data = MainPlayDataMgr;
    using Word = WordData;
    using Info = SelectInfo;
    using Result = SelectResult;
    static constexpr MessageCmd Judged = MessageCmd::OnDealSelectFinish;
    static constexpr MessageCmd Ending = MessageCmd::EndMainPlayGameMode;
    static constexpr MessageCmd Moved = MessageCmd::MoveNextLevel;
    static constexpr MessageCmd Closed = MessageCmd::CloseMainPlay;
    static constexpr MessageCmd FinishShown = MessageCmd::OnShowMainPlayFinish;
    static constexpr GameScr PlayScreen = GameScr::Play;
    static constexpr float NoInterstitialInputPause = MainPlayDefine::NoInterstitialInputPause;

    static Data* GetData() { return MainPlayHandler::Data(); }
    static const LevelRules& Rules() {
        static const MainLadderRules ladder;
        return ladder;
    }
    // A main answer counts wherever it was traced.
    static void CheckTraced(Result&, const Info&, bool /*isReverse*/) {}
    static void BeforeStart(Data& data) {
        // A level started in another language is dropped and started anew.
        if (data.RestoreData().LanguageCode != ::game::SettingsDataMgr().CurLanguageCode()) {
            data.IsGameEnd = true;
            data.ClearStore();
        }
    }
    static void LeaveUnbuilt(Data& data) {
        D::Error("[MainPlayHandler] StartGameMode level {0} cannot be built; back to home",
                 data.StageData.LevelIndex());
        MainPlayHandler::GameExitHome();
    }
    static void OpenPlayPage() {
        // Each opening of the main play page checks whether the ladder has unlocked the journey.
        JourneyHandler::CheckJourneyUnlock();
        MainPlayHandler::OpenPage(UIType::MainPlay,
                                  std::make_shared<MainPlayArg>(MainPlayHandler::EnteredFrom() == &UIType::Home));
    }
    static void BeforeMoveNext(Data& data) {
        if (!data.StageData.IsLastLevel()) return;
        PropsHandler::DoAddCoin(MainPlayDefine::ChapterReward, false);
        AnalyzeMgr::SendCoinChange(PropsHandler::PropsToString(MainPlayDefine::ChapterReward, 0, 0, 0),
                                   CoinsChange::SourceEnum::SourceChapterReward, MainPlayDefine::ChapterReward, 0, 0,
                                   0);
    }
    static void SendLevelClear() { AnalyzeMgr::SendMainPlayLevelClearRecord(); }
    static void LeaveUnfinished() {
        AnalyzeMgr::SendScrShow(ScrShow::ScrNameEnum::ScrNameHomeScr, ScrShow::SourceEnum::SourceMgScr);
        MainPlayHandler::GameExitHome();
    }
    static void ShowFinish() { MainPlayHandler::OpenPage(UIType::MainPlayFinish); }
};

namespace {
using Flow = LevelFlow<MainLevelMode>;
}  // namespace

void MainPlayHandler::StartFromLoading() {
    TryStartGameMode(UIType::Loading);
}

void MainPlayHandler::OpenPage(const UIType& type, std::shared_ptr<PageArg> arg) {
    if (PageOpener* pages = Flow::Context().Pages) pages->OpenPage(type, std::move(arg));
}

void MainPlayHandler::GameEnter() {
    if (DataMgr::Inst && DataMgr::Inst->HomeViewMgr) DataMgr::Inst->HomeViewMgr->GameEnter();
}

void MainPlayHandler::GameExitHome() {
    CommonHandler::DoSetCurrentScr(GameScr::Home);
    if (DataMgr::Inst && DataMgr::Inst->HomeViewMgr)
        DataMgr::Inst->HomeViewMgr->GameExit(HomeType::Home, std::make_shared<HomeArg>(UIType::MainPlay));
}

MainPlayDataMgr* MainPlayHandler::Data() {
    GAME_FAIL_COND_V(!DataMgr::Inst || !DataMgr::Inst->MainPlayDataMgr, nullptr, "[MainPlayHandler] no main play data");
    return DataMgr::Inst->MainPlayDataMgr.get();
}

void MainPlayHandler::Reset() {
    Flow::Reset();
    _enterMainFrom = nullptr;
}

// ---- entering and starting ----

void MainPlayHandler::TryStartGameMode(const UIType& from) {
    GameEnter();
    _enterMainFrom = &from;
    // The background page plays its transition and calls the continuation part-way.
    Messager::Dispatch<Action<>, const UIType*>(MessageCmd::OnStartMainPlay, Action<>(&MainPlayHandler::StartGameMode),
                                                &from);
}

// The level's life is the shared flow's; these are the names callers know it by.
void MainPlayHandler::StartGameMode() {
    Flow::StartGameMode();
}
void MainPlayHandler::StartGame() {
    Flow::StartGame();
}
void MainPlayHandler::JudgeActivityOpen() {
    Flow::JudgeActivityOpen();
}
void MainPlayHandler::DoSelectFinish(const SelectInfo& selectInfo) {
    Flow::Judge(selectInfo);
}
SelectResult MainPlayHandler::Judge(const SelectInfo& selectInfo) {
    return Flow::Judge(selectInfo);
}
bool MainPlayHandler::IsAnswerOrExtra(const SelectResult& selectResult) {
    return Flow::IsAnswerOrExtra(selectResult);
}
bool MainPlayHandler::IsAnswer(const SelectResult& selectResult) {
    return Flow::IsAnswer(selectResult);
}
void MainPlayHandler::CheckGameEnd() {
    Flow::CheckGameEnd();
}
void MainPlayHandler::EndGameMode(const UIType* toUIType) {
    Flow::EndGameMode(!toUIType || toUIType == &UIType::MainPlayFinish);
}
void MainPlayHandler::EndGame() {
    Flow::EndGame();
}
void MainPlayHandler::DoEndModeUIDealWith() {
    Flow::DoEndModeUIDealWith();
}
void MainPlayHandler::ShowInterstitial(std::function<void(AdShowType)> callback) {
    Flow::ShowInterstitial(std::move(callback));
}
void MainPlayHandler::CloseInterCallBack(AdShowType adShowType) {
    Flow::CloseInterCallBack(adShowType);
}
void MainPlayHandler::HideMainPlayToFinish() {
    Flow::HideToFinish();
}
void MainPlayHandler::DoShuffle() {
    Flow::DoShuffle();
}
void MainPlayHandler::UpdateGameTime(float interval) {
    Flow::UpdateGameTime(interval);
}
void MainPlayHandler::DoUpdateNeedRefreshView(bool need) {
    Flow::DoUpdateNeedRefreshView(need);
}
void MainPlayHandler::DoUpdateNeedRefreshActivityView(bool need) {
    Flow::DoUpdateNeedRefreshActivityView(need);
}
void MainPlayHandler::InitActivityItem() {
    Flow::InitActivityItem();
}
void MainPlayHandler::InitButterflyActivity() {
    Flow::InitButterflyActivity();
}
void MainPlayHandler::CleanupActivity(bool isRestore) {
    Flow::CleanupActivity(isRestore);
}
void MainPlayHandler::ClearButterflyActivity(bool isRestore) {
    Flow::ClearButterflyActivity(isRestore);
}
void MainPlayHandler::CloseButterflyActivity() {
    Flow::CloseButterflyActivity();
}
void MainPlayHandler::CollectChrysalis() {
    Flow::CollectChrysalis();
}
void MainPlayHandler::SettleActivity() {
    Flow::SettleActivity();
}
bool MainPlayHandler::IsEnding() {
    return Flow::IsEnding();
}
const std::vector<WordData*>& MainPlayHandler::RandomBox() {
    return Flow::RandomBox();
}

// ---- guides ----

bool MainPlayHandler::UpdateNewbieLast() {
    MainPlayDataMgr* data = Data();
    if (data && !data->HasShowNewbieLast()) data->UpdateShowNewbieLast(true);
    return false;
}

bool MainPlayHandler::TryShowNewbie() {
    MainPlayDataMgr* data = Data();
    if (!data || (data->IsNewbieLast() && data->HasShowNewbieLast())) return false;
    OpenPage(UIType::NewbieGuide);
    return true;
}

namespace {
// Guides are pop-ups that must not pile up: they wait in the page manager's queue.
template <class Has, class Set>
bool TryGuide(MainPlayDataMgr* data, Has has, Set set, const UIType& page) {
    if (!data || (data->*has)()) return false;
    if (PageOpener* pages = Flow::Context().Pages) pages->QueuePage(page);
    (data->*set)(true);
    return true;
}
}  // namespace

bool MainPlayHandler::TryShowShuffleGuide() {
    return TryGuide(Data(), &MainPlayDataMgr::HasShowShuffleGuide, &MainPlayDataMgr::UpdateShowShuffleGuide,
                    UIType::ShuffleGuide);
}
bool MainPlayHandler::TryShowHintGuide() {
    return TryGuide(Data(), &MainPlayDataMgr::HasShowHintGuide, &MainPlayDataMgr::UpdateShowHintGuide,
                    UIType::HintGuide);
}
bool MainPlayHandler::TryShowFireworkGuide() {
    return TryGuide(Data(), &MainPlayDataMgr::HasShowFireworkGuide, &MainPlayDataMgr::UpdateShowFireworkGuide,
                    UIType::FireworkGuide);
}

bool MainPlayHandler::TryShowBoxAnimGuide() {
    MainPlayDataMgr* data = Data();
    const bool open = Flow::Context().Butterfly->IsButterflyUnlock();
    if (!data || !open || data->LevelChrysalisCount() >= 2) return false;
    if (PageOpener* pages = Flow::Context().Pages) pages->QueuePage(UIType::PlayAnimGuide);
    return true;
}

}  // namespace game
