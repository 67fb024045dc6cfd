#pragma once
// The answer words and boxes of the running main level. Words are keyed by their text and enumerate in
// the order the level lists its answers.
#include <string>
#include <string_view>
#include <vector>

#include "play/main/BoxData.h"
#include "play/main/FindRewards.h"
#include "play/main/WordData.h"
#include "play/model/WordIndex.h"

namespace game {

// Answer text -> word, enumerated in insertion (level) order.
class WordDataDic {
public:
    WordData* Find(std::string_view word) const { return Find(word, WordIndex::Hash(word)); }
    // With the text's WordIndex::Hash, computed once for several look-ups.
    WordData* Find(std::string_view word, uint64_t hash) const;
    bool Contains(std::string_view word) const { return Find(word) != nullptr; }
    size_t size() const { return _order.size(); }
    bool empty() const { return _order.empty(); }
    auto begin() const { return _order.begin(); }
    auto end() const { return _order.end(); }
    // False, and nothing added, when the word is already there.
    bool Add(WordData* data);
    void Clear();

private:
    std::vector<WordData*> _order;
    // Views of the words' own texts, which stay as they are while the words are here.
    WordIndex _byWord;
};

class GridData {
public:
    GridData() { _wordStringOrder.reserve(8); }
    // Handed to every word and box made from here on: what their finds pay through.
    FindRewards* Rewards = nullptr;
    ~GridData() { Cleanup(); }
    GridData(const GridData&) = delete;
    GridData& operator=(const GridData&) = delete;

    void Init(const std::vector<std::string>* answers, const std::vector<std::string>* bonus);
    void Init(const std::vector<std::string>& answers, const std::vector<std::string>& bonus) {
        Init(&answers, &bonus);
    }
    // One word per answer; a repeated answer is logged and skipped, so the level keeps one word per text.
    void InitAnswer(const std::vector<std::string>* answers);
    void InitBonus(const std::vector<std::string>* bonus);
    // Boxes and words go back to the reference pool.
    void Cleanup();

    std::vector<WordData*>& GetNoHintNoFindWordData(std::vector<WordData*>& list) const;
    std::vector<WordData*> GetNoHintNoFindWordData() const;
    std::vector<std::string>& GetNoHintNoFindWordString(std::vector<std::string>& list) const;
    std::vector<std::string> GetNoHintNoFindWordString() const;

    const WordDataDic& GetWordDataDic() const { return _wordDic; }
    const std::vector<std::string>& GetWordStringOrder() const { return _wordStringOrder; }

private:
    WordDataDic _wordDic;
    std::vector<std::string> _wordStringOrder;
};

}  // namespace game
