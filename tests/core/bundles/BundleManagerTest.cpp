/*
 * Drives the bundle manager and its static facade through real frames, both on the build's own
 * bundles and on small ones made to order. Where a manager is needed, a BundleTestEnv comes first
 * to prepare the folders, then a ManagerRun carries Init to its end, and only then do the loads
 * begin. Destruction runs the other way, so the manager is gone before its folders are.
 * Synchronous calls are judged straight away, asynchronous ones after stepping frames. Reference
 * counts, the count of open bundles and captured log lines show what the manager did inside.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/ConfigMgr.h"
#include "core/bundles/AssetBundleMgr.h"
#include "core/bundles/BundleManager.h"
#include "core/bundles/ResDefine.h"
#include "core/config/ConfSound.h"
#include "engine/base/Log.h"
#include "engine/loop/Player.h"
#include "tests/core/bundles/BundleTestEnv.h"

using namespace game;
using game::test::BundlePlan;
using game::test::BundleTestEnv;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Starts the bundle manager on a game-manager node and runs frames until its Init has finished.
struct ManagerRun {
    engine::Player player;
    BundleManager* manager = nullptr;

    // Init is a coroutine, so it advances only as frames run. The loop stops as soon as the
    // routine ends and gives up after 20 frames, so a stuck Init cannot hang the test. Nothing is
    // asserted here; a test that depends on the outcome checks HasInit itself.
    explicit ManagerRun(EBundleRuntimeEnv env = EBundleRuntimeEnv::Release) {
        player.MakeCurrent();
        engine::Node* go = player.GetScene().CreateNode("GameManager");
        manager = BundleManager::Create(go);
        auto id = manager->StartRoutine(manager->Init(env));
        for (int i = 0; i < 20 && player.Routines().IsRunning(id); ++i) player.RunFrame(kDt);
    }
    // The destructor body runs before the members are destroyed, so the manager is taken down
    // while the player and its scene still exist.
    ~ManagerRun() { BundleManager::Destroy(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) player.RunFrame(kDt);
    }
};

}  // namespace

// The build's own data: the packer's manifest and bundles, read the way start-up reads them.
TEST(BundleManagerShipped, InitAndConfigTablesReadOutOfTheBuildsBundles) {
    // Built first although its paths are replaced on the next lines: its destructor runs last and
    // puts the global paths, settings and resource root back for the tests that follow.
    BundleTestEnv env;
    engine::Paths::SetStreamingAssetsPath(WS_DATA_DIR);
    GameSettings::Reset();
    ResMgr::SetRoot("");
    // Capturing starts before the manager exists, so errors logged during Init can be printed if
    // the next assertion fails.
    engine::LogCapture log;
    ManagerRun run;
    ASSERT_TRUE(run.manager->HasInit()) << ::testing::PrintToString(log.Errors());
    const std::string path(ConfigMgr::ConfigPath);
    EXPECT_TRUE(AssetBundleMgr::ExistAsset(path, true));
    auto bytes = AssetBundleMgr::LoadBytes(path);
    // The generated asset is the file as it was before packing, so equal bytes prove that the trip
    // through the bundle changed nothing.
    auto onDisk = engine::Files::ReadAll(std::string(WS_GENERATED_ASSETS) + "/" + path);
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(*bytes, *onDisk);
    EXPECT_EQ(run.manager->Loader()->OpenCount(), 0u) << "loaded, read and released at once";

    // The config manager's bytes now come out of the bundle, not the loose file.
    std::filesystem::path loose = std::filesystem::path(WS_DATA_DIR) / path;
    // A loose copy in the data folder could satisfy the load below without a bundle, so the test
    // stops here if there is one.
    ASSERT_FALSE(std::filesystem::exists(loose));
    ConfigMgr::Init(true);
    EXPECT_FALSE(log.Contains("[ConfigManager] Load config by bundle failed!!!"));
    ASSERT_TRUE(ConfSound::Data);
    EXPECT_GT(ConfSound::Data->Count(), 0u);
}

TEST(BundleManagerShipped, ResDefineHasEveryPageRow) {
    EXPECT_EQ(ResDefine::UIAssetRows().size(), 43u);
    EXPECT_EQ(ResDefine::UIAssets("LoadingUI"), "UI/Loading/Prefab/LoadingUI");
    EXPECT_EQ(ResDefine::UIAssets("HomeNavigationUI"), "Local/UI/Bottom/Prefab/HomeNavigationUI.prefab");
    EXPECT_EQ(ResDefine::UIAssets("JourneyGuideUI"), "Local/UI/JourneyGuide/JourneyGuideUI.prefab");
    EXPECT_EQ(ResDefine::UIAssets("LoadingInterUI"), "Local/UI/LoaingInter/Prefab/LoadingInterUI.prefab");
    EXPECT_EQ(ResDefine::UIAssets("NoSuchUI"), "");
    for (const auto& [key, value] : ResDefine::UIAssetRows()) {
        // These four do not follow the common pattern and are checked literally above: one has
        // neither the Local prefix nor an extension, one lies under Bottom, one has no Prefab
        // folder, and one has a folder name that differs from its key.
        if (key == "LoadingUI" || key == "HomeNavigationUI" || key == "JourneyGuideUI" || key == "LoadingInterUI")
            continue;
        // Drops the two letters "UI" from the end of the key. A key ShopUI would give the folder
        // Shop and so expect Local/UI/Shop/Prefab/ShopUI.prefab.
        std::string folder = key.substr(0, key.size() - 2);
        EXPECT_EQ(value, "Local/UI/" + folder + "/Prefab/" + key + ".prefab") << key;
    }
}

TEST(BundleManager, SettingsResourceIsReadAndRemoteIsOffByDefault) {
    BundleTestEnv env;
    // Replaces the root set by the environment, whose BundleSettings file is just an empty object,
    // so that the values below come from the source tree's resource.
    ResMgr::SetRoot(std::string(WS_SOURCE_DIR) + "/assets/Resources");
    BundleSettings s = BundleSettings::Load();
    EXPECT_FALSE(s.EnableRemoteBundle);
    EXPECT_EQ(s.Host, "") << "nothing is fetched unless a host is configured";
    EXPECT_EQ(s.RequestTimeout, 60);
    EXPECT_EQ(s.ConcurrentFileDownloadMaxNum, 2);
    EXPECT_EQ(s.Android.BundleVersion, "0.1.0");
    // Two loads of one path must compare equal, so the second call hands back the same object and
    // not a fresh one.
    EXPECT_EQ(ResMgr::Load<engine::TextAsset>("BundleSettings"), ResMgr::Load<engine::TextAsset>("BundleSettings"));
    EXPECT_FALSE(ResMgr::Load("Missing/Thing"));
    EXPECT_FALSE(ResMgr::Load("../settings"));
}

TEST(BundleManager, NeedDownloadLoadLogsBothLines) {
    BundleTestEnv env;
    // The two flags are remoteOnly and manualOnly. The manifest lists this bundle, but
    // WriteStreaming puts no file on disk for it, which is the state a synchronous load cannot get
    // past.
    env.WriteStreaming({{"r.bundle", {}, {"Remote/R/r.asset"}, true, true}});
    ManagerRun run;
    engine::LogCapture log;
    EXPECT_FALSE(AssetBundleMgr::LoadBundle("Remote/R/r.asset"));
    EXPECT_TRUE(log.Contains("[BundleLoader]: Sync load r.bundle bundle that is not downloaded!"));
    EXPECT_TRUE(log.Contains("[BundleManager] Sync load asset failed: Remote/R/r.asset"));
}

TEST(BundleManager, FacadeLoadTwiceUnloadOnceKeepsOneReference) {
    BundleTestEnv env;
    env.WriteStreaming({{"a.bundle", {}, {"Local/A/x.bytes"}}});
    ManagerRun run;
    ASSERT_TRUE(AssetBundleMgr::LoadBundle("Local/A/x.bytes"));
    ASSERT_TRUE(AssetBundleMgr::LoadBundle("Local/A/x.bytes"));
    AssetBundleMgr::UnloadAbAndAssets("Local/A/x.bytes");
    // Each successful LoadBundle takes one reference, even for the same asset, and one unload
    // gives one back: 2 - 1 = 1.
    EXPECT_EQ(run.manager->Loader()->RefCount("a.bundle"), 1);
    // Started after the earlier calls, so an empty log means that unloading an empty path was
    // silent.
    engine::LogCapture log;
    AssetBundleMgr::UnloadAbAndAssets("");
    EXPECT_TRUE(log.Entries().empty());
}

TEST(BundleManager, UnobservedAsyncRequestsRunOneAtATimeInOrder) {
    BundleTestEnv env;
    env.WriteStreaming({{"a.bundle", {}, {"Local/A/1.bytes", "Local/A/2.bytes", "Local/A/3.bytes"}}});
    ManagerRun run;
    auto r1 = run.manager->LoadAsync("Local/A/1.bytes");
    auto r2 = run.manager->LoadAsync("Local/A/2.bytes");
    auto r3 = run.manager->LoadAsync("Local/A/3.bytes");
    ASSERT_TRUE(r1 && r2 && r3);
    // Both markers hold the frame index at which the state was first seen, and -1 means not seen.
    // If the second request never starts, start2 stays at -1 and the comparison below fails, as it
    // should.
    int frame = 0, done1 = -1, start2 = -1;
    for (; frame < 30 && !r3->PeekDone(); ++frame) {
        run.Frames(1);
        if (done1 < 0 && r1->PeekDone()) done1 = frame;
        if (start2 < 0 && r2->IsStart) start2 = frame;
    }
    ASSERT_TRUE(r3->PeekDone());
    EXPECT_GT(start2, done1) << "the second starts only in a frame after the first is retired";
    ASSERT_TRUE(r1->Asset<engine::TextAsset>());
    EXPECT_EQ(r1->Asset<engine::TextAsset>()->Bytes(), BundleTestEnv::AssetData("Local/A/1.bytes"));
    // The three assets share one bundle and each finished request holds its own reference, so
    // unloading r1 leaves two.
    EXPECT_EQ(run.manager->Loader()->RefCount("a.bundle"), 3);
    run.manager->Unload(r1, true);
    EXPECT_EQ(run.manager->Loader()->RefCount("a.bundle"), 2);
}

TEST(BundleManager, ObservedAsyncLoadWithDependencyCompletesThroughCallback) {
    BundleTestEnv env;
    env.WriteStreaming({{"main.bundle", {"dep.bundle"}, {"Local/M/m.bytes"}}, {"dep.bundle", {}, {"Local/D/d.bytes"}}});
    ManagerRun run;
    std::shared_ptr<engine::Asset> got;
    int calls = 0;
    auto r = run.manager->LoadAsync("Local/M/m.bytes", [&](AssetRequest& req) {
        got = req.GetAsset();
        ++calls;
    });
    ASSERT_TRUE(r);
    for (int i = 0; i < 20 && !r->PeekDone(); ++i) run.Frames(1);
    // The loop watches the request, not the callback, so this also catches a callback that ran
    // twice or was skipped.
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(got);
    EXPECT_EQ(run.manager->Loader()->RefCount("dep.bundle"), 1);
    engine::LogCapture log;
    // An unknown path gives a null request at once, so callers must test the result before using
    // it.
    EXPECT_FALSE(run.manager->LoadAsync("Local/Nope.bytes"));
    EXPECT_TRUE(log.Contains("[BundleManager] Async load asset failed: Local/Nope.bytes"));
}

TEST(BundleManager, AsyncLoadThroughADependencyCycleFinishesWithNothing) {
    BundleTestEnv env;
    env.WriteStreaming({{"a.bundle", {"b.bundle"}, {"Local/A/a.bytes"}},
                        {"b.bundle", {"c.bundle"}, {"Local/B/b.bytes"}},
                        {"c.bundle", {"a.bundle"}, {"Local/C/c.bytes"}}});
    ManagerRun run;
    engine::LogCapture log;
    int calls = 0;
    auto r = run.manager->LoadAsync("Local/A/a.bytes", [&](AssetRequest& req) {
        EXPECT_FALSE(req.GetAsset());
        ++calls;
    });
    // The cycle is not refused up front: the caller still gets a request, and its callback runs
    // exactly once with no asset. The open count below shows that no bundle stays open afterwards,
    // and the cycle is logged a single time.
    ASSERT_TRUE(r);
    run.Frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(run.manager->Loader()->OpenCount(), 0u);
    EXPECT_EQ(log.Count("[BundleLoader] Dependency cycle a.bundle -> b.bundle -> c.bundle -> a.bundle"), 1u);
}

TEST(AssetBundleMgr, RefusedDownloadsAnswerFalseAtOnceAndFreeTheIdentifier) {
    BundleTestEnv env;
    env.WriteStreaming({{"a.bundle", {}, {"Local/A/x.bytes"}}});
    ManagerRun run;
    struct Case {
        const char* name;
        std::vector<std::string> paths;
        const char* log;
    } cases[] = {{"empty", {}, "[BundleManager] Manual bundle path array is null"},
                 {"unknown path",
                  {"Local/A/x.bytes", "Local/Nope"},
                  "[BundleManager] Manual bundle dose not exist, Local/Nope"}};
    for (const auto& c : cases) {
        engine::LogCapture log;
        // An int, not a bool, so three outcomes can be told apart: -1 for a callback that never
        // ran, 0 for false and 1 for true. No frame is run before the check, so the refusal must
        // arrive inside the call.
        int answer = -1;
        // The second case pairs a valid path with an unknown one: a single bad path refuses the
        // whole request. Both cases use the same identifier, so one left behind by the first would
        // block the second.
        AssetBundleMgr::DownLoadBundle(c.paths, "id", [&](bool ok) { answer = ok; });
        EXPECT_EQ(answer, 0) << c.name;
        EXPECT_TRUE(log.Contains(c.log)) << c.name;
        EXPECT_FALSE(AssetBundleMgr::Loading.count("id")) << c.name;
    }
    // The callback may be left out, and a refusal must still free the identifier.
    AssetBundleMgr::DownLoadBundle({}, "null-callback");
    EXPECT_FALSE(AssetBundleMgr::Loading.count("null-callback"));
}

TEST(AssetBundleMgr, SameIdentifierInFlightDropsTheSecondRequest) {
    BundleTestEnv env;
    env.WriteStreaming({{"a.bundle", {}, {"Local/A/x.bytes"}}});
    ManagerRun run;
    int first = -1, second = -1, third = -1;
    AssetBundleMgr::DownLoadBundle({"Local/A/x.bytes"}, "dict", [&](bool ok) { first = ok; });
    // No frame runs between the two calls, so the first is still in flight. The second is dropped
    // without its callback being called at all, which is why its marker stays at -1.
    AssetBundleMgr::DownLoadBundle({"Local/A/x.bytes"}, "dict", [&](bool ok) { second = ok; });
    run.Frames(2);
    EXPECT_EQ(first, 1) << "a bundle already on the device completes without a transfer";
    EXPECT_EQ(second, -1);
    EXPECT_FALSE(AssetBundleMgr::Loading.count("dict"));
    // Once the first request has finished, its identifier can be used again.
    AssetBundleMgr::DownLoadBundle({"Local/A/x.bytes"}, "dict", [&](bool ok) { third = ok; });
    run.Frames(2);
    EXPECT_EQ(third, 1);
}
