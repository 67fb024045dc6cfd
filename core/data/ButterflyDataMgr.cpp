/*
 * Runs the butterfly activity and its collection on top of the save. InitConfigData copies and
 * judges the settings row, InitActivityData turns a usable row into a weekly window, and
 * FinalCheck lets the A/B test have the last word. The collection methods read and change the save
 * section in place, and take their limits, prices and odds from the copied row. The number of
 * hatched butterflies drives much of this: it picks the probability and the chrysalis price and
 * tells when the collection is complete.
 */
#include "core/data/ButterflyDataMgr.h"

#include <algorithm>

#include "core/D.h"
#include "core/config/ConfButterfly.h"
#include "core/store/StoreAccess.h"
#include "core/store/StoreRoot.h"
#include "platform/abtest/AbTestMgr.h"

namespace game {

namespace {
// Why row 0 cannot run the activity, or null when it can.
const char* ConfigProblem(const ConfButterflyWhole& row) {
    // The checks stop at the first problem, and its text goes straight into the log line of
    // InitConfigData.
    if (row.OpenTime.empty()) return "no open day";
    for (int day : row.OpenTime)
        if (day < 0 || day > 6) return "an open day outside 0..6";
    if (row.SampleSceneButterflyCount < 1) return "no butterfly in the scene";
    if (row.SceneShowMaxCount < 1) return "no display slot";
    return nullptr;
}
}  // namespace

// The section is dereferenced without a check, so the save must be loaded before any stored value
// is touched.
ButterflyData& ButterflyDataMgr::Section() {
    return *Store().Butterfly;
}

// ---- the activity ----

void ButterflyDataMgr::Init(int level) {
    // The settings must be read first: the base Init calls InitActivityData, which relies on
    // _configUsable and the copied row.
    InitConfigData();
    ActivityDataBase::Init(level);
}

void ButterflyDataMgr::InitConfigData() {
    const ConfButterflyWhole* row = ConfButterflyWhole::Data ? ConfButterflyWhole::Data->Get(0) : nullptr;
    _hasConfig = row != nullptr;
    // The row is held by value, so the getters below keep answering from this copy until
    // InitConfigData runs again. A missing row leaves default settings, not those of an earlier
    // read.
    _configDataWhole = row ? *row : ConfButterflyWhole();
    _configUsable = false;
    if (!row) {
        D::Error("[ButterflyDataMgr] butterflywhole has no row 0; the butterfly activity stays closed");
        return;
    }
    // A row that fails here stays in the copy and is still returned by Config; only the window is
    // withheld.
    if (const char* problem = ConfigProblem(*row)) {
        D::Error("[ButterflyDataMgr] butterflywhole row 0 has {0}; the butterfly activity stays closed", problem);
        return;
    }
    _configUsable = true;
}

void ButterflyDataMgr::InitActivityData() {
    // An unusable settings row builds no window: every check then reports it and answers closed.
    if (!_configUsable) {
        _activityData.reset();
        return;
    }
    auto week = std::make_unique<WeekActivityData>();
    week->DayOfWeeks = _configDataWhole.OpenTime;
    week->UnlockLevel = UnlockLevel;
    week->isNetTime = false;
    _activityData = std::move(week);
}

bool ButterflyDataMgr::FinalCheck(bool isOpen) {
    // A player who is out of the window or below the unlock level leaves here and is not marked as
    // exposed to the test.
    if (!isOpen) return false;
    if (!AbTestMgr::Inst) return false;
    // Marking happens once for each pair of level and test manager. Two checks at level 31 mark
    // once, a check at level 32 marks again, and so does a new manager object at the same level.
    // The mark comes before IsButterfly is read.
    if (_level != _stainedLevel || AbTestMgr::Inst != _stainedBy) {
        AbTestMgr::Inst->StainButterfly(_level);
        _stainedLevel = _level;
        _stainedBy = AbTestMgr::Inst;
    }
    return AbTestMgr::Inst->IsButterfly;
}

// ---- tokens, chrysalises, pity counter ----

int ButterflyDataMgr::LevelChrysalisCount() const {
    return Section().LevelChrysalisCount;
}
int ButterflyDataMgr::ButterFlyToken() const {
    return Section().ButterFlyToken;
}
void ButterflyDataMgr::AddButterFlyToken(int count) {
    Section().ButterFlyToken += count;
}
void ButterflyDataMgr::ConsumeButterFlyToken(int count) {
    Section().ButterFlyToken -= count;
}
int ButterflyDataMgr::GetUnhatchedChrysalisCount() const {
    return Section().UnhatchedChrysalisCount;
}
void ButterflyDataMgr::AddUnhatchedChrysalisCount(int count) {
    Section().UnhatchedChrysalisCount += count;
}
void ButterflyDataMgr::ConsumeUnhatchedChrysalisCount(int count) {
    Section().UnhatchedChrysalisCount -= count;
}
int ButterflyDataMgr::ContinueHatchFailCount() const {
    return Section().ContinueHatchFailCount;
}
void ButterflyDataMgr::SetContinueHatchFailCount(int count) {
    Section().ContinueHatchFailCount = count;
}
void ButterflyDataMgr::AddContinueHatchFailCount() {
    Section().ContinueHatchFailCount += 1;
}
int ButterflyDataMgr::LastChrysalisProgressCount() const {
    return Section().LastChrysalisProgressCount;
}
void ButterflyDataMgr::SetLastChrysalisProgressCount(int count) {
    Section().LastChrysalisProgressCount = count;
}

// ---- hatching and ratings ----

void ButterflyDataMgr::AddButterFlyHatchList(int index) {
    auto& list = Section().ButterFlyHatchList;
    // The list holds each index once and never grows past the full collection through this method.
    // With one scene of 10 butterflies, an eleventh entry or a second 4 is logged and dropped.
    // HatchedCount can therefore be the plain size of the list.
    if (static_cast<int>(list.size()) >= GetAllButterFlyCount() ||
        std::find(list.begin(), list.end(), index) != list.end()) {
        D::Error("ButterFlyDataManager UpdateButterFlyHatchList 孵化蝴蝶数据异常");
        return;
    }
    list.push_back(index);
}

int ButterflyDataMgr::GetAllButterFlyCount() const {
    // Only the scenes listed in _spectacles count, so ToBeContinued adds nothing while the list
    // holds First alone.
    return GetSampleSceneButterflyCount() * static_cast<int>(_spectacles.size());
}

int ButterflyDataMgr::GetButterFlyStarRatings(int butterflyIndex) const {
    const auto& ratings = Section().ButterFlyStarRatings;
    auto it = ratings.find(butterflyIndex);
    // A butterfly without an entry has rating 0; the first AddButterFlyStarRatings makes it 1.
    return it == ratings.end() ? 0 : it->second;
}

void ButterflyDataMgr::AddButterFlyStarRatings(int butterflyIndex) {
    auto& ratings = Section().ButterFlyStarRatings;
    auto it = ratings.find(butterflyIndex);
    // A first rating is stored as 1 without looking at the maximum; later ones stop at it. With a
    // maximum of 3, calls give 1, 2, 3 and then 3 again.
    if (it == ratings.end())
        ratings[butterflyIndex] = 1;
    else if (it->second < GetStarRatingMax())
        it->second += 1;
}

int ButterflyDataMgr::GetStarRatingMax() const {
    return _configDataWhole.StarRatingMax;
}

int ButterflyDataMgr::HatchedCount() const {
    return static_cast<int>(Section().ButterFlyHatchList.size());
}

bool ButterflyDataMgr::IsHatched(int butterflyIndex) const {
    const auto& list = Section().ButterFlyHatchList;
    return std::find(list.begin(), list.end(), butterflyIndex) != list.end();
}

bool ButterflyDataMgr::IsHatchedAllButterFly() const {
    return HatchedCount() >= GetAllButterFlyCount();
}

bool ButterflyDataMgr::IsHatchedAllButterFlyForSpectacle(ButterFlySpectacle spectacle) const {
    // None has the value 0 and would give a range of negative ids, so it is answered from the
    // whole collection instead.
    if (spectacle == ButterFlySpectacle::None) return IsHatchedAllButterFly();
    const int n = GetSampleSceneButterflyCount();
    const int s = static_cast<int>(spectacle);
    const auto& list = Section().ButterFlyHatchList;
    // Ids run on from scene to scene in blocks of n. With n = 10, First (1) covers 0 to 9 and
    // ToBeContinued (2) covers 10 to 19.
    const auto count =
        std::count_if(list.begin(), list.end(), [&](int id) { return id >= (s - 1) * n && id <= s * n - 1; });
    return static_cast<int>(count) >= n;
}

const std::vector<int>& ButterflyDataMgr::GetHatchedButterFlyList(ButterFlySpectacle spectacle) {
    // The shared list is emptied first, so a result kept by reference changes with the next call,
    // including one made through GetCollectButterFlyCount. Ids keep the order in which they were
    // hatched.
    _collectButterFlyList.clear();
    const int n = GetSampleSceneButterflyCount();
    const int s = static_cast<int>(spectacle);
    for (int id : Section().ButterFlyHatchList)
        if (spectacle == ButterFlySpectacle::None || (id >= (s - 1) * n && id <= s * n - 1))
            _collectButterFlyList.push_back(id);
    return _collectButterFlyList;
}

int ButterflyDataMgr::GetCollectButterFlyCount(ButterFlySpectacle spectacle) {
    return static_cast<int>(GetHatchedButterFlyList(spectacle).size());
}

int ButterflyDataMgr::GetSampleSceneButterflyCount() const {
    return _configDataWhole.SampleSceneButterflyCount;
}
int ButterflyDataMgr::GetSceneShowMaxCount() const {
    return _configDataWhole.SceneShowMaxCount;
}
int ButterflyDataMgr::GetRepeatExchangeTokenCount() const {
    return _configDataWhole.RepeatExchangeTokenCount;
}
int ButterflyDataMgr::GetUnlockButterFlyNeedToken() const {
    return _configDataWhole.UnlockNeedToken;
}
int ButterflyDataMgr::GetContinueRepeatMaxCount() const {
    return _configDataWhole.ContinueRepeatMaxCount;
}

float ButterflyDataMgr::GetHatchButterFlyProbability() const {
    const auto& table = _configDataWhole.HatchProbability;
    if (table.empty()) {
        D::Error("GetHatchButterFlyProbability 配置错误...");
        return 0;
    }
    // The table is indexed by how many butterflies are hatched already. With three entries, counts
    // 0, 1 and 2 take their own entry, and 3 or more take the last.
    const auto h = static_cast<size_t>(HatchedCount());
    return h < table.size() ? table[h] : table.back();
}

int ButterflyDataMgr::GetUpgradeButterFlyNeedToken(int nowRating) const {
    const auto& table = _configDataWhole.UpgradeNeedToken;
    if (table.empty()) {
        D::Error("获取升级蝴蝶所需要的星币数量配置读取失败");
        // An empty table still has a price, 40, so the upgrade does not become free.
        return 40;
    }
    // Entry 0 is the price of leaving rating 1. With the table 10, 20, 30, rating 1 costs 10 and
    // rating 3 costs 30; rating 4 falls past the end and rating 0 gives -1, so both take the last
    // entry, 30.
    const int at = nowRating - 1;
    return at >= 0 && at < static_cast<int>(table.size()) ? table[static_cast<size_t>(at)] : table.back();
}

int ButterflyDataMgr::GetHatchButterFlyNeedChrysalis() const {
    const int fromScene = _configDataWhole.HatchNeedCountFromScene;
    // A zero here is reported as a broken config even when HatchNeedCount could have answered for
    // the current count.
    if (fromScene == 0) {
        D::Error("GetHatchButterFlyNeedChrysalis 配置异常...");
        return 0;
    }
    // A complete collection has the fixed price, even if the table still has an entry for that
    // count.
    if (IsHatchedAllButterFly()) return fromScene;
    const auto& table = _configDataWhole.HatchNeedCount;
    const auto h = static_cast<size_t>(HatchedCount());
    // Past the end of the table the fixed price applies, not the last entry as in the probability.
    // With the table 5, 8 and a fixed price of 12, counts 0, 1 and 2 need 5, 8 and 12.
    return h < table.size() ? table[h] : fromScene;
}

std::string ButterflyDataMgr::GetButterflyName(int butterflyIndex) const {
    const ConfButterfly* row = ConfButterfly::Data ? ConfButterfly::Data->Get(butterflyIndex) : nullptr;
    // An unknown index, or a config that is not loaded, gives an empty name without a log line.
    return row ? row->Name : std::string();
}

// ---- display slots ----

int ButterflyDataMgr::GetButterFlyChooseIndex(int slotIndex) const {
    const auto& slots = Section().ButterFlyChooseIndex;
    auto it = slots.find(slotIndex);
    // A slot that was never set answers -2, which differs from the -1 of
    // ButterFlyChooseEmptyIndex, so callers can tell the two apart.
    return it == slots.end() ? ButterFlyChooseDefaultIndex : it->second;
}
void ButterflyDataMgr::SetButterFlyChooseIndex(int slotIndex, int butterflyIndex) {
    Section().ButterFlyChooseIndex[slotIndex] = butterflyIndex;
}
int ButterflyDataMgr::GetTempButterFlyChooseIndex(int slotIndex) const {
    auto it = _tempButterFlyChooseIndex.find(slotIndex);
    return it == _tempButterFlyChooseIndex.end() ? ButterFlyChooseDefaultIndex : it->second;
}
void ButterflyDataMgr::SetTempButterFlyChooseIndex(int slotIndex, int butterflyIndex) {
    // Temporary choices live in memory beside the saved ones; setting or clearing them leaves the
    // save section as it was.
    _tempButterFlyChooseIndex[slotIndex] = butterflyIndex;
}

// ---- new labels ----

bool ButterflyDataMgr::GetButterFlyNewLabel(int butterflyIndex) const {
    const auto& labels = Section().ButterFlyNewLabel;
    auto it = labels.find(butterflyIndex);
    // A missing entry and a stored false both mean no label.
    return it != labels.end() && it->second;
}
void ButterflyDataMgr::SetButterFlyNewLabel(int butterflyIndex, bool isShown) {
    Section().ButterFlyNewLabel[butterflyIndex] = isShown;
}
void ButterflyDataMgr::ResetButterFlyNewLabel() {
    Section().ButterFlyNewLabel.clear();
}
std::vector<int> ButterflyDataMgr::GetShownNewLabelButterFlyIndex() const {
    std::vector<int> ids;
    // Walks the ids from 0 upward, so the result is sorted and leaves out labels stored for ids
    // beyond the current collection.
    for (int id = 0; id < GetAllButterFlyCount(); ++id)
        if (GetButterFlyNewLabel(id)) ids.push_back(id);
    return ids;
}
void ButterflyDataMgr::SetShownNewLabelList(const std::vector<int>* list) {
    // A null list means none shown and empties the memory list.
    if (list)
        _shownNewLabelList = *list;
    else
        _shownNewLabelList.clear();
}
void ButterflyDataMgr::AddShownNewLabelList(int butterflyIndex) {
    // Adding an id twice keeps its first position.
    if (std::find(_shownNewLabelList.begin(), _shownNewLabelList.end(), butterflyIndex) == _shownNewLabelList.end())
        _shownNewLabelList.push_back(butterflyIndex);
}

// ---- guides ----

int ButterflyDataMgr::GetButterFlyRatingGuideStep() const {
    return Section().ButterFlyRatingGuideStep;
}
void ButterflyDataMgr::SetButterFlyRatingGuideStep(int step) {
    Section().ButterFlyRatingGuideStep = step;
}
void ButterflyDataMgr::SetLastHatchedButterflyIndex(int butterflyIndex) {
    Section().LastHatchedButterflyIndex = butterflyIndex;
}
bool ButterflyDataMgr::IsShowHatchGuide() const {
    return Section().IsShowHatchGuide;
}
bool ButterflyDataMgr::IsShowHelpGuide() const {
    return Section().IsShowHelpGuide;
}
bool ButterflyDataMgr::IsShowTokenGuide() const {
    return Section().IsShowTokenGuide;
}
void ButterflyDataMgr::ShowHatchGuide(bool isShow) {
    Section().IsShowHatchGuide = isShow;
}
void ButterflyDataMgr::ShowHelpGuide(bool isShow) {
    Section().IsShowHelpGuide = isShow;
}
void ButterflyDataMgr::ShowTokenGuide(bool isShow) {
    Section().IsShowTokenGuide = isShow;
}
int ButterflyDataMgr::ButterflyStageCleared() const {
    return Section().ButterflyStageCleared;
}
void ButterflyDataMgr::SetButterflyStageCleared(int stage) {
    Section().ButterflyStageCleared = stage;
}

}  // namespace game
