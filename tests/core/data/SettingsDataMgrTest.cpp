#include <gtest/gtest.h>

#include "DataTestEnv.h"
#include "core/data/SettingsDataMgr.h"

namespace game {
namespace {

class SettingsDataMgrTest : public testing::DataTestEnv {
protected:
    SettingsDataMgr settings;
};

TEST_F(SettingsDataMgrTest, HelpCenterDaysCountTheOpeningDayAsOne) {
    const engine::DateTime clicked = engine::DateTime::FromParts(2026, 3, 10, 20, 0, 0);
    settings.UpdateClickHelpCenterDays(clicked);
    struct Case {
        double hoursLater;
        int days;
    };
    for (const Case& c : {Case{0, 1}, Case{3, 1}, Case{23.9, 1}, Case{30, 2}, Case{49, 3}, Case{-1, -1}})
        EXPECT_EQ(settings.GetClickHelpCenterDays(clicked.AddHours(c.hoursLater)), c.days) << c.hoursLater;
    settings.UpdateClickHelpCenterDays(engine::DateTime::MinValue());
    EXPECT_GT(settings.GetClickHelpCenterDays(clicked), 700'000);
}

TEST_F(SettingsDataMgrTest, SwitchesFlipTheSavedSettings) {
    settings.SwitchIsAudio();
    settings.SwitchIsMusic();
    settings.SwitchIsVibrate();
    settings.SwitchIsPush();
    const SettingsData& saved = *StoreRoot::Inst->Settings;
    EXPECT_FALSE(saved.IsSoundOn);
    EXPECT_FALSE(saved.IsMusicOn);
    EXPECT_FALSE(saved.IsVibrate);
    EXPECT_FALSE(saved.IsPushOn);
    settings.SwitchIsMusic();
    EXPECT_TRUE(settings.IsMusic());
    settings.UpdatePushPermission(PushPermissionState::Close);
    EXPECT_EQ(saved.IsPushPermission, PushPermissionState::Close);
}

}  // namespace
}  // namespace game
