/*
 * Checks the HTTP client, the UDP exchange and the network state against servers on the loopback
 * interface, so no outside network is needed. HTTP requests return at once and finish while the
 * client is polled, so the tests poll until a request is done before reading its result. The UDP
 * call blocks instead, so its responder runs on a thread of its own. The network state is static
 * and is set back after use.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/net/Http.h"
#include "engine/net/Reachability.h"
#include "engine/net/Udp.h"
#include "tests/support/LoopbackHttp.h"

using namespace engine;

namespace {

// The routes are all registered before Start, so the server never answers while its table is still
// being filled. Several handlers copy parts of the request into the response, which lets a test
// see what the client really sent.
struct HttpFixture : ::testing::Test {
    test::LoopbackHttp http;
    void SetUp() override {
        http.server.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("Date", "Sat, 26 Dec 2026 10:00:00 GMT");
            res.set_header("X-Echo", req.get_header_value("X-Token"));
            res.set_header("X-Auth-Seen", req.has_header("Authorization") ? "yes" : "no");
            res.set_content("hello world", "text/plain");
        });
        http.server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        http.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        http.server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Holds the answer for 1.5 s, far longer than the 200 ms limit used in the time-out
            // case, and long enough for a transfer to be aborted while it is running.
            http.Hold(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        http.server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(10000, 'x'), "application/octet-stream");
        });
        http.server.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(200000, 'x'), "application/octet-stream");
        });
        http.Start();
    }
};

}  // namespace

TEST_F(HttpFixture, GetSendsHeadersAndReadsBodyAndResponseHeaders) {
    HttpOptions o;
    // Sent as it stands, the line break in X-Bad would begin a further header line. The request
    // must still succeed, and the valid header next to it must arrive.
    o.headers = {{"X-Token", "abc"}, {"X-Bad", "a\r\nInjected: 1"}};
    auto r = Http::Get(http.Url("/hello"), o);
    ASSERT_TRUE(test::PollUntil([&] { return r->IsDone(); }));
    EXPECT_TRUE(r->IsOk()) << r->Error();
    EXPECT_EQ(r->Status(), 200);
    EXPECT_EQ(r->Body(), "hello world");
    // Asked for in lower case although the server sent "Date": header names are matched without
    // regard to case.
    EXPECT_EQ(r->ResponseHeader("date"), "Sat, 26 Dec 2026 10:00:00 GMT");
    EXPECT_EQ(r->ResponseHeader("X-Echo"), "abc");
    EXPECT_EQ(r->ResponseHeader("X-Auth-Seen"), "no");
    EXPECT_EQ(r->DownloadedBytes(), 11u);
}

TEST_F(HttpFixture, PostCarriesBodyAndContentType) {
    auto r = Http::Post(http.Url("/echo"), R"({"words":["a"]})", "application/json");
    ASSERT_TRUE(test::PollUntil([&] { return r->IsDone(); }));
    EXPECT_EQ(r->Body(), R"(application/json|{"words":["a"]})");
}

// Each failure must end in the Failed state with a message, not as a finished request with an odd
// body. A 404 counts as a failure too, although the transfer itself completed.
TEST_F(HttpFixture, FailuresAreReportedNotSucceeded) {
    struct Case {
        const char* name;
        std::string url;
        HttpOptions options;
        // Left empty where the exact wording is not fixed; the test then asks only for some
        // message.
        const char* error;
    };
    HttpOptions timeout;
    timeout.timeoutMs = 200;
    HttpOptions small;
    // The /big route sends 10000 bytes, a hundred times this cap.
    small.maxBodyBytes = 100;
    std::vector<Case> cases = {{"status 404", http.Url("/missing"), {}, "HTTP/1.1 404"},
                               {"time-out", http.Url("/slow"), timeout, ""},
                               {"body over the cap", http.Url("/big"), small, "response too large"},
                               // A request that names no cap gets a small one, not hundreds of megabytes.
                               {"body over the default cap", http.Url("/huge"), {}, "response too large"},
                               {"file scheme refused", "file:///etc/hostname", {}, ""}};
    for (auto& c : cases) {
        auto r = Http::Get(c.url, c.options);
        ASSERT_TRUE(test::PollUntil([&] { return r->IsDone(); })) << c.name;
        EXPECT_FALSE(r->IsOk()) << c.name;
        EXPECT_EQ(r->GetState(), HttpRequest::State::Failed) << c.name;
        if (*c.error) {
            EXPECT_EQ(r->Error(), c.error) << c.name;
        }
        EXPECT_FALSE(r->Error().empty()) << c.name;
    }
}

TEST_F(HttpFixture, AbortEndsARunningTransferAtTheNextPoll) {
    auto r = Http::Get(http.Url("/slow"));
    // Gives the transfer a chance to start, so that the abort meets a running request and not one
    // still waiting.
    Http::Poll();
    bool called = false;
    r->OnDone = [&](HttpRequest& req) { called = req.Error() == "aborted"; };
    // Abort is followed by one more poll, after which the request is done, its callback has run
    // and it no longer counts as active.
    r->Abort();
    Http::Poll();
    EXPECT_TRUE(r->IsDone());
    EXPECT_EQ(r->Error(), "aborted");
    EXPECT_TRUE(called);
    EXPECT_EQ(Http::ActiveCount(), 0u);
}

TEST(Udp, ExchangeWithLoopbackResponderAndTimeOut) {
    // A one-shot responder on a loopback port.
    int fd = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    // The address was bound with port 0, which lets the system choose a free port; getsockname
    // then reports which one it took.
    socklen_t len = sizeof(addr);
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    uint16_t port = ntohs(addr.sin_port);
    // The two-second receive limit guarantees that this thread ends, and that the join below
    // returns, even if the ping never arrives.
    std::thread responder([fd] {
        timeval tv{2, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv));
        char buf[64];
        sockaddr_in from{};
        socklen_t fl = sizeof(from);
        ssize_t n = recvfrom(fd, buf, sizeof(buf), 0, reinterpret_cast<sockaddr*>(&from), &fl);
        if (n > 0) sendto(fd, "pong", 4, 0, reinterpret_cast<sockaddr*>(&from), fl);
    });
    std::string error;
    auto reply = Udp::Exchange("127.0.0.1", port, "ping", 2000, 512, &error);
    // The thread still uses the socket, so it must finish before the descriptor is closed.
    responder.join();
    close(fd);
    ASSERT_TRUE(reply) << error;
    EXPECT_EQ(*reply, "pong");
    // Nobody answers on the same (now closed) port: the receive times out.
    EXPECT_FALSE(Udp::Exchange("127.0.0.1", port, "ping", 100, 512, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Udp::Exchange("", 123, "x", 100));
}

// The setting may be a plain boolean, a word or an object with an online flag. A bare true is read
// as the local network, the same as "wifi".
TEST(Reachability, FromDeviceSettings) {
    struct Case {
        Json value;
        NetworkReachability expected;
    } cases[] = {{false, NetworkReachability::NotReachable},
                 {true, NetworkReachability::ReachableViaLocalAreaNetwork},
                 {"none", NetworkReachability::NotReachable},
                 {"mobile", NetworkReachability::ReachableViaCarrierDataNetwork},
                 {"wifi", NetworkReachability::ReachableViaLocalAreaNetwork},
                 {Json{{"online", false}}, NetworkReachability::NotReachable}};
    for (const auto& c : cases) EXPECT_EQ(Reachability::FromSetting(c.value), c.expected) << c.value.dump();
    Reachability::SetFromDeviceSettings(Json{{"network", "none"}});
    EXPECT_EQ(Reachability::Get(), NetworkReachability::NotReachable);
    // The state is shared by the whole process, so later tests would otherwise find themselves
    // offline.
    Reachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
}
