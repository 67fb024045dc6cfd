/*
 * Builds the level's words and letter boxes from pooled objects and gives them back on Cleanup.
 * Init empties the old level first, then makes the answers, and marks bonus words last because it
 * looks them up among the answers. The dictionary pairs a list in level order with an index from
 * text to list position, so both must change together.
 */
#include "play/main/GridData.h"

#include "core/D.h"
#include "core/ReferencePool.h"
#include "engine/base/Utf16.h"
#include "play/main/MainPlayDefine.h"

namespace game {

WordData* WordDataDic::Find(std::string_view word, uint64_t hash) const {
    const uint32_t position = _byWord.Find(word, hash);
    return position == WordIndex::NotFound ? nullptr : _order[position];
}

bool WordDataDic::Add(WordData* data) {
    // The index stores the position the word is about to take, so it has to be filled before the
    // push; a refused duplicate leaves the list untouched.
    if (!_byWord.Add(data->Word, static_cast<uint32_t>(_order.size()))) return false;
    _order.push_back(data);
    return true;
}

void WordDataDic::Clear() {
    _order.clear();
    _byWord.Clear();
}

void GridData::Init(const std::vector<std::string>* answers, const std::vector<std::string>* bonus) {
    Cleanup();
    InitAnswer(answers);
    InitBonus(bonus);
}

void GridData::InitAnswer(const std::vector<std::string>* answers) {
    if (!answers) return;
    for (size_t i = 0; i < answers->size(); ++i) {
        const std::string& answer = (*answers)[i];
        if (_wordDic.Contains(answer)) {
            D::Error("[GridData] InitAnswer: answer {0} repeats; the repeat is skipped", answer);
            continue;
        }
        // Boxes are made per UTF-16 unit, not per byte: an accented letter of two UTF-8 bytes gets
        // one box.
        const std::u16string letters = engine::utf16::FromUtf8(answer);
        std::vector<BaseData*> boxes;
        boxes.reserve(letters.size());
        // Word index of the box is the word's place among the words kept.
        const int x = static_cast<int>(_wordStringOrder.size());
        for (size_t j = 0; j < letters.size(); ++j) {
            auto* box = ReferencePool::Allocate<BoxData>(MainPlayDefine::BoxCapacity);
            box->Init(x, static_cast<int>(j), letters[j]);
            box->Rewards = Rewards;
            boxes.push_back(box);
        }
        auto* word = ReferencePool::Allocate<WordData>(MainPlayDefine::WordCapacity);
        word->Init(std::move(boxes), answer);
        word->Rewards = Rewards;
        _wordStringOrder.push_back(answer);
        _wordDic.Add(word);
    }
}

void GridData::InitBonus(const std::vector<std::string>* bonus) {
    if (!bonus) return;
    // A bonus word that is not among the answers is ignored.
    for (const auto& b : *bonus)
        if (WordData* word = _wordDic.Find(b)) word->InitBonus();
}

void GridData::Cleanup() {
    for (WordData* word : _wordDic) {
        // The boxes go back first, while the word still holds their list.
        ReferencePool::Recycle(word->BoxList);
        ReferencePool::Recycle(word);
    }
    _wordDic.Clear();
    _wordStringOrder.clear();
}

// Appends to the list without clearing it, so a reused list keeps what it had.
std::vector<WordData*>& GridData::GetNoHintNoFindWordData(std::vector<WordData*>& list) const {
    for (WordData* word : _wordDic)
        if (!word->IsHint && !word->IsFind) list.push_back(word);
    return list;
}

std::vector<WordData*> GridData::GetNoHintNoFindWordData() const {
    std::vector<WordData*> list;
    return GetNoHintNoFindWordData(list);
}

std::vector<std::string>& GridData::GetNoHintNoFindWordString(std::vector<std::string>& list) const {
    for (WordData* word : _wordDic)
        if (!word->IsHint && !word->IsFind) list.push_back(word->Word);
    return list;
}

std::vector<std::string> GridData::GetNoHintNoFindWordString() const {
    std::vector<std::string> list;
    return GetNoHintNoFindWordString(list);
}

}  // namespace game
