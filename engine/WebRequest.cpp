/*
 * Loads a local file or runs an HTTP transfer and ends both the same way, with a result, an error
 * text and the body bytes. Local reads complete inside the send call; network requests get a
 * libcurl easy handle and join a single registry, which owns them until they complete, run late or
 * are aborted. Nothing moves on the network until PollAll or Settle drives the shared multi
 * handle, whose callbacks write straight into the request. Each ending passes through Finish, and
 * a registered handle must leave the multi handle before it is freed.
 */
#include "engine/WebRequest.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <new>

namespace engine {

// Owns the libcurl side of one request. It exists from the start of a transfer until the registry
// detaches it or the setup fails, so code that reads it afterwards must expect null.
struct WebRequest::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    // libcurl writes its detailed message here through a raw pointer, so the buffer has to live as
    // long as the easy handle.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool bodyFailed = false;  // the body could not be stored (out of memory)
    bool bodyTooLarge = false;  // the body grew past maxBodyBytes

    Transfer() = default;
    // A copy would free the same handle and header list twice.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        // The handle goes first because it still refers to the header list, which libcurl does not
        // copy.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

namespace {

using Clock = std::chrono::steady_clock;

// Folds ASCII letters only and ignores the locale, which is enough for header names and schemes;
// other bytes must match exactly.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Returns a view into the caller's text, so that text must outlive the result. Line ends are
// stripped only at the back, where libcurl leaves them on header lines.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
    return s;
}

bool hasControlBreak(std::string_view s) {
    // The explicit length 3 keeps the NUL in the search set; built from the bare literal, the view
    // would stop before it.
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// A scheme starts with a letter and goes on with letters, digits, '+', '-' or '.'.
bool isSchemeName(std::string_view s) {
    if (s.empty()) return false;
    auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!alpha(s[0])) return false;
    return std::all_of(s.begin(), s.end(), [&](char c) {
        return alpha(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    });
}

// "scheme://rest" gives the scheme; anything else is a plain path and has none.
std::string_view schemeOf(std::string_view url) {
    auto pos = url.find("://");
    if (pos == std::string_view::npos) return {};
    auto scheme = url.substr(0, pos);
    return isSchemeName(scheme) ? scheme : std::string_view{};
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // -1 marks a character that is not a hex digit, since 0 is a valid digit value.
    return -1;
}

// Turns each valid %XX into one byte and leaves everything else as it is: "%2F" becomes 2 * 16 +
// 15 = 47, a slash, while "100%" and "%zz" come out unchanged. '+' is not turned into a space.
std::string percentDecoded(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Both digits must lie inside the text, so a cut-off "%4" at the end is copied literally.
        if (s[i] == '%' && i + 2 < s.size()) {
            int hi = hexValue(s[i + 1]), lo = hexValue(s[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        out.push_back(s[i]);
    }
    return out;
}

// One row of the table that maps a libcurl code to a result kind and a stable text; codes without
// a row fall back to ConnectionError and libcurl's own wording.
struct CurlText {
    CURLcode code;
    WebRequest::Result result;
    const char* text;
};

// Texts the game's own messages and logs can rely on; libcurl's detail follows in brackets.
constexpr std::array kCurlTexts{
    CurlText{CURLE_COULDNT_RESOLVE_HOST, WebRequest::Result::ConnectionError, "Cannot resolve destination host"},
    CurlText{CURLE_COULDNT_RESOLVE_PROXY, WebRequest::Result::ConnectionError, "Cannot resolve proxy"},
    CurlText{CURLE_COULDNT_CONNECT, WebRequest::Result::ConnectionError, "Cannot connect to destination host"},
    CurlText{CURLE_OPERATION_TIMEDOUT, WebRequest::Result::ConnectionError, "Request timeout"},
    CurlText{CURLE_UNSUPPORTED_PROTOCOL, WebRequest::Result::ConnectionError, "Unsupported protocol"},
    CurlText{CURLE_URL_MALFORMAT, WebRequest::Result::ConnectionError, "Malformed address"},
    CurlText{CURLE_TOO_MANY_REDIRECTS, WebRequest::Result::ConnectionError, "Redirect limit exceeded"},
    CurlText{CURLE_PEER_FAILED_VERIFICATION, WebRequest::Result::ConnectionError, "Unable to complete SSL connection"},
    CurlText{CURLE_SSL_CONNECT_ERROR, WebRequest::Result::ConnectionError, "Unable to complete SSL connection"},
    CurlText{CURLE_PARTIAL_FILE, WebRequest::Result::ConnectionError, "Incomplete download"},
    CurlText{CURLE_GOT_NOTHING, WebRequest::Result::ConnectionError, "Received no data in response"},
    CurlText{CURLE_RECV_ERROR, WebRequest::Result::ConnectionError, "Failed to receive data"},
    CurlText{CURLE_SEND_ERROR, WebRequest::Result::ConnectionError, "Failed to send data"},
    CurlText{CURLE_WRITE_ERROR, WebRequest::Result::DataProcessingError, "Failed to store the received data"},
    CurlText{CURLE_BAD_CONTENT_ENCODING, WebRequest::Result::DataProcessingError, "Failed to decode the received data"},
    CurlText{CURLE_OUT_OF_MEMORY, WebRequest::Result::DataProcessingError, "Out of memory"},
};

}  // namespace

bool StartsWithHttps(std::string_view url) {
    constexpr std::string_view kHttps = "https://";
    if (url.size() < kHttps.size()) return false;
    for (std::size_t i = 0; i < kHttps.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != kHttps[i]) return false;
    return true;
}

// Everything that touches the private side of a request from libcurl callbacks and the registry.
struct WebRequestAccess {
    // Appends each piece of the body as it arrives. Any return value other than the size offered
    // tells libcurl to stop, and the flag set beforehand lets FinishTransfer tell why.
    static std::size_t onBody(char* ptr, std::size_t size, std::size_t count, void* user) {
        auto* request = static_cast<WebRequest*>(user);
        const std::size_t n = size * count;
        try {
            auto& data = request->download_.data;
            // The limit is inclusive and 0 means none: with a limit of 100 and 90 bytes stored, 10
            // more are accepted and 11 are refused as a whole.
            if (request->maxBodyBytes > 0 && data.size() + n > request->maxBodyBytes) {
                request->transfer_->bodyTooLarge = true;
                return 0;  // libcurl ends the transfer with a write error
            }
            data.insert(data.end(), reinterpret_cast<std::uint8_t*>(ptr), reinterpret_cast<std::uint8_t*>(ptr) + n);
            return n;
        } catch (...) {
            // The exception must not travel through libcurl's C frames, so it ends here and
            // becomes a flag.
            request->transfer_->bodyFailed = true;
            return 0;  // libcurl ends the transfer with a write error
        }
    }

    // Called once per header line, status lines and the blank closing line included; a line that
    // is neither a status line nor has a name before a colon is skipped.
    static std::size_t onHeader(char* ptr, std::size_t size, std::size_t count, void* user) {
        auto* request = static_cast<WebRequest*>(user);
        const std::size_t n = size * count;
        try {
            std::string_view line = trim(std::string_view(ptr, n));
            if (line.substr(0, 5) == "HTTP/") {
                // A new response begins (the first, or the next after a redirect): only the last counts.
                request->statusLine_ = std::string(line);
                // Without this, headers of a redirect answer would mix with those of the final
                // one.
                request->responseHeaders_.clear();
            } else if (auto colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
                request->responseHeaders_.emplace_back(std::string(trim(line.substr(0, colon))),
                                                       std::string(trim(line.substr(colon + 1))));
            }
            return n;
        } catch (...) {
            return 0;
        }
    }

    static int onProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
        auto* request = static_cast<WebRequest*>(user);
        // The total is 0 while the size is unknown, for instance without a Content-Length;
        // progress then stays where it was.
        if (total > 0) {
            double share = static_cast<double>(now) / static_cast<double>(total);
            request->progress_ = static_cast<float>(std::clamp(share, 0.0, 1.0));
        }
        // Any other value would make libcurl abort the transfer.
        return 0;
    }

    // Null before a transfer starts and after it is dropped, which is how Detach and Attach
    // recognise a request without a handle.
    static CURL* easyOf(const WebRequest& r) { return r.transfer_ ? r.transfer_->easy : nullptr; }
    static void dropTransfer(WebRequest& r) { r.transfer_.reset(); }
    static void finish(WebRequest& r, WebRequest::Result result, std::string error) { r.Finish(result, std::move(error)); }
    static void finishTransfer(WebRequest& r, int code) { r.FinishTransfer(code); }
    static void setLimit(WebRequest& r, double start, double limit) {
        r.startTime_ = start;
        r.limitSeconds_ = limit;
    }
    // The limit covers the whole time since the start, not idle time: started at 10 with a limit
    // of 5, a request is late from 15 on. A limit of 0 never expires.
    static bool isLate(const WebRequest& r, double now) {
        return r.limitSeconds_ > 0.0 && now - r.startTime_ >= r.limitSeconds_;
    }
};

namespace {

// The requests in flight and the one libcurl multi handle that carries them.
class Registry {
public:
    Registry() : epoch_(Clock::now()) {
        // Must come before any other libcurl use; StartTransfer reaches the registry before it
        // creates its easy handle, which keeps that order.
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
    }
    ~Registry() {
        // The teardown order matters: the easy handles leave the multi handle, then that is
        // cleaned up, and the global state goes last.
        AbortAll();
        if (multi_) curl_multi_cleanup(multi_);
        curl_global_cleanup();
    }

    CURLM* multi() const { return multi_; }
    std::size_t size() const { return active_.size(); }

    // Seconds since the registry was built, or whatever the injected clock says. Start times and
    // late checks both come from here, so replacing the clock while requests are in flight shifts
    // their time-outs.
    double Now() const {
        if (clock_) return clock_();
        return std::chrono::duration<double>(Clock::now() - epoch_).count();
    }
    void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }

    // Hands a prepared request to libcurl and takes shared ownership of it. On false nothing was
    // recorded, and the caller still has to release the transfer.
    bool Attach(const std::shared_ptr<WebRequest>& request) {
        CURL* easy = WebRequestAccess::easyOf(*request);
        if (!multi_ || !easy || curl_multi_add_handle(multi_, easy) != CURLM_OK) return false;
        // This reference keeps the request alive even if the caller lets go; the callbacks hold
        // only a raw pointer to it.
        active_[easy] = request;
        return true;
    }

    // Takes a request out of the multi handle and releases its libcurl side. Returns the owning
    // pointer so the request outlives the call even when the registry held the last reference.
    std::shared_ptr<WebRequest> Detach(const WebRequest& request) {
        CURL* easy = WebRequestAccess::easyOf(request);
        auto it = active_.find(easy);
        // A request that was never attached, or is already detached, gives null, so a second call
        // does no harm.
        if (it == active_.end()) return nullptr;
        std::shared_ptr<WebRequest> keep = it->second;
        active_.erase(it);
        // Has to precede dropTransfer, which frees the handle that the multi handle would
        // otherwise still hold.
        curl_multi_remove_handle(multi_, easy);
        WebRequestAccess::dropTransfer(*keep);
        return keep;
    }

    // Moves the transfers on; returns how many libcurl still runs.
    int Perform() {
        int running = 0;
        if (multi_ && !active_.empty()) curl_multi_perform(multi_, &running);
        return running;
    }

    // Drains libcurl's queue of finished transfers, since one Perform can complete several.
    void FinishCompleted() {
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            const int code = static_cast<int>(msg->data.result);  // msg is invalid once the handle is removed
            auto it = active_.find(easy);
            if (it == active_.end()) continue;
            // A copy rather than a reference, because Detach erases the map entry while the
            // request is still in use.
            std::shared_ptr<WebRequest> request = it->second;
            WebRequestAccess::finishTransfer(*request, code);  // reads status and sizes from the handle first
            Detach(*request);
        }
    }

    void FinishLate() {
        const double now = Now();
        // Late requests are gathered first, as Detach erases from active_ and would invalidate the
        // running iteration.
        std::vector<std::shared_ptr<WebRequest>> late;
        for (auto& [easy, request] : active_) {
            if (WebRequestAccess::isLate(*request, now)) late.push_back(request);
        }
        for (auto& request : late) {
            Detach(*request);
            WebRequestAccess::finish(*request, WebRequest::Result::ConnectionError, "Request timeout");
        }
    }

    // Ends every request in flight with an error, working on a copy of the list for the same
    // reason as FinishLate.
    void AbortAll() {
        std::vector<std::shared_ptr<WebRequest>> all;
        all.reserve(active_.size());
        for (auto& [easy, request] : active_) all.push_back(request);
        for (auto& request : all) {
            Detach(*request);
            WebRequestAccess::finish(*request, WebRequest::Result::ConnectionError, "Request aborted");
        }
    }

    // Atomic, so the switch can be read and set without taking settingsMutex.
    std::atomic<bool> offline{false};
    // Guards caFile only; the map of active requests has no lock of its own.
    std::mutex settingsMutex;
    std::string caFile;  // empty: the system's certificate authorities

private:
    // Null if libcurl could not create it; Attach then refuses every request.
    CURLM* multi_ = nullptr;
    // Keyed by the easy handle, because that is what libcurl reports on completion.
    std::map<CURL*, std::shared_ptr<WebRequest>> active_;
    std::function<double()> clock_;
    Clock::time_point epoch_;
};

// Built on first use, so libcurl is not initialised until something asks for the registry.
Registry& registry() {
    static Registry instance;
    return instance;
}

// Lives inside the engine's "web" frame service; the engine drops its services when it shuts
// down, and then nothing is left to poll the transfers, so they end with it.
struct AbortWhenEngineStops {
    AbortWhenEngineStops() = default;
    // A copy's destructor would abort all requests too early, so the guard is shared by pointer
    // instead.
    AbortWhenEngineStops(const AbortWhenEngineStops&) = delete;
    AbortWhenEngineStops& operator=(const AbortWhenEngineStops&) = delete;
    ~AbortWhenEngineStops() { WebRequest::AbortAll(); }
};

// The running engine polls the transfers once a frame; registered with the first one it carries.
void pollFromTheEngine() {
    Engine* engine = Engine::Instance();
    // Without an engine the request stays registered and moves only when PollAll or Settle is
    // called. The name check keeps a second request from adding a second poller.
    if (!engine || engine->HasService("web")) return;
    auto guard = std::make_shared<AbortWhenEngineStops>();
    // The lambda holds the guard, so the guard dies with the last copy of the service function and
    // aborts what is still running.
    Engine::AddFrameService("web", [guard] { WebRequest::PollAll(); });
}

}  // namespace

// --- the request -----------------------------------------------------------------------------------

WebRequest::WebRequest(std::string url, std::string method) : url_(std::move(url)), method_(std::move(method)) {}

// Defaulted here because destroying transfer_ needs the complete Transfer type.
WebRequest::~WebRequest() = default;

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url), "GET"));
}

// With an empty content type no header is set, and libcurl adds its own default for form posts.
std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
    auto request = std::shared_ptr<WebRequest>(new WebRequest(std::move(url), "POST"));
    request->body_ = std::move(body);
    if (!contentType.empty()) request->SetRequestHeader("Content-Type", contentType);
    return request;
}

// Sets or replaces a header; names match without regard to case, so "content-type" overwrites
// "Content-Type". Invalid input is logged and leaves the request as it was.
void WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
    if (sent_) {
        Debug::LogWarning("WebRequest: a header set after the request was sent is ignored");
        return;
    }
    // A line break in a name or value would start another header line in the request, and a colon
    // or blank in the name would shift where the value begins.
    const bool badName = name.empty() || hasControlBreak(name) ||
                         name.find_first_of(": \t") != std::string_view::npos;
    if (badName || hasControlBreak(value)) {
        Debug::LogError("WebRequest: refused a request header with an invalid name or value");
        return;
    }
    for (auto& [n, v] : requestHeaders_) {
        if (equalsIgnoreCase(n, name)) {
            v = std::string(value);
            return;
        }
    }
    requestHeaders_.emplace_back(std::string(name), std::string(value));
}

// Returns the first match, so later repeats of a header are not seen here. A missing header and
// one with an empty value both give an empty string.
std::string WebRequest::GetResponseHeader(std::string_view name) const {
    for (const auto& [n, v] : responseHeaders_) {
        if (equalsIgnoreCase(n, name)) return v;
    }
    return {};
}

// Starts the request once; further calls only return another wait on the same request. It needs
// the request to be owned by a shared_ptr, as Get and Post arrange.
WebRequestWait WebRequest::SendWebRequest() {
    WebRequestWait wait{shared_from_this()};
    if (sent_ || isDone()) return wait;
    sent_ = true;
    Send();
    return wait;
}

// Chooses the path by scheme: none or "file" reads from disk, "http" and "https" go to libcurl,
// and the rest is refused. Each refusal finishes the request at once, so waiting on it does not
// hang.
void WebRequest::Send() {
    if (url_.empty()) {
        Finish(Result::ConnectionError, "Empty address");
        return;
    }
    if (url_.find('\0') != std::string::npos) {
        // Everything after a NUL would be cut off silently on the way down; refuse instead.
        Finish(Result::ConnectionError, "Malformed address");
        return;
    }
    const std::string_view scheme = schemeOf(url_);
    const bool local = scheme.empty() || equalsIgnoreCase(scheme, "file");
    if (local && method_ != "GET") {
        Finish(Result::ConnectionError, "A local file can only be read");
        return;
    }
    if (scheme.empty()) {
        ReadLocalFile(url_);
        return;
    }
    if (equalsIgnoreCase(scheme, "file")) {
        // "file:///abs", "file:////abs" (a slash too many is still the same path) or "file://localhost/abs".
        std::string_view rest = std::string_view(url_).substr(scheme.size() + 3);
        // Removes 9 of the 10 matched characters, so the slash stays: "localhost/abs" becomes
        // "/abs".
        if (rest.size() >= 10 && equalsIgnoreCase(rest.substr(0, 10), "localhost/")) rest.remove_prefix(9);
        if (rest.empty() || rest.front() != '/') {
            Finish(Result::ConnectionError, "Unsupported file address (only local files can be read)");
            return;
        }
        ReadLocalFile(std::string(rest));
        return;
    }
    if (equalsIgnoreCase(scheme, "http") || equalsIgnoreCase(scheme, "https")) {
        StartTransfer();
        return;
    }
    Finish(Result::ConnectionError, "Unsupported protocol");
}

void WebRequest::ReadLocalFile(const std::string& rawPath) {
    namespace fs = std::filesystem;
    // The overloads that take an error code report failure through it instead of throwing.
    std::error_code ec;
    std::string path = rawPath;
    // Addresses are usually built by gluing "file:///" to a path as it is, so the path is tried
    // verbatim first; an escaped one ("My%20Song.mp3") is tried decoded when the verbatim one is absent.
    if (!fs::exists(fs::path(path), ec)) {
        std::string decoded = percentDecoded(path);
        // A file whose real name contains "%20" therefore wins over its decoded twin.
        if (decoded != path && fs::exists(fs::path(decoded), ec)) path = std::move(decoded);
    }
    const auto status = fs::status(fs::path(path), ec);
    if (ec || !fs::exists(status)) {
        Finish(Result::ConnectionError, "Cannot open file: " + path);
        return;
    }
    // Directories and devices exist too, but have no file content to load.
    if (!fs::is_regular_file(status)) {
        Finish(Result::ConnectionError, "Not a file: " + path);
        return;
    }
    // Refuses a large file before reading any of it. If the size cannot be determined, the read
    // goes ahead.
    if (const auto size = fs::file_size(fs::path(path), ec); !ec && maxBodyBytes > 0 && size > maxBodyBytes) {
        Finish(Result::DataProcessingError, TooLargeText());
        return;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Finish(Result::ConnectionError, "Cannot open file: " + path);
        return;
    }
    try {
        auto& data = download_.data;
        data.clear();
        std::array<char, 64 * 1024> chunk{};
        while (in) {
            in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
            const auto got = in.gcount();
            // The last read usually hits the end and sets the stream's fail state, yet its bytes
            // count: a 100 KiB file arrives as 64 KiB and then 36 KiB.
            if (got > 0) data.insert(data.end(), chunk.begin(), chunk.begin() + got);
        }
        // Only bad() means a real read error here; reaching the end sets the other flags.
        if (in.bad()) {
            Finish(Result::DataProcessingError, "Cannot read file: " + path);
            return;
        }
    } catch (const std::bad_alloc&) {
        Finish(Result::DataProcessingError, "Out of memory reading file: " + path);
        return;
    }
    // Gives a local read the same code as a successful HTTP answer, so callers can check both
    // alike.
    responseCode_ = 200;
    Finish(Result::Success, {});
}

// Prepares the easy handle, attaches it and returns without waiting. Any failure on the way drops
// the transfer and finishes the request.
void WebRequest::StartTransfer() {
    Registry& reg = registry();
    // Being offline shows the same text as a failed host lookup, and no handle is created.
    if (reg.offline.load()) {
        Finish(Result::ConnectionError, "Cannot resolve destination host");
        return;
    }
    transfer_ = std::make_unique<Transfer>();
    CURL* easy = curl_easy_init();
    transfer_->easy = easy;
    if (!easy) {
        transfer_.reset();
        Finish(Result::DataProcessingError, "Cannot start the request");
        return;
    }

    bool ok = true;
    // Once one option fails, ok stays false and the later ones are skipped; the single check
    // further down then covers them all.
    auto set = [&](CURLoption option, auto value) { ok = ok && curl_easy_setopt(easy, option, value) == CURLE_OK; };
    set(CURLOPT_URL, url_.c_str());
    // The network side speaks http and https only, on the first request and on every redirect;
    // a request that starts on https stays on https (a redirect never lowers the scheme).
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, StartsWithHttps(url_) ? "https" : "http,https");
    {
        // The lock is held while libcurl copies the string, so the path cannot be replaced
        // halfway.
        std::lock_guard lock(reg.settingsMutex);
        if (!reg.caFile.empty()) set(CURLOPT_CAINFO, reg.caFile.c_str());
    }
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, 5L);
    set(CURLOPT_NOSIGNAL, 1L);
    const std::string userAgent = Application::productName();
    set(CURLOPT_USERAGENT, userAgent.c_str());
    set(CURLOPT_ERRORBUFFER, transfer_->errorBuffer);
    set(CURLOPT_WRITEFUNCTION, &WebRequestAccess::onBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(this));
    set(CURLOPT_HEADERFUNCTION, &WebRequestAccess::onHeader);
    set(CURLOPT_HEADERDATA, static_cast<void*>(this));
    set(CURLOPT_XFERINFOFUNCTION, &WebRequestAccess::onProgress);
    set(CURLOPT_XFERINFODATA, static_cast<void*>(this));
    set(CURLOPT_NOPROGRESS, 0L);
    if (method_ == "POST") {
        set(CURLOPT_POST, 1L);
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
        set(CURLOPT_POSTFIELDS, body_.data());  // body_ lives as long as the transfer
        // No "Expect: 100-continue" round trip for larger bodies; the servers we talk to answer directly.
        if (curl_slist* grown = curl_slist_append(transfer_->headers, "Expect:")) {
            // The append returns null on failure and leaves the old list intact, so the head is
            // replaced only on success and the list is still freed later.
            transfer_->headers = grown;
        } else {
            ok = false;
        }
    }
    for (const auto& [name, value] : requestHeaders_) {
        // "Name;" is libcurl's way to send a header with an empty value.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        if (curl_slist* grown = curl_slist_append(transfer_->headers, line.c_str())) {
            transfer_->headers = grown;
        } else {
            ok = false;
        }
    }
    if (transfer_->headers) set(CURLOPT_HTTPHEADER, transfer_->headers);

    if (!ok) {
        transfer_.reset();
        Finish(Result::DataProcessingError, "Cannot set up the request");
        return;
    }
    // The clock starts before the request is attached, so connecting and redirects count against
    // the limit. A timeout of 0 or less means no limit.
    WebRequestAccess::setLimit(*this, reg.Now(), timeout > 0 ? static_cast<double>(timeout) : 0.0);
    if (!reg.Attach(shared_from_this())) {
        transfer_.reset();
        Finish(Result::DataProcessingError, "Cannot start the request");
        return;
    }
    pollFromTheEngine();
}

std::string WebRequest::TooLargeText() const {
    return "The answer is larger than " + std::to_string(maxBodyBytes) + " bytes";
}

// Turns libcurl's code into the final result. It must run while the transfer still exists, because
// the response code, the flags and the error buffer all live there.
void WebRequest::FinishTransfer(int curlCode) {
    CURL* easy = transfer_ ? transfer_->easy : nullptr;
    if (easy) {
        long code = 0;
        if (curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code) == CURLE_OK) responseCode_ = code;
    }
    const auto code = static_cast<CURLcode>(curlCode);
    if (code == CURLE_OK) {
        // libcurl counts any complete answer as a success, so HTTP errors are sorted out here: 404
        // becomes a ProtocolError carrying its status line, 304 a Success.
        if (responseCode_ >= 400) {
            Finish(Result::ProtocolError, statusLine_.empty() ? "HTTP " + std::to_string(responseCode_) : statusLine_);
        } else {
            Finish(Result::Success, {});
        }
        return;
    }

    Result result = Result::ConnectionError;
    std::string text = curl_easy_strerror(code);
    for (const auto& entry : kCurlTexts) {
        if (entry.code == code) {
            result = entry.result;
            text = entry.text;
            break;
        }
    }
    // To libcurl both storage problems are the same write error; the flags set in onBody give the
    // precise reason.
    if (transfer_ && transfer_->bodyFailed) {
        result = Result::DataProcessingError;
        text = "Out of memory storing the received data";
    }
    if (transfer_ && transfer_->bodyTooLarge) {
        Finish(Result::DataProcessingError, TooLargeText());
        return;
    }
    // Appends the specific cause when libcurl left one, giving "Request timeout (detail)".
    if (transfer_ && transfer_->errorBuffer[0] != '\0') {
        text += " (";
        text += trim(transfer_->errorBuffer);
        text += ")";
    }
    Finish(result, std::move(text));
}

// Records the final state. A ProtocolError keeps its body, since the server's error page may
// explain the failure; progress reaches 1 only on success.
void WebRequest::Finish(Result result, std::string error) {
    result_ = result;
    error_ = std::move(error);
    if (result == Result::Success) {
        progress_ = 1.0f;
    } else if (result != Result::ProtocolError) {
        // Whatever arrived before the failure is part of a file, not the file.
        download_.data.clear();
        download_.data.shrink_to_fit();
    }
}

void WebRequest::Abort() {
    // A finished request keeps its result; aborting it changes nothing.
    if (isDone()) return;
    // Also stops a request that was never sent from being sent later.
    sent_ = true;
    // The registry may hold the last reference, so the pointer is kept until the function has
    // finished using the members.
    std::shared_ptr<WebRequest> keep = registry().Detach(*this);
    // Detach has already released an attached transfer; this covers one the registry does not
    // know.
    transfer_.reset();
    Finish(Result::ConnectionError, "Request aborted");
}

// --- the engine side --------------------------------------------------------------------------------

void WebRequest::PollAll() {
    // Runs inside the engine's frame, so exceptions are logged here rather than passed up into the
    // frame loop.
    try {
        Registry& reg = registry();
        if (reg.size() == 0) return;
        reg.Perform();
        reg.FinishCompleted();  // an answer that arrived in time wins over the time-out
        reg.FinishLate();
    } catch (const std::exception& e) {
        Debug::LogException(std::string("WebRequest::PollAll: ") + e.what());
    } catch (...) {
        Debug::LogException("WebRequest::PollAll: unknown exception");
    }
}

void WebRequest::AbortAll() { registry().AbortAll(); }

std::size_t WebRequest::InFlightCount() { return registry().size(); }

// Drives the transfers in a blocking loop until none is left or the wall time is used up; requests
// still running stay registered. It does not apply the requests' own time-outs, which are
// PollAll's part.
void WebRequest::Settle(double maxWallSeconds) {
    try {
        Registry& reg = registry();
        const auto start = Clock::now();
        while (reg.size() > 0) {
            const int running = reg.Perform();
            reg.FinishCompleted();
            // With nothing running and the finished ones collected, another round could not change
            // anything.
            if (running == 0 || reg.size() == 0) break;
            const double left = maxWallSeconds - std::chrono::duration<double>(Clock::now() - start).count();
            if (left <= 0.0) break;
            // Waits between 1 and 20 ms: with 2 s left it is 20, with 5 ms left it is 5. Network
            // activity ends the wait sooner.
            const int waitMs = static_cast<int>(std::clamp(left * 1000.0, 1.0, 20.0));
            curl_multi_poll(reg.multi(), nullptr, 0, waitMs, nullptr);
        }
    } catch (const std::exception& e) {
        Debug::LogException(std::string("WebRequest::Settle: ") + e.what());
    }
}

void WebRequest::SetClock(std::function<double()> nowSeconds) { registry().SetClock(std::move(nowSeconds)); }

// Checked only when a transfer starts, so requests in flight carry on and local files stay
// readable.
void WebRequest::SetOffline(bool offline) { registry().offline.store(offline); }

// Applies to transfers started afterwards; an empty path returns to the system's authorities.
void WebRequest::SetCertificateAuthorityFile(std::string path) {
    Registry& reg = registry();
    std::lock_guard lock(reg.settingsMutex);
    reg.caFile = std::move(path);
}

bool WebRequest::IsOffline() { return registry().offline.load(); }

}  // namespace engine
