/*
 * Runs the wsbundle program as a separate process over a small asset tree in the temp folder, then
 * checks its exit status, its manifest and the files it leaves. PackerRun builds the tree and can
 * pack it again after a source is rewritten, so that the bundle names of two packs can be
 * compared. Bundles are looked up by the path of an asset they hold, because their names change
 * with their contents. Those lookups point into the manifest they were made from, which has to
 * outlive them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/bundles/BundleInfo.h"
#include "engine/assets/BundleFile.h"
#include "engine/io/Files.h"

namespace fs = std::filesystem;

namespace {

struct PackerRun {
    fs::path root = fs::temp_directory_path() / ("ws_wsbundle_" + std::to_string(::getpid()));
    PackerRun() {
        // Clears what an earlier process with the same id may have left, so that old bundles
        // cannot be counted as new output.
        fs::remove_all(root);
        Write("src/Local/Config/Excel/config.bytes", std::string("\x01\x02\x03", 3));
        Write("src/Local/Sprite/Common/icon.png", "PNG");
        // A sidecar file: the packer attaches it to icon.png as its metadata and gives it no entry
        // of its own.
        Write("src/Local/Sprite/Common/icon.png.meta.json", "{\"w\":1}");
        // The atlas names a folder, which the packer turns into a dependency on the bundle that
        // holds that folder's files.
        Write("src/Local/Atlas/Common.spriteatlas", R"({"packables": ["Local/Sprite/Common"]})");
        Write("src/Remote/Dict/a.asset", "{}");
        Write("settings.json", R"({"RemoteOnlyFolders": ["Remote"], "ManualOnlyFolders": ["Remote"],
                                   "Android": {"BundleVersion": "0.1.0", "BundleCode": 7, "MinAppVersion": "0.1.0"}})");
    }
    ~PackerRun() {
        std::error_code ec;
        // The overload with an error code does not throw for a failed removal; an exception
        // leaving a destructor would end the test program.
        fs::remove_all(root, ec);
    }
    void Write(const std::string& rel, const std::string& data) {
        fs::create_directories((root / rel).parent_path());
        engine::Files::WriteAll((root / rel).string(), data);
    }
    // Output and errors both go to out.txt, which is overwritten by each call, so a test must read
    // it before running the tool again. The result is the raw status of std::system: compare it
    // with zero only.
    int Tool(const std::string& args) const {
        std::string cmd = std::string(WS_BIN_DIR) + "/wsbundle " + args + " > " + (root / "out.txt").string() + " 2>&1";
        return std::system(cmd.c_str());
    }
    int Pack() const {
        return Tool("pack --out " + (root / "out").string() + " --remote-out " + (root / "cdn").string() +
                    " --settings " + (root / "settings.json").string() + " --source " + (root / "src").string());
    }
    // ASSERT cannot be used in a function that returns a value, so a missing or unreadable
    // manifest records a failure and yields an empty one.
    game::BundleManifest Manifest() const {
        auto text = engine::Files::ReadAll((root / "out" / "manifest.json").string());
        EXPECT_TRUE(text);
        auto m = game::BundleManifest::Parse(text ? *text : "");
        EXPECT_TRUE(m);
        return m ? *m : game::BundleManifest{};
    }
    // Returns a pointer into m, or null when no bundle lists the path. Do not pass a temporary
    // manifest and keep the result.
    const game::BundleInfo* Holding(const game::BundleManifest& m, const std::string& path) const {
        for (const auto& b : m.BundleInfos)
            for (const auto& a : b.Addressables)
                if (a == path) return &b;
        return nullptr;
    }
};

}  // namespace

TEST(Wsbundle, PacksFoldersIntoBundlesWithAManifestAndRenamesChangedBundles) {
    PackerRun run;
    ASSERT_EQ(run.Pack(), 0);
    game::BundleManifest m = run.Manifest();
    EXPECT_EQ(m.BundleCode, 7);
    // One each for the config folder, the sprite folder, the atlas and the remote dictionary.
    ASSERT_EQ(m.BundleInfos.size(), 4u);
    const auto* config = run.Holding(m, "Local/Config/Excel/config.bytes");
    const auto* sprites = run.Holding(m, "Local/Sprite/Common/icon.png");
    const auto* atlas = run.Holding(m, "Local/Atlas/Common.spriteatlas");
    const auto* remote = run.Holding(m, "Remote/Dict/a.asset");
    ASSERT_TRUE(config && sprites && atlas && remote);
    // The dependency is stored under the bundle's full name, so a new name for the sprites changes
    // the atlas bundle's contents too.
    EXPECT_EQ(atlas->Dependencies, std::vector<std::string>{sprites->BundleName});
    EXPECT_NE(sprites->BundleName.find("sprite_"), std::string::npos);
    EXPECT_TRUE(remote->IsRemoteOnly && remote->IsManualOnly);
    EXPECT_FALSE(fs::exists(run.root / "out" / remote->BundleName)) << "remote-only bundles are not packaged";
    EXPECT_TRUE(fs::exists(run.root / "cdn" / remote->BundleName));
    EXPECT_EQ(static_cast<uintmax_t>(config->Size), fs::file_size(run.root / "out" / config->BundleName));

    auto file = engine::BundleFile::Open((run.root / "out" / sprites->BundleName).string());
    ASSERT_TRUE(file);
    EXPECT_EQ(*file->Meta("Local/Sprite/Common/icon.png"), "{\"w\":1}");
    EXPECT_FALSE(file->Contains("Local/Sprite/Common/icon.png.meta.json"));

    // list and extract show what was shipped.
    ASSERT_EQ(run.Tool("list " + (run.root / "out" / config->BundleName).string()), 0);
    EXPECT_NE(engine::Files::ReadAll((run.root / "out.txt").string())->find("Local/Config/Excel/config.bytes"),
              std::string::npos);
    ASSERT_EQ(run.Tool("extract " + (run.root / "out" / config->BundleName).string() +
                       " Local/Config/Excel/config.bytes " + (run.root / "x.bytes").string()),
              0);
    EXPECT_EQ(*engine::Files::ReadAll((run.root / "x.bytes").string()), std::string("\x01\x02\x03", 3));
    // Asking for an asset the bundle does not hold must fail.
    EXPECT_NE(run.Tool("extract " + (run.root / "out" / config->BundleName).string() + " Local/None " +
                       (run.root / "y").string()),
              0);

    // A changed file gives its bundle, and the atlas that names it, new names; the old files go.
    std::string oldConfig = config->BundleName, oldSprites = sprites->BundleName, oldAtlas = atlas->BundleName;
    run.Write("src/Local/Config/Excel/config.bytes", "changed");
    run.Write("src/Local/Sprite/Common/icon.png", "PNG2");
    ASSERT_EQ(run.Pack(), 0);
    game::BundleManifest m2 = run.Manifest();
    EXPECT_NE(run.Holding(m2, "Local/Config/Excel/config.bytes")->BundleName, oldConfig);
    EXPECT_NE(run.Holding(m2, "Local/Sprite/Common/icon.png")->BundleName, oldSprites);
    // The atlas file itself was not touched; only the name of the bundle it depends on changed.
    EXPECT_NE(run.Holding(m2, "Local/Atlas/Common.spriteatlas")->BundleName, oldAtlas);
    // Unchanged contents keep their name across packs. The remote pointer is still good because m
    // is still alive.
    EXPECT_EQ(run.Holding(m2, "Remote/Dict/a.asset")->BundleName, remote->BundleName);
    EXPECT_FALSE(fs::exists(run.root / "out" / oldConfig));
}

TEST(Wsbundle, RefusesBadInputWithAnError) {
    PackerRun run;
    // The atlas refers to a folder that is not in the tree, and this alone must fail the pack.
    run.Write("src/Local/Atlas/Broken.spriteatlas", R"({"packables": ["Local/Nowhere"]})");
    EXPECT_NE(run.Pack(), 0);
    // A JSON file is given where a bundle is expected.
    EXPECT_NE(run.Tool("list " + (run.root / "settings.json").string()), 0);
    EXPECT_NE(run.Tool("frobnicate"), 0);
}
