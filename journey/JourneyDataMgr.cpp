/*
 * Runs the journey's week and the level in play. CheckIsOpen opens a week window by the device
 * clock; NewGame or RestoreGame then puts a level record into play, and InitPlay builds the letter
 * panel and the word grid from it. A drag goes through DoSelectFinish, which judges without
 * touching the record, and then UpdateSelectResultData, which stores the find, reveals crumbs and
 * moves the combo. The week, the counters and the progress sit in the journey section of the save,
 * while the board and _finishWords live in memory and are rebuilt on resume, so both sides have to
 * change together.
 */
#include "journey/JourneyDataMgr.h"

#include <algorithm>
#include <unordered_set>

#include "core/D.h"
#include "core/DateTimeExtension.h"
#include "core/LocaleMgr.h"
#include "core/Messager.h"
#include "core/data/DataMgr.h"
#include "core/store/StoreAccess.h"
#include "core/store/StoreRoot.h"
#include "engine/base/Utf16.h"
#include "engine/loop/Clock.h"
#include "journey/JourneyDefine.h"
#include "platform/abtest/AbTestMgr.h"

namespace game {

namespace {
// The stuck timers live in the common data; without the holder (tools, unit tests) there are none to reset.
CommonDataMgr* Common() {
    return DataMgr::Inst ? DataMgr::Inst->CommonDataMgr.get() : nullptr;
}
// Returned by reference, so the setters below write straight into the save's section; the store
// must exist before they are called.
JourneyData& Section() {
    return *Store().Journey;
}
// Static, so that GetShowWord can return a reference that outlives the call when there is no
// record.
const std::vector<std::string>& NoWords() {
    static const std::vector<std::string> none;
    return none;
}
}  // namespace

JourneyDataMgr::JourneyDataMgr() {
    _finishWords.reserve(16);
}

JourneyDataMgr::~JourneyDataMgr() {
    GridData.Cleanup();
}

JourneyRestoreData& JourneyDataMgr::RestoreData() const {
    return Section().RestoreData;
}
int JourneyDataMgr::PlayCrumbsCount() const {
    return Section().PlayCrumbsCount;
}
void JourneyDataMgr::SetPlayCrumbsCount(int count) {
    Section().PlayCrumbsCount = count;
}
int JourneyDataMgr::ComboIndex() const {
    return Section().ComboIndex;
}
void JourneyDataMgr::SetComboIndex(int index) {
    Section().ComboIndex = index;
}
engine::DateTime JourneyDataMgr::OpenTime() const {
    return Section().OpenTime;
}
engine::DateTime JourneyDataMgr::CloseTime() const {
    return Section().CloseTime;
}
bool JourneyDataMgr::IsJourneyUnlock() const {
    return Section().IsJourneyUnlock;
}
bool JourneyDataMgr::IsFirstJourneyInThisWeek() const {
    return Section().IsFirstJourneyInThisWeek;
}
int JourneyDataMgr::DisplayedLevel() const {
    return Section().DisplayedLevel;
}
int JourneyDataMgr::LevelChrysalisCount() const {
    return Section().LevelChrysalisCount;
}
bool JourneyDataMgr::AlreadyShownNewbieGuide() const {
    return Section().AlreadyShownNewbieGuide;
}
void JourneyDataMgr::SetDisplayedLevel(int level) {
    Section().DisplayedLevel = level;
}
void JourneyDataMgr::SetFirstJourneyInThisWeekState(bool flag) {
    Section().IsFirstJourneyInThisWeek = flag;
}
void JourneyDataMgr::UpdateHasShowNewbie(bool shown) {
    Section().AlreadyShownNewbieGuide = shown;
}

// ---- set-up ----

void JourneyDataMgr::Init() {
    IsGameEnd = true;
    InitConfigData();
    ColorData.InitColor();
    ColorData.InitColorIndex();
    // Can open a new week, which clears the saved record InitConfigData has just filled; GetConfig
    // refills a missing one on demand.
    CheckIsOpen();
}

void JourneyDataMgr::InitDynamicConfig() {
    _configData =
        std::make_unique<JourneyPlayConfigData>(CrumbRootPath, InitialsRootPath, JourneyDefine::CrumbsLevelCount);
}

void JourneyDataMgr::InitConfigData() {
    InitDynamicConfig();
    _configData->CheckAndLoadConfig(StageData.WeekIndex(), PlayCrumbsCount());
    // A saved copy is kept here unchecked; GetConfig validates it when the level is needed.
    if (!RestoreData().Config) FillConfig();
}

void JourneyDataMgr::FillConfig() {
    // The saved progress belongs to the record being replaced, so it goes too. Both callers arrive
    // without a Config, and it stays absent when the level files give none for this stage.
    ClearStore();
    if (auto config = CheckAndGetLevelConfig(StageData, PlayCrumbsCount()))
        RestoreData().UpdateConfig(*config, StageData.LevelIndex());
}

std::optional<SingleJourneyConfig> JourneyDataMgr::CheckAndGetLevelConfig(const Journey::StageData& stageData,
                                                                          int playCrumbsCount) {
    // Created on demand, so a level can be asked for before Init has run.
    if (!_configData) InitDynamicConfig();
    return _configData->GetLevelConfig(stageData.WeekIndex(), stageData.LevelIndex(), playCrumbsCount);
}

// The pointer leads into the saved record itself, so it must not be held across NewGame or
// anything else that resets or replaces Config.
SingleJourneyConfig* JourneyDataMgr::GetConfig() {
    auto& restore = RestoreData();
    if (restore.Config) {
        std::string why;
        if (restore.Config->IsValid(&why)) return &*restore.Config;
        // The saved copy builds the board on resume: a damaged one is replaced like a missing one.
        D::Error("[JourneyDataMgr] GetConfig saved level unusable: {0}", why);
        restore.Config.reset();
    }
    // Reached by a missing copy and by one just dropped as damaged. FillConfig clears the progress
    // as well, so a repaired level starts over.
    D::Error("[MainPlayDataMgr] GetConfig Error");
    FillConfig();
    return restore.Config ? &*restore.Config : nullptr;
}

// ---- level start ----

bool JourneyDataMgr::CheckSameConfig() {
    // GetConfig goes first because its repair can rewrite the record whose LevelIndex is compared
    // here. A record left from another level fails the comparison and is not resumed.
    return GetConfig() != nullptr && RestoreData().LevelIndex == StageData.LevelIndex();
}

bool JourneyDataMgr::CheckRestore() {
    return CheckSameConfig() && RestoreData().HasProgress();
}

void JourneyDataMgr::NewGame() {
    Cleanup(true);
    auto config = CheckAndGetLevelConfig(StageData, PlayCrumbsCount());
    if (!config) {
        // Nothing to play: no board, and nothing stale on the panel.
        RestoreData().Config.reset();
        _hasLevel = false;
        GridData.Cleanup();
        PanelData.Cleanup();
        D::Error("[JourneyDataMgr] NewGame no playable record for level {0} of week {1}", StageData.LevelIndex(),
                 StageData.WeekIndex());
        return;
    }
    // Picked with the count as it stands; every Crumbs start uses up one record of the introductory file.
    if (config->journeyType == JourneyType::Crumbs) UpdatePlayCrumbsCount();
    // Stored before InitPlay, which reads the record back through GetConfig and not from this
    // local copy.
    RestoreData().UpdateConfig(*config, StageData.LevelIndex());
    InitPlay();
}

// Resumes the saved level: the board is built as for a new one, then GameRestore replays the saved
// finds on it. The combo starts again even though its index is saved, and _finishWords is emptied
// first because GameRestore appends to it.
void JourneyDataMgr::RestoreGame() {
    CleanupCombo();
    _finishWords.clear();
    InitPlay();
    if (_hasLevel) GameRestore();
}

void JourneyDataMgr::Cleanup(bool isNew) {
    if (isNew) RestoreData().ClearStore();
    CleanupCombo();
    _finishWords.clear();
}

void JourneyDataMgr::ClearStore() {
    RestoreData().ClearStore();
}

void JourneyDataMgr::Release() {
    CleanupCombo();
    ClearFinishWords();
}

void JourneyDataMgr::CleanupCombo() {
    // -1 stands for no streak, so the first right word brings the index to 0.
    SetComboIndex(-1);
    ComboCountSinceLastPuppyFeedback = 3;
}

// ---- the week ----

engine::DateTime JourneyDataMgr::WeekOpenTime(const engine::DateTime& time) {
    // Drops the time of day, then steps back at most six days: Wednesday 2024-01-31 15:00 gives
    // Monday 2024-01-29 00:00, and a Monday gives itself.
    engine::DateTime day = time.Date();
    while (day.GetDayOfWeek() != engine::DayOfWeek::Monday) day = day.AddDays(-1);
    return day;
}

int JourneyDataMgr::WeekIndexOf(const engine::DateTime& openTime) {
    // Whole days since the origin, divided by 7: 2024-01-22 is week 0 and 2024-02-05, 14 days
    // later, is week 2. The division truncates towards zero, so the six days before the origin
    // would also give 0; CheckIsOpen turns such dates away first.
    return (DateTimeExtension::TotalOfDays(openTime) - DateTimeExtension::TotalOfDays(JourneyDefine::JourneyBeginDay)) /
           7;
}

bool JourneyDataMgr::CheckIsInOpenTime(const engine::DateTime& time) const {
    // The opening instant belongs to the week: counted outside, a check at Monday 00:00 would start the
    // running week a second time.
    return OpenTime() <= time && time < CloseTime();
}

void JourneyDataMgr::CheckIsOpen() {
    // A locked mode, or a clock before the first week, returns with IsOpen left as it was.
    if (!IsJourneyUnlock()) return;
    const engine::DateTime now = engine::Clock::Now();
    if (now < JourneyDefine::JourneyBeginDay) return;
    // A running week stays open whatever the A/B flag says now; the flag is asked only when a new
    // window would have to open.
    if (CheckIsInOpenTime(now)) {
        IsOpen = true;
        return;
    }
    if (AbTestMgr::Inst && AbTestMgr::Inst->IsJourney) {
        NewActivity(now);
        IsOpen = true;
        return;
    }
    IsOpen = false;
}

void JourneyDataMgr::NewActivity(const engine::DateTime& now) {
    auto& section = Section();
    // Taken from the current time and not from the last window, so weeks the player missed are
    // skipped. On 2024-01-31 the window runs from 2024-01-29 to 2024-02-05 and the week index is
    // 1.
    section.OpenTime = WeekOpenTime(now);
    section.CloseTime = section.OpenTime.AddDays(7);
    CanShowRedDot = true;
    const int week = WeekIndexOf(section.OpenTime);
    // A window re-opened inside its own week keeps all of the week: the level, the level in play and the map's
    // displayed level (going back to 1 would let the map pay the chests it already paid once more).
    if (week != StageData.WeekIndex()) {
        RestoreData().ClearStore();
        StageData.UpdateWeekIndex(week);
        section.DisplayedLevel = 1;
        section.IsFirstJourneyInThisWeek = true;
    }
    IsGameEnd = true;
}

void JourneyDataMgr::SetJourneyUnlockState(bool isUnlock) {
    Section().IsJourneyUnlock = isUnlock;
    // Checked at once, so an unlock in the middle of a week can open it without waiting for
    // another check.
    CheckIsOpen();
}

std::string JourneyDataMgr::GetRemainTime() const {
    const engine::DateTime now = engine::Clock::Now();
    // Past the end, the difference below would be negative.
    if (now > CloseTime()) return "0h 0m";
    return DateTimeExtension::ToActivityTime(CloseTime() - now);
}

// ---- flags and counters ----

void JourneyDataMgr::AddLevelChrysalisCount(int max) {
    // A reference into the save, so the step and the cap both land there. With a max of 2, a third
    // chrysalis takes the count to 3 and back to 2.
    int& count = Section().LevelChrysalisCount;
    count += 1;
    if (count > max) count = max;
}

void JourneyDataMgr::ClearLevelChrysalisCount() {
    Section().LevelChrysalisCount = 0;
}

// Unlike GetConfig, this neither validates nor repairs the saved copy, so asking for the kind
// changes nothing.
std::optional<JourneyType> JourneyDataMgr::CurrentJourneyType() const {
    const auto& config = RestoreData().Config;
    if (!config) return std::nullopt;
    return config->journeyType;
}

namespace {
std::string LevelString(std::optional<JourneyType> type, int level) {
    if (!type) return {};
    return (*type == JourneyType::Initials ? "journey_initials_" : "journey_crumbs_") + std::to_string(level);
}
}  // namespace

std::string JourneyDataMgr::GetLevelString() const {
    return LevelString(CurrentJourneyType(), StageData.LevelIndex());
}

std::string JourneyDataMgr::GetLastLevelString() const {
    // The kind comes from the saved record and only the number is stepped back, so the name fits
    // as long as the finished level's record is still in the save.
    return LevelString(CurrentJourneyType(), StageData.LevelIndex() - 1);
}

// ---- the board ----

void JourneyDataMgr::InitPlay() {
    // Whatever was built before goes, so a level that cannot be built leaves an empty board, not a stale one.
    _hasLevel = false;
    GridData.Cleanup();
    SingleJourneyConfig* config = GetConfig();
    if (!config) {
        PanelData.Cleanup();
        return;
    }
    // The letters must be set before InitWordCells, which searches the panel for the cells of the
    // words.
    PanelData.SetLetters(config->letters, config->col, config->row);
    // The grid is already empty and _hasLevel still false here, so RestoreGame will not replay
    // finds onto a missing board.
    if (PanelData.Letters.empty()) {
        D::Error("[JourneyDataMgr] InitPlay level {0} has no board", StageData.LevelIndex());
        return;
    }
    GridData.Init(*config);
    InitWordCells();
    NeedRefreshView = true;
    _hasLevel = true;
}

void JourneyDataMgr::InitWordCells() {
    std::vector<int> cells;
    for (JourneyWordData* word : GridData.GetWordDataDic()) {
        // Words that already have cells keep them. A word the search does not find stays without
        // cells, and GetHintColorIndex passes over it.
        if (!word->LetterIdList.empty()) continue;
        if (PanelData.SearchWordCells(engine::utf16::FromUtf8(word->Word), cells)) word->UpdateLetterIdList(cells);
    }
}

Journey::SelectResult JourneyDataMgr::DoSelectFinish(const std::string& word) {
    Journey::SelectResult result;
    result.Word = word;
    // Compares UTF-16 units, not UTF-8 bytes, so a precomposed é counts as one and not two. A
    // shorter word keeps the result's default type, but the selection is still cleared below.
    if (engine::utf16::Length(word) >= size_t(PlayDefine::MinWordLength)) {
        const std::string extra = GetExtraByWord(word);
        JourneyWordData* wordData = GetAnswerByWord(word);
        auto [type, extraWord] = CheckSelectResult(word, wordData, extra);
        result.SelectType = type;
        result.WordData = wordData;
        result.ExtraData = std::move(extraWord);
    }
    PanelData.ClearSelect();
    return result;
}

std::string JourneyDataMgr::GetExtraByWord(const std::string& word) const {
    const auto& config = RestoreData().Config;
    if (!config) return {};
    const auto& extras = config->extras;
    return std::find(extras.begin(), extras.end(), word) != extras.end() ? word : std::string();
}

JourneyWordData* JourneyDataMgr::GetAnswerByWord(const std::string& word) const {
    return GridData.GetWordDataDic().Find(word);
}

// Answers are tested before extras, so a word in both lists is judged as an answer. With a needed
// count of 5 and five words in ShowOrder, a hinted answer still gives Answer, while an unhinted
// one gives Extra, or RepeatExtra once it is in ExtraProgress.
std::pair<SelectBoxResultType, std::string> JourneyDataMgr::CheckSelectResult(const std::string& word,
                                                                              const JourneyWordData* wordData,
                                                                              const std::string& extra) const {
    using T = SelectBoxResultType;
    if (wordData) {
        if (wordData->IsFind) return {T::RepeatAnswer, {}};
        if (!IsAllAnswerShow() || wordData->IsHint) return {T::Answer, {}};
        // Once `count` words are listed, an unhinted answer is one more word found, not a required one.
        return {ExtraIsFind(word) ? T::RepeatExtra : T::Extra, word};
    }
    if (extra.empty()) return {T::Error, {}};
    return {ExtraIsFind(extra) ? T::RepeatExtra : T::Extra, extra};
}

void JourneyDataMgr::UpdateSelectResultData(Journey::SelectResult& result, int colorIndex) {
    switch (result.SelectType) {
        case SelectBoxResultType::Answer:
            if (result.WordData) {
                // Must come before GenerateCrumbs: the crumb search skips found words, and an
                // unmarked word could receive crumbs in its own boxes.
                SetBoxFind(*result.WordData, colorIndex);
                RestoreData().AddAnswer({result.Word, colorIndex});
                AddAnswerFinishWord(result.Word);
                GenerateCrumbs(result);
            }
            break;
        case SelectBoxResultType::Extra:
            AddFindExtraWord(result.Word);
            break;
        case SelectBoxResultType::Error:
        case SelectBoxResultType::RepeatAnswer:
        case SelectBoxResultType::RepeatExtra:
            // Repeats count as wrong here, yet UpdateCombo lets them pass without breaking the
            // streak.
            RestoreData().WrongCount += 1;
            break;
        case SelectBoxResultType::None:
            break;
    }
    UpdateCombo(result.SelectType);
}

void JourneyDataMgr::SetBoxFind(JourneyWordData& wordData, int colorIndex) {
    // The last argument marks a live find; GameRestore passes true there when it replays a saved
    // one.
    wordData.SetFind(true, colorIndex, false);
}

void JourneyDataMgr::AddAnswerFinishWord(const std::string& word) {
    _finishWords.push_back(word);
    if (auto* common = Common()) common->OnFindNewWord();
}

void JourneyDataMgr::AddFindExtraWord(const std::string& word) {
    // The word goes into both lists, so it cancels out in CurRemainAnswers, and ExtraIsFind
    // reports it as a repeat next time.
    RestoreData().ExtraProgress.push_back(word);
    _finishWords.push_back(word);
    if (auto* common = Common()) common->OnFindNewWord();
}

void JourneyDataMgr::GenerateCrumbs(Journey::SelectResult& result) {
    result.crumbs = GridData.GetViewOrderUnderlineBox(result.Word, Rand());
    for (JourneyBoxData* box : result.crumbs) {
        box->SetFind(true, std::string(), false);
        if (box->WordData) box->WordData->UpdateCrumbs(*box);
        // Saved so that a resume can reveal the same boxes; GameRestore splits the id into word
        // index and letter position again.
        RestoreData().AddCrumbsBoxId(box->GetPosId());
    }
}

void JourneyDataMgr::UpdateCombo(SelectBoxResultType type) {
    switch (type) {
        case SelectBoxResultType::Error:
            SetComboIndex(-1);
            Messager::Dispatch<int>(MessageCmd::UpdateComboIndex, ComboIndex());
            break;
        case SelectBoxResultType::Answer:
        case SelectBoxResultType::Extra:
            ComboCountSinceLastPuppyFeedback += 1;
            SetComboIndex(ComboIndex() + 1);
            break;
        default:
            break;
    }
    auto& restore = RestoreData();
    // The index is one less than the streak: three right words after a reset take it from -1 to 2,
    // which records a streak of 3.
    restore.MaxComboCount = std::max(restore.MaxComboCount, ComboIndex() + 1);
}

bool JourneyDataMgr::ExtraIsFind(const std::string& extra) const {
    const auto& found = RestoreData().ExtraProgress;
    return std::find(found.begin(), found.end(), extra) != found.end();
}

bool JourneyDataMgr::IsAllAnswerShow() const {
    // Counts listed words, while IsAllAnswerFind counts found ones, so the list can be full before
    // the level is over.
    return static_cast<int>(RestoreData().ShowOrder.size()) >= GridData.NeedFinishCount();
}

bool JourneyDataMgr::IsAllAnswerFind() const {
    return static_cast<int>(RestoreData().AnswerProgress.size()) >= GridData.NeedFinishCount();
}

bool JourneyDataMgr::CheckGameEnd() {
    IsGameEnd = IsAllAnswerFind();
    return IsGameEnd;
}

const std::vector<std::string>& JourneyDataMgr::GetShowWord() const {
    const auto& config = RestoreData().Config;
    if (!config) return NoWords();
    // Both branches refer into the saved record, so the result is good only until that record
    // changes.
    return config->journeyType == JourneyType::Initials ? RestoreData().ShowOrder : config->answers;
}

std::string JourneyDataMgr::GetWordTip() const {
    const auto& config = RestoreData().Config;
    if (!config || config->journeyType != JourneyType::Initials) return {};
    // A count of 8 with 3 answers found leaves 5 for the tip; extras do not lower it.
    const int left = config->count - static_cast<int>(RestoreData().AnswerProgress.size());
    return LocaleMgr::TranslateFromLocaleKey(JourneyDefine::InitialsLocalKey[size_t(config->journeyType)], left,
                                             config->target);
}

void JourneyDataMgr::GameRestore() {
    auto& restore = RestoreData();
    const auto& dic = GridData.GetWordDataDic();
    // Saved words that are no answers of this board, or that repeat, are dropped from the record as well, so
    // that the found count that ends the level stays true.
    std::unordered_set<std::string> found;
    std::vector<RestoreWordData> kept;
    kept.reserve(restore.AnswerProgress.size());
    for (const auto& saved : restore.AnswerProgress) {
        JourneyWordData* word = dic.Find(saved.Word);
        if (!word) {
            D::Error("[CrossDataMgr] GameRestore AnswerProgress Not Exist");
            continue;
        }
        // With a, b, a saved, the second a is neither replayed nor kept, and the found count
        // becomes 2.
        if (!found.insert(saved.Word).second) continue;
        word->SetFind(true, saved.ColorIndex, true);
        _finishWords.push_back(saved.Word);
        kept.push_back(saved);
    }
    restore.AnswerProgress = std::move(kept);
    for (const auto& hint : restore.HintWord) {
        JourneyWordData* word = dic.Find(hint.Word);
        if (!word) {
            D::Error("[CrossDataMgr] GameRestore AnswerProgress Not Exist");
            continue;
        }
        // The finds were replayed first, so a word that was hinted and later found stays found.
        if (!word->IsFind) word->SetHint(true, hint.ColorIndex);
    }
    for (int id : restore.CrumbsBoxId) {
        // An id is word index times 100 plus letter position: 307 is letter 7 of word 3. A
        // negative id yields no word and is skipped below.
        JourneyWordData* word = id >= 0 ? GridData.GetWordDataByIndex(id / 100) : nullptr;
        const int letter = id % 100;
        if (!word || word->IsFind || word->IsHint || !word->IsUnderline) continue;
        // A saved id can point past the end of a shorter word, and Box must not be asked for it.
        if (letter < 0 || size_t(letter) >= word->BoxList.size()) continue;
        word->UpdateCrumbs(*word->Box(size_t(letter)));
    }
    // Matches ExtraProgress entry for entry, which keeps the sum in CurRemainAnswers right after a
    // resume.
    _finishWords.insert(_finishWords.end(), restore.ExtraProgress.begin(), restore.ExtraProgress.end());
}

std::vector<JourneyWordData*> JourneyDataMgr::GetRandomList(int needItemCount) {
    std::vector<JourneyWordData*> list;
    // A negative count would keep the erase loop running on an empty list.
    if (needItemCount <= 0) return list;
    for (JourneyWordData* word : GridData.GetWordDataDic())
        if (!word->IsFind && word->WordType == ::game::WordType::Answer) list.push_back(word);
    // Random words are removed until the list fits, so the ones left keep their board order.
    while (static_cast<int>(list.size()) > needItemCount)
        list.erase(list.begin() + Rand().Range(0, static_cast<int>(list.size())));
    return list;
}

// ---- the play data contract ----

void JourneyDataMgr::UpdatePropsRecord(PropsType propsType) {
    RestoreData().CountProp(propsType);
}

int JourneyDataMgr::CurRemainAnswers() {
    // _finishWords holds found answers and extras alike, so the extras are added first to cancel
    // out: 10 answers, 2 extras and 3 answers found give 10 + 2 - 5 = 7.
    return static_cast<int>(GridData.GetWordDataDic().size() + RestoreData().ExtraProgress.size()) -
           static_cast<int>(_finishWords.size());
}

std::optional<std::string> JourneyDataMgr::UpdateHintBoxData() {
    std::vector<JourneyWordData*> candidates;
    GridData.GetNoHintNoFindWordData(candidates);
    // Happens when no unmarked word is left, or when found and hinted words already fill the
    // needed count.
    if (candidates.empty()) return std::nullopt;
    JourneyWordData* word = candidates[size_t(Rand().Range(0, static_cast<int>(candidates.size())))];
    const int color = ColorData.GetNextUnusedColorIndex();
    word->SetHint(true, color);
    // Recorded with its colour, so that GameRestore can show the same hint again.
    RestoreData().AddHint({word->Word, color});
    return word->Word;
}

std::vector<std::string> JourneyDataMgr::UpdateFireworkWord() {
    std::vector<std::string> words;
    GridData.GetNoHintNoFindWordString(words);
    CutFireworkCandidates(words, Rand());
    const auto& dic = GridData.GetWordDataDic();
    for (const auto& text : words) {
        JourneyWordData* word = dic.Find(text);
        if (!word) continue;
        const int color = ColorData.GetNextUnusedColorIndex();
        word->SetHint(true, color);
        RestoreData().AddHint({text, color});
    }
    return words;
}

const std::vector<std::string>& JourneyDataMgr::GetAllWords() {
    return RestoreData().GetAllWords();
}

int JourneyDataMgr::GetHintColorIndex(int id) {
    for (const JourneyWordData* word : GridData.GetWordDataDic())
        if (word->IsHint && !word->LetterIdList.empty() && word->LetterIdList.front() == id) return word->ColorIndex;
    return -1;
}

}  // namespace game
