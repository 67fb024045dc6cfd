/*
 * Checks how ColorData hands out colour set ids in turn and turns the hex texts of a set into
 * colours. ColorData reads the global ConfColor table, so the fixture moves the real one aside
 * before a test and puts it back afterwards. A test first sets up the table, then calls Init, and
 * only then asks for ids or colours.
 */
#include <gtest/gtest.h>

#include "core/D.h"
#include "core/config/ConfColor.h"
#include "engine/base/Log.h"
#include "play/model/ColorData.h"

namespace game {
namespace {

class ColorDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        D::IsDebug = true;
        saved = std::move(ConfColor::Data);
    }
    void TearDown() override { ConfColor::Data = std::move(saved); }
    // Replaces the global table and adds the rows in the order given, which is the order the round
    // robin is expected to follow.
    void Table(std::vector<ConfColor> rows) {
        ConfColor::Data = std::make_unique<ConfigTable<ConfColor>>();
        for (auto& r : rows) ConfColor::Data->Add(std::move(r));
    }
    static ConfColor Row(int id, std::string a = "#FF0000", std::string b = "#00FF00") {
        ConfColor row;
        row.ID = id;
        row.Color01 = std::move(a);
        row.Color02 = std::move(b);
        return row;
    }
    std::unique_ptr<ConfigTable<ConfColor>> saved;
    ColorData colors;
};

TEST_F(ColorDataTest, RoundRobinInTableOrderAcrossLevels) {
    Table({Row(4), Row(9)});
    colors.Init();
    std::vector<int> got;
    for (int i = 0; i < 3; ++i) got.push_back(colors.GetNextUnusedColorIndex());
    // A new level does not restart the round robin; only InitColorIndex does.
    got.push_back(colors.GetNextUnusedColorIndex());
    EXPECT_EQ(got, (std::vector<int>{4, 9, 4, 9}));
    // The calls so far ended on 9, so this one takes 4 and leaves 9 as next; getting 4 again below
    // shows that the position was reset.
    colors.GetNextUnusedColorIndex();
    colors.InitColorIndex();
    EXPECT_EQ(colors.GetNextUnusedColorIndex(), 4);
}

TEST_F(ColorDataTest, TableOrderIsNotIdOrder) {
    Table({Row(30), Row(2), Row(17)});
    colors.Init();
    std::vector<int> got;
    for (int i = 0; i < 4; ++i) got.push_back(colors.GetNextUnusedColorIndex());
    EXPECT_EQ(got, (std::vector<int>{30, 2, 17, 30}));
}

TEST_F(ColorDataTest, SingleSetAlwaysAnswersItsId) {
    Table({Row(6)});
    colors.Init();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(colors.GetNextUnusedColorIndex(), 6);
}

TEST_F(ColorDataTest, ColoursAndMissingSets) {
    Table({Row(1, "#336699", "#FFFFFF80")});
    colors.Init();
    const engine::Color c = colors.GetColor(1, ColorIndex::Color01);
    // 0x33 is 51 and 51 / 255 = 0.2; likewise 0x66 gives 0.4 and 0x99 gives 0.6. Six digits carry
    // no alpha, which then is 1.
    EXPECT_NEAR(c.r, 0.2f, 1e-6);
    EXPECT_NEAR(c.g, 0.4f, 1e-6);
    EXPECT_NEAR(c.b, 0.6f, 1e-6);
    EXPECT_EQ(c.a, 1.0f);
    // With eight digits the last pair is the alpha: 0x80 is 128.
    EXPECT_EQ(colors.GetColor(1, ColorIndex::Color02), engine::Color(1, 1, 1, 128 / 255.0f));
    EXPECT_TRUE(colors.IsColorAvailable(1));
    EXPECT_FALSE(colors.IsColorAvailable(-1));
    EXPECT_FALSE(colors.IsColorAvailable(2));
    EXPECT_EQ(colors.GetColor(-1, ColorIndex::Color01), engine::Color::Black());
    EXPECT_EQ(colors.GetColor(2, ColorIndex::Color02), engine::Color::Black());
    EXPECT_EQ(colors.GetColorDictionary().size(), 1u);
}

TEST_F(ColorDataTest, BadColourTextIsBlackAndTheBuildGoesOn) {
    Table({Row(1, "#zz0000"), Row(2)});
    // The capture has to exist before Init, because the texts are parsed there.
    engine::LogCapture log;
    colors.Init();
    EXPECT_TRUE(log.Contains("ColorManager parse color wrong :#zz0000"));
    EXPECT_EQ(colors.GetColor(1, ColorIndex::Color01), engine::Color::Black());
    // Only the bad text falls back to black; the second colour of the same row and the next row
    // still parse.
    EXPECT_EQ(colors.GetColor(1, ColorIndex::Color02), engine::Color(0, 1, 0, 1));
    EXPECT_EQ(colors.GetColor(2, ColorIndex::Color01), engine::Color(1, 0, 0, 1));
}

TEST_F(ColorDataTest, NoTableGivesNoColourInsteadOfACrash) {
    ConfColor::Data.reset();
    colors.Init();
    // Capturing only after Init ties the logged line to the request for an id.
    engine::LogCapture log;
    EXPECT_EQ(colors.GetNextUnusedColorIndex(), -1);
    EXPECT_TRUE(log.Contains("[ColorData]"));
    // The -1 can be passed straight on: GetColor answers black for it.
    EXPECT_EQ(colors.GetColor(colors.GetNextUnusedColorIndex(), ColorIndex::Color01), engine::Color::Black());
}

}  // namespace
}  // namespace game
