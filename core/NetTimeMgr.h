#pragma once
// A clock the player cannot move by changing the device time: the last answer of an outside time
// source (an HTTPS "Date" header, SNTP) plus the real time elapsed since. Until an answer is accepted
// it answers with the device clock. Sources are build settings, empty by default.
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/DateTime.h"

namespace engine {
class HttpRequest;
}

namespace game {

class NetTimeMgr {
public:
    static constexpr float RequestInterval = 60.0f;
    static constexpr int RequestTimeOut = 3000;
    static inline NetTimeMgr* Inst = nullptr;

    // Sources from the build settings: "NetTimeHttpsUrls", "NetTimeNtpHosts", "NetTimeNtpPort".
    static std::unique_ptr<NetTimeMgr> Create();
    ~NetTimeMgr();

    void Init();
    void Release();
    void RefreshNetTime();
    bool NetTimeIsCorrect() const { return _netDateTime != engine::DateTime::MinValue(); }
    engine::DateTime GetNetTime() const;
    engine::DateTime GetNow() const;
    void SetNetTime(const std::string& source, engine::DateTime time);
    void SetServerTime(engine::DateTime serverTime);
    static uint32_t SwapEndianness(uint32_t value);
    // Per frame, through OnUpdate; also applies the SNTP answers that arrived.
    void Update();

    // The wire formats, public for tests and fuzzing.
    static std::optional<engine::DateTime> ParseHttpDate(std::string_view text);  // UTC
    // A server's reply to `request`: mode 4, a stratum of 1 to 15, a synchronised clock and our transmit
    // time echoed as its origin, or nothing.
    static std::optional<engine::DateTime> ParseSntpReply(std::string_view reply, std::string_view request);  // UTC
    // 0x1B (client, version 3), then zeros but for `nonce` as the transmit time, which the server echoes.
    static std::string SntpRequest(uint64_t nonce);

    std::vector<std::string> UrlNtp;
    uint16_t NtpPort = 123;
    engine::DateTime MinTime = engine::DateTime::FromParts(2023, 1, 1);
    void SetHttpsUrls(std::vector<std::string> urls) { _httpsUrl = std::move(urls); }
    // True while an SNTP job of an earlier batch is still asking; no new one starts meanwhile.
    bool SntpBusy() const;
    int SntpJobsRunning() const;
    int BatchCount() const { return _batchCount; }

private:
    struct Shared;
    NetTimeMgr();
    void StartBatch();
    void StartHttps(size_t index);
    void DrainSntp();

    std::vector<std::string> _httpsUrl;
    engine::DateTime _netDateTime = engine::DateTime::MinValue();
    double _realtime = std::numeric_limits<float>::lowest();
    float _requestTime = 0;
    float _secondTime = 2;
    std::shared_ptr<Shared> _shared;
    std::shared_ptr<engine::HttpRequest> _https;
    bool _subscribed = false;
    int _batchCount = 0;
};

}  // namespace game
