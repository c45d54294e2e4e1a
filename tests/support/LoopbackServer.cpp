/*
 * Runs an httplib server on a loopback port and answers from a table of scripted routes. Worker
 * threads log each request, look its path up and copy the route under one mutex, then write the
 * answer without holding it. Bodies sent in pieces go on reading the live route, so a test can let
 * them through halfway. One condition variable announces new log entries, edited routes and
 * shutdown. Shutdown has to wake the sleeping workers before it joins them, or it would hang.
 */
#include "tests/support/LoopbackServer.h"

#include "engine/WebRequest.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace gatebeat::test {
namespace {

bool equalsIgnoreCase(const std::string& a, const std::string& b) {
    // std::equal reads b without knowing its end, so the sizes must match first. The casts keep
    // bytes above 127 from reaching tolower as negative values, which is undefined.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// A server for https://127.0.0.1 with a fresh self-signed certificate (its own authority), whose
// PEM is written to a temporary file for the client to trust. Made anew for every server: no key
// is kept anywhere.
std::unique_ptr<httplib::Server> MakeTlsServer(std::string& certificateFile) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    if (!key || !cert) throw std::runtime_error("LoopbackServer: cannot make a TLS key");
    // The field counts from zero, so 2 means X.509 version 3, the first with extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    // Clients match an IP host against the subject alternative name, and CA:TRUE lets the
    // certificate be trusted as its own authority.
    for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        if (ext) X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
    X509_sign(cert, key, EVP_sha256());

    // mkstemp writes the real name over the X's, so this must be a writable array, and it holds
    // the file's path afterwards.
    char path[] = "/tmp/gatebeat-loopback-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) throw std::runtime_error("LoopbackServer: cannot write the certificate");
    FILE* out = fdopen(fd, "w");
    PEM_write_X509(out, cert);
    std::fclose(out);
    certificateFile = path;

    // The server takes its own references to both.
    auto server = std::make_unique<httplib::SSLServer>(cert, key);
    X509_free(cert);
    EVP_PKEY_free(key);
    if (!server->is_valid()) throw std::runtime_error("LoopbackServer: the TLS server did not start");
    return server;
}

}  // namespace

LoopbackRoute LoopbackRoute::Ok(std::string body, std::string contentType) {
    LoopbackRoute route;
    route.body = std::move(body);
    route.contentType = std::move(contentType);
    return route;
}

LoopbackRoute LoopbackRoute::Status(int status, std::string body) {
    LoopbackRoute route;
    route.status = status;
    route.body = std::move(body);
    return route;
}

LoopbackRoute LoopbackRoute::Redirect(std::string location, int status) {
    LoopbackRoute route;
    route.status = status;
    route.redirectTo = std::move(location);
    return route;
}

std::string LoggedRequest::Header(const std::string& name) const {
    for (const auto& [n, v] : headers) {
        if (equalsIgnoreCase(n, name)) return v;
    }
    return {};
}

// What the test thread and the workers share. The mutex guards routes, log and stopping; port,
// https and certificateFile are set while the server is being built and only read after that.
struct LoopbackServer::State {
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::map<std::string, LoopbackRoute> routes;
    std::vector<LoggedRequest> log;
    bool stopping = false;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;
    bool https = false;
    std::string certificateFile;  // https: the server's certificate, its own authority

    // Waits up to `seconds` of wall time; false when the server is stopping.
    bool Pause(double seconds) {
        std::unique_lock lock(mutex);
        // The predicate sends wake-ups for other changes back to waiting, so only the time limit
        // or a shutdown ends the pause.
        changed.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return stopping; });
        return !stopping;
    }

    void Handle(const httplib::Request& req, httplib::Response& res) {
        LoopbackRoute route;
        bool found = false;
        {
            std::unique_lock lock(mutex);
            LoggedRequest entry;
            entry.method = req.method;
            entry.path = req.path;
            if (auto q = req.target.find('?'); q != std::string::npos) entry.query = req.target.substr(q + 1);
            for (const auto& [n, v] : req.headers) entry.headers.emplace_back(n, v);
            entry.body = req.body;
            log.push_back(std::move(entry));
            changed.notify_all();

            auto it = routes.find(req.path);
            if (it != routes.end()) {
                found = true;
                if (it->second.hold) {
                    // The wait gives up the mutex, so Set may replace the route meanwhile. Both
                    // the predicate and the lookup after it search again, and the request gets the
                    // route as it stands on waking.
                    changed.wait(lock, [&] {
                        auto now = routes.find(req.path);
                        return stopping || now == routes.end() || !now->second.hold;
                    });
                    it = routes.find(req.path);
                    found = it != routes.end();
                }
                if (found) route = it->second;
            }
            if (stopping) {
                res.status = 503;
                return;
            }
        }
        if (!found) {
            res.status = 404;
            res.set_content("Not Found", "text/plain");
            return;
        }
        // Pause locks the mutex itself, so it must run after the block above has released it.
        if (route.delaySeconds > 0.0 && !Pause(route.delaySeconds)) {
            res.status = 503;
            return;
        }
        for (const auto& [n, v] : route.headers) res.set_header(n, v);
        if (!route.redirectTo.empty()) {
            res.set_redirect(route.redirectTo, route.status);
            return;
        }
        res.status = route.status;

        // Unset limits are the largest size_t and so pass these tests. With a 10-byte body,
        // cutAfter 10 is still plain, while cutAfter 4 needs a provider.
        const bool plain = route.pieceSize == 0 && !route.chunked && route.cutAfter >= route.body.size() &&
                           route.holdAfter >= route.body.size();
        if (plain) {
            res.set_content(route.body, route.contentType);
            return;
        }
        // httplib calls the providers after Handle has returned and route is gone, so the lambdas
        // share ownership of the body.
        auto body = std::make_shared<std::string>(route.body);
        const std::size_t end = std::min(route.cutAfter, body->size());
        const std::size_t piece = route.pieceSize;
        const double pause = route.pieceDelaySeconds;
        const std::string path = req.path;
        // Writes the next piece from `offset`; false ends the connection (a cut body, or shutdown).
        auto writePiece = [this, body, end, piece, pause, path](std::size_t offset, httplib::DataSink& sink) {
            if (offset > 0 && pause > 0.0 && !Pause(pause)) return false;
            // With end 10, piece 4 and holdAfter 6 the writes are 4 and 2 bytes, then a wait at
            // offset 6, then 4 bytes once released. A piece size of 0 sends all that is left.
            std::size_t n = piece > 0 ? std::min(piece, end - offset) : end - offset;
            {
                std::unique_lock lock(mutex);
                // Reads the live route rather than the copy, so Release or Set takes effect in
                // mid-body. A route that is gone holds nothing back.
                auto heldAt = [&] {
                    auto it = routes.find(path);
                    return it == routes.end() ? static_cast<std::size_t>(-1) : it->second.holdAfter;
                };
                if (offset >= heldAt()) {
                    changed.wait(lock, [&] { return stopping || heldAt() > offset; });
                    if (stopping) return false;
                }
                if (heldAt() > offset) n = std::min(n, heldAt() - offset);
            }
            return sink.write(body->data() + offset, n);
        };
        if (route.chunked) {
            res.set_chunked_content_provider(route.contentType, [body, end, writePiece](std::size_t offset, httplib::DataSink& sink) {
                if (offset >= end) {
                    // Ending without the final chunk tells the client that the body was cut;
                    // done() sends that chunk for a complete one.
                    if (end < body->size()) return false;
                    sink.done();
                    return true;
                }
                return writePiece(offset, sink);
            });
        } else {
            // The full size is announced even when the body is cut: with 10 bytes and cutAfter 4
            // the client is promised 10, gets 4 and sees the connection close.
            res.set_content_provider(body->size(), route.contentType,
                                     [end, writePiece](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         if (offset >= end) return false;
                                         return writePiece(offset, sink);
                                     });
        }
    }
};

LoopbackServer::LoopbackServer(Scheme scheme) : state_(std::make_shared<State>()) {
    State& s = *state_;
    if (scheme == Scheme::Https) {
        s.https = true;
        s.server = MakeTlsServer(s.certificateFile);
    } else {
        s.server = std::make_unique<httplib::Server>();
    }
    // A held or delayed request keeps its worker, so while eight are waiting a ninth is not even
    // logged.
    s.server->new_task_queue = [] { return new httplib::ThreadPool(8); };
    // One request per connection: no idle keep-alive connection delays the shutdown.
    s.server->set_keep_alive_max_count(1);
    // A raw pointer, because State owns the server and the server owns this handler: a shared_ptr
    // here would form a cycle and never be freed.
    auto handler = [state = state_.get()](const httplib::Request& req, httplib::Response& res) { state->Handle(req, res); };
    s.server->Get(".*", handler);
    s.server->Post(".*", handler);
    s.server->Put(".*", handler);
    s.server->Delete(".*", handler);
    s.port = s.server->bind_to_any_port("127.0.0.1");
    if (s.port <= 0) throw std::runtime_error("LoopbackServer: cannot bind to 127.0.0.1");
    s.thread = std::thread([state = state_.get()] { state->server->listen_after_bind(); });
    // stop() only works once the accept loop runs, so wait for it before handing the server out.
    for (int i = 0; i < 5000 && !s.server->is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The order matters: raise the flag, wake the sleepers, stop the accept loop, then join. A worker
// still held would block the join, and State must outlive the workers because they use raw
// pointers to it.
LoopbackServer::~LoopbackServer() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->changed.notify_all();
    state_->server->stop();
    if (state_->thread.joinable()) state_->thread.join();
    if (!state_->certificateFile.empty()) std::remove(state_->certificateFile.c_str());
}

int LoopbackServer::Port() const { return state_->port; }

const std::string& LoopbackServer::CertificateFile() const { return state_->certificateFile; }

std::string LoopbackServer::Url(const std::string& path) const {
    return std::string(state_->https ? "https" : "http") + "://127.0.0.1:" + std::to_string(state_->port) + path;
}

// The notification makes held requests look again, so a new route without hold also lets them go.
// A request past its lookup keeps its copy, except for holdAfter.
void LoopbackServer::Set(const std::string& path, LoopbackRoute route) {
    {
        std::lock_guard lock(state_->mutex);
        state_->routes[path] = std::move(route);
    }
    state_->changed.notify_all();
}

void LoopbackServer::Release(const std::string& path) {
    {
        std::lock_guard lock(state_->mutex);
        if (auto it = state_->routes.find(path); it != state_->routes.end()) {
            it->second.hold = false;
            it->second.holdAfter = static_cast<std::size_t>(-1);
        }
    }
    state_->changed.notify_all();
}

std::vector<LoggedRequest> LoopbackServer::Requests() const {
    std::lock_guard lock(state_->mutex);
    return state_->log;
}

std::size_t LoopbackServer::CountFor(const std::string& path) const {
    std::lock_guard lock(state_->mutex);
    return static_cast<std::size_t>(std::count_if(state_->log.begin(), state_->log.end(),
                                                  [&](const LoggedRequest& r) { return r.path == path; }));
}

bool LoopbackServer::WaitForRequests(const std::string& path, std::size_t count, double maxWallSeconds) const {
    std::unique_lock lock(state_->mutex);
    // Recounts at each wake-up and returns the last result, so a timeout gives false and a count
    // of 0 gives true at once.
    return state_->changed.wait_for(lock, std::chrono::duration<double>(maxWallSeconds), [&] {
        return static_cast<std::size_t>(std::count_if(state_->log.begin(), state_->log.end(),
                                                      [&](const LoggedRequest& r) { return r.path == path; })) >= count;
    });
}

ScopedRequestClock::ScopedRequestClock(std::function<double()> nowSeconds) {
    engine::WebRequest::SetClock(std::move(nowSeconds));
}

// Goes back to the wall clock, not to a clock set earlier, so these objects do not nest.
ScopedRequestClock::~ScopedRequestClock() { engine::WebRequest::SetClock(nullptr); }

}  // namespace gatebeat::test
