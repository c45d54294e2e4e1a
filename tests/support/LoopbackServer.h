// tests/support/LoopbackServer.h — a scriptable HTTP server on 127.0.0.1 for tests.
//
// Each server listens on its own ephemeral port and answers on worker threads while the test runs
// on the main thread. A test scripts routes by path (status, body, headers, delay, redirect, a body
// sent in slow pieces, chunked transfer, a body cut short, an answer held until released) and reads
// the log of the requests that arrived. Paths without a route get 404 "Not Found". The destructor
// ends every delay and hold, stops the server and joins its threads.
//
//   gatebeat::test::LoopbackServer server;
//   server.Set("/catalog.csv", gatebeat::test::LoopbackRoute::Ok("a,b\n"));
//   auto request = engine::WebRequest::Get(server.Url("/catalog.csv"));
//
// Delays are wall-clock time on the server side; they exist to keep a request in flight, never to
// measure anything.
//
// With a stepped engine (Harness), time-outs are best measured on the engine's clock, and a prompt
// answer is let in with Settle before the next step:
//
//   gatebeat::test::ScopedRequestClock clock([] { return engine::Time::realtimeSinceStartup; });
//   ... server.Set("/probe", held route) ... h.stepSeconds(10);   // the probe times out, exactly
//   ... engine::WebRequest::Settle(2.0); h.step();               // a quick answer lands now
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace gatebeat::test {

struct LoopbackRoute {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    std::vector<std::pair<std::string, std::string>> headers;  // extra response headers
    double delaySeconds = 0.0;     // wait before answering
    std::string redirectTo;        // set: answer `status` with this Location (Redirect() sets 302)
    std::size_t pieceSize = 0;     // > 0: send the body in pieces of this many bytes...
    double pieceDelaySeconds = 0.0;  // ...with this pause before each piece after the first
    bool chunked = false;          // Transfer-Encoding: chunked, no Content-Length
    std::size_t cutAfter = static_cast<std::size_t>(-1);  // close the connection after this many body bytes
    bool hold = false;             // do not answer until Release(path) (or the server stops)
    std::size_t holdAfter = static_cast<std::size_t>(-1);  // stop after this many body bytes until Release(path)

    static LoopbackRoute Ok(std::string body, std::string contentType = "text/plain");
    static LoopbackRoute Status(int status, std::string body = {});
    static LoopbackRoute Redirect(std::string location, int status = 302);
};

struct LoggedRequest {
    std::string method;
    std::string path;   // without the query
    std::string query;  // the raw text after '?', if any
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // A header's value by case-insensitive name, or "" when absent.
    std::string Header(const std::string& name) const;
};

class LoopbackServer {
public:
    enum class Scheme { Http, Https };
    // Https: TLS with a fresh self-signed certificate for 127.0.0.1; a client trusts it through
    // CertificateFile() (engine::WebRequest::SetCertificateAuthorityFile).
    explicit LoopbackServer(Scheme scheme = Scheme::Http);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const;
    // The PEM file of an https server's certificate (empty for http); removed with the server.
    const std::string& CertificateFile() const;
    // "http://127.0.0.1:<port>" + path ("https://" for an https server).
    std::string Url(const std::string& path) const;

    // Scripts the answer for a path (every method); replaces an earlier route for it.
    void Set(const std::string& path, LoopbackRoute route);
    // Lets the held requests of a path answer (or finish their body), and the later ones answer at once.
    void Release(const std::string& path);

    // The requests received so far, in order of arrival (logged before any delay or hold).
    std::vector<LoggedRequest> Requests() const;
    std::size_t CountFor(const std::string& path) const;
    // Blocks until `count` requests for `path` have arrived or maxWallSeconds have passed. The
    // engine's requests only move inside WebRequest::PollAll/Settle, so with those poll instead
    // (loop PollAll + Settle until CountFor reaches the number); this is for clients on other threads.
    bool WaitForRequests(const std::string& path, std::size_t count, double maxWallSeconds = 5.0) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

// Measures request time-outs on the given clock for its lifetime, then on the wall clock again.
class ScopedRequestClock {
public:
    explicit ScopedRequestClock(std::function<double()> nowSeconds);
    ~ScopedRequestClock();
    ScopedRequestClock(const ScopedRequestClock&) = delete;
    ScopedRequestClock& operator=(const ScopedRequestClock&) = delete;
};

}  // namespace gatebeat::test
