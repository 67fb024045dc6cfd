/*
 * Checks how the settings section of the save works with the current language, the help-centre day
 * count and the player's switches. The language tests start a DataMgr and then LocaleMgr, and look
 * at both sides to see which language won. The other tests call a SettingsDataMgr directly and
 * read the result in StoreRoot, which the manager and the tests share.
 */
#include <gtest/gtest.h>

#include "DataTestEnv.h"
#include "core/LocaleMgr.h"
#include "core/data/DataMgr.h"
#include "core/data/SettingsDataMgr.h"
#include "core/store/StoreSerializer.h"

namespace game {
namespace {

class SettingsDataMgrTest : public testing::DataTestEnv {
protected:
    void SetUp() override {
        DataTestEnv::SetUp();
        // The language is static state, so it is reset on both sides of a test, inside the base
        // fixture's own set-up and tear-down.
        LocaleMgr::Reset();
    }
    void TearDown() override {
        LocaleMgr::Reset();
        DataTestEnv::TearDown();
    }
    SettingsDataMgr settings;
};

TEST_F(SettingsDataMgrTest, NewGameAdoptsTheDeviceLanguageAndSavesIt) {
    LocaleMgr::SetLanguageCode("es");  // what the device reported
    DataMgr data;
    data.PreInit();
    LocaleMgr::Init();
    EXPECT_EQ(StoreRoot::Inst->Settings->CurLanguageCode, "es");
    EXPECT_EQ(LocaleMgr::GetLanguageCode(), "es");
    // The encoded text is searched as well, so the language must reach the written form and not
    // just the object in memory.
    store.Save();
    EXPECT_NE(StoreSerializer::Encode(*StoreRoot::Inst).find("\"CurLanguageCode\":\"es\""), std::string::npos);
}

TEST_F(SettingsDataMgrTest, ASavedLanguageBecomesTheCurrentOne) {
    StoreRoot::Inst->Settings->CurLanguageCode = "ru";
    LocaleMgr::SetLanguageCode("en-US");
    DataMgr data;
    data.PreInit();
    LocaleMgr::Init();
    EXPECT_EQ(LocaleMgr::GetLanguageCode(), "ru");
    EXPECT_EQ(settings.CurLanguageCode(), "ru");

    StoreRoot::Inst->Settings->CurLanguageCode = "";
    LocaleMgr::SetLanguageCode("pt");
    // This getter also writes: after the call the saved code is pt, the language LocaleMgr was
    // given.
    EXPECT_EQ(settings.CurLanguageCode(), "pt");
    EXPECT_EQ(StoreRoot::Inst->Settings->CurLanguageCode, "pt");
}

TEST_F(SettingsDataMgrTest, HelpCenterDaysCountTheOpeningDayAsOne) {
    const engine::DateTime clicked = engine::DateTime::FromParts(2026, 3, 10, 20, 0, 0);
    settings.UpdateClickHelpCenterDays(clicked);
    struct Case {
        double hoursLater;
        int days;
    };
    // Days are full 24-hour spans plus one, not calendar dates: 30 hours after 20:00 on 10 March
    // is already 12 March, yet the count is 2. A time before the click gives -1.
    for (const Case& c : {Case{0, 1}, Case{3, 1}, Case{23.9, 1}, Case{30, 2}, Case{49, 3}, Case{-1, -1}})
        EXPECT_EQ(settings.GetClickHelpCenterDays(clicked.AddHours(c.hoursLater)), c.days) << c.hoursLater;
    // The minimum date gets no special treatment: the count is simply the long span since then.
    settings.UpdateClickHelpCenterDays(engine::DateTime::MinValue());
    EXPECT_GT(settings.GetClickHelpCenterDays(clicked), 700'000);
}

TEST_F(SettingsDataMgrTest, SwitchesFlipTheSavedSettings) {
    settings.SwitchIsAudio();
    settings.SwitchIsMusic();
    settings.SwitchIsVibrate();
    settings.SwitchIsPush();
    // The reference stays bound to the saved section, so the changes made further down are seen
    // through it too.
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
