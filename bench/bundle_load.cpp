// Bundles. Loading 100 small assets out of one bundle, against reading that bundle file into memory. And
// the first load of one 8 KB asset through the loader (the bundle opened for it, then closed again, as
// start-up does for the first sound of a page), from a bundle that holds only it and from one of 7 MB,
// against reading the asset's bytes out of the same file: the cost must follow the asset, not the bundle.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/support/Bench.h"
#include "core/D.h"
#include "core/bundles/BundleDataManager.h"
#include "core/bundles/BundleLoader.h"
#include "engine/assets/BundleFile.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/PrefStore.h"

namespace {

constexpr int kAssets = 100;
constexpr size_t kOneAssetBytes = 8 << 10;
constexpr size_t kFillerBytes = 70 << 10;

struct Fixture {
    std::filesystem::path root;
    std::vector<std::string> paths;
    std::string bundlePath;
    // Bundle megabytes -> (file, asset path, data offset).
    struct One {
        std::string file, asset;
        uint64_t offset = 0;
    };
    std::map<int, One> one;

    static engine::BundleFile::Input Filler(const std::string& path, size_t bytes, int seed) {
        std::string data(bytes, '\0');
        for (size_t i = 0; i < bytes; ++i) data[i] = static_cast<char>((i * 131 + size_t(seed) * 7) & 0xFF);
        return {path, engine::AssetKind::Bytes, std::move(data), ""};
    }

    Fixture() {
        root = std::filesystem::temp_directory_path() / ("ws_bench_bundles_" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data" / "AssetBundle");
        std::filesystem::create_directories(root / "save");
        engine::Paths::SetStreamingAssetsPath((root / "data").string());
        engine::Paths::SetPersistentDataPath((root / "save").string());
        engine::PrefStore::ResetShared();
        const std::string dir = (root / "data" / "AssetBundle").string();
        game::BundleManifest m;
        m.BundleVersion = "0.1.0";
        m.BundleCode = 1;
        m.MinAppVersion = "0.1.0";
        {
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
            bundlePath = dir + "/bench.bundle";
            engine::Files::WriteAll(bundlePath, bytes);
            m.BundleInfos.push_back(info);
        }
        for (int megabytes : {0, 7}) {
            std::vector<engine::BundleFile::Input> inputs;
            game::BundleInfo info;
            info.BundleName = "one" + std::to_string(megabytes) + ".bundle";
            const std::string asset = "Local/Bench/One" + std::to_string(megabytes) + "/click.bytes";
            // The asset sits among 70 KB others, as a sound in the sound bundle does.
            const int fillers = megabytes * 1024 * 1024 / int(kFillerBytes);
            for (int i = 0; i < fillers; ++i) {
                if (i == fillers / 2) inputs.push_back(Filler(asset, kOneAssetBytes, 99));
                inputs.push_back(Filler(asset + ".filler" + std::to_string(i), kFillerBytes, i));
            }
            if (fillers == 0) inputs.push_back(Filler(asset, kOneAssetBytes, 99));
            // In path order, as the packer writes its tables.
            std::sort(inputs.begin(), inputs.end(), [](const auto& x, const auto& y) { return x.path < y.path; });
            for (const auto& in : inputs) info.Addressables.push_back(in.path);
            std::string bytes = engine::BundleFile::Write({}, inputs);
            info.Size = static_cast<int32_t>(bytes.size());
            const std::string file = dir + "/" + info.BundleName;
            engine::Files::WriteAll(file, bytes);
            m.BundleInfos.push_back(info);
            auto opened = engine::BundleFile::Open(file);
            one[megabytes] = {file, asset, opened ? opened->Find(asset)->offset : 0};
        }
        engine::Files::WriteAll(dir + "/manifest.json", m.ToText());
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

struct Loader {
    game::BundleDataManager dm;
    game::BundleLoader loader{&dm};
    Loader() {
        game::BundleSettings settings;
        dm.SetBundleSettings(settings);
        dm.InitPaths(game::EBundleRuntimeEnv::Release);
        dm.ReadStreamingManifest();
        dm.ReadPersistentManifest();
        dm.InitBundleInfo();
    }
};

// Baseline: the bundle file read whole into memory, once per iteration.
void BM_ReadBundleFile(benchmark::State& state) {
    Fixture& f = Shared();
    bench::AllocationCounter allocs(state);
    for (auto _ : state) {
        auto bytes = engine::Files::ReadAll(f.bundlePath);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ReadBundleFile);

// Open the bundle (once per iteration, as a first load does), load all 100 assets, release them.
void BM_Load100AssetsFromOneBundle(benchmark::State& state) {
    Fixture& f = Shared();
    Loader l;
    bench::AllocationCounter allocs(state);
    for (auto _ : state) {
        for (const auto& p : f.paths) benchmark::DoNotOptimize(l.loader.LoadAsset(p));
        for (const auto& p : f.paths) l.loader.Unload(p, true);
    }
    state.SetItemsProcessed(state.iterations() * kAssets);
}
BENCHMARK(BM_Load100AssetsFromOneBundle);
WS_BENCH_GOAL("BM_Load100AssetsFromOneBundle", "BM_ReadBundleFile");

// Floor: the asset's bytes read out of the bundle file (open, read at its offset, close).
void BM_ReadAssetBytes(benchmark::State& state) {
    const Fixture::One& one = Shared().one.at(int(state.range(0)));
    std::string buffer(kOneAssetBytes, '\0');
    bench::AllocationCounter allocs(state);
    for (auto _ : state) {
        int fd = ::open(one.file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::pread(fd, buffer.data(), buffer.size(), off_t(one.offset)) != ssize_t(buffer.size()))
            state.SkipWithError("cannot read the asset");
        if (fd >= 0) ::close(fd);
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_ReadAssetBytes)->Arg(0)->Arg(7);

// The first load of the asset through the loader: its bundle opened (its table read, by a loader that has
// not seen it yet), the asset read, the bundle closed.
void BM_FirstLoadOfOneAsset(benchmark::State& state) {
    const Fixture::One& one = Shared().one.at(int(state.range(0)));
    Loader l;
    bench::AllocationCounter allocs(state);
    for (auto _ : state) {
        game::BundleLoader loader{&l.dm};
        auto asset = loader.LoadAsset(one.asset);
        if (!asset) state.SkipWithError("the asset did not load");
        benchmark::DoNotOptimize(asset);
        loader.Unload(one.asset, true);
    }
}
BENCHMARK(BM_FirstLoadOfOneAsset)->Arg(0)->Arg(7)->Unit(benchmark::kMicrosecond);

// The same asset loaded again from its closed bundle by the same loader: the bundle's table is known.
void BM_LoadOfOneAssetAgain(benchmark::State& state) {
    const Fixture::One& one = Shared().one.at(int(state.range(0)));
    Loader l;
    l.loader.LoadAsset(one.asset);
    l.loader.Unload(one.asset, true);
    bench::AllocationCounter allocs(state);
    for (auto _ : state) {
        auto asset = l.loader.LoadAsset(one.asset);
        if (!asset) state.SkipWithError("the asset did not load");
        benchmark::DoNotOptimize(asset);
        l.loader.Unload(one.asset, true);
    }
}
BENCHMARK(BM_LoadOfOneAssetAgain)->Arg(0)->Arg(7)->Unit(benchmark::kMicrosecond);
WS_BENCH_GOAL("BM_FirstLoadOfOneAsset", "BM_ReadAssetBytes", 4.0);

}  // namespace
