/*
 * Runs one main level from its description to the last word found. NewGame and RestoreGame both go
 * through InitPlay, which takes the description from the saved restore data (GetConfig refills it
 * from the level file when needed) and builds the letters, extra words, grid words and their
 * cells; RestoreGame then replays the saved progress onto them. A selection takes two calls:
 * DoSelectFinish only judges the word, then UpdateSelectResultData records it on the board, in the
 * saved data, in the list of finished words and in the combo. Board and saved data must change
 * together, or a resume shows another state.
 */
#include "play/main/MainPlayDataMgr.h"

#include <algorithm>

#include "core/D.h"
#include "core/Messager.h"
#include "core/data/CommonDataMgr.h"
#include "core/data/DataMgr.h"
#include "core/data/SettingsDataMgr.h"
#include "core/store/StoreAccess.h"
#include "core/store/StoreRoot.h"
#include "engine/base/Utf16.h"
#include "meta/props/PropsHandler.h"
#include "platform/abtest/AbTestMgr.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "play/main/MainPlayDefine.h"
#include "play/main/StageDefine.h"
#include "ui/framework/StackFactory.h"

namespace game {

namespace {
// The stuck timers live in the common data; without the holder (tools, unit tests) there are none to reset.
CommonDataMgr* Common() {
    return DataMgr::Inst ? DataMgr::Inst->CommonDataMgr.get() : nullptr;
}
}  // namespace

MainPlayDataMgr::MainPlayDataMgr() {
    Extras.reserve(8);
    _finishWords.reserve(16);
    // A found bonus word pays its coins, a found chrysalis box collects the level's chrysalis; replayed
    // finds of a resume never reach these (the find chain checks its restore flag).
    _rewards.owner = this;
    // The grid points at a member of this manager and that member points back at the manager, so
    // the object has to stay at one address while the grid can report finds.
    GridData.Rewards = &_rewards;
}

// An amount of zero or less adds nothing and sends no analytics event.
void MainPlayDataMgr::LevelRewards::PayBonusCoins(int coins) {
    if (coins <= 0) return;
    PropsHandler::DoAddCoin(coins, false);
    AnalyzeMgr::SendCoinChange(PropsHandler::PropsToString(coins, 0, 0, 0),
                               Platform::Analyze::CoinsChange::SourceEnum::SourceBonusWord, coins, 0, 0, 0);
}

// The count stops at 2, however many boxes are collected in the level.
void MainPlayDataMgr::LevelRewards::CollectChrysalis() {
    owner->AddLevelChrysalisCount(2);
}

// The extras are raw pointers taken from StackFactory, so they are handed back to it here;
// clearing the list alone would lose them.
MainPlayDataMgr::~MainPlayDataMgr() {
    ClearExtras();
    GridData.Cleanup();
}

// This and the following accessors keep no copy in the manager: they read and write the store
// directly. A combo index of -1 means no running combo, and the first right word makes it 0.
int MainPlayDataMgr::ComboIndex() const {
    return Store().Play->ComboIndex;
}
void MainPlayDataMgr::SetComboIndex(int index) {
    Store().Play->ComboIndex = index;
}
bool MainPlayDataMgr::HasShowShuffleGuide() const {
    return Store().Play->HasShowShuffleGuide;
}
bool MainPlayDataMgr::HasShowHintGuide() const {
    return Store().Play->HasShowHintGuide;
}
bool MainPlayDataMgr::HasShowFireworkGuide() const {
    return Store().Play->HasShowFireworkGuide;
}
bool MainPlayDataMgr::HasShowNewbieLast() const {
    return Store().Play->HasShowNewbieLast;
}
int MainPlayDataMgr::LevelChrysalisCount() const {
    return Store().Butterfly->LevelChrysalisCount;
}
// Gives write access even through a const manager, because the data belong to the store and not to
// this object.
RestoreData& MainPlayDataMgr::RestoreData() const {
    return Store().Play->RestoreData;
}
void MainPlayDataMgr::UpdateShowShuffleGuide(bool shown) {
    Store().Play->HasShowShuffleGuide = shown;
}
void MainPlayDataMgr::UpdateShowHintGuide(bool shown) {
    Store().Play->HasShowHintGuide = shown;
}
void MainPlayDataMgr::UpdateShowFireworkGuide(bool shown) {
    Store().Play->HasShowFireworkGuide = shown;
}
void MainPlayDataMgr::UpdateShowNewbieLast(bool shown) {
    Store().Play->HasShowNewbieLast = shown;
}

// ---- building and resetting ----

void MainPlayDataMgr::Init() {
    // Init prepares the description, stage data and colours but builds no board; that is left to
    // NewGame or RestoreGame. The flag reads as ended until it is computed again, as CheckGameEnd
    // does from the words.
    IsGameEnd = true;
    InitConfigData();
    InitStageData();
    ColorData.InitColor();
    ColorData.InitColorIndex();
}

// Replaces the whole config object, so a level file already in memory is dropped and the next
// look-up loads it again. Without an AbTestMgr the ordinary root path is used.
void MainPlayDataMgr::InitDynamicConfig() {
    const bool levelTest = AbTestMgr::Inst && AbTestMgr::Inst->IsLevelTest;
    _configData = std::make_unique<MainPlayConfigData>(levelTest ? RootPath1 : RootPath, LevelCount);
}

void MainPlayDataMgr::InitConfigData() {
    InitDynamicConfig();
    CheckAndLoadConfig();
    // A saved description is kept as it is, so a level in progress goes on with the text it began
    // with. Only when there is none is the store cleared, and that happens before UpdateConfig, as
    // clearing afterwards would hit the fresh data.
    if (!RestoreData().Config) {
        ClearStore();
        if (auto config = _configData->GetLevelConfig(StageData)) {
            RestoreData().UpdateConfig(*config, StageData.LevelIndex(), AbTestMgr::Inst && AbTestMgr::Inst->IsBonus);
        } else {
            D::Error("[MainPlayDataMgr] InitConfigData: no description of level {0}", StageData.LevelIndex());
        }
    }
}

void MainPlayDataMgr::InitStageData() {
    StageData.UpdateRealVerseInfo();
    StageData.SetVersion(StageDefine::CurrentVersion);
}

void MainPlayDataMgr::CheckAndLoadConfig() {
    if (_configData) _configData->CheckAndLoadConfig(StageData.LevelIndex());
}

// The preload follows the manager's own StageData while the look-up follows the argument. When the
// two lie in different files, GetLevelConfig switches to the argument's file itself.
SinglePlayConfigPtr MainPlayDataMgr::CheckAndGetLevelConfig(const ::game::StageData& stageData) {
    if (!_configData) InitDynamicConfig();
    CheckAndLoadConfig();
    return _configData->GetLevelConfig(stageData);
}

// False as well before a config object exists. The walk leaves the last file it managed to load in
// memory, and later look-ups change file as they need.
bool MainPlayDataMgr::CheckConfig() {
    return _configData && _configData->CheckAllLevel();
}

// The result points into the saved restore data, so don't hold it across a reset of Config. The
// call can also change that data: a missing or invalid copy is replaced from the level file, and
// null comes back only when that file gives no record.
SinglePlayConfig* MainPlayDataMgr::GetConfig() {
    auto& restore = RestoreData();
    if (restore.Config) {
        std::string why;
        if (restore.Config->IsValid(&why)) return &*restore.Config;
        // A damaged saved copy cannot build a board; it is replaced like a missing one.
        D::Error("[MainPlayDataMgr] GetConfig saved description unusable: {0}", why);
        restore.Config.reset();
    }
    D::Error("[MainPlayDataMgr] GetConfig Error");
    // The saved progress belongs to the description just found missing or unusable, so it goes
    // before a fresh description is stored.
    ClearStore();
    auto config = CheckAndGetLevelConfig(StageData);
    if (!config) {
        // Nothing to build from: the saved copy stays absent.
        D::Error("[MainPlayDataMgr] GetConfig no readable description of level {0}", StageData.LevelIndex());
        return nullptr;
    }
    restore.UpdateConfig(*config, StageData.LevelIndex(), AbTestMgr::Inst && AbTestMgr::Inst->IsBonus);
    return &*restore.Config;
}

void MainPlayDataMgr::ClearStore() {
    RestoreData().ClearStore();
}

void MainPlayDataMgr::NewGame() {
    Cleanup(true);
    ClearStore();
    auto config = CheckAndGetLevelConfig(StageData);
    if (config) {
        RestoreData().UpdateConfig(*config, StageData.LevelIndex(), AbTestMgr::Inst && AbTestMgr::Inst->IsBonus);
    } else {
        // Makes sure InitPlay cannot build from a leftover description. GetConfig then finds none,
        // tries the level file once more and, if that fails too, the board stays empty.
        RestoreData().Config.reset();
        D::Error("[MainPlayDataMgr] NewGame no readable description of level {0}", StageData.LevelIndex());
    }
    RestoreData().LanguageCode = ::game::SettingsDataMgr().CurLanguageCode();
    InitPlay();
}

void MainPlayDataMgr::RestoreGame() {
    // Unlike NewGame this leaves the store alone, since GameRestore needs its progress. The
    // finished words are emptied because GameRestore fills them again, and old entries would make
    // CurRemainAnswers too low. The board must be built before the replay, which marks its words.
    // A running combo is not resumed.
    CleanupCombo();
    _finishWords.clear();
    InitPlay();
    GameRestore();
}

void MainPlayDataMgr::InitPlay() {
    // Whatever was built before goes, so a level that cannot be built leaves an empty board, not a stale one.
    _hasLevel = false;
    ClearExtras();
    GridData.Cleanup();
    SinglePlayConfig* config = GetConfig();
    if (!config) return;
    PanelData.SetLetters(config->letters, config->col, config->row);
    if (PanelData.Letters.empty()) {
        D::Error("[MainPlayDataMgr] InitPlay level {0} has no board", StageData.LevelIndex());
        return;
    }
    InitExtras(config->extras);
    GridData.Init(config->answers, config->bonus);
    // Comes after SetLetters and GridData.Init: it walks the words of the grid and searches for
    // them in the letters of the panel.
    InitWordCells();
    NeedRefreshView = true;
    // Set last, so both early returns above leave it false.
    _hasLevel = true;
}

// The index stores positions in Extras, taken from the size just before the push: the first word
// gets 0, the second 1. Reordering the list or removing from its middle would make the index point
// at wrong entries.
void MainPlayDataMgr::InitExtras(const std::vector<std::string>& extras) {
    for (const auto& word : extras) {
        ExtraData* extra = StackFactory<ExtraData>::Create();
        extra->Init(word);
        // A repeated extra word keeps its first entry in the index, the one a walk of the list finds.
        _extraIndex.Add(extra->Word, static_cast<uint32_t>(Extras.size()));
        Extras.push_back(extra);
    }
}

// List and index are emptied together, as a position left in the index would reach past the list.
// An ExtraData pointer from an earlier SelectResult must not be used after this.
void MainPlayDataMgr::ClearExtras() {
    for (ExtraData* extra : Extras) StackFactory<ExtraData>::Recycle(extra);
    Extras.clear();
    _extraIndex.Clear();
}

void MainPlayDataMgr::GameRestore() {
    auto& restore = RestoreData();
    const auto& dic = GridData.GetWordDataDic();
    for (const auto& found : restore.AnswerProgress) {
        ::game::WordData* word = dic.Find(found.Word);
        if (!word) {
            D::Error("[CrossDataMgr] GameRestore AnswerProgress Not Exist");
            continue;
        }
        // The last argument marks a replayed find, so rewards already paid are not paid again. A
        // saved word that the board lacks is skipped and not counted as finished.
        word->SetFind(true, found.ColorIndex, true);
        _finishWords.push_back(found.Word);
    }
    for (const auto& word : restore.ExtraProgress)
        for (ExtraData* extra : Extras)
            if (extra->Word == word) extra->SetFind(true);
    // Hints follow the answers so that IsFind is already set: a word hinted first and found later
    // stays found and gets no hint.
    for (const auto& hint : restore.HintWord) {
        ::game::WordData* word = dic.Find(hint.Word);
        if (!word) {
            D::Error("[CrossDataMgr] GameRestore AnswerProgress Not Exist");
            continue;
        }
        if (!word->IsFind) word->SetHint(true, hint.ColorIndex);
    }
    // Takes over the whole extra progress, even words matching no entry of Extras, because
    // CurRemainAnswers adds the size of that progress and subtracts this list.
    _finishWords.insert(_finishWords.end(), restore.ExtraProgress.begin(), restore.ExtraProgress.end());
}

// With false, only the combo and the finished words are reset; the extras and the saved progress
// stay for a resume.
void MainPlayDataMgr::Cleanup(bool isNew) {
    if (isNew) {
        ClearExtras();
        RestoreData().ClearStore();
    }
    CleanupCombo();
    _finishWords.clear();
}

void MainPlayDataMgr::CleanupCombo() {
    SetComboIndex(-1);
    ComboCountSinceLastPuppyFeedback = 3;
}

void MainPlayDataMgr::Release() {
    CleanupCombo();
    ClearFinishWords();
}

// ---- locating answers ----

void MainPlayDataMgr::InitWordCells() {
    // Words that already have cells keep them. A word that cannot be found in the letters keeps an
    // empty list, which is why GetHintColorIndex tests for that before reading the first cell.
    for (::game::WordData* word : GridData.GetWordDataDic()) {
        if (!word->LetterIdList.empty()) continue;
        if (auto cells = SearchWordCells(*word)) word->UpdateLetterIdList(*cells);
    }
}

std::optional<std::vector<int>> MainPlayDataMgr::SearchWordCells(const ::game::WordData& wordData) {
    std::vector<int> result;
    if (!SearchWordCells(result, wordData.Word)) return std::nullopt;
    return result;
}

// Tries start cells row by row from the top left, and for each the directions in StepList order;
// the first match wins, so a word that fits in two places gets the earlier one. Returns the
// address of `result`, or null without a description, for an empty word or when nothing matches.
// Each UTF-16 unit of the word stands for one cell.
std::vector<int>* MainPlayDataMgr::SearchWordCells(std::vector<int>& result, std::string_view word) {
    const SinglePlayConfig* config = RestoreData().Config ? &*RestoreData().Config : nullptr;
    if (!config) return nullptr;
    const std::u16string letters = engine::utf16::FromUtf8(word);
    if (letters.empty()) return nullptr;
    for (int y = 0; y < config->row; ++y) {
        for (int x = 0; x < config->col; ++x) {
            const LetterData* start = PanelData.GetLetterData(x, y);
            if (!start || start->Letter != letters[0]) continue;
            for (const auto& step : PlayDefine::StepList)
                if (SearchWordCells(letters, *start, step, result)) return &result;
        }
    }
    return nullptr;
}

// Letter k is expected at start + k * step: from (2,1) with step (1,0) a three-letter word needs
// (2,1), (3,1) and (4,1). A missing cell or another letter ends the attempt and empties `result`,
// so no partial path is left behind.
bool MainPlayDataMgr::SearchWordCells(const std::u16string& letters, const LetterData& start, PlayDefine::Step step,
                                      std::vector<int>& result) {
    result.clear();
    for (size_t k = 0; k < letters.size(); ++k) {
        const int kk = static_cast<int>(k);
        const LetterData* cell = PanelData.GetLetterData(start.X() + kk * step.x, start.Y() + kk * step.y);
        if (!cell || cell->Letter != letters[k]) {
            result.clear();
            return false;
        }
        result.push_back(cell->Id);
    }
    return true;
}

// ---- judging ----

SelectResult MainPlayDataMgr::DoSelectFinish(const std::string& word) {
    // Changes no progress: it looks the word up, rates it and clears the selection, whatever the
    // rating. The caller passes the result to UpdateSelectResultData to make it count.
    SelectResult result;
    result.Word = word;
    // Length is measured in UTF-16 units, not bytes, so accented letters count as one. A selection
    // that is too short gets None, which neither breaks the combo nor counts as wrong.
    if (engine::utf16::Length(word) < size_t(PlayDefine::MinWordLength)) {
        result.SelectType = SelectBoxResultType::None;
    } else {
        // One hash of the text for both look-ups.
        const uint64_t hash = WordIndex::Hash(word);
        const uint32_t extraAt = _extraIndex.Find(word, hash);
        ExtraData* extra = extraAt == WordIndex::NotFound ? nullptr : Extras[extraAt];
        ::game::WordData* wordData = GridData.GetWordDataDic().Find(word, hash);
        SelectBoxResultType type =
            IsNewBieState() ? NewbieCheckSelectResult(word) : CheckSelectResult(word, wordData, extra);
        // An answer must name a word of the board, and a word can be found once: anything else would let a
        // rating with nothing behind it reach the find chain, or count a found word twice.
        if (type == SelectBoxResultType::Answer) {
            // NewbieCheckSelectResult rates any word as Answer once its list of answers is used up
            // or absent, so such a word becomes an Error here unless the board has it.
            if (!wordData)
                type = SelectBoxResultType::Error;
            else if (wordData->IsFind)
                type = SelectBoxResultType::RepeatAnswer;
        }
        result.SelectType = type;
        result.WordData = wordData;
        result.ExtraData = extra;
    }
    PanelData.ClearSelect();
    return result;
}

ExtraData* MainPlayDataMgr::GetExtraByWord(std::string_view word) const {
    const uint32_t position = _extraIndex.Find(word);
    return position == WordIndex::NotFound ? nullptr : Extras[position];
}

WordData* MainPlayDataMgr::GetAnswerByWord(std::string_view word) const {
    return GridData.GetWordDataDic().Find(word);
}

// The board is asked first, so a word that is both an answer and an extra is rated as an answer.
SelectBoxResultType MainPlayDataMgr::CheckSelectResult(std::string_view word, const ::game::WordData* wordData,
                                                       const ExtraData* extra) const {
    if (engine::utf16::Length(word) <= 1) return SelectBoxResultType::Error;
    if (wordData) return wordData->IsFind ? SelectBoxResultType::RepeatAnswer : SelectBoxResultType::Answer;
    if (extra) return extra->IsFind ? SelectBoxResultType::RepeatExtra : SelectBoxResultType::Extra;
    return SelectBoxResultType::Error;
}

// The newbie level takes its answers strictly in the order of the description: with two found,
// only answers[2] is right, and another answer or an extra word is an Error. The position comes
// from the saved progress, so it survives a resume.
SelectBoxResultType MainPlayDataMgr::NewbieCheckSelectResult(std::string_view word) const {
    const auto& restore = RestoreData();
    const size_t n = restore.AnswerProgress.size();
    // Gives the reference below something lasting to bind to when there is no description, without
    // copying the answers.
    static const std::vector<std::string> none;
    const auto& answers = restore.Config ? restore.Config->answers : none;
    if (n < answers.size()) return word == answers[n] ? SelectBoxResultType::Answer : SelectBoxResultType::Error;
    D::Error("[CrossDataMgr] NewbieCheckSelectResult error");
    return SelectBoxResultType::Answer;
}

bool MainPlayDataMgr::IsNewBieState() const {
    return StageData.LevelIndex() == MainPlayDefine::NewbieLevelIndex && !HasShowNewbieLast();
}

bool MainPlayDataMgr::IsNewbieLast() const {
    return RestoreData().AnswerProgress.size() >= size_t(MainPlayDefine::NewbieLastIndex);
}

bool MainPlayDataMgr::IsSpecialLevel() const {
    return StageData.LevelIndex() == 1;
}

// Call it once for each judged result. A second call with the same answer would add it again to
// the saved progress and the finished words, and the remaining count would drop by two for one
// word.
void MainPlayDataMgr::UpdateSelectResultData(SelectResult& selectResult, int colorIndex) {
    switch (selectResult.SelectType) {
        case SelectBoxResultType::Answer:
            if (selectResult.WordData) {
                SetBoxFind(*selectResult.WordData, colorIndex);
                RestoreData().AddAnswer({selectResult.Word, colorIndex});
                AddAnswerFinishWord(selectResult.Word);
            }
            break;
        case SelectBoxResultType::Extra:
            AddFindExtraWord(selectResult.Word);
            if (selectResult.ExtraData) selectResult.ExtraData->IsFind = true;
            break;
        case SelectBoxResultType::Error:
        case SelectBoxResultType::RepeatAnswer:
        case SelectBoxResultType::RepeatExtra:
            // Repeated words count as wrong here, yet UpdateCombo leaves the combo alone for them;
            // only Error breaks it.
            RestoreData().WrongCount += 1;
            break;
        case SelectBoxResultType::None:
            break;
    }
    UpdateCombo(selectResult.SelectType);
}

void MainPlayDataMgr::SetBoxFind(::game::WordData& wordData, int colorIndex) {
    // The last argument says this is a live find and not a replay, so the grid may pay the word's
    // reward.
    wordData.SetFind(true, colorIndex, false);
}

void MainPlayDataMgr::AddAnswerFinishWord(const std::string& word) {
    _finishWords.push_back(word);
    if (auto* common = Common()) common->OnFindNewWord();
}

// Both lists grow by one, so an extra word leaves CurRemainAnswers unchanged, while
// AddAnswerFinishWord lowers it by one.
void MainPlayDataMgr::AddFindExtraWord(const std::string& word) {
    RestoreData().ExtraProgress.push_back(word);
    _finishWords.push_back(word);
    if (auto* common = Common()) common->OnFindNewWord();
}

// Starting from -1, two right words bring the index to 1 and the maximum to 1 + 1 = 2. An Error
// sets it back to -1, which offers 0 to the maximum and so never lowers it. The message is sent
// here only for that reset.
void MainPlayDataMgr::UpdateCombo(SelectBoxResultType type) {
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
    restore.MaxComboCount = std::max(restore.MaxComboCount, ComboIndex() + 1);
}

bool MainPlayDataMgr::CheckGameEnd() {
    IsGameEnd = IsAllAnswerFind();
    return IsGameEnd;
}

// A board without words counts as finished, since no unfound word stops the walk.
bool MainPlayDataMgr::IsAllAnswerFind() const {
    for (const ::game::WordData* word : GridData.GetWordDataDic())
        if (!word->IsFind) return false;
    return true;
}

// ---- the play data contract ----

void MainPlayDataMgr::UpdatePropsRecord(PropsType propsType) {
    RestoreData().CountProp(propsType);
}

// The finished words hold answers and extras alike, so the extras are added first to cancel out.
// With 10 words on the board, 3 of them found, and 2 extras found: 10 + 2 - 5 = 7.
int MainPlayDataMgr::CurRemainAnswers() {
    return static_cast<int>(GridData.GetWordDataDic().size() + RestoreData().ExtraProgress.size() -
                            _finishWords.size());
}

std::optional<std::string> MainPlayDataMgr::UpdateHintBoxData() {
    std::vector<::game::WordData*> candidates = GridData.GetNoHintNoFindWordData();
    // Must come before the draw, as an empty list has no index to pick. The caller gets no word
    // when each one is already found or hinted.
    if (candidates.empty()) return std::nullopt;
    ::game::WordData* word = candidates[size_t(Rand().Range(0, static_cast<int>(candidates.size())))];
    const int color = ColorData.GetNextUnusedColorIndex();
    word->SetHint(true, color);
    // The colour is saved with the word so that GameRestore can show the hint in the same colour.
    RestoreData().AddHint({word->Word, color});
    return word->Word;
}

std::vector<std::string> MainPlayDataMgr::UpdateFireworkWord() {
    std::vector<std::string> words = GridData.GetNoHintNoFindWordString();
    CutFireworkCandidates(words, Rand());
    const auto& dic = GridData.GetWordDataDic();
    for (const auto& text : words) {
        ::game::WordData* word = dic.Find(text);
        if (!word) continue;
        // A new colour is asked for each word, so the hints of one firework can be told apart, and
        // each is saved for a resume like a single hint.
        const int color = ColorData.GetNextUnusedColorIndex();
        word->SetHint(true, color);
        RestoreData().AddHint({text, color});
    }
    return words;
}

const std::vector<std::string>& MainPlayDataMgr::GetAllWords() {
    return RestoreData().GetAllWords();
}

// Only the first cell of a hinted word answers with its colour; its other cells give -1, like
// cells without a hint. If two hinted words start on the same cell, the first one in the walk
// decides.
int MainPlayDataMgr::GetHintColorIndex(int id) {
    for (const ::game::WordData* word : GridData.GetWordDataDic())
        if (word->IsHint && !word->LetterIdList.empty() && word->LetterIdList.front() == id) return word->ColorIndex;
    return -1;
}

// ---- resume and chrysalis ----

bool MainPlayDataMgr::CheckSameConfig() {
    // GetConfig has to run first: it may replace a damaged or missing copy, and LevelIndex must be
    // read after that.
    return GetConfig() != nullptr && RestoreData().LevelIndex == StageData.LevelIndex();
}

// One saved answer, extra word or hint is enough to offer a resume; wrong tries alone are not.
bool MainPlayDataMgr::CheckRestore() {
    if (!CheckSameConfig()) return false;
    const auto& restore = RestoreData();
    return !restore.AnswerProgress.empty() || !restore.ExtraProgress.empty() || !restore.HintWord.empty();
}

// Picks by removal: with 7 unfound answers and 3 needed, 4 are struck out at random, so the rest
// keep their board order and none appears twice. With fewer than needed, all of them are returned.
// Words of another type, such as bonus words, are left out.
std::vector<WordData*> MainPlayDataMgr::GetRandomList(int needItemCount) {
    std::vector<::game::WordData*> list;
    if (needItemCount <= 0) return list;
    for (::game::WordData* word : GridData.GetWordDataDic())
        if (!word->IsFind && word->WordType == ::game::WordType::Answer) list.push_back(word);
    while (static_cast<int>(list.size()) > needItemCount)
        list.erase(list.begin() + Rand().Range(0, static_cast<int>(list.size())));
    return list;
}

// With max 2 the count goes 0, 1, 2 and then stays at 2; a stored value above max is brought down
// to it.
void MainPlayDataMgr::AddLevelChrysalisCount(int max) {
    int& count = Store().Butterfly->LevelChrysalisCount;
    count += 1;
    if (count > max) count = max;
}

void MainPlayDataMgr::ClearLevelChrysalisCount() {
    Store().Butterfly->LevelChrysalisCount = 0;
}

}  // namespace game
