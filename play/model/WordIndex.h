#pragma once
// Word text -> position, for judging a drag without building a string or walking a list. Open
// addressing over views of texts that the caller owns and keeps unchanged while they are in the index.
// The first position added for a text wins, as a walk of the list in order would find it.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace game {

class WordIndex {
public:
    static constexpr uint32_t NotFound = UINT32_MAX;

    // False, and nothing changed, when the text is there already.
    bool Add(std::string_view word, uint32_t position);
    // The position, or NotFound (a plain integer: this is the judging's hot path).
    uint32_t Find(std::string_view word) const { return Find(word, Hash(word)); }
    // With the text's Hash, for a caller that looks one text up in several indexes.
    uint32_t Find(std::string_view word, uint64_t hash) const;
    static uint64_t Hash(std::string_view word);
    void Clear();
    size_t size() const { return _count; }

private:
    struct Slot {
        const char* data = nullptr;  // null: empty
        uint32_t size = 0;
        uint32_t position = 0;
        uint64_t hash = 0;  // the whole hash: most other texts in the probe are told apart by it alone
    };
    void Grow();

    std::vector<Slot> _slots;  // a power of two, at most a quarter full: a miss ends at the first probe or so
    size_t _count = 0;
};

// Inline: both run for every drag.
inline uint64_t WordIndex::Hash(std::string_view word) {
    // Short words are read in two overlapping loads rather than byte by byte: this runs for every drag.
    const auto* p = reinterpret_cast<const unsigned char*>(word.data());
    size_t n = word.size();
    uint64_t h = 0x9E3779B97F4A7C15ULL ^ n;
    auto load32 = [](const unsigned char* q) {
        uint32_t v;
        std::memcpy(&v, q, 4);
        return uint64_t(v);
    };
    auto load64 = [](const unsigned char* q) {
        uint64_t v;
        std::memcpy(&v, q, 8);
        return v;
    };
    uint64_t v = 0;
    if (n >= 8) {
        const unsigned char* last = p + n - 8;
        for (; p < last; p += 8) {
            h = (h ^ load64(p)) * 0xBF58476D1CE4E5B9ULL;
            h ^= h >> 31;
        }
        v = load64(last);
    } else if (n >= 4) {
        v = load32(p) << 32 | load32(p + n - 4);
    } else if (n > 0) {
        v = uint64_t(p[0]) << 16 | uint64_t(p[n >> 1]) << 8 | p[n - 1];
    }
    h = (h ^ v) * 0x94D049BB133111EBULL;
    return h ^ (h >> 29);
}

inline uint32_t WordIndex::Find(std::string_view word, uint64_t hash) const {
    if (_slots.empty()) return NotFound;
    const size_t mask = _slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& s = _slots[i];
        if (!s.data) return NotFound;
        if (s.hash == hash && s.size == word.size() &&
            (word.empty() || std::memcmp(s.data, word.data(), word.size()) == 0))
            return s.position;
    }
}

}  // namespace game
