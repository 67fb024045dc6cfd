#pragma once
// A prefix tree of upper-case A-Z words: walking it along a board line finds every listed word that starts
// at a cell in one pass.
#include <cstdint>
#include <string_view>
#include <vector>

namespace levelgen {

class Trie {
public:
    Trie();
    void Add(std::string_view word);
    // Child of `node` by letter, or -1.
    int Step(int node, char letter) const;
    bool IsWord(int node) const { return _nodes[size_t(node)].word; }
    bool Contains(std::string_view word) const;
    // Whether some listed word lies inside `word`.
    bool HoldsAny(std::string_view word) const;
    size_t NodeCount() const { return _nodes.size(); }

private:
    struct Node {
        int32_t next[26];
        bool word = false;
    };
    std::vector<Node> _nodes;
};

}  // namespace levelgen
