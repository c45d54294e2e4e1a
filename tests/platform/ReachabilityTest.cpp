/*
 * Checks the process-wide offline switch from two sides: what the reachability queries report, and
 * how web requests behave while it is on. Requests to a server must fail at once, while file URLs
 * go on working.
 */
#include "platform/device/Reachability.h"

#include "engine/WebRequest.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using engine::WebRequest;
using platform::NetworkReachability;

class ReachabilityTest : public ::testing::Test {
protected:
    // The switch outlives a test, so it is cleared even when a check has failed.
    void TearDown() override { platform::SetOffline(false); }
};

TEST_F(ReachabilityTest, ReachableUntilSwitchedOffline) {
    EXPECT_EQ(platform::InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(platform::IsInternetReachable());
    platform::SetOffline(true);
    EXPECT_EQ(platform::InternetReachability(), NetworkReachability::NotReachable);
    EXPECT_FALSE(platform::IsInternetReachable());
    EXPECT_TRUE(platform::IsOffline());
    platform::SetOffline(false);
    EXPECT_TRUE(platform::IsInternetReachable());
}

TEST_F(ReachabilityTest, OfflineRequestsNeverReachTheNetworkButLocalFilesRead) {
    gatebeat::test::LoopbackServer server;
    server.Set("/probe", gatebeat::test::LoopbackRoute::Ok("ok"));
    gatebeat::test::TempDir temp;
    const std::string file = temp.file("catalog.csv");
    { std::ofstream(file) << "a,b\n"; }

    platform::SetOffline(true);
    // The server is running and knows this route, so the switch alone can make the request fail.
    auto online = WebRequest::Get(server.Url("/probe"));
    online->SendWebRequest();
    // Done straight after sending, with no waiting in between.
    EXPECT_TRUE(online->isDone());
    EXPECT_EQ(online->result(), WebRequest::Result::ConnectionError);
    EXPECT_EQ(online->error(), "Cannot resolve destination host");
    EXPECT_EQ(WebRequest::InFlightCount(), 0u);

    auto local = WebRequest::Get("file://" + file);
    local->SendWebRequest();
    EXPECT_EQ(local->result(), WebRequest::Result::Success);
    EXPECT_EQ(local->downloadHandler().text(), "a,b\n");

    // The server logged no request, so the failure came before anything was sent to it.
    EXPECT_TRUE(server.Requests().empty());
}

}  // namespace
