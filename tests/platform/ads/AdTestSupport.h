/*
 * Puts the ad singletons into a known state, attaches a simulated device to a player, installs a
 * save and undoes this after each test. Native calls made by the code under test land in
 * DeviceLog, where Calls and CallArgs read them back, so tests check what crossed the bridge.
 * Traffic the other way, from device to game, is delivered while the player runs, which is what
 * Frames is for.
 */
#pragma once
// A running player with the desktop device, a fresh save and the game manager's data holder, for the ad
// bridge and policy tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/D.h"
#include "core/GameMgr.h"
#include "core/GameSettings.h"
#include "core/store/StoreRoot.h"
#include "engine/loop/Player.h"
#include "engine/native/DesktopSdks.h"
#include "engine/native/DeviceLog.h"
#include "platform/ads/AdEventHelper.h"
#include "platform/ads/AdMgr.h"
#include "platform/ads/EventCallback.h"
#include "platform/ads/PelloxAd.h"
#include "platform/analytics/AnalyzeMgr.h"
#include "platform/device/DeviceDefine.h"

struct AdFixture : ::testing::Test {
    engine::Player player;
    engine::native::DesktopDevice device;

    // The statics reset here outlive a single test, so they are cleared before anything is built.
    // The log is opened and the SDKs registered before Attach, so both are in place for the first
    // native call.
    void SetUp() override {
        game::D::IsDebug = true;
        game::AnalyzeMgr::ResetForTests();
        game::ADSDKv3::PelloxAd::ResetForTests();
        game::ADSDKv3::EventCallback::ResetForTests();
        game::ADSDKv3::AdEventHelper::SetEventListener(nullptr);
        game::GameSettings::Override("ProductionId", "test-production");
        engine::native::RegisterDesktopSdks(device);
        engine::native::DeviceLog::Open("");
        engine::native::NativeBridge::Attach(player, &device);
        auto root = std::make_unique<game::StoreRoot>();
        root->Init();
        game::StoreRoot::SetInst(std::move(root));
        game::GameMgr* gm = game::GameMgr::Create();
        gm->DataMgr = std::make_unique<game::DataMgr>();
        // SetScreen dereferences this holder without a check, so it has to exist before a test
        // picks a screen.
        gm->DataMgr->CommonDataMgr = std::make_unique<game::CommonDataMgr>();
    }
    // DataMgr is reached through GameMgr::Inst, so it goes before Inst is cleared. Detach runs
    // here because the bridge was given the player and the device, which are fixture members and
    // die right after.
    void TearDown() override {
        game::AdMgr::Release();
        game::DeviceDefine::Release();
        if (game::GameMgr::Inst) game::GameMgr::Inst->DataMgr.reset();
        game::GameMgr::Inst = nullptr;
        game::StoreRoot::SetInst(nullptr);
        engine::native::NativeBridge::Detach();
        engine::native::DeviceLog::Close();
        game::ADSDKv3::PelloxAd::ResetForTests();
        game::ADSDKv3::EventCallback::ResetForTests();
        game::ADSDKv3::AdEventHelper::SetEventListener(nullptr);
        game::AnalyzeMgr::ResetForTests();
        game::GameSettings::Reset();
        game::D::IsDebug = false;
    }
    // With the default step 30 frames make half a second of game time.
    void Frames(int n, float dt = 1 / 60.0f) {
        for (int i = 0; i < n; ++i) player.RunFrame(dt);
    }
    // Methods of the native calls made to `className`, in order.
    static std::vector<std::string> Calls(const std::string& className) {
        std::vector<std::string> out;
        for (auto& line : engine::native::DeviceLog::Lines())
            if (line["kind"] == "call" && line["class"] == className) out.push_back(line["method"].get<std::string>());
        return out;
    }
    // Gives one JSON array per matching call, so `[0][1]` is the second argument of the first
    // call.
    static std::vector<engine::Json> CallArgs(const std::string& className, const std::string& method) {
        std::vector<engine::Json> out;
        for (auto& line : engine::native::DeviceLog::Lines())
            if (line["kind"] == "call" && line["class"] == className && line["method"] == method)
                out.push_back(line["args"]);
        return out;
    }
    static void SetLevel(int level) { game::StoreRoot::Inst->Play->LevelIndex = level; }
    static void SetScreen(game::GameScr scr) { game::GameMgr::Inst->DataMgr->CommonDataMgr->CurrentGameScr = scr; }
};
