/*
 * Turns decoded levels into counts, then folds consecutive runs of those counts into averages,
 * ranges and shares that print as a table. Measure stores nothing itself: the caller hands its
 * result to Add, and Bands walks the stored list in the order of adding. Levels therefore have to
 * be added in ladder order, or a band's first and last would not name a range.
 */
#include "tools/levelgen/LadderStats.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <utility>

#include "tools/levelgen/BoardLines.h"

namespace levelgen {

LevelFigures LadderStats::Measure(const game::SinglePlayConfig& level, int number) {
    LevelFigures f;
    f.level = number;
    f.row = level.row;
    f.col = level.col;
    f.answers = int(level.answers.size());
    f.extras = int(level.extras.size());
    const BoardLines lines(level.letters, level.row, level.col);
    std::vector<bool> covered(size_t(std::max(0, level.row * level.col)), false);
    for (const auto& a : level.answers) {
        f.letters += int(a.size());
        auto found = lines.Find(a);
        // An answer that is not on the board still counts in answers and letters, but adds no
        // direction and covers no cell.
        if (found.empty()) continue;
        f.diagonal += IsDiagonal(found.front().step) ? 1 : 0;
        f.backward += IsBackward(found.front().step) ? 1 : 0;
        // Cells are flagged, not summed, so a crossing counts once: two answers of 4 letters
        // sharing a cell on a 5 x 5 board give 8 letters, 7 covered cells and 18 filler cells.
        for (int c : lines.Cells(found.front())) covered[size_t(c)] = true;
    }
    f.fillerCells = int(std::count(covered.begin(), covered.end(), false));
    return f;
}

std::vector<BandStats> LadderStats::Bands(int size) const {
    std::vector<BandStats> out;
    // A size of 0 would keep the loop below from advancing, so anything under 1 becomes 1.
    size = std::max(1, size);
    for (size_t begin = 0; begin < _levels.size(); begin += size_t(size)) {
        // The last band may be short and is averaged over its own count: 230 levels in bands of
        // 100 give 100, 100 and 30.
        const size_t end = std::min(_levels.size(), begin + size_t(size));
        BandStats b;
        b.first = _levels[begin].level;
        b.last = _levels[end - 1].level;
        b.levels = int(end - begin);
        b.minCells = b.minAnswers = 1 << 30;
        double answers = 0, letters = 0, diagonal = 0, backward = 0, cells = 0, filler = 0;
        std::set<std::pair<int, int>> shapes;
        for (size_t i = begin; i < end; ++i) {
            const auto& l = _levels[i];
            const int c = l.row * l.col;
            cells += c;
            b.minCells = std::min(b.minCells, c);
            b.maxCells = std::max(b.maxCells, c);
            answers += l.answers;
            b.minAnswers = std::min(b.minAnswers, l.answers);
            b.maxAnswers = std::max(b.maxAnswers, l.answers);
            letters += l.letters;
            diagonal += l.diagonal;
            backward += l.backward;
            filler += l.fillerCells;
            b.extras += l.extras;
            shapes.insert({l.row, l.col});
        }
        b.cells = cells / b.levels;
        b.answers = answers / b.levels;
        // Weighted by answer, not by level: 4 answers with 16 letters and 10 with 60 give 76 / 14
        // = 5.43, not the 5 that averaging the two levels' means would give.
        b.meanLen = answers > 0 ? letters / answers : 0;
        b.diagonal = answers > 0 ? diagonal / answers : 0;
        b.backward = answers > 0 ? backward / answers : 0;
        b.filler = cells > 0 ? filler / cells : 0;
        b.extras /= b.levels;
        b.shapes = int(shapes.size());
        out.push_back(b);
    }
    return out;
}

std::string LadderStats::Format(const std::vector<BandStats>& bands) {
    std::string out = fmt::format("{:>11}  {:>14}  {:>6}  {:>11}  {:>7}  {:>5}  {:>5}  {:>6}  {:>6}\n", "levels",
                                  "cells (range)", "shapes", "answers", "length", "diag", "back", "filler", "extras");
    for (const auto& b : bands) {
        out += fmt::format(
            "{:>5}-{:<5}  {:>5.1f} ({:>3}-{:<3})  {:>6}  {:>4.1f} ({:>2}-{:<2})  {:>7.2f}  {:>4.0f}%  {:>4.0f}%  "
            "{:>5.0f}%  {:>6.1f}\n",
            b.first, b.last, b.cells, b.minCells, b.maxCells, b.shapes, b.answers, b.minAnswers, b.maxAnswers,
            b.meanLen, b.diagonal * 100, b.backward * 100, b.filler * 100, b.extras);
    }
    return out;
}

}  // namespace levelgen
