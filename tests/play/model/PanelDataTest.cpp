/*
 * Checks the letter board, the selection of a path across it and the fixed tables of PlayDefine.
 * SetLetters takes the text, the column count and the row count, and fills both a row-major list
 * and a lookup by cell id, where the id is row * 100 + column. DealSelectData then works on the
 * cells of that board and keeps the chosen path in SelectLetterDataList. A refused shape leaves
 * the board empty and logs.
 */
#include <gtest/gtest.h>

#include "core/D.h"
#include "engine/base/Log.h"
#include "play/model/PanelData.h"
#include "play/model/PlayDefine.h"
#include "ui/framework/StackFactory.h"

namespace game {
namespace {

class PanelDataTest : public ::testing::Test {
protected:
    void SetUp() override { D::IsDebug = true; }
    PanelData panel;
};

TEST_F(PanelDataTest, CellsOfAThreeByFourPanel) {
    panel.SetLetters("ABCDEFGHIJKL", 4, 3);
    ASSERT_EQ(panel.Letters.size(), 12u);
    ASSERT_EQ(panel.LettersDic.size(), 12u);
    // G is letter 6 counted from 0; with 4 columns that is row 1, column 2, so its id is 1 * 100 +
    // 2 = 102.
    ASSERT_TRUE(panel.LettersDic.contains(102));
    EXPECT_EQ(panel.LettersDic.at(102)->Letter, u'G');
    EXPECT_EQ(panel.GetLetterData(2, 1), panel.LettersDic.at(102));
    // Row-major: row 0 from column 0, then row 1.
    EXPECT_EQ(panel.Letters[4]->Id, 100);
    EXPECT_EQ(panel.Letters[11]->Id, 203);
    EXPECT_EQ(panel.Letters[11]->Letter, u'L');
    struct Off {
        int x, y;
    };
    // The last two pairs need a range check on the column itself: 0 * 100 + 100 and 2 * 100 - 100
    // both come to 100, the id of the real cell at column 0, row 1.
    for (Off o : {Off{4, 0}, Off{-1, 1}, Off{0, 3}, Off{0, -1}, Off{100, 0}, Off{-100, 2}}) {
        EXPECT_EQ(panel.GetLetterData(o.x, o.y), nullptr) << o.x << "," << o.y;
    }
}

TEST_F(PanelDataTest, CellIdSplitsIntoColumnAndRow) {
    LetterData cell;
    // 1203 / 100 gives row 12 and the remainder 3 is the column.
    cell.SetLetter(u'Q', 1203);
    EXPECT_EQ(cell.X(), 3);
    EXPECT_EQ(cell.Y(), 12);
    EXPECT_EQ(cell.Letter, u'Q');
}

TEST_F(PanelDataTest, LettersAreUtf16CodeUnits) {
    // É and Ñ take two bytes each in UTF-8, so this text has six bytes but four letters; counting
    // bytes would not fit a 2 x 2 board.
    panel.SetLetters("ÉAÑB", 2, 2);
    ASSERT_EQ(panel.Letters.size(), 4u);
    EXPECT_EQ(panel.GetLetterData(0, 0)->Letter, u'É');
    EXPECT_EQ(panel.GetLetterData(0, 1)->Letter, u'Ñ');
}

TEST_F(PanelDataTest, ASecondPanelReplacesTheFirstAndReusesItsCells) {
    panel.SetLetters("ABCDEFGHIJKL", 4, 3);
    // A copy of the pointers, since the next SetLetters refills the list itself.
    std::vector<LetterData*> first = panel.Letters;
    panel.SetLetters("WXYZ", 2, 2);
    ASSERT_EQ(panel.Letters.size(), 4u);
    EXPECT_EQ(panel.LettersDic.size(), 4u);
    // Both places existed on the 4 x 3 board, so null here shows that lookups follow the new size.
    EXPECT_EQ(panel.GetLetterData(2, 1), nullptr);
    EXPECT_EQ(panel.GetLetterData(3, 2), nullptr);
    EXPECT_EQ(panel.GetLetterData(1, 1)->Letter, u'Z');
    // The smaller panel takes its cells from the parked ones, last parked first.
    for (LetterData* cell : panel.Letters) EXPECT_NE(std::find(first.begin(), first.end(), cell), first.end());
}

TEST_F(PanelDataTest, ShapesThatCannotBeABoardLeaveItEmpty) {
    struct Case {
        const char* name;
        const char* letters;
        int col, row;
    };
    // One hundred letters match the 100 x 1 shape, so it is the column count that gets refused.
    // Column 100 of row 0 would share id 100 with column 0 of row 1.
    const std::string hundred(100, 'A');
    const Case cases[] = {
        {"no columns", "", 0, 1},
        {"column 100", hundred.c_str(), 100, 1},
        {"no rows", "", 4, 0},
        {"negative rows", "ABCD", 4, -1},
        {"too few letters", "ABCDEFGHIJK", 4, 3},
        {"too many letters", "ABCDEFGHIJKLM", 4, 3},
    };
    for (const auto& c : cases) {
        // Starts each case from a filled board, so that empty lists prove the refused call dropped
        // the old cells.
        panel.SetLetters("ABCD", 2, 2);
        engine::LogCapture log;
        panel.SetLetters(c.letters, c.col, c.row);
        EXPECT_TRUE(panel.Letters.empty()) << c.name;
        EXPECT_TRUE(panel.LettersDic.empty()) << c.name;
        EXPECT_TRUE(log.Contains("[PanelData]")) << c.name;
    }
}

TEST_F(PanelDataTest, FreePathSelection) {
    panel.SetLetters("ABCD", 2, 2);
    LetterData* a = panel.GetLetterData(0, 0);
    LetterData* b = panel.GetLetterData(1, 0);
    LetterData* c = panel.GetLetterData(1, 1);

    auto r = panel.DealSelectData(a);
    EXPECT_EQ(r.Type, DealSelectType::Add);
    EXPECT_EQ(r.LetterData, a);
    EXPECT_EQ(panel.DealSelectData(b).Type, DealSelectType::Add);
    // The last cell again: nothing.
    r = panel.DealSelectData(b);
    EXPECT_EQ(r.Type, DealSelectType::None);
    EXPECT_EQ(r.LetterData, nullptr);
    // Back onto the one before the last: the last is taken off.
    r = panel.DealSelectData(a);
    EXPECT_EQ(r.Type, DealSelectType::Remove);
    EXPECT_EQ(r.LetterData, b);
    EXPECT_EQ(panel.SelectLetterDataList, std::vector<LetterData*>{a});
    // A single cell is never removed by touching it again.
    EXPECT_EQ(panel.DealSelectData(a).Type, DealSelectType::None);
    panel.DealSelectData(b);
    panel.DealSelectData(c);
    // An earlier cell that is not the one before the last: nothing.
    EXPECT_EQ(panel.DealSelectData(a).Type, DealSelectType::None);
    // The ignored touch neither shortened the path nor added to it: a, b and c are still selected.
    EXPECT_EQ(panel.SelectLetterDataList.size(), 3u);
    panel.ClearSelect();
    EXPECT_TRUE(panel.SelectLetterDataList.empty());
}

TEST(PlayDefineTest, StepOrderAndComboSounds) {
    using S = PlayDefine::Step;
    // The four straight steps come before the four diagonal ones, and the comparison fixes the
    // order as well as the content.
    const std::array<S, 8> expected = {S{0, 1}, S{1, 0}, S{0, -1}, S{-1, 0}, S{1, 1}, S{-1, 1}, S{1, -1}, S{-1, -1}};
    EXPECT_EQ(PlayDefine::StepList, expected);
    struct Case {
        int cells;
        AudioIndex sound;
    };
    // Twelve sounds repeat in a cycle: 13 cells start again at the first, and 26 = 2 * 12 + 2
    // gives the second. Zero cells also get the first sound.
    for (Case c : {Case{0, AudioIndex::Connect1}, Case{1, AudioIndex::Connect1}, Case{2, AudioIndex::Connect2},
                   Case{12, AudioIndex::Connect12}, Case{13, AudioIndex::Connect1}, Case{26, AudioIndex::Connect2}}) {
        EXPECT_EQ(PlayDefine::ComboSound(c.cells), c.sound) << c.cells;
    }
    // The ends 12 and 23 span twelve enum values, one for each sound of the cycle.
    EXPECT_EQ(static_cast<int>(PlayDefine::ComboSoundList.front()), 12);
    EXPECT_EQ(static_cast<int>(PlayDefine::ComboSoundList.back()), 23);
}

}  // namespace
}  // namespace game
