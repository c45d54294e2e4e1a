// Songs of the content service: the loader's two requests, their timing reports, and download
// states that only count for the song they were asked for. The service's answers are scripted.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "services/AnalyticService.h"
#include "tests/songs/LoaderScene.h"

namespace {

using loader_test::ArchiveFile;
using loader_test::LoaderScene;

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

}  // namespace
