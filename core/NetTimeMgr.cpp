/*
 * Keeps a clock as a pair of values, an accepted time and the real-seconds reading at which it was
 * accepted, and answers with the first plus the seconds elapsed since. Candidates come from a
 * chain of HTTPS requests, from a detached SNTP thread and from a server message, and all are
 * stored through SetNetTime. The thread does not touch the manager: it writes to a mutex-guarded
 * block held by shared pointer, which Update empties on the frame loop. Init subscribes to the
 * messages and starts the first batch; Release undoes the subscriptions and tells the thread to
 * stop.
 */
#include "core/NetTimeMgr.h"

#include <array>
#include <cstring>
#include <random>
#include <thread>

#include "core/GameSettings.h"
#include "core/MessageCmd.h"
#include "core/Messager.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Time.h"
#include "engine/net/Http.h"
#include "engine/net/Udp.h"

namespace game {

// Shared with the SNTP threads, which outlive neither their answers nor a released manager.
struct NetTimeMgr::Shared {
    // Guards the three fields below, which the main thread and the SNTP thread both use.
    std::mutex mutex;
    // Times in UTC; DrainSntp adds the local offset when it takes them out.
    std::vector<engine::DateTime> answers;
    // StartBatch raises it only from 0, so it is 0 or 1.
    int running = 0;
    // Read by the thread before each host, so after a release it finishes at most the exchange it
    // is in.
    bool released = false;
};

NetTimeMgr::NetTimeMgr() : _shared(std::make_shared<Shared>()) {}

NetTimeMgr::~NetTimeMgr() {
    Release();
    // Inst may already point to a newer manager, which must stay registered.
    if (Inst == this) Inst = nullptr;
}

std::unique_ptr<NetTimeMgr> NetTimeMgr::Create() {
    std::unique_ptr<NetTimeMgr> mgr(new NetTimeMgr());
    // A setting that is not an array gives an empty list; entries that are not strings, or are
    // empty, are dropped.
    auto readList = [](const char* key) {
        std::vector<std::string> out;
        engine::Json v = GameSettings::Get(key);
        if (v.is_array())
            for (const auto& s : v)
                if (s.is_string() && !s.get_ref<const std::string&>().empty()) out.push_back(s.get<std::string>());
        return out;
    };
    mgr->_httpsUrl = readList("NetTimeHttpsUrls");
    mgr->UrlNtp = readList("NetTimeNtpHosts");
    int port = GameSettings::GetInt("NetTimeNtpPort", 123);
    // The range check comes before the narrowing cast: 70000 would otherwise wrap to 4464 instead
    // of falling back to 123.
    mgr->NtpPort = static_cast<uint16_t>(port > 0 && port < 65536 ? port : 123);
    Inst = mgr.get();
    return mgr;
}

void NetTimeMgr::Init() {
    // A repeated Init starts another batch but must not subscribe the same handlers twice.
    if (!_subscribed) {
        Messager::Add(MessageCmd::OnUpdate, this, &NetTimeMgr::Update);
        Messager::Add(MessageCmd::OnServerTimeResp, this, &NetTimeMgr::SetServerTime);
        _subscribed = true;
    }
    _requestTime = 0;
    StartBatch();
}

void NetTimeMgr::Release() {
    if (_subscribed) {
        Messager::Remove(MessageCmd::OnUpdate, this, &NetTimeMgr::Update);
        Messager::Remove(MessageCmd::OnServerTimeResp, this, &NetTimeMgr::SetServerTime);
        _subscribed = false;
    }
    if (_https) {
        // The callback captures this manager and starts the next URL, so it is detached before the
        // abort can trigger it.
        _https->OnDone = nullptr;
        _https->Abort();
        _https.reset();
    }
    std::lock_guard lock(_shared->mutex);
    _shared->released = true;
    _shared->answers.clear();
}

void NetTimeMgr::RefreshNetTime() {
    _requestTime = 0;
    StartBatch();
}

engine::DateTime NetTimeMgr::GetNow() const {
    return engine::Clock::Now();
}

engine::DateTime NetTimeMgr::GetNetTime() const {
    if (!NetTimeIsCorrect()) return engine::Clock::Now();
    // If a time was accepted at real second 100 and the call comes at 130, the result is that time
    // plus 30 seconds.
    return _netDateTime.AddSeconds(engine::Clock::RealSeconds() - _realtime);
}

void NetTimeMgr::SetNetTime(const std::string& /*source*/, engine::DateTime time) {
    // A time before MinTime is dropped and the previous pair stays in force.
    if (time < MinTime) return;
    _realtime = engine::Clock::RealSeconds();
    _netDateTime = time;
}

void NetTimeMgr::SetServerTime(engine::DateTime serverTime) {
    // The server's time is only a stopgap: once any time has been accepted, it is ignored.
    if (NetTimeIsCorrect()) return;
    SetNetTime("server", serverTime + engine::Clock::UtcOffset());
}

uint32_t NetTimeMgr::SwapEndianness(uint32_t v) {
    // Mirrors the four bytes: 0x11223344 becomes 0x44332211.
    return ((v & 0x000000FFu) << 24) | ((v & 0x0000FF00u) << 8) | ((v & 0x00FF0000u) >> 8) | ((v & 0xFF000000u) >> 24);
}

std::string NetTimeMgr::SntpRequest(uint64_t nonce) {
    std::string req(48, '\0');
    req[0] = 0x1B;  // leap 0, version 3, client
    // Writes the nonce big-endian into bytes 40 to 47: i = 0 shifts by 56 and stores the highest
    // byte.
    for (int i = 0; i < 8; ++i) req[40 + i] = static_cast<char>(nonce >> (56 - 8 * i));
    return req;
}

std::optional<engine::DateTime> NetTimeMgr::ParseSntpReply(std::string_view reply, std::string_view request) {
    // Every offset read below ends at byte 47 or earlier, so this check covers them all.
    if (reply.size() < 48 || request.size() < 48) return std::nullopt;
    // The first byte packs leap (2 bits), version (3) and mode (3): 0x1C reads as leap 0, version
    // 3, mode 4.
    const auto leap = static_cast<unsigned char>(reply[0]) >> 6;
    const auto version = (static_cast<unsigned char>(reply[0]) >> 3) & 7;
    const auto mode = static_cast<unsigned char>(reply[0]) & 7;
    const auto stratum = static_cast<unsigned char>(reply[1]);
    // A server (mode 4) with a synchronised clock (not leap 3, stratum 1-15; 0 is a refusal), answering
    // this request: its origin time is the transmit time we sent.
    if (mode != 4 || leap == 3 || version < 1 || version > 4 || stratum < 1 || stratum > 15) return std::nullopt;
    if (reply.substr(24, 8) != request.substr(40, 8)) return std::nullopt;
    uint32_t raw[2];
    std::memcpy(raw, reply.data() + 40, 8);
    // The wire is big-endian; our hosts are little-endian.
    uint64_t seconds = SwapEndianness(raw[0]);
    uint64_t fraction = SwapEndianness(raw[1]);
    // The fraction counts 1/2^32 seconds: 0x80000000 * 1000 >> 32 gives 500 ms. The product of a
    // 32-bit value and 1000 fits in 64 bits.
    uint64_t ms = seconds * 1000 + ((fraction * 1000) >> 32);
    return engine::DateTime::FromParts(1900, 1, 1)
        .Add({static_cast<int64_t>(ms) * engine::TimeSpan::kTicksPerMillisecond});
}

std::optional<engine::DateTime> NetTimeMgr::ParseHttpDate(std::string_view text) {
    // RFC 1123: "Sun, 06 Nov 1994 08:49:37 GMT".
    static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The length is tested first, so the fixed positions used from here on exist. The weekday's
    // letters are not checked.
    if (text.size() != 29 || text[3] != ',' || text[4] != ' ' || text.substr(26) != "GMT") return std::nullopt;
    // Accepts digits only, so a sign or a padding space fails the whole date.
    auto num = [&](size_t pos, size_t len, int& out) {
        out = 0;
        for (size_t i = pos; i < pos + len; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    int day, year, hour, minute, second, month = -1;
    for (int m = 0; m < 12; ++m)
        if (text.substr(8, 3) == kMonths[m]) month = m + 1;
    if (month < 0 || text[7] != ' ' || text[11] != ' ' || text[16] != ' ' || text[19] != ':' || text[22] != ':' ||
        text[25] != ' ')
        return std::nullopt;
    if (!num(5, 2, day) || !num(12, 4, year) || !num(17, 2, hour) || !num(20, 2, minute) || !num(23, 2, second))
        return std::nullopt;
    // Second 60 is let through for leap seconds and stored as 59 below, so 23:59:60 becomes
    // 23:59:59.
    if (day < 1 || day > engine::DateTime::DaysInMonth(year, month) || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    return engine::DateTime::FromParts(year, month, day, hour, minute, second > 59 ? 59 : second);
}

void NetTimeMgr::StartBatch() {
    // Counts the call even when both sources are still busy and nothing new is sent.
    ++_batchCount;
    // A job still asking (a server that does not answer, or a headless run faster than the time-outs)
    // is not joined by another: each job asks at most once at a time.
    if (!_https || _https->IsDone()) StartHttps(0);
    if (UrlNtp.empty()) return;
    // The thread gets its own copies, so later changes to the public host list or port cannot race
    // with it.
    std::vector<std::string> hosts = UrlNtp;
    uint16_t port = NtpPort;
    std::shared_ptr<Shared> shared = _shared;
    {
        std::lock_guard lock(shared->mutex);
        if (shared->running > 0) return;
        // Raised before the thread exists, so a second batch started right away already sees the
        // job.
        ++shared->running;
    }
    // DNS and the receive block: they run off the main thread, and only hand back answers.
    std::thread([shared, hosts, port] {
        std::mt19937_64 nonce(std::random_device{}());
        for (const auto& host : hosts) {
            {
                // The lock ends with this inner block; holding it through the exchange would stall
                // the main thread in DrainSntp.
                std::lock_guard lock(shared->mutex);
                if (shared->released) break;
            }
            const std::string request = SntpRequest(nonce());
            auto reply = engine::Udp::Exchange(host, port, request, RequestTimeOut, 512);
            // A failed exchange or a rejected reply moves on to the next host; a good one does not
            // end the loop either, so each host is asked.
            if (!reply) continue;
            auto time = ParseSntpReply(*reply, request);
            if (!time) continue;
            std::lock_guard lock(shared->mutex);
            // Bounds the list in case nobody drains it.
            if (shared->answers.size() < 64) shared->answers.push_back(*time);
        }
        // The break on release also lands here, so the job is counted down on either path.
        std::lock_guard lock(shared->mutex);
        --shared->running;
    }).detach();
}

void NetTimeMgr::StartHttps(size_t index) {
    // Ends the chain; an empty URL list stops here at once.
    if (index >= _httpsUrl.size()) return;
    engine::HttpOptions options;
    options.timeoutMs = RequestTimeOut;
    options.maxBodyBytes = 64u << 10;
    options.maxRedirects = 0;
    _https = engine::Http::Get(_httpsUrl[index], options);
    // Each finished request starts the next URL whether or not it gave a date, so the last
    // accepted time of the chain wins.
    _https->OnDone = [this, index](engine::HttpRequest& request) {
        // Only the headers matter; a 204 or any other answer carries the server's "Date".
        for (const auto& [name, value] : request.ResponseHeaders()) {
            if (name != "Date") continue;
            if (auto utc = ParseHttpDate(value)) SetNetTime(_httpsUrl[index], *utc + engine::Clock::UtcOffset());
        }
        StartHttps(index + 1);
    };
    // A request that is already done when Get returns had no callback to call, so it is run here.
    // Moving it out and clearing the member first keeps it from running twice.
    if (_https->IsDone() && _https->OnDone) {
        auto cb = std::move(_https->OnDone);
        _https->OnDone = nullptr;
        cb(*_https);
    }
}

void NetTimeMgr::DrainSntp() {
    // An empty vector allocates nothing: the frames without an answer stay free of allocations.
    std::vector<engine::DateTime> answers;
    {
        std::lock_guard lock(_shared->mutex);
        // Swapping keeps the lock short; the answers are applied after it is released, and the
        // last accepted one wins.
        answers.swap(_shared->answers);
    }
    for (const auto& utc : answers) SetNetTime("sntp", utc + engine::Clock::UtcOffset());
}

bool NetTimeMgr::SntpBusy() const {
    return SntpJobsRunning() > 0;
}

int NetTimeMgr::SntpJobsRunning() const {
    std::lock_guard lock(_shared->mutex);
    return _shared->running;
}

void NetTimeMgr::Update() {
    engine::Http::Poll();
    DrainSntp();
    float dt = engine::Time::DeltaTime();
    _requestTime += dt;
    if (_requestTime >= RequestInterval) {
        _requestTime = 0;
        StartBatch();
    }
    if (NetTimeIsCorrect()) {
        // The counter starts at 2, so the first notice goes out in the first frame with an
        // accepted time.
        _secondTime += dt;
        if (_secondTime > 1.0f) {
            // Subtracting instead of zeroing keeps the remainder, 1.02 leaving 0.02, so the beat
            // does not drift. At most one notice is sent per frame.
            _secondTime -= 1.0f;
            Messager::Dispatch(MessageCmd::OnNetTimeSecondUpdate);
        }
    }
}

}  // namespace game
