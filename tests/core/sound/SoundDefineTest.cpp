/*
 * Pins the fixed values behind the sound code: the pitch table, and the names and numbers of the
 * audio indexes. The tables are compared with values computed or written out here, so a moved or
 * renamed entry shows up at once.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/sound/AudioIndex.h"
#include "core/sound/PitchLevel.h"
#include "core/sound/SoundDefine.h"

using namespace game;

TEST(SoundDefineTest, PitchLevelsAreAMajorScaleOfTemperedStepsAroundTheUnison) {
    // Semitones from the unison, one for each level in order. Level16 is 19 semitones up:
    // 2^(19/12) is about 2.9966, and the table's 2.996 lies within the 0.001 allowed.
    const int semitones[] = {-7, -5, -3, -1, 0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19};
    ASSERT_EQ(SoundDefine::PitchLevels.size(), static_cast<size_t>(PitchLevel::Count));
    for (size_t i = 0; i < SoundDefine::PitchLevels.size(); ++i) {
        // Three decimals of the tempered ratio (some of the table's values are cut rather than rounded).
        EXPECT_NEAR(SoundDefine::PitchLevels[i], std::pow(2.0, semitones[i] / 12.0), 1e-3) << "Level" << i + 1;
    }
    EXPECT_EQ(SoundDefine::PitchLevels[static_cast<size_t>(PitchLevel::Level5)], 1.0f);
}

TEST(SoundDefineTest, AudioIndexNamesMatchTheirValues) {
    struct Case {
        AudioIndex index;
        const char* name;
    } cases[] = {{AudioIndex::Home, "Home"},
                 {AudioIndex::Connect1, "Connect1"},
                 {AudioIndex::Connect12, "Connect12"},
                 {AudioIndex::BgPond, "BgPond"},
                 {AudioIndex::JourneySlideDown, "JourneySlideDown"},
                 {AudioIndex::Length, "Length"},
                 {AudioIndex::None, "None"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ToString(c.index), c.name);
        EXPECT_EQ(ParseAudioIndex(c.name), c.index);
    }
    EXPECT_EQ(static_cast<int>(AudioIndex::Connect12), 23);
    EXPECT_EQ(static_cast<int>(AudioIndex::BgPond), 35);
    // A value without a name is written as its number, while parsing an unknown name gives no
    // value at all.
    EXPECT_EQ(ToString(static_cast<AudioIndex>(77)), "77");
    EXPECT_FALSE(ParseAudioIndex("Connect13"));
}
