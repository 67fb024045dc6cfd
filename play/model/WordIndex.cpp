#include "play/model/WordIndex.h"

#include <cstring>

namespace game {

namespace {
// A text's bytes stand in for an empty text's, so that "" is a key like any other.
constexpr char kEmpty = 0;
}  // namespace

void WordIndex::Grow() {
    std::vector<Slot> old = std::move(_slots);
    _slots.assign(old.empty() ? 16 : old.size() * 2, Slot{});
    const size_t mask = _slots.size() - 1;
    for (const Slot& s : old) {
        if (!s.data) continue;
        size_t i = s.hash & mask;
        while (_slots[i].data) i = (i + 1) & mask;
        _slots[i] = s;
    }
}

bool WordIndex::Add(std::string_view word, uint32_t position) {
    if (word.size() > UINT32_MAX || Find(word) != NotFound) return false;
    if ((_count + 1) * 4 > _slots.size()) Grow();
    const size_t mask = _slots.size() - 1;
    const uint64_t hash = Hash(word);
    size_t i = hash & mask;
    while (_slots[i].data) i = (i + 1) & mask;
    _slots[i] = {word.empty() ? &kEmpty : word.data(), static_cast<uint32_t>(word.size()), position, hash};
    ++_count;
    return true;
}

void WordIndex::Clear() {
    // The slots stay: the next level fills the same table.
    for (Slot& s : _slots) s = Slot{};
    _count = 0;
}

}  // namespace game
