// The attribution start-up: the SDK's calls in order, the gate it opens, the key kept secret.
#include "services/AttributionService.h"

#include "engine/Files.h"
#include "platform/analytics/AnalyticsLog.h"
#include "platform/attribution/AttributionSdk.h"
#include "tests/services/ServicesTestKit.h"
#include "tests/support/Harness.h"

namespace {

using gatebeat::test::Harness;
using platform::analytics::AnalyticsLog;
using platform::analytics::Backend;
using platform::analytics::Params;
using platform::analytics::Value;
using platform::attribution::AttributionSdk;

// Runs the attribution start-up against a recording SDK. Init passes the key and app id, starts
// the SDK, opens the attribution gate of the analytics front and sends an open-session event.
// Events logged before Init wait in the front and leave as the gate opens, so the order of the SDK
// calls is the main thing checked. The tests also cover a failing SDK, a second component and the
// key staying out of logs and files.
class AttributionServiceTest : public gatebeat::test::ServicesTest {
protected:
    Harness harness;
};

TEST_F(AttributionServiceTest, InitStartsTheSdkInOrderAndOpensTheAttributionGate) {
    const std::string key = "Ab3dEf6hIj9kLm2nOp5qRs";
    auto* service = engine::GameObject::Create("StartUp")->AddComponent<AttributionService>();
    ASSERT_EQ(AttributionService::Instance(), service);
    // An event before the SDK starts waits for it.
    AnalyticService::Instance()->LogEvent("early", std::nullopt, ANALYTIC_MODULE::ENGINE_ATTRIBUTION);
    EXPECT_TRUE(AnalyticsLog::Recorded(Backend::Attribution).empty());
    EXPECT_EQ(AnalyticService::Instance()->HeldAttributionEvents(), 1u);

    service->Init(key);
    // The whole list is compared, so a new, missing or moved SDK call fails here. The "SetDevKey"
    // entry stands without its argument, which keeps the key out of the record too.
    EXPECT_EQ(AttributionSdk::Calls(),
              (std::vector<std::string>{"SetDevKey", std::string("SetAppId(org.gatebeat.game)"),
                                        "StartSdk", "GetConversionData(StartUp)", "TrackAppLaunch",
                                        "SendEvent(early)", std::string("SendEvent(") + AttributionSdk::kOpenSessionEvent + ")"}));
    EXPECT_TRUE(AttributionSdk::StartedWithKey());
    EXPECT_TRUE(AnalyticService::Instance()->isInitAttributionSuccess);
    // The held event goes out as the gate opens, before the SDK's own open-session event.
    const auto opened = AnalyticsLog::Recorded(Backend::Attribution);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].name, "early");
    // The second event is the SDK's own, and its count parameter is sent as the text "1".
    EXPECT_EQ(opened[1].params,
              std::optional<Params>(Params{{AttributionSdk::kCountParameter, Value(std::string("1"))}}));
    EXPECT_EQ(AnalyticService::Instance()->HeldAttributionEvents(), 0u);

    AnalyticService::Instance()->LogEvent("later", std::nullopt, ANALYTIC_MODULE::ATTRIBUTION);
    // Two events from the start-up plus "later" make three, so an open gate passes events straight
    // on.
    EXPECT_EQ(AnalyticsLog::Recorded(Backend::Attribution).size(), 3u);
    for (const auto& line : log.All()) EXPECT_EQ(line.find(key), std::string::npos) << line;
    // The recorded events are also written to disk, so the key is searched for there as well as in
    // the log lines.
    EXPECT_EQ(engine::Files::ReadFile(data.file("analytics/attribution.jsonl")).data.find(key), std::string::npos);
}

TEST_F(AttributionServiceTest, AFailingSdkIsLoggedAndADuplicateRemovesItself) {
    auto* first = engine::GameObject::Create("StartUp")->AddComponent<AttributionService>();
    engine::GameObject* other = engine::GameObject::Create("Other");
    other->AddComponent<AttributionService>();
    // The duplicate is looked for after a frame has run. Only the component goes away; the object
    // "Other" stays and can still be asked for it.
    harness.step();
    EXPECT_EQ(AttributionService::Instance(), first);
    EXPECT_EQ(other->GetComponent<AttributionService>(), nullptr);

    // No event is held in this test, so the one scripted failure falls on an event that Init sends
    // itself. Init must log the error and not let it escape.
    AttributionSdk::FailNextEvents(1, "sdk not configured");
    first->Init("");
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "sdk not configured"));
    EXPECT_FALSE(AttributionSdk::StartedWithKey());
}

}  // namespace
