#include "tools/levelgen/Curve.h"

#include <algorithm>
#include <cmath>

namespace levelgen {

const char* FolderOf(LevelSet set) {
    return set == LevelSet::Pf ? "Local/Config/Game/Play_pf" : "Local/Config/Game/Play_ps";
}

const char* NameOf(LevelSet set) {
    return set == LevelSet::Pf ? "pf" : "ps";
}

uint32_t Mix(uint32_t x) {
    x += 0x9E3779B9u;
    x = (x ^ (x >> 16)) * 0x85EBCA6Bu;
    x = (x ^ (x >> 13)) * 0xC2B2AE35u;
    return x ^ (x >> 16);
}

namespace {

constexpr double Pi = 3.14159265358979323846;

// A deterministic value in [-1, 1] for (level, salt).
double Jitter(uint32_t seed, LevelSet set, int level, uint32_t salt) {
    const uint32_t h =
        Mix(Mix(seed ^ (set == LevelSet::Pf ? 0x11u : 0x22u)) ^ Mix(uint32_t(level) * 2654435761u ^ salt));
    return double(h % 20001u) / 10000.0 - 1.0;
}

double Smooth(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

struct SetCurve {
    double pace;     // how fast the set climbs (levels are scaled by it)
    double maxSide;  // the largest board side it reaches
    double maxDiagonal, maxBackward, maxDecoy;
    int diagonalFrom, backwardFrom;  // first levels that may hold such words
};

constexpr SetCurve PfCurve{1.0, 10.0, 0.42, 0.40, 0.55, 6, 16};
constexpr SetCurve PsCurve{0.55, 9.0, 0.32, 0.28, 0.40, 10, 30};

const SetCurve& CurveOf(LevelSet set) {
    return set == LevelSet::Pf ? PfCurve : PsCurve;
}

}  // namespace

double Progress(LevelSet set, int level) {
    // Fast at first, then ever slower, but still rising at the last level.
    const double l = std::max(0, level - 1) * CurveOf(set).pace;
    return std::log1p(l / 250.0) / std::log1p((LadderLevelCount - 1) / 250.0);
}

LevelShape ShapeFor(LevelSet set, int level, uint32_t seed) {
    const SetCurve& c = CurveOf(set);
    const double s = Progress(set, level);
    LevelShape shape;
    shape.difficult = 1 + int(s * 9.999);
    if (level <= 1) {
        // The teaching level: four short words along rows and columns, each readable once.
        shape.row = shape.col = 5;
        shape.answerCount = 4;
        shape.minLen = 3;
        shape.maxLen = 5;
        shape.meanLen = 4;
        shape.straightForwardOnly = true;
        return shape;
    }
    // Variety grows with the ladder: none while teaching, full width late.
    const double spread = Smooth(0.15, 0.75, s);
    const double l = level;
    const double wave1 = std::sin(2 * Pi * l / 2900.0), wave2 = std::sin(2 * Pi * l / 1700.0 + 1.3);
    const double wave3 = std::sin(2 * Pi * l / 2400.0 + 2.1);

    // Board: the side grows with progress; late levels vary the shape (a row or two more or fewer) and the
    // size, and every ninth or so is a smaller breather board.
    const bool breather = level > 60 && Jitter(seed, set, level, 7) > 0.78;
    double side = 5.0 + (c.maxSide - 5.0) * std::pow(s, 0.85) + 0.35 * spread * wave3 - (breather ? 1.5 : 0.0);
    side = std::min(side, c.maxSide);
    const double aspect = spread * 1.2 * Jitter(seed, set, level, 1);
    // Dithered rounding: a side of 5.3 makes three boards in ten a row or column larger, so the band
    // averages follow the curve instead of stepping from 5 x 5 to 6 x 6.
    shape.row =
        std::clamp(int(std::floor(side + aspect / 2 + 0.5 + 0.5 * Jitter(seed, set, level, 2))), 5, int(c.maxSide));
    shape.col =
        std::clamp(int(std::floor(side - aspect / 2 + 0.5 + 0.5 * Jitter(seed, set, level, 4))), 5, int(c.maxSide));
    const int cells = shape.row * shape.col;

    // Answers: longer with progress; the count fills the board up to the filler share of the curve.
    shape.meanLen = 3.7 + 2.5 * s + 0.25 * spread * wave2;
    shape.minLen = 3;
    shape.maxLen = std::min({10, std::max(shape.row, shape.col), 4 + int(std::lround(6 * s))});
    const double filler = 0.22 + 0.20 * s + 0.03 * spread * wave3;
    const double count = cells * (1 - filler) / shape.meanLen + 1.2 * spread * Jitter(seed, set, level, 3);
    // Right after the teaching level one more answer every five levels at most.
    shape.answerCount = std::clamp(int(std::floor(count + 0.5 + 0.5 * Jitter(seed, set, level, 5))), 4,
                                   std::min(14, 4 + (level - 1) / 5));

    // Directions: diagonals first, then words that read backwards; slow waves keep late bands apart.
    shape.diagonalShare =
        level < c.diagonalFrom ? 0.0 : c.maxDiagonal * Smooth(0.0, 0.75, s) * (1 + 0.12 * spread * wave2);
    shape.backwardShare =
        level < c.backwardFrom ? 0.0 : c.maxBackward * Smooth(0.08, 0.85, s) * (1 + 0.15 * spread * wave1);
    shape.decoyShare = c.maxDecoy * Smooth(0.05, 1.0, s);
    if (level >= 8 && level % 5 == 3) shape.bonusCount = 1 + ((level >= 500 && level % 3 == 0) ? 1 : 0);
    return shape;
}

}  // namespace levelgen
