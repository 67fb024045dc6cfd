#pragma once
// Answer text -> word data, enumerated in insertion (level) order. Look-ups never insert.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace game {

template <class TWord>
class WordDic {
public:
    TWord* Find(std::string_view word) const {
        auto it = _byWord.find(std::string(word));
        return it == _byWord.end() ? nullptr : it->second;
    }
    bool Contains(std::string_view word) const { return Find(word) != nullptr; }
    size_t size() const { return _order.size(); }
    bool empty() const { return _order.empty(); }
    auto begin() const { return _order.begin(); }
    auto end() const { return _order.end(); }
    // False, and nothing added, when the word is already there.
    bool Add(TWord* data) {
        if (!_byWord.emplace(data->Word, data).second) return false;
        _order.push_back(data);
        return true;
    }
    void Clear() {
        _order.clear();
        _byWord.clear();
    }

private:
    std::vector<TWord*> _order;
    std::unordered_map<std::string, TWord*> _byWord;
};

}  // namespace game
