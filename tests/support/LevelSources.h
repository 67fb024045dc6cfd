#pragma once
// The level builders' shipped sources (assets/Levels: the theme word lists, blocklist, common words and seed),
// loaded once for the test program; a test failure, and empty rules, when they do not load.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tools/levelgen/LevelGen.h"
#include "tools/levelgen/WordRules.h"

namespace levelgen::test {

inline std::string SourcesFolder() {
    return std::string(WS_SOURCE_DIR) + "/assets/Levels";
}

inline const WordRules& ShippedRules() {
    static const WordRules rules = [] {
        std::string error;
        auto r = WordRules::Load(SourcesFolder(), &error);
        if (!r) ADD_FAILURE() << error;
        return r ? std::move(*r) : WordRules{};
    }();
    return rules;
}

inline const LevelGenerator& ShippedGenerator() {
    static const LevelGenerator generator = [] {
        std::string error;
        auto g = LevelGenerator::Load(SourcesFolder(), &error);
        if (!g) ADD_FAILURE() << error;
        return g ? std::move(*g) : LevelGenerator(WordRules{}, 1);
    }();
    return generator;
}

// The first twenty problems, one a line, for a failure message.
inline std::string JoinProblems(const std::vector<std::string>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size() && i < 20; ++i) out += lines[i] + "\n";
    return out;
}

}  // namespace levelgen::test
