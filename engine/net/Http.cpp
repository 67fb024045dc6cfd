/*
 * Runs HTTP transfers side by side on one libcurl multi handle, without threads or locks, so all
 * calls belong on one thread. StartRequest sets up an easy handle whose callbacks write into the
 * HttpRequest, and puts the request in the running list. Each Poll moves the transfers on, takes
 * out those that ended or were aborted, settles their state and then runs their OnDone. Callbacks
 * and Abort merely set flags; Poll turns these into the final state and error text.
 */
#include "engine/net/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace engine {

namespace {

struct Multi {
    CURLM* handle = nullptr;
    // These shared pointers keep requests alive while libcurl holds raw pointers to them. A caller
    // that drops its own pointer therefore does not cancel the transfer.
    std::vector<std::shared_ptr<HttpRequest>> running;
    Multi() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        handle = curl_multi_init();
    }
    ~Multi() {
        // Requests may outlive us in static storage of their owners; detach cleanly.
        for (auto& r : running) (void)r;
        // Must come before the multi cleanup, since the destructor of a request dropped here takes
        // its easy handle out of the multi handle.
        running.clear();
        if (handle) curl_multi_cleanup(handle);
    }
};

Multi& GetMulti() {
    static Multi multi;
    return multi;
}

bool IEquals(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    return s.substr(i);
}

}  // namespace

struct HttpRequest::Impl {
    // Returning fewer bytes than were offered makes libcurl end the transfer with a write error.
    // The flags tell Poll the real cause. With a cap of 65536 and 65000 bytes held, a chunk of
    // 1000 would make 66000, so it is refused whole and none of it is stored.
    static size_t Write(char* data, size_t size, size_t n, void* user) {
        auto* r = static_cast<HttpRequest*>(user);
        size_t bytes = size * n;
        if (r->_aborted) return 0;
        if (r->_body.size() + bytes > r->_maxBody) {
            r->_tooLarge = true;
            return 0;
        }
        r->_body.append(data, bytes);
        r->_downloaded = r->_body.size();
        return bytes;
    }
    // Called by libcurl once per header line. The split is at the first colon, so a value such as
    // a URL keeps its own colons; the blank line that ends the headers has none and is passed
    // over. Past 256 headers the rest are dropped without failing the transfer.
    static size_t Header(char* data, size_t size, size_t n, void* user) {
        auto* r = static_cast<HttpRequest*>(user);
        size_t bytes = size * n;
        std::string line(data, bytes);
        if (line.rfind("HTTP/", 0) == 0) {
            r->_responseHeaders.clear();  // a new response (after a redirect or 100-continue)
            return bytes;
        }
        auto colon = line.find(':');
        if (colon != std::string::npos && r->_responseHeaders.size() < 256)
            r->_responseHeaders.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
        return bytes;
    }
    static int Progress(void* user, curl_off_t dltotal, curl_off_t /*dlnow*/, curl_off_t, curl_off_t) {
        auto* r = static_cast<HttpRequest*>(user);
        // Without a declared length dltotal is 0 and _total stays 0; the cap then rests on the
        // count in Write.
        if (dltotal > 0) r->_total = static_cast<uint64_t>(dltotal);
        if (r->_total > r->_maxBody) {
            r->_tooLarge = true;  // refused on its declared length, before the body comes
            return 1;
        }
        return r->_aborted ? 1 : 0;
    }
};

// A handle is still here if the request could not be started or was dropped while running. The
// header list goes last because libcurl uses it without copying for as long as the easy handle
// lives.
HttpRequest::~HttpRequest() {
    if (_easy) {
        curl_multi_remove_handle(GetMulti().handle, static_cast<CURL*>(_easy));
        curl_easy_cleanup(static_cast<CURL*>(_easy));
    }
    if (_headerList) curl_slist_free_all(static_cast<curl_slist*>(_headerList));
}

float HttpRequest::Progress() const {
    if (IsDone()) return 1.0f;
    if (_total == 0) return 0.0f;
    // _downloaded counts the bytes given to Write and _total is the length libcurl reports, so the
    // two can disagree; the clamp keeps the result at 1 or below.
    return std::min(1.0f, static_cast<float>(_downloaded) / static_cast<float>(_total));
}

std::string HttpRequest::ResponseHeader(const std::string& name) const {
    for (const auto& [k, v] : _responseHeaders)
        if (IEquals(k, name)) return v;
    return {};
}

void HttpRequest::Abort() {
    // A finished request keeps its outcome: Abort then does nothing and IsAborted stays false.
    if (_state == State::Running) _aborted = true;
}

// Always returns a request, never null. If setup fails it comes back already Failed and is not in
// the running list, so Poll will not call its OnDone; check IsDone right after starting.
std::shared_ptr<HttpRequest> Http::StartRequest(const std::string& url, const HttpOptions& o, bool post,
                                                std::string body, const std::string& contentType) {
    auto r = std::make_shared<HttpRequest>();
    r->_url = url;
    r->_maxBody = o.maxBodyBytes;
    Multi& m = GetMulti();
    CURL* easy = m.handle ? curl_easy_init() : nullptr;
    if (!easy) {
        r->_state = HttpRequest::State::Failed;
        r->_error = "cannot create a transfer";
        return r;
    }
    r->_easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // With redirects off, a 302 is itself the final answer: Succeeded is true, as the status is
    // below 400, but IsOk is false.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, o.maxRedirects > 0 ? 1L : 0L);
    // libcurl reads -1 as no limit, so negative values are raised to 0.
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, o.maxRedirects)));
    // Keeps libcurl from using signals for time-outs, which would disturb a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NETRC, static_cast<long>(CURL_NETRC_IGNORED));
    curl_easy_setopt(easy, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_NONE));
    curl_easy_setopt(easy, CURLOPT_UNRESTRICTED_AUTH, 0L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    if (o.timeoutMs > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, o.timeoutMs);
    if (o.connectTimeoutMs > 0) curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, o.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpRequest::Impl::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, r.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpRequest::Impl::Header);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, r.get());
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &HttpRequest::Impl::Progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, r.get());
    // libcurl calls the progress function only with this switched off; the early check of the
    // declared length depends on it.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    // Lets Poll find the request again from the easy handle of a finished transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, r.get());
    curl_slist* list = nullptr;
    for (const auto& [k, v] : o.headers) {
        // A header carrying a line break would smuggle more headers in.
        if (k.find_first_of("\r\n:") != std::string::npos || v.find_first_of("\r\n") != std::string::npos) continue;
        list = curl_slist_append(list, (k + ": " + v).c_str());
    }
    if (post) {
        // libcurl does not copy the body, so it must be in its final place in the request before
        // its address is taken. The explicit size lets it contain zero bytes.
        r->_postBody = std::move(body);
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r->_postBody.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r->_postBody.size()));
        // If no type is added here, libcurl sends its own default for a POST,
        // application/x-www-form-urlencoded.
        if (!contentType.empty() && contentType.find_first_of("\r\n") == std::string::npos)
            list = curl_slist_append(list, ("Content-Type: " + contentType).c_str());
    }
    if (list) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
    r->_headerList = list;
    if (curl_multi_add_handle(m.handle, easy) != CURLM_OK) {
        r->_state = HttpRequest::State::Failed;
        r->_error = "cannot start the transfer";
        return r;
    }
    // From here on the list shares ownership, which the raw pointers given to libcurl rely on.
    m.running.push_back(r);
    return r;
}

std::shared_ptr<HttpRequest> Http::Get(const std::string& url, const HttpOptions& options) {
    return StartRequest(url, options, false, {}, {});
}

std::shared_ptr<HttpRequest> Http::Post(const std::string& url, std::string body, const std::string& contentType,
                                        const HttpOptions& options) {
    return StartRequest(url, options, true, std::move(body), contentType);
}

// Works in three steps: collect the transfers libcurl reports as done, end the aborted ones it has
// not reported, then run the callbacks.
void Http::Poll() {
    Multi& m = GetMulti();
    if (m.running.empty()) return;
    int still = 0;
    curl_multi_perform(m.handle, &still);
    std::vector<std::shared_ptr<HttpRequest>> finished;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m.handle, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        HttpRequest* raw = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
        auto it = std::find_if(m.running.begin(), m.running.end(), [&](auto& p) { return p.get() == raw; });
        if (it == m.running.end()) continue;
        auto r = *it;
        m.running.erase(it);
        CURLcode code = msg->data.result;
        long status = 0;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &status);
        r->_status = status;
        // The flags come before the libcurl code because a refusal in a callback also shows up
        // there, as a general write or callback error. An abort wins even over a transfer that
        // completed in this same poll.
        if (r->_aborted) {
            r->_state = HttpRequest::State::Failed;
            r->_error = "aborted";
        } else if (r->_tooLarge) {
            r->_state = HttpRequest::State::Failed;
            r->_error = "response too large";
        } else if (code != CURLE_OK) {
            r->_state = HttpRequest::State::Failed;
            r->_error = curl_easy_strerror(code);
        } else if (status >= 400) {
            r->_state = HttpRequest::State::Failed;
            r->_error = "HTTP/1.1 " + std::to_string(status);
        } else {
            r->_state = HttpRequest::State::Succeeded;
        }
        curl_multi_remove_handle(m.handle, msg->easy_handle);
        curl_easy_cleanup(msg->easy_handle);
        r->_easy = nullptr;
        finished.push_back(r);
    }
    // Aborts asked for since the last poll end now, even if curl has not called back yet.
    for (auto it = m.running.begin(); it != m.running.end();) {
        auto r = *it;
        if (!r->_aborted) {
            ++it;
            continue;
        }
        it = m.running.erase(it);
        curl_multi_remove_handle(m.handle, static_cast<CURL*>(r->_easy));
        curl_easy_cleanup(static_cast<CURL*>(r->_easy));
        r->_easy = nullptr;
        r->_state = HttpRequest::State::Failed;
        r->_error = "aborted";
        finished.push_back(r);
    }
    // Callbacks run after both loops because they may start new requests and so change the running
    // list. The finished list keeps each request alive during its call.
    for (auto& r : finished)
        if (r->OnDone) {
            // Moved out first, so a callback may set a new OnDone without destroying the function
            // being run, and what it captured is released afterwards.
            auto cb = std::move(r->OnDone);
            r->OnDone = nullptr;
            cb(*r);
        }
}

size_t Http::ActiveCount() {
    return GetMulti().running.size();
}

void Http::AbortAll() {
    // Only flags the requests; the Poll that follows ends them and runs their callbacks. A request
    // started by such a callback goes on running.
    for (auto& r : GetMulti().running) r->Abort();
    Poll();
}

}  // namespace engine
