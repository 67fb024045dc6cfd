/*
 * Tests how the bundle catalogue is built and when a downloaded set may replace the packaged one.
 * Version comparison and manifest parsing come first, since the later rules rest on them. The
 * catalogue tests then lay out packaged and downloaded files in a test environment, set the stored
 * app version, run the initialisation and check lookups, file status and which files were deleted.
 * The stored version has to be written before initialisation, which reads it to detect an app
 * update and then replaces it.
 */
#include <gtest/gtest.h>

#include "core/bundles/BundleDefine.h"
#include "core/bundles/BundleDownloaderManager.h"
#include "engine/base/Log.h"
#include "engine/io/Paths.h"
#include "engine/net/Reachability.h"
#include "tests/core/bundles/BundleTestEnv.h"

using namespace game;
using game::test::BundlePlan;
using game::test::BundleTestEnv;

TEST(BundleVersionUtil, ComparesComponentWiseWithMissingBelowZero) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {{"1.4.2", "1.4.2", 0}, {"1.4", "1.4.0", -1}, {"1.10.0", "1.9.9", 1},
                 {"0.1.0", "0.0.1", 1}, {"2.0", "10.0", -1},   {"1.0.0.1", "1.0.0", 1},
                 {"bad", "0.0.1", -1},  {"1.0.0", "1..0", 1}};
    // Components are compared as numbers, so 1.10.0 is above 1.9.9. A missing one ranks below 0,
    // which puts 1.4 under 1.4.0, and text that cannot be parsed ranks below a valid version. The
    // swapped call checks that the order is symmetric.
    for (const auto& c : cases) {
        EXPECT_EQ(BundleVersionUtil::Compare(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(BundleVersionUtil::Compare(c.b, c.a), -c.expected) << c.b << " vs " << c.a;
    }
    // Two to four components are accepted, none of them negative; one or five are refused.
    EXPECT_FALSE(BundleVersionUtil::ParseVersion("1"));
    EXPECT_FALSE(BundleVersionUtil::ParseVersion("1.2.3.4.5"));
    EXPECT_FALSE(BundleVersionUtil::ParseVersion("1.-2"));
}

TEST(BundleDefine, OnlineUnlessTheDeviceHasNoNetworkAndThePackagedFolderIsTheStreamingPath) {
    using engine::NetworkReachability;
    const std::pair<NetworkReachability, bool> cases[] = {{NetworkReachability::NotReachable, false},
                                                          {NetworkReachability::ReachableViaCarrierDataNetwork, true},
                                                          {NetworkReachability::ReachableViaLocalAreaNetwork, true}};
    for (auto [reach, connected] : cases) {
        engine::Reachability::Set(reach);
        EXPECT_EQ(BundleDefine::IsConnect(), connected) << static_cast<int>(reach);
    }
    // Reachability is shared by the whole process, so a connected state is put back for the tests
    // that follow.
    engine::Reachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);

    // Kept so that the process-wide path can be restored at the end.
    const std::string previous = engine::Paths::StreamingAssetsPath();
    engine::Paths::SetStreamingAssetsPath("/tmp/ws-packaged");
    EXPECT_EQ(BundleDefine::StreamingAssetsPath(), "/tmp/ws-packaged");
    BundleDataManager data;
    data.SetBundleSettings({});
    data.InitPaths(EBundleRuntimeEnv::Release);
    EXPECT_EQ(data.StreamingDir(), "/tmp/ws-packaged/AssetBundle");
    engine::Paths::SetStreamingAssetsPath(previous);
}

TEST(BundleManifest, ParsesDefaultsAndIgnoresUnknownKeys) {
    auto m = BundleManifest::Parse(R"({"BundleVersion":"0.1.0","Extra":1,
        "BundleInfos":[{"BundleName":"a.bundle","Addressables":["Local/A/x.bytes"]}]})");
    ASSERT_TRUE(m);
    // Fields left out of the text take plain defaults: code 0, size 0 and not remote-only.
    EXPECT_EQ(m->BundleCode, 0);
    ASSERT_EQ(m->BundleInfos.size(), 1u);
    EXPECT_EQ(m->BundleInfos[0].Size, 0);
    EXPECT_FALSE(m->BundleInfos[0].IsRemoteOnly);
    // Writing the manifest out and parsing it again must keep its content, because a downloaded
    // manifest is stored as text and read back on a later start.
    auto again = BundleManifest::Parse(m->ToText());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->BundleInfos[0].Addressables, m->BundleInfos[0].Addressables);
}

TEST(BundleManifest, RefusesHostileOrMalformedInput) {
    // Bundle names are also used as file names, so anything but a plain name is refused:
    // separators, "..", an absolute path, an empty name or a query suffix. Dependencies follow the
    // same rule. The other cases have a wrong type or shape, or a size that is negative or too
    // large for a 32-bit int.
    const char* cases[] = {
        "",
        "[]",
        "{\"BundleCode\":\"7\"}",
        "{\"BundleInfos\":{}}",
        "{\"BundleInfos\":[{\"BundleName\":\"../../prefs.json\"}]}",
        "{\"BundleInfos\":[{\"BundleName\":\"sub/a.bundle\"}]}",
        "{\"BundleInfos\":[{\"BundleName\":\"a\\\\b.bundle\"}]}",
        "{\"BundleInfos\":[{\"BundleName\":\"/etc/passwd\"}]}",
        "{\"BundleInfos\":[{\"BundleName\":\"..\"}]}",
        "{\"BundleInfos\":[{\"BundleName\":\"\"}]}",
        "{\"BundleInfos\":[{\"BundleName\":\"a.bundle?x=1\"}]}",
        "{\"BundleInfos\":[{\"BundleName\":\"a.bundle\",\"Dependencies\":[\"../b\"]}]}",
        "{\"BundleInfos\":[{\"BundleName\":\"a.bundle\",\"Size\":-5}]}",
        "{\"BundleInfos\":[{\"BundleName\":\"a.bundle\",\"Size\":99999999999}]}",
        "{\"BundleInfos\":[[[[[[[[[[1]]]]]]]]]]}",
    };
    for (const char* text : cases) {
        // Declared inside the loop so that a message from an earlier case cannot satisfy the check
        // for this one.
        std::string error;
        EXPECT_FALSE(BundleManifest::Parse(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(BundleDataManager, FirstStartBuildsCatalogueFromPackagedManifest) {
    BundleTestEnv env;
    env.WriteStreaming({{"a.bundle", {}, {"Local/A/x.bytes", "Local/Shared/s.bytes"}},
                        {"b.bundle", {}, {"Local/Shared/s.bytes", "Local/B/y.bytes"}},
                        {"r.bundle", {}, {"Remote/R/z.asset"}, true, true}});
    // Differs from the running app's 1.0.0, so this start counts as an app update. The check
    // further down shows that initialisation then stores the current version.
    engine::PrefStore::Shared().SetString("UpdateBundleOfAppVersion", "0.0.1");
    engine::LogCapture log;
    BundleDataManager dm;
    env.InitCatalogue(dm);
    ASSERT_TRUE(dm.HasInit());
    EXPECT_EQ(dm.BundleVersion(), "0.1.0");
    EXPECT_EQ(dm.TryGetBundleInfoEx("a.bundle")->FileStatus, BundleFileStatus::InPackage);
    EXPECT_EQ(dm.TryGetBundleInfoEx("r.bundle")->FileStatus, BundleFileStatus::NeedDownload);
    EXPECT_EQ(dm.GetBundleName("Local/Shared/s.bytes"), "a.bundle") << "the first bundle that lists a path owns it";
    EXPECT_EQ(engine::PrefStore::Shared().GetString("UpdateBundleOfAppVersion"), "1.0.0");
    // A manual-only bundle that was never downloaded exists in the catalogue but not on the device.
    EXPECT_TRUE(dm.Exist("Remote/R/z.asset", false));
    EXPECT_FALSE(dm.Exist("Remote/R/z.asset", true));
    EXPECT_TRUE(dm.Exist("Local/A/x.bytes", true));
    // Two bundles list this path, yet the folder query returns it once.
    EXPECT_EQ(dm.GetAssetPathsByFolder("Local/Shared/"), std::vector<std::string>{"Local/Shared/s.bytes"});
    EXPECT_TRUE(dm.GetAssetPathsByFolder("Local/None/").empty());
    EXPECT_FALSE(dm.Exist("Local/Missing.bytes", false));
    EXPECT_TRUE(log.Contains("[BundleManager] Bundle Local/Missing.bytes is not in map."));
}

TEST(BundleDataManager, LookupsBeforeInitLogAndFail) {
    BundleTestEnv env;
    engine::LogCapture log;
    BundleDataManager dm;
    EXPECT_FALSE(dm.Exist("Local/A/x.bytes", false));
    EXPECT_EQ(dm.GetBundleName("Local/A/x.bytes"), "");
    EXPECT_TRUE(dm.GetDependenciesBundles("a.bundle").empty());
    // One message for each of the three lookups above; none of them is silent.
    EXPECT_EQ(log.Count("[BundleManager] Manager is not init."), 3u);
}

TEST(BundleDataManager, MissingPackagedManifestNeverBecomesReady) {
    BundleTestEnv env;
    engine::LogCapture log;
    BundleDataManager dm;
    env.InitCatalogue(dm);
    // The packaged manifest is the base of the catalogue. Without it initialisation returns but
    // stays not ready, so callers have to check HasInit.
    EXPECT_FALSE(dm.HasInit());
    EXPECT_TRUE(log.Contains("[BundleManager] Reading streamingAssets manifest fail. "));
}

// A downloaded set survives only if the app version is unchanged, its code is not below the
// packaged one, its bundle version is the same and it needs no newer app. Each wiping case breaks
// just one of these conditions. A wipe removes the downloaded manifest and the files of bundles
// that are not in the package.
TEST(BundleDataManager, WipeRuleOnAppUpdateOrInvalidDownloadedManifest) {
    struct Case {
        const char* name;
        std::string storedAppVersion;
        int downloadedCode;
        std::string downloadedVersion;
        std::string downloadedMinApp;
        bool expectWipe;
    } cases[] = {
        {"app updated", "0.9.0", 5, "0.1.0", "0.1.0", true},
        {"same app, newer set", "1.0.0", 5, "0.1.0", "0.1.0", false},
        {"same app, older code", "1.0.0", 0, "0.1.0", "0.1.0", true},
        {"same app, other bundle version", "1.0.0", 5, "0.2.0", "0.1.0", true},
        {"needs a newer app", "1.0.0", 5, "0.1.0", "2.0.0", true},
    };
    for (const auto& c : cases) {
        // A fresh environment for each case, so files deleted or left by one cannot affect the
        // next.
        BundleTestEnv env;
        std::vector<BundlePlan> packaged = {{"a.bundle", {}, {"Local/A/x.bytes"}}};
        env.WriteStreaming(packaged);
        BundleManifest downloaded = env.Manifest({{"a.bundle", {}, {"Local/A/x.bytes"}}, {"n.bundle", {}, {"Local/N/n.bytes"}}},
                                                 c.downloadedCode, c.downloadedVersion, c.downloadedMinApp);
        env.WriteDownloaded("manifest.json", downloaded.ToText());
        env.WriteDownloaded("a.bundle", env.bundles["a.bundle"]);
        env.WriteDownloaded("n.bundle", env.bundles["n.bundle"]);
        engine::PrefStore::Shared().SetString("UpdateBundleOfAppVersion", c.storedAppVersion);
        BundleDataManager dm;
        env.InitCatalogue(dm);
        ASSERT_TRUE(dm.HasInit()) << c.name;
        EXPECT_EQ(!env.Downloaded("manifest.json"), c.expectWipe) << c.name;
        EXPECT_EQ(!env.Downloaded("n.bundle"), c.expectWipe) << c.name;
        EXPECT_TRUE(env.Downloaded("a.bundle")) << c.name << ": packaged names stay";
        // n.bundle is listed only in the downloaded manifest, so its presence in the catalogue
        // tells which of the two manifests was used.
        EXPECT_EQ(dm.TryGetBundleInfoEx("n.bundle") == nullptr, c.expectWipe) << c.name;
    }
}

TEST(BundleDataManager, DamagedDownloadedManifestFallsBackToPackaged) {
    BundleTestEnv env;
    env.WriteStreaming({{"a.bundle", {}, {"Local/A/x.bytes"}}});
    env.WriteDownloaded("manifest.json", "{ not json");
    // Equal to the running app's version, so no app update is involved and the fallback comes from
    // the unreadable manifest alone.
    engine::PrefStore::Shared().SetString("UpdateBundleOfAppVersion", "1.0.0");
    engine::LogCapture log;
    BundleDataManager dm;
    env.InitCatalogue(dm);
    EXPECT_TRUE(dm.HasInit());
    EXPECT_TRUE(log.Contains("[BundleManager] Reading persistent manifest failed. Error "));
    EXPECT_EQ(dm.GetBundleName("Local/A/x.bytes"), "a.bundle");
}

TEST(BundleDataManager, AtlasRegistrationAndDuplicateName) {
    BundleTestEnv env;
    env.WriteStreaming({{"sprite_common.bundle", {}, {"Local/Sprite/Common/a.png"}},
                        {"atlas.bundle", {"sprite_common.bundle"}, {"Local/Atlas/Common.spriteatlas"}},
                        {"atlas2.bundle", {}, {"Local/Other/Common.spriteatlas"}}});
    engine::LogCapture log;
    BundleDataManager dm;
    env.InitCatalogue(dm);
    // An atlas is registered under its file name without folder or extension. Two bundles
    // therefore both claim "Common"; the first keeps it and the second is only logged.
    EXPECT_EQ(dm.SpriteAtlasInfoDict().at("Common"), "Local/Atlas/Common.spriteatlas");
    // The link runs backwards through the dependencies: atlas.bundle depends on the sprite bundle,
    // so asking for the sprite bundle gives the atlas bundle.
    EXPECT_EQ(dm.GetAtlasBundleNameBySpriteBundleName("sprite_common.bundle"), "atlas.bundle");
    EXPECT_TRUE(log.Contains("[BundleManager] Atlas with the same name: Common"));
}

TEST(BundleDownloaderManager, CheckManifestValidRule) {
    BundleTestEnv env;
    auto make = [](int code, const char* version, const char* minApp) {
        BundleManifest m;
        m.BundleCode = code;
        m.BundleVersion = version;
        m.MinAppVersion = minApp;
        return m;
    };
    // The candidates below are judged against this source: an equal or higher code passes and a
    // lower one fails. The bundle version must match exactly, so 0.1 is not taken for 0.1.0. The
    // minimum app version may equal the running 1.0.0, but 1.0.1 is too new.
    BundleManifest source = make(3, "0.1.0", "0.1.0");
    EXPECT_TRUE(BundleDownloaderManager::CheckManifestValid(source, make(3, "0.1.0", "1.0.0")));
    EXPECT_TRUE(BundleDownloaderManager::CheckManifestValid(source, make(4, "0.1.0", "0.1.0")));
    EXPECT_FALSE(BundleDownloaderManager::CheckManifestValid(source, make(2, "0.1.0", "0.1.0")));
    EXPECT_FALSE(BundleDownloaderManager::CheckManifestValid(source, make(4, "0.1", "0.1.0")));
    EXPECT_FALSE(BundleDownloaderManager::CheckManifestValid(source, make(4, "0.1.0", "1.0.1")));
}
