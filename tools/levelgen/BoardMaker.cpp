#include "tools/levelgen/BoardMaker.h"

#include <algorithm>

namespace levelgen {

namespace {

// English letter frequencies (per mille), for filler that looks like text without spelling much.
constexpr int LetterWeights[26] = {82, 15, 28, 43, 127, 22, 20, 61, 70, 2,  8, 40, 24,
                                   67, 75, 19, 1,  60,  63, 91, 28, 10, 24, 2, 20, 1};

char FrequentLetter(engine::Random& rng) {
    static const int total = [] {
        int t = 0;
        for (int w : LetterWeights) t += w;
        return t;
    }();
    int r = rng.Range(0, total);
    for (int i = 0; i < 26; ++i) {
        r -= LetterWeights[i];
        if (r < 0) return char('A' + i);
    }
    return 'E';
}

struct Board {
    int row, col;
    std::string cells;  // '.' for empty
    std::vector<bool> answerCell;
    char At(int x, int y) const { return cells[size_t(y * col + x)]; }
};

// Steps a level allows, and the ones of the class drawn for one word.
std::optional<Placement> Place(Board& board, const std::string& word, const BoardRequest& shape, engine::Random& rng) {
    const bool diagonal = BoardMaker::Chance(rng) < shape.diagonalShare;
    const bool backward = BoardMaker::Chance(rng) < shape.backwardShare;
    auto allowed = [&](int s) {
        if (shape.straightForwardOnly) return s == 0 || s == 1;
        if (IsDiagonal(s) && shape.diagonalShare <= 0) return false;
        if (IsBackward(s) && shape.backwardShare <= 0) return false;
        return true;
    };
    struct Spot {
        Placement p;
        int overlap;
    };
    const int n = static_cast<int>(word.size());
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<Spot> spots;
        int best = 0;
        for (int s = 0; s < 8; ++s) {
            if (!allowed(s)) continue;
            // First the class drawn for the word; when it has no room, any direction the level allows.
            if (pass == 0 && (IsDiagonal(s) != diagonal || IsBackward(s) != backward)) continue;
            for (int y = 0; y < board.row; ++y) {
                for (int x = 0; x < board.col; ++x) {
                    const int ex = x + (n - 1) * Steps[s].dx, ey = y + (n - 1) * Steps[s].dy;
                    if (ex < 0 || ey < 0 || ex >= board.col || ey >= board.row) continue;
                    int overlap = 0;
                    bool ok = true;
                    for (int k = 0; k < n && ok; ++k) {
                        const char c = board.At(x + k * Steps[s].dx, y + k * Steps[s].dy);
                        if (c == word[size_t(k)])
                            ++overlap;
                        else if (c != '.')
                            ok = false;
                    }
                    if (!ok || overlap == n) continue;
                    spots.push_back({{x, y, s, n}, overlap});
                    best = std::max(best, overlap);
                }
            }
        }
        if (spots.empty()) continue;
        // Crossing words make a tighter board; take one of the best crossings half of the time.
        if (best > 0 && rng.Range(0, 100) < 50)
            std::erase_if(spots, [best](const Spot& p) { return p.overlap < best; });
        const Placement p = spots[size_t(rng.Range(0, static_cast<int>(spots.size())))].p;
        for (int k = 0; k < n; ++k) {
            const size_t i = size_t((p.y + k * Steps[p.step].dy) * board.col + p.x + k * Steps[p.step].dx);
            board.cells[i] = word[size_t(k)];
            board.answerCell[i] = true;
        }
        return p;
    }
    return std::nullopt;
}

}  // namespace

std::optional<MadeBoard> BoardMaker::Make(const std::vector<std::string>& answers, const BoardRequest& request,
                                          engine::Random& rng) const {
    const int cells = request.row * request.col;
    Board board{request.row, request.col, std::string(size_t(cells), '.'), std::vector<bool>(size_t(cells), false)};
    // Longest first, so that the short words fill the gaps; the answers keep their order.
    std::vector<size_t> order(answers.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return answers[a].size() > answers[b].size(); });
    MadeBoard made;
    made.placed.resize(answers.size());
    for (size_t i : order) {
        auto p = Place(board, answers[i], request, rng);
        if (!p) return std::nullopt;
        made.placed[i] = *p;
    }

    std::string decoys;
    for (const auto& a : answers) decoys += a;
    auto filler = [&] {
        return Chance(rng) < request.decoyShare ? decoys[size_t(rng.Range(0, int(decoys.size())))]
                                                : FrequentLetter(rng);
    };
    for (size_t i = 0; i < board.cells.size(); ++i)
        if (board.cells[i] == '.') board.cells[i] = filler();
    // Filler that spells a blocked word or a second reading of an answer is drawn again; when the answers'
    // own letters do it, this board is given up.
    for (int round = 0; round < 80; ++round) {
        const BoardLines lines(board.cells, board.row, board.col);
        auto issues = _rules.CheckBoard(lines, board.row, board.col, answers, made.placed);
        if (request.avoid) {
            // A word that lies wholly inside one answer (PIN in PINK) is part of tracing that answer.
            std::vector<std::vector<int>> answerCells;
            for (const auto& p : made.placed) {
                answerCells.push_back(lines.Cells(p));
                std::sort(answerCells.back().begin(), answerCells.back().end());
            }
            for (auto& r : lines.Readings(*request.avoid, WordRules::MinWordLength)) {
                if (r.word[0] != request.avoidInitial ||
                    std::find(answers.begin(), answers.end(), r.word) != answers.end())
                    continue;
                const auto cells = lines.Cells(r.at);
                const bool inside = std::any_of(answerCells.begin(), answerCells.end(), [&](const auto& a) {
                    return std::all_of(cells.begin(), cells.end(),
                                       [&](int c) { return std::binary_search(a.begin(), a.end(), c); });
                });
                if (!inside) issues.push_back({BoardIssue::Kind::Blocked, std::move(r.word), r.at});
            }
        }
        if (issues.empty()) {
            made.letters = std::move(board.cells);
            return made;
        }
        for (const auto& issue : issues) {
            bool redrawn = false;
            for (int c : lines.Cells(issue.at)) {
                if (!board.answerCell[size_t(c)]) {
                    board.cells[size_t(c)] = filler();
                    redrawn = true;
                }
            }
            if (!redrawn) return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace levelgen
