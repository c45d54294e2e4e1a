// Songs of the content service: the loader's two requests, their timing reports, and download
// states that only count for the song they were asked for. The service's answers are scripted.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "contentsdk/QsmSDK.h"
#include "contentsdk/QsmSettings.h"
#include "contentsdk/Share.h"
#include "contentsdk/Utilities.h"
#include "engine/JsonRecord.h"
#include "menus/ControllMenu.h"
#include "services/AnalyticService.h"
#include "tests/songs/LoaderScene.h"
#include "tests/support/LoopbackServer.h"

namespace {

using loader_test::ArchiveFile;
using loader_test::Fixture;
using loader_test::ReadAll;
// The loader's scene with the home screen itself, whose song calls these tests make.
using LoaderScene = loader_test::BasicLoaderScene<ControllMenu>;

// Records each request; the test answers them.
class ScriptedContent : public ContentFiles {
public:
    struct Request {
        std::string kind, songID;
        Fail onFail;
        Success onSuccess;
    };
    std::vector<Request> requests;

    void GetFileMp3(const std::string& songID, Fail onFail, Success onSuccess) override {
        requests.push_back({"mp3", songID, std::move(onFail), std::move(onSuccess)});
    }
    void GetFileMidi(const std::string& songID, Fail onFail, Success onSuccess) override {
        requests.push_back({"midi", songID, std::move(onFail), std::move(onSuccess)});
    }
    void Succeed(std::size_t i, const std::string& path) { requests.at(i).onSuccess(Melvaran::Qsm::ExtraInfoDownload{}, path); }
    void Fail(std::size_t i) { requests.at(i).onFail("Failed to download mp3 file, request timed out."); }
};

struct ContentScene {
    LoaderScene s;
    ScriptedContent content;
    std::vector<std::string> reports;  // the "get_mp3_start" reports, by their parameters

    ContentScene() {
        ContentFiles::current = &content;
        s.store->UsingQsm = true;
        BaseSong& a = s.AddRow("first_steps", "");
        a.Qsm_id = "q1";
        BaseSong& b = s.AddRow("neon_drift", "");
        b.Qsm_id = "q2";
        AnalyticService::testObserver = [this](const std::string& name, const std::optional<AnalyticParams>& params,
                                               ANALYTIC_MODULE) {
            std::string line = name;
            for (const auto& [key, value] : params.value_or(AnalyticParams{})) line += " " + key;
            reports.push_back(line);
        };
    }
    ~ContentScene() { AnalyticService::testObserver = nullptr; }
};

TEST(ContentService, TheMenuAudioComesThroughTwoRequestsWithTheirReports) {
    ContentScene c;
    c.s.menu->SetSongplay(0, false);
    ASSERT_EQ(c.content.requests.size(), 2u);
    EXPECT_EQ(c.content.requests[0].kind, "mp3");
    EXPECT_EQ(c.content.requests[1].kind, "midi");
    EXPECT_EQ(c.content.requests[0].songID, "q1");
    EXPECT_EQ(c.s.loader->QsmSongId, "q1");
    // Not cached in the writable folder: each file reports its download and its request.
    EXPECT_EQ(c.reports, (std::vector<std::string>{"get_mp3_start song_name", "get_mp3_start song_name",
                                                   "get_mp3_start song_name", "get_mp3_start song_name"}));

    c.content.Succeed(0, ArchiveFile("first_steps.mp3"));
    c.content.Succeed(1, ArchiveFile("first_steps.bin"));
    EXPECT_EQ(c.reports.size(), 8u);  // download finished + request succeeded, for each file
    EXPECT_EQ(c.reports.back(), "get_mp3_start song_name response_time retry_time");
    c.s.h->step(2);
    ASSERT_TRUE(c.s.music->clip);
    EXPECT_EQ(c.s.music->clip->name(), "first_steps");
    EXPECT_FALSE(c.s.music->isPlaying());  // MusicOn was off: loaded, paused

    // The loading panel then uses those downloads: no new request.
    c.s.StartSong(0);
    ASSERT_TRUE(c.s.RunUntil([&] { return c.s.PlayOpened() || c.s.popup->activeSelf; }, 6.0));
    EXPECT_TRUE(c.s.PlayOpened()) << c.s.PopupText();
    EXPECT_EQ(c.content.requests.size(), 2u);
    EXPECT_FALSE(c.s.Notes().empty());
}

TEST(ContentService, AFailedRequestShowsAConnectionErrorForTheMenuAndForPlay) {
    ContentScene c;
    c.s.menu->SetSongplay(0, true);
    c.content.Succeed(0, ArchiveFile("first_steps.mp3"));
    c.content.Fail(1);
    EXPECT_EQ(c.reports.back(), "get_mp3_start song_name reason");
    c.s.h->step(2);
    EXPECT_EQ(c.s.PopupText(), "Internet connection error!");
    EXPECT_FALSE(c.s.music->clip);

    c.s.popup->SetActive(false);
    c.s.StartSong(0);
    ASSERT_TRUE(c.s.RunUntil([&] { return c.s.popup->activeSelf; }, 3.0));
    EXPECT_EQ(c.s.PopupText(), "Internet connection error!");
    EXPECT_FALSE(c.s.loadingGame->activeSelf);
    EXPECT_FALSE(c.s.PlayOpened());
}

TEST(ContentService, DownloadsOfAnotherSongNeverCountForThisOne) {
    ContentScene c;
    c.s.menu->SetSongplay(0, false);  // song q1 becomes current and is fetched
    c.content.Succeed(0, ArchiveFile("first_steps.mp3"));
    c.content.Succeed(1, ArchiveFile("first_steps.bin"));

    c.s.StartSong(1);  // but song q2 is started
    c.s.h->stepSeconds(1.1);
    ASSERT_EQ(c.content.requests.size(), 4u);  // q2's own requests
    EXPECT_EQ(c.content.requests[2].songID, "q2");
    EXPECT_EQ(c.content.requests[3].songID, "q2");
    c.s.h->stepSeconds(3.0);
    EXPECT_FALSE(c.s.PlayOpened());  // q1's finished downloads did not open play for q2

    // A late answer for q1 changes nothing now.
    c.content.Succeed(0, "/nowhere.mp3");
    EXPECT_EQ(c.s.loader->PathMp3, "");
    c.content.Succeed(2, ArchiveFile("neon_drift.mp3"));
    c.content.Succeed(3, ArchiveFile("neon_drift.bin"));
    ASSERT_TRUE(c.s.RunUntil([&] { return c.s.PlayOpened() || c.s.popup->activeSelf; }, 4.0));
    EXPECT_TRUE(c.s.PlayOpened()) << c.s.PopupText();
    ASSERT_TRUE(c.s.music->clip);
    EXPECT_EQ(c.s.music->clip->name(), "neon_drift");
    EXPECT_FLOAT_EQ(c.s.store->dataBaseSong.data[1].End_Time, c.s.music->clip->length());
}

TEST(ContentService, ARowWithoutAContentIdLoadsAsAPlainSong) {
    ContentScene c;
    c.s.store->dataBaseSong.data[0].Qsm_id = "0";
    c.s.menu->SetSongplay(0, false);
    EXPECT_TRUE(c.content.requests.empty());
    c.s.StartSong(0);
    ASSERT_TRUE(c.s.RunUntil([&] { return c.s.PlayOpened() || c.s.popup->activeSelf; }, 6.0));
    EXPECT_TRUE(c.s.PlayOpened()) << c.s.PopupText();
    EXPECT_TRUE(c.content.requests.empty());
}

TEST(ContentService, WithoutAnyServiceTheRequestsFailAtOnce) {
    LoaderScene s;
    s.store->UsingQsm = true;
    s.AddRow("first_steps", "").Qsm_id = "q1";
    // No scripted service and no content SDK started: no key, so the SDK refuses both requests.
    s.menu->SetSongplay(0, false);
    s.RunUntil([&] { return s.popup->activeSelf; }, 1.0);
    EXPECT_EQ(s.PopupText(), "Internet connection error!");
    EXPECT_EQ(s.loader->Mp3Download, Data::StateDownload::Fail);
    EXPECT_EQ(s.loader->BinDownLoad, Data::StateDownload::Fail);
}

// The real content SDK against a loopback content service.
TEST(ContentService, AnHtmlPageInPlaceOfTheAudioIsNotKeptAndTheSongPlaysOnTheNextTry) {
    namespace qsm = Melvaran::Qsm;
    LoaderScene s;
    gatebeat::test::LoopbackServer server;
    const std::string key = "TESTKEY0123456789ABC";
    qsm::QsmSettingsData settings;
    settings.key = key;
    settings.configHost = settings.mediaHost = settings.eventHost = "127.0.0.1:" + std::to_string(server.Port());
    settings.loopbackHttp = true;
    qsm::QsmSettings::Set(settings);
    qsm::Share::Reset();
    qsm::Utilities::ResetSaveTimes();
    struct Restore {
        ~Restore() {
            qsm::QsmSettings::Reset();
            qsm::Share::Reset();
        }
    } restore;

    const engine::Json config = {
        {"bundle_id", "org.gatebeat.test"},
        {"timestamp", 1},
        {"link", server.Url("/media/")},
        {"data",
         {{{"song_id", "q1"},
           {"content_link",
            {{{"file_type", ".mp3"}, {"content_link", "q1.mp3"}, {"id", "c1"}},
             {{"file_type", ".bin"}, {"content_link", "q1.bin"}, {"id", "c2"}}}}}}}};
    server.Set("/Qdv/Config/v2/" + key + "/Qsm_Config.json", gatebeat::test::LoopbackRoute::Ok(engine::DumpJson(config)));
    server.Set("/media/q1.mp3", gatebeat::test::LoopbackRoute::Ok(Fixture("audio/html_error.mp3"), "text/html"));
    server.Set("/media/q1.bin", gatebeat::test::LoopbackRoute::Ok(ReadAll(ArchiveFile("first_steps.bin"))));
    s.store->UsingQsm = true;
    s.AddRow("first_steps", "").Qsm_id = "q1";
    qsm::QsmSDK::Instance()->Initialize(key, nullptr, nullptr);
    ASSERT_TRUE(s.RunUntil([] { return qsm::QsmSDK::IsConfigReady(); }, 5.0));

    // First try: the service answers the audio with an error page and status 200.
    s.menu->SetSongplay(0, true);
    ASSERT_TRUE(s.RunUntil([&] { return s.popup->activeSelf; }, 5.0));
    EXPECT_EQ(s.PopupText(), "Internet connection error!");
    EXPECT_FALSE(engine::Files::FileExists(s.data.file("qsm/q1.mp3")));
    EXPECT_FALSE(s.music->isPlaying());

    // Second try: the real file arrives, is kept, and the song plays.
    server.Set("/media/q1.mp3", gatebeat::test::LoopbackRoute::Ok(ReadAll(ArchiveFile("first_steps.mp3"))));
    s.popup->SetActive(false);
    s.menu->SetSongplay(0, true);
    ASSERT_TRUE(s.RunUntil([&] { return s.music->isPlaying() || s.popup->activeSelf; }, 5.0));
    EXPECT_TRUE(s.music->isPlaying()) << s.PopupText();
    EXPECT_EQ(server.CountFor("/media/q1.mp3"), 2u);
    EXPECT_EQ(ReadAll(s.data.file("qsm/q1.mp3")), ReadAll(ArchiveFile("first_steps.mp3")));
    s.StartSong(0);
    ASSERT_TRUE(s.RunUntil([&] { return s.PlayOpened() || s.popup->activeSelf; }, 6.0));
    EXPECT_TRUE(s.PlayOpened()) << s.PopupText();
}

}  // namespace
