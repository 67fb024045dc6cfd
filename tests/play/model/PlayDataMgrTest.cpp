/*
 * Checks the random cut that limits firework candidates to four, and that two mode objects share
 * neither panel nor colours. CutProbe overrides the contract's methods with empty answers so that
 * it can be created, and passes the shared cut on through a static method. The cut changes the
 * list in place, so the test compares it with a copy taken before.
 */
#include <gtest/gtest.h>

#include <set>

#include "play/model/PlayDataMgr.h"

namespace game {
namespace {

// The contract's firework cut, reached through a mode that only needs it.
struct CutProbe : PlayDataMgr {
    void UpdatePropsRecord(PropsType) override {}
    int CurRemainAnswers() override { return 0; }
    std::optional<std::string> UpdateHintBoxData() override { return std::nullopt; }
    std::vector<std::string> UpdateFireworkWord() override { return {}; }
    const std::vector<std::string>& GetFinishWord() override { return none; }
    const std::vector<std::string>& GetAllWords() override { return none; }
    int GetHintColorIndex(int) override { return -1; }
    static void Cut(std::vector<std::string>& list, engine::Random& random) { CutFireworkCandidates(list, random); }
    std::vector<std::string> none;
};

TEST(PlayDataMgrTest, FireworkKeepsAtMostFourDistinctCandidates) {
    struct Case {
        int candidates;
        size_t kept;
    };
    // The counts lie below, at and above the limit of four, with the empty list included.
    for (Case c : {Case{0, 0}, Case{3, 3}, Case{4, 4}, Case{7, 4}, Case{30, 4}}) {
        // The choice depends on the random state, so several seeds are tried; a fixed seed keeps a
        // failure repeatable.
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            std::vector<std::string> list;
            for (int i = 0; i < c.candidates; ++i) list.push_back("W" + std::to_string(i));
            const std::vector<std::string> original = list;
            engine::Random random(seed);
            CutProbe::Cut(list, random);
            ASSERT_EQ(list.size(), c.kept) << c.candidates;
            // A set drops repeats, so an equal size means no candidate was kept twice.
            std::set<std::string> distinct(list.begin(), list.end());
            EXPECT_EQ(distinct.size(), c.kept) << c.candidates << " seed " << seed;
            for (const auto& w : list) EXPECT_NE(std::find(original.begin(), original.end(), w), original.end());
            // With nothing to cut, even the order must stay as it was.
            if (c.candidates <= 4) {
                EXPECT_EQ(list, original);
            }
        }
    }
}

TEST(PlayDataMgrTest, EachModeHasItsOwnPanelAndColours) {
    CutProbe a, b;
    a.PanelData.SetLetters("AB", 2, 1);
    EXPECT_EQ(a.PanelData.Letters.size(), 2u);
    EXPECT_TRUE(b.PanelData.Letters.empty());
    // Compares addresses, because two separate objects could still hold equal content.
    EXPECT_NE(&a.ColorData, &b.ColorData);
}

}  // namespace
}  // namespace game
