/*
 * Finds words on a row-major letter grid along straight lines in eight directions. Find looks for
 * one given word, while Readings walks a trie from every cell and collects the words it meets.
 * Both return nothing when the letters do not number rows times columns.
 */
#include "tools/levelgen/BoardLines.h"

namespace levelgen {

// The order matters: a Placement stores an index into this table, and BoardMaker takes 0 and 1 as
// the straight forward steps.
const Step Steps[8] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};

// The horizontal part decides first: step 5 (left and down) is backward, step 6 (right and up) is
// not.
bool IsBackward(int step) {
    const Step& s = Steps[step];
    return s.dx < 0 || (s.dx == 0 && s.dy < 0);
}

bool IsDiagonal(int step) {
    return Steps[step].dx != 0 && Steps[step].dy != 0;
}

// Checking both ends is enough on a straight line. Four letters from x = 3 along step 0 end at x =
// 6, so the board needs 7 columns.
bool BoardLines::Fits(const Placement& p) const {
    const int ex = p.x + (p.length - 1) * Steps[p.step].dx, ey = p.y + (p.length - 1) * Steps[p.step].dy;
    return p.length > 0 && p.x >= 0 && p.y >= 0 && p.x < _col && p.y < _row && ex >= 0 && ey >= 0 && ex < _col &&
           ey < _row;
}

std::vector<int> BoardLines::Cells(const Placement& p) const {
    std::vector<int> out;
    out.reserve(size_t(p.length));
    for (int k = 0; k < p.length; ++k) out.push_back((p.y + k * Steps[p.step].dy) * _col + p.x + k * Steps[p.step].dx);
    return out;
}

// A one-letter word is found eight times per matching cell, once for each step.
std::vector<Placement> BoardLines::Find(std::string_view word) const {
    std::vector<Placement> out;
    const int n = static_cast<int>(word.size());
    if (n == 0 || _letters.size() != size_t(_row) * size_t(_col)) return out;
    for (int y = 0; y < _row; ++y) {
        for (int x = 0; x < _col; ++x) {
            if (_letters[size_t(y * _col + x)] != word[0]) continue;
            for (int s = 0; s < 8; ++s) {
                Placement p{x, y, s, n};
                if (!Fits(p)) continue;
                int k = 1;
                for (; k < n; ++k)
                    if (_letters[size_t((y + k * Steps[s].dy) * _col + x + k * Steps[s].dx)] != word[size_t(k)]) break;
                if (k == n) out.push_back(p);
            }
        }
    }
    return out;
}

std::vector<Reading> BoardLines::Readings(const Trie& trie, int minLen) const {
    std::vector<Reading> out;
    if (_letters.size() != size_t(_row) * size_t(_col)) return out;
    for (int y = 0; y < _row; ++y) {
        for (int x = 0; x < _col; ++x) {
            for (int s = 0; s < 8; ++s) {
                int node = 0;
                std::string word;
                for (int k = 0;; ++k) {
                    const int cx = x + k * Steps[s].dx, cy = y + k * Steps[s].dy;
                    if (cx < 0 || cy < 0 || cx >= _col || cy >= _row) break;
                    const char c = _letters[size_t(cy * _col + cx)];
                    node = trie.Step(node, c);
                    if (node < 0) break;
                    word.push_back(c);
                    // No break after a hit, so a longer word from the same start (PINK after PIN)
                    // is reported too.
                    if (trie.IsWord(node) && int(word.size()) >= minLen)
                        out.push_back({word, {x, y, s, int(word.size())}});
                }
            }
        }
    }
    return out;
}

}  // namespace levelgen
