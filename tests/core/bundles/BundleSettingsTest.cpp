/*
 * Feeds JSON text to the settings parser and checks how it treats numbers that do not fit an int.
 * A bad field is logged by name and keeps its default while the rest of the text is still
 * accepted.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/D.h"
#include "core/bundles/BundleSettings.h"
#include "engine/base/Log.h"

namespace game {
namespace {

TEST(BundleSettings, ANumberThatIsNoWholeIntIsLoggedByNameAndKeepsItsDefault) {
    struct Case {
        const char* json;
        const char* logged;
    };
    // Two kinds of failure: 1e20 and 2.5 count as the wrong type, while 4294967296, which is 2 to
    // the power 32, is a whole number too large for a 32-bit int. The last case does the same
    // below zero and inside a nested object.
    const Case cases[] = {
        {R"({"RequestTimeout": 1e20})", "RequestTimeout has the wrong type"},
        {R"({"RequestTimeout": 2.5})", "RequestTimeout has the wrong type"},
        {R"({"ConcurrentFileDownloadMaxNum": 4294967296})", "ConcurrentFileDownloadMaxNum is out of range"},
        {R"({"Android": {"BundleCode": -99999999999}})", "BundleCode is out of range"},
    };
    D::IsDebug = true;
    const BundleSettings defaults;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        engine::LogCapture log;
        bool ok = false;
        BundleSettings s = BundleSettings::FromJsonText(c.json, &ok);
        // One bad field does not make the parse as a whole fail.
        EXPECT_TRUE(ok);
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_EQ(s.RequestTimeout, defaults.RequestTimeout);
        EXPECT_EQ(s.ConcurrentFileDownloadMaxNum, defaults.ConcurrentFileDownloadMaxNum);
        EXPECT_EQ(s.CheckRemoteBundleDelayTime, defaults.CheckRemoteBundleDelayTime);
        EXPECT_EQ(s.Android.BundleCode, defaults.Android.BundleCode);
    }
    engine::LogCapture log;
    BundleSettings s = BundleSettings::FromJsonText(
        R"({"RequestTimeout": 30, "ConcurrentFileDownloadMaxNum": 4, "CheckRemoteBundleDelayTime": -1})");
    EXPECT_EQ(s.RequestTimeout, 30);
    EXPECT_EQ(s.ConcurrentFileDownloadMaxNum, 4);
    EXPECT_EQ(s.CheckRemoteBundleDelayTime, -1);  // "at once", as the tests' hosts use it
    EXPECT_TRUE(log.Errors().empty());
    D::IsDebug = false;
}

}  // namespace
}  // namespace game
