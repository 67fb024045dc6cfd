/*
 * Checks the script parser, the command-line options and whole headless runs. The run tests fill a
 * HostOptions, hand it with a HostApp to RunHeadless, and judge the result by the exit code and by
 * what the app recorded. Boot puts a component into the scene and points it at vectors and
 * counters that belong to the app, which lives in the test body and can still be read once the run
 * is over. Scripts reach the host as files under /tmp, removed at the end of the test that wrote
 * them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/host/Host.h"
#include "engine/host/Options.h"
#include "engine/host/Script.h"
#include "engine/io/Files.h"
#include "engine/loop/Clock.h"

using namespace engine;

TEST(Script, ParsesEveryCommand) {
    std::string error;
    auto s = Script::Parse(
        "# a comment\n"
        "frames 10\n"
        "wait 0.5\n"
        "tap 540 960\n"
        "tap @Canvas/Home/Play Button\n"
        "drag 100 200 300 400 0.5\n"
        "drag @A @B\n"
        "key back   # trailing comment\n"
        "pause\nresume\nscreenshot out.png\nquit\n",
        &error);
    ASSERT_TRUE(s) << error;
    using K = ScriptCommand::Kind;
    std::vector<K> kinds;
    for (auto& c : s->commands) kinds.push_back(c.kind);
    EXPECT_EQ(kinds, (std::vector<K>{K::Frames, K::Wait, K::Tap, K::Tap, K::Drag, K::Drag, K::KeyBack, K::Pause,
                                     K::Resume, K::Screenshot, K::Quit}));
    // The comment line at the top yields no command, so index 0 is the frames line and index 3 is
    // the second tap. Its node path loses the @ but keeps the space in "Play Button".
    EXPECT_EQ(s->commands[0].frames, 10);
    EXPECT_EQ(s->commands[3].fromNode, "Canvas/Home/Play Button");
    EXPECT_EQ(s->commands[4].to, Vec2(300, 400));
    EXPECT_DOUBLE_EQ(s->commands[4].seconds, 0.5);
    EXPECT_EQ(s->commands[5].toNode, "B");
    EXPECT_EQ(s->commands[9].file, "out.png");
}

TEST(Script, UnknownOrMalformedLinesNameTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"frames 1\njump 3\n", "script line 2: unknown command"},
        {"frames -1\n", "script line 1"},
        {"wait soon\n", "script line 1"},
        {"\n\ntap 1\n", "script line 3"},
        {"key enter\n", "script line 1"},
        {"pause now\n", "script line 1"},
    };
    for (const auto& [text, fragment] : cases) {
        std::string error;
        EXPECT_FALSE(Script::Parse(text, &error)) << text;
        EXPECT_NE(error.find(fragment), std::string::npos) << error;
    }
}

TEST(Options, ParsesAndRejects) {
    std::string error;
    auto o = HostOptions::Parse({"--headless", "--frames", "600", "--dt", "0.02", "--save-dir", "/tmp/x"}, &error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(*o->frames, 600);
    EXPECT_FLOAT_EQ(o->dt, 0.02f);
    EXPECT_FALSE(o->stats);
    auto stats = HostOptions::Parse({"--headless", "--stats"}, &error);
    ASSERT_TRUE(stats) << error;
    EXPECT_TRUE(stats->stats);
    EXPECT_NE(HostOptions::Usage().find("--stats"), std::string::npos);
    EXPECT_FALSE(HostOptions::Parse({"--frames"}, &error));
    EXPECT_FALSE(HostOptions::Parse({"--frames", "ten"}, &error));
    EXPECT_FALSE(HostOptions::Parse({"--bogus"}, &error));
    // The error string is shared by the calls above; here it must hold the message of the last
    // one, naming the option that was not known.
    EXPECT_NE(error.find("--bogus"), std::string::npos);
}

namespace {

struct Recorder : Component {
    ENGINE_COMPONENT(Recorder)
public:
    // Both pointers must be set before the first frame, because Update and the notices dereference
    // them without a check.
    std::vector<std::string>* events = nullptr;
    unsigned long long* frames = nullptr;
    void Update() override { ++*frames; }
    // The frame count goes into the entry, so "pause@5" shows that five updates ran before the
    // notice.
    void OnApplicationPause(bool paused) override {
        events->push_back((paused ? "pause@" : "resume@") + std::to_string(*frames));
    }
    void OnApplicationQuit() override { events->push_back("quit@" + std::to_string(*frames)); }
};

struct RecordingApp : HostApp {
    std::vector<std::string> events;
    unsigned long long frames = 0;
    DateTime clockAtBoot;
    DateTime clockAtEnd;
    bool sawTap = false;
    void Boot(Player& player) override {
        // Read before the first frame, so that the difference to the value taken in Shutdown
        // covers the whole run.
        clockAtBoot = Clock::Now();
        auto* r = player.GetScene().CreateNode("r")->AddComponent<Recorder>();
        r->events = &events;
        r->frames = &frames;
    }
    void Shutdown(Player&) override { clockAtEnd = Clock::Now(); }
};

std::string WriteScript(const std::string& text) {
    // The running test's name is part of the path, which keeps tests of one run apart. Two calls
    // within one test give the same path.
    std::string path = "/tmp/ws-script-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
    Files::WriteAll(path, text);
    return path;
}

}  // namespace

TEST(Headless, RunsFramesAtAFixedStepThenQuits) {
    RecordingApp app;
    HostOptions o;
    o.headless = true;
    o.frames = 600;
    o.now = "2026-03-01T23:59:00";
    EXPECT_EQ(RunHeadless(o, app), 0);
    EXPECT_EQ(app.frames, 600u);
    EXPECT_EQ(app.events, (std::vector<std::string>{"quit@600"}));
    EXPECT_EQ(app.clockAtBoot, DateTime::FromParts(2026, 3, 1, 23, 59, 0));
    // 600 frames of 1/60 s moved the device clock by ten seconds.
    EXPECT_EQ((app.clockAtEnd - app.clockAtBoot).Ticks / TimeSpan::kTicksPerMillisecond, 10'000);
}

TEST(Headless, ScriptDeliversPauseResumeAndQuit) {
    RecordingApp app;
    HostOptions o;
    o.headless = true;
    // Five frames run before the pause and three after the resume, so quit arrives at 8 and
    // "frames 100" is not reached.
    o.scriptPath = WriteScript("frames 5\npause\nwait 60\nresume\nframes 3\nquit\nframes 100\n");
    o.now = "2026-03-01T23:59:30";
    EXPECT_EQ(RunHeadless(o, app), 0);
    // In the background no frame runs, but the clocks go on: the minute passed midnight.
    EXPECT_EQ(app.events, (std::vector<std::string>{"pause@5", "resume@5", "quit@8"}));
    // 23:59:30 plus the 60 seconds waited is 00:00:30 on the next day, the 2nd.
    EXPECT_EQ(app.clockAtEnd.Day(), 2);
    std::remove(o.scriptPath.c_str());
}

TEST(Headless, AScriptErrorStopsBeforeTheGameStarts) {
    LogCapture log;
    RecordingApp app;
    HostOptions o;
    o.headless = true;
    o.scriptPath = WriteScript("frames 5\nfly away\n");
    // The bad second line rejects the script as a whole: the valid "frames 5" above it does not
    // run either.
    EXPECT_EQ(RunHeadless(o, app), 2);
    EXPECT_EQ(app.frames, 0u);
    EXPECT_TRUE(log.Contains("script line 2: unknown command"));
    std::remove(o.scriptPath.c_str());
}

namespace {
struct Probe : Component {
    ENGINE_COMPONENT(Probe)
public:
    std::vector<PointerEvent>* seen = nullptr;
    void Update() override {
        // Copied in each update, since the input's list holds just the events of the current
        // frame.
        for (auto& e : GetPlayer()->Input().PointerEvents()) seen->push_back(e);
    }
};
struct TapApp : HostApp {
    std::vector<PointerEvent> seen;
    void Boot(Player& p) override { p.GetScene().CreateNode("probe")->AddComponent<Probe>()->seen = &seen; }
};
}  // namespace

TEST(Headless, TapsBecomePointerEventsInScreenPixels) {
    TapApp app;
    HostOptions o;
    o.headless = true;
    o.scriptPath = WriteScript("tap 540 960\ndrag 0 0 100 0 0.05\n");
    EXPECT_EQ(RunHeadless(o, app), 0);
    // Down and Up from the tap, then Down, at least one Move and Up from the drag. The number of
    // moves is left open, so the end of the drag is read from the back.
    ASSERT_GE(app.seen.size(), 5u);
    EXPECT_EQ(app.seen[0].phase, PointerPhase::Down);
    EXPECT_EQ(app.seen[0].position, Vec2(540, 960));
    EXPECT_EQ(app.seen[1].phase, PointerPhase::Up);
    EXPECT_EQ(app.seen.back().phase, PointerPhase::Up);
    EXPECT_EQ(app.seen.back().position, Vec2(100, 0));
    std::remove(o.scriptPath.c_str());
}
