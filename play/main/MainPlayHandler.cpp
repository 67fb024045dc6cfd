/*
 * Fills in the steps that the shared level flow leaves open for the main ladder, and adds the
 * handler's own ways in, ways out and guide calls. TryStartGameMode records where the player came
 * from, then dispatches OnStartMainPlay with StartGameMode as the continuation; OpenPlayPage reads
 * that record when the page opens. Page openings and calls to the home view manager are skipped
 * when their target is absent. A level that cannot be built returns home by a timer that waits for
 * the home page to finish closing.
 */
#include "play/main/MainPlayHandler.h"

#include "core/D.h"
#include "core/GameContext.h"
#include "core/GameFail.h"
#include "core/GameMgr.h"
#include "core/LocaleMgr.h"
#include "core/Messager.h"
#include "core/TimerEvent.h"
#include "core/data/DataMgr.h"
#include "core/data/SettingsDataMgr.h"
#include "core/store/RestoreData.h"
#include "core/store/StoreRoot.h"
#include "engine/base/Utf16.h"
#include "engine/loop/Clock.h"
#include "journey/JourneyHandler.h"
#include "meta/CommonHandler.h"
#include "meta/home/HomeArg.h"
#include "meta/pages/LoadingInterArg.h"
#include "meta/props/PropsHandler.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "play/flow/LevelFlowImpl.h"
#include "play/main/MainPlayArg.h"
#include "play/main/MainPlayDataMgr.h"
#include "play/main/MainPlayDefine.h"
#include "ui/effects/PfxMgr.h"
#include "ui/shell/UIMgr.h"

namespace game {

using Platform::Analyze::CoinsChange;
using Platform::Analyze::ScrShow;

// The values are matched by position, so their order has to follow LevelMessages.
template <>
const LevelMessages MainLevelMode::Messages = {MessageCmd::OnDealSelectFinish,
                                               MessageCmd::EndMainPlayGameMode,
                                               MessageCmd::MoveNextLevel,
                                               MessageCmd::CloseMainPlay,
                                               MessageCmd::OnShowMainPlayFinish,
                                               GameScr::Play,
                                               MainPlayDefine::NoInterstitialInputPause};

template <>
MainPlayDataMgr* MainLevelMode::GetData() {
    return MainPlayHandler::Data();
}
template <>
const LevelRules& MainLevelMode::Rules() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const MainLadderRules ladder;
    return ladder;
}
// A main answer counts wherever it was traced.
template <>
void MainLevelMode::CheckTraced(Result&, const Info&, bool /*isReverse*/) {}
template <>
void MainLevelMode::BeforeStart(Data& data) {
    // A level started in another language is dropped and started anew.
    if (data.RestoreData().LanguageCode != ::game::SettingsDataMgr().CurLanguageCode()) {
        // A level saved under "en" and opened while the current code is "de" comes here; with
        // equal codes the save is left as it is.
        data.IsGameEnd = true;
        data.ClearStore();
    }
}
template <>
void MainLevelMode::LeaveUnbuilt(Data& data) {
    D::Error("[MainPlayHandler] StartGameMode level {0} cannot be built; back to home", data.StageData.LevelIndex());
    CommonHandler::DoSetCurrentScr(GameScr::Home);
    // The exit cannot happen here because the home page may still be closing. The callback is
    // asked repeatedly and removes its own timer once it goes through.
    TimerEvent::Add(0.05f, Action<>(&MainPlayHandler::BackHomeAfterFailedStart), true);
}
template <>
void MainLevelMode::OpenPlayPage() {
    // Each opening of the main play page checks whether the ladder has unlocked the journey.
    JourneyHandler::CheckJourneyUnlock();
    // The argument is true only for an entry from Home, compared by address. The page then holds
    // its music back by one second.
    MainPlayHandler::OpenPage(UIType::MainPlay,
                              std::make_shared<MainPlayArg>(MainPlayHandler::_enterMainFrom == &UIType::Home));
}
template <>
void MainLevelMode::BeforeMoveNext(Data& data) {
    if (!data.StageData.IsLastLevel()) return;
    PropsHandler::DoAddCoin(MainPlayDefine::ChapterReward, false);
    // The record takes the same constant as the payment above, so the logged amount and the
    // granted amount stay equal.
    AnalyzeMgr::SendCoinChange(PropsHandler::PropsToString(MainPlayDefine::ChapterReward, 0, 0, 0),
                               CoinsChange::SourceEnum::SourceChapterReward, MainPlayDefine::ChapterReward, 0, 0, 0);
}
template <>
void MainLevelMode::SendLevelClear() {
    AnalyzeMgr::SendMainPlayLevelClearRecord();
}
template <>
void MainLevelMode::LeaveUnfinished() {
    AnalyzeMgr::SendScrShow(ScrShow::ScrNameEnum::ScrNameHomeScr, ScrShow::SourceEnum::SourceMgScr);
    MainPlayHandler::GameExitHome();
}
template <>
void MainLevelMode::ShowFinish() {
    MainPlayHandler::OpenPage(UIType::MainPlayFinish);
}

// Has to stand after the specializations above, since a member cannot be specialized once it has
// been instantiated. The header's extern declaration makes other sources link to this one copy.
template class LevelFlow<MainLevelMode>;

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
    // The current screen is set even when no home view manager exists to show it.
    CommonHandler::DoSetCurrentScr(GameScr::Home);
    if (DataMgr::Inst && DataMgr::Inst->HomeViewMgr)
        DataMgr::Inst->HomeViewMgr->GameExit(HomeType::Home, std::make_shared<HomeArg>(UIType::MainPlay));
}

void MainPlayHandler::BackHomeAfterFailedStart() {
    UIMgr* ui = UIMgr::Inst;
    // Without a UI manager or a home page this is null, and the exit goes ahead at once.
    BasePage* home = ui ? ui->GetPage(UIType::Home, true) : nullptr;
    if (home && home->IsOpening) return;  // still closing: the timer asks again
    TimerEvent::Remove(Action<>(&MainPlayHandler::BackHomeAfterFailedStart));
    GameExitHome();
    if (GameMgr::Inst && GameMgr::Inst->PfxMgr)
        GameMgr::Inst->PfxMgr->ShowToast(LocaleMgr::TranslateFromLocaleKey("Toast_LoadFailed"));
}

MainPlayDataMgr* MainPlayHandler::Data() {
    // Callers have to expect null here; the guide calls below treat it as nothing to show.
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
    // Set before the dispatch, because the continuation can lead to OpenPlayPage, which reads it.
    // Only the address is kept, so the caller must pass a long-lived type such as UIType::Home.
    _enterMainFrom = &from;
    // The background page plays its transition and calls the continuation part-way.
    Messager::Dispatch<Action<>, const UIType*>(MessageCmd::OnStartMainPlay, Action<>(&MainPlayHandler::StartGameMode),
                                                &from);
}

void MainPlayHandler::DoSelectFinish(const SelectInfo& selectInfo) {
    Judge(selectInfo);
}

void MainPlayHandler::EndGameMode(const UIType* toUIType) {
    // True stands for the level's end, false for leaving it. No argument or MainPlayFinish gives
    // true; the page's back key passes UIType::Home and gives false.
    Flow::EndGameMode(!toUIType || toUIType == &UIType::MainPlayFinish);
}

void MainPlayHandler::HideMainPlayToFinish() {
    HideToFinish();
}

// ---- guides ----

bool MainPlayHandler::UpdateNewbieLast() {
    MainPlayDataMgr* data = Data();
    // The flag is written at most once, and the result is false whether or not it changed.
    if (data && !data->HasShowNewbieLast()) data->UpdateShowNewbieLast(true);
    return false;
}

bool MainPlayHandler::TryShowNewbie() {
    MainPlayDataMgr* data = Data();
    // Refused only when both hold: the last newbie step is reached and it was already shown.
    // Earlier steps open the guide on every call.
    if (!data || (data->IsNewbieLast() && data->HasShowNewbieLast())) return false;
    OpenPage(UIType::NewbieGuide);
    return true;
}

namespace {
// Guides are pop-ups that must not pile up: they wait in the page manager's queue.
template <class Has, class Set>
bool TryGuide(MainPlayDataMgr* data, Has has, Set set, const UIType& page) {
    if (!data || (data->*has)()) return false;
    // The guide is marked as shown when queued, not when seen, so a second call while it still
    // waits returns false instead of queuing it twice.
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
    // The limit matches the page's two chrysalis boxes a level: with a count of 1 the guide can
    // still come, with 2 it cannot.
    if (!data || !open || data->LevelChrysalisCount() >= 2) return false;
    if (PageOpener* pages = Flow::Context().Pages) pages->QueuePage(UIType::PlayAnimGuide);
    return true;
}

}  // namespace game
