/*
 * SetUp points process-wide state at one test: the persistent path goes to an emptied temporary
 * folder, Clock takes the fixture's own clock, and StoreRoot starts with no instance. TearDown
 * undoes this and puts the earlier path back, so a derived fixture that overrides either must call
 * the base version. The slot helpers build paths inside that folder, and FlagOnDisk reads the
 * preferences file through a separate PrefStore, apart from the shared one.
 */
#pragma once
// A private persistent folder, preference store and device clock for one test, with logs captured.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/D.h"
#include "core/GameSettings.h"
#include "core/store/StoreRoot.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/PrefStore.h"
#include "engine/loop/Clock.h"

namespace game::testing {

class StoreTestEnv : public ::testing::Test {
protected:
    void SetUp() override {
        D::IsDebug = true;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps two simultaneous runs of the same test out of each other's folder.
        _dir = (std::filesystem::temp_directory_path() / (std::string("ws_store_") + info->test_suite_name() + "_" +
                                                          info->name() + "_" + std::to_string(::getpid())))
                   .string();
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        _previousPersistent = engine::Paths::PersistentDataPath();
        engine::Paths::SetPersistentDataPath(_dir);
        engine::PrefStore::ResetShared();
        engine::Clock::SetDevice(&clock);
        StoreRoot::SetInst(nullptr);
    }

    void TearDown() override {
        StoreRoot::SetInst(nullptr);
        // Clock was given the address of a member, so it must let go before the fixture is
        // destroyed.
        engine::Clock::SetDevice(nullptr);
        engine::PrefStore::ResetShared();
        engine::Paths::SetPersistentDataPath(_previousPersistent);
        std::filesystem::remove_all(_dir);
        GameSettings::Reset();  // overrides of a test end with it
        D::IsDebug = false;
    }

    // What a new process sees: preferences read again from disk.
    void Restart() { engine::PrefStore::ResetShared(); }

    std::string StoreDir() const { return _dir + "/Store"; }
    std::string SlotA() const { return StoreDir() + "/AStoreData"; }
    std::string SlotB() const { return StoreDir() + "/BStoreData"; }
    // The slot flag as written on disk.
    int FlagOnDisk() const {
        engine::PrefStore fromDisk(_dir + "/prefs.json");
        // The default -1 tells a missing flag from a stored 0.
        return fromDisk.GetInt("StoreStoreData", -1);
    }

    engine::ManualDeviceClock clock{engine::DateTime::FromParts(2026, 3, 14, 15, 9, 26)};
    engine::LogCapture logs;

private:
    std::string _dir;
    std::string _previousPersistent;
};

}  // namespace game::testing
