#pragma once
// Reading a letter board along its straight lines, the way a drag reads it: from any cell, in any of the
// eight steps of the game's step list, for as many cells as the drag covers.
#include <string>
#include <string_view>
#include <vector>

#include "tools/levelgen/Trie.h"

namespace levelgen {

// The eight steps in the game's search order (x right, y down: row 0 is the top row).
struct Step {
    int dx, dy;
};
extern const Step Steps[8];
// A step that reads right to left or bottom to top.
bool IsBackward(int step);
bool IsDiagonal(int step);

// One reading: start cell, step index and length.
struct Placement {
    int x = 0, y = 0, step = 0, length = 0;
    bool operator==(const Placement&) const = default;
};

struct Reading {
    std::string word;
    Placement at;
};

class BoardLines {
public:
    BoardLines(std::string_view letters, int row, int col) : _letters(letters), _row(row), _col(col) {}

    // Every place where `word` reads, in the game's order (start cells row-major, then steps).
    std::vector<Placement> Find(std::string_view word) const;
    // Every reading of a word of `trie` of at least `minLen` letters, in the same order (repeats included).
    std::vector<Reading> Readings(const Trie& trie, int minLen) const;
    // Cell indexes (y * col + x) of a placement.
    std::vector<int> Cells(const Placement& p) const;
    bool Fits(const Placement& p) const;

private:
    std::string_view _letters;
    int _row, _col;
};

}  // namespace levelgen
