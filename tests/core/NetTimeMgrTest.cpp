#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "core/Messager.h"
#include "core/NetTimeMgr.h"
#include "core/NetworkMgr.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Player.h"
#include "engine/net/Http.h"
#include "engine/net/Reachability.h"
#include "tests/support/LoopbackHttp.h"

using namespace game;
using engine::DateTime;

namespace {

// An SNTP stand-in on a loopback port: answers each request with the next prepared transmit time.
class UdpTimeResponder {
public:
    explicit UdpTimeResponder(std::vector<std::pair<uint32_t, uint32_t>> answers) : _answers(std::move(answers)) {
        _fd = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        socklen_t len = sizeof(addr);
        getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        timeval tv{0, 200000};
        setsockopt(_fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
        _thread = std::thread([this] { Serve(); });
    }
    ~UdpTimeResponder() {
        _stop = true;
        _thread.join();
        close(_fd);
    }
    uint16_t port = 0;
    std::atomic<int> requests{0};

private:
    void Serve() {
        // Bounded: at most as many answers as prepared, and only until stopped.
        size_t next = 0;
        while (!_stop && next < _answers.size()) {
            char buf[128];
            sockaddr_in from{};
            socklen_t fl = sizeof(from);
            ssize_t n = recvfrom(_fd, buf, sizeof(buf), 0, reinterpret_cast<sockaddr*>(&from), &fl);
            if (n != 48 || buf[0] != 0x1B) continue;
            ++requests;
            std::string reply(48, '\0');
            uint32_t s = htonl(_answers[next].first), f = htonl(_answers[next].second);
            std::memcpy(&reply[40], &s, 4);
            std::memcpy(&reply[44], &f, 4);
            ++next;
            sendto(_fd, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), fl);
        }
    }
    int _fd = -1;
    std::vector<std::pair<uint32_t, uint32_t>> _answers;
    std::atomic<bool> _stop{false};
    std::thread _thread;
};

// Seconds since 1900 of a UTC date-time.
uint32_t NtpSeconds(DateTime utc) { return static_cast<uint32_t>((utc - DateTime::FromParts(1900, 1, 1)).TotalSeconds()); }

struct NetTimeFixture : ::testing::Test {
    engine::ManualDeviceClock device{DateTime::FromParts(2026, 5, 5, 8, 0, 0)};
    engine::ManualRealClock real;
    engine::ScopedClocks clocks{&device, &real};
    std::unique_ptr<NetTimeMgr> mgr;
    void SetUp() override {
        Messager::Reset();
        engine::Clock::SetUtcOffset({});
        mgr = NetTimeMgr::Create();
        mgr->UrlNtp.clear();
        mgr->SetHttpsUrls({});
    }
    void TearDown() override {
        mgr.reset();
        Messager::Reset();
    }
};

}  // namespace

TEST_F(NetTimeFixture, BeforeAnyAnswerNetTimeIsTheDeviceClock) {
    EXPECT_FALSE(mgr->NetTimeIsCorrect());
    EXPECT_EQ(mgr->GetNetTime(), mgr->GetNow());
    device.Advance(3600);
    EXPECT_EQ(mgr->GetNetTime(), DateTime::FromParts(2026, 5, 5, 9, 0, 0));
}

TEST_F(NetTimeFixture, AnswerPlusRealTimeElapsedWhateverTheDeviceClock) {
    real.Set(100);
    mgr->SetNetTime("test", DateTime::FromParts(2026, 5, 5, 10, 0, 0));
    real.Set(130);
    device.Set(DateTime::FromParts(1999, 1, 1));
    EXPECT_TRUE(mgr->NetTimeIsCorrect());
    EXPECT_EQ(mgr->GetNetTime(), DateTime::FromParts(2026, 5, 5, 10, 0, 30));
    EXPECT_EQ(mgr->GetNow(), DateTime::FromParts(1999, 1, 1));
    // A later answer replaces the earlier one.
    mgr->SetNetTime("test", DateTime::FromParts(2026, 5, 5, 12, 0, 0));
    real.Set(131);
    EXPECT_EQ(mgr->GetNetTime(), DateTime::FromParts(2026, 5, 5, 12, 0, 1));
}

TEST_F(NetTimeFixture, AnswersBefore2023AreIgnored) {
    for (DateTime t : {DateTime::FromParts(1900, 1, 1), DateTime::FromParts(2022, 12, 31, 23, 59, 59), DateTime()}) {
        mgr->SetNetTime("test", t);
        EXPECT_FALSE(mgr->NetTimeIsCorrect()) << t.ToIsoString();
    }
    EXPECT_EQ(NetTimeMgr::ParseSntpReply(std::string(48, '\0')), DateTime::FromParts(1900, 1, 1));
}

TEST(NetTimeMgrFormats, SntpAndHttpDateParsing) {
    EXPECT_EQ(NetTimeMgr::SwapEndianness(0x11223344u), 0x44332211u);
    std::string req = NetTimeMgr::SntpRequest();
    ASSERT_EQ(req.size(), 48u);
    EXPECT_EQ(req[0], 0x1B);
    std::string reply(48, '\0');
    DateTime when = DateTime::FromParts(2026, 12, 26, 10, 0, 0);
    uint32_t s = htonl(NtpSeconds(when)), f = htonl(0x80000000u);  // half a second
    std::memcpy(&reply[40], &s, 4);
    std::memcpy(&reply[44], &f, 4);
    EXPECT_EQ(NetTimeMgr::ParseSntpReply(reply), when.AddMilliseconds(500));
    EXPECT_FALSE(NetTimeMgr::ParseSntpReply(reply.substr(0, 47)));

    struct Case {
        const char* text;
        std::optional<DateTime> expected;
    } cases[] = {{"Sat, 26 Dec 2026 10:00:00 GMT", DateTime::FromParts(2026, 12, 26, 10, 0, 0)},
                 {"Sun, 06 Nov 1994 08:49:37 GMT", DateTime::FromParts(1994, 11, 6, 8, 49, 37)},
                 {"Sat, 26 Dec 2026 10:00:00 UTC", std::nullopt},
                 {"Sat, 31 Feb 2026 10:00:00 GMT", std::nullopt},
                 {"Sat, 26 Foo 2026 10:00:00 GMT", std::nullopt},
                 {"Sat, 26 Dec 2026 25:00:00 GMT", std::nullopt},
                 {"", std::nullopt},
                 {"Saturday, 26-Dec-26 10:00:00 GMT", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(NetTimeMgr::ParseHttpDate(c.text), c.expected) << c.text;
}

TEST_F(NetTimeFixture, SntpBatchAsksEveryHostAndTheLastValidAnswerWins) {
    DateTime first = DateTime::FromParts(2026, 12, 26, 10, 0, 0);
    DateTime second = DateTime::FromParts(2026, 12, 26, 11, 0, 0);
    // The middle host answers 0 (1900): ignored.
    UdpTimeResponder udp({{NtpSeconds(first), 0}, {0, 0}, {NtpSeconds(second), 0}});
    mgr->UrlNtp = {"127.0.0.1", "127.0.0.1", "127.0.0.1"};
    mgr->NtpPort = udp.port;
    real.Set(50);
    mgr->Init();
    for (int i = 0; i < 3000 && mgr->SntpBusy(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_FALSE(mgr->SntpBusy());
    EXPECT_EQ(udp.requests.load(), 3);
    EXPECT_FALSE(mgr->NetTimeIsCorrect()) << "answers are applied on the main thread, in Update";
    mgr->Update();
    ASSERT_TRUE(mgr->NetTimeIsCorrect());
    real.Set(60);
    EXPECT_EQ(mgr->GetNetTime(), second.AddSeconds(10));
}

TEST_F(NetTimeFixture, HttpsDateHeaderIsReadWithoutCredentials) {
    ::test::LoopbackHttp http(8);
    std::atomic<bool> sawCredentials{false};
    http.server.Get("/generate_204", [&](const httplib::Request& req, httplib::Response& res) {
        if (req.has_header("Authorization") || req.has_header("Cookie")) sawCredentials = true;
        res.status = 204;
        res.set_header("Date", "Sat, 26 Dec 2026 10:00:00 GMT");
    });
    http.server.Get("/bad", [](const httplib::Request&, httplib::Response& res) {
        res.status = 204;
        res.set_header("Date", "yesterday");
    });
    http.Start();
    mgr->SetHttpsUrls({http.Url("/bad"), http.Url("/generate_204")});
    engine::Clock::SetUtcOffset(engine::TimeSpan::FromSeconds(3600));
    real.Set(10);
    mgr->Init();
    ASSERT_TRUE(::test::PollUntil([&] { return mgr->NetTimeIsCorrect(); }));
    EXPECT_EQ(mgr->GetNetTime(), DateTime::FromParts(2026, 12, 26, 11, 0, 0)) << "converted to local time";
    EXPECT_FALSE(sawCredentials.load());
    EXPECT_EQ(http.Count("/bad"), 1u);
    engine::Clock::SetUtcOffset({});
}

TEST_F(NetTimeFixture, UpdateRequeriesEverySixtySecondsAndSendsTheSecondMessage) {
    engine::Player player;
    player.MakeCurrent();
    int seconds = 0;
    struct Counter {
        int* n;
        void Tick() { ++*n; }
    } counter{&seconds};
    Messager::Add(MessageCmd::OnNetTimeSecondUpdate, &counter, &Counter::Tick);
    mgr->Init();
    EXPECT_EQ(mgr->BatchCount(), 1);
    auto frame = [&](float dt) {
        player.RunFrame(dt);
        Messager::Dispatch(MessageCmd::OnUpdate);
    };
    for (int i = 0; i < 59; ++i) frame(1.0f);
    EXPECT_EQ(mgr->BatchCount(), 1);
    EXPECT_EQ(seconds, 0) << "no message while no network time is known";
    frame(1.0f);
    EXPECT_EQ(mgr->BatchCount(), 2);
    mgr->SetNetTime("test", DateTime::FromParts(2026, 1, 1));
    frame(0.1f);
    frame(0.1f);
    EXPECT_EQ(seconds, 2) << "the accumulator starts at 2: the first two frames send it";
    frame(0.1f);
    EXPECT_EQ(seconds, 2);
    for (int i = 0; i < 10; ++i) frame(0.1f);
    EXPECT_EQ(seconds, 3);
    mgr->Release();
    frame(1.5f);
    EXPECT_EQ(seconds, 3);
    Messager::Remove(MessageCmd::OnNetTimeSecondUpdate, &counter, &Counter::Tick);
}

TEST_F(NetTimeFixture, ServerTimeIsTakenOnlyWhileNoneIsKnown) {
    mgr->SetServerTime(DateTime::FromParts(2026, 3, 3));
    EXPECT_EQ(mgr->GetNetTime(), DateTime::FromParts(2026, 3, 3));
    mgr->SetServerTime(DateTime::FromParts(2027, 3, 3));
    EXPECT_EQ(mgr->GetNetTime(), DateTime::FromParts(2026, 3, 3));
}

TEST(NetworkMgr, FlightModeIsNoNetwork) {
    engine::Reachability::Set(engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(NetworkMgr::IsNetworkAvailable());
    engine::Reachability::Set(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(NetworkMgr::IsNetworkAvailable());
    engine::Reachability::Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
}
