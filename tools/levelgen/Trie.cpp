/*
 * Keeps a prefix tree of A-Z words in one flat vector, where children are indices and -1 means
 * none. Lookups start at node 0, the root, and must stop as soon as Step gives -1, since a node
 * number is used as an index unchecked.
 */
#include "tools/levelgen/Trie.h"

#include <algorithm>

namespace levelgen {

Trie::Trie() {
    _nodes.emplace_back();
    std::fill(std::begin(_nodes[0].next), std::end(_nodes[0].next), -1);
}

void Trie::Add(std::string_view word) {
    if (word.empty()) return;
    // The whole word is checked before any node is made, so a refused word leaves no half-built
    // branch.
    for (char c : word)
        if (c < 'A' || c > 'Z') return;
    int node = 0;
    for (char c : word) {
        int next = _nodes[size_t(node)].next[c - 'A'];
        if (next < 0) {
            next = static_cast<int>(_nodes.size());
            // Linked by index before the vector grows, because growth may move every node.
            _nodes[size_t(node)].next[c - 'A'] = next;
            _nodes.emplace_back();
            std::fill(std::begin(_nodes.back().next), std::end(_nodes.back().next), -1);
        }
        node = next;
    }
    _nodes[size_t(node)].word = true;
}

int Trie::Step(int node, char letter) const {
    if (letter < 'A' || letter > 'Z') return -1;
    return _nodes[size_t(node)].next[letter - 'A'];
}

bool Trie::Contains(std::string_view word) const {
    int node = 0;
    for (char c : word) {
        node = Step(node, c);
        if (node < 0) return false;
    }
    return node != 0 && IsWord(node);
}

bool Trie::HoldsAny(std::string_view word) const {
    for (size_t i = 0; i < word.size(); ++i) {
        int node = 0;
        for (size_t j = i; j < word.size(); ++j) {
            node = Step(node, word[j]);
            if (node < 0) break;
            if (IsWord(node)) return true;
        }
    }
    return false;
}

}  // namespace levelgen
