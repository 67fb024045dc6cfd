#pragma once
// The difficulty curve of the two ladders: what each level asks of its board. Every figure follows one
// smooth progress value that keeps growing over the whole ladder, with slow waves and per-level variety on
// top so that the late ladder never settles into one look. The level-test set climbs the same curve more
// gently and stops lower.
#include <cstdint>

namespace levelgen {

enum class LevelSet { Pf, Ps };
const char* FolderOf(LevelSet set);  // asset path of the set's folder
const char* NameOf(LevelSet set);

constexpr int LadderLevelCount = 6730;

struct LevelShape {
    int row = 5;
    int col = 5;
    int answerCount = 4;
    int minLen = 3;
    int maxLen = 5;
    double meanLen = 4;                // the answer length the pick aims at
    double diagonalShare = 0;          // chance that an answer runs diagonally
    double backwardShare = 0;          // chance that an answer reads right to left or upwards
    double decoyShare = 0;             // share of filler letters taken from the answers' own letters
    bool straightForwardOnly = false;  // rows left to right and columns downwards only
    int bonusCount = 0;
    int difficult = 1;
};

// A well-spread hash of 32 bits: every level's draws start from it.
uint32_t Mix(uint32_t x);

// The progress of a level in [0, 1], growing over the whole ladder.
double Progress(LevelSet set, int level);
LevelShape ShapeFor(LevelSet set, int level, uint32_t seed);

}  // namespace levelgen
