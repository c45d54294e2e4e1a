// Event reports and their stored retry queue: off in the game, complete when switched on.
#include "tests/contentsdk/QsmFixture.h"

#include <httplib.h>

#include <algorithm>
#include <mutex>
#include <thread>

#include "contentsdk/EventData.h"
#include "contentsdk/persistence/BoxDbHelper.h"
#include "engine/PlayerPrefs.h"
#include "platform/device/AdvertisingId.h"
#include "platform/device/Reachability.h"

using namespace Melvaran::Qsm;
using gatebeat::test::LoopbackRoute;
using qsmtest::Calls;
using qsmtest::QsmFixture;

namespace {

// An event endpoint that refuses any report whose text holds "bad", and records every one it gets.
class EventServer {
public:
    // The handler runs on httplib's own threads, so it appends to reports_ under the lock. It
    // stores the text before choosing the status, so a refused report is counted as well. The
    // constructor returns only once the server is running, so a test can post at once and the
    // destructor's stop() cannot come before the listening has begun.
    EventServer() {
        server_.Post("/initEvent", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string data = request.get_param_value("data");
            {
                std::lock_guard lock(mutex_);
                reports_.push_back(data);
            }
            if (data.find("bad") != std::string::npos) {
                response.status = 500;
            } else {
                response.set_content("ok", "text/plain");
            }
        });
        server_.set_keep_alive_max_count(1);  // so stopping never waits on an idle connection
        // Binding before the thread starts means the port chosen by the system is already known
        // when Host() is called.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    // stop() makes listen_after_bind return, which lets the join finish. The join has to happen
    // here, because the handler uses mutex_ and reports_, and both are destroyed before server_.
    ~EventServer() {
        server_.stop();
        thread_.join();
    }
    std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }
    // Hands out a copy, since the server thread may append while a test is still comparing.
    std::vector<std::string> Reports() const {
        std::lock_guard lock(mutex_);
        return reports_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::string> reports_;
};

// Gives the queued texts from oldest to newest. A missing queue gives an empty list too, so an
// empty result alone does not prove that a queue exists.
std::vector<std::string> QueuedTexts() {
    std::vector<std::string> out;
    if (QsmSDK::requestQueue)
        for (const auto& entry : QsmSDK::requestQueue->Snapshot()) out.push_back(entry.Json);
    return out;
}

}  // namespace

class QsmEventQueueTest : public QsmFixture {
protected:
    // These two settings belong to no fixture object, so they would carry over into the next test
    // if they were not put back here.
    void TearDown() override {
        platform::SetOffline(false);
        platform::ResetAdvertisingId();
        QsmFixture::TearDown();
    }
    // Copies the current settings and changes only the host, so whatever else has been set up
    // stays in force.
    void UseEventHost(const std::string& host) {
        QsmSettingsData settings = QsmSettings::Current();
        settings.eventHost = host;
        QsmSettings::Set(settings);
    }
    // Stands for closing and reopening the game. The old harness is destroyed first; assigning the
    // new one directly would build it while the old one was still alive. What the new SDK finds
    // afterwards must have come from storage.
    void Restart() {
        harness.reset();
        harness = std::make_unique<gatebeat::test::Harness>();
        sdk();
        Step();
    }
};

// The audio fails with 500 and the chart succeeds, so one run passes through the reporting of a
// failure, of a success and of the song events, all with sending off.
TEST_F(QsmEventQueueTest, WithSendingOffNothingIsPostedQueuedOrWritten) {
    server.Set(ConfigPath(), LoopbackRoute::Ok(Config(1, "c", {{"s1", {{".mp3", "a.mp3"}, {".bin", "a.bin"}}}})));
    server.Set("/media/a.mp3", LoopbackRoute::Status(500));
    server.Set("/media/a.bin", LoopbackRoute::Ok(Chart()));
    Calls calls;
    sdk()->Initialize(qsmtest::kKey, calls.InitFail(), calls.InitSuccess());
    Step(3);
    sdk()->GetFileMp3("s1", calls.Fail(), calls.Success());
    sdk()->GetFileMidi("s1", calls.Fail(), calls.Success());
    sdk()->SendEventSongStart("s1", 1, "free");
    sdk()->SendEventSongResult("s1", 1, "free", 30);
    Step(10);
    StepSeconds(61);  // the resend loop wakes twice and finds an empty queue
    Step(2);
    EXPECT_EQ(calls.outcomes(), 2u);
    EXPECT_EQ(server.CountFor("/initEvent"), 0u);
    // HasKey is asked rather than a value, because even a stored 0 would mean that something had
    // been written.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(EventData::FIRST_OPEN));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(EventData::STATUS_CACHE_EVENT));
    EXPECT_TRUE(QueuedTexts().empty());
    EXPECT_TRUE(engine::Files::FileExists(data.file("qsm_db3.sqlite")));  // the queue's table is still there
    EXPECT_TRUE(Traced("Qsm SDK send events: NO"));
    EXPECT_TRUE(Traced("Trigger SendEventGetMp3Start"));
    EXPECT_TRUE(Traced("Trigger SendEventGetMp3Fail"));
    EXPECT_TRUE(Traced("Trigger SendEventSongResult"));
    EXPECT_FALSE(Traced("Qsm v2.1 | SendEventGetMp3Start"));  // the provider built nothing
    // The play type is kept up to date although no event leaves the game.
    EXPECT_EQ(Share::PlayType, "replay");
}

TEST_F(QsmEventQueueTest, FullQueueDropsTheOldestAndRowsSurviveARestart) {
    platform::SetOffline(true);
    sdk()->provider->eventsOff = false;
    Step();
    // The queue holds 5000 entries. These are numbered 0 to 5000, one too many, so number 0 is
    // dropped and the queue runs from 1 to 5000.
    for (int i = 0; i < 5001; ++i) sdk()->addRetryRequestEvent("{\"n\":" + std::to_string(i) + "}");
    auto texts = QueuedTexts();
    ASSERT_EQ(texts.size(), 5000u);
    EXPECT_EQ(texts.front(), "{\"n\":1}");
    EXPECT_EQ(texts.back(), "{\"n\":5000}");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(EventData::STATUS_CACHE_EVENT), 1);

    Restart();
    texts = QueuedTexts();
    ASSERT_EQ(texts.size(), 5000u);
    EXPECT_EQ(texts.front(), "{\"n\":1}");
    // Counts the table itself: the dropped entry must have left the stored rows as well as the
    // queue in memory, or this would be 5001.
    EXPECT_EQ(QsmSDK::requestDatabase->Count("Request"), 5000);
}

// The server refuses the middle row, so the test shows that a failure neither stops the rows
// behind it nor removes the row that failed.
TEST_F(QsmEventQueueTest, ResendLoopPostsInOrderAndKeepsExactlyTheRowThatFailed) {
    EventServer events;
    UseEventHost(events.Host());
    platform::SetOffline(true);
    sdk()->provider->eventsOff = false;
    Step();
    for (const char* text : {"{\"e\":\"one\"}", "{\"e\":\"bad\"}", "{\"e\":\"three\"}"}) sdk()->addRetryRequestEvent(text);
    platform::SetOffline(false);
    StepSeconds(29);
    EXPECT_TRUE(events.Reports().empty());  // the loop sleeps 30 s between rounds
    // The posts travel over a real socket, so the number of steps they need is not fixed. The loop
    // ends as soon as three reports are in and gives up after 200 steps.
    for (int i = 0; i < 200 && events.Reports().size() < 3; ++i) Step(1, 0.05);
    // The server records a report before its answer is back, so a few more steps are needed for
    // the SDK to see the answers and remove the rows that were accepted.
    Step(3);
    EXPECT_EQ(events.Reports(), (std::vector<std::string>{"{\"e\":\"one\"}", "{\"e\":\"bad\"}", "{\"e\":\"three\"}"}));
    EXPECT_EQ(QueuedTexts(), std::vector<std::string>{"{\"e\":\"bad\"}"});
    Restart();
    EXPECT_EQ(QueuedTexts(), std::vector<std::string>{"{\"e\":\"bad\"}"});
}

// The rows are written before the SDK first runs, in a block of their own so that this database
// handle is gone by then. One row is 73 hours old, which is 262800 s against a limit of 259200 s,
// and the other is a minute old. Both disappear: one row past the limit costs the whole queue.
TEST_F(QsmEventQueueTest, QueueOlderThanSeventyTwoHoursIsDroppedAtStart) {
    {
        auto db = ::Qsm::Persistance::BoxDbHelper::BuildDatabase(3);
        const std::int64_t now = EventData::GetUnixTime();
        db->Insert("Request", {db->GenerateNewId("Request"), "{\"old\":1}", now - 73 * 3600});
        db->Insert("Request", {db->GenerateNewId("Request"), "{\"new\":1}", now - 60});
    }
    engine::PlayerPrefs::SetInt(EventData::STATUS_CACHE_EVENT, 1);
    platform::SetOffline(true);
    sdk();
    Step();
    EXPECT_TRUE(QueuedTexts().empty());
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(EventData::STATUS_CACHE_EVENT, -1), 0);

    // Still young: kept.
    sdk()->addRetryRequestEvent("{\"young\":1}");
    Restart();
    EXPECT_EQ(QueuedTexts(), std::vector<std::string>{"{\"young\":1}"});
}

TEST_F(QsmEventQueueTest, WithSendingOnReportsGoToTheConfiguredEndpointAndFirstOpenIsSentOnce) {
    EventServer builtIn;
    UseEventHost(builtIn.Host());
    std::string config = Config(1, "c", {{"s1", {{".mp3", "a.mp3"}}}});
    // Config() gives text, so it is parsed, given its own event address in url_api and written out
    // again.
    auto doc = *engine::ParseJson(config);
    doc["url_api"] = server.Url("/custom");
    server.Set(ConfigPath(), LoopbackRoute::Ok(engine::DumpJson(doc)));
    server.Set("/custom", LoopbackRoute::Ok("ok"));
    server.Set("/media/a.mp3", LoopbackRoute::Ok(Mp3()));
    sdk()->provider->eventsOff = false;
    Calls calls;
    sdk()->Initialize(qsmtest::kKey, calls.InitFail(), calls.InitSuccess());
    Step(5);
    sdk()->GetFileMp3("s1", calls.Fail(), calls.Success());
    Step(5);
    ASSERT_EQ(calls.paths.size(), 1u);

    // Before any configuration: the built-in endpoint (the two posts run side by side).
    const auto early = builtIn.Reports();
    ASSERT_EQ(early.size(), 2u);
    std::vector<std::string> earlyNames;
    for (const auto& text : early) {
        auto report = engine::ParseJson(text);
        ASSERT_TRUE(report);
        earlyNames.push_back((*report)["event_name"].get<std::string>());
        EXPECT_EQ((*report)["context"]["sdk_version"], "2.1");
        EXPECT_EQ((*report)["context"]["bundle_id"], "org.gatebeat.game");
    }
    // The two posts may arrive in either order, so the names are sorted before they are compared.
    std::sort(earlyNames.begin(), earlyNames.end());
    EXPECT_EQ(earlyNames, (std::vector<std::string>{"first_open", "get_config_start"}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(EventData::FIRST_OPEN), 1);

    // After it: the configuration's endpoint, with the fields in their order.
    std::vector<std::string> names;
    for (const auto& request : server.Requests()) {
        if (request.path != "/custom") continue;
        // The body is form-encoded, so it is searched for event names instead of being parsed.
        // Letters, digits and underscores pass through that encoding unchanged.
        ASSERT_EQ(request.body.rfind("data=", 0), 0u);
        names.push_back(request.body);
    }
    ASSERT_FALSE(names.empty());
    // The success of the load is itself the first report at the new address, so url_api takes
    // effect before that report is sent.
    EXPECT_NE(names.front().find("get_config_success"), std::string::npos);
    bool sawStart = false;
    for (const auto& body : names) sawStart = sawStart || body.find("get_mp3_start") != std::string::npos;
    EXPECT_TRUE(sawStart);
    // The 45 characters end just after the first letter of the third field's name. They fix the
    // order of the first two fields and show that an absent song id is written as an empty string.
    EXPECT_EQ(BuildEventPayload("get_mp3_start", {}).substr(0, 45), R"({"event_name":"get_mp3_start","song_id":"","e)");

    // A second configuration load sends no second first-open.
    engine::Engine::SendFocus(true);
    Step(5);
    EXPECT_EQ(builtIn.Reports().size(), 2u);
}

TEST_F(QsmEventQueueTest, ReportThatCannotBePostedIsQueued) {
    EventServer events;
    UseEventHost(events.Host());
    sdk()->provider->eventsOff = false;
    Step();
    sdk()->provider->SendEventSongRequest("bad-song");
    Step(5);
    // One report only: a refused post is not repeated at once but waits in the queue for the
    // resend loop.
    EXPECT_EQ(events.Reports().size(), 1u);
    const auto queued = QueuedTexts();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_NE(queued[0].find("\"song_id\":\"bad-song\""), std::string::npos);
    platform::SetOffline(true);
    sdk()->provider->SendEventSongRequest("offline-song");
    // No step is taken after the call, so an offline report is queued inside the call itself.
    EXPECT_EQ(QueuedTexts().size(), 2u);
}

namespace {

// The reports of one event, parsed.
std::vector<engine::Json> ReportsNamed(const EventServer& events, const std::string& name) {
    // Keeps the order of arrival and skips any text that does not parse.
    std::vector<engine::Json> out;
    for (const auto& text : events.Reports())
        if (auto report = engine::ParseJson(text); report && (*report)["event_name"] == name) out.push_back(*report);
    return out;
}

}  // namespace

// Downloads that give up: the audio's failure is reported as "Get mp3 file time out", the chart's
// under the download text, while both callers get the download text.
TEST_F(QsmEventQueueTest, FailedDownloadsReportTheirReasons) {
    EventServer events;
    UseEventHost(events.Host());
    server.Set(ConfigPath(), LoopbackRoute::Ok(Config(1, "c", {{"s1", {{".mp3", "a.mp3"}, {".bin", "a.bin"}}}})));
    server.Set("/media/a.mp3", LoopbackRoute::Status(500));
    server.Set("/media/a.bin", LoopbackRoute::Status(404));
    sdk()->provider->eventsOff = false;
    Calls calls;
    sdk()->Initialize(qsmtest::kKey, calls.InitFail(), calls.InitSuccess());
    Step(3);
    sdk()->GetFileMp3("s1", calls.Fail(), calls.Success());
    sdk()->GetFileMidi("s1", calls.Fail(), calls.Success());
    for (int i = 0; i < 40 && calls.outcomes() < 2; ++i) Step();
    // The callers may have their answers before the failure reports have reached the server, hence
    // the extra steps.
    Step(5);
    EXPECT_EQ(calls.fails, (std::vector<std::string>(2, EventCallback::get_mp3_timeout)));
    const auto audio = ReportsNamed(events, "get_mp3_fail");
    const auto chart = ReportsNamed(events, "get_midi_fail");
    // A single report stands for the whole request, however many attempts the download made.
    ASSERT_EQ(audio.size(), 1u);
    ASSERT_EQ(chart.size(), 1u);
    EXPECT_EQ(audio[0]["reason"], "Get mp3 file time out");
    EXPECT_EQ(chart[0]["reason"], "Failed to download mp3 file, request timed out.");
}

// Each configuration load asks the platform for the advertising id: an answer with an id is kept
// and stored for the next load; a device without one leaves the stored id alone.
TEST_F(QsmEventQueueTest, ConfigurationLoadsAskForTheAdvertisingId) {
    EventServer events;
    UseEventHost(events.Host());
    server.Set(ConfigPath(), LoopbackRoute::Ok(Config(1, "c")));
    sdk()->provider->eventsOff = false;
    platform::SetAdvertisingIdAnswer("ad-0042");
    Calls calls;
    sdk()->Initialize(qsmtest::kKey, calls.InitFail(), calls.InitSuccess());
    Step(3);
    EXPECT_EQ(sdk()->provider->advertisingId, "ad-0042");
    EXPECT_EQ(engine::PlayerPrefs::GetString(EventData::DEVICE_ADVERTISING_ID), "ad-0042");
    // The first load went out before the answer came, with the id it had then (none).
    auto starts = ReportsNamed(events, "get_config_start");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["context"]["advertising_id"], "");

    platform::ResetAdvertisingId();  // the desktop's answer: no id
    // Regaining focus starts another configuration load, which is the second get_config_start
    // counted below.
    engine::Engine::SendFocus(true);
    Step(5);
    EXPECT_EQ(engine::PlayerPrefs::GetString(EventData::DEVICE_ADVERTISING_ID), "ad-0042");
    starts = ReportsNamed(events, "get_config_start");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1]["context"]["advertising_id"], "ad-0042");
}
