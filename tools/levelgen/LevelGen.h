#pragma once
// The main ladders' level generator: a theme's words placed on a letter board in straight lines, filler
// letters, and the extra words the finished board holds, under the shared word rules. Deterministic: every
// level draws from its own generator seeded by (seed, set, level), so the result does not depend on the
// number of threads.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/loop/Random.h"
#include "play/main/SinglePlayConfig.h"
#include "tools/levelgen/BoardMaker.h"
#include "tools/levelgen/Curve.h"
#include "tools/levelgen/WordRules.h"

namespace levelgen {

// No answer set comes back in a set; levels within this many of each other never share more than
// MostSharedAnswers answers; two levels in a row never share a title.
constexpr int RepeatWindow = 50;
constexpr int MostSharedAnswers = 2;

// What a level asks for, fixed before any board is made: its theme, its answers, and its generator as the
// pick left it (the board draws on from there).
struct PlannedLevel {
    const Theme* theme = nullptr;
    std::vector<std::string> answers;
    engine::Random rng;
};

class LevelGenerator {
public:
    // levelsDir holds the word files of WordRules and levelgen.json (the seed).
    static std::optional<LevelGenerator> Load(const std::string& levelsDir, std::string* error);
    LevelGenerator(WordRules rules, uint32_t seed);
    LevelGenerator(LevelGenerator&& other) noexcept;
    LevelGenerator& operator=(LevelGenerator&&) = delete;

    const WordRules& Rules() const { return _rules; }
    uint32_t Seed() const { return _seed; }
    LevelShape Shape(LevelSet set, int level) const { return ShapeFor(set, level, _seed); }
    // The theme a level starts from; a theme that cannot fill the level hands over to the next one.
    const Theme& ThemeFor(LevelSet set, int level, int offset = 0) const;

    // The answers of every level of a set, picked in ladder order so that each level can look back at the
    // ones before it; made once, on first use. Empty when some level found no answers.
    const std::vector<PlannedLevel>& Plan(LevelSet set) const;

    std::optional<game::SinglePlayConfig> Generate(LevelSet set, int level) const;
    // Levels 1..count; empty when some level could not be made.
    std::vector<game::SinglePlayConfig> GenerateSet(LevelSet set, int count, int threads) const;
    // Only the levels of `levels` (1-based); the other slots stay empty.
    std::vector<std::optional<game::SinglePlayConfig>> GenerateSome(LevelSet set, const std::vector<int>& levels,
                                                                    int threads) const;

private:
    std::vector<PlannedLevel> MakePlan(LevelSet set) const;
    std::optional<MadeBoard> MakeBoard(const std::vector<std::string>& answers, const LevelShape& shape,
                                       engine::Random& rng) const;

    WordRules _rules;
    uint32_t _seed;
    struct Plans {
        std::once_flag once[2];
        std::vector<PlannedLevel> levels[2];
    };
    std::unique_ptr<Plans> _plans = std::make_unique<Plans>();
};

}  // namespace levelgen
