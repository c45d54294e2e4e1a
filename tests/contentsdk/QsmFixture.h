// tests/contentsdk/QsmFixture.h — a stepped engine, a loopback content service and a private data
// and assets folder for the content SDK's tests.
//
// The settings point every host at the loopback server (plain http allowed for it) and hold a test
// key. The configuration lives at ConfigPath(); Config(...) builds a document in its format.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "contentsdk/DownloadFileUtil.h"
#include "contentsdk/EventCallback.h"
#include "contentsdk/QsmSDK.h"
#include "contentsdk/QsmSettings.h"
#include "contentsdk/Share.h"
#include "contentsdk/Utilities.h"
#include "engine/Debug.h"
#include "engine/Files.h"
#include "engine/Paths.h"
#include "engine/Time.h"
#include "engine/WebRequest.h"
#include "tests/support/Harness.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"

namespace qsmtest {

// Gives each test a complete private environment, in which the SDK's web requests go to a local
// server and engine time moves only when the test steps it. A test usually publishes a document
// made by Config, starts an SDK call with callbacks from a Calls object, and drives it with Step
// or StepSeconds. It then judges the result by the recorded callbacks, the trace lines and the
// server's request counts. Settings, shared SDK state, save times, the debug callback and the
// assets path are process-wide, so TearDown undoes what SetUp did.
inline constexpr const char* kKey = "TESTKEY0123456789ABC";

// Input for Config: each pair in files becomes one downloadable entry of the song.
struct Song {
    std::string id;
    std::vector<std::pair<std::string, std::string>> files;  // file_type, content_link
};

// The members are built before SetUp runs, so the server already has its port when the settings
// ask for Host(). The harness is held by pointer because it has to start after the settings are in
// place and stop before they are reset.
class QsmFixture : public ::testing::Test {
protected:
    gatebeat::test::TempDataDir data;
    gatebeat::test::TempDir assets;
    gatebeat::test::LoopbackServer server;
    // Requests take their time from the stepped engine clock, so their time limits advance with
    // frames and not with real waiting.
    gatebeat::test::ScopedRequestClock clock{[] { return engine::Time::realtimeSinceStartup; }};
    std::unique_ptr<gatebeat::test::Harness> harness;
    // The override found at the start, put back by TearDown so that later tests see the same
    // assets folder as before.
    std::string previousAssets;
    std::vector<std::string> traces;

    void SetUp() override {
        previousAssets = engine::Paths::AssetsPathOverride();
        // The folder starts out empty, so no shipped configuration exists unless a test writes
        // one.
        engine::Files::CreateDirectories(assets.path() + "/StreamingAssets");
        engine::Paths::SetAssetsPath(assets.path());
        Melvaran::Qsm::QsmSettingsData settings;
        settings.key = kKey;
        settings.configHost = Host();
        settings.mediaHost = Host();
        settings.eventHost = Host();
        settings.loopbackHttp = true;
        Melvaran::Qsm::QsmSettings::Set(settings);
        Melvaran::Qsm::Share::Reset();
        Melvaran::Qsm::Utilities::ResetSaveTimes();
        engine::Debug::SetEcho(false);
        // Stores messages of every log type, not only errors. The callback holds this, so it must
        // be cleared before the fixture is destroyed.
        engine::Debug::SetCallback([this](const std::string& m, const std::string&, engine::LogType) {
            traces.push_back(m);
        });
        // Created last, so anything that starts with the engine already finds the test's paths,
        // settings and trace callback.
        harness = std::make_unique<gatebeat::test::Harness>();
    }

    void TearDown() override {
        // The engine goes first, while the callback and settings are still valid for whatever runs
        // during its shutdown.
        harness.reset();
        engine::Debug::ClearCallback();
        engine::Debug::SetEcho(true);
        engine::Paths::SetAssetsPath(previousAssets);
        Melvaran::Qsm::QsmSettings::Reset();
        Melvaran::Qsm::Share::Reset();
        Melvaran::Qsm::Utilities::ResetSaveTimes();
    }

    // Host and port without a scheme, as the settings expect; loopbackHttp decides that http is
    // put in front. The port is known only at run time.
    std::string Host() const { return "127.0.0.1:" + std::to_string(server.Port()); }
    // The key is part of the path, so a request made with another key would miss the document
    // published here.
    static std::string ConfigPath() { return std::string("/Qdv/Config/v2/") + kKey + "/Qsm_Config.json"; }
    std::string MediaBase() const { return server.Url("/media/"); }

    // Builds the document as text. An empty link stands for the loopback media address, so a test
    // passes one only when it wants files fetched from elsewhere.
    std::string Config(long long timestamp, const std::string& gameName, const std::vector<Song>& songs = {},
                       const std::string& bundle = "org.gatebeat.test", const std::string& link = "") const {
        engine::Json doc = {{"bundle_id", bundle},
                            {"timestamp", timestamp},
                            {"url_api", ""},
                            {"game_name", gameName},
                            {"link", link.empty() ? MediaBase() : link},
                            {"data", engine::Json::array()}};
        // The counter runs across all songs, so entry ids stay unique in the document: two files
        // in the first song get c1 and c2, and the next song starts at c3.
        int n = 0;
        for (const Song& song : songs) {
            engine::Json files = engine::Json::array();
            for (const auto& [type, path] : song.files)
                files.push_back({{"file_type", type}, {"content_link", path}, {"id", "c" + std::to_string(++n)}});
            // content_link has two meanings here: on a song it is the list of files, inside a file
            // entry it is that file's own link.
            doc["data"].push_back({{"song_id", song.id}, {"content_link", files}});
        }
        return engine::DumpJson(doc);
    }

    static Melvaran::Qsm::QsmSDK* sdk() { return Melvaran::Qsm::QsmSDK::Instance(); }

    // One frame, after letting any prompt loopback answer land.
    void Step(int frames = 1, double settle = 2.0) {
        for (int i = 0; i < frames; ++i) {
            // Waiting comes before the frame, so an answer that lands now is handled in that same
            // frame. A settle of 0 skips the wait and leaves requests in flight.
            if (settle > 0) engine::WebRequest::Settle(settle);
            harness->step();
        }
    }
    // Frames with no settling (a held request stays in flight), `seconds` of stepped time.
    void StepSeconds(double seconds) { harness->stepSeconds(seconds); }

    // Lets held or slow requests reach the server (without moving the stepped clock).
    bool Arrived(const std::string& path, std::size_t count) {
        // Gives up after 500 rounds of 0.01 s, about 5 seconds, so a request that never comes
        // yields false and not a hang.
        for (int i = 0; i < 500 && server.CountFor(path) < count; ++i) engine::WebRequest::Settle(0.01);
        return server.CountFor(path) >= count;
    }

    // Looks for the text anywhere in a line, among all lines logged since SetUp.
    bool Traced(const std::string& text) const {
        for (const auto& line : traces)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    std::string MediaFile(const std::string& name) const { return data.path() + "/qsm/" + name; }

    // Real song files: the SDK keeps only audio that decodes and charts that read.
    static std::string Fixture(const std::string& name) {
        // GoogleTest's ASSERT macros need a function returning void, so a missing fixture is
        // recorded by EXPECT and the function still returns.
        auto read = engine::Files::ReadFile(std::string(GATEBEAT_FIXTURES_DIR) + "/" + name);
        EXPECT_TRUE(read) << name;
        return read.data;
    }
    static std::string Mp3() { return Fixture("audio/tone_stereo_22k.mp3"); }
    static std::string OtherMp3() { return Fixture("audio/clicks_mono_44k.mp3"); }
    static std::string Chart() { return Fixture("chart/two_tabs.bin"); }
};

// Records every callback of the SDK's calls.
struct Calls {
    std::vector<std::string> initFails;
    std::vector<std::string> initSuccesses;  // game_name of each configuration
    std::vector<std::string> fails;
    std::vector<std::string> paths;
    // Filled together with paths, so the same index in both lists belongs to the same successful
    // download.
    std::vector<int> retryTimes;

    // The returned callback holds this, so the Calls object must stay alive and in place until the
    // SDK has dropped the callback.
    Melvaran::Qsm::QsmSDK::InitFail InitFail() {
        return [this](const std::string& text) { initFails.push_back(text); };
    }
    Melvaran::Qsm::QsmSDK::InitSuccess InitSuccess() {
        // The configuration arrives by reference, so the needed name is copied out during the
        // call.
        return [this](const Melvaran::Qsm::InitConfig& c) { initSuccesses.push_back(c.game_name); };
    }
    Melvaran::Qsm::QsmSDK::FileFail Fail() {
        return [this](const std::string& text) { fails.push_back(text); };
    }
    Melvaran::Qsm::QsmSDK::FileSuccess Success() {
        return [this](const Melvaran::Qsm::ExtraInfoDownload& r, const std::string& path) {
            paths.push_back(path);
            retryTimes.push_back(r.retryTime);
        };
    }
    // Counts finished file downloads of either kind; the init callbacks are not included.
    std::size_t outcomes() const { return fails.size() + paths.size(); }
};

}  // namespace qsmtest
