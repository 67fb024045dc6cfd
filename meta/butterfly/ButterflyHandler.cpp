/*
 * Applies the rules of the butterfly activity: when it is shown, how chrysalises become
 * butterflies, how tokens buy and upgrade them, and which ones fill a scene's display slots. The
 * state lives in ButterflyDataMgr, fetched anew through Data(), and without it queries give a
 * neutral answer and actions do nothing. SettleChrysalis banks a level's chrysalises,
 * CalculationChrysalisProgress moves the shown count towards them, CalculationHatchButterFlyIndex
 * takes the price and picks an id, and HatchingButterFly records the ownership. Where a change is
 * announced, the Messager dispatch follows the write. Ids and display slots are numbered across
 * scenes: scene s owns the block starting at (s - 1) times the block size.
 */
#include "meta/butterfly/ButterflyHandler.h"

#include <algorithm>

#include "core/D.h"
#include "core/DateTimeExtension.h"
#include "core/GameMgr.h"
#include "core/LocaleMgr.h"
#include "core/Messager.h"
#include "core/data/ButterflyDataMgr.h"
#include "core/data/CommonDataMgr.h"
#include "core/data/DataMgr.h"
#include "core/sound/SoundMgr.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Random.h"
#include "meta/butterfly/ButterflyPageArgs.h"
#include "platform/abtest/AbTestMgr.h"
#include "platform/device/VibrateMgr.h"
#include "play/main/MainPlayDataMgr.h"
#include "ui/effects/PfxMgr.h"
#include "ui/framework/BaseUIPolicy.h"
#include "ui/framework/UIType.h"
#include "ui/shell/UIMgr.h"

namespace game {

namespace {
constexpr const char* HatchFailed = "蝴蝶孵化失败...";
constexpr const char* NeedMoreToken = "Butterfly_Collection_NeedMoreToken_Toast";

// Without a UIMgr the request is dropped silently, so callers can't tell from here whether a page
// came up.
void Open(const UIType& type, const BaseUIPolicy& policy, std::shared_ptr<PageArg> arg = nullptr) {
    if (UIMgr::Inst) UIMgr::Inst->OpenPage(type, policy, std::move(arg));
}

void Toast(const char* key) {
    if (GameMgr::Inst && GameMgr::Inst->PfxMgr)
        GameMgr::Inst->PfxMgr->ShowToast(LocaleMgr::TranslateFromLocaleKey(key));
}

// Falls back to Home when there is no common data, so FinishIsShowActivity then applies its
// non-journey level rule.
GameScr Screen() {
    auto* common = DataMgr::Inst ? DataMgr::Inst->CommonDataMgr.get() : nullptr;
    return common ? common->CurrentGameScr : GameScr::Home;
}

bool InGroup() {
    return AbTestMgr::Inst && AbTestMgr::Inst->IsButterfly;
}

// Scene numbers start at 1 in the block arithmetic, hence the (Spectacle(s) - 1) factor wherever a
// base is computed.
int Spectacle(ButterFlySpectacle s) {
    return static_cast<int>(s);
}
}  // namespace

// May be null, so the result has to be tested before use; the methods below do this at their start
// or rely on a helper that did.
ButterflyDataMgr* ButterflyHandler::Data() {
    return DataMgr::Inst ? DataMgr::Inst->ButterflyDataMgr.get() : nullptr;
}

// A RandomSource, when set, replaces the shared generator for both the hatch draw and the scene
// line-up, which makes those draws controllable.
engine::Random& ButterflyHandler::Rand() {
    return RandomSource ? *RandomSource : engine::Random::Shared();
}

int ButterflyHandler::MainLevelIndex() {
    auto* main = DataMgr::Inst ? DataMgr::Inst->MainPlayDataMgr.get() : nullptr;
    return main ? main->StageData.LevelIndex() : 0;
}

// ---- open state and entrances ----

bool ButterflyHandler::IsUnlock() {
    ButterflyDataMgr* data = Data();
    if (!data) return false;
    // The open state is refreshed before it is read; IsOpen alone gives the result of the last
    // check, which is what CanShowBoxChrysalis and SettleChrysalis use.
    data->CheckIsOpen();
    return data->IsOpen();
}

void ButterflyHandler::CheckActivityIsOpen() {
    if (ButterflyDataMgr* data = Data()) data->CheckIsOpen();
}

bool ButterflyHandler::HomeIsShowActivity() {
    CheckActivityIsOpen();
    // Shown on closed days too, with the next opening date.
    return Data() && MainLevelIndex() > HomeShowLevel && InGroup();
}

// Looks at the test group and level only, not at whether the activity is open; IsUnlockFromFinish
// adds that condition.
bool ButterflyHandler::FinishIsShowActivity() {
    if (!InGroup()) return false;
    const GameScr screen = Screen();
    const int level = MainLevelIndex();
    // The journey screens need a level strictly above their threshold, while the other screens
    // already qualify on reaching theirs.
    if (screen == GameScr::Journey || screen == GameScr::JourneyPlay) return level > JourneyFinishShowLevel;
    return level >= FinishShowLevel;
}

bool ButterflyHandler::IsUnlockFromFinish() {
    return IsUnlock() && FinishIsShowActivity();
}

// True when this level gave chrysalises, the bank now covers a full hatch and the hatch guide has
// not been shown. The -1 asks for the banked count, and comparing with 0.999 rather than 1 leaves
// room for float rounding. IsUnlockFromFinish comes last, so the open state is refreshed only when
// the rest holds.
bool ButterflyHandler::CheckShowGuideInFinish(int levelChrysalisCount) {
    ButterflyDataMgr* data = Data();
    return data && levelChrysalisCount > 0 && GetCollectChrysalisProgress(-1) > 0.999f && !data->IsShowHatchGuide() &&
           IsUnlockFromFinish();
}

// Goes negative once the close time has passed, which GetTimeCountdownStr uses as its sign to
// refresh the open state; without data the span is the default one.
engine::TimeSpan ButterflyHandler::ActivityCloseTimeSpan() {
    ButterflyDataMgr* data = Data();
    if (!data) return {};
    return data->GetActivityCloseTime() - engine::Clock::Now();
}

std::string ButterflyHandler::GetTimeCountdownStr() {
    const engine::TimeSpan span = ActivityCloseTimeSpan();
    // Past the close time: the activity has closed since it was last asked.
    if (span.Ticks < 0) CheckActivityIsOpen();
    return DateTimeExtension::ToActivityTime(span);
}

std::string ButterflyHandler::GetNextOpenDateStr() {
    ButterflyDataMgr* data = Data();
    if (!data) return {};
    return LocaleMgr::GetMonthShort(data->GetActivityOpenTime(), " ");
}

bool ButterflyHandler::IsShownNewLabel() {
    ButterflyDataMgr* data = Data();
    return data && !data->GetShownNewLabelButterFlyIndex().empty();
}

bool ButterflyHandler::IsShownNewLabel(int butterflyIndex) {
    ButterflyDataMgr* data = Data();
    return data && data->GetButterFlyNewLabel(butterflyIndex);
}

// ---- chrysalises ----

int ButterflyHandler::GetUnclaimedChrysalisCount(int levelChrysalisCount) {
    return LevelChrysalisMax - levelChrysalisCount;
}

bool ButterflyHandler::CanShowBoxChrysalis(int levelChrysalisCount) {
    ButterflyDataMgr* data = Data();
    return data && data->IsOpen() && GetUnclaimedChrysalisCount(levelChrysalisCount) > 0;
}

void ButterflyHandler::SettleChrysalis(int levelChrysalisCount) {
    ButterflyDataMgr* data = Data();
    // The last evaluation decides: a level begun while the activity was open still pays.
    if (data && data->IsOpen()) data->AddUnhatchedChrysalisCount(levelChrysalisCount);
}

// Adds without asking whether the activity is open, unlike SettleChrysalis.
void ButterflyHandler::AddUnhatchedChrysalisCount(int count) {
    if (ButterflyDataMgr* data = Data()) data->AddUnhatchedChrysalisCount(count);
}

int ButterflyHandler::HatchNextButterFlyNeedChrysalis() {
    ButterflyDataMgr* data = Data();
    return data ? data->GetHatchButterFlyNeedChrysalis() : 0;
}

// Fraction of the next hatch covered by oldCount, or by the banked count when oldCount is -1. With
// a need of 4, a count of 3 gives 0.75 and a count of 6 is capped at 1.
float ButterflyHandler::GetCollectChrysalisProgress(int oldCount) {
    ButterflyDataMgr* data = Data();
    const int need = HatchNextButterFlyNeedChrysalis();
    // No need configured: no progress at all, never a division by zero.
    if (!data || need <= 0) return 0;
    const int count = oldCount == -1 ? data->GetUnhatchedChrysalisCount() : oldCount;
    return std::min(static_cast<float>(count) / static_cast<float>(need), 1.0f);
}

// Built on the count last shown to the player, not on the banked one, so it stays behind the bank
// until CalculationChrysalisProgress moves it on.
float ButterflyHandler::GetChrysalisProgress(ButterFlySpectacle /*spectacle*/) {
    ButterflyDataMgr* data = Data();
    const int need = HatchNextButterFlyNeedChrysalis();
    if (!data || need <= 0) return 0;
    return static_cast<float>(data->LastChrysalisProgressCount()) / static_cast<float>(need);
}

std::string ButterflyHandler::GetChrysalisProgressStr(ButterFlySpectacle /*spectacle*/) {
    ButterflyDataMgr* data = Data();
    if (!data) return "0/0";
    return std::to_string(data->LastChrysalisProgressCount()) + "/" + std::to_string(HatchNextButterFlyNeedChrysalis());
}

bool ButterflyHandler::IsCanHatchButterFly(ButterFlySpectacle spectacle) {
    ButterflyDataMgr* data = Data();
    const int need = HatchNextButterFlyNeedChrysalis();
    // A need of 0 would hatch for free without end.
    return data && need > 0 && !data->IsHatchedAllButterFlyForSpectacle(spectacle) &&
           data->GetUnhatchedChrysalisCount() >= need;
}

// The counterpart of IsCanHatchButterFly once every butterfly is owned: chrysalises can still be
// spent, and the draw then picks among owned ones.
bool ButterflyHandler::IsCanSurplusChrysalis() {
    ButterflyDataMgr* data = Data();
    const int need = HatchNextButterFlyNeedChrysalis();
    return data && need > 0 && data->IsHatchedAllButterFly() && data->GetUnhatchedChrysalisCount() >= need;
}

// Brings the shown count up to the banked one, in at most one step per call. Shown 3, banked 7 and
// need 5 stores 5 and sends a progress of 1.0; the next call finds shown equal to need and goes on
// to the hatch check instead.
void ButterflyHandler::CalculationChrysalisProgress(ButterFlySpectacle spectacle) {
    ButterflyDataMgr* data = Data();
    if (!data || TryUnlockNextButterflyScene(spectacle)) return;
    const int shown = data->LastChrysalisProgressCount();
    const int have = data->GetUnhatchedChrysalisCount();
    const int need = HatchNextButterFlyNeedChrysalis();
    // Nothing is left to fill here, so no progress message is sent and the hatch page may open at
    // once; the delay of -1 selects the immediate branch.
    if (shown == need || shown == have) {
        CheckHaveCanHatchButterFly(spectacle, -1);
        return;
    }
    // Capped at the need so that the shown count can meet it exactly; a larger value would never
    // satisfy the shown == need test above.
    const int next = std::min(have, need);
    data->SetLastChrysalisProgressCount(next);
    const float progress = need > 0 ? static_cast<float>(next) / static_cast<float>(need) : 0.0f;
    Messager::Dispatch<float>(MessageCmd::OnAddChrysalisProgress, progress);
}

void ButterflyHandler::CheckHaveCanHatchButterFly(ButterFlySpectacle spectacle, float delay) {
    // Either the scene still has something to hatch, or it is complete, no further scene was
    // unlocked and the whole collection is owned, which is the surplus case. Both also need enough
    // chrysalises.
    const bool possible =
        IsCanHatchButterFly(spectacle) ||
        (IsHatchedAllButterFly(spectacle) && !TryUnlockNextButterflyScene(spectacle) && IsCanSurplusChrysalis());
    if (!possible) return;
    if (delay > 0 && UIMgr::Inst) {
        // Input stays off for exactly the delay after which the page opens, so the player can't
        // start something else in between. The two delays must stay equal.
        UIMgr::Inst->SetInputActive(false);
        UIMgr::Inst->DelaySetInputActive(true, delay);
        UIMgr::Inst->DelayOpenPage(UIType::ButterflyHatches, delay);
        return;
    }
    Open(UIType::ButterflyHatches, BaseUIPolicy::Default);
}

void ButterflyHandler::ConsumeUnhatchedChrysalis(int needChrysalis) {
    ButterflyDataMgr* data = Data();
    if (!data) return;
    data->ConsumeUnhatchedChrysalisCount(needChrysalis);
    // The shown count restarts at 0 even if chrysalises remain banked; the next
    // CalculationChrysalisProgress fills it up from there. Both writes come before the message, so
    // its handlers read the new state.
    data->SetLastChrysalisProgressCount(0);
    Messager::Dispatch<>(MessageCmd::OnUpdateChrysalisState);
}

// ---- hatching, tokens, ratings ----

int ButterflyHandler::CalculationHatchButterFlyIndex(ButterFlySpectacle spectacle) {
    ButterflyDataMgr* data = Data();
    if (!data) return NoButterfly;
    const int n = data->GetSampleSceneButterflyCount();
    std::vector<int> fresh, owned;
    for (int i = 0; i < n; ++i) {
        // With 10 butterflies to a scene, scene 2 covers ids 10 to 19. Each id lands in exactly
        // one of the two lists, and these are read before the payment.
        const int id = (Spectacle(spectacle) - 1) * n + i;
        (data->IsHatched(id) ? owned : fresh).push_back(id);
    }
    const int need = HatchNextButterFlyNeedChrysalis();
    if (need <= 0 || data->GetUnhatchedChrysalisCount() < need) {
        D::Error(HatchFailed);
        return NoButterfly;
    }
    ConsumeUnhatchedChrysalis(need);
    engine::Random& random = Rand();
    const std::vector<int>* from = &owned;
    // With the whole collection owned there is nothing new to find, so the draw stays on the owned
    // list and neither the probability nor the fail count is touched.
    if (data->IsHatchedAllButterFly()) {
        if (owned.empty()) return NoButterfly;
    } else {
        if (fresh.empty()) {
            D::Error(HatchFailed);
            return NoButterfly;
        }
        const float p = data->GetHatchButterFlyProbability();
        const float r = random.Value();
        // A new butterfly comes up if the roll succeeds, if repeats have reached the limit, or if
        // the scene has none owned to repeat. With p = 0.3, a roll of 0.2 gives a new one and 0.6
        // a repeat; with a limit of 3, a fail count of 3 forces a new one whatever the roll.
        if (p >= r || data->ContinueHatchFailCount() >= data->GetContinueRepeatMaxCount() || owned.empty()) {
            data->SetContinueHatchFailCount(0);
            from = &fresh;
        } else {
            data->AddContinueHatchFailCount();
        }
    }
    // The chosen list can't be empty here: the fresh list was checked above, and the owned one is
    // kept only when it has entries.
    return (*from)[static_cast<size_t>(random.Range(0, static_cast<int>(from->size())))];
}

bool ButterflyHandler::IsHatchedButterFly(int butterflyIndex) {
    ButterflyDataMgr* data = Data();
    return data && data->IsHatched(butterflyIndex);
}

// Shared by hatching and by buying with tokens. The rating, hatch list, new label and last hatched
// index are all written before the message, so a handler sees a complete record.
void ButterflyHandler::HatchingButterFly(int butterflyIndex) {
    ButterflyDataMgr* data = Data();
    if (!data) return;
    data->AddButterFlyStarRatings(butterflyIndex);
    data->AddButterFlyHatchList(butterflyIndex);
    data->SetButterFlyNewLabel(butterflyIndex, true);
    data->SetLastHatchedButterflyIndex(butterflyIndex);
    Messager::Dispatch<>(MessageCmd::OnHatchedButterfly);
}

void ButterflyHandler::ExchangeButterFlyToken() {
    ButterflyDataMgr* data = Data();
    if (!data) return;
    data->AddButterFlyToken(data->GetRepeatExchangeTokenCount());
    // The same message as for a new butterfly, so listeners are told of a finished hatch whether
    // it brought a butterfly or tokens.
    Messager::Dispatch<>(MessageCmd::OnHatchedButterfly);
}

bool ButterflyHandler::IsCanUnlockButterFly() {
    ButterflyDataMgr* data = Data();
    return data && data->ButterFlyToken() >= data->GetUnlockButterFlyNeedToken();
}

// Buys a butterfly with tokens. Ownership and balance are checked before anything is spent, so a
// refused purchase changes no data; only a short balance shows a toast.
void ButterflyHandler::UnlockButterFly(int butterflyIndex) {
    ButterflyDataMgr* data = Data();
    // An owned butterfly is not sold twice.
    if (!data || data->IsHatched(butterflyIndex)) return;
    if (!IsCanUnlockButterFly()) {
        Toast(NeedMoreToken);
        return;
    }
    data->ConsumeButterFlyToken(data->GetUnlockButterFlyNeedToken());
    Messager::Dispatch<>(MessageCmd::OnUpdateButterflyToken);
    HatchingButterFly(butterflyIndex);
    if (GameMgr::Inst && GameMgr::Inst->SoundMgr)
        GameMgr::Inst->SoundMgr->PlaySound(AudioIndex::ButterflyUnlock, 0, 1, PitchLevel::Level5);
    if (GameMgr::Inst && GameMgr::Inst->VibrateMgr) GameMgr::Inst->VibrateMgr->PlayVibrate(AmplitudeType::Medium);
    Messager::Dispatch<int>(MessageCmd::OnUnlockButterFly, butterflyIndex);
    TryUnlockNextButterflyScene(GetLastUnlockScene());
}

bool ButterflyHandler::IsCanUpgradeButterFly(int rating) {
    ButterflyDataMgr* data = Data();
    return data && data->ButterFlyToken() >= data->GetUpgradeButterFlyNeedToken(rating);
}

bool ButterflyHandler::IsMaxFromButterFlyStarRating(int butterflyIndex) {
    ButterflyDataMgr* data = Data();
    return data && data->GetButterFlyStarRatings(butterflyIndex) >= data->GetStarRatingMax();
}

// Raises the rating by paying the price of the current one; the delay only holds back the sound
// and vibration, while tokens, rating and messages change at once.
void ButterflyHandler::UpgradeButterFly(int butterflyIndex, float delay) {
    ButterflyDataMgr* data = Data();
    // Nothing to buy past the top rating, nor for a butterfly not owned.
    if (!data || !data->IsHatched(butterflyIndex) || IsMaxFromButterFlyStarRating(butterflyIndex)) return;
    const int rating = data->GetButterFlyStarRatings(butterflyIndex);
    // The price depends on the rating before the upgrade, so it is read before
    // AddButterFlyStarRatings changes it.
    const int price = data->GetUpgradeButterFlyNeedToken(rating);
    if (data->ButterFlyToken() < price) {
        Toast(NeedMoreToken);
        return;
    }
    const int step = data->GetButterFlyRatingGuideStep();
    // At the matching guide step the upgrade is handed to the guide page. The return comes before
    // any token is spent, so this call neither charges nor raises the rating.
    if ((rating == 1 && step == static_cast<int>(ButterFlyRatingGuideStep::Upgrade2)) ||
        (rating == 2 && step == static_cast<int>(ButterFlyRatingGuideStep::Upgrade3))) {
        Open(UIType::ButterflyUpgradeRating, BaseUIPolicy::Default,
             std::make_shared<ButterflyUpgradeRatingArg>(butterflyIndex));
        return;
    }
    data->ConsumeButterFlyToken(price);
    Messager::Dispatch<>(MessageCmd::OnUpdateButterflyToken);
    data->AddButterFlyStarRatings(butterflyIndex);
    if (GameMgr::Inst && GameMgr::Inst->SoundMgr)
        GameMgr::Inst->SoundMgr->PlaySound(AudioIndex::ButterflyUpgrade, delay, 1, PitchLevel::Level5);
    if (GameMgr::Inst && GameMgr::Inst->VibrateMgr)
        GameMgr::Inst->VibrateMgr->DelayVibration(GameMgr::Inst, AmplitudeType::Medium, delay);
    Messager::Dispatch<int>(MessageCmd::OnUpgradeButterFly, butterflyIndex);
}

// ---- scenes ----

bool ButterflyHandler::IsUnLockScene(ButterFlySpectacle spectacle) {
    ButterflyDataMgr* data = Data();
    return data && data->ButterflyStageCleared() >= Spectacle(spectacle) - 1;
}

// Stops at the first locked scene, so GetSpectacles has to list the scenes in ascending order for
// the result to be the furthest one open.
ButterFlySpectacle ButterflyHandler::GetLastUnlockScene() {
    ButterflyDataMgr* data = Data();
    if (!data) return ButterFlySpectacle::First;
    ButterFlySpectacle last = ButterFlySpectacle::First;
    for (ButterFlySpectacle s : data->GetSpectacles()) {
        if (!IsUnLockScene(s)) break;
        last = s;
    }
    return last;
}

bool ButterflyHandler::IsHatchedAllButterFly(ButterFlySpectacle spectacle) {
    ButterflyDataMgr* data = Data();
    return data && data->IsHatchedAllButterFlyForSpectacle(spectacle);
}

bool ButterflyHandler::IsHatchedAllButterFly() {
    ButterflyDataMgr* data = Data();
    return data && data->IsHatchedAllButterFly();
}

// Both ends are inclusive: with 10 butterflies per scene, scene 2 holds ids 10 to 19.
bool ButterflyHandler::IsBelongFromScene(ButterFlySpectacle spectacle, int butterflyIndex) {
    ButterflyDataMgr* data = Data();
    if (!data) return false;
    const int n = data->GetSampleSceneButterflyCount();
    const int s = Spectacle(spectacle);
    return butterflyIndex >= (s - 1) * n && butterflyIndex <= s * n - 1;
}

// Answers false for any scene, so callers always carry on with their own scene: the progress step
// isn't cut short and the surplus check isn't blocked.
bool ButterflyHandler::TryUnlockNextButterflyScene(ButterFlySpectacle /*curSpectacle*/) {
    return false;
}

// ---- pages and guides ----

void ButterflyHandler::ShowButterFly(ButterflyFrom from) {
    ButterflyDataMgr* data = Data();
    ButterFlySpectacle s = ButterFlySpectacle::First;
    if (data && data->ButterflyStageCleared() != 0 && data->SelectSpectacle != ButterFlySpectacle::None) {
        s = data->SelectSpectacle;
        for (ButterFlySpectacle candidate : data->GetSpectacles())
            if (IsCanHatchButterFly(candidate) && IsUnLockScene(candidate)) {
                s = candidate;
                break;
            }
    }
    // Dropping the temporary slots makes GetSelectedButterFlyList draw a new line-up for scenes
    // without a saved one. The overload taking a scene doesn't do this, so it keeps the current
    // line-up.
    ClearTempButterFlyChooseIndex();
    ShowButterFly(s, from);
}

void ButterflyHandler::ShowButterFly(ButterFlySpectacle spectacle, ButterflyFrom from) {
    ButterflyDataMgr* data = Data();
    if (!data) return;
    const auto& scenes = data->GetSpectacles();
    // A scene that isn't in the configured list falls back to the first, so the stored selection
    // is not set to an unlisted value passed in.
    if (std::find(scenes.begin(), scenes.end(), spectacle) == scenes.end()) spectacle = ButterFlySpectacle::First;
    data->SetSelectSpectacle(spectacle);
    Messager::Dispatch<ButterFlySpectacle>(MessageCmd::OnSelectShowButterFly, spectacle);
    Open(UIType::Butterfly1, BaseUIPolicy::Default, std::make_shared<BaseButterflyArg>(from));
}

void ButterflyHandler::ShowHatchGuide(engine::Vec3 iconPos) {
    ButterflyDataMgr* data = Data();
    if (!data) return;
    // The icon position and the shown flag are stored before the page is requested. The flag also
    // keeps CheckShowGuideInFinish from asking for the guide again.
    data->UpdateChrysalisIconPos(iconPos);
    data->ShowHatchGuide(true);
    Open(UIType::ButterflyHatchGuide, BaseUIPolicy::Queue);
}

// Only requests the help page and doesn't mark it as seen; UpdateShowHelpGuide does that, and
// until then this keeps returning true while the activity is open.
bool ButterflyHandler::TryShowButterflyGuide() {
    ButterflyDataMgr* data = Data();
    if (!data || !data->IsOpen() || data->IsShowHelpGuide()) return false;
    ShowHelpGuide();
    return true;
}

void ButterflyHandler::ShowHelpGuide() {
    Open(UIType::ButterflyHelp, BaseUIPolicy::Queue, std::make_shared<ButterflyHelpArg>(true));
}

void ButterflyHandler::UpdateShowHelpGuide() {
    if (ButterflyDataMgr* data = Data()) data->ShowHelpGuide(true);
}

void ButterflyHandler::ShowHelp() {
    Open(UIType::ButterflyHelp, BaseUIPolicy::Default, std::make_shared<ButterflyHelpArg>(false));
}

void ButterflyHandler::ShowSelect() {
    Open(UIType::ButterflySelect, BaseUIPolicy::Default);
}

void ButterflyHandler::ShowButterflyTokenIntroduce(bool /*isFromCollection*/) {
    Open(UIType::ButterflyTokenIntroduce, BaseUIPolicy::Default);
}

bool ButterflyHandler::IsCanShowTokenGuide() {
    ButterflyDataMgr* data = Data();
    return data && !data->IsShowTokenGuide();
}

bool ButterflyHandler::TryShowTokenGuide() {
    if (!IsCanShowTokenGuide()) return false;
    Open(UIType::ButterflyTokenIntroduce, BaseUIPolicy::Default);
    // Data() needs no null test here, because IsCanShowTokenGuide is true only with a data manager
    // present.
    Data()->ShowTokenGuide(true);
    return true;
}

void ButterflyHandler::ShowButterflyCollection() {
    Open(UIType::ButterflyCollection, BaseUIPolicy::Default);
    // The labels are reset after the page is requested but before the red dot message, so handlers
    // of that message read the state after the reset.
    if (ButterflyDataMgr* data = Data()) data->ResetButterFlyNewLabel();
    Messager::Dispatch<>(MessageCmd::OnUpdateButterFlyRedDot);
}

void ButterflyHandler::ClearTempButterFlyChooseIndex() {
    if (ButterflyDataMgr* data = Data()) data->ClearTempButterFlyChooseIndex();
}

// ---- display slots ----

std::vector<int> ButterflyHandler::GetSelectedButterFlyList(ButterFlySpectacle spectacle) {
    ButterflyDataMgr* data = Data();
    if (!data) return {};
    const int m = data->GetSceneShowMaxCount();
    const int base = (Spectacle(spectacle) - 1) * m;
    std::vector<int> result(static_cast<size_t>(std::max(m, 0)));
    // Fills the result from one source and tells whether that source holds anything. A slot
    // emptied on purpose counts too, so a line-up the player cleared is not replaced by a random
    // one. There is no early exit, since every entry must be overwritten.
    auto read = [&](auto get) {
        bool any = false;
        for (int i = 0; i < m; ++i) {
            result[static_cast<size_t>(i)] = get(base + i);
            any = any || result[static_cast<size_t>(i)] >= ButterflyDataMgr::ButterFlyChooseEmptyIndex;
        }
        return any;
    };
    if (read([&](int slot) { return data->GetButterFlyChooseIndex(slot); })) return result;
    if (read([&](int slot) { return data->GetTempButterFlyChooseIndex(slot); })) return result;
    std::vector<int> pool = data->GetHatchedButterFlyList(spectacle);
    engine::Random& random = Rand();
    for (int i = 0; i < m; ++i) {
        int id = ButterflyDataMgr::ButterFlyChooseEmptyIndex;
        if (!pool.empty()) {
            const auto at = static_cast<size_t>(random.Range(0, static_cast<int>(pool.size())));
            id = pool[at];
            // Each drawn id leaves the pool, so none is shown twice; once the pool runs out, the
            // remaining slots get the empty index.
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
        }
        data->SetTempButterFlyChooseIndex(base + i, id);
        result[static_cast<size_t>(i)] = id;
    }
    return result;
}

// Puts a new butterfly into the temporary line-up and returns the id it pushed out, or -1 if a
// free slot took it. With 3 full slots holding 4, 7 and 9, adding 12 leaves 7, 9 and 12 and
// returns 4.
int ButterflyHandler::HatchedChangeDisplayButterFly(ButterFlySpectacle spectacle, int butterflyIndex) {
    ButterflyDataMgr* data = Data();
    if (!data) return -1;
    const int m = data->GetSceneShowMaxCount();
    const int base = (Spectacle(spectacle) - 1) * m;
    for (int i = 0; i < m; ++i)
        if (data->GetTempButterFlyChooseIndex(base + i) < 0) {
            data->SetTempButterFlyChooseIndex(base + i, butterflyIndex);
            return -1;
        }
    if (m <= 0) return -1;
    const int out = data->GetTempButterFlyChooseIndex(base);
    for (int j = 0; j < m - 1; ++j)
        data->SetTempButterFlyChooseIndex(base + j, data->GetTempButterFlyChooseIndex(base + j + 1));
    data->SetTempButterFlyChooseIndex(base + m - 1, butterflyIndex);
    return out;
}

// One slot that differs from the default is enough. An emptied slot differs as well, so removing a
// butterfly also marks the scene as edited.
bool ButterflyHandler::IsEditedShowButterFly(ButterFlySpectacle spectacle) {
    ButterflyDataMgr* data = Data();
    if (!data) return false;
    const int m = data->GetSceneShowMaxCount();
    const int base = (Spectacle(spectacle) - 1) * m;
    for (int i = 0; i < m; ++i)
        if (data->GetButterFlyChooseIndex(base + i) != ButterflyDataMgr::ButterFlyChooseDefaultIndex) return true;
    return false;
}

// Turns the temporary line-up into the saved one. Only slots still at the default are overwritten,
// and the temporary slots are cleared last because the loop copies from them.
void ButterflyHandler::SaveTempChooseDefaultIndex(ButterFlySpectacle spectacle) {
    ButterflyDataMgr* data = Data();
    if (!data) return;
    const int m = data->GetSceneShowMaxCount();
    const int base = (Spectacle(spectacle) - 1) * m;
    for (int i = 0; i < m; ++i)
        if (data->GetButterFlyChooseIndex(base + i) == ButterflyDataMgr::ButterFlyChooseDefaultIndex)
            data->SetButterFlyChooseIndex(base + i, data->GetTempButterFlyChooseIndex(base + i));
    data->ClearTempButterFlyChooseIndex();
}

void ButterflyHandler::EditDisplayButterfly(ButterFlySpectacle spectacle, int slotIndex, int butterflyIndex) {
    ButterflyDataMgr* data = Data();
    if (!data) return;
    // The line-up on display must be saved before the first edit. Writing one slot marks the scene
    // as edited, and the other slots would then still hold the default instead of the butterflies
    // on show.
    if (!IsEditedShowButterFly(spectacle)) SaveTempChooseDefaultIndex(spectacle);
    const int m = data->GetSceneShowMaxCount();
    data->SetButterFlyChooseIndex((Spectacle(spectacle) - 1) * m + slotIndex,
                                  ButterflyDataMgr::ButterFlyChooseEmptyIndex);
    Messager::Dispatch<ButterFlySpectacle, int>(MessageCmd::OnCancelChooseButterFly, spectacle, butterflyIndex);
}

// Puts the butterfly into the scene's first free slot; with none free, nothing is stored and no
// message goes out. The message carries the slot number across scenes, not the position within the
// scene.
void ButterflyHandler::ChooseDisplayButterFly(ButterFlySpectacle spectacle, int butterflyIndex) {
    ButterflyDataMgr* data = Data();
    if (!data) return;
    if (!IsEditedShowButterFly(spectacle)) SaveTempChooseDefaultIndex(spectacle);
    const int m = data->GetSceneShowMaxCount();
    const int base = (Spectacle(spectacle) - 1) * m;
    for (int i = 0; i < m; ++i)
        if (data->GetButterFlyChooseIndex(base + i) < 0) {
            data->SetButterFlyChooseIndex(base + i, butterflyIndex);
            Messager::Dispatch<ButterFlySpectacle, int, int>(MessageCmd::OnChooseButterFly, spectacle, base + i,
                                                             butterflyIndex);
            return;
        }
}

// True while the scene has at least one free slot, false when all are taken. Edited scenes are
// judged by their saved slots, others by the temporary line-up.
bool ButterflyHandler::IsBoothMaxCount(ButterFlySpectacle spectacle) {
    ButterflyDataMgr* data = Data();
    if (!data) return false;
    const bool edited = IsEditedShowButterFly(spectacle);
    const int m = data->GetSceneShowMaxCount();
    const int base = (Spectacle(spectacle) - 1) * m;
    for (int i = 0; i < m; ++i) {
        const int v = edited ? data->GetButterFlyChooseIndex(base + i) : data->GetTempButterFlyChooseIndex(base + i);
        if (v < 0) return true;
    }
    return false;
}

// Looks in both the saved and the temporary slots, so it needn't know whether the scene has been
// edited.
bool ButterflyHandler::IsSceneShowFromButterFlyIndex(ButterFlySpectacle spectacle, int butterflyIndex) {
    ButterflyDataMgr* data = Data();
    if (!data) return false;
    const int m = data->GetSceneShowMaxCount();
    const int base = (Spectacle(spectacle) - 1) * m;
    for (int i = 0; i < m; ++i)
        if (data->GetButterFlyChooseIndex(base + i) == butterflyIndex ||
            data->GetTempButterFlyChooseIndex(base + i) == butterflyIndex)
            return true;
    return false;
}

std::vector<int> ButterflyHandler::SortHatchedButterFlyList() {
    ButterflyDataMgr* data = Data();
    if (!data) return {};
    std::vector<int> ids = data->GetHatchedButterFlyList(ButterFlySpectacle::None);
    // Highest rating first, and equal ratings by ascending id. As ids are distinct, the tie-break
    // keeps the order the same on every call although std::sort is not stable.
    std::sort(ids.begin(), ids.end(), [data](int a, int b) {
        const int ra = data->GetButterFlyStarRatings(a), rb = data->GetButterFlyStarRatings(b);
        return ra != rb ? ra > rb : a < b;
    });
    return ids;
}

void ButterflyHandler::DoUpdateIsEditing(bool flag) {
    if (ButterflyDataMgr* data = Data()) data->UpdateIsEditingState(flag);
}

bool ButterflyHandler::IsCanEditDisplayButterfly() {
    ButterflyDataMgr* data = Data();
    return data && !data->IsEditing;
}

}  // namespace game
