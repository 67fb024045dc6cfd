#include <gtest/gtest.h>

#include <set>

#include "core/D.h"
#include "tools/levelgen/LevelGen.h"

namespace levelgen {
namespace {

const Sources& Shared() {
    static const Sources sources = [] {
        std::string error;
        auto s = Sources::Load(std::string(WS_SOURCE_DIR) + "/assets/Levels", WS_WORDS_DIR, &error);
        if (!s) ADD_FAILURE() << error;
        return s ? std::move(*s) : Sources{};
    }();
    return sources;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size() && i < 20; ++i) out += lines[i] + "\n";
    return out;
}

// Every shipped file of both sets decodes and passes every check, and building the sets again from the same
// seed gives the same bytes.
TEST(LevelFilesTest, ShippedSetsPassTheValidator) {
    ASSERT_FALSE(Shared().themes.empty());
    for (LevelSet set : {LevelSet::Pf, LevelSet::Ps}) {
        auto problems =
            ValidateFolder(Shared(), set, std::string(WS_GENERATED_ASSETS) + "/" + FolderOf(set), true, {}, 4);
        EXPECT_TRUE(problems.empty()) << NameOf(set) << ":\n" << Join(problems);
    }
}

TEST(LevelFilesTest, ValidatorCatchesBrokenLevels) {
    const Sources& s = Shared();
    ASSERT_FALSE(s.blockedWords.empty());
    auto good = GenerateLevel(s, LevelSet::Pf, 40);
    ASSERT_TRUE(good);
    ASSERT_TRUE(CheckLevel(s, *good).empty()) << Join(CheckLevel(s, *good));

    struct Case {
        const char* name;
        std::function<void(game::SinglePlayConfig&)> damage;
        const char* expect;
    };
    const std::string blocked = s.blockedWords.front();
    const Case cases[] = {
        {"answer not on the board", [](auto& c) { c.answers.push_back("QQQZ"); }, "not on the board"},
        {"extra not on the board", [](auto& c) { c.extras.push_back("QQQZ"); }, "not on the board"},
        {"extra that is an answer", [](auto& c) { c.extras.push_back(c.answers[0]); }, "is an answer"},
        {"bonus that is not an answer", [](auto& c) { c.bonus.push_back("QQQZ"); }, "not an answer"},
        {"letters of the wrong length", [](auto& c) { c.letters.pop_back(); }, "letters"},
        {"lower-case letters", [](auto& c) { c.letters[0] = 'a'; }, "A-Z"},
        {"blocked word written backwards",
         [blocked](auto& c) {
             for (size_t i = 0; i < blocked.size(); ++i) c.letters[blocked.size() - 1 - i] = blocked[i];
         },
         "blocked word"},
    };
    for (const auto& c : cases) {
        game::SinglePlayConfig level = *good;
        c.damage(level);
        auto problems = CheckLevel(s, level);
        EXPECT_NE(Join(problems).find(c.expect), std::string::npos) << c.name << ":\n" << Join(problems);
    }
}

TEST(LevelFilesTest, DifficultyGrowsFromTheTeachingLevels) {
    const Sources& s = Shared();
    for (LevelSet set : {LevelSet::Pf, LevelSet::Ps}) {
        // The first three levels teach the drag: few words, rows and columns only, read forwards.
        for (int level = 1; level <= 3; ++level) {
            LevelShape shape = ShapeFor(set, level);
            EXPECT_EQ(shape.dirMask, 0x03) << level;
            EXPECT_LE(shape.answerCount, 3) << level;
            EXPECT_LE(shape.row * shape.col, 25) << level;
        }
        int lastCells = 0;
        for (int level = 1; level <= LadderLevelCount; level += 37) {
            LevelShape shape = ShapeFor(set, level);
            EXPECT_GE(shape.row * shape.col, lastCells) << NameOf(set) << " " << level;
            lastCells = shape.row * shape.col;
            EXPECT_LE(shape.row, 10);
            EXPECT_LE(shape.col, 10);
        }
        EXPECT_EQ(ShapeFor(set, LadderLevelCount).dirMask, 0xFF);
        auto level = GenerateLevel(s, set, 2);
        ASSERT_TRUE(level);
        EXPECT_LE(level->answers.size(), 3u);
    }
    // The test group's ladder is gentler: it reaches the big boards later.
    EXPECT_LT(ShapeFor(LevelSet::Ps, 300).row * ShapeFor(LevelSet::Ps, 300).col,
              ShapeFor(LevelSet::Pf, 300).row * ShapeFor(LevelSet::Pf, 300).col);
    // Later levels use all eight directions, so some answers read right to left or bottom to top.
    int backwards = 0;
    for (int lv = 3000; lv < 3020; ++lv) {
        auto level = GenerateLevel(s, LevelSet::Pf, lv);
        ASSERT_TRUE(level);
        for (const auto& a : level->answers) {
            const int n = int(a.size());
            for (int y = 0; y < level->row; ++y)
                for (int x = 0; x < level->col; ++x)
                    for (const auto& st : Steps) {
                        if (st.dx >= 0 && st.dy >= 0) continue;
                        int k = 0;
                        for (; k < n; ++k) {
                            const int cx = x + k * st.dx, cy = y + k * st.dy;
                            if (cx < 0 || cy < 0 || cx >= level->col || cy >= level->row) break;
                            if (level->letters[size_t(cy * level->col + cx)] != a[size_t(k)]) break;
                        }
                        if (k == n) ++backwards;
                    }
        }
    }
    EXPECT_GT(backwards, 0);
}

TEST(LevelFilesTest, GenerationIsDeterministicWhateverTheThreads) {
    const Sources& s = Shared();
    auto one = GenerateSet(s, LevelSet::Ps, 60, 1);
    auto four = GenerateSet(s, LevelSet::Ps, 60, 4);
    ASSERT_EQ(one.size(), 60u);
    ASSERT_EQ(four.size(), 60u);
    std::set<std::string> titles;
    for (size_t i = 0; i < one.size(); ++i) {
        EXPECT_EQ(one[i].letters, four[i].letters) << i;
        EXPECT_EQ(one[i].answers, four[i].answers) << i;
        titles.insert(one[i].title);
    }
    EXPECT_GT(titles.size(), 10u);
}

TEST(LevelFilesTest, NoBlockedWordOrUnfitAnswerIsEverChosen) {
    const Sources& s = Shared();
    for (const auto& w : s.common) EXPECT_FALSE(s.HoldsBlocked(w)) << w;
    for (const auto& t : s.themes)
        for (const auto& w : t.words) {
            EXPECT_FALSE(s.HoldsBlocked(w)) << w;
            EXPECT_FALSE(s.notAnswers.contains(w)) << w;
        }
    for (const auto& w : s.blockedWords) EXPECT_FALSE(s.dictionary.Contains(w)) << w;
}

}  // namespace
}  // namespace levelgen
