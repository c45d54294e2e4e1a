// The cloud services wrapper: the start-up flow across the worker thread, and the event calls.
#include "services/CloudServicesManager.h"

#include "engine/Files.h"
#include "platform/analytics/AnalyticsLog.h"
#include "platform/cloud/CloudMessaging.h"
#include "platform/cloud/CloudStandIn.h"
#include "platform/cloud/RemoteConfig.h"
#include "tests/services/ServicesTestKit.h"
#include "tests/support/Harness.h"

#include <thread>

namespace {

using gatebeat::test::Harness;
using platform::analytics::AnalyticsLog;
using platform::analytics::Backend;
using platform::analytics::Params;
using platform::analytics::Value;
using platform::cloud::CloudStandIn;
namespace cloud = platform::cloud;

// Drives the cloud wrapper's start-up step by step, with the cloud's answers held back until a
// test releases them. The dependency answer arrives on a worker thread, switches the services on
// and asks for the remote configuration; the game's two events are raised later, in a frame on the
// main thread. A test therefore goes release, step, release, step and can look at the state in
// between. Event conversion and the typed remote reads are checked without that flow.
class CloudServicesManagerTest : public gatebeat::test::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Without the hold the answers could arrive at a moment the test does not control, and the
        // states between two steps could not be checked.
        CloudStandIn::SetHoldAnswers(true);
        CloudServicesManager::onCheckDependencyFinish.Add([this](bool ok) {
            dependencyEvents.push_back(ok);
            // Answers are produced on another thread, so the handler checks where it runs. The
            // vectors have no lock and rely on these events staying on the main thread.
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
        });
        CloudServicesManager::onRemoteConfigFetchComplete.Add([this](bool ok) {
            fetchEvents.push_back(ok);
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
        });
    }
    // Says whether a call was made at all, not when or how often. Tests that care about the
    // complete list compare Calls() directly.
    static bool Called(const std::string& call) {
        const auto calls = CloudStandIn::Calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    // Taken when the fixture is built, on the thread that runs the test and steps the frames.
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<bool> dependencyEvents;
    std::vector<bool> fetchEvents;
    Harness harness;
};

TEST_F(CloudServicesManagerTest, StartsTheServicesAndRaisesBothEventsOnTheMainThread) {
    // The remote value has to be in place before the fetch, which starts as soon as the dependency
    // answer is released.
    ASSERT_TRUE(engine::Files::WriteFileAtomic(cloud::RemoteConfig::SourceFile(), R"({"zyl_test_value": "remote"})"));
    CloudServicesManager* manager = CloudServicesManager::AddToScene();
    manager->Init();

    CloudStandIn::ReleaseAnswers();  // the dependency answer, on the worker
    // The worker switched the services on, but nothing reached the game yet.
    EXPECT_TRUE(CloudServicesManager::IsAnalyticInitSuccess());
    EXPECT_EQ(CloudServicesManager::dependencyStatus.load(), cloud::DependencyStatus::Available);
    EXPECT_TRUE(Called("SetAnalyticsCollectionEnabled(true)"));
    EXPECT_TRUE(Called("Subscribe(TestTopic)"));
    EXPECT_TRUE(Called("SetDeveloperMode(true)"));
    // The interval is in seconds: 12 * 3600 = 43200.
    EXPECT_TRUE(Called("Fetch(43200)"));  // twelve hours
    EXPECT_TRUE(dependencyEvents.empty());
    // The frame carries the result over from the worker: the event list was empty just before and
    // holds one true after.
    harness.step();
    EXPECT_EQ(dependencyEvents, std::vector<bool>{true});

    CloudStandIn::ReleaseAnswers();  // the fetch answer
    EXPECT_TRUE(fetchEvents.empty());
    // The fetch has been answered but its values are not active yet, so the read still gives the
    // fallback. One frame later it gives "remote".
    EXPECT_EQ(CloudServicesManager::GetStringValueRemoteConfig("zyl_test_value"), "");
    harness.step();
    EXPECT_EQ(fetchEvents, std::vector<bool>{true});
    EXPECT_EQ(CloudServicesManager::GetStringValueRemoteConfig("zyl_test_value"), "remote");
    EXPECT_EQ(cloud::CloudMessaging::TokenHandlerCount(), 1u);

    // The component added a token handler to the messaging service. Destroying it must take that
    // handler away again, or the service would keep calling into a dead object.
    Destroy(manager->gameObject());
    harness.step();
    EXPECT_EQ(cloud::CloudMessaging::TokenHandlerCount(), 0u);
}

TEST_F(CloudServicesManagerTest, WithoutASceneComponentEverySwitchIsOff) {
    // Asking for the instance with no component in the scene creates one under this name. It
    // differs from AddToScene: the dependency check still runs and reports true, but no service is
    // switched on.
    CloudServicesManager* manager = CloudServicesManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject()->name, "[@CloudServicesManager]");
    manager->Init();
    CloudStandIn::ReleaseAnswers();
    harness.step();
    EXPECT_EQ(dependencyEvents, std::vector<bool>{true});
    EXPECT_FALSE(CloudServicesManager::IsAnalyticInitSuccess());
    // The single recorded call shows that no analytics, messaging or remote configuration call
    // followed the check, and with no fetch asked for, no answer is pending.
    EXPECT_EQ(CloudStandIn::Calls(), std::vector<std::string>{"CheckAndFixDependencies"});
    EXPECT_EQ(CloudStandIn::PendingAnswers(), 0u);
}

TEST_F(CloudServicesManagerTest, UnavailableDependenciesEnableNothingAndRaiseNothing) {
    cloud::CloudApp::ScriptDependencyStatus(cloud::DependencyStatus::UnavailableUpdateRequired);
    CloudServicesManager::AddToScene()->Init();
    CloudStandIn::ReleaseAnswers();
    // Three frames leave room for a late event, so the empty lists below mean that none was raised
    // and not that it was still on its way.
    harness.step(3);
    EXPECT_TRUE(dependencyEvents.empty());
    EXPECT_TRUE(fetchEvents.empty());
    EXPECT_FALSE(CloudServicesManager::IsAnalyticInitSuccess());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "UnavailableUpdateRequired"));
}

TEST_F(CloudServicesManagerTest, AFailedFetchReportsFalseAndKeepsTheActiveValues) {
    // The fault must be scripted before the dependency answer is released, because that answer
    // starts the fetch.
    cloud::RemoteConfig::ScriptNextFetch(cloud::FetchScript::Fault);
    CloudServicesManager::AddToScene()->Init();
    CloudStandIn::ReleaseAnswers();
    harness.step();
    // A second release is needed: the fetch was asked for during the first one, and its answer is
    // held in turn.
    CloudStandIn::ReleaseAnswers();
    harness.step();
    EXPECT_EQ(fetchEvents, std::vector<bool>{false});
    // The handler gets false and the fetched values are never activated, so reads go on using the
    // values that were active before.
    EXPECT_FALSE(Called("ActivateFetched"));
}

TEST_F(CloudServicesManagerTest, EventMapsBecomeTypedCloudParameters) {
    AnalyticParams params;
    params.Set("n32", int32_t{5});
    params.Set("n64", int64_t{5});
    params.Set("x-y z", 0.5);
    params.Set("text", std::string("a b"));
    // The wrapper is called directly and Init has not run in this test, yet both events are
    // recorded. Holding events back is the work of the analytics front, not of this call.
    CloudServicesManager::LogEvent("my event-name", params);
    CloudServicesManager::LogEvent("empty map", AnalyticParams{});

    const auto events = AnalyticsLog::Recorded(Backend::Cloud);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "my_event_name");
    // The keys are cleaned like the event name, so "x-y z" becomes "x_y_z", but the text value "a
    // b" keeps its space.
    EXPECT_EQ(events[0].params, std::optional<Params>(Params{{"n32", Value(std::string("5"))},
                                                              {"n64", Value(int64_t{5})},
                                                              {"x_y_z", Value(0.5)},
                                                              {"text", Value(std::string("a b"))}}));
    EXPECT_EQ(events[1].name, "empty_map");
    EXPECT_FALSE(events[1].params.has_value());
}

TEST_F(CloudServicesManagerTest, RemoteReadsFallBackOnWrongTypes) {
    // Three defaults of different types: a text that is no number, an integer wider than 32 bits
    // and a fraction.
    cloud::RemoteConfig::SetDefaults({{"i", std::string("abc")}, {"big", int64_t{0x100000005}}, {"f", 0.25}});
    EXPECT_EQ(CloudServicesManager::GetIntValueRemoteConfig("i"), 0);
    // 0x100000005 is 4294967301, or 2^32 + 5. Keeping the low 32 bits leaves 5, so a large value
    // is cut without an error.
    EXPECT_EQ(CloudServicesManager::GetIntValueRemoteConfig("big"), 5);  // cut to 32 bits
    EXPECT_FLOAT_EQ(CloudServicesManager::GetFloatValueRemoteConfig("f"), 0.25f);
    EXPECT_FALSE(CloudServicesManager::GetBoolValueRemoteConfig("i"));
    EXPECT_EQ(CloudServicesManager::GetStringValueRemoteConfig("missing"), "");
}

}  // namespace
