// The journey map's cells for a row count: how many, their kinds and heights, and each cell's first node.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "journey/pages/JourneyPage.h"

namespace game {
namespace {

// The error lines logged while `fn` runs.
template <class F>
std::vector<std::string> ErrorsOf(F fn) {
    std::vector<std::string> lines;
    auto previous = engine::Log::SetSink([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) lines.emplace_back(text);
    });
    const bool wasEnabled = engine::Log::Enabled();
    engine::Log::SetEnabled(true);
    fn();
    engine::Log::SetSink(std::move(previous));
    engine::Log::SetEnabled(wasEnabled);
    return lines;
}

TEST(JourneyMapGeometry, CellCountFromTheRowCountAndTheLogOnACountThatDoesNotDivide) {
    struct Case {
        int rows, cells;
        bool logged;
    };
    const Case cases[] = {
        {50, 13, false},
        {6, 2, false},
        {10, 3, false},
        {52, 2, true},
        // A map smaller than a Start and an End cell: the same message, never fewer than two cells.
        {2, 2, true},
        {1, 2, true},
        {0, 2, true},
        {-4, 2, true},
    };
    for (const Case& c : cases) {
        int cells = 0;
        const auto errors = ErrorsOf([&] { cells = JourneyPage::CellCountFor(c.rows); });
        EXPECT_EQ(cells, c.cells) << c.rows << " rows";
        EXPECT_EQ(errors, c.logged ? std::vector<std::string>{"journey地图无法整除"} : std::vector<std::string>{})
            << c.rows << " rows";
    }
}

TEST(JourneyMapGeometry, FiftyRowsGiveAnEndCellElevenMidCellsAndAStartCell) {
    const int cells = JourneyPage::CellCountFor(50);
    std::vector<float> heights;
    for (int d = 0; d < cells; ++d) heights.push_back(JourneyPage::CellSizeFor(d, cells));
    std::vector<float> expected{497};
    expected.insert(expected.end(), 11, 720);
    expected.push_back(751);
    EXPECT_EQ(heights, expected);
    EXPECT_EQ(JourneyPage::CellTypeFor(0, cells), JourneyCellViewType::End);
    EXPECT_EQ(JourneyPage::CellTypeFor(5, cells), JourneyCellViewType::Mid);
    EXPECT_EQ(JourneyPage::CellTypeFor(12, cells), JourneyCellViewType::Start);
}

TEST(JourneyMapGeometry, EachCellStartsAtItsFirstNode) {
    // Data index 0 is the top (End) cell; the last one is the Start cell with levels 1 to 3.
    struct Case {
        int cells, dataIndex, firstNode;
    };
    const Case cases[] = {
        {13, 12, 0}, {13, 11, 3}, {13, 10, 7}, {13, 1, 43}, {13, 0, 47},  // 50 rows: the End cell holds 48 to 50
        {2, 1, 0},   {2, 0, 3},                                           // 6 rows: 1 to 3 and 4 to 6
        {3, 2, 0},   {3, 1, 3},   {3, 0, 7},                              // 10 rows
    };
    for (const Case& c : cases)
        EXPECT_EQ(JourneyPage::NodeStartIndexFor(c.dataIndex, c.cells), c.firstNode)
            << c.cells << " cells, data index " << c.dataIndex;
    // Every node of a 50-row map in exactly one cell.
    std::vector<int> owners(50, 0);
    for (int d = 0; d < 13; ++d) {
        const int first = JourneyPage::NodeStartIndexFor(d, 13);
        const int count = JourneyPage::CellTypeFor(d, 13) == JourneyCellViewType::Mid ? 4 : 3;
        for (int j = 0; j < count; ++j) ++owners[static_cast<size_t>(first + j)];
    }
    EXPECT_EQ(owners, std::vector<int>(50, 1));
}

}  // namespace
}  // namespace game
