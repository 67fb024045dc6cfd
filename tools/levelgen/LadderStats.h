#pragma once
// The curve of a level set, measured on its levels: per band of levels, the board size, the answers and
// their length, the share of diagonal and backward answers and of filler cells, and the extras.
#include <string>
#include <vector>

#include "play/main/SinglePlayConfig.h"

namespace levelgen {

struct LevelFigures {
    int level = 0;
    int row = 0, col = 0, answers = 0;
    int letters = 0;  // answer letters, counted per answer
    int diagonal = 0, backward = 0;
    int fillerCells = 0;  // cells no answer covers
    int extras = 0;
};

struct BandStats {
    int first = 0, last = 0, levels = 0;
    double cells = 0;
    int minCells = 0, maxCells = 0;
    double answers = 0;
    int minAnswers = 0, maxAnswers = 0;
    double meanLen = 0;
    double diagonal = 0, backward = 0, filler = 0;  // shares in [0, 1]
    double extras = 0;
    int shapes = 0;  // distinct rows x columns
};

class LadderStats {
public:
    // Figures of one level as its file holds it (every answer at its first reading).
    static LevelFigures Measure(const game::SinglePlayConfig& level, int number);
    void Add(const LevelFigures& figures) { _levels.push_back(figures); }
    const std::vector<LevelFigures>& Levels() const { return _levels; }
    // Bands of `size` levels in level order.
    std::vector<BandStats> Bands(int size) const;
    static std::string Format(const std::vector<BandStats>& bands);

private:
    std::vector<LevelFigures> _levels;
};

}  // namespace levelgen
