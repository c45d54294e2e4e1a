#include "platform/analytics/AnalyticsLog.h"
#include "platform/analytics/CloudAnalytics.h"
#include "platform/analytics/EngineAnalytics.h"
#include "platform/attribution/AttributionSdk.h"
#include "platform/cloud/CloudStandIn.h"

#include "engine/Debug.h"
#include "engine/Files.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using platform::analytics::AnalyticsLog;
using platform::analytics::Backend;
using platform::analytics::CloudAnalytics;
using platform::analytics::CloudParameter;
using platform::analytics::EngineAnalytics;
using platform::analytics::Params;
using platform::analytics::Value;
using platform::attribution::AttributionSdk;

// Returns an empty list when the file can't be read, so a missing file fails the comparison in the
// test instead of stopping it. The line breaks are stripped, and a last line without one still
// counts.
std::vector<std::string> Lines(const std::string& path) {
    const engine::FileRead read = engine::Files::ReadFile(path);
    std::vector<std::string> lines;
    if (!read) return lines;
    std::istringstream in(read.data);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class AnalyticsSinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        AnalyticsLog::ClearRecorded();
        platform::cloud::CloudStandIn::Reset();
        AttributionSdk::Reset();
    }
    void TearDown() override {
        platform::cloud::CloudStandIn::Reset();
        AttributionSdk::Reset();
        AnalyticsLog::ClearRecorded();
    }
    // A member is built before SetUp and destroyed after TearDown, so the folder exists for as
    // long as the test and its cleanup run.
    gatebeat::test::TempDataDir data;
};

// This needs no fixture, since EventLine only returns text. Params is an ordered list and not a
// map, which is what lets the order and the repeated keys reach the line.
TEST(AnalyticsLineTest, KeepsOrderTypesAndRepeatedKeys) {
    struct Case {
        const char* what;
        std::optional<Params> params;
        std::string line;
    };
    // An absent set is written as null and an empty one as {}, so the two stay apart. The value 1
    // << 40 needs more than 32 bits, 0.1f must print as 0.1 and not as its longer double value,
    // and 2.0 keeps its decimal point so that it doesn't read as an integer. NaN and infinity have
    // no JSON form and become null.
    const std::vector<Case> cases = {
        {"no parameters", std::nullopt, R"({"event":"e","params":null})"},
        {"empty set", Params{}, R"({"event":"e","params":{}})"},
        {"order and kinds",
         Params{{"z", Value(std::string("5"))}, {"a", Value(int32_t{5})}, {"m", Value(int64_t{1} << 40)},
                {"f", Value(0.1f)}, {"d", Value(2.0)}, {"b", Value(true)}},
         R"({"event":"e","params":{"z":"5","a":5,"m":1099511627776,"f":0.1,"d":2.0,"b":true}})"},
        {"repeated key stays repeated", Params{{"k", Value(int64_t{1})}, {"k", Value(int64_t{2})}},
         R"({"event":"e","params":{"k":1,"k":2}})"},
        {"non-finite numbers", Params{{"n", Value(std::numeric_limits<double>::quiet_NaN())},
                                       {"i", Value(std::numeric_limits<float>::infinity())}},
         R"({"event":"e","params":{"n":null,"i":null}})"},
        {"text is escaped, bad UTF-8 replaced", Params{{"q\"", Value(std::string("a\nb\xff"))}},
         "{\"event\":\"e\",\"params\":{\"q\\\"\":\"a\\nb\xEF\xBF\xBD\"}}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A null pointer means the event has no parameters; a pointer to an empty set is a
        // different input.
        EXPECT_EQ(AnalyticsLog::EventLine("e", c.params ? &*c.params : nullptr), c.line);
    }
}

TEST_F(AnalyticsSinksTest, EachBackendAppendsItsOwnFileAndTheRecorderKeepsExactTypes) {
    EngineAnalytics::CustomEvent("engine_event", Params{{"Value", Value(int32_t{3})}});
    EngineAnalytics::CustomEvent("engine_bare");
    CloudAnalytics::LogEvent("cloud_event", {CloudParameter::Int("n", 5), CloudParameter::Float("x", 1.5),
                                             CloudParameter::Text("t", "5")});
    CloudAnalytics::LogEvent("cloud_bare");
    AttributionSdk::SendEvent("attr_event", {{"quest ", "1"}});

    EXPECT_EQ(Lines(data.file("analytics/engine.jsonl")),
              (std::vector<std::string>{R"({"event":"engine_event","params":{"Value":3}})",
                                        R"({"event":"engine_bare","params":null})"}));
    // The number 5 and the text "5" must stay distinguishable in the file, the text by its quotes.
    EXPECT_EQ(Lines(data.file("analytics/cloud.jsonl")),
              (std::vector<std::string>{R"({"event":"cloud_event","params":{"n":5,"x":1.5,"t":"5"}})",
                                        R"({"event":"cloud_bare","params":null})"}));
    EXPECT_EQ(Lines(data.file("analytics/attribution.jsonl")),
              (std::vector<std::string>{R"({"event":"attr_event","params":{"quest ":"1"}})"}));

    const auto cloud = AnalyticsLog::Recorded(Backend::Cloud);
    ASSERT_EQ(cloud.size(), 2u);
    ASSERT_TRUE(cloud[0].params.has_value());
    // An Int cloud parameter is held as int64_t, while the engine event below keeps int32_t. Both
    // print as plain digits, so only the recorder can show the difference.
    EXPECT_TRUE(std::holds_alternative<int64_t>((*cloud[0].params)[0].second));
    EXPECT_TRUE(std::holds_alternative<double>((*cloud[0].params)[1].second));
    EXPECT_TRUE(std::holds_alternative<std::string>((*cloud[0].params)[2].second));
    EXPECT_FALSE(cloud[1].params.has_value());
    EXPECT_TRUE(std::holds_alternative<int32_t>((*AnalyticsLog::Recorded(Backend::Engine)[0].params)[0].second));
    // Without a backend the recorder returns everything: two engine events, two cloud events and
    // one attribution event.
    EXPECT_EQ(AnalyticsLog::Recorded().size(), 5u);
}

TEST_F(AnalyticsSinksTest, AnUnwritableFolderIsReportedOnceAndEventsStillReachTheRecorder) {
    // A file where the analytics folder should be.
    ASSERT_TRUE(engine::Files::WriteFileAtomic(data.file("analytics"), "not a folder"));
    std::vector<std::string> errors;
    // The callback holds a reference to the local list, so it is cleared before the test ends. It
    // collects errors only; other messages don't affect the count.
    engine::Debug::SetCallback([&](const std::string& m, const std::string&, engine::LogType t) {
        if (t == engine::LogType::Error) errors.push_back(m);
    });
    EngineAnalytics::CustomEvent("a");
    EngineAnalytics::CustomEvent("b");
    engine::Debug::ClearCallback();
    // Both events fail to reach the file but only the first reports it, so a broken folder doesn't
    // add an error for every event. The recorder gets both because it doesn't depend on the file.
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(AnalyticsLog::Recorded(Backend::Engine).size(), 2u);
}

TEST_F(AnalyticsSinksTest, CloudCollectionSwitchAndScriptedFailures) {
    // While collection is off an event is dropped silently, with no exception and no record.
    CloudAnalytics::SetAnalyticsCollectionEnabled(false);
    CloudAnalytics::LogEvent("dropped");
    CloudAnalytics::SetAnalyticsCollectionEnabled(true);
    // The failure covers one call only, so the next event goes through again.
    CloudAnalytics::FailNextCalls(1, "sdk broke");
    EXPECT_THROW(CloudAnalytics::LogEvent("fails"), std::runtime_error);
    CloudAnalytics::LogEvent("kept");

    const auto cloud = AnalyticsLog::Recorded(Backend::Cloud);
    // Three events were sent but one is recorded: the dropped one and the one that threw must
    // leave nothing behind.
    ASSERT_EQ(cloud.size(), 1u);
    EXPECT_EQ(cloud[0].name, "kept");
    // The call list holds the two switch changes but none of the LogEvent calls.
    EXPECT_EQ(platform::cloud::CloudStandIn::Calls(),
              (std::vector<std::string>{"SetAnalyticsCollectionEnabled(false)", "SetAnalyticsCollectionEnabled(true)"}));
}

TEST_F(AnalyticsSinksTest, AttributionRecordsCallsWithoutTheKeyAndScriptedFailuresThrow) {
    std::vector<std::string> logged;
    // Messages of every type are collected here, because the key must not appear in any of them.
    engine::Debug::SetCallback([&](const std::string& m, const std::string&, engine::LogType) { logged.push_back(m); });
    const std::string key = "SecretKey0123456789abc";
    AttributionSdk::SetDevKey(key);
    AttributionSdk::SetAppId("net.example.app");
    AttributionSdk::StartSdk(key);
    AttributionSdk::GetConversionData("StartUp");
    AttributionSdk::TrackAppLaunch();
    // Set up after the SDK calls, so it hits the first SendEvent and leaves the second alone.
    AttributionSdk::FailNextEvents(1, "not set up");
    EXPECT_THROW(AttributionSdk::SendEvent("x", {}), std::runtime_error);
    AttributionSdk::SendEvent("y", {});
    engine::Debug::ClearCallback();

    EXPECT_TRUE(AttributionSdk::StartedWithKey());
    EXPECT_EQ(AttributionSdk::ConversionDataTarget(), "StartUp");
    const auto calls = AttributionSdk::Calls();
    // Calls that receive the key are listed by name alone, while the others show their argument.
    // SendEvent(x) is listed although it threw, so this list records attempts.
    EXPECT_EQ(calls, (std::vector<std::string>{"SetDevKey", "SetAppId(net.example.app)", "StartSdk",
                                               "GetConversionData(StartUp)", "TrackAppLaunch", "SendEvent(x)",
                                               "SendEvent(y)"}));
    // Only "y" counts here: unlike the call list, the recorder leaves out the event that threw.
    ASSERT_EQ(AnalyticsLog::Recorded(Backend::Attribution).size(), 1u);
    for (const auto& m : logged) EXPECT_EQ(m.find(key), std::string::npos) << m;
    EXPECT_EQ(engine::Files::ReadFile(data.file("analytics/attribution.jsonl")).data.find(key), std::string::npos);
}

}  // namespace
