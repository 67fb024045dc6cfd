#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/LevelSources.h"
#include "tools/levelgen/BoardMaker.h"

namespace levelgen {
namespace {

// What another level generator gets from the shared pieces: a board on which its answers read once each,
// along the directions it asked for, with nothing blocked in the filler.
TEST(BoardMakerTest, MakesCleanBoardsInTheAskedDirections) {
    const BoardMaker maker(test::ShippedRules());
    const std::vector<std::string> answers = {"GRASS", "LAMB", "MEADOW", "DOVE", "OLIVE", "STREAM"};
    int made = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        engine::Random rng(seed);
        BoardRequest request{7, 7, 0.4, 0.4, 0.5, seed % 2 == 0};
        auto board = maker.Make(answers, request, rng);
        if (!board) continue;
        ++made;
        const BoardLines lines(board->letters, 7, 7);
        EXPECT_TRUE(test::ShippedRules().CheckBoard(lines, 7, 7, answers).empty()) << board->letters;
        for (size_t i = 0; i < answers.size(); ++i) {
            auto found = lines.Find(answers[i]);
            ASSERT_EQ(found.size(), 1u) << answers[i];
            EXPECT_EQ(found[0], board->placed[i]);
            if (request.straightForwardOnly) {
                EXPECT_TRUE(found[0].step == 0 || found[0].step == 1);
            }
        }
        // GRASS holds ASS and OLIVE, read backwards, the unfit EVIL: each may read only inside its answer.
        for (auto& r : lines.Readings(test::ShippedRules().BoardBlocked(), 1)) {
            ASSERT_TRUE(r.word == "ASS" || r.word == "EVIL") << r.word;
            const auto home = lines.Cells(board->placed[r.word == "ASS" ? 0 : 4]);
            for (int c : lines.Cells(r.at)) EXPECT_NE(std::find(home.begin(), home.end(), c), home.end());
        }
    }
    EXPECT_GT(made, 30);
}

TEST(BoardMakerTest, GivesUpWhenTheAnswersDoNotFit) {
    const BoardMaker maker(test::ShippedRules());
    engine::Random rng(3);
    EXPECT_FALSE(maker.Make({"WATERFALL"}, BoardRequest{5, 5}, rng));
}

}  // namespace
}  // namespace levelgen
