// engine/WebRequest.h — HTTP(S) requests and local file reads.
//
// What it is: a request object in the shape the game code expects — make one with Get or Post, set
// headers and a time-out, SendWebRequest(), then poll isDone() (or wait for it from a routine) and
// read result(), responseCode(), error() and downloadHandler(). From a routine:
//
//     auto request = WebRequest::Get(url);
//     request->timeout = 10;
//     co_await request->SendWebRequest();
//     if (request->result() != WebRequest::Result::Success) { ... request->error() ... }
//
// Guarantees:
// - Only http and https reach the network, also after redirects (at most 5 are followed). Any other
//   scheme ("ftp://", "gopher://", ...) fails with "Unsupported protocol" without a connection. A
//   request that starts on https never follows a redirect to http: it fails the same way, so an
//   https-only rule of a caller holds for the whole chain.
// - "file://" addresses and plain paths are read straight from disk, never through the network
//   code. A local read completes inside SendWebRequest(), so a caller that needs the bytes "on the
//   spot" has them when the call returns. A missing file, a folder or an unreadable file is an error.
// - Network transfers run on libcurl's multi interface and advance only in PollAll(). The running
//   Engine calls it once a frame (frame service "web", added with the first transfer); without an
//   Engine the caller polls. Results appear between frames, never on another thread and never
//   inside a caller's own call (except local reads, above). When that Engine shuts down, every
//   request still in flight is aborted.
// - `timeout` limits the whole request (connect, redirects, body) in seconds; 0 means no limit.
//   It is measured on the request clock: wall-clock seconds, so a real server gets real seconds
//   even when a headless run steps frames faster than that. A test that steps time hands in the
//   engine's clock (SetClock) and calls Settle() where it expects a prompt answer.
// - error() is empty on success and set for every network failure and for a status of 400 or above
//   ("HTTP/1.1 404 Not Found"). A failed transfer (time-out, abort, truncated body, lost connection)
//   keeps no body: half a file is never handed out as if it were the file. An error status keeps the
//   server's body (it may explain the error), but result() is ProtocolError.
// - Requests are shared: the engine keeps every request in flight alive, so a caller may drop its
//   pointer mid-flight; the request still finishes (or times out) and is then freed. AbortAll() ends
//   everything at shutdown.
//
// What it does not do: cookies, caching, uploads from files, proxies set from code. Everything here
// belongs to the main thread: create, send, poll, read and drop requests there only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The received body. `data` is the raw bytes; text() is the same bytes as a string (no re-encoding:
// the caller decides what to do with a byte-order mark or odd bytes).
class DownloadHandler {
public:
    std::vector<std::uint8_t> data;
    std::string text() const { return std::string(data.begin(), data.end()); }
};

// The largest answer the game keeps for each kind of download (WebRequest::maxBodyBytes). Far
// above any real file of the kind, far below what would hurt to hold in memory.
struct DownloadCap {
    static constexpr std::size_t kAudio = 32u << 20;    // a song's MP3
    static constexpr std::size_t kChart = 2u << 20;     // a song's chart file
    static constexpr std::size_t kCatalog = 4u << 20;   // the catalog CSV
    static constexpr std::size_t kConfig = 1u << 20;    // the content configuration JSON
};

class WebRequest;

// What a routine awaits: `co_await request->SendWebRequest();` or `co_await request->Wait();`. It
// holds the request, so the request outlives the wait even if the routine kept no pointer of its own.
// Waits are checked once a frame, so a routine resumes on the first frame after the request is done.
struct WebRequestWait {
    std::shared_ptr<WebRequest> request;
    bool keepWaiting() const;
};

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

    static std::shared_ptr<WebRequest> Get(std::string url);
    // contentType defaults to the form encoding a plain text body usually is.
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body,
                                            std::string contentType = "application/x-www-form-urlencoded");

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Whole-request limit in seconds, read when the request is sent; 0 or less means none.
    int timeout = 0;
    // Largest body kept, in bytes; 0 means none. A longer body ends the transfer as soon as it
    // passes the limit (a local file is refused by its size before it is read): DataProcessingError,
    // "The answer is larger than N bytes", no body.
    std::size_t maxBodyBytes = 0;

    // Adds (or replaces) a request header. Names and values with CR, LF or NUL are refused with a
    // logged error, so outside text can never smuggle extra header lines. Ignored once sent.
    void SetRequestHeader(std::string_view name, std::string_view value);

    // Starts the request and returns its awaitable. A second call only returns the awaitable.
    WebRequestWait SendWebRequest();
    WebRequestWait Wait() { return WebRequestWait{shared_from_this()}; }
    bool keepWaiting() const { return !isDone(); }  // so `co_await *request` works too
    // Ends the request now: isDone, ConnectionError, "Request aborted", no body. Nothing once done.
    void Abort();

    bool isDone() const { return result_ != Result::InProgress; }
    // 0..1: the share of the body received so far when the server announced its size (0 while the
    // size is unknown), 1 once the request has succeeded.
    float downloadProgress() const { return progress_; }
    // The final HTTP status (after redirects); 200 for a local file that was read; 0 when nothing
    // was received.
    long responseCode() const { return responseCode_; }
    const std::string& error() const { return error_; }
    Result result() const { return result_; }
    const DownloadHandler& downloadHandler() const { return download_; }
    // A header of the final response (case-insensitive name), or "" when it was not sent.
    std::string GetResponseHeader(std::string_view name) const;

    const std::string& url() const { return url_; }
    const std::string& method() const { return method_; }

    // --- engine side ---------------------------------------------------------------------------
    // Advances every transfer in flight, finishes the completed ones and times out the late ones.
    // Called once a frame on the main thread; never throws.
    static void PollAll();
    // Aborts every request in flight (shutdown).
    static void AbortAll();
    // Network requests currently in flight.
    static std::size_t InFlightCount();
    // Lets transfers in flight run in wall-clock time for up to maxWallSeconds without the request
    // clock moving and without time-outs firing; returns once none is still transferring. A headless
    // run steps frames far faster than the network answers; its harness calls this between frames
    // so that a prompt answer from a local server lands before the stepped clock says it was late.
    static void Settle(double maxWallSeconds);
    // The clock time-outs are measured on, in seconds. nullptr restores the wall clock. A test that
    // steps time by hand hands in its own clock.
    static void SetClock(std::function<double()> nowSeconds);
    // While offline, network requests fail at once with "Cannot resolve destination host", as they
    // do on a device without a connection. Local files are still read. The platform's reachability
    // switch sets this.
    static void SetOffline(bool offline);
    static bool IsOffline();
    // The certificate authorities (a PEM file) that https transfers started from now on trust in
    // place of the system's; empty restores the system's. For a local server with its own
    // certificate (tests).
    static void SetCertificateAuthorityFile(std::string path);

    struct Transfer;  // the libcurl side of one request (internal)

private:
    WebRequest(std::string url, std::string method);

    void Send();
    void ReadLocalFile(const std::string& path);
    void StartTransfer();
    void Finish(Result result, std::string error);
    void FinishTransfer(int curlCode);
    std::string TooLargeText() const;

    friend struct WebRequestAccess;

    std::string url_;
    std::string method_;
    std::string body_;
    std::vector<std::pair<std::string, std::string>> requestHeaders_;
    std::vector<std::pair<std::string, std::string>> responseHeaders_;
    std::string statusLine_;
    DownloadHandler download_;
    Result result_ = Result::InProgress;
    std::string error_;
    long responseCode_ = 0;
    float progress_ = 0.0f;
    bool sent_ = false;
    double startTime_ = 0.0;
    double limitSeconds_ = 0.0;
    std::unique_ptr<Transfer> transfer_;
};

inline bool WebRequestWait::keepWaiting() const { return request && !request->isDone(); }

}  // namespace engine
