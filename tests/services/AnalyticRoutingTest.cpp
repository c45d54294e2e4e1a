// The analytics front: which back-ends each module reaches, and what each back-end receives.
#include "services/AnalyticService.h"
#include "services/AnalyticsManagerDemo.h"
#include "services/CustomEvent.h"

#include "platform/analytics/AnalyticsLog.h"
#include "platform/attribution/AttributionSdk.h"
#include "tests/services/ServicesTestKit.h"
#include "tests/support/Harness.h"

#include <algorithm>
#include <set>

namespace {

using gatebeat::test::Harness;
using platform::analytics::AnalyticsLog;
using platform::analytics::Backend;
using platform::analytics::Params;
using platform::analytics::RecordedEvent;
using platform::analytics::Value;
using platform::attribution::AttributionSdk;

// Follows events from the analytics front to the engine, cloud and attribution back-ends and
// checks what arrives at each one. LogEvent picks back-ends by module; the cloud and attribution
// ones also sit behind a gate, and events sent while a gate is shut are held and delivered in
// order later. The recorded-event log is the shared state the tests read, so a test that needs a
// fresh view clears it first. Tests about routing and conversion open both gates up front, while
// those about holding start with the gates shut.
class AnalyticRoutingTest : public gatebeat::test::ServicesTest {
protected:
    // Every gate open.
    AnalyticService* OpenFront() {
        // The flags are set directly, without the start-up flows that normally set them, so a test
        // can send events at once. Nothing may be held at this point, because setting the
        // attribution flag by hand is not the same step as OpenAttributionSink, which also
        // delivers the held events.
        AnalyticService* front = AnalyticService::Instance();
        CloudServicesManager::isAnalyticInitSuccess = true;
        front->isInitAttributionSuccess = true;
        return front;
    }
    static std::set<Backend> Reached() {
        // A set drops repeats, so this tells which back-ends were reached but not how many events
        // each one got.
        std::set<Backend> out;
        for (const RecordedEvent& e : AnalyticsLog::Recorded()) out.insert(e.backend);
        return out;
    }
    Harness harness;
};

TEST_F(AnalyticRoutingTest, EveryModuleValueReachesItsBackEnds) {
    AnalyticService* front = OpenFront();
    const std::set<Backend> all{Backend::Engine, Backend::Cloud, Backend::Attribution};
    const std::set<Backend> engineCloud{Backend::Engine, Backend::Cloud};
    const std::set<Backend> engineAttribution{Backend::Engine, Backend::Attribution};
    // Unlike a plain flag check, this table runs through LogEvent itself. Numbers outside the
    // named modules, here -1 and 99, behave like 0 and reach all three back-ends.
    const std::vector<std::pair<int, std::set<Backend>>> table = {
        {0, all},
        {1, {Backend::Engine}},
        {2, {Backend::Cloud}},
        {3, {Backend::Attribution}},
        {4, all},  // SOCIAL goes where ALL goes
        {5, engineCloud},
        {6, engineAttribution},
        {7, {}},  // ENGINE_SOCIAL reaches nothing
        {8, all},
        {9, engineAttribution},
        {10, engineCloud},
        {11, engineCloud},
        {12, all},
        {-1, all},
        {99, all},
    };
    for (const auto& [module, expected] : table) {
        SCOPED_TRACE(module);
        // The log adds up across calls, so without this clear a row would also see the back-ends
        // reached by the rows before it.
        AnalyticsLog::ClearRecorded();
        front->LogEvent("e", AnalyticParams{{"k", std::string("v")}}, static_cast<ANALYTIC_MODULE>(module));
        EXPECT_EQ(Reached(), expected);
        // Engine first, then cloud, then attribution.
        const auto events = AnalyticsLog::Recorded();
        // The comparison uses the enum's own order, so the enumerators must stay declared as
        // engine, cloud, attribution. Being strict, it also fails if one back-end records the same
        // event twice.
        for (std::size_t i = 1; i < events.size(); ++i) EXPECT_LT(events[i - 1].backend, events[i].backend);
    }
}

TEST_F(AnalyticRoutingTest, EachBackEndConvertsNamesAndValuesItsOwnWay) {
    AnalyticService* front = OpenFront();
    AnalyticParams params;
    params.Set("name song", std::string("Blue-Sky"));
    params.Set("i32", int32_t{5});
    params.Set("i64", int64_t{5});
    params.Set("f", 1.5f);
    params.Set("d", 2.25);
    params.Set("ok-flag", true);
    // One event carries a value of each type to all three back-ends, so the differences below come
    // from the back-ends and not from the input.
    front->LogEvent("unlock_themes ", params, ANALYTIC_MODULE::ALL);

    const auto engineEvents = AnalyticsLog::Recorded(Backend::Engine);
    ASSERT_EQ(engineEvents.size(), 1u);
    EXPECT_EQ(engineEvents[0].name, "unlock_themes ");
    // The engine gets names, keys and value types untouched, including the trailing space in the
    // event name.
    EXPECT_EQ(engineEvents[0].params, std::optional<Params>(params.entries()));

    const auto cloudEvents = AnalyticsLog::Recorded(Backend::Cloud);
    ASSERT_EQ(cloudEvents.size(), 1u);
    EXPECT_EQ(cloudEvents[0].name, "unlock_themes_");
    // The cloud cleans the event name and the keys but not text values, so "Blue-Sky" keeps its
    // dash. A 64-bit integer stays a number and a float is widened to double, while a 32-bit
    // integer and a bool are sent as text: int32_t 5 becomes "5" but int64_t 5 stays 5.
    const Params cloudExpected{{"name_song", Value(std::string("Blue-Sky"))}, {"i32", Value(std::string("5"))},
                               {"i64", Value(int64_t{5})},                    {"f", Value(1.5)},
                               {"d", Value(2.25)},                            {"ok_flag", Value(std::string("True"))}};
    EXPECT_EQ(cloudEvents[0].params, std::optional<Params>(cloudExpected));

    const auto attributionEvents = AnalyticsLog::Recorded(Backend::Attribution);
    ASSERT_EQ(attributionEvents.size(), 1u);
    EXPECT_EQ(attributionEvents[0].name, "unlock_themes ");
    // For attribution every value in this map becomes text, the 64-bit integer included, while
    // names and keys keep their spaces and dashes.
    const Params attributionExpected{{"name song", Value(std::string("Blue-Sky"))}, {"i32", Value(std::string("5"))},
                                     {"i64", Value(std::string("5"))},              {"f", Value(std::string("1.5"))},
                                     {"d", Value(std::string("2.25"))},             {"ok-flag", Value(std::string("True"))}};
    EXPECT_EQ(attributionEvents[0].params, std::optional<Params>(attributionExpected));
}

TEST_F(AnalyticRoutingTest, EventsWithoutParametersOrWithAnEmptySet) {
    AnalyticService* front = OpenFront();
    front->LogEvent("bare", std::nullopt, ANALYTIC_MODULE::ALL);
    front->LogEvent("empty", AnalyticParams{}, ANALYTIC_MODULE::ALL);

    const auto engineEvents = AnalyticsLog::Recorded(Backend::Engine);
    ASSERT_EQ(engineEvents.size(), 2u);
    EXPECT_FALSE(engineEvents[0].params.has_value());
    // The engine keeps the difference between no map and an empty map, which the cloud does not.
    EXPECT_EQ(engineEvents[1].params, std::optional<Params>(Params{}));

    // The cloud sends both without parameters.
    const auto cloudEvents = AnalyticsLog::Recorded(Backend::Cloud);
    ASSERT_EQ(cloudEvents.size(), 2u);
    EXPECT_FALSE(cloudEvents[0].params.has_value());
    EXPECT_FALSE(cloudEvents[1].params.has_value());

    // The attribution SDK gets "test" = "test" when there is no map, and the empty map as it is.
    const auto attributionEvents = AnalyticsLog::Recorded(Backend::Attribution);
    ASSERT_EQ(attributionEvents.size(), 2u);
    EXPECT_EQ(attributionEvents[0].params, std::optional<Params>(Params{{"test", Value(std::string("test"))}}));
    EXPECT_EQ(attributionEvents[1].params, std::optional<Params>(Params{}));
}

// Returns the names in the order they were recorded, so comparing the result with a list checks
// delivery order as well as content.
std::vector<std::string> NamesAt(Backend backend) {
    std::vector<std::string> names;
    for (const RecordedEvent& e : AnalyticsLog::Recorded(backend)) names.push_back(e.name);
    return names;
}

TEST_F(AnalyticRoutingTest, ClosedGatesHoldEventsAndDeliverThemInOrderWhenTheyOpen) {
    AnalyticService* front = AnalyticService::Instance();
    // Before the cloud analytics and the attribution SDK have started.
    front->LogEvent("first", std::nullopt, ANALYTIC_MODULE::ALL);
    // This one is meant for attribution alone, which is why one event is held for the cloud below
    // but two for attribution.
    front->LogEvent("second", AnalyticParams{{"second", 1}}, ANALYTIC_MODULE::ATTRIBUTION);
    // The engine has no gate here: it gets "first" at once while the other two back-ends wait.
    EXPECT_EQ(Reached(), std::set<Backend>{Backend::Engine});
    EXPECT_EQ(front->HeldCloudEvents(), 1u);
    EXPECT_EQ(front->HeldAttributionEvents(), 2u);

    // The cloud gate opens between two frames: an event sent before the next frame still comes
    // after the held one.
    CloudServicesManager::isAnalyticInitSuccess = true;
    // No frame is stepped in between, so LogEvent itself has to send the held "first" before it
    // sends the new event.
    front->LogEvent("cloud open", std::nullopt, ANALYTIC_MODULE::ALL);
    EXPECT_EQ(NamesAt(Backend::Cloud), (std::vector<std::string>{"first", "cloud_open"}));
    EXPECT_TRUE(NamesAt(Backend::Attribution).empty());

    // Opening the sink delivers the hold inside the call. The three events come out in the order
    // they were logged, although "second" was never meant for the cloud.
    front->OpenAttributionSink();
    EXPECT_EQ(NamesAt(Backend::Attribution), (std::vector<std::string>{"first", "second", "cloud open"}));
    const auto attribution = AnalyticsLog::Recorded(Backend::Attribution);
    EXPECT_EQ(attribution[0].params, std::optional<Params>(Params{{"test", Value(std::string("test"))}}));
    // Held events are converted like direct ones: the missing map becomes the "test" pair and the
    // integer 1 becomes "1".
    EXPECT_EQ(attribution[1].params, std::optional<Params>(Params{{"second", Value(std::string("1"))}}));
    EXPECT_EQ(front->HeldCloudEvents() + front->HeldAttributionEvents(), 0u);

    // The master switch stops delivery even though both gates are open by now, but the observer is
    // still called.
    front->isEnableAnalytics = false;
    AnalyticsLog::ClearRecorded();
    std::vector<std::string> observed;
    AnalyticService::testObserver = [&](const std::string& name, const auto&, ANALYTIC_MODULE) { observed.push_back(name); };
    front->LogEvent("master off", std::nullopt, ANALYTIC_MODULE::ALL);
    EXPECT_TRUE(AnalyticsLog::Recorded().empty());
    EXPECT_EQ(observed, std::vector<std::string>{"master off"});
}

// A gate that stays shut keeps the earliest events only; the cloud hold goes out in the first
// frame after the cloud service switched analytics on, without waiting for another event.
TEST_F(AnalyticRoutingTest, AShutGateHoldsABoundedNumberAndAFrameDeliversTheCloudHold) {
    AnalyticService* front = AnalyticService::Instance();
    const std::size_t limit = AnalyticService::kHeldLimit;
    // Five events more than the hold can take. The numbered names show which ones were kept.
    for (std::size_t i = 0; i < limit + 5; ++i)
        front->LogEvent("e" + std::to_string(i), std::nullopt, ANALYTIC_MODULE::CLOUD);
    EXPECT_EQ(front->HeldCloudEvents(), limit);
    const std::vector<std::string> lines = log.All();
    // Five events are dropped but the warning must appear once, so that a gate that stays shut
    // does not fill the log.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("later ones are dropped") != std::string::npos; }),
              1);

    // A frame with the gate still shut must not deliver anything or lose the hold.
    harness.step();
    EXPECT_TRUE(AnalyticsLog::Recorded(Backend::Cloud).empty());
    CloudServicesManager::isAnalyticInitSuccess = true;
    harness.step();
    const std::vector<std::string> names = NamesAt(Backend::Cloud);
    ASSERT_EQ(names.size(), limit);
    EXPECT_EQ(names.front(), "e0");
    // With a limit of N the kept names run from "e0" to "e(N-1)", so the overflow is cut from the
    // new end and not from the old one.
    EXPECT_EQ(names.back(), "e" + std::to_string(limit - 1));
}

TEST_F(AnalyticRoutingTest, SdkFailuresAreLoggedAndTheOtherBackEndsStillGetTheEvent) {
    AnalyticService* front = OpenFront();
    // Two failures are scripted because both LogEvent calls below reach attribution, one with a
    // map and one without. The single cloud failure falls on the first call, the only one that
    // goes to the cloud.
    AttributionSdk::FailNextEvents(2, "attribution SDK not ready");
    platform::analytics::CloudAnalytics::FailNextCalls(1, "cloud SDK not ready");
    front->LogEvent("with map", AnalyticParams{{"k", 1}}, ANALYTIC_MODULE::ALL);
    front->LogEvent("without map", std::nullopt, ANALYTIC_MODULE::ATTRIBUTION);

    // One engine event is right: "with map" goes to all three back-ends and "without map" to
    // attribution alone.
    EXPECT_EQ(AnalyticsLog::Recorded(Backend::Engine).size(), 1u);
    EXPECT_TRUE(AnalyticsLog::Recorded(Backend::Attribution).empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "attribution SDK not ready"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "CloudServicesManager.LogEvent failed: cloud SDK not ready"));
}

TEST_F(AnalyticRoutingTest, CustomEventsAndTheDormantQueues) {
    AnalyticService* front = OpenFront();
    front->OnAnalyticLogEvent(Melvaran::Utils::CustomEvent("custom", "k", int64_t{7}));
    // Custom events go to the engine and the cloud. Attribution is left out although its gate is
    // open.
    EXPECT_EQ(Reached(), (std::set<Backend>{Backend::Engine, Backend::Cloud}));
    // A custom event built without parameters holds an empty map, not a missing one.
    EXPECT_TRUE(Melvaran::Utils::CustomEvent("n", std::nullopt).eventParams.empty());

    using Data = AnalyticService::AnalycticEventData;
    front->StoreFailedEvent(Data("c1", std::nullopt, ANALYTIC_MODULE::CLOUD));
    front->StoreFailedEvent(Data("c2", AnalyticParams{{"k", 1}}, ANALYTIC_MODULE::CLOUD));
    front->StoreFailedEvent(Data("a", std::nullopt, ANALYTIC_MODULE::ATTRIBUTION));
    front->StoreFailedEvent(Data("s", std::nullopt, ANALYTIC_MODULE::SOCIAL));
    // An event for ALL lands in none of the three queues, as the sizes below show: five events are
    // stored and four are queued.
    front->StoreFailedEvent(Data("all", std::nullopt, ANALYTIC_MODULE::ALL));
    EXPECT_EQ(front->cloudEventQueue.size(), 2u);
    EXPECT_EQ(front->attributionEventQueue.size(), 1u);
    EXPECT_EQ(front->socialEventQueue.size(), 1u);

    AnalyticsLog::ClearRecorded();
    front->ReSendEventFailedCloudEventQueue();
    front->ReSendEventFailedAttributionEventQueue();
    const auto resent = AnalyticsLog::Recorded();
    // Both queues end up empty, but the recorded events are the two cloud ones, in the order they
    // were stored. The attribution event "a" is not among them.
    ASSERT_EQ(resent.size(), 2u);
    EXPECT_EQ(resent[0].name, "c1");
    EXPECT_EQ(resent[1].name, "c2");
    EXPECT_TRUE(front->cloudEventQueue.empty());
    EXPECT_TRUE(front->attributionEventQueue.empty());
}

TEST_F(AnalyticRoutingTest, DemoPanelSendsThroughEachRoad) {
    OpenFront();
    auto* demo = engine::GameObject::Create("AnalyticsDemo")->AddComponent<AnalyticsManagerDemo>();
    demo->OnClickAllParams();
    demo->OnClickSendAttribution();
    const auto cloudEvents = AnalyticsLog::Recorded(Backend::Cloud);
    // One cloud event after two clicks shows that the attribution button adds nothing to the
    // cloud. The attribution count of one below shows the reverse for the first button.
    ASSERT_EQ(cloudEvents.size(), 1u);
    EXPECT_EQ(cloudEvents[0].name, "LogEventAllParams");
    // "Params" is a 32-bit integer, so the cloud gets its text.
    EXPECT_EQ(cloudEvents[0].params, std::optional<Params>(Params{{"IsTest", Value(std::string("Success"))},
                                                                   {"Params", Value(std::string("1"))}}));
    EXPECT_EQ(AnalyticsLog::Recorded(Backend::Attribution).size(), 1u);
    demo->OnClickBack();
    // Going back hides the panel by switching its object off. The object still exists, so it can
    // be read here.
    EXPECT_FALSE(demo->gameObject()->activeSelf);
}

}  // namespace
