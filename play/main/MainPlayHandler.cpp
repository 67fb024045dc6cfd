#include "play/main/MainPlayHandler.h"

#include "core/D.h"
#include "core/GameMgr.h"
#include "core/LocaleMgr.h"
#include "core/Messager.h"
#include "core/TimerEvent.h"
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
#include "play/main/MainPlayArg.h"
#include "play/main/MainPlayDataMgr.h"
#include "play/main/MainPlayDefine.h"
#include "play/main/RestoreData.h"
#include "ui/effects/PfxMgr.h"
#include "ui/shell/UIMgr.h"

namespace game {

using Platform::Analyze::CoinsChange;
using Platform::Analyze::ScrShow;

namespace {
constexpr const char* LevelEndPosition = "level_end";

CommonDataMgr* Common() {
    return DataMgr::Inst ? DataMgr::Inst->CommonDataMgr.get() : nullptr;
}
}  // namespace

void MainPlayHandler::StartFromLoading() {
    TryStartGameMode(UIType::Loading);
}

void MainPlayHandler::OpenPage(const UIType& type, std::shared_ptr<PageArg> arg) {
    if (UIMgr::Inst) UIMgr::Inst->OpenPage(type, std::move(arg));
}

void MainPlayHandler::GameEnter() {
    if (DataMgr::Inst && DataMgr::Inst->HomeViewMgr) DataMgr::Inst->HomeViewMgr->GameEnter();
}

void MainPlayHandler::GameExitHome() {
    CommonHandler::DoSetCurrentScr(GameScr::Home);
    if (DataMgr::Inst && DataMgr::Inst->HomeViewMgr)
        DataMgr::Inst->HomeViewMgr->GameExit(HomeType::Home, std::make_shared<HomeArg>(UIType::MainPlay));
}

void MainPlayHandler::BackHomeAfterFailedStart() {
    UIMgr* ui = UIMgr::Inst;
    BasePage* home = ui ? ui->GetPage(UIType::Home, true) : nullptr;
    if (home && home->IsOpening) return;  // still closing: the timer asks again
    TimerEvent::Remove(Action<>(&MainPlayHandler::BackHomeAfterFailedStart));
    GameExitHome();
    if (GameMgr::Inst && GameMgr::Inst->PfxMgr)
        GameMgr::Inst->PfxMgr->ShowToast(LocaleMgr::TranslateFromLocaleKey("Toast_LoadFailed"));
}

void MainPlayHandler::SaveGame() {
    if (GameMgr::Inst)
        GameMgr::Inst->SaveGame();
    else if (DataMgr::SaveGame)
        DataMgr::SaveGame();
}

MainPlayDataMgr* MainPlayHandler::Data() {
    if (DataMgr::Inst && DataMgr::Inst->MainPlayDataMgr) return DataMgr::Inst->MainPlayDataMgr.get();
    D::Error("[MainPlayHandler] no main play data");
    return nullptr;
}

void MainPlayHandler::Reset() {
    _isEnding = false;
    _enterMainFrom = nullptr;
    _randomBox.clear();
    _interstitial.Reset();
}

// ---- entering and starting ----

void MainPlayHandler::TryStartGameMode(const UIType& from) {
    GameEnter();
    _enterMainFrom = &from;
    // The background page plays its transition and calls the continuation part-way.
    Messager::Dispatch<Action<>, const UIType*>(MessageCmd::OnStartMainPlay, Action<>(&MainPlayHandler::StartGameMode),
                                                &from);
}

void MainPlayHandler::StartGameMode() {
    MainPlayDataMgr* data = Data();
    if (!data) return;
    JudgeActivityOpen();
    CommonHandler::DoSetCurrentScr(GameScr::Play);
    // A level started in another language is dropped and started anew.
    if (data->RestoreData().LanguageCode != ::game::SettingsDataMgr().CurLanguageCode()) {
        data->IsGameEnd = true;
        data->ClearStore();
    }
    if (data->IsGameEnd) StartGame();
    if (!data->HasLevel()) {
        // No readable description: nothing to play. Back home instead of a page with an empty board.
        D::Error("[MainPlayHandler] StartGameMode level {0} cannot be built; back to home",
                 data->StageData.LevelIndex());
        data->IsGameEnd = true;
        _isEnding = false;
        CommonHandler::DoSetCurrentScr(GameScr::Home);
        TimerEvent::Add(0.05f, Action<>(&MainPlayHandler::BackHomeAfterFailedStart), true);
        return;
    }
    InitActivityItem();
    _isEnding = false;
    // Each opening of the main play page checks whether the ladder has unlocked the journey.
    JourneyHandler::CheckJourneyUnlock();
    OpenPage(UIType::MainPlay, std::make_shared<MainPlayArg>(_enterMainFrom == &UIType::Home));
    if (auto* common = Common()) common->ResetStuckInfo();
}

void MainPlayHandler::StartGame() {
    MainPlayDataMgr* data = Data();
    if (!data) return;
    if (auto* common = Common()) common->ResetLevelEndShowInterstitialTime();
    data->UpdateRestore();
    CleanupActivity(data->IsRestore);
    if (data->IsRestore)
        data->RestoreGame();
    else
        data->NewGame();
    data->IsGameEnd = false;
    if (Hooks.SetDictionaryLevel) Hooks.SetDictionaryLevel(data->StageData.GetVerseString());
}

void MainPlayHandler::JudgeActivityOpen() {
    if (Hooks.IsButterflyUnlock) Hooks.IsButterflyUnlock();
}

// ---- drags ----

void MainPlayHandler::DoSelectFinish(const SelectInfo& selectInfo) {
    MainPlayDataMgr* data = Data();
    SelectResult r = SelectResult::None();
    if (data && !selectInfo.IsEmpty()) {
        r = data->DoSelectFinish(selectInfo.word);
        if (!IsAnswerOrExtra(r)) {
            // Backwards only an unfound answer counts; found answers and extra words keep the forward result.
            SelectResult reversed = data->DoSelectFinish(engine::utf16::Reverse(selectInfo.word));
            if (reversed.SelectType == SelectBoxResultType::Answer) r = std::move(reversed);
        }
        r.letterViews = selectInfo.connectList;
        data->UpdateSelectResultData(r, selectInfo.colorIndex);
        auto* common = Common();
        if (common) common->OnSelectFinish(r.SelectType);
        if (r.SelectType == SelectBoxResultType::Extra) {
            if (common && !common->HasShowExtraGuide()) Messager::Dispatch<>(MessageCmd::ShowExtraItem);
            if (common) {
                common->UpdateExtraCollectCount();
                r.extraCount = common->ExtraCollectCount();
            }
        } else if (r.SelectType == SelectBoxResultType::Answer) {
            CheckGameEnd();
        }
    }
    Messager::Dispatch<SelectResult>(MessageCmd::OnDealSelectFinish, r);
}

bool MainPlayHandler::IsAnswerOrExtra(const SelectResult& selectResult) {
    return selectResult.SelectType == SelectBoxResultType::Answer ||
           selectResult.SelectType == SelectBoxResultType::Extra;
}

bool MainPlayHandler::IsAnswer(const SelectResult& selectResult) {
    return selectResult.SelectType == SelectBoxResultType::Answer;
}

// ---- the level's end ----

void MainPlayHandler::CheckGameEnd() {
    MainPlayDataMgr* data = Data();
    // A board that was never built has no answers and would read as finished.
    if (!data || data->IsGameEnd || !data->HasLevel()) return;
    if (data->CheckGameEnd()) EndGameMode(nullptr);
}

void MainPlayHandler::EndGameMode(const UIType* toUIType) {
    if (!toUIType) toUIType = &UIType::MainPlayFinish;
    if (_isEnding) return;
    _isEnding = true;
    Messager::Dispatch<>(MessageCmd::EndMainPlayGameMode);
    if (toUIType == &UIType::MainPlayFinish) EndGame();
}

void MainPlayHandler::EndGame() {
    MainPlayDataMgr* data = Data();
    if (!data) return;
    auto& stage = data->StageData;
    if (stage.IsLastLevel()) {
        PropsHandler::DoAddCoin(MainPlayDefine::ChapterReward, false);
        AnalyzeMgr::SendCoinChange(PropsHandler::PropsToString(MainPlayDefine::ChapterReward, 0, 0, 0),
                                   CoinsChange::SourceEnum::SourceChapterReward, MainPlayDefine::ChapterReward, 0, 0,
                                   0);
    }
    stage.MoveNextLevel();
    if (Hooks.UpdateLevelCount) Hooks.UpdateLevelCount();
    Messager::Dispatch<int>(MessageCmd::MoveNextLevel, stage.LevelIndex());
    SettleActivity();
    if (DataMgr::Inst && DataMgr::Inst->AnalyzeDataMgr) DataMgr::Inst->AnalyzeDataMgr->UpdateTotalLevelFinished();
    AnalyzeMgr::SendTotalLevelDravikEvent();
    AnalyzeMgr::SendMainPlayLevelClearRecord();
    SaveGame();
}

void MainPlayHandler::DoEndModeUIDealWith() {
    MainPlayDataMgr* data = Data();
    if (!data) return;
    if (data->IsGameEnd) {
        ShowInterstitial(&MainPlayHandler::CloseInterCallBack);
        return;
    }
    Messager::Dispatch<>(MessageCmd::CloseMainPlay);
    AnalyzeMgr::SendScrShow(ScrShow::ScrNameEnum::ScrNameHomeScr, ScrShow::SourceEnum::SourceMgScr);
    GameExitHome();
}

void MainPlayHandler::ShowInterstitial(std::function<void(AdShowType)> callback) {
    _interstitial.Show(Hooks, LevelEndPosition, std::move(callback));
}

void MainPlayHandler::CloseInterCallBack(AdShowType adShowType) {
    auto* common = Common();
    switch (adShowType) {
        case AdShowType::None:
            if (UIMgr::Inst) {
                UIMgr::Inst->SetInputActive(false);
                UIMgr::Inst->DelaySetInputActive(true, MainPlayDefine::NoInterstitialInputPause);
            }
            HideMainPlayToFinish();
            break;
        case AdShowType::BeforeShow:
            if (common) common->SetLevelEndShowInterstitialTime(static_cast<float>(engine::Clock::RealSeconds()));
            break;
        case AdShowType::Close:
            if (common && common->LevelEndShowInterstitialTime > 0) HideMainPlayToFinish();
            break;
        default:
            break;
    }
}

void MainPlayHandler::HideMainPlayToFinish() {
    Messager::Dispatch<>(MessageCmd::CloseMainPlay);
    Messager::Dispatch<>(MessageCmd::OnShowMainPlayFinish);
    if (auto* common = Common()) common->ResetLevelEndShowInterstitialTime();
    OpenPage(UIType::MainPlayFinish);
}

// ---- props, time and refresh flags ----

void MainPlayHandler::DoShuffle() {
    if (MainPlayDataMgr* data = Data()) data->RestoreData().IsShuffle = !data->RestoreData().IsShuffle;
}

void MainPlayHandler::UpdateGameTime(float interval) {
    if (MainPlayDataMgr* data = Data()) data->RestoreData().UpdateTime(interval);
    if (auto* common = Common()) common->UpdateTime(interval);
}

void MainPlayHandler::DoUpdateNeedRefreshView(bool need) {
    if (MainPlayDataMgr* data = Data()) data->UpdateNeedRefreshView(need);
}

void MainPlayHandler::DoUpdateNeedRefreshActivityView(bool need) {
    if (MainPlayDataMgr* data = Data()) data->UpdateNeedRefreshActivityView(need);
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
    if (UIMgr::Inst) UIMgr::Inst->OpenPage(page, BaseUIPolicy::Queue, nullptr);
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
    const bool open = Hooks.IsButterflyUnlock && Hooks.IsButterflyUnlock();
    if (!data || !open || data->LevelChrysalisCount() >= 2) return false;
    if (UIMgr::Inst) UIMgr::Inst->OpenPage(UIType::PlayAnimGuide, BaseUIPolicy::Queue, nullptr);
    return true;
}

// ---- chrysalis words ----

void MainPlayHandler::InitActivityItem() {
    InitButterflyActivity();
}

void MainPlayHandler::InitButterflyActivity() {
    MainPlayDataMgr* data = Data();
    if (!data) return;
    if (!Hooks.IsButterflyUnlock || !Hooks.IsButterflyUnlock()) {
        CloseButterflyActivity();
        return;
    }
    if (!_randomBox.empty()) return;
    _randomBox = data->GetRandomList(2 - data->LevelChrysalisCount());
    if (!data->NeedRefreshView && !_randomBox.empty()) data->NeedRefreshActivityView = true;
    for (WordData* word : _randomBox) word->InitChrysalis(true);
}

void MainPlayHandler::CleanupActivity(bool isRestore) {
    ClearButterflyActivity(isRestore);
}

void MainPlayHandler::ClearButterflyActivity(bool isRestore) {
    _randomBox.clear();
    if (!isRestore)
        if (MainPlayDataMgr* data = Data()) data->ClearLevelChrysalisCount();
}

void MainPlayHandler::CloseButterflyActivity() {
    MainPlayDataMgr* data = Data();
    for (WordData* word : _randomBox) word->InitChrysalis(false);
    if (data && !_randomBox.empty()) data->NeedRefreshActivityView = true;
    ClearButterflyActivity(false);
}

void MainPlayHandler::CollectChrysalis() {
    if (MainPlayDataMgr* data = Data()) data->AddLevelChrysalisCount(2);
}

void MainPlayHandler::SettleActivity() {
    MainPlayDataMgr* data = Data();
    if (data && Hooks.SettleChrysalis) Hooks.SettleChrysalis(data->LevelChrysalisCount());
}

}  // namespace game
