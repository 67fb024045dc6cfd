#pragma once
// The main ladders' level generator: a theme's words placed on a letter board in straight lines, filler
// letters, and the extra words the finished board holds, under the shared word rules. Deterministic: every
// level draws from its own generator seeded by (seed, set, level), so the result does not depend on the
// number of threads.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "play/main/SinglePlayConfig.h"
#include "tools/levelgen/Curve.h"
#include "tools/levelgen/WordRules.h"

namespace levelgen {

class LevelGenerator {
public:
    // levelsDir holds the word files of WordRules and levelgen.json (the seed).
    static std::optional<LevelGenerator> Load(const std::string& levelsDir, std::string* error);
    LevelGenerator(WordRules rules, uint32_t seed) : _rules(std::move(rules)), _seed(seed) {}

    const WordRules& Rules() const { return _rules; }
    uint32_t Seed() const { return _seed; }
    LevelShape Shape(LevelSet set, int level) const { return ShapeFor(set, level, _seed); }
    // The theme a level starts from; a theme that cannot fill the level hands over to the next one.
    const Theme& ThemeFor(LevelSet set, int level, int offset = 0) const;

    std::optional<game::SinglePlayConfig> Generate(LevelSet set, int level) const;
    // Levels 1..count; empty when some level could not be made.
    std::vector<game::SinglePlayConfig> GenerateSet(LevelSet set, int count, int threads) const;
    // Only the levels of `levels` (1-based); the other slots stay empty.
    std::vector<std::optional<game::SinglePlayConfig>> GenerateSome(LevelSet set, const std::vector<int>& levels,
                                                                    int threads) const;

private:
    WordRules _rules;
    uint32_t _seed;
};

}  // namespace levelgen
