/*
 * Loads the settings twice from a temporary resource folder: first empty, where the default must
 * stand and one line be logged, then with a JSON file that overrides one value without any error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/D.h"
#include "core/bundles/ResMgr.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "tests/support/TempFolder.h"
#include "ui/framework/UISettings.h"

namespace game {
namespace {

TEST(UISettings, AMissingResourceIsLoggedAndTheDefaultsKept) {
    test::TempFolder resources{"ws-uisettings"};
    D::IsDebug = true;
    ResMgr::SetRoot(resources.path);
    {
        engine::LogCapture log;
        UISettings settings = UISettings::Load();
        EXPECT_EQ(settings.PageOrderRange, UISettings{}.PageOrderRange);
        EXPECT_EQ(log.Count("[UISettings] UISettings is missing from the resources"), 1u);
    }
    ASSERT_TRUE(engine::Files::WriteAll(resources.path + "/UISettings.json", R"({"PageOrderRange": 40})"));
    ResMgr::SetRoot(resources.path);
    {
        engine::LogCapture log;
        EXPECT_EQ(UISettings::Load().PageOrderRange, 40);
        EXPECT_TRUE(log.Errors().empty());
    }
    // The root and the debug flag are static and outlive this test, so both are reset for the
    // tests after it.
    ResMgr::SetRoot("");
    D::IsDebug = false;
}

}  // namespace
}  // namespace game
