/*
 * Checks how the loader opens bundles, counts references and closes them, against a catalogue
 * built from small generated manifests. Build writes the bundle files, initialises the catalogue
 * from them and only then creates the loader on top. A load raises the counts along every
 * dependency path, a matching unload lowers them along the same paths, and a bundle closes when
 * its count runs out. Failures show up as empty results and as lines in the captured log.
 */
#include <gtest/gtest.h>

#include "core/bundles/BundleLoader.h"
#include "engine/base/Log.h"
#include "tests/core/bundles/BundleTestEnv.h"

using namespace game;
using game::test::BundlePlan;
using game::test::BundleTestEnv;

namespace {

// The loader keeps a pointer to dm, so it is declared after dm and destroyed before it.
struct LoaderFixture : ::testing::Test {
    BundleTestEnv env;
    BundleDataManager dm;
    std::unique_ptr<BundleLoader> loader;

    // The order matters: the catalogue reads what WriteStreaming wrote, and the loader is given a
    // catalogue that is already initialised. ASSERT_TRUE leaves this helper early, before a loader
    // exists.
    void Build(const std::vector<BundlePlan>& plans) {
        env.WriteStreaming(plans);
        env.InitCatalogue(dm);
        ASSERT_TRUE(dm.HasInit());
        loader = std::make_unique<BundleLoader>(&dm);
    }
    // A closed bundle is shown as -1, which keeps it apart from an open one with a low count.
    // Comparing whole maps prints all the counts when one is wrong.
    std::map<std::string, int> Counts(std::initializer_list<const char*> names) const {
        std::map<std::string, int> out;
        for (const char* n : names) out[n] = loader->IsOpen(n) ? loader->RefCount(n) : -1;
        return out;
    }
};

}  // namespace

TEST_F(LoaderFixture, ChainOpensDependenciesFirstAndClosesAll) {
    Build({{"main.bundle", {"a.bundle"}, {"Local/M/m.bytes"}},
           {"a.bundle", {"b.bundle"}, {"Local/A/a.bytes"}},
           {"b.bundle", {}, {"Local/B/b.bytes"}}});
    auto asset = loader->Load<engine::TextAsset>("Local/M/m.bytes");
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->Bytes(), BundleTestEnv::AssetData("Local/M/m.bytes"));
    // Each bundle is held once: main by the load, a by main, and b by a.
    EXPECT_EQ(Counts({"main.bundle", "a.bundle", "b.bundle"}),
              (std::map<std::string, int>{{"main.bundle", 1}, {"a.bundle", 1}, {"b.bundle", 1}}));
    loader->Unload("Local/M/m.bytes", true);
    EXPECT_EQ(loader->OpenCount(), 0u);
}

TEST_F(LoaderFixture, TwoAssetsOfOneBundleKeepItOpenUntilBothUnload) {
    Build({{"a.bundle", {}, {"Local/A/one.bytes", "Local/A/two.bytes"}}});
    ASSERT_TRUE(loader->LoadAsset("Local/A/one.bytes"));
    ASSERT_TRUE(loader->LoadAsset("Local/A/two.bytes"));
    // Counted per loaded asset, not per bundle: two assets give 2, and each unload takes one away.
    EXPECT_EQ(loader->RefCount("a.bundle"), 2);
    loader->Unload("Local/A/one.bytes", true);
    EXPECT_EQ(loader->RefCount("a.bundle"), 1);
    loader->Unload("Local/A/two.bytes", true);
    EXPECT_FALSE(loader->IsOpen("a.bundle"));
}

TEST_F(LoaderFixture, DiamondRaisesSharedDependencyTwiceAndLowersItTwice) {
    Build({{"x.bundle", {"a.bundle", "b.bundle"}, {"Local/X/x.bytes"}},
           {"a.bundle", {"c.bundle"}, {"Local/A/a.bytes"}},
           {"b.bundle", {"c.bundle"}, {"Local/B/b.bytes"}},
           {"c.bundle", {}, {"Local/C/c.bytes"}}});
    ASSERT_TRUE(loader->LoadAsset("Local/X/x.bytes"));
    // c is reached through a and through b, so one load counts it twice, while a is reached only
    // once.
    EXPECT_EQ(loader->RefCount("c.bundle"), 2);
    EXPECT_EQ(loader->RefCount("a.bundle"), 1);
    // A single unload has to take both counts off c, or c would remain open.
    loader->Unload("Local/X/x.bytes", false);
    EXPECT_EQ(loader->OpenCount(), 0u);
}

TEST_F(LoaderFixture, DoubleUnloadLogsEveryClosedBundle) {
    Build({{"main.bundle", {"a.bundle"}, {"Local/M/m.bytes"}}, {"a.bundle", {}, {"Local/A/a.bytes"}}});
    ASSERT_TRUE(loader->LoadAsset("Local/M/m.bytes"));
    loader->Unload("Local/M/m.bytes", true);
    engine::LogCapture log;
    // Everything is closed by now, yet the unload still walks the dependencies and reports each
    // closed bundle once.
    loader->Unload("Local/M/m.bytes", true);
    EXPECT_EQ(log.Count("[BundleLoader] Unload fail, Name: main.bundle"), 1u);
    EXPECT_EQ(log.Count("[BundleLoader] Unload fail, Name: a.bundle"), 1u);
}

TEST_F(LoaderFixture, NotDownloadedBundleGivesNothing) {
    Build({{"r.bundle", {}, {"Remote/R/r.asset"}, true, true}});
    engine::LogCapture log;
    // The bundle is in the catalogue but not on the device. A synchronous load gives up at once
    // and does not start a download.
    EXPECT_FALSE(loader->LoadAsset("Remote/R/r.asset"));
    EXPECT_TRUE(log.Contains("[BundleLoader]: Sync load r.bundle bundle that is not downloaded!"));
}

TEST_F(LoaderFixture, FailedDependencyIsSkippedAndTheAssetStillLoads) {
    Build({{"main.bundle", {"r.bundle"}, {"Local/M/m.bytes"}}, {"r.bundle", {}, {"Remote/R/r.asset"}, true}});
    engine::LogCapture log;
    // Only the requested asset's own bundle is essential; a dependency that cannot be opened is
    // logged and passed over.
    EXPECT_TRUE(loader->LoadAsset("Local/M/m.bytes"));
    EXPECT_TRUE(log.Contains("r.bundle bundle that is not downloaded!"));
}

TEST_F(LoaderFixture, DamagedDownloadedBundleIsDeletedAndCountsAsNotDownloaded) {
    // Damage in the table refuses the bundle when it opens; damage in an asset's bytes refuses the asset
    // when it is first read. Either way the download is not trusted again.
    struct Case {
        const char* name;
        bool inTable;
        const char* logged;
    } cases[] = {{"table", true, "[BundleLoader]: Sync load r.bundle bundle failed"},
                 {"asset bytes", false, "[BundleLoader] Asset Remote/R/r.asset of bundle r.bundle is damaged"}};
    for (const auto& c : cases) {
        // Each case has its own files and catalogue, because the load under test deletes the
        // download and changes its status.
        BundleTestEnv fresh;
        BundleDataManager catalogue;
        fresh.WriteStreaming({{"r.bundle", {}, {"Remote/R/r.asset"}, true}});
        std::string damaged = fresh.bundles["r.bundle"];
        // The intact copy is parsed first to learn where the asset's bytes lie.
        auto sound = engine::BundleFile::FromBytes(damaged);
        ASSERT_TRUE(sound && sound->Find("Remote/R/r.asset"));
        // One changed byte, either four bytes past the header, inside the table, or the first byte
        // of the asset. The length stays the same.
        damaged[c.inTable ? engine::BundleFile::kHeaderBytes + 4 : sound->Find("Remote/R/r.asset")->offset] ^= 0x5A;
        fresh.WriteDownloaded("r.bundle", damaged);
        fresh.InitCatalogue(catalogue);
        BundleLoader damagedLoader(&catalogue);
        // The damage goes unnoticed when the catalogue starts, so it is the load that has to find
        // it.
        ASSERT_EQ(catalogue.TryGetBundleInfoEx("r.bundle")->FileStatus, BundleFileStatus::Downloaded) << c.name;
        engine::LogCapture log;
        EXPECT_FALSE(damagedLoader.LoadAsset("Remote/R/r.asset")) << c.name;
        EXPECT_TRUE(log.Contains(c.logged)) << c.name;
        // The file and the status have to change together, so that the bundle can be downloaded
        // again.
        EXPECT_FALSE(fresh.Downloaded("r.bundle")) << c.name;
        EXPECT_EQ(catalogue.TryGetBundleInfoEx("r.bundle")->FileStatus, BundleFileStatus::NeedDownload) << c.name;
    }
}

TEST_F(LoaderFixture, SpriteBundleClosingReleasesItsAtlasBundle) {
    // The atlas depends on the sprite bundle, so the close tested here runs against the direction
    // of the dependency.
    Build({{"local_sprite_common.bundle", {}, {"Local/Sprite/Common/a.png"}},
           {"atlas.bundle", {"local_sprite_common.bundle"}, {"Local/Atlas/Common.spriteatlas"}}});
    ASSERT_TRUE(loader->LoadAsset("Local/Atlas/Common.spriteatlas"));
    // As an atlas request does: the atlas holds only itself.
    loader->UpdateBundleDependenciesRefCount("Local/Atlas/Common.spriteatlas", 1);
    ASSERT_TRUE(loader->LoadAsset("Local/Sprite/Common/a.png"));
    EXPECT_TRUE(loader->IsOpen("atlas.bundle"));
    // Only the sprite is unloaded. No unload names the atlas, yet its bundle has to close as well.
    loader->Unload("Local/Sprite/Common/a.png", true);
    EXPECT_FALSE(loader->IsOpen("local_sprite_common.bundle"));
    EXPECT_FALSE(loader->IsOpen("atlas.bundle"));
}

TEST_F(LoaderFixture, ADependencyCycleOfAnyLengthIsLoggedOnceAndRefused) {
    struct Case {
        const char* name;
        std::vector<BundlePlan> plans;
        const char* asset;
        const char* cycle;
    };
    // The reported chain does not depend on where the load began: the second case loads from b,
    // but its text starts at a. In the last case x and y lie outside the cycle and are left out of
    // it.
    const Case cases[] = {
        {"itself", {{"a.bundle", {"a.bundle"}, {"Local/A/a.bytes"}}}, "Local/A/a.bytes", "a.bundle -> a.bundle"},
        {"two",
         {{"a.bundle", {"b.bundle"}, {"Local/A/a.bytes"}}, {"b.bundle", {"a.bundle"}, {"Local/B/b.bytes"}}},
         "Local/B/b.bytes",
         "a.bundle -> b.bundle -> a.bundle"},
        {"three, as a damaged download made it",
         {{"a.bundle", {"b.bundle"}, {"Local/A/a.bytes"}},
          {"b.bundle", {"c.bundle"}, {"Local/B/b.bytes"}},
          {"c.bundle", {"a.bundle"}, {"Local/C/c.bytes"}}},
         "Local/A/a.bytes",
         "a.bundle -> b.bundle -> c.bundle -> a.bundle"},
        {"reached from a bundle outside it",
         {{"x.bundle", {"y.bundle", "b.bundle"}, {"Local/X/x.bytes"}},
          {"y.bundle", {}, {"Local/Y/y.bytes"}},
          {"b.bundle", {"c.bundle"}, {"Local/B/b.bytes"}},
          {"c.bundle", {"d.bundle"}, {"Local/C/c.bytes"}},
          {"d.bundle", {"e.bundle"}, {"Local/D/d.bytes"}},
          {"e.bundle", {"b.bundle"}, {"Local/E/e.bytes"}}},
         "Local/X/x.bytes",
         "b.bundle -> c.bundle -> d.bundle -> e.bundle -> b.bundle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BundleTestEnv caseEnv;
        BundleDataManager catalogue;
        caseEnv.WriteStreaming(c.plans);
        caseEnv.InitCatalogue(catalogue);
        ASSERT_TRUE(catalogue.HasInit());
        BundleLoader cycleLoader(&catalogue);
        engine::LogCapture log;
        EXPECT_FALSE(cycleLoader.LoadAsset(c.asset));
        // The second attempt is refused as well but adds no log line, which the counts of 1 below
        // confirm.
        EXPECT_FALSE(cycleLoader.LoadAsset(c.asset));
        // No bundle may stay open after a refusal, not even y, a sound dependency that x lists
        // before the cycle.
        EXPECT_EQ(cycleLoader.OpenCount(), 0u);
        EXPECT_EQ(log.Count("[BundleLoader] Dependency cycle"), 1u) << ::testing::PrintToString(log.Errors());
        // The semicolon fixes the end of the chain, so a report that ran on past the closing name
        // would not match.
        EXPECT_EQ(log.Count(std::string("[BundleLoader] Dependency cycle ") + c.cycle + ";"), 1u)
            << ::testing::PrintToString(log.Errors());
        // Unloading something that was refused must not open anything or disturb the counts.
        cycleLoader.Unload(c.asset, true);
        EXPECT_EQ(cycleLoader.OpenCount(), 0u);
    }
}

TEST_F(LoaderFixture, DeepSharedDependenciesAreWalkedOnceButCountedPerPath) {
    // Forty layers of two bundles, each depending on both of the next layer: 2^39 paths reach the
    // bottom, far more than could be walked one by one, and deeper than any fixed depth limit.
    std::vector<BundlePlan> plans;
    const int layers = 40;
    auto name = [](int layer, int i) { return "l" + std::to_string(layer) + "_" + std::to_string(i) + ".bundle"; };
    plans.push_back({"top.bundle", {name(0, 0), name(0, 1)}, {"Local/Top/t.bytes"}});
    for (int layer = 0; layer < layers; ++layer)
        for (int i = 0; i < 2; ++i) {
            std::vector<std::string> deps;
            // The bottom layer has no dependencies, which ends the graph.
            if (layer + 1 < layers) deps = {name(layer + 1, 0), name(layer + 1, 1)};
            plans.push_back(
                {name(layer, i), deps, {"Local/L" + std::to_string(layer) + "/" + std::to_string(i) + ".bytes"}});
        }
    Build(plans);
    ASSERT_TRUE(loader->LoadAsset("Local/Top/t.bytes"));
    // 1 + 2 * 40 = 81: each bundle is opened once, however many paths lead to it.
    EXPECT_EQ(loader->OpenCount(), 1u + 2 * layers);
    // The count is the number of paths from the top, and it doubles with each layer: 1 in layer 0,
    // 2 in layer 1, 2^5 = 32 in layer 5, 2^20 in layer 20.
    EXPECT_EQ(loader->RefCount(name(0, 0)), 1);
    EXPECT_EQ(loader->RefCount(name(1, 0)), 2);
    EXPECT_EQ(loader->RefCount(name(5, 1)), 32);
    EXPECT_EQ(loader->RefCount(name(20, 0)), 1 << 20);
    ASSERT_TRUE(loader->LoadAsset("Local/L1/0.bytes"));  // a second load from the middle
    // Four paths from the top plus one from the second load, which enters at layer 1.
    EXPECT_EQ(loader->RefCount(name(2, 0)), 4 + 1);
    loader->Unload("Local/L1/0.bytes", false);
    // Both loads are undone in turn. The counts have to fall by the same path numbers that raised
    // them, or some layer would stay open.
    loader->Unload("Local/Top/t.bytes", false);
    EXPECT_EQ(loader->OpenCount(), 0u);
}

TEST_F(LoaderFixture, UnloadSelectedBundlesLowersDependenciesByTheBundlesCount) {
    Build({{"x.bundle", {"c.bundle"}, {"Local/X/x.bytes", "Local/X/y.bytes"}}, {"c.bundle", {}, {"Local/C/c.bytes"}}});
    loader->LoadAsset("Local/X/x.bytes");
    loader->LoadAsset("Local/X/y.bytes");
    loader->LoadAsset("Local/C/c.bytes");
    // Two loads from x bring two counts, and c's own asset brings the third.
    EXPECT_EQ(loader->RefCount("c.bundle"), 3);
    // x is closed in one go while its count is 2, so c falls by 2, from 3 to 1. Lowering it by
    // just one would leave c open after its own asset is unloaded.
    loader->UnloadSelectedBundles({"x.bundle"}, true);
    EXPECT_FALSE(loader->IsOpen("x.bundle"));
    EXPECT_EQ(loader->RefCount("c.bundle"), 1);
}

TEST_F(LoaderFixture, ABundleOpenedAgainAfterClosingReadsItsTableOnce) {
    Build(
        {{"main.bundle", {"a.bundle"}, {"Local/M/m.bytes", "Local/M/n.bytes"}}, {"a.bundle", {}, {"Local/A/a.bytes"}}});
    // Everything closes between the loads, so main is opened three times and a four times: through
    // main three times, and once for its own asset.
    for (const char* path : {"Local/M/m.bytes", "Local/M/n.bytes", "Local/M/m.bytes", "Local/A/a.bytes"}) {
        auto asset = loader->Load<engine::TextAsset>(path);
        ASSERT_TRUE(asset) << path;
        EXPECT_EQ(asset->Bytes(), BundleTestEnv::AssetData(path));
        loader->Unload(path, true);
        EXPECT_EQ(loader->OpenCount(), 0u) << "closed after " << path;
    }
    // Seven openings but two table reads: what was read from a table outlives the closing of its
    // bundle.
    EXPECT_EQ(loader->TablesRead(), 2u) << "main.bundle and a.bundle, once each";
}
