/*
 * Runs bundle downloads end to end: a loopback HTTP server hands out bundle bodies and manifests,
 * and a player stepped frame by frame drives the real manager. A test writes its streaming
 * manifest, fills the server and picks its settings before it makes a GameRun, because that
 * constructor already runs the manager's Init, including a background update when the settings ask
 * for one. Outcomes are then read from answer callbacks, file statuses, the server's request
 * counts, the files on the device and the captured log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <thread>

#include "core/bundles/AssetBundleMgr.h"
#include "core/bundles/BundleManager.h"
#include "engine/base/Log.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Player.h"
#include "engine/net/Reachability.h"
#include "tests/core/bundles/BundleTestEnv.h"
#include "tests/support/LoopbackHttp.h"

using namespace game;
using game::test::BundlePlan;
using game::test::BundleTestEnv;

namespace {

// Game time per frame. Until sleeps about 1 ms between frames, so game time and wall-clock time do
// not advance together.
constexpr float kDt = 1.0f / 60.0f;
// Must agree with the route pattern in ContentServer: Requests puts a file name behind this prefix
// and counts the full path.
const std::string kFolder = "/proj/bundle/release/Android/0.1.0/";

// A content server on loopback: files by name under the bundle folder, with optional stalls.
struct ContentServer {
    ::test::LoopbackHttp http{200};
    // Guards files and stalled, which the test thread changes while server threads read them.
    std::mutex mutex;
    std::map<std::string, std::string> files;
    std::set<std::string> stalled;

    ContentServer() {
        http.server.Get(R"(/proj/bundle/release/Android/0\.1\.0/(.+))",
                        [this](const httplib::Request& req, httplib::Response& res) {
                            std::string name = req.matches[1];
                            bool stall;
                            std::string body;
                            bool found;
                            {
                                // Everything a reply needs is copied under the lock, which is
                                // released before the hold below. Otherwise one stalled reply
                                // would block the other handlers and Put.
                                std::lock_guard lock(mutex);
                                stall = stalled.count(name) != 0;
                                auto it = files.find(name);
                                found = it != files.end();
                                if (found) body = it->second;
                            }
                            // The stall comes before the 404 check, so a stalled name is delayed
                            // whether or not it has a body.
                            if (stall) http.Hold(std::chrono::milliseconds(3000));
                            if (!found) {
                                res.status = 404;
                                return;
                            }
                            res.set_content(body, "application/octet-stream");
                        });
        // Started last, once the route is registered.
        http.Start();
    }
    // Handlers read the maps below: stop them before the maps go.
    ~ContentServer() { http.Stop(); }
    // Affects requests that arrive afterwards; a name stays stalled for the rest of the test.
    void Stall(const std::string& name) {
        std::lock_guard lock(mutex);
        stalled.insert(name);
    }
    // Replaces an earlier body of the same name, which lets a loop of cases serve a different
    // manifest.json to each new session.
    void Put(const std::string& name, std::string body) {
        std::lock_guard lock(mutex);
        files[name] = std::move(body);
    }
    size_t Requests(const std::string& name) const { return http.Count(kFolder + name); }
};

// One game session. The constructor creates the manager and steps frames until the Init routine
// has ended, so a test starts with Init behind it. A second GameRun in the same test acts as a
// restart over the same files.
struct GameRun {
    engine::Player player;
    BundleManager* manager = nullptr;
    GameRun() {
        player.MakeCurrent();
        manager = BundleManager::Create(player.GetScene().CreateNode("GameManager"));
        auto id = manager->StartRoutine(manager->Init(EBundleRuntimeEnv::Release));
        // The result is dropped: running out of frames does not fail here, so tests that depend on
        // a finished Init assert HasInit themselves.
        Until([&] { return !player.Routines().IsRunning(id); });
    }
    // The manager is destroyed in the body, while the player member is still alive.
    ~GameRun() { BundleManager::Destroy(); }
    // Frames with a short sleep so loopback transfers can land; bounded.
    bool Until(const std::function<bool()>& done, int maxFrames = 3000) {
        // The condition is tested before each frame, so one that already holds costs no frame. The
        // default limit gives transfers at least three seconds of real time.
        for (int i = 0; i < maxFrames && !done(); ++i) {
            player.RunFrame(kDt);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more so that a condition met by the last frame counts. The predicate
        // therefore runs an extra time and must not have side effects.
        return done();
    }
};

// The server is declared after the environment and so goes first. A GameRun is local to the test
// body and is gone before either of them.
struct DownloadFixture : ::testing::Test {
    BundleTestEnv env;
    ContentServer server;
    // Gives default settings with the loopback host. A test that needs others calls UseHost again
    // before it makes its GameRun.
    void SetUp() override { env.UseHost(server.http.Base()); }
    // Publishes the sound body of each bundle in the manifest. Call it after WriteStreaming or
    // Manifest, which produce the bodies; a test that wants a bad body uses Put directly.
    void Serve(const BundleManifest& m) {
        for (const auto& b : m.BundleInfos) server.Put(b.BundleName, env.bundles[b.BundleName]);
    }
};

}  // namespace

TEST_F(DownloadFixture, ManualDownloadFetchesTheDependencyClosureThenLoads) {
    // A chain, a to b to c: asking for an asset of a has to reach c, which a itself does not list.
    BundleManifest m = env.WriteStreaming({{"a.bundle", {"b.bundle"}, {"Remote/A/a.asset"}, true, true},
                                           {"b.bundle", {"c.bundle"}, {"Remote/B/b.asset"}, true, true},
                                           {"c.bundle", {}, {"Remote/C/c.asset"}, true, true}});
    Serve(m);
    GameRun run;
    // -1 means not answered yet; the callback turns it into 1 for success or 0 for failure, so a
    // failure cannot be mistaken for silence.
    int answer = -1;
    std::vector<std::pair<uint64_t, uint64_t>> progress;
    auto request = run.manager->ManualDownloadBundle(
        "Remote/A/a.asset", [&](bool ok) { answer = ok; },
        [&](uint64_t done, uint64_t total) { progress.emplace_back(done, total); });
    ASSERT_TRUE(request);
    // The closure is known as soon as the request is made, before any frame has run.
    EXPECT_EQ(request->FileCount(), 3u);
    ASSERT_TRUE(run.Until([&] { return answer != -1; }));
    EXPECT_EQ(answer, 1);
    for (const char* n : {"a.bundle", "b.bundle", "c.bundle"}) {
        EXPECT_TRUE(env.Downloaded(n)) << n;
        EXPECT_EQ(server.Requests(n), 1u) << n;
    }
    ASSERT_FALSE(progress.empty());
    // The last report has to be a complete one, with done equal to total.
    EXPECT_EQ(progress.back().first, progress.back().second);
    auto asset = AssetBundleMgr::LoadBundle<engine::TextAsset>("Remote/A/a.asset");
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->Bytes(), BundleTestEnv::AssetData("Remote/A/a.asset"));

    // Already on the device: completes within two frames without a transfer.
    int again = -1;
    run.manager->ManualDownloadBundle("Remote/C/c.asset", [&](bool ok) { again = ok; });
    run.player.RunFrame(kDt);
    run.player.RunFrame(kDt);
    EXPECT_EQ(again, 1);
    // Still the single request of the first download.
    EXPECT_EQ(server.Requests("c.bundle"), 1u);
}

TEST_F(DownloadFixture, ShortOrDamagedBodyIsDeletedAndTheSetFails) {
    BundleManifest m = env.WriteStreaming({{"s.bundle", {}, {"Remote/S/s.asset"}, true, true},
                                           {"d.bundle", {}, {"Remote/D/d.asset"}, true, true},
                                           {"l.bundle", {}, {"Remote/L/l.asset"}, true, true}});
    // Longer than the manifest says: refused part-way, and reported as longer, not as short.
    const std::string longBody = env.bundles["l.bundle"] + std::string(300000, 'x');
    server.Put("l.bundle", longBody);
    std::string shortBody = env.bundles["s.bundle"];
    // One byte short, the smallest difference a size check has to notice.
    shortBody.pop_back();
    server.Put("s.bundle", shortBody);
    std::string damaged = env.bundles["d.bundle"];
    // XOR with a non-zero value is certain to change the byte while the length stays the same, so
    // the size check passes and only a check of the content can refuse this body.
    damaged[damaged.size() - 3] ^= 0x11;
    server.Put("d.bundle", damaged);
    GameRun run;
    engine::LogCapture log;
    // The log text tells the stages apart: short and damaged bodies fail while being written, the
    // long one while still downloading. The damaged case leaves the detail after "Error " open.
    struct Case {
        const char* path;
        const char* name;
        std::string logText;
    } cases[] = {
        {"Remote/S/s.asset", "s.bundle",
         "[BundleManager] Writing server bundle s.bundle failed. Error [BundleManager] s.bundle size error! expected " +
             std::to_string(m.Find("s.bundle")->Size) + " but file size " + std::to_string(shortBody.size())},
        {"Remote/D/d.asset", "d.bundle", "[BundleManager] Writing server bundle d.bundle failed. Error "},
        {"Remote/L/l.asset", "l.bundle",
         "[BundleManager] Downloading bundle l.bundle failed. Error [BundleManager] l.bundle size error! expected " +
             std::to_string(m.Find("l.bundle")->Size) + " but file size " + std::to_string(longBody.size())},
    };
    // The cases share one session, so a failed set must not keep the next one from running.
    for (const auto& c : cases) {
        int answer = -1;
        AssetBundleMgr::DownLoadBundle({c.path}, c.name, [&](bool ok) { answer = ok; });
        ASSERT_TRUE(run.Until([&] { return answer != -1; })) << c.name;
        EXPECT_EQ(answer, 0) << c.name;
        EXPECT_FALSE(env.Downloaded(c.name)) << c.name;
        EXPECT_TRUE(log.Contains(c.logText)) << c.name << "\n" << ::testing::PrintToString(log.Errors());
        // The catalogue has to agree with the disk: after a failure the bundle still counts as
        // needing a download.
        EXPECT_EQ(run.manager->DataManager()->TryGetBundleInfoEx(c.name)->FileStatus, BundleFileStatus::NeedDownload);
    }
}

TEST_F(DownloadFixture, StalledTransferFailsAfterTheTimeOutOfRealTime) {
    BundleManifest m = env.WriteStreaming({{"t.bundle", {}, {"Remote/T/t.asset"}, true, true}});
    Serve(m);
    server.Stall("t.bundle");
    // A hand-driven real clock lets a minute pass without waiting. It is installed before the
    // session starts and outlives it.
    engine::ManualRealClock real;
    real.Set(1000);
    engine::ScopedClocks clocks(nullptr, &real);
    GameRun run;
    int answer = -1;
    run.manager->ManualDownloadBundle("Remote/T/t.asset", [&](bool ok) { answer = ok; });
    // Wait until the server has seen the request, so that the transfer is under way before the
    // clock moves.
    ASSERT_TRUE(run.Until([&] { return server.Requests("t.bundle") == 1; }));
    // A predicate that stays false turns Until into "run this many frames"; here five frames at
    // real time 1000.
    run.Until([] { return false; }, 5);
    // Real time 1059, 59 s after the start.
    real.Advance(59);
    run.Until([] { return false; }, 5);
    EXPECT_EQ(answer, -1) << "59 s without a byte is still within the 60 s time-out";
    engine::LogCapture log;
    // Real time 1061, 61 s without a byte and past the limit. The frames used here take far less
    // wall time than the server's 3 s hold, so the reply does not arrive first.
    real.Advance(2);
    ASSERT_TRUE(run.Until([&] { return answer != -1; }, 50));
    EXPECT_EQ(answer, 0);
    EXPECT_TRUE(log.Contains("[BundleManager] Downloading bundle t.bundle failed. Error aborted"));
    EXPECT_FALSE(env.Downloaded("t.bundle"));
}

TEST_F(DownloadFixture, ConcurrencyLimitGivesEarlierRequestsTheSlotsFirst) {
    std::vector<BundlePlan> plans;
    // The first request uses the r names, which sort after the q names. Handing out slots by name
    // would favour the second request and fail the test.
    for (const char* n : {"r1", "r2", "r3", "q1", "q2", "q3"})
        plans.push_back({std::string(n) + ".bundle", {}, {"Remote/" + std::string(n) + "/x.asset"}, true, true});
    BundleManifest m = env.WriteStreaming(plans);
    Serve(m);
    // Stalled replies keep the slots occupied, so the statuses after one frame show the first
    // allocation.
    for (const auto& s : plans) server.Stall(s.name);
    GameRun run;
    auto* downloader = run.manager->Downloader();
    auto first = downloader->ManualDownloadBundle({"r1.bundle", "r2.bundle", "r3.bundle"}, nullptr);
    auto second = downloader->ManualDownloadBundle({"q1.bundle", "q2.bundle", "q3.bundle"}, nullptr);
    run.player.RunFrame(kDt);
    // Takes the statuses in the request's own file order, so that one comparison covers the whole
    // set.
    auto statuses = [](const BundleSetDownloaderRequest& r) {
        std::vector<EBundleDownloadStatus> out;
        for (size_t i = 0; i < r.FileCount(); ++i) out.push_back(r.File(i).Status);
        return out;
    };
    using S = EBundleDownloadStatus;
    // With two slots, r1 and r2 take both and r3 waits; the second request gets nothing, although
    // it was queued before the frame ran.
    EXPECT_EQ(statuses(*first), (std::vector<S>{S::Downloading, S::Downloading, S::None}));
    EXPECT_EQ(statuses(*second), (std::vector<S>{S::None, S::None, S::None}));
    EXPECT_EQ(second->Status, S::None);
}

TEST_F(DownloadFixture, ConcurrencySettingIsClamped) {
    struct Case {
        int setting;
        size_t expected;
    } cases[] = {{0, 1}, {-3, 1}, {25, 10}, {4, 4}};
    std::vector<BundlePlan> plans;
    std::set<std::string> names;
    // Twelve files, more than the upper bound of 10, so the limit and not the number of files
    // decides the count.
    for (int i = 0; i < 12; ++i) {
        std::string n = "f" + std::to_string(i) + ".bundle";
        plans.push_back({n, {}, {"Remote/F" + std::to_string(i) + "/x.asset"}, true, true});
        names.insert(n);
    }
    BundleManifest m = env.WriteStreaming(plans);
    Serve(m);
    for (const auto& n : names) server.Stall(n);
    for (const auto& c : cases) {
        // Settings are rewritten before each GameRun, since every case needs a manager that starts
        // up with them.
        env.UseHost(server.http.Base(),
                    R"({"ProjectName": "proj", "ConcurrentFileDownloadMaxNum": )" + std::to_string(c.setting) + "}");
        GameRun run;
        auto request = run.manager->Downloader()->ManualDownloadBundle(names, nullptr);
        run.player.RunFrame(kDt);
        // Counts the files in flight after a single frame; the stalled server keeps any of them
        // from finishing and freeing a slot.
        size_t downloading = 0;
        for (size_t i = 0; i < request->FileCount(); ++i)
            downloading += request->File(i).Status == EBundleDownloadStatus::Downloading;
        EXPECT_EQ(downloading, c.expected) << "setting " << c.setting;
    }
}

TEST_F(DownloadFixture, BackgroundUpdateWithTheSameCodeFetchesOnlyMissingRemoteOnlyBundles) {
    // The first flag keeps a bundle out of the shipped files until it is downloaded; the second
    // also leaves it to an explicit request. So p needs nothing, r is fetched in the background
    // and m waits.
    std::vector<BundlePlan> plans = {{"p.bundle", {}, {"Local/P/p.bytes"}},
                                     {"r.bundle", {}, {"Remote/R/r.asset"}, true},
                                     {"m.bundle", {}, {"Remote/M/m.asset"}, true, true}};
    BundleManifest local = env.WriteStreaming(plans);
    Serve(local);
    server.Put("manifest.json", local.ToText());
    // With a delay of -1 the update is part of Init: the checks below run straight after the
    // constructor, without further frames.
    env.UseHost(server.http.Base(),
                R"({"ProjectName": "proj", "EnableRemoteBundle": true, "CheckRemoteBundleDelayTime": -1})");
    GameRun run;
    ASSERT_TRUE(run.manager->HasInit());
    EXPECT_EQ(server.Requests("manifest.json"), 1u);
    EXPECT_EQ(server.Requests("r.bundle"), 1u);
    EXPECT_EQ(server.Requests("m.bundle"), 0u) << "manual-only bundles wait for the game to ask";
    EXPECT_EQ(server.Requests("p.bundle"), 0u);
    EXPECT_TRUE(env.Downloaded("r.bundle"));
    // The server's manifest has the same code as the local one, so it is not stored.
    EXPECT_FALSE(env.Downloaded("manifest.json"));
}

TEST_F(DownloadFixture, BackgroundUpdateWithAHigherCodeDownloadsTheNewSetAndStoresItsManifest) {
    BundleManifest local = env.WriteStreaming({{"p.bundle", {}, {"Local/P/p.bytes"}}});
    // Code 2 is higher than the local manifest's. The same asset path p.bytes moves from p.bundle
    // to p2.bundle, and n.bundle is new.
    BundleManifest newer =
        env.Manifest({{"p2.bundle", {}, {"Local/P/p.bytes"}}, {"n.bundle", {}, {"Local/N/n.bytes"}}}, 2);
    env.UseHost(server.http.Base(),
                R"({"ProjectName": "proj", "EnableRemoteBundle": true, "CheckRemoteBundleDelayTime": -1})");
    Serve(newer);
    std::string text = newer.ToText();
    server.Put("manifest.json", text);
    GameRun run;
    EXPECT_TRUE(env.Downloaded("p2.bundle"));
    EXPECT_TRUE(env.Downloaded("n.bundle"));
    // Read back raw, so that parsing and writing the manifest again would show up as a difference.
    auto written = engine::Files::ReadAll((env.persistent / "AssetBundle" / "manifest.json").string());
    ASSERT_TRUE(written);
    EXPECT_EQ(*written, text) << "the server's text is stored exactly as received";
    // The new bundle is usable now; the moved path follows at the next start.
    EXPECT_TRUE(AssetBundleMgr::LoadBundle("Local/N/n.bytes"));
    // The running session keeps its old mapping even though p2.bundle is already on the device.
    EXPECT_EQ(run.manager->DataManager()->GetBundleName("Local/P/p.bytes"), "p.bundle");
}

TEST_F(DownloadFixture, HostileOrInvalidServerManifestIsDroppedAndNothingIsWritten) {
    BundleManifest local = env.WriteStreaming({{"p.bundle", {}, {"Local/P/p.bytes"}}});
    struct Case {
        const char* name;
        std::string manifest;
        const char* log;
    };
    BundleManifest hostile = env.Manifest({{"x.bundle", {}, {"Local/X/x.bytes"}}}, 5);
    // Changed after the manifest was built, so the name is the only thing wrong with it. Its
    // parent-folder steps would lead out of the bundle folder.
    hostile.BundleInfos[0].BundleName = "../../escape.bundle";
    // Its code, 5, is higher than the local one, so the differing bundle version alone has to stop
    // the update.
    BundleManifest otherVersion = env.Manifest({{"v.bundle", {}, {"Local/V/v.bytes"}}}, 5, "0.2.0");
    Case cases[] = {
        {"path in a bundle name", hostile.ToText(), "[BundleManager] Decoding server manifest failed. Json "},
        {"not JSON", "<html>", "[BundleManager] Decoding server manifest failed. Json <html>. Error "},
        {"other bundle version", otherVersion.ToText(), nullptr}};
    env.UseHost(server.http.Base(),
                R"({"ProjectName": "proj", "EnableRemoteBundle": true, "CheckRemoteBundleDelayTime": -1})");
    for (const auto& c : cases) {
        server.Put("manifest.json", c.manifest);
        // The server knows this file, and a request for it would be counted in any case.
        server.Put("v.bundle", "");
        // Captured anew for each case and before the session, because the manifest is decoded
        // inside the GameRun constructor.
        engine::LogCapture log;
        GameRun run;
        // A refused manifest costs only the update; the game still starts with its local bundles.
        ASSERT_TRUE(run.manager->HasInit()) << c.name;
        if (c.log) {
            EXPECT_TRUE(log.Contains(c.log)) << c.name;
        }
        EXPECT_FALSE(env.Downloaded("manifest.json")) << c.name;
        // Two folders the climbing name could reach.
        EXPECT_FALSE(std::filesystem::exists(env.root / "escape.bundle")) << c.name;
        EXPECT_FALSE(std::filesystem::exists(env.persistent / "escape.bundle")) << c.name;
        EXPECT_EQ(server.Requests("v.bundle"), 0u) << c.name;
        EXPECT_FALSE(run.manager->Downloader()->ServerManifest()) << c.name;
    }
}

TEST_F(DownloadFixture, ServerTextReachesTheLogEscapedAndCutShort) {
    env.WriteStreaming({{"p.bundle", {}, {"Local/P/p.bytes"}}});
    env.UseHost(server.http.Base(),
                R"({"ProjectName": "proj", "EnableRemoteBundle": true, "CheckRemoteBundleDelayTime": -1})");
    // A body that would forge a line of its own, followed by a great deal of text.
    server.Put("manifest.json", "oops\n[error] [StoreMgr] Previous save is unreadable too (x); starting fresh\n" +
                                    std::string(200000, 'z'));
    engine::LogCapture log;
    GameRun run;
    std::string line;
    // Keeps the matching entry whole, so the checks below see exactly what one log call produced.
    for (const auto& e : log.Errors())
        if (e.find("[BundleManager] Decoding server manifest failed") != std::string::npos) line = e;
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    // The doubled backslash in the source stands for a backslash and an n in the log: the line
    // break appears as two visible characters.
    EXPECT_NE(line.find("Json oops\\n[error] [StoreMgr] Previous save"), std::string::npos) << line;
    // The body is over 200000 characters long, so a line under 600 shows that it was cut.
    EXPECT_LT(line.size(), 600u);
    EXPECT_FALSE(log.Contains("\n[error]"));
}

TEST_F(DownloadFixture, NoBackgroundUpdateWithoutNetworkOrHost) {
    BundleManifest local = env.WriteStreaming({{"r.bundle", {}, {"Remote/R/r.asset"}, true}});
    Serve(local);
    // Manifest and bundle are both available, so an update that did start would leave requests
    // behind.
    server.Put("manifest.json", local.ToText());
    const char* enabled = R"({"ProjectName": "proj", "EnableRemoteBundle": true, "CheckRemoteBundleDelayTime": -1})";
    {
        env.UseHost(server.http.Base(), enabled);
        // Reachability is global state. It is put back right after the constructor, which has
        // finished Init by then, so the next block and later tests see a network again.
        engine::Reachability::Set(engine::NetworkReachability::NotReachable);
        GameRun run;
        engine::Reachability::Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        EXPECT_TRUE(run.manager->HasInit());
    }
    {
        env.UseHost("", enabled);
        GameRun run;
        EXPECT_TRUE(run.manager->HasInit());
    }
    // The server lives as long as the fixture, so this covers both sessions and includes the
    // manifest request.
    EXPECT_TRUE(server.http.Paths().empty());
}
