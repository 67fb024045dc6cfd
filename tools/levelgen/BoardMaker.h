#pragma once
// Lays answers on a letter board and fills the rest so that the board passes the word rules: each answer
// reads once, and no blocked word reads outside an answer. Shared by the level generators; each brings its
// own answers, board size and direction mix.
#include <optional>
#include <string>
#include <vector>

#include "engine/loop/Random.h"
#include "tools/levelgen/BoardLines.h"
#include "tools/levelgen/WordRules.h"

namespace levelgen {

struct BoardRequest {
    int row = 5, col = 5;
    double diagonalShare = 0;          // chance that an answer runs diagonally
    double backwardShare = 0;          // chance that it reads right to left or upwards
    double decoyShare = 0;             // share of filler letters taken from the answers' letters
    bool straightForwardOnly = false;  // rows left to right and columns downwards only
    // Words that must not read outside the answers either, when they start with `avoidInitial` (an Initials
    // board keeps every other word of its tip's letter off the filler).
    const Trie* avoid = nullptr;
    char avoidInitial = 0;
};

struct MadeBoard {
    std::string letters;
    std::vector<Placement> placed;  // where each answer lies, in the answers' order
};

class BoardMaker {
public:
    explicit BoardMaker(const WordRules& rules) : _rules(rules) {}
    // One try: none when the answers do not fit or their own letters break a rule (draw other answers or
    // try again with the same generator).
    std::optional<MadeBoard> Make(const std::vector<std::string>& answers, const BoardRequest& request,
                                  engine::Random& rng) const;
    // A uniform value in [0, 1).
    static double Chance(engine::Random& rng) { return rng.Range(0, 1 << 20) / double(1 << 20); }

private:
    const WordRules& _rules;
};

}  // namespace levelgen
