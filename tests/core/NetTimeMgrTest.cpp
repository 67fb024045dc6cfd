/*
 * Tests how NetTimeMgr learns the time from SNTP and HTTP servers, keeps it running on the
 * real-time clock and announces the seconds. The fixture replaces both clocks with manual ones and
 * empties the server lists, so tests choose their own loopback servers or hand in a time directly.
 * For the network paths a query starts with Init or RefreshNetTime, and its answer counts only
 * once the main thread has processed it. The packet and date parsers are also checked on their
 * own, and a last test covers NetworkMgr's view of reachability.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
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

// What a stand-in server does wrong in one reply.
enum class Flaw { None, ClientMode, KissOfDeath, Unsynchronised, WrongOrigin };

// A server's reply to `request` with the given transmit time, made wrong in one way when asked.
std::string SntpReply(const std::string& request, uint32_t seconds, uint32_t fraction, Flaw flaw = Flaw::None) {
    std::string reply(48, '\0');
    // The first byte packs leap indicator, version and mode. 0x1C is version 3 in server mode;
    // 0x1B is the client mode of a request, and 0xDC sets both leap bits, which means the clock is
    // not synchronised.
    reply[0] = flaw == Flaw::ClientMode ? 0x1B : flaw == Flaw::Unsynchronised ? static_cast<char>(0xDC) : 0x1C;
    // The second byte is the stratum. Zero marks a kiss-of-death packet, 2 an ordinary server.
    reply[1] = flaw == Flaw::KissOfDeath ? 0 : 2;
    reply.replace(24, 8, request.substr(40, 8));  // the origin: our transmit time
    // Flips one bit in the last origin byte. It has to follow the copy above, which would
    // overwrite it.
    if (flaw == Flaw::WrongOrigin) reply[31] = static_cast<char>(reply[31] ^ 1);
    // The protocol sends its numbers in network byte order.
    uint32_t s = htonl(seconds), f = htonl(fraction);
    std::memcpy(&reply[40], &s, 4);
    std::memcpy(&reply[44], &f, 4);
    return reply;
}

// An SNTP stand-in on a loopback port: answers each request with the next prepared transmit time.
class UdpTimeResponder {
public:
    struct Answer {
        uint32_t seconds, fraction;
        Flaw flaw = Flaw::None;
    };
    // Binds to port 0, so the system picks a free port, then reads the number back for the tests.
    // The thread starts last because it uses the socket, whose address and time-out must be set by
    // then.
    explicit UdpTimeResponder(std::vector<Answer> answers, bool silent = false)
        : _answers(std::move(answers)), _silent(silent) {
        _fd = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        socklen_t len = sizeof(addr);
        getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
        // 200 ms. Without a time-out recvfrom could block for good, and the destructor's join
        // would never return.
        timeval tv{0, 200000};
        setsockopt(_fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
        _thread = std::thread([this] { Serve(); });
    }
    // The order matters: stop the loop, wait for the thread, and only then close the socket it was
    // reading from. The wait can last about one receive time-out.
    ~UdpTimeResponder() {
        _stop = true;
        _thread.join();
        close(_fd);
    }
    uint16_t port = 0;
    // Raised on the server thread and read by the test, hence atomic.
    std::atomic<int> requests{0};

private:
    void Serve() {
        // Bounded: at most as many answers as prepared, and only until stopped.
        size_t next = 0;
        while (!_stop && (_silent || next < _answers.size())) {
            char buf[128];
            sockaddr_in from{};
            socklen_t fl = sizeof(from);
            ssize_t n = recvfrom(_fd, buf, sizeof(buf), 0, reinterpret_cast<sockaddr*>(&from), &fl);
            // A receive time-out returns -1 and lands here too, which leads back to the stop
            // check. Only 48-byte packets with a client header count as requests.
            if (n != 48 || buf[0] != 0x1B) continue;
            // Counted before the reply goes out, so a client that has its answer is already in the
            // count.
            ++requests;
            if (_silent) continue;  // a server that never answers
            // Answers are handed out in order of arrival, whichever host entry a request was sent
            // for.
            const Answer& a = _answers[next++];
            std::string reply = SntpReply(std::string(buf, 48), a.seconds, a.fraction, a.flaw);
            sendto(_fd, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), fl);
        }
    }
    int _fd = -1;
    std::vector<Answer> _answers;
    bool _silent = false;
    std::atomic<bool> _stop{false};
    std::thread _thread;
};

// Seconds since 1900 of a UTC date-time.
uint32_t NtpSeconds(DateTime utc) {
    // The 32-bit count that SNTP carries reaches into early 2036, so the 2026 dates used here fit.
    return static_cast<uint32_t>((utc - DateTime::FromParts(1900, 1, 1)).TotalSeconds());
}

// Both manual clocks are declared before the object that receives pointers to them, so they
// outlive it. Time stands still unless a test moves it, which is why the tests can compare exact
// times.
struct NetTimeFixture : ::testing::Test {
    engine::ManualDeviceClock device{DateTime::FromParts(2026, 5, 5, 8, 0, 0)};
    engine::ManualRealClock real;
    engine::ScopedClocks clocks{&device, &real};
    std::unique_ptr<NetTimeMgr> mgr;
    void SetUp() override {
        Messager::Reset();
        engine::Clock::SetUtcOffset({});
        mgr = NetTimeMgr::Create();
        // With both source lists empty, Init asks no outside server. Tests that want an answer put
        // loopback addresses here.
        mgr->UrlNtp.clear();
        mgr->SetHttpsUrls({});
    }
    void TearDown() override {
        // Destroyed here, while the manual clocks are still in place.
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
    // The device clock jumps back 27 years, yet the result is the answer plus 130 - 100 = 30
    // seconds. Only GetNow follows the jump.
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
    // The middle value is one second short of 2023, and the last is a default-built date.
    for (DateTime t : {DateTime::FromParts(1900, 1, 1), DateTime::FromParts(2022, 12, 31, 23, 59, 59), DateTime()}) {
        mgr->SetNetTime("test", t);
        EXPECT_FALSE(mgr->NetTimeIsCorrect()) << t.ToIsoString();
    }
    const std::string req = NetTimeMgr::SntpRequest(1);
    // The parser passes 1900 through as a valid reading; refusing it is left to SetNetTime.
    EXPECT_EQ(NetTimeMgr::ParseSntpReply(SntpReply(req, 0, 0), req), DateTime::FromParts(1900, 1, 1));
    EXPECT_FALSE(NetTimeMgr::ParseSntpReply(std::string(48, '\0'), req));  // no server sent that
}

TEST(NetTimeMgrFormats, SntpAndHttpDateParsing) {
    EXPECT_EQ(NetTimeMgr::SwapEndianness(0x11223344u), 0x44332211u);
    // Each byte of the number differs, so a wrong byte order in the last eight bytes would show.
    std::string req = NetTimeMgr::SntpRequest(0x0102030405060708ull);
    ASSERT_EQ(req.size(), 48u);
    EXPECT_EQ(req[0], 0x1B);
    EXPECT_EQ(req.substr(1, 39), std::string(39, '\0'));
    EXPECT_EQ(req.substr(40), "\x01\x02\x03\x04\x05\x06\x07\x08");
    DateTime when = DateTime::FromParts(2026, 12, 26, 10, 0, 0);
    const uint32_t half = 0x80000000u;  // half a second
    // The fraction counts in units of 1/2^32 second, so 0x80000000 becomes 500 ms.
    EXPECT_EQ(NetTimeMgr::ParseSntpReply(SntpReply(req, NtpSeconds(when), half), req), when.AddMilliseconds(500));
    // One byte short of a full packet.
    EXPECT_FALSE(NetTimeMgr::ParseSntpReply(SntpReply(req, NtpSeconds(when), half).substr(0, 47), req));
    // A reply is believed only from a synchronised server answering this very request.
    for (Flaw flaw : {Flaw::ClientMode, Flaw::KissOfDeath, Flaw::Unsynchronised, Flaw::WrongOrigin})
        EXPECT_FALSE(NetTimeMgr::ParseSntpReply(SntpReply(req, NtpSeconds(when), half, flaw), req))
            << static_cast<int>(flaw);
    // The reply is sound but answers another request: the two numbers differ only in their last
    // byte, 08 against 09.
    EXPECT_FALSE(NetTimeMgr::ParseSntpReply(SntpReply(req, NtpSeconds(when), half),
                                            NetTimeMgr::SntpRequest(0x0102030405060709ull)));

    // The refused texts each break one thing: the zone name, the day of the month, the month name,
    // the hour, an empty text, and the older date form with dashes.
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
    // The second host answers 0 (1900), the fourth is not synchronised: both ignored.
    UdpTimeResponder udp({{NtpSeconds(first), 0},
                          {0, 0},
                          {NtpSeconds(second), 0},
                          {NtpSeconds(second.AddDays(9)), 0, Flaw::Unsynchronised}});
    // The same address four times, one query for each prepared answer.
    mgr->UrlNtp = {"127.0.0.1", "127.0.0.1", "127.0.0.1", "127.0.0.1"};
    mgr->NtpPort = udp.port;
    real.Set(50);
    mgr->Init();
    // Gives up after 3000 short sleeps, so a stuck query fails the test instead of hanging it.
    for (int i = 0; i < 3000 && mgr->SntpBusy(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_FALSE(mgr->SntpBusy());
    EXPECT_EQ(udp.requests.load(), 4);
    EXPECT_FALSE(mgr->NetTimeIsCorrect()) << "answers are applied on the main thread, in Update";
    mgr->Update();
    ASSERT_TRUE(mgr->NetTimeIsCorrect());
    real.Set(60);
    // Ten seconds of real time have passed since 50. The result also tells the answers apart: the
    // first would give 10:00:10, and the unsynchronised one a date nine days later.
    EXPECT_EQ(mgr->GetNetTime(), second.AddSeconds(10));
}

TEST_F(NetTimeFixture, ANewBatchDoesNotPileOnQueriesStillInFlight) {
    // Neither source answers; batches come much faster than their time-outs, as in a headless run.
    UdpTimeResponder udp({}, /*silent=*/true);
    ::test::LoopbackHttp http(32);
    http.server.Get("/hang", [&](const httplib::Request&, httplib::Response& res) {
        // Far longer than the ten batches below, which take about 200 ms, so the request is still
        // open when the counts are checked.
        http.Hold(std::chrono::milliseconds(4000));
        res.status = 204;
    });
    http.Start();
    mgr->UrlNtp = {"127.0.0.1"};
    mgr->NtpPort = udp.port;
    mgr->SetHttpsUrls({http.Url("/hang")});
    mgr->Init();
    for (int batch = 0; batch < 10; ++batch) {
        engine::Http::Poll();
        mgr->RefreshNetTime();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // One batch from Init and ten from the loop. The batch number goes up even when a source is
    // passed over because its earlier query is unfinished, so each source has seen one request.
    EXPECT_EQ(mgr->BatchCount(), 11);
    EXPECT_EQ(mgr->SntpJobsRunning(), 1);
    EXPECT_EQ(udp.requests.load(), 1);
    EXPECT_EQ(http.Count("/hang"), 1u);
    mgr->Release();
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
    // The first address answers with a date that can't be parsed, which must neither set the time
    // nor keep the second answer from doing so.
    mgr->SetHttpsUrls({http.Url("/bad"), http.Url("/generate_204")});
    // One hour ahead of UTC, so the header's 10:00 GMT has to come out as 11:00. The real clock
    // isn't moved after Init, so no elapsed time is added.
    engine::Clock::SetUtcOffset(engine::TimeSpan::FromSeconds(3600));
    real.Set(10);
    mgr->Init();
    ASSERT_TRUE(::test::PollUntil([&] { return mgr->NetTimeIsCorrect(); }));
    EXPECT_EQ(mgr->GetNetTime(), DateTime::FromParts(2026, 12, 26, 11, 0, 0)) << "converted to local time";
    EXPECT_FALSE(sawCredentials.load());
    EXPECT_EQ(http.Count("/bad"), 1u);
    // The offset is global and would carry over into tests that don't use this fixture.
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
    // The manager is driven here through the OnUpdate message, not by calling Update. The player's
    // frame comes first and supplies the step length.
    auto frame = [&](float dt) {
        player.RunFrame(dt);
        Messager::Dispatch(MessageCmd::OnUpdate);
    };
    for (int i = 0; i < 59; ++i) frame(1.0f);
    EXPECT_EQ(mgr->BatchCount(), 1);
    EXPECT_EQ(seconds, 0) << "no message while no network time is known";
    // The sixtieth second brings the second batch; Init made the first.
    frame(1.0f);
    EXPECT_EQ(mgr->BatchCount(), 2);
    mgr->SetNetTime("test", DateTime::FromParts(2026, 1, 1));
    frame(0.1f);
    frame(0.1f);
    EXPECT_EQ(seconds, 2) << "the accumulator starts at 2: the first two frames send it";
    frame(0.1f);
    EXPECT_EQ(seconds, 2);
    // Ten frames add one second, so exactly one more message falls due.
    for (int i = 0; i < 10; ++i) frame(0.1f);
    EXPECT_EQ(seconds, 3);
    mgr->Release();
    // More than a second passes, but a released manager sends nothing.
    frame(1.5f);
    EXPECT_EQ(seconds, 3);
    Messager::Remove(MessageCmd::OnNetTimeSecondUpdate, &counter, &Counter::Tick);
}

// Unlike SetNetTime, where a later answer replaces the earlier one, a second server time is
// ignored.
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
    // Reachability is global, so the test leaves it on a connected state for those that follow.
    engine::Reachability::Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
}
