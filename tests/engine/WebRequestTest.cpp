/*
 * Drives WebRequest against a loopback server in the same process, against files in a temporary
 * folder and inside a stepped engine, and checks the result, status, error text, body and progress
 * it leaves behind. A request is created, configured and then sent; over the network it moves on
 * as PollAll is called, while local files and refused addresses are done as soon as SendWebRequest
 * returns. Requests in flight, the request clock and the certificate file are static state shared
 * by the whole process, so tests have to put back what they change. Where timing matters, a route
 * is held open and a fake clock is moved by hand, so the outcome does not hang on machine speed.
 */
#include "engine/WebRequest.h"

#include "engine/Debug.h"
#include "engine/Behaviour.h"
#include "engine/Coroutine.h"
#include "engine/Time.h"
#include "tests/support/Harness.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

using engine::WebRequest;
using gatebeat::test::LoopbackRoute;
using gatebeat::test::LoopbackServer;
using Result = WebRequest::Result;
namespace fs = std::filesystem;

// Polls like the frame loop does, letting the network run in between, until the request is done.
// The wall-clock bound only keeps a broken build from hanging; nothing here measures time.
void pollUntil(const std::function<bool()>& done, double maxWallSeconds = 10.0) {
    // The predicate is tested before the first poll, so a condition that already holds costs no
    // waiting. Reaching the bound is not reported here: the caller gets an unfinished request back
    // and its own expectations fail.
    const auto start = std::chrono::steady_clock::now();
    while (!done() && std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < maxWallSeconds) {
        WebRequest::PollAll();
        WebRequest::Settle(0.02);
    }
    // One more poll after the loop, so that whatever the last Settle brought in is also handled
    // when the loop ended on the time bound.
    WebRequest::PollAll();
}

// Sends and polls to the end in one call. Timeout, headers and body cap must be set before it, and
// the same pointer comes back, so a test may go on using either its own variable or the returned
// one.
std::shared_ptr<WebRequest> finish(std::shared_ptr<WebRequest> request) {
    request->SendWebRequest();
    pollUntil([&] { return request->isDone(); });
    return request;
}

// Google Test builds a new fixture for each test, so the server starts without the routes and
// request log of earlier tests. Being a member, it is destroyed after TearDown, when the requests
// that were talking to it have already been aborted.
class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Debug::SetEcho(false); }
    void TearDown() override {
        WebRequest::AbortAll();
        // Clocks installed by the tests read a local variable of the test body, which no longer
        // exists here. Without this reset the next test's poll would call into it.
        WebRequest::SetClock(nullptr);
        engine::Debug::SetEcho(true);
    }
    LoopbackServer server;
};

TEST_F(WebRequestTest, GetReturnsBodyStatusAndHeadersBothWays) {
    LoopbackRoute route = LoopbackRoute::Ok("id,name\n1,Song\n", "text/csv");
    route.headers = {{"X-Served-By", "loopback"}};
    server.Set("/catalog.csv", route);

    auto request = WebRequest::Get(server.Url("/catalog.csv?v=3"));
    request->SetRequestHeader("Cache-Control", "no-cache");
    // Header names match without regard to case on both sides: this call overwrites the value set
    // above, and further down "x-served-by" finds the "X-Served-By" the server sent.
    request->SetRequestHeader("cache-control", "max-age=0");  // same name: replaces
    finish(request);

    EXPECT_EQ(request->result(), Result::Success);
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->downloadHandler().text(), "id,name\n1,Song\n");
    // 8 bytes for "id,name" and its line feed plus 7 for "1,Song" and its own make 15, so nothing
    // was added or translated on the way.
    EXPECT_EQ(request->downloadHandler().data.size(), 15u);
    EXPECT_FLOAT_EQ(request->downloadProgress(), 1.0f);
    EXPECT_EQ(request->GetResponseHeader("x-served-by"), "loopback");
    EXPECT_EQ(request->GetResponseHeader("Content-Type"), "text/csv");

    auto log = server.Requests();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].method, "GET");
    EXPECT_EQ(log[0].path, "/catalog.csv");
    // The query string is logged apart from the path, which is why the route is registered without
    // "?v=3" and still matches.
    EXPECT_EQ(log[0].query, "v=3");
    EXPECT_EQ(log[0].Header("Cache-Control"), "max-age=0");
    EXPECT_EQ(log[0].Header("User-Agent"), "gatebeat") << "the application's name";
    EXPECT_EQ(WebRequest::InFlightCount(), 0u);
}

TEST_F(WebRequestTest, PostSendsBodyAndContentType) {
    server.Set("/report", LoopbackRoute::Ok("ok"));
    const std::string json = R"({"event":"open_game","n":1})";
    // Larger than the size where libcurl would otherwise wait for "100 Continue".
    const std::string big(2 * 1024 * 1024, 'x');

    auto small = finish(WebRequest::Post(server.Url("/report"), json, "application/json"));
    // No content type is passed here, so the check on the second log entry pins the default, the
    // form encoding. Each request is finished before the next is sent, which makes the log indexes
    // below follow the sending order.
    auto form = finish(WebRequest::Post(server.Url("/report"), "a=1&b=2"));
    auto large = finish(WebRequest::Post(server.Url("/report"), big, "application/octet-stream"));

    for (const auto& r : {small, form, large}) EXPECT_EQ(r->result(), Result::Success) << r->error();
    auto log = server.Requests();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].method, "POST");
    EXPECT_EQ(log[0].body, json);
    EXPECT_EQ(log[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(log[1].body, "a=1&b=2");
    EXPECT_EQ(log[1].Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(log[2].body.size(), big.size());
}

// Pins the border between success and failure at 400: 399 still counts as Success with an empty
// error, while 400 is a ProtocolError whose error text is the status line. ConnectionError is kept
// for the cases where no usable answer arrived.
TEST_F(WebRequestTest, StatusCodesMapToResultAndErrorText) {
    struct Case {
        int status;
        Result result;
        const char* error;
    };
    const Case cases[] = {
        {200, Result::Success, ""},
        {204, Result::Success, ""},
        {304, Result::Success, ""},
        {399, Result::Success, ""},
        {400, Result::ProtocolError, "HTTP/1.1 400 Bad Request"},
        {404, Result::ProtocolError, "HTTP/1.1 404 Not Found"},
        {500, Result::ProtocolError, "HTTP/1.1 500 Internal Server Error"},
        {503, Result::ProtocolError, "HTTP/1.1 503 Service Unavailable"},
    };
    for (const Case& c : cases) {
        const std::string path = "/status" + std::to_string(c.status);
        server.Set(path, LoopbackRoute::Status(c.status, c.status >= 400 ? "<html>error page</html>" : ""));
        auto r = finish(WebRequest::Get(server.Url(path)));
        EXPECT_EQ(r->responseCode(), c.status);
        EXPECT_EQ(r->result(), c.result) << c.status;
        EXPECT_EQ(r->error(), c.error);
        // The server's explanation of an error status is kept; the result still says it failed.
        if (c.status >= 400) {
            EXPECT_EQ(r->downloadHandler().text(), "<html>error page</html>");
        }
    }
    // A path without a route is the server's own 404.
    auto missing = finish(WebRequest::Get(server.Url("/nowhere")));
    EXPECT_EQ(missing->result(), Result::ProtocolError);
    EXPECT_EQ(missing->responseCode(), 404);
}

TEST_F(WebRequestTest, RedirectsAreFollowedUpToFive) {
    server.Set("/final", LoopbackRoute::Ok("arrived"));
    // /hop1 -> /hop2 -> ... -> /hopN -> /final
    for (int i = 1; i <= 6; ++i) {
        // Even hops answer 301 and odd ones 302, so both kinds of redirect lie on the path. Hop 6
        // leads to /final, hence starting at /hop2 passes hops 2, 3, 4, 5 and 6, five redirects,
        // and starting at /hop1 makes it six.
        const std::string next = i == 6 ? "/final" : "/hop" + std::to_string(i + 1);
        server.Set("/hop" + std::to_string(i), LoopbackRoute::Redirect(server.Url(next), i % 2 ? 302 : 301));
    }
    auto five = finish(WebRequest::Get(server.Url("/hop2")));  // 5 redirects
    EXPECT_EQ(five->result(), Result::Success) << five->error();
    EXPECT_EQ(five->responseCode(), 200);
    EXPECT_EQ(five->downloadHandler().text(), "arrived");

    auto six = finish(WebRequest::Get(server.Url("/hop1")));  // 6 redirects
    EXPECT_EQ(six->result(), Result::ConnectionError);
    // rfind with position 0 can match only at the start of the string, so this is a prefix test.
    // It leaves room for detail after the fixed part, and the same form is used for other errors
    // below.
    EXPECT_EQ(six->error().rfind("Redirect limit exceeded", 0), 0u) << six->error();
    EXPECT_TRUE(six->downloadHandler().data.empty());
}

TEST_F(WebRequestTest, OnlyHttpAndHttpsReachTheNetwork) {
    // The addresses point at the port of the running server, so something is listening there and a
    // refusal cannot be mistaken for a failed connection.
    const std::string hostPort = "127.0.0.1:" + std::to_string(server.Port());
    for (const std::string& url : std::vector<std::string>{"ftp://" + hostPort + "/a.mp3", "FTP://" + hostPort + "/a.mp3", "gopher://" + hostPort + "/",
                                  "dict://" + hostPort + "/d", "scp://" + hostPort + "/x", "telnet://" + hostPort,
                                  "ldap://" + hostPort + "/x", "smb://" + hostPort + "/x"}) {
        auto r = WebRequest::Get(url);
        r->SendWebRequest();
        EXPECT_TRUE(r->isDone()) << url;  // refused on the spot, nothing in flight
        EXPECT_EQ(r->result(), Result::ConnectionError) << url;
        EXPECT_EQ(r->error(), "Unsupported protocol") << url;
    }
    EXPECT_EQ(WebRequest::InFlightCount(), 0u);
    // A NUL would cut the address short on its way to libcurl; it is refused whole.
    auto cut = WebRequest::Get(server.Url("/a") + std::string(1, '\0') + "@elsewhere");
    cut->SendWebRequest();
    EXPECT_EQ(cut->error(), "Malformed address");
    EXPECT_TRUE(server.Requests().empty());
}

// The scheme check has to hold for each redirect target as well as for the address first asked
// for. The caller's own address is plain http here, so the first step is allowed and the refusal
// comes from following the Location.
TEST_F(WebRequestTest, RedirectToAnotherSchemeIsRefused) {
    gatebeat::test::TempDir temp;
    const fs::path secret = temp.file("secret.txt");
    { std::ofstream(secret) << "private"; }
    server.Set("/to-ftp", LoopbackRoute::Redirect("ftp://127.0.0.1:" + std::to_string(server.Port()) + "/x"));
    server.Set("/to-file", LoopbackRoute::Redirect("file://" + secret.string()));
    server.Set("/to-gopher", LoopbackRoute::Redirect("gopher://127.0.0.1:1/x", 301));
    for (const char* path : {"/to-ftp", "/to-file", "/to-gopher"}) {
        auto r = finish(WebRequest::Get(server.Url(path)));
        EXPECT_EQ(r->result(), Result::ConnectionError) << path;
        EXPECT_EQ(r->error().rfind("Unsupported protocol", 0), 0u) << path << ": " << r->error();
        EXPECT_TRUE(r->downloadHandler().data.empty()) << path;
    }
}

// A request that starts on https may be redirected within https, never down to http: the http
// server is never reached and the request fails without a body.
TEST_F(WebRequestTest, AnHttpsRequestNeverFollowsARedirectDownToHttp) {
    LoopbackServer secure(LoopbackServer::Scheme::Https);
    // Lets the client accept the certificate this test server presents. The setting is static, so
    // the last line of the test puts it back for those that follow.
    WebRequest::SetCertificateAuthorityFile(secure.CertificateFile());
    server.Set("/plain", LoopbackRoute::Ok("over plain http"));
    secure.Set("/ok", LoopbackRoute::Ok("over https"));
    secure.Set("/up", LoopbackRoute::Redirect(secure.Url("/ok")));
    secure.Set("/down", LoopbackRoute::Redirect(server.Url("/plain")));

    auto ok = finish(WebRequest::Get(secure.Url("/up")));
    EXPECT_EQ(ok->result(), Result::Success) << ok->error();
    EXPECT_EQ(ok->downloadHandler().text(), "over https");

    auto down = finish(WebRequest::Get(secure.Url("/down")));
    EXPECT_EQ(down->result(), Result::ConnectionError);
    EXPECT_EQ(down->error().rfind("Unsupported protocol", 0), 0u) << down->error();
    EXPECT_TRUE(down->downloadHandler().data.empty());
    // The error alone could also arise after the plain server had answered; a count of 0 shows
    // that the redirect was turned down before any request went out.
    EXPECT_EQ(server.CountFor("/plain"), 0u);

    // Plain http may still be redirected to https.
    server.Set("/to-secure", LoopbackRoute::Redirect(secure.Url("/ok")));
    auto up = finish(WebRequest::Get(server.Url("/to-secure")));
    EXPECT_EQ(up->downloadHandler().text(), "over https") << up->error();
    WebRequest::SetCertificateAuthorityFile("");
}

TEST_F(WebRequestTest, WholeRequestTimeoutRunsOnTheRequestClock) {
    double now = 100.0;
    WebRequest::SetClock([&] { return now; });
    LoopbackRoute held = LoopbackRoute::Ok("late");
    // A held route does not answer until it is released, so within this test the clock is the one
    // thing that can end the request by itself.
    held.hold = true;
    server.Set("/slow", held);

    struct Case {
        int timeout;
        double elapsed;
        bool timedOut;
    };
    // The limit is inclusive: sent at 100 with a timeout of 5, the request is still waiting at
    // 104.9 and has failed at 105.0. Zero and negative values mean no limit, so those rows are
    // still pending after a million seconds.
    const Case cases[] = {{5, 4.9, false}, {5, 5.0, true}, {1, 30.0, true}, {0, 1e6, false}, {-3, 1e6, false}};
    for (const Case& c : cases) {
        // The clock goes back before the request is sent, because the elapsed time counts from the
        // sending. The two polls then see the same request before and after the jump.
        now = 100.0;
        auto r = WebRequest::Get(server.Url("/slow"));
        r->timeout = c.timeout;
        r->SendWebRequest();
        WebRequest::PollAll();
        now = 100.0 + c.elapsed;
        WebRequest::PollAll();
        EXPECT_EQ(r->isDone(), c.timedOut) << c.timeout << " after " << c.elapsed;
        if (c.timedOut) {
            EXPECT_EQ(r->result(), Result::ConnectionError);
            EXPECT_EQ(r->error(), "Request timeout");
            EXPECT_TRUE(r->downloadHandler().data.empty());
        }
        // Ends the rows that did not time out, so none of them is still in flight in the next
        // round. For rows that did, the request is already finished and this changes nothing the
        // test looks at.
        r->Abort();
    }
    EXPECT_EQ(WebRequest::InFlightCount(), 0u);
}

TEST_F(WebRequestTest, HalfBodyFromATimeoutIsNotKept) {
    double now = 0.0;
    WebRequest::SetClock([&] { return now; });
    LoopbackRoute stuck = LoopbackRoute::Ok(std::string(1000, 'a'));
    // The server announces 1000 bytes and stops after 400, so progress settles at 0.4. Waiting for
    // that value makes sure part of the body has arrived before the clock jumps; otherwise the
    // empty body at the end would prove nothing.
    stuck.holdAfter = 400;
    server.Set("/stuck", stuck);

    auto r = WebRequest::Get(server.Url("/stuck"));
    r->timeout = 20;
    r->SendWebRequest();
    pollUntil([&] { return r->downloadProgress() >= 0.4f; });
    ASSERT_FALSE(r->isDone());
    now = 20.0;
    WebRequest::PollAll();
    EXPECT_EQ(r->error(), "Request timeout");
    EXPECT_TRUE(r->downloadHandler().data.empty());
}

// Progress is bytes received over the announced length: 250 of 1000 gives 0.25, and because the
// server then pauses, the value can be compared exactly. It is 0 before sending and reaches 1 once
// the held rest is released and received.
TEST_F(WebRequestTest, ProgressFollowsTheAnnouncedLength) {
    LoopbackRoute route = LoopbackRoute::Ok(std::string(1000, 'b'), "application/octet-stream");
    route.holdAfter = 250;
    server.Set("/song.mp3", route);

    auto r = WebRequest::Get(server.Url("/song.mp3"));
    EXPECT_FLOAT_EQ(r->downloadProgress(), 0.0f);
    r->SendWebRequest();
    pollUntil([&] { return r->downloadProgress() >= 0.25f; });
    EXPECT_FALSE(r->isDone());
    EXPECT_FLOAT_EQ(r->downloadProgress(), 0.25f);

    server.Release("/song.mp3");
    pollUntil([&] { return r->isDone(); });
    EXPECT_EQ(r->result(), Result::Success);
    EXPECT_FLOAT_EQ(r->downloadProgress(), 1.0f);
    EXPECT_EQ(r->downloadHandler().data.size(), 1000u);
}

TEST_F(WebRequestTest, ChunkedAndPiecewiseBodiesArriveWhole) {
    std::string body;
    // The pattern repeats every 251 bytes, which does not line up with the 700-byte pieces, so a
    // lost, doubled or swapped piece shows up in the comparison. It also contains zero bytes, so
    // the body must be handled by length and not as a C string.
    for (int i = 0; i < 5000; ++i) body.push_back(static_cast<char>(i % 251));
    LoopbackRoute chunked = LoopbackRoute::Ok(body, "application/octet-stream");
    chunked.chunked = true;
    chunked.pieceSize = 700;
    chunked.pieceDelaySeconds = 0.002;
    LoopbackRoute pieces = chunked;
    pieces.chunked = false;
    server.Set("/chunked", chunked);
    server.Set("/pieces", pieces);

    for (const char* path : {"/chunked", "/pieces"}) {
        auto r = finish(WebRequest::Get(server.Url(path)));
        EXPECT_EQ(r->result(), Result::Success) << path << ": " << r->error();
        EXPECT_EQ(r->downloadHandler().text(), body) << path;
        EXPECT_FLOAT_EQ(r->downloadProgress(), 1.0f);
    }
}

// The connection closes after 1000 of 4000 bytes, once with an announced length and once chunked,
// where the missing final chunk is the sign of the cut. Either way the part that did arrive is
// thrown away and progress stays below 1, so a caller cannot take a fragment for the whole.
TEST_F(WebRequestTest, BodyCutShortIsAnErrorWithNoData) {
    LoopbackRoute cut = LoopbackRoute::Ok(std::string(4000, 'c'));
    cut.cutAfter = 1000;
    LoopbackRoute cutChunked = cut;
    cutChunked.chunked = true;
    cutChunked.pieceSize = 500;
    server.Set("/cut", cut);
    server.Set("/cut-chunked", cutChunked);

    for (const char* path : {"/cut", "/cut-chunked"}) {
        auto r = finish(WebRequest::Get(server.Url(path)));
        EXPECT_EQ(r->result(), Result::ConnectionError) << path;
        EXPECT_FALSE(r->error().empty()) << path;
        EXPECT_TRUE(r->downloadHandler().data.empty()) << path;
        EXPECT_LT(r->downloadProgress(), 1.0f) << path;
    }
}

TEST_F(WebRequestTest, ABodyPastItsCapEndsTheTransferWhileItStreams) {
    // The rest of each body is held back: only a cap applied while streaming can end these.
    LoopbackRoute big = LoopbackRoute::Ok(std::string(200000, 'b'), "application/octet-stream");
    // The server sends 60000 bytes, three times the cap of 20000, and then waits. A check made
    // only at the end of the body would never run, and finish would come back with the request
    // still open.
    big.holdAfter = 60000;
    LoopbackRoute bigChunked = big;
    bigChunked.chunked = true;
    bigChunked.pieceSize = 8000;
    server.Set("/big", big);
    server.Set("/big-chunked", bigChunked);
    server.Set("/fits", LoopbackRoute::Ok(std::string(20000, 'f')));
    for (const char* path : {"/big", "/big-chunked"}) {
        auto request = WebRequest::Get(server.Url(path));
        // The cap belongs to the single request and must be set before sending. Passing it gives
        // DataProcessingError, which keeps it apart from network failures, and the bytes already
        // received are dropped.
        request->maxBodyBytes = 20000;
        auto r = finish(request);
        EXPECT_TRUE(r->isDone()) << path;
        EXPECT_EQ(r->result(), Result::DataProcessingError) << path;
        EXPECT_EQ(r->error(), "The answer is larger than 20000 bytes") << path;
        EXPECT_TRUE(r->downloadHandler().data.empty()) << path;
    }
    auto exact = WebRequest::Get(server.Url("/fits"));
    // The cap is inclusive: a body of exactly 20000 bytes is accepted in full.
    exact->maxBodyBytes = 20000;
    EXPECT_EQ(finish(exact)->result(), Result::Success) << exact->error();
    EXPECT_EQ(exact->downloadHandler().data.size(), 20000u);
}

TEST_F(WebRequestTest, AbortEndsTheRequestAndNothingChangesLater) {
    LoopbackRoute held = LoopbackRoute::Ok("never");
    held.hold = true;
    server.Set("/held", held);

    auto r = WebRequest::Get(server.Url("/held"));
    r->SendWebRequest();
    // Waits until the server has seen the request, so the abort hits a transfer that is really
    // under way and not one still connecting.
    pollUntil([&] { return server.CountFor("/held") == 1; });
    EXPECT_EQ(WebRequest::InFlightCount(), 1u);
    r->Abort();
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->result(), Result::ConnectionError);
    EXPECT_EQ(r->error(), "Request aborted");
    EXPECT_EQ(WebRequest::InFlightCount(), 0u);

    server.Release("/held");
    // The released answer gets time to arrive and the poll a chance to deliver it. The error and
    // the empty body must still be those the abort left, which means the first final state wins.
    WebRequest::Settle(0.2);
    WebRequest::PollAll();
    EXPECT_EQ(r->error(), "Request aborted");
    EXPECT_TRUE(r->downloadHandler().data.empty());

    // Aborting a finished request or one never sent leaves a plain, final state.
    r->Abort();
    EXPECT_EQ(r->error(), "Request aborted");
    auto unsent = WebRequest::Get(server.Url("/held"));
    unsent->Abort();
    // Sending after an abort is ignored: the count for /held stays at the 1 from the first
    // request.
    unsent->SendWebRequest();
    EXPECT_EQ(unsent->result(), Result::ConnectionError);
    WebRequest::PollAll();
    EXPECT_EQ(server.CountFor("/held"), 1u);
}

// Covers ownership: a caller may drop its pointer right after sending, and the request is kept
// alive until it finishes or is aborted, then released. The weak pointer observes this without
// keeping the object alive itself.
TEST_F(WebRequestTest, DroppedRequestFinishesAndAbortAllEndsTheRest) {
    server.Set("/quick", LoopbackRoute::Ok("done"));
    LoopbackRoute held = LoopbackRoute::Ok("never");
    held.hold = true;
    server.Set("/held", held);

    WebRequest::Get(server.Url("/quick"))->SendWebRequest();  // caller keeps nothing
    std::weak_ptr<WebRequest> watch;
    {
        auto r = WebRequest::Get(server.Url("/held"));
        r->SendWebRequest();
        watch = r;
    }
    EXPECT_EQ(WebRequest::InFlightCount(), 2u);
    ASSERT_FALSE(watch.expired());  // the engine keeps it alive while it is in flight
    // The quick request leaves the in-flight set by finishing, the held one remains. Also waiting
    // for the server to see /held makes sure that AbortAll acts on a request that has reached it.
    pollUntil([&] { return WebRequest::InFlightCount() == 1 && server.CountFor("/held") == 1; });
    EXPECT_EQ(server.CountFor("/quick"), 1u);

    WebRequest::AbortAll();
    EXPECT_EQ(WebRequest::InFlightCount(), 0u);
    EXPECT_TRUE(watch.expired());
}

TEST_F(WebRequestTest, RefusedConnectionIsAConnectionError) {
    int port = 0;
    {
        // A server is started just to get a free port and is destroyed at the end of the scope, so
        // nothing listens there when the request is sent. With no HTTP answer at all, the response
        // code stays 0.
        LoopbackServer gone;
        port = gone.Port();
    }
    auto r = finish(WebRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/x"));
    EXPECT_EQ(r->result(), Result::ConnectionError);
    EXPECT_EQ(r->error().rfind("Cannot connect to destination host", 0), 0u) << r->error();
    EXPECT_EQ(r->responseCode(), 0);
}

// Line breaks in a value or a name, a space in a name, an empty name and a NUL in a name are each
// refused with one logged error, five in total. The refused header is left out as a whole, not cut
// at the bad character, and the request still goes out with the good one.
TEST_F(WebRequestTest, HeaderLinesCannotBeSmuggled) {
    server.Set("/h", LoopbackRoute::Ok("ok"));
    std::vector<std::string> logged;
    engine::Debug::SetCallback([&](const std::string& m, const std::string&, engine::LogType type) {
        if (type == engine::LogType::Error) logged.push_back(m);
    });
    auto r = WebRequest::Get(server.Url("/h"));
    r->SetRequestHeader("X-Song", "a\r\nX-Evil: 1");
    r->SetRequestHeader("X-Evil: 1\r\nX-Song", "b");
    r->SetRequestHeader("Bad Name", "c");
    r->SetRequestHeader("", "d");
    // The explicit length of 6 keeps the trailing NUL in the view; built from the literal alone it
    // would stop at "X-Nul", a valid name.
    r->SetRequestHeader(std::string_view("X-Nul\0", 6), "e");
    r->SetRequestHeader("X-Good", "fine");
    finish(r);
    // The callback holds a reference to the local list, so it has to be removed before the test
    // returns.
    engine::Debug::ClearCallback();

    EXPECT_EQ(logged.size(), 5u);
    auto log = server.Requests();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].Header("X-Good"), "fine");
    EXPECT_EQ(log[0].Header("X-Evil"), "");
    EXPECT_EQ(log[0].Header("X-Song"), "");

    // Headers set after sending change nothing.
    r->SetRequestHeader("X-Late", "1");
    EXPECT_EQ(r->result(), Result::Success);
}

// --- inside the engine -----------------------------------------------------------------------------

struct Fetcher : engine::Behaviour {
    std::string url;
    int timeout = 0;
    std::shared_ptr<WebRequest> request;
    // Frame in which the routine went on after the wait; -1 means it has not yet, which is what
    // the stepping loop below tests for.
    int resumedAt = -1;
    engine::Coroutine Fetch() {
        request = WebRequest::Get(url);
        request->timeout = timeout;
        co_await request->SendWebRequest();
        resumedAt = engine::Time::frameCount;
    }
};

// The engine polls on its own; the routine resumes once the answer is in.
TEST_F(WebRequestTest, RoutineAwaitsTheRequestPolledByTheEngine) {
    server.Set("/config.json", LoopbackRoute::Ok(R"({"ok":true})", "application/json"));
    gatebeat::test::Harness h;
    auto* f = engine::GameObject::Create("Fetcher")->AddComponent<Fetcher>();
    f->url = server.Url("/config.json");
    f->StartCoroutine(f->Fetch());
    EXPECT_TRUE(h.engine().HasService("web"));
    // Nothing here calls PollAll, so the answer can only be picked up by the engine's own step.
    // Settle gives the network real time, since stepping alone advances only the engine's, and 500
    // rounds bound the wait.
    for (int i = 0; i < 500 && f->resumedAt < 0; ++i) {
        WebRequest::Settle(0.02);
        h.step();
    }
    ASSERT_GE(f->resumedAt, 1);
    EXPECT_EQ(f->request->result(), Result::Success);
    EXPECT_EQ(f->request->downloadHandler().text(), R"({"ok":true})");
}

// On the engine's clock a time-out is exact in stepped frames, whatever the wall clock does.
TEST_F(WebRequestTest, TimeoutOnTheEngineClockEndsTheWait) {
    LoopbackRoute held = LoopbackRoute::Ok("late");
    held.hold = true;
    server.Set("/probe", held);
    gatebeat::test::Harness h;
    gatebeat::test::ScopedRequestClock clock([] { return engine::Time::realtimeSinceStartup; });
    auto* f = engine::GameObject::Create("Fetcher")->AddComponent<Fetcher>();
    f->url = server.Url("/probe");
    f->timeout = 10;
    f->StartCoroutine(f->Fetch());
    // One step is 0.02 s, so 499 steps make 9.98 s and the next reaches the limit of 10 s. That
    // resumedAt equals 500 shows the routine goes on in the very frame in which the request times
    // out.
    h.step(499);  // 9.98 s
    EXPECT_FALSE(f->request->isDone());
    h.step();     // 10 s
    EXPECT_EQ(f->request->error(), "Request timeout");
    EXPECT_EQ(f->resumedAt, 500);
}

TEST_F(WebRequestTest, EngineShutdownAbortsWhatIsInFlight) {
    LoopbackRoute held = LoopbackRoute::Ok("late");
    held.hold = true;
    server.Set("/held", held);
    // Declared outside the scope so that the request outlives the engine and its final state can
    // be read after the harness is destroyed.
    std::shared_ptr<WebRequest> request;
    {
        gatebeat::test::Harness h;
        request = WebRequest::Get(server.Url("/held"));
        request->SendWebRequest();
        h.step();
        EXPECT_FALSE(request->isDone());
    }
    EXPECT_EQ(request->error(), "Request aborted");
    EXPECT_EQ(WebRequest::InFlightCount(), 0u);
}

// --- local files ------------------------------------------------------------------------------------

class LocalFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        fs::create_directories(dir / "My Songs");
        // Binary mode keeps the \r\n in the content as it is. The temporary stream closes at the
        // end of the statement, so the file is complete before the test body runs.
        std::ofstream(dir / "My Songs" / "a b.mp3", std::ios::binary) << bytes;
    }
    void TearDown() override { engine::Debug::SetEcho(true); }
    gatebeat::test::TempDir temp;
    // Initialized from temp, so it must stay declared after it: members are built in order of
    // declaration.
    fs::path dir = temp.path();
    // The length 13 is given because the content has a NUL after "ID3"; without it the string
    // would end after 3 bytes. The count must be changed along with the literal.
    std::string bytes = std::string("ID3\0\x01\xff\r\n tail", 13);
};

// A bare path, file addresses with differing slashes, a localhost host, an upper-case scheme and
// an escaped space must all name the same file. No poll is needed, and a successful read reports
// 200, so callers can treat it like a web answer.
TEST_F(LocalFileTest, AddressesOfAFileAreReadOnTheSpot) {
    const std::string path = (dir / "My Songs" / "a b.mp3").string();
    std::string escaped;
    for (char ch : path) escaped += ch == ' ' ? std::string("%20") : std::string(1, ch);
    for (const std::string& url : std::vector<std::string>{path, "file://" + path, "file:///" + path, "file://localhost" + path,
                                   "FILE://" + path, "file://" + escaped}) {
        auto r = WebRequest::Get(url);
        r->SendWebRequest();
        EXPECT_TRUE(r->isDone()) << url;
        EXPECT_EQ(r->result(), Result::Success) << url << ": " << r->error();
        EXPECT_EQ(r->responseCode(), 200);
        EXPECT_EQ(r->downloadHandler().text(), bytes) << url;
        EXPECT_FLOAT_EQ(r->downloadProgress(), 1.0f);
    }
    EXPECT_EQ(WebRequest::InFlightCount(), 0u);
}

TEST_F(LocalFileTest, EmptyFileIsASuccessWithNoBytes) {
    std::ofstream(dir / "empty.bin").close();
    auto r = WebRequest::Get("file://" + (dir / "empty.bin").string());
    r->SendWebRequest();
    EXPECT_EQ(r->result(), Result::Success);
    EXPECT_TRUE(r->downloadHandler().data.empty());
}

// The file has 13 bytes and the cap is one less, so the message names 12. Result and wording match
// those of a network body that is too large.
TEST_F(LocalFileTest, AFileLargerThanTheCapIsRefusedUnread) {
    auto r = WebRequest::Get((dir / "My Songs" / "a b.mp3").string());
    r->maxBodyBytes = bytes.size() - 1;
    r->SendWebRequest();
    EXPECT_EQ(r->result(), Result::DataProcessingError);
    EXPECT_EQ(r->error(), "The answer is larger than 12 bytes");
    EXPECT_TRUE(r->downloadHandler().data.empty());
}

TEST_F(LocalFileTest, MissingOrUnreadableAddressesFail) {
    const std::string missing = (dir / "missing.mp3").string();
    for (const std::string& url : std::vector<std::string>{missing, "file://" + missing, "file://" + dir.string(), dir.string(),
                                                           "file://otherhost/etc/hostname", "file://relative/path", ""}) {
        auto r = WebRequest::Get(url);
        r->SendWebRequest();
        EXPECT_TRUE(r->isDone()) << url;
        EXPECT_EQ(r->result(), Result::ConnectionError) << url;
        EXPECT_FALSE(r->error().empty()) << url;
        EXPECT_TRUE(r->downloadHandler().data.empty()) << url;
    }
    // A local file is read, never written to.
    auto post = WebRequest::Post("file://" + (dir / "My Songs" / "a b.mp3").string(), "x");
    post->SendWebRequest();
    EXPECT_EQ(post->result(), Result::ConnectionError);
}

}  // namespace
