// Start-up on a stepped clock: the three catalog roads against a loopback server, what a download
// may do to the cache, the splash count and the single menu load; the settings and the delayed
// service start of GameInitialManager.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Development.h"
#include "data/CatalogParser.h"
#include "data/Data.h"
#include "startup/GameInitialManager.h"
#include "data/QsmRemote.h"
#include "startup/StartUpScene.h"
#include "data/database.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/JsonRecord.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/WebRequest.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/ads/AdNetwork.h"
#include "platform/analytics/AnalyticsLog.h"
#include "platform/device/Reachability.h"
#include "services/AnalyticService.h"
#include "platform/attribution/AttributionSdk.h"
#include "platform/cloud/CloudStandIn.h"
#include "platform/cloud/RemoteConfig.h"
#include "services/AttributionService.h"
#include "services/CloudServicesManager.h"
#include "tests/core/LogLines.h"
#include "tests/services/ServicesTestKit.h"
#include "tests/support/Harness.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"
#include "tests/support/LoggedEvents.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using platform::analytics::AnalyticsLog;
using gatebeat::test::Harness;
using gatebeat::test::LoggedEvent;
using gatebeat::test::LogLines;
using gatebeat::test::LoopbackRoute;
using gatebeat::test::LoopbackServer;
using gatebeat::test::ScopedRequestClock;
using gatebeat::test::TempDataDir;
using gatebeat::test::TempDir;

// A catalog whose song titles say where it came from ("cache 0", "cache 1").
std::string CatalogText(const std::string& source, const char* lineBreak = "\n") {
    std::string text;
    for (const char* row : {"data_version,2", "mediation_id,m", "attribution_id,a", "sensitive_control,61", "header"})
        text += std::string(row) + lineBreak;
    for (int i = 0; i < 2; ++i)
        text += std::to_string(i) + ",song" + std::to_string(i) + "," + source + " " + std::to_string(i) +
                ",free,,,2,0,0,0,1,1/8,pop,,x,,,," + lineBreak;
    return text;
}

std::vector<std::string> TitlesOf(const std::string& source) { return {source + " 0", source + " 1"}; }

const std::vector<std::string> kBuiltInTitles{"First Steps", "Neon Drift", "Copper Sky", "Night Circuit"};

class Startup : public ::testing::Test {
protected:
    TempDataDir data;  // first: outlives everything below
    LogLines log;
    LoopbackServer server;
    ScopedRequestClock clock{[] { return engine::Time::realtimeSinceStartup; }};
    std::unique_ptr<Harness> h;
    std::vector<LoggedEvent> events;
    int menuLoads = 0;
    double menuTime = -1.0;

    void SetUp() override {
        gatebeat::test::ResetServices();
        database::probeUrl = server.Url("/probe");
        server.Set("/probe", LoopbackRoute::Ok("<html>up</html>", "text/html"));
        server.Set("/catalog.csv", LoopbackRoute::Ok(CatalogText("download")));
        SetCatalogLink(server.Url("/catalog.csv"));
        AnalyticService::testObserver = gatebeat::test::RecordInto(events);
    }

    void TearDown() override {
        h.reset();
        gatebeat::test::ResetServices();
        database::probeUrl = database::kDefaultProbeUrl;
    }

    static void SetCatalogLink(const std::string& link) {
        QsmRemote remote;
        remote.Link = link;
        PlayerPrefs::SetString(database::kQsmConfigKey, engine::ToJson(remote));
    }
    static void WriteCache(const std::string& text) {
        ASSERT_TRUE(engine::Files::WriteFileAtomic(database::CatalogCachePath(), text));
    }
    static std::string ReadCache() { return engine::Files::ReadFile(database::CatalogCachePath()).data; }

    // The start-up scene as the game builds it (less the sounds), and a menu scene that counts.
    void Launch(bool returningPlayer) {
        if (returningPlayer) PlayerPrefs::SetInt(Data::FirstLogin, 1);
        else PlayerPrefs::DeleteKey(Data::FirstLogin);
        events.clear();
        menuLoads = 0;
        menuTime = -1.0;
        h = std::make_unique<Harness>([] {
            database* store = GameObject::Create("database")->AddComponent<database>();
            AddStartUpObjects(*store);
        });
        h->registerScene(1, "Menu", [this] {
            ++menuLoads;
            menuTime = engine::Time::time;
            GameObject::Create("Vornell");
        });
    }

    // Steps `seconds` of game time. Before each frame, answers already on their way from the
    // server get up to `settle` wall seconds to land (a held answer costs that much every frame).
    void Run(double seconds, double settle = 0.003) {
        const int frames = static_cast<int>(seconds * 50.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            engine::WebRequest::Settle(settle);
            h->step();
        }
    }

    database& store() { return *database::Instance; }
    std::vector<std::string> Titles() {
        std::vector<std::string> titles;
        for (const BaseSong& song : store().dataBaseSong.data) titles.push_back(song.Name_Song);
        return titles;
    }
    int Count(const std::string& name) const {
        return static_cast<int>(
            std::count_if(events.begin(), events.end(), [&](const LoggedEvent& e) { return e.name == name; }));
    }
    std::optional<LoggedEvent> First(const std::string& name) const {
        for (const LoggedEvent& e : events)
            if (e.name == name) return e;
        return std::nullopt;
    }
    bool Shown(const char* notice) const {
        GameObject* go = h->find(std::string("Splash/") + notice);
        return go != nullptr && go->activeSelf;
    }

    // One read of one source: the lines of exactly one catalog, one merge, one menu.
    void ExpectOneRead(const std::string& source, std::size_t lines) {
        EXPECT_EQ(Titles(), TitlesOf(source));
        EXPECT_EQ(store().data_values1.size(), lines);
        EXPECT_EQ(Count(Data::open_game), 1);
    }
};

// Later run, no network: the notice, the kept catalog after 1.5 s, then the bar counts every
// whole percentage to 100 and the menu opens once.
TEST_F(Startup, OfflineRoadCountsTheSplashToTheMenu) {
    WriteCache(CatalogText("cache", "\r\n"));
    platform::SetOffline(true);
    Launch(true);
    h->step();
    EXPECT_TRUE(Shown("Warning"));
    Run(1.4);
    EXPECT_TRUE(Titles().empty());
    EXPECT_TRUE(Shown("Warning"));

    std::vector<std::string> shown;
    std::vector<float> fills;
    std::optional<bool> warningWhenRead;
    for (int frame = 0; frame < 400 && menuLoads == 0; ++frame) {
        Run(0.02);
        if (!Titles().empty() && !warningWhenRead) warningWhenRead = Shown("Warning");
        engine::Text* number = store().Number.get();
        if (number && (shown.empty() || shown.back() != number->text)) {
            shown.push_back(number->text);
            fills.push_back(store().processing->fillAmount);
        }
    }
    EXPECT_EQ(warningWhenRead, false);
    ExpectOneRead("cache", 7);
    EXPECT_EQ(store().sensitive_control, 61);
    ASSERT_EQ(shown.size(), 101u);  // "" before the count, then 1..100
    for (int n = 1; n <= 100; ++n) {
        EXPECT_EQ(shown[static_cast<std::size_t>(n)], std::to_string(n) + "<size=20>%</size>");
        EXPECT_FLOAT_EQ(fills[static_cast<std::size_t>(n)], static_cast<float>(n) / 100.0f);
    }
    EXPECT_EQ(menuLoads, 1);
    EXPECT_EQ(server.Requests().size(), 0u);

    Run(2.0);
    EXPECT_EQ(menuLoads, 1);
    EXPECT_EQ(store().Number.get(), nullptr);  // the splash went with the start-up scene
    std::vector<std::string> opening;
    for (const LoggedEvent& e : events) {
        if (e.name != Data::open_game && e.name != Data::zyl_logo && e.name != Data::headphone_suggestion) continue;
        opening.push_back(e.name);
        EXPECT_EQ(e.module, ANALYTIC_MODULE::CLOUD) << e.name;
    }
    EXPECT_EQ(opening, (std::vector<std::string>{Data::open_game, Data::zyl_logo, Data::headphone_suggestion}));
}

// First run without a cache: the built-in copy, no counting, the menu 0.3 s after "open_game".
TEST_F(Startup, OfflineFirstRunOpensTheMenuSoonAfterOpenGame) {
    platform::SetOffline(true);
    Launch(false);
    Run(3.0);
    EXPECT_EQ(Titles(), kBuiltInTitles);
    EXPECT_EQ(store().Numberic, 0);
    ASSERT_EQ(menuLoads, 1);
    const std::optional<LoggedEvent> open = First(Data::open_game);
    ASSERT_TRUE(open);
    EXPECT_GE(menuTime - open->time, 0.3 - 1e-6);
    EXPECT_LE(menuTime - open->time, 0.36);
    EXPECT_EQ(Count(Data::headphone_suggestion), 1);
}

// Two launches into one folder, with nothing injected: the start-up milestones wait for the
// attribution SDK and reach it first, and the foreground time counts from the first frame.
TEST_F(Startup, LaunchesLogTheirMilestonesAtTheSinkAndCountForegroundTime) {
    platform::SetOffline(true);
    std::vector<std::string> attribution;
    for (int launch = 1; launch <= 2; ++launch) {
        AnalyticsLog::ClearRecorded();
        platform::attribution::AttributionSdk::Reset();
        Launch(launch == 2);
        Run(3.0);
        engine::Engine::SendQuit();
        EXPECT_NEAR(PlayerPrefs::GetFloat("total_time"), 3.0f * static_cast<float>(launch), 0.05f) << launch;
        const auto received = AnalyticsLog::Recorded(platform::analytics::Backend::Attribution);
        attribution.clear();
        for (const auto& e : received) attribution.push_back(e.name);
        // The store's preload waited for the ad front's provider: no load before its unit started.
        const std::vector<std::string> network = platform::ads::AdNetwork::Calls();
        const auto unit = std::find(network.begin(), network.end(), "Init(Interstitial)");
        const auto load = std::find(network.begin(), network.end(), "LoadInterstitial");
        EXPECT_NE(load, network.end());
        EXPECT_LT(unit, load);
        platform::ads::AdNetwork::Reset();
        if (launch == 1) {
            EXPECT_EQ(attribution, (std::vector<std::string>{"session_start_1", "lv_up_1", "open_session"}));
            ASSERT_FALSE(received.empty());
            EXPECT_EQ(received[0].params, std::optional<platform::analytics::Params>(platform::analytics::Params{
                                              {"session_start_1", platform::analytics::Value(std::string("1"))}}));
        }
        h.reset();
    }
    // The second session is no milestone.
    EXPECT_EQ(attribution, (std::vector<std::string>{"open_session"}));
}

// A probe that fails (error status, its 10 s time-out, an answer past its size cap, or one that
// never ends) reads the kept catalog 1 s later and downloads nothing. An oversize answer fails as
// soon as it passes the cap, not at the time-out.
TEST_F(Startup, FailedProbeReadsTheKeptCatalog) {
    struct Case {
        const char* name;
        LoopbackRoute probe;
        double silentFor;  // seconds with nothing read
        const char* logged;
    };
    LoopbackRoute held;
    held.hold = true;
    const std::string page(database::kProbeMaxBodyBytes + 1, 'x');
    LoopbackRoute oversize = LoopbackRoute::Ok(page, "text/html");
    // Chunked, no length, and it stalls once past the cap: to the client an endless page.
    LoopbackRoute endless = LoopbackRoute::Ok(page + page, "text/html");
    endless.chunked = true;
    endless.pieceSize = 4096;
    endless.holdAfter = page.size() + 8192;
    const std::string tooLong = "larger than " + std::to_string(database::kProbeMaxBodyBytes) + " bytes";
    for (const Case& c : {Case{"error status", LoopbackRoute::Status(503), 0.9, "503"},
                          Case{"time-out", held, 10.8, "("},
                          Case{"oversize answer", oversize, 0.9, tooLong.c_str()},
                          Case{"endless answer", endless, 0.9, tooLong.c_str()}}) {
        SCOPED_TRACE(c.name);
        const auto failures = [&] {
            int n = 0;
            for (const auto& e : log.entries())
                n += e.message.find("the connectivity probe failed") != std::string::npos &&
                     e.message.find(c.logged) != std::string::npos;
            return n;
        };
        const int failedBefore = failures();
        server.Set("/probe", c.probe);
        WriteCache(CatalogText("cache"));
        Launch(false);
        Run(c.silentFor);
        EXPECT_TRUE(Titles().empty());
        Run(1.0);
        ExpectOneRead("cache", 7);
        EXPECT_EQ(server.CountFor("/catalog.csv"), 0u);
        EXPECT_EQ(ReadCache(), CatalogText("cache"));
        EXPECT_EQ(failures(), failedBefore + 1);
        h.reset();
        server.Release("/probe");
    }
}

// Later run, prompt probe: the bar climbs to 50..69 and waits there while the catalog downloads;
// the download (CR LF and a byte-order mark) becomes the cache, is read once, and the bar goes on
// to 100 and the menu.
TEST_F(Startup, FastRoadKeepsTheDownloadAndReadsItOnce) {
    const std::string body = "\xEF\xBB\xBF" + CatalogText("download", "\r\n");
    LoopbackRoute catalog = LoopbackRoute::Ok(body);
    catalog.hold = true;
    server.Set("/catalog.csv", catalog);
    WriteCache(CatalogText("cache"));
    Launch(true);
    Run(4.0);
    EXPECT_TRUE(Titles().empty());
    EXPECT_EQ(server.CountFor("/catalog.csv"), 1u);
    const int paused = store().Numberic;
    EXPECT_GE(paused, 50);
    EXPECT_LE(paused, 69);
    Run(1.0);
    EXPECT_EQ(store().Numberic, paused);

    server.Release("/catalog.csv");
    Run(0.2, 1.0);
    ExpectOneRead("download", 7);
    EXPECT_EQ(ReadCache(), body);
    EXPECT_EQ(menuLoads, 0);
    Run(3.0);
    EXPECT_EQ(store().Numberic, 100);
    EXPECT_EQ(menuLoads, 1);
    EXPECT_EQ(server.CountFor("/probe"), 1u);
}

// Later run, the probe still open at 4 s: the kept catalog is read at once and the probe's late
// answer changes nothing.
TEST_F(Startup, SlowRoadReadsOnceAndIgnoresTheLateProbe) {
    LoopbackRoute held;
    held.hold = true;
    server.Set("/probe", held);
    WriteCache(CatalogText("cache"));
    Launch(true);
    Run(3.9);
    EXPECT_TRUE(Titles().empty());
    Run(0.3);
    ExpectOneRead("cache", 7);

    server.Release("/probe");
    Run(5.0, 0.05);
    ExpectOneRead("cache", 7);
    EXPECT_EQ(server.CountFor("/catalog.csv"), 0u);
    EXPECT_EQ(menuLoads, 1);
}

// The first run has no slow fallback: it waits for the probe however long it takes.
TEST_F(Startup, FirstRunWaitsForTheProbe) {
    LoopbackRoute held;
    held.hold = true;
    server.Set("/probe", held);
    WriteCache(CatalogText("cache"));
    Launch(false);
    Run(8.0);
    EXPECT_TRUE(store().data_values1.empty());

    server.Release("/probe");
    Run(3.0, 0.05);
    ExpectOneRead("download", 7);
    EXPECT_EQ(ReadCache(), CatalogText("download"));
    EXPECT_EQ(menuLoads, 1);
}

// Only a 2xx answer whose body parses replaces the cache; anything else reads the old one.
TEST_F(Startup, BadDownloadsLeaveTheCacheAlone) {
    TempDir elsewhere;
    const std::string localCatalog = elsewhere.file("catalog.csv");
    ASSERT_TRUE(engine::Files::WriteFileAtomic(localCatalog, CatalogText("local file")));
    LoopbackRoute held;
    held.hold = true;
    struct Case {
        const char* name;
        LoopbackRoute route;
        std::string link;  // empty: the server's catalog
        double wait;
    };
    const Case cases[] = {
        {"error status", LoopbackRoute::Status(500, CatalogText("download")), "", 3.0},
        {"empty body", LoopbackRoute::Ok(""), "", 3.0},
        {"unparsable body", LoopbackRoute::Ok("data_version,2\nmediation_id\n"), "", 3.0},
        {"time-out", held, "", 23.0},
        {"local file link", LoopbackRoute::Ok(CatalogText("download")), "file://" + localCatalog, 3.0},
        {"other scheme", LoopbackRoute::Ok(CatalogText("download")), "ftp://127.0.0.1/catalog.csv", 3.0},
        {"a body past the size cap",
         LoopbackRoute::Ok(CatalogText("download") + std::string(engine::DownloadCap::kCatalog, '\n')), "", 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Set("/catalog.csv", c.route);
        SetCatalogLink(c.link.empty() ? server.Url("/catalog.csv") : c.link);
        WriteCache(CatalogText("cache"));
        Launch(false);
        Run(c.wait);
        ExpectOneRead("cache", 7);
        EXPECT_EQ(ReadCache(), CatalogText("cache"));
        EXPECT_EQ(menuLoads, 1);
        h.reset();
        server.Release("/catalog.csv");
    }
}

// A kept catalog that does not parse gives way to the built-in copy.
TEST_F(Startup, UnreadableCacheFallsBackToTheBuiltInCopy) {
    WriteCache("this is not a catalog\n");
    platform::SetOffline(true);
    Launch(false);
    Run(3.0);
    EXPECT_EQ(Titles(), kBuiltInTitles);
    EXPECT_EQ(menuLoads, 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "using the built-in copy"));
}

// With no catalog that parses, the error notice stays up and start-up stops: no merge, no menu.
TEST_F(Startup, NoUsableCatalogStopsWithTheErrorNotice) {
    TempDir assets;
    ASSERT_TRUE(engine::Files::CreateDirectories(assets.file("Resources")));
    ASSERT_TRUE(engine::Files::WriteFileAtomic(assets.file("Resources/dataConfig.csv"), "data_version,1\n"));
    const std::string previousAssets = engine::Paths::AssetsPathOverride();
    engine::Paths::SetAssetsPath(assets.path());
    WriteCache("broken\n");
    platform::SetOffline(true);
    Launch(true);
    Run(4.0);
    engine::Paths::SetAssetsPath(previousAssets);

    EXPECT_TRUE(Shown("ErrorData"));
    EXPECT_FALSE(Shown("Warning"));
    EXPECT_TRUE(Titles().empty());
    EXPECT_EQ(Count(Data::open_game), 0);
    EXPECT_EQ(menuLoads, 0);
    EXPECT_EQ(store().Numberic, 0);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "settings rows are missing"));
}

// ---- GameInitialManager ------------------------------------------------------------------------

using platform::attribution::AttributionSdk;
using platform::cloud::RemoteConfig;

constexpr const char* kAttributionKey = "Ab3dEf6hIj9kLm2nOp5qRs";

class InitialManager : public ::testing::Test {
protected:
    TempDataDir data;
    LogLines log;
    std::unique_ptr<Harness> h;
    GameInitialManager* manager = nullptr;

    void SetUp() override { gatebeat::test::ResetServices(); }
    void TearDown() override {
        h.reset();
        gatebeat::test::ResetServices();
        Development::SetActiveLog(true);
    }

    // The start-up objects the manager works with: the cloud services, the console, and the
    // start-up object that carries the attribution service too.
    void Launch(std::optional<std::string> settings) {
        h = std::make_unique<Harness>([this, settings] {
            CloudServicesManager::AddToScene();
            GameObject* console = GameObject::Create("GMConsole");
            GameObject* startUp = GameObject::Create(AttributionService::kConversionDataObject);
            manager = startUp->AddComponent<GameInitialManager>();
            startUp->AddComponent<AttributionService>();
            manager->settingJson = settings;
            manager->gmCommand = console;
        });
    }
    static bool HasKey(const std::string& key) {
        const std::vector<std::string> keys = RemoteConfig::Keys();
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    }
};

TEST_F(InitialManager, ReadsTheShippedSettings) {
    Launch(engine::Resources::LoadText(GameInitialManager::kSettingsAsset));
    h->step();
    ASSERT_NE(manager->InitSettingData(), nullptr);
    EXPECT_FALSE(manager->errorConfig);
    EXPECT_TRUE(manager->InitSettingData()->is_banner_active);
    EXPECT_TRUE(manager->InitSettingData()->attribution_dev_key.empty());  // supplied by a release build
    EXPECT_TRUE(manager->IsCanShowLog());
    EXPECT_FALSE(h->find("GMConsole")->activeSelf);  // the console starts hidden
    manager->ShowGM(true);
    EXPECT_TRUE(h->find("GMConsole")->activeSelf);
}

// The cloud services start at once; 0.1 s later the log switch is set and the attribution SDK
// starts with the key; once the dependency check answers, remote configuration gets its defaults,
// none of them a secret.
TEST_F(InitialManager, StartsTheServicesAndKeepsTheKeysToThemselves) {
    Launch(std::string(R"({"enable_log_analytics": false, "attribution_dev_key": ")") + kAttributionKey +
           R"(", "mediation_android_key": "C0FFEE42", "ios_team_developer_id": "TEAM1"})");
    h->step();
    EXPECT_FALSE(manager->IsCanShowLog());
    const std::vector<std::string> calls = platform::cloud::CloudStandIn::Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "CheckAndFixDependencies"), calls.end());
    EXPECT_TRUE(Development::isActiveLog);
    h->step(3);  // 0.08 s in
    EXPECT_TRUE(Development::isActiveLog);
    EXPECT_FALSE(AttributionSdk::IsStarted());
    h->step(3);
    EXPECT_FALSE(Development::isActiveLog);
    EXPECT_TRUE(AttributionSdk::StartedWithKey());

    h->stepSeconds(1.0);
    EXPECT_TRUE(HasKey("zyl_test_value"));
    EXPECT_EQ(RemoteConfig::GetValue("ios_team_developer_id").StringValue(), "TEAM1");
    EXPECT_EQ(RemoteConfig::GetValue("default_max_games_between_interstitial_ads").LongValue(), 1);
    for (const char* secret : {"attribution_dev_key", "mediation_android_key", "mediation_ios_key"})
        EXPECT_FALSE(HasKey(secret)) << secret;
    for (const auto& entry : log.entries()) {
        EXPECT_EQ(entry.message.find(kAttributionKey), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find("C0FFEE42"), std::string::npos) << entry.message;
    }
}

// Missing or broken settings: the cloud services still start, but the log switch keeps its
// default and the attribution SDK never starts; the report of a broken text never quotes it (it
// holds the keys).
TEST_F(InitialManager, UnusableSettingsSkipTheDelayedStart) {
    const std::optional<std::string> cases[] = {
        std::nullopt,
        std::string(R"({"mediation_android_key": "C0FFEE42", "enable_log_analytics": false)"),
        std::string("null"),
        std::string(R"(["enable_log_analytics", false])"),
    };
    for (const std::optional<std::string>& settings : cases) {
        SCOPED_TRACE(settings.value_or("(none)"));
        Launch(settings);
        h->stepSeconds(0.5);
        EXPECT_TRUE(manager->errorConfig);
        EXPECT_EQ(manager->InitSettingData(), nullptr);
        EXPECT_TRUE(manager->IsCanShowLog());
        EXPECT_TRUE(Development::isActiveLog);
        EXPECT_FALSE(AttributionSdk::IsStarted());
        EXPECT_TRUE(HasKey("zyl_test_value"));  // the cloud side ran all the same
        h.reset();
        gatebeat::test::ResetServices();
    }
    for (const auto& entry : log.entries()) EXPECT_EQ(entry.message.find("C0FFEE42"), std::string::npos) << entry.message;
    EXPECT_GE(log.Count(engine::LogType::Error), 4);
}

TEST_F(InitialManager, RemoteDefaultsLeaveTheSecretsOut) {
    InitialSettingData settings;
    settings.mediation_android_key = "C0FFEE42";
    settings.mediation_ios_key = "BEEFCAFE";
    settings.attribution_dev_key = "abcdefghijklmnopqrstuv";
    settings.ios_team_developer_id = "TEAM1";
    settings.attribution_ios_app_id = "id42";
    const auto defaults = GameInitialManager::RemoteConfigDefaults(&settings);
    std::vector<std::string> keys;
    for (const auto& [key, value] : defaults) {
        keys.push_back(key);
        if (const std::string* text = std::get_if<std::string>(&value)) {
            EXPECT_NE(*text, settings.mediation_android_key);
            EXPECT_NE(*text, settings.mediation_ios_key);
            EXPECT_NE(*text, settings.attribution_dev_key);
        }
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"zyl_test_value", "default_max_games_between_interstitial_ads",
                                              "delay_in_seconds_between_interstitial_ads",
                                              "variable_not_setup_in_remote_config", "ios_team_developer_id",
                                              "attribution_ios_app_id", "enable_log_analytics", "enable_attribution",
                                              "is_intertitial_reward_active", "is_banner_active"}));
    EXPECT_EQ(std::get<std::int64_t>(defaults[1].second), 1);
    EXPECT_EQ(std::get<double>(defaults[2].second), 2.0);
    EXPECT_EQ(std::get<std::string>(defaults[4].second), "TEAM1");
    EXPECT_EQ(std::get<bool>(defaults[8].second), false);
    EXPECT_EQ(GameInitialManager::LoggedRemoteKeys(), keys);
}

}  // namespace
