/*
 * Builds the words and letter boxes of a level from its record and answers searches over them.
 * InitAnswer draws them from the reference pool and files each word by text in _wordDic and by
 * answer position in _wordList; Cleanup hands them back, so pointers given out earlier must not be
 * used after it. The search for crumb boxes walks _viewOrder, which has to be filled first, while
 * the picks for hints are limited by the count the level needs.
 */
#include "journey/JourneyGridData.h"

#include <algorithm>

#include "core/D.h"
#include "core/ReferencePool.h"
#include "engine/base/Utf16.h"
#include "journey/JourneyDefine.h"
#include "journey/SingleJourneyConfig.h"

namespace game {

void JourneyGridData::Init(const SingleJourneyConfig& config) {
    Cleanup();
    _journeyType = config.journeyType;
    _needFinishCount = config.count;
    InitAnswer(config.answers);
    // Needs the dictionary InitAnswer has just filled; crumbs that are not among the answers are
    // ignored.
    InitCrumbs(config.crumbs);
    UpdateViewOrder(nullptr);
}

void JourneyGridData::Cleanup() {
    // Walks the dictionary because _wordList can hold nulls. The boxes go back first, as they are
    // reached through their word.
    for (JourneyWordData* word : _wordDic) {
        ReferencePool::Recycle(word->BoxList);
        ReferencePool::Recycle(word);
    }
    _wordDic.Clear();
    _wordList.clear();
    _wordStringOrder.clear();
    // The rows of the level before must not be looked up in this one.
    _viewOrder.clear();
}

void JourneyGridData::InitAnswer(const std::vector<std::string>& answers) {
    for (size_t i = 0; i < answers.size(); ++i) {
        const std::string& answer = answers[i];
        if (_wordDic.Contains(answer)) {
            // Checked records never repeat an answer; a repeat keeps its position empty.
            D::Error("[JourneyGridData] InitAnswer: answer {0} repeats; the repeat is skipped", answer);
            // The empty slot keeps later words at their answer position, which is also the x of
            // their boxes and the index GameRestore looks up.
            _wordList.push_back(nullptr);
            continue;
        }
        auto* word = ReferencePool::Allocate<JourneyWordData>(JourneyDefine::WordCapacity);
        const std::u16string letters = engine::utf16::FromUtf8(answer);
        std::vector<BaseData*> boxes;
        boxes.reserve(letters.size());
        for (size_t j = 0; j < letters.size(); ++j) {
            auto* box = ReferencePool::Allocate<JourneyBoxData>(JourneyDefine::BoxCapacity);
            box->Init(static_cast<int>(i), static_cast<int>(j), letters[j]);
            box->InitWordData(word);
            boxes.push_back(box);
        }
        word->Init(std::move(boxes), answer);
        _wordStringOrder.push_back(answer);
        _wordDic.Add(word);
        _wordList.push_back(word);
    }
    std::sort(_wordStringOrder.begin(), _wordStringOrder.end());
}

void JourneyGridData::InitCrumbs(const std::vector<std::string>& crumbs) {
    for (const auto& crumb : crumbs)
        if (JourneyWordData* word = _wordDic.Find(crumb)) word->InitCrumbs(false);
}

void JourneyGridData::UpdateViewOrder(const std::vector<std::vector<std::string>>* viewOrder) {
    _viewOrder.clear();
    if (!viewOrder) {
        // Without rows from the view, the words are searched in sorted order.
        _viewOrder = _wordStringOrder;
        return;
    }
    for (const auto& row : *viewOrder) _viewOrder.insert(_viewOrder.end(), row.begin(), row.end());
}

// Takes at most one hidden box for each letter of the target, the first match in view order.
// Letters without a match are passed over.
std::vector<JourneyBoxData*> JourneyGridData::GetViewOrderUnderlineBox(const std::string& targetWord,
                                                                       engine::Random& random) const {
    std::vector<JourneyBoxData*> boxes;
    for (char16_t letter : engine::utf16::FromUtf8(targetWord)) {
        JourneyBoxData* taken = nullptr;
        for (const std::string& text : _viewOrder) {
            // The Initials tip line shares the rows with the words: only answers have boxes.
            const JourneyWordData* word = _wordDic.Find(text);
            if (!word || word->IsFind) continue;
            for (size_t i = 0; i < word->BoxList.size() && !taken; ++i) {
                JourneyBoxData* box = word->Box(i);
                // A box already taken is refused, so the two E's of TREE reveal two different
                // boxes.
                if (box->Letter == letter && box->IsUnderline && box->IsEmpty() &&
                    std::find(boxes.begin(), boxes.end(), box) == boxes.end())
                    taken = box;
            }
            if (taken) break;
        }
        if (taken) boxes.push_back(taken);
    }
    // The random pair is a fallback for when not one letter matched; a single match is returned
    // alone.
    if (boxes.empty()) GetRandomUnderLineBoxData(2, boxes, random);
    return boxes;
}

std::vector<JourneyBoxData*>& JourneyGridData::GetRandomUnderLineBoxData(int count,
                                                                         std::vector<JourneyBoxData*>& boxData,
                                                                         engine::Random& random) const {
    for (const JourneyWordData* word : _wordDic)
        for (size_t i = 0; i < word->BoxList.size(); ++i) {
            JourneyBoxData* box = word->Box(i);
            if (!box->IsFind && box->IsUnderline && box->IsEmpty()) boxData.push_back(box);
        }
    const int n = static_cast<int>(boxData.size());
    // A negative count keeps the whole list, and a list no longer than count is returned as it is.
    if (count >= 0 && n > count) {
        for (int i = 0; i < n - count; ++i) std::swap(boxData[size_t(i)], boxData[size_t(random.Range(0, n))]);
        boxData.resize(size_t(count));
    }
    return boxData;
}

std::vector<JourneyWordData*>& JourneyGridData::GetNoHintNoFindWordData(
    std::vector<JourneyWordData*>& wordDataList) const {
    int marked = 0;
    const size_t first = wordDataList.size();
    for (JourneyWordData* word : _wordDic) {
        if (word->IsFind || word->IsHint)
            ++marked;
        else
            wordDataList.push_back(word);
    }
    // Only as many words are offered as the level still needs: with 5 needed, 2 found and 1
    // hinted, the first 2 unmarked words stay. More marks than needed make this negative, and the
    // clamp turns it into none.
    const int m = _needFinishCount - marked;
    // Entries the caller had in the list before the call are kept.
    wordDataList.resize(first + size_t(std::clamp<int>(m, 0, static_cast<int>(wordDataList.size() - first))));
    return wordDataList;
}

std::vector<std::string>& JourneyGridData::GetNoHintNoFindWordString(std::vector<std::string>& wordDataList) const {
    std::vector<JourneyWordData*> words;
    for (const JourneyWordData* word : GetNoHintNoFindWordData(words)) wordDataList.push_back(word->Word);
    return wordDataList;
}

JourneyWordData* JourneyGridData::GetWordDataByIndex(int index) const {
    // Callers have to test for null: it is returned for an index out of range and also for the
    // slot of a repeated answer.
    if (index < 0 || size_t(index) >= _wordList.size()) return nullptr;
    return _wordList[size_t(index)];
}

}  // namespace game
