// Download timing reports and the user-property counters.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "contentsdk/Share.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "platform/analytics/CloudAnalytics.h"
#include "platform/device/Reachability.h"
#include "services/AnalyticService.h"
#include "services/UpEvent.h"
#include "services/UserPropertiesTracker.h"
#include "tests/support/Harness.h"
#include "tests/support/LoggedEvents.h"
#include "tests/support/TempDir.h"

namespace {

using gatebeat::test::Harness;
using gatebeat::test::LoggedEvent;
using gatebeat::test::RecordInto;
using gatebeat::test::TempDataDir;

class DownloadReports : public ::testing::Test {
protected:
    TempDataDir data;
    Harness h;
    std::vector<LoggedEvent> events;

    void SetUp() override {
        AnalyticService::testObserver = RecordInto(events);
    }
    void TearDown() override {
        AnalyticService::testObserver = nullptr;
        platform::SetOffline(false);
    }
};

TEST_F(DownloadReports, AFetchReportsItsStartsAndWholeSecondsUntilItsResults) {
    UpEvent* up = UpEvent::Instance();
    ASSERT_NE(up, nullptr);
    up->Downloadmp3start("song", "s1");  // the content SDK does not know the song yet: a download
    up->Getmp3Start("song");
    up->Downloadmidistart("song", "s1");
    up->Getmidistart("song");
    h.stepSeconds(2.7);
    up->Downloadmp3Fin();
    up->Getmp3success();
    platform::SetOffline(true);
    up->Getmidifail();

    ASSERT_EQ(events.size(), 7u);
    for (const LoggedEvent& e : events) {
        EXPECT_EQ(e.name, "get_mp3_start");
        EXPECT_EQ(e.module, ANALYTIC_MODULE::ALL_EXCLUDE_ATTRIBUTION);
        EXPECT_EQ(e.Text("song_name"), "song");
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(events[i].Keys().size(), 1u) << i;  // starts: the name only
    for (int i : {4, 5}) {
        EXPECT_EQ(events[i].Text("response_time"), "2") << i;  // 2.7 s cut to whole seconds
        EXPECT_EQ(events[i].Text("retry_time"), "1") << i;
        EXPECT_TRUE(std::holds_alternative<int32_t>(*events[i].Find("response_time")));
    }
    EXPECT_EQ(events[6].Text("reason"), "no_connection");
}

// The content SDK's own cache decides: its media folder holds the song's audio (and not its
// chart); a file named after the song in the writable folder is no cache of the SDK's.
TEST_F(DownloadReports, AFileInTheContentCacheReportsNoDownload) {
    Melvaran::Qsm::InitConfig config;
    config.bundle_id = "b";
    config.link = "https://media.example/Qdv/media/";
    config.data = {{"s1", {{".mp3", "x/a.mp3", "c1"}, {".bin", "x/a.bin", "c2"}}}};
    Melvaran::Qsm::Share::SetInHouseQsmInitConfig(config);
    engine::Files::CreateDirectories(data.file("qsm"));
    ASSERT_TRUE(engine::Files::WriteFileAtomic(data.file("qsm/a.mp3"), "cached"));
    ASSERT_TRUE(engine::Files::WriteFileAtomic(data.file("song.bin"), "not the SDK's"));

    UpEvent* up = UpEvent::Instance();
    up->Downloadmp3start("song", "s1");  // cached: nothing
    up->Getmp3Start("song");
    up->Downloadmp3Fin();  // no download was reported: nothing
    up->Getmp3fail();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FALSE(up->DowntoCloudmp3);
    EXPECT_EQ(events[0].Keys().size(), 1u);
    EXPECT_EQ(events[1].Text("reason"), "low_connection");

    up->Downloadmidistart("song", "s1");
    EXPECT_TRUE(up->DowntoCloudmd);
    ASSERT_TRUE(engine::Files::WriteFileAtomic(data.file("qsm/a.bin"), ""));  // an empty copy is none
    up->Downloadmidistart("song", "s1");
    EXPECT_TRUE(up->DowntoCloudmd);
    ASSERT_TRUE(engine::Files::WriteFileAtomic(data.file("qsm/a.bin"), "chart"));
    up->Downloadmidistart("song", "s1");
    EXPECT_FALSE(up->DowntoCloudmd);
    Melvaran::Qsm::Share::Reset();
}

TEST_F(DownloadReports, CountersAndForegroundTimeGoToStoreAndUserProperties) {
    platform::analytics::CloudAnalytics::Reset();
    UserPropertiesTracker* tracker = engine::GameObject::Create("Tracker")->AddComponent<UserPropertiesTracker>();
    ASSERT_EQ(UserPropertiesTracker::instance, tracker);

    EXPECT_FALSE(tracker->SetProperty("abc", int32_t{1}));
    EXPECT_TRUE(platform::analytics::CloudAnalytics::UserProperties().empty());
    EXPECT_TRUE(tracker->SetProperty("sown", int32_t{3}));  // a mapped key goes out under its map name
    EXPECT_EQ(platform::analytics::CloudAnalytics::UserProperties().at("play_time"), "3");

    engine::PlayerPrefs::SetInt("videoads_show", 4);
    tracker->AddRewardVideoShowCount();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("videoads_show"), 5);
    EXPECT_EQ(platform::analytics::CloudAnalytics::UserProperties().at("videoads_show"), "5");
    tracker->AddInterstitialClickCount();  // absent counts as 0
    EXPECT_EQ(engine::PlayerPrefs::GetInt("fullads_click"), 1);

    h.stepSeconds(90.0);  // the first frame's start-up resume starts the clock
    engine::Engine::SendPause(true);
    EXPECT_NEAR(engine::PlayerPrefs::GetFloat("total_time"), 90.0f, 0.05f);
    EXPECT_EQ(platform::analytics::CloudAnalytics::UserProperties().at("total_time"),
              AnalyticValueText(engine::PlayerPrefs::GetFloat("total_time")));
    engine::Engine::SendPause(false);
    h.stepSeconds(10.0);
    engine::Engine::SendQuit();
    EXPECT_NEAR(engine::PlayerPrefs::GetFloat("total_time"), 100.0f, 0.05f);

    // A second tracker leaves: the first one keeps counting.
    engine::GameObject::Create("Tracker2")->AddComponent<UserPropertiesTracker>();
    h.step();
    EXPECT_EQ(UserPropertiesTracker::instance, tracker);
    EXPECT_EQ(engine::Object::FindObjectsOfType<UserPropertiesTracker>().size(), 1u);
}

}  // namespace
