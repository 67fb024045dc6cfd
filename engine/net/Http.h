#pragma once
// HTTP and HTTPS on libcurl's multi interface, driven from the main thread by Poll (once a frame).
// TLS peers are verified; no credentials of any kind (netrc, cookies, auth) are sent; only http and
// https are spoken, redirects included.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/loop/Routine.h"

namespace engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpOptions {
    long timeoutMs = 0;         // whole request; 0: none
    long connectTimeoutMs = 0;  // 0: libcurl's default
    HttpHeaders headers;
    // A larger answer fails ("response too large"), as soon as its declared length or its bytes pass the
    // cap. Small by default: a request that expects more (a bundle, a manifest) says how much its reader
    // accepts.
    size_t maxBodyBytes = 64u << 10;
    int maxRedirects = 3;
};

class HttpRequest : public AsyncRequest {
public:
    enum class State { Running, Succeeded, Failed };

    bool IsDone() const override { return _state != State::Running; }
    float Progress() const override;
    State GetState() const { return _state; }
    bool Succeeded() const { return _state == State::Succeeded; }
    // The transfer worked and the status is 2xx.
    bool IsOk() const { return Succeeded() && _status >= 200 && _status < 300; }
    long Status() const { return _status; }
    const std::string& Error() const { return _error; }
    const std::string& Body() const { return _body; }
    std::string TakeBody() { return std::move(_body); }
    const HttpHeaders& ResponseHeaders() const { return _responseHeaders; }
    // First header of that name, case-insensitive; empty when absent.
    std::string ResponseHeader(const std::string& name) const;
    uint64_t DownloadedBytes() const { return _downloaded; }
    // 0 while unknown.
    uint64_t TotalBytes() const { return _total; }
    const std::string& Url() const { return _url; }
    // Ends the transfer at the next poll with the error "aborted".
    void Abort();
    bool IsAborted() const { return _aborted; }

    // Called once, on the main thread inside Poll, when the request finishes.
    std::function<void(HttpRequest&)> OnDone;

    struct Impl;

private:
    friend class Http;
    std::string _url;
    State _state = State::Running;
    long _status = 0;
    std::string _error;
    std::string _body;
    HttpHeaders _responseHeaders;
    uint64_t _downloaded = 0;
    uint64_t _total = 0;
    size_t _maxBody = 0;
    bool _aborted = false;
    bool _tooLarge = false;
    std::string _postBody;
    void* _easy = nullptr;
    void* _headerList = nullptr;

public:
    ~HttpRequest() override;
};

class Http {
public:
    static std::shared_ptr<HttpRequest> Get(const std::string& url, const HttpOptions& options = {});
    static std::shared_ptr<HttpRequest> Post(const std::string& url, std::string body, const std::string& contentType,
                                             const HttpOptions& options = {});
    // Moves every transfer on and finishes the ones that ended. Cheap when nothing runs.
    static void Poll();
    static size_t ActiveCount();
    // Fails every running request with "aborted" (shutdown).
    static void AbortAll();

private:
    static std::shared_ptr<HttpRequest> StartRequest(const std::string& url, const HttpOptions& options, bool post,
                                                     std::string body, const std::string& contentType);
};

}  // namespace engine
