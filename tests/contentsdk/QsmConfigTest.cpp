// Start-up of the content SDK: key checks, the local copies, the download and the rule that
// replaces the held configuration, and the 15 s time-out.
#include "tests/contentsdk/QsmFixture.h"

#include <fstream>

using namespace Melvaran::Qsm;
using gatebeat::test::LoopbackRoute;
using qsmtest::Calls;
using qsmtest::QsmFixture;

namespace {

void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string ReadFile(const std::string& path) {
    auto read = engine::Files::ReadFile(path);
    return read ? read.data : std::string("<missing>");
}

}  // namespace

class QsmConfigTest : public QsmFixture {};

TEST_F(QsmConfigTest, HeldConfigurationIsReplacedOnlyByANewerOneOrWhenNoneIsStored) {
    struct Case {
        const char* what;
        std::string stored;   // "" = none
        std::string shipped;  // "" = none
        long long downloaded;
        std::vector<std::string> atInitialize;  // successes before Initialize returns
        std::vector<std::string> afterDownload;
        std::string heldName;
        std::string storedAfter;  // "" = the downloaded document
    };
    const std::string stored5 = Config(5, "stored");
    const std::string shipped9 = Config(9, "shipped");
    const std::vector<Case> cases = {
        {"stored 5, download 5", stored5, "", 5, {"stored"}, {"stored"}, "stored", stored5},
        {"stored 5, download 6", stored5, "", 6, {"stored"}, {"stored"}, "download", ""},
        // No stored copy yet, so even an older download replaces the shipped one.
        {"shipped 9, download 1", "", shipped9, 1, {"shipped"}, {"shipped"}, "download", ""},
        // A stored copy that does not parse delivers nothing, and the shipped one is not tried.
        {"stored broken, shipped 9, download 2", "{\"bundle_id\":", shipped9, 2, {}, {"download"}, "download", ""},
        {"nothing local, download 3", "", "", 3, {}, {"download"}, "download", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        engine::Files::DeleteFile(data.file("Qsm_Config.json"));
        engine::Files::DeleteFile(assets.path() + "/StreamingAssets/Qsm_Config.json");
        if (!c.stored.empty()) WriteFile(data.file("Qsm_Config.json"), c.stored);
        if (!c.shipped.empty()) WriteFile(assets.path() + "/StreamingAssets/Qsm_Config.json", c.shipped);
        const std::string downloaded = Config(c.downloaded, "download");
        server.Set(ConfigPath(), LoopbackRoute::Ok(downloaded, "application/json"));

        const std::size_t before = server.CountFor(ConfigPath());
        Calls calls;
        sdk()->Initialize("", calls.InitFail(), calls.InitSuccess());  // the key comes from the settings
        EXPECT_EQ(calls.initSuccesses, c.atInitialize);
        EXPECT_EQ(QsmSDK::IsConfigReady(), !c.atInitialize.empty());
        Step(5);
        EXPECT_EQ(calls.initSuccesses, c.afterDownload);
        EXPECT_TRUE(calls.initFails.empty());
        EXPECT_EQ(Share::GetInHouseQsmInitConfig().game_name, c.heldName);
        EXPECT_EQ(sdk()->provider->config->game_name, c.heldName);
        EXPECT_EQ(ReadFile(data.file("Qsm_Config.json")), c.storedAfter.empty() ? downloaded : c.storedAfter);
        ASSERT_EQ(server.CountFor(ConfigPath()), before + 1);
        EXPECT_EQ(server.Requests().back().Header("Cookie"), "bundleID=org.gatebeat.game");
        // The 15 s time-out was stopped by the completed load.
        StepSeconds(16);
        EXPECT_TRUE(calls.initFails.empty());
    }
}

TEST_F(QsmConfigTest, ConfigurationWithoutBundleIdReportsSuccessButIsNotReady) {
    server.Set(ConfigPath(), LoopbackRoute::Ok(Config(1, "nobundle", {{"s1", {{".mp3", "a.mp3"}}}}, "")));
    Calls calls;
    sdk()->Initialize(qsmtest::kKey, calls.InitFail(), calls.InitSuccess());
    Step(5);
    EXPECT_EQ(calls.initSuccesses, std::vector<std::string>{"nobundle"});
    EXPECT_FALSE(QsmSDK::IsConfigReady());
}

TEST_F(QsmConfigTest, ANewerDocumentWithoutBundleNeverReplacesAWorkingConfiguration) {
    const std::string working = Config(5, "working", {{"s1", {{".mp3", "a.mp3"}}}});
    WriteFile(data.file("Qsm_Config.json"), working);
    // An error document with a larger timestamp, as a misbehaving server sends it.
    server.Set(ConfigPath(), LoopbackRoute::Ok(R"({"timestamp": 99, "error": "quota exceeded"})", "application/json"));
    Calls calls;
    sdk()->Initialize(qsmtest::kKey, calls.InitFail(), calls.InitSuccess());
    Step(5);
    EXPECT_EQ(calls.initSuccesses, std::vector<std::string>{"working"});
    EXPECT_TRUE(QsmSDK::IsConfigReady());
    EXPECT_EQ(Share::GetInHouseQsmInitConfig().game_name, "working");
    EXPECT_EQ(ReadFile(data.file("Qsm_Config.json")), working);
    EXPECT_TRUE(Traced("the held one stays"));
}

TEST_F(QsmConfigTest, EmptyKeyFailsAtOnceAndNothingElseHappens) {
    QsmSettingsData settings = QsmSettings::Current();
    settings.key.clear();
    QsmSettings::Set(settings);
    Calls calls;
    sdk()->Initialize("", calls.InitFail(), calls.InitSuccess());
    EXPECT_EQ(calls.initFails, std::vector<std::string>{EventCallback::qsm_key_invalid});
    // A key that would change the configuration's path is no key at all.
    sdk()->Initialize("abc/../x", calls.InitFail(), calls.InitSuccess());
    EXPECT_EQ(calls.initFails.size(), 2u);
    // File requests without a key fail before the call returns, and only with the key text.
    sdk()->GetFileMp3("s1", calls.Fail(), calls.Success());
    sdk()->GetFileMidi("s1", calls.Fail(), calls.Success());
    EXPECT_EQ(calls.fails, (std::vector<std::string>{EventCallback::qsm_key_invalid, EventCallback::qsm_key_invalid}));
    StepSeconds(16);
    EXPECT_EQ(calls.initFails.size(), 2u);
    EXPECT_EQ(calls.fails.size(), 2u);
    EXPECT_TRUE(calls.initSuccesses.empty());
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(QsmConfigTest, UnreachableHostFailsAfterTheLastRetryWithoutLeakingTheKey) {
    server.Set(ConfigPath(), LoopbackRoute::Status(503));
    Calls calls;
    sdk()->Initialize(qsmtest::kKey, calls.InitFail(), calls.InitSuccess());
    Step(10);
    EXPECT_EQ(server.CountFor(ConfigPath()), 4u);  // the first attempt and three retries
    EXPECT_EQ(calls.initFails, std::vector<std::string>{EventCallback::parse_config_failed});
    EXPECT_TRUE(Traced("[GetFileConfigFail] "));
    EXPECT_TRUE(Traced("Qsm v2.1 | Failed to download. "));
    for (const auto& line : traces) EXPECT_EQ(line.find(qsmtest::kKey), std::string::npos) << line;
    // The time-out was stopped by the completed (failed) load.
    StepSeconds(16);
    EXPECT_EQ(calls.initFails.size(), 1u);
}

TEST_F(QsmConfigTest, StalledHostTimesOutFirstAndTheLaterFailureIsNotReported) {
    auto held = LoopbackRoute::Ok(Config(1, "late"));
    held.hold = true;
    server.Set(ConfigPath(), held);
    Calls calls;
    sdk()->Initialize(qsmtest::kKey, calls.InitFail(), calls.InitSuccess());
    StepSeconds(14.9);
    EXPECT_TRUE(calls.initFails.empty());
    StepSeconds(0.2);
    EXPECT_EQ(calls.initFails, std::vector<std::string>{EventCallback::request_config_timeout});
    // Four attempts of 5 s each end at 20 s with nothing: that failure goes nowhere.
    StepSeconds(10);
    int failedAttempts = 0;
    for (const auto& line : traces) failedAttempts += line.find("[GetFileConfigFail] ") != std::string::npos;
    EXPECT_EQ(failedAttempts, 4);
    EXPECT_EQ(calls.initFails.size(), 1u);
    EXPECT_TRUE(calls.initSuccesses.empty());
}

TEST_F(QsmConfigTest, TimeOutRunsOnRealTimeWhileTheGameIsFrozen) {
    auto held = LoopbackRoute::Ok(Config(1, "late"));
    held.hold = true;
    server.Set(ConfigPath(), held);
    Calls calls;
    sdk()->Initialize(qsmtest::kKey, calls.InitFail(), calls.InitSuccess());
    engine::Time::timeScale = 0.0f;  // an interstitial is on screen
    StepSeconds(15.2);
    engine::Time::timeScale = 1.0f;
    EXPECT_EQ(calls.initFails, std::vector<std::string>{EventCallback::request_config_timeout});
}

TEST_F(QsmConfigTest, NewerDownloadThatDropsASongKeepsItReachable) {
    server.Set(ConfigPath(), LoopbackRoute::Ok(Config(1, "one", {{"s1", {{".mp3", "a.mp3"}}}})));
    Calls calls;
    sdk()->Initialize(qsmtest::kKey, calls.InitFail(), calls.InitSuccess());
    Step(5);
    ASSERT_NE(Share::GetCrossElementSong("s1"), nullptr);
    server.Set(ConfigPath(), LoopbackRoute::Ok(Config(2, "two", {{"s2", {{".mp3", "b.mp3"}}}})));
    // Focus regained: the stored copy is delivered again and the newer download replaces it.
    engine::Engine::SendFocus(false);
    engine::Engine::SendFocus(true);
    Step(5);
    EXPECT_EQ(calls.initSuccesses, (std::vector<std::string>{"one", "one"}));
    EXPECT_EQ(Share::GetInHouseQsmInitConfig().game_name, "two");
    EXPECT_NE(Share::GetCrossElementSong("s1"), nullptr);
    EXPECT_NE(Share::GetCrossElementSong("s2"), nullptr);
}

TEST_F(QsmConfigTest, FocusBeforeAnyInitializeDoesNothing) {
    sdk();
    Step();
    engine::Engine::SendFocus(false);
    engine::Engine::SendFocus(true);
    Step(5);
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_FALSE(Share::HasInitConfig());
}
