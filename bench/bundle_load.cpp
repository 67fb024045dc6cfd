// Loading 100 small assets out of one bundle, against reading that bundle file into memory.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/D.h"
#include "core/bundles/BundleDataManager.h"
#include "core/bundles/BundleLoader.h"
#include "engine/assets/BundleFile.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/PrefStore.h"

namespace {

constexpr int kAssets = 100;

struct Fixture {
    std::filesystem::path root;
    std::vector<std::string> paths;
    std::string bundlePath;

    Fixture() {
        root = std::filesystem::temp_directory_path() / ("ws_bench_bundles_" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data" / "AssetBundle");
        std::filesystem::create_directories(root / "save");
        engine::Paths::SetStreamingAssetsPath((root / "data").string());
        engine::Paths::SetPersistentDataPath((root / "save").string());
        engine::PrefStore::ResetShared();
        std::vector<engine::BundleFile::Input> inputs;
        game::BundleInfo info;
        info.BundleName = "bench.bundle";
        for (int i = 0; i < kAssets; ++i) {
            std::string p = "Local/Bench/asset" + std::to_string(i) + ".bytes";
            paths.push_back(p);
            inputs.push_back({p, engine::AssetKind::Bytes, std::string(512, static_cast<char>('a' + i % 26)), ""});
            info.Addressables.push_back(p);
        }
        std::string bytes = engine::BundleFile::Write({}, inputs);
        info.Size = static_cast<int32_t>(bytes.size());
        bundlePath = (root / "data" / "AssetBundle" / "bench.bundle").string();
        engine::Files::WriteAll(bundlePath, bytes);
        game::BundleManifest m;
        m.BundleVersion = "0.1.0";
        m.BundleCode = 1;
        m.MinAppVersion = "0.1.0";
        m.BundleInfos.push_back(info);
        engine::Files::WriteAll((root / "data" / "AssetBundle" / "manifest.json").string(), m.ToText());
    }
    ~Fixture() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

Fixture& Shared() {
    static Fixture f;
    return f;
}

// Baseline: the bundle file read whole into memory, once per iteration.
void BM_ReadBundleFile(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        auto bytes = engine::Files::ReadAll(f.bundlePath);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ReadBundleFile);

// Open the bundle (once per iteration, as a first load does), load all 100 assets, release them.
void BM_Load100AssetsFromOneBundle(benchmark::State& state) {
    Fixture& f = Shared();
    game::BundleDataManager dm;
    game::BundleSettings settings;
    dm.SetBundleSettings(settings);
    dm.InitPaths(game::EBundleRuntimeEnv::Release);
    dm.ReadStreamingManifest();
    dm.ReadPersistentManifest();
    dm.InitBundleInfo();
    game::BundleLoader loader(&dm);
    for (auto _ : state) {
        for (const auto& p : f.paths) benchmark::DoNotOptimize(loader.LoadAsset(p));
        for (const auto& p : f.paths) loader.Unload(p, true);
    }
    state.SetItemsProcessed(state.iterations() * kAssets);
}
BENCHMARK(BM_Load100AssetsFromOneBundle);

}  // namespace
