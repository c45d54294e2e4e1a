/*
 * Tests cloud services answered inside the process: remote config, the dependency check and
 * messaging. A config value travels from a source file or URL through FetchAsync, waits as
 * fetched, and shows in GetValue once ActivateFetched has run; until then the older value or the
 * default stands. Answers come on a worker thread, so a test calls WaitIdle, releases held answers
 * or steps the game loop before it looks at what a callback stored. The services are static and
 * keep their state between calls, so the fixture resets them around its tests.
 */
#include "platform/cloud/CloudApp.h"
#include "platform/cloud/CloudMessaging.h"
#include "platform/cloud/CloudStandIn.h"
#include "platform/cloud/RemoteConfig.h"
#include "platform/device/Reachability.h"

#include "engine/Files.h"
#include "engine/Time.h"
#include "tests/support/Harness.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace platform::cloud;
using gatebeat::test::LoopbackRoute;
using gatebeat::test::LoopbackServer;

// What a fetch answered, and on which thread.
struct FetchProbe {
    std::mutex mutex;
    // Empty until an answer arrives, which keeps "no answer" apart from "answered with a failure".
    std::optional<FetchResult> result;
    std::thread::id thread;

    // The callback holds a bare pointer to this probe, so the probe has to stay alive until the
    // answer has run.
    std::function<void(const FetchResult&)> Callback() {
        return [this](const FetchResult& r) {
            std::lock_guard lock(mutex);
            result = r;
            thread = std::this_thread::get_id();
        };
    }
    std::optional<FetchResult> Get() {
        std::lock_guard lock(mutex);
        return result;
    }
};

class CloudStandInTest : public ::testing::Test {
protected:
    void SetUp() override {
        CloudStandIn::Reset();
        CloudStandIn::SetAnswerDelay(0.0);
    }
    // The offline switch is process-wide too. Clearing it here covers a test that an ASSERT ended
    // while still offline; otherwise the fetches of later tests would fail.
    void TearDown() override {
        CloudStandIn::Reset();
        platform::SetOffline(false);
    }
    // ASSERT_TRUE leaves just this helper: the failure is recorded, but the calling test carries
    // on.
    void WriteRemote(const std::string& text) {
        ASSERT_TRUE(engine::Files::WriteFileAtomic(RemoteConfig::SourceFile(), text));
    }
    // Fetches without a game loop and waits for the answer.
    FetchResult FetchNow(double expiry = 0.0) {
        FetchProbe probe;
        RemoteConfig::FetchAsync(expiry, probe.Callback());
        // Has to come before the probe goes out of scope, because the pending callback points at
        // it.
        EXPECT_TRUE(CloudStandIn::WaitIdle());
        auto r = probe.Get();
        EXPECT_TRUE(r.has_value());
        // ASSERT cannot be used in a function that returns a value, so a missing answer is
        // recorded above and a default result is handed back instead of reading an empty optional.
        return r.value_or(FetchResult{});
    }
    // As a member it exists before SetUp runs and is destroyed after the Reset in TearDown.
    gatebeat::test::TempDataDir data;
};

TEST_F(CloudStandInTest, DefaultsMergeKeyByKeyAndKeepTheirTypesAsText) {
    RemoteConfig::SetDefaults({{"a", int64_t{1}}, {"b", std::string("text")}, {"c", true}});
    // Replaces "a" (1 becomes 2.5, and so changes its type), adds "d", and leaves "b" and "c" as
    // they were.
    RemoteConfig::SetDefaults({{"a", 2.5}, {"d", int64_t{-7}}});

    EXPECT_EQ(RemoteConfig::Keys(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(RemoteConfig::GetValue("a").data, "2.5");
    EXPECT_EQ(RemoteConfig::GetValue("b").StringValue(), "text");
    EXPECT_EQ(RemoteConfig::GetValue("c").BooleanValue(), true);
    EXPECT_EQ(RemoteConfig::GetValue("d").LongValue(), -7);
    EXPECT_EQ(RemoteConfig::GetValue("a").source, ValueSource::Default);
    // A key with neither a default nor a remote value still answers, and Static tells it apart
    // from a real default.
    EXPECT_EQ(RemoteConfig::GetValue("missing").source, ValueSource::Static);
    // Keys reach the call log, values never do.
    EXPECT_EQ(CloudStandIn::Calls(), (std::vector<std::string>{"SetDefaults(a,b,c)", "SetDefaults(a,d)"}));
}

TEST(ConfigValueTest, ReadsEachKindOrSaysItCannot) {
    struct Case {
        const char* text;
        std::optional<double> asDouble;
        std::optional<int64_t> asLong;
        std::optional<bool> asBool;
    };
    // nullopt means the text cannot be read as that kind. "1" reads as all three, while "5" is a
    // number but no boolean. Twenty nines round to 1e20 as a double but exceed int64_t, so the
    // long read refuses them; 1e999 exceeds double as well and is refused, not turned into
    // infinity. Trailing letters spoil the whole number: "5abc" is not 5.
    const std::vector<Case> cases = {
        {"5", 5.0, 5, std::nullopt},
        {" 0.9 ", 0.9, std::nullopt, std::nullopt},
        {"-3", -3.0, -3, std::nullopt},
        {"1", 1.0, 1, true},
        {"0", 0.0, 0, false},
        {"TRUE", std::nullopt, std::nullopt, true},
        {"off", std::nullopt, std::nullopt, false},
        {"abc", std::nullopt, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt, false},
        {"nan", std::nullopt, std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt, std::nullopt},
        {"1e999", std::nullopt, std::nullopt, std::nullopt},
        {"99999999999999999999", 1e20, std::nullopt, std::nullopt},
        {"5abc", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ConfigValue v{ValueSource::Remote, c.text};
        EXPECT_EQ(v.DoubleValue(), c.asDouble);
        EXPECT_EQ(v.LongValue(), c.asLong);
        EXPECT_EQ(v.BooleanValue(), c.asBool);
    }
    // A value built without any text answers each read with a zero or false, not with nullopt.
    const ConfigValue none{};
    EXPECT_EQ(none.DoubleValue(), 0.0);
    EXPECT_EQ(none.LongValue(), 0);
    EXPECT_EQ(none.BooleanValue(), false);
}

TEST_F(CloudStandInTest, FetchAnswersOnTheWorkerAndValuesWaitForActivation) {
    RemoteConfig::SetDefaults({{"n", int64_t{1}}});
    // One key for each JSON kind. Scalars are kept as text, the object is written back as compact
    // JSON (the space after its colon goes), and a null counts as no value.
    WriteRemote(R"({"n": 4, "f": 0.9, "t": "hi", "b": false, "o": {"EnableQsm": true}, "gone": null})");

    FetchProbe probe;
    RemoteConfig::FetchAsync(0.0, probe.Callback());
    ASSERT_TRUE(CloudStandIn::WaitIdle());
    ASSERT_TRUE(probe.Get().has_value());
    EXPECT_TRUE(probe.Get()->ok());
    // Read without the lock: Get() above took the mutex after the callback had released it, so the
    // write to thread is already visible here.
    EXPECT_NE(probe.thread, std::this_thread::get_id());
    EXPECT_EQ(RemoteConfig::Info().lastFetchStatus, LastFetchStatus::Success);

    EXPECT_EQ(RemoteConfig::GetValue("n").LongValue(), 1);  // not active yet
    EXPECT_TRUE(RemoteConfig::ActivateFetched());
    // The first call used up the fetched values, so a second one has nothing new to activate and
    // says so.
    EXPECT_FALSE(RemoteConfig::ActivateFetched());
    EXPECT_EQ(RemoteConfig::GetValue("n").LongValue(), 4);
    EXPECT_EQ(RemoteConfig::GetValue("n").source, ValueSource::Remote);
    EXPECT_EQ(RemoteConfig::GetValue("f").DoubleValue(), 0.9);
    EXPECT_EQ(RemoteConfig::GetValue("t").StringValue(), "hi");
    EXPECT_EQ(RemoteConfig::GetValue("b").StringValue(), "false");
    EXPECT_EQ(RemoteConfig::GetValue("o").StringValue(), R"({"EnableQsm":true})");
    EXPECT_EQ(RemoteConfig::GetValue("gone").source, ValueSource::Static);
}

TEST_F(CloudStandInTest, FailedFetchesKeepWhatWasFetchedBefore) {
    WriteRemote(R"({"k": "first"})");
    ASSERT_TRUE(FetchNow().ok());
    ASSERT_TRUE(RemoteConfig::ActivateFetched());

    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool cancelled;
        FetchFailureReason reason;
    };
    // Each row makes the next fetch fail in its own way. The offline row leaves a valid file with
    // "second" in place, so in the rows after it the script alone keeps that value out. A
    // cancelled fetch sets its own flag and still reports the reason Error.
    const std::vector<Case> cases = {
        {"not JSON", [this] { WriteRemote("{oops"); }, false, FetchFailureReason::Error},
        {"not an object", [this] { WriteRemote("[1,2]"); }, false, FetchFailureReason::Error},
        {"offline", [this] { WriteRemote(R"({"k":"second"})"); platform::SetOffline(true); }, false,
         FetchFailureReason::Error},
        {"cancelled", [] { RemoteConfig::ScriptNextFetch(FetchScript::Cancel); }, true, FetchFailureReason::Error},
        {"throttled", [] { RemoteConfig::ScriptNextFetch(FetchScript::Throttle); }, false,
         FetchFailureReason::Throttled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        const FetchResult r = FetchNow();
        // Back online before the next row, or that row would fail for being offline and not for
        // its own cause.
        platform::SetOffline(false);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.cancelled, c.cancelled);
        EXPECT_EQ(RemoteConfig::Info().lastFetchStatus, LastFetchStatus::Failure);
        EXPECT_EQ(RemoteConfig::Info().lastFetchFailureReason, c.reason);
        // A failed fetch leaves nothing to activate, so "first" from the opening fetch stays
        // active.
        EXPECT_FALSE(RemoteConfig::ActivateFetched());
        EXPECT_EQ(RemoteConfig::GetValue("k").StringValue(), "first");
    }
}

TEST_F(CloudStandInTest, ActivatedValuesOutliveTheProcessAndADamagedCopyIsIgnored) {
    RemoteConfig::SetDefaults({{"k", std::string("default")}});
    WriteRemote(R"({"k": "fetched", "n": 5})");
    ASSERT_TRUE(FetchNow().ok());
    ASSERT_TRUE(RemoteConfig::ActivateFetched());

    // A new process that cannot fetch reads the activated values from disk.
    CloudStandIn::Reset();
    RemoteConfig::SetDefaults({{"k", std::string("default")}});
    platform::SetOffline(true);
    // The source file still holds "fetched", so the fetch has to fail here to show that the value
    // came from the activated copy on disk.
    EXPECT_FALSE(FetchNow().ok());
    platform::SetOffline(false);
    EXPECT_EQ(RemoteConfig::GetValue("k").source, ValueSource::Remote);
    EXPECT_EQ(RemoteConfig::GetValue("k").StringValue(), "fetched");
    EXPECT_EQ(RemoteConfig::GetValue("n").LongValue(), 5);

    // A damaged copy on disk is not read: the defaults stand.
    for (const std::string& damaged : {std::string("{oops"), "[" + std::string(100, '[')}) {
        // Written before Reset, so that the next read has to go to the disk. The second text is
        // 101 opening brackets, which tries deep nesting as well as broken syntax.
        ASSERT_TRUE(engine::Files::WriteFileAtomic(RemoteConfig::ActiveFile(), damaged));
        CloudStandIn::Reset();
        RemoteConfig::SetDefaults({{"k", std::string("default")}});
        EXPECT_EQ(RemoteConfig::GetValue("k").StringValue(), "default");
        EXPECT_EQ(RemoteConfig::GetValue("k").source, ValueSource::Default);
    }
}

TEST_F(CloudStandInTest, MissingFileIsAServerWithNothingConfigured) {
    RemoteConfig::SetDefaults({{"k", std::string("default")}});
    // No source file was written. That counts as a successful fetch with no values, not as a
    // failure.
    EXPECT_TRUE(FetchNow().ok());
    RemoteConfig::ActivateFetched();
    EXPECT_EQ(RemoteConfig::GetValue("k").source, ValueSource::Default);
}

TEST_F(CloudStandInTest, CacheExpiryAnswersFromTheLastFetch) {
    WriteRemote(R"({"k": "first"})");
    ASSERT_TRUE(FetchNow(3600.0).ok());
    WriteRemote(R"({"k": "second"})");
    ASSERT_TRUE(FetchNow(3600.0).ok());  // within the hour: the server is not asked again
    RemoteConfig::ActivateFetched();
    EXPECT_EQ(RemoteConfig::GetValue("k").StringValue(), "first");
    // An expiry of 0 accepts no earlier answer, so the file is read again and "second" comes
    // through.
    ASSERT_TRUE(FetchNow(0.0).ok());
    RemoteConfig::ActivateFetched();
    EXPECT_EQ(RemoteConfig::GetValue("k").StringValue(), "second");
}

TEST_F(CloudStandInTest, FetchFromAConfiguredUrl) {
    LoopbackServer server;
    server.Set("/rc.json", LoopbackRoute::Ok(R"({"k": "from the server"})", "application/json"));
    server.Set("/missing", LoopbackRoute::Status(404, "{}"));
    server.Set("/hop", LoopbackRoute::Redirect("ftp://127.0.0.1/rc.json"));
    // The file and the server give different texts, so the value shows which source answered: a
    // configured URL wins over the file.
    WriteRemote(R"({"k": "from the file"})");

    RemoteConfig::SetSourceUrl(server.Url("/rc.json"));
    ASSERT_TRUE(FetchNow().ok());
    RemoteConfig::ActivateFetched();
    EXPECT_EQ(RemoteConfig::GetValue("k").StringValue(), "from the server");

    for (const std::string& url : {server.Url("/missing"), server.Url("/hop"), std::string("file:///etc/hostname")}) {
        SCOPED_TRACE(url);
        RemoteConfig::SetSourceUrl(url);
        EXPECT_FALSE(FetchNow().ok());
    }
    EXPECT_EQ(RemoteConfig::GetValue("k").StringValue(), "from the server");
}

TEST_F(CloudStandInTest, HeldAnswersRunOnlyWhenReleased) {
    CloudStandIn::SetHoldAnswers(true);
    // Atomic because the callbacks count on the worker while the test thread reads.
    std::atomic<int> answered{0};
    std::thread::id answerThread;
    CloudApp::ScriptDependencyStatus(DependencyStatus::UnavailableMissing);
    CloudApp::CheckAndFixDependenciesAsync([&](DependencyStatus s) {
        EXPECT_EQ(s, DependencyStatus::UnavailableMissing);
        answerThread = std::this_thread::get_id();
        // An answer that asks again: the new answer is held too.
        CloudApp::CheckAndFixDependenciesAsync([&](DependencyStatus) { ++answered; });
        ++answered;
    });
    EXPECT_EQ(CloudStandIn::PendingAnswers(), 1u);
    EXPECT_EQ(answered, 0);
    // Runs just the answers that were waiting when it was called. The outer callback asks again
    // while it runs, so answered goes to 1, one new answer is pending, and the second release
    // brings the count to 2. The counts are read straight after each call, so it must not return
    // before the callbacks have finished.
    CloudStandIn::ReleaseAnswers();
    EXPECT_EQ(answered, 1);
    EXPECT_NE(answerThread, std::this_thread::get_id());
    EXPECT_EQ(CloudStandIn::PendingAnswers(), 1u);
    CloudStandIn::ReleaseAnswers();
    EXPECT_EQ(answered, 2);
}

TEST_F(CloudStandInTest, WithAGameLoopTheDelayIsCountedInFramesAndAnswersLandInTheirFrame) {
    gatebeat::test::Harness harness;
    CloudStandIn::SetAnswerDelay(0.1);  // five frames of 1/50 s
    // No frame has the number -1, so it stands for "not answered yet".
    std::atomic<int> answeredAtFrame{-1};
    harness.step();
    CloudApp::CheckAndFixDependenciesAsync([&](DependencyStatus) { answeredAtFrame = engine::Time::frameCount; });
    const int asked = engine::Time::frameCount;
    // Four frames make 0.08 s, short of the 0.1 s delay. The fifth reaches it, and the callback
    // must have run by the time that step returns.
    harness.step(4);
    EXPECT_EQ(answeredAtFrame, -1);
    harness.step();
    EXPECT_EQ(answeredAtFrame, asked + 5);
}

TEST_F(CloudStandInTest, MessagingRecordsTopicsAndDeliversTheTokenOnTheWorker) {
    CloudMessaging::SetTokenRegistrationOnInitEnabled(true);
    // Guards token, which the handler writes on the worker.
    std::mutex m;
    std::string token;
    const int id = CloudMessaging::AddTokenReceived([&](const std::string& t) {
        std::lock_guard lock(m);
        token = t;
    });
    std::atomic<int> messages{0};
    const int mid = CloudMessaging::AddMessageReceived([&](const CloudMessage&) { ++messages; });
    CloudMessaging::SubscribeAsync("TestTopic");
    CloudMessaging::DeliverMessage({"server", {{"k", "v"}}});
    ASSERT_TRUE(CloudStandIn::WaitIdle());
    {
        std::lock_guard lock(m);
        EXPECT_EQ(token, CloudMessaging::Token());
    }
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(CloudMessaging::Topics(), (std::vector<std::string>{"TestTopic"}));

    // The handlers capture locals of this test by reference, so they are removed before those
    // locals go away. Token and message handlers each have their own id and remove call.
    CloudMessaging::RemoveTokenReceived(id);
    CloudMessaging::RemoveMessageReceived(mid);
    CloudMessaging::UnsubscribeAsync("TestTopic");
    // The counts are unsigned, so a sum of zero means both are zero.
    EXPECT_EQ(CloudMessaging::TokenHandlerCount() + CloudMessaging::MessageHandlerCount(), 0u);
    EXPECT_TRUE(CloudMessaging::Topics().empty());
}

}  // namespace
