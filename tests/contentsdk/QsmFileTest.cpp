// Song file retrieval: lookups, downloads with retries and the fallback host, the media cache,
// the wait for the configuration and its 10 s time-out, superseded requests.
#include "tests/contentsdk/QsmFixture.h"

#include <fstream>

using namespace Melvaran::Qsm;
using gatebeat::test::LoopbackRoute;
using qsmtest::Calls;
using qsmtest::QsmFixture;
using qsmtest::Song;

namespace {

// Written out here instead of being taken from EventCallback, so a change to that text shows up as
// a failure. Charts are answered with the same words as audio.
const char* const kDownloadFailed = "Failed to download mp3 file, request timed out.";

}  // namespace

class QsmFileTest : public QsmFixture {
protected:
    // Starts the SDK with this configuration downloaded (no local copies) and waits until it is ready.
    void StartWith(const std::string& config) {
        server.Set(ConfigPath(), LoopbackRoute::Ok(config, "application/json"));
        sdk()->Initialize(qsmtest::kKey, init.InitFail(), init.InitSuccess());
        Step(3);
        // ASSERT needs a function that returns void, and it leaves only this helper, not the test
        // that called it.
        ASSERT_TRUE(QsmSDK::IsConfigReady());
    }
    // Collects the start-up answers apart from those for songs. It is a member so that it outlives
    // the call to StartWith: a later reload of the configuration reports to these same callbacks
    // again.
    Calls init;
};

// Works on a bare provider with no server or harness. The provider answers inside the call, with a
// full link on success or a failure text, which is why the strings can be compared straight away.
TEST(QsmLookupTest, AudioIsTheExactMp3TypeAndTheChartTheFirstBlueprintOrNonMp3) {
    struct Case {
        const char* what;
        // A list and not a map, because the order of the files decides which one becomes the
        // chart.
        std::vector<std::pair<std::string, std::string>> files;  // type, link
        std::string mp3;   // expected link, or the failure text
        std::string midi;
    };
    // In the fourth row ".mp3.blueprint" contains ".mp3" but does not equal it, so it cannot be
    // the audio, and it is taken as the chart. In the last row neither type equals ".mp3", so
    // there is no audio, and the chart is simply the first file, whatever its link is called.
    const std::vector<Case> cases = {
        {"absent song", {}, EventCallback::SongDataEmpty, EventCallback::midiSongIdNull},
        {"audio only", {{".mp3", "a.mp3"}}, "L/a.mp3", EventCallback::midiSongIdNull},
        {"audio and chart", {{".mp3", "a.mp3"}, {".bin", "c.bin"}}, "L/a.mp3", "L/c.bin"},
        {"blueprint wins even with .mp3 in it", {{".mp3", "a.mp3"}, {".mp3.blueprint", "b.bp"}}, "L/a.mp3", "L/b.bp"},
        {"chart first in the list", {{".bin", "c.bin"}, {".mp3", "a.mp3"}}, "L/a.mp3", "L/c.bin"},
        {"audio type is compared exactly", {{".MP3", "a.mp3"}, {"x.mp3", "b.mp3"}}, EventCallback::SongDataEmpty,
         "L/a.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The configuration in Share is static and would otherwise pass from one case to the next.
        Share::Reset();
        InitConfig config;
        config.bundle_id = "b";
        // A file's address is this base followed by its own link: "L/" and "a.mp3" give "L/a.mp3".
        config.link = "L/";
        // An empty list means that the song is missing altogether, not that it is present without
        // files.
        if (!c.files.empty()) {
            CrossElement song;
            song.song_id = "s1";
            int n = 0;
            for (const auto& [type, link] : c.files) song.content_link.push_back({type, link, "id" + std::to_string(++n)});
            config.data.push_back(song);
        }
        Share::SetInHouseQsmInitConfig(config);
        auto provider = std::make_shared<QsmProvider>();
        provider->config = config;
        std::string mp3, midi;
        provider->GetFileMp3([&](bool, const std::string& t) { mp3 = t; }, "s1", 1);
        provider->GetFileMidi([&](bool, const std::string& t) { midi = t; }, "s1", 1);
        EXPECT_EQ(mp3, c.mp3);
        EXPECT_EQ(midi, c.midi);
    }
    Share::Reset();
}

// The two failures differ: the audio request names a song that is not in the configuration, while
// the chart request names a known song that has only audio. No step is taken between the calls and
// the checks.
TEST_F(QsmFileTest, LookupFailuresOnAReadyConfigurationArriveBeforeTheCallReturns) {
    StartWith(Config(1, "c", {{"s1", {{".mp3", "a.mp3"}}}}));
    Calls audio, chart;
    sdk()->GetFileMp3("nope", audio.Fail(), audio.Success());
    sdk()->GetFileMidi("s1", chart.Fail(), chart.Success());
    EXPECT_EQ(audio.fails, std::vector<std::string>{EventCallback::SongDataEmpty});
    EXPECT_EQ(chart.fails, std::vector<std::string>{EventCallback::midiSongIdNull});
    // An empty id is ignored for good.
    Calls none;
    sdk()->GetFileMp3("", none.Fail(), none.Success());
    // Twelve seconds go past the 10 s time-out, so a timer left running by any of these three
    // requests would have produced an extra answer by now.
    StepSeconds(12);
    EXPECT_EQ(none.outcomes(), 0u);
    EXPECT_EQ(audio.outcomes(), 1u);
    EXPECT_EQ(chart.outcomes(), 1u);
}

TEST_F(QsmFileTest, BothFilesAreDownloadedCachedAndThenServedFromTheCacheWithoutARequest) {
    // The link has a folder and a query. Neither becomes part of the local name, so
    // "x/song.mp3?sig=1" is stored as "song.mp3".
    StartWith(Config(1, "c", {{"s1", {{".mp3", "x/song.mp3?sig=1"}, {".bin", "x/song.bin"}}}}));
    server.Set("/media/x/song.mp3", LoopbackRoute::Ok(Mp3()));
    server.Set("/media/x/song.bin", LoopbackRoute::Ok(Chart()));
    Calls audio, chart;
    sdk()->GetFileMp3("s1", audio.Fail(), audio.Success());
    sdk()->GetFileMidi("s1", chart.Fail(), chart.Success());
    EXPECT_EQ(audio.outcomes() + chart.outcomes(), 0u);  // a download never answers inside the call
    Step(5);
    ASSERT_EQ(audio.paths, std::vector<std::string>{MediaFile("song.mp3")});
    ASSERT_EQ(chart.paths, std::vector<std::string>{MediaFile("song.bin")});
    EXPECT_EQ(engine::Files::ReadFile(MediaFile("song.mp3")).data, Mp3());
    EXPECT_EQ(engine::Files::ReadFile(MediaFile("song.bin")).data, Chart());
    EXPECT_EQ(server.CountFor("/media/x/song.mp3"), 1u);
    // Media requests name the game's bundle in a cookie; the newest request stands for both here.
    EXPECT_EQ(server.Requests().back().Header("Cookie"), "bundleID=org.gatebeat.game");

    // Again: read from the media folder, no request, and still a later-frame answer.
    Calls again;
    sdk()->GetFileMp3("s1", again.Fail(), again.Success());
    sdk()->GetFileMidi("s1", again.Fail(), again.Success());
    EXPECT_EQ(again.outcomes(), 0u);
    Step(2);
    EXPECT_EQ(again.paths, (std::vector<std::string>{MediaFile("song.mp3"), MediaFile("song.bin")}));
    EXPECT_EQ(server.CountFor("/media/x/song.mp3"), 1u);
    EXPECT_EQ(server.CountFor("/media/x/song.bin"), 1u);
    StepSeconds(12);
    // Two downloads and two cached reads make four answers, still four after the 10 s time-out has
    // passed.
    EXPECT_EQ(audio.outcomes() + chart.outcomes() + again.outcomes(), 4u);  // no late time-out text
}

// Covers emptiness on both sides. A 200 answer without a body counts as a failed download and
// leaves no file, and an empty file already in the media folder counts as absent, so the chart is
// fetched.
TEST_F(QsmFileTest, EmptyBodiesAndEmptyCachedFilesAreNotFiles) {
    StartWith(Config(1, "c", {{"s1", {{".mp3", "e.mp3"}, {".bin", "c.bin"}}}}));
    server.Set("/media/e.mp3", LoopbackRoute::Ok(""));
    // ofstream does not create folders, so the media folder must exist before a file can be
    // planted in it.
    engine::Files::CreateDirectories(data.path() + "/qsm");
    { std::ofstream(MediaFile("c.bin")); }  // left empty by some earlier failure
    server.Set("/media/c.bin", LoopbackRoute::Ok(Chart()));
    Calls audio, chart;
    sdk()->GetFileMp3("s1", audio.Fail(), audio.Success());
    sdk()->GetFileMidi("s1", chart.Fail(), chart.Success());
    Step(5);
    EXPECT_EQ(audio.fails, std::vector<std::string>{kDownloadFailed});
    EXPECT_FALSE(engine::Files::FileExists(MediaFile("e.mp3")));
    EXPECT_EQ(chart.paths, std::vector<std::string>{MediaFile("c.bin")});
    EXPECT_EQ(engine::Files::ReadFile(MediaFile("c.bin")).data, Chart());
}

// Status 200 is not enough for a file to be kept: the bytes must load as the kind that was asked
// for. Each case asks for the same two links, so a bad body kept from one case would be served in
// the next and the request count would fall behind.
TEST_F(QsmFileTest, ABodyThatIsNotASongFileIsNeverCachedAndTheNextTryDownloadsAgain) {
    StartWith(Config(1, "c", {{"s1", {{".mp3", "a.mp3"}, {".bin", "a.bin"}}}}));
    struct Case {
        const char* what;
        std::string audio, chart;
    };
    // The last case swaps two good files, which shows that the check is for the right kind and not
    // merely for a file that loads.
    const std::vector<Case> bad = {
        {"an HTML page with status 200", Fixture("audio/html_error.mp3"), "<html><body>Sign in</body></html>"},
        {"random bytes", Fixture("audio/junk.mp3"), std::string(4096, '\x7f')},
        {"the other kind's file", Chart(), Mp3()},
    };
    std::size_t requests = 0;
    for (const Case& c : bad) {
        SCOPED_TRACE(c.what);
        server.Set("/media/a.mp3", LoopbackRoute::Ok(c.audio, "text/html"));
        server.Set("/media/a.bin", LoopbackRoute::Ok(c.chart, "text/html"));
        Calls audio, chart;
        sdk()->GetFileMp3("s1", audio.Fail(), audio.Success());
        sdk()->GetFileMidi("s1", chart.Fail(), chart.Success());
        Step(5);
        EXPECT_EQ(audio.fails, std::vector<std::string>{kDownloadFailed});
        EXPECT_EQ(chart.fails, std::vector<std::string>{kDownloadFailed});
        EXPECT_FALSE(engine::Files::FileExists(MediaFile("a.mp3")));
        EXPECT_FALSE(engine::Files::FileExists(MediaFile("a.bin")));
        // The count goes 1, 2, 3: each case adds exactly one request, so a rejected body is not
        // retried within the same call, unlike an error status.
        EXPECT_EQ(server.CountFor("/media/a.mp3"), ++requests);  // asked again every time
        EXPECT_TRUE(Traced("Downloaded file is not kept"));
    }
    // The service answers properly at last: both files arrive and are kept.
    server.Set("/media/a.mp3", LoopbackRoute::Ok(Mp3()));
    server.Set("/media/a.bin", LoopbackRoute::Ok(Chart()));
    Calls audio, chart;
    sdk()->GetFileMp3("s1", audio.Fail(), audio.Success());
    sdk()->GetFileMidi("s1", chart.Fail(), chart.Success());
    Step(5);
    EXPECT_EQ(audio.paths, std::vector<std::string>{MediaFile("a.mp3")});
    EXPECT_EQ(chart.paths, std::vector<std::string>{MediaFile("a.bin")});
    EXPECT_EQ(engine::Files::ReadFile(MediaFile("a.mp3")).data, Mp3());
}

// Neither planted file is empty, so a test of size alone would accept them. The chart even begins
// with the tag of a MIDI header, and only loading it shows that nothing usable follows.
TEST_F(QsmFileTest, ACachedFileThatDoesNotLoadIsRemovedAndDownloadedAgain) {
    StartWith(Config(1, "c", {{"s1", {{".mp3", "a.mp3"}, {".bin", "a.bin"}}}}));
    engine::Files::CreateDirectories(data.path() + "/qsm");
    { std::ofstream(MediaFile("a.mp3"), std::ios::binary) << "<html>cached by an older version</html>"; }
    { std::ofstream(MediaFile("a.bin"), std::ios::binary) << "MThd but nothing else"; }
    server.Set("/media/a.mp3", LoopbackRoute::Ok(Mp3()));
    server.Set("/media/a.bin", LoopbackRoute::Ok(Chart()));
    Calls audio, chart;
    sdk()->GetFileMp3("s1", audio.Fail(), audio.Success());
    sdk()->GetFileMidi("s1", chart.Fail(), chart.Success());
    Step(5);
    EXPECT_EQ(audio.paths, std::vector<std::string>{MediaFile("a.mp3")});
    EXPECT_EQ(chart.paths, std::vector<std::string>{MediaFile("a.bin")});
    // One request each: the bad copy is replaced within the same call, and the caller sees only
    // the success.
    EXPECT_EQ(server.CountFor("/media/a.mp3"), 1u);
    EXPECT_EQ(server.CountFor("/media/a.bin"), 1u);
    EXPECT_EQ(engine::Files::ReadFile(MediaFile("a.bin")).data, Chart());
    EXPECT_TRUE(Traced("Cached file does not load"));
}

TEST_F(QsmFileTest, UnsafeNamesAndAddressesAreRefused) {
    // The local name is the last part of the link. That is ".." for the first song and nothing for
    // the second, neither of which can name a file. The third has a usable last part, "prefs.db",
    // behind a path that climbs out of the folder.
    StartWith(Config(1, "c",
                     {{"dots", {{".mp3", "x/.."}}},
                      {"slash", {{".mp3", "x/"}}},
                      {"prefs", {{".mp3", "../../prefs.db"}}}}));
    // The two ".." climb above /media, so the request arrives at the root of the server.
    server.Set("/prefs.db", LoopbackRoute::Ok(Mp3()));
    Calls dots, slash;
    sdk()->GetFileMp3("dots", dots.Fail(), dots.Success());
    // Each refusal must be delivered before the next audio request is made, since a newer request
    // silences the older one of its kind.
    Step(2);
    sdk()->GetFileMp3("slash", slash.Fail(), slash.Success());
    Step(2);
    EXPECT_EQ(dots.fails, std::vector<std::string>{kDownloadFailed});
    EXPECT_EQ(slash.fails, std::vector<std::string>{kDownloadFailed});
    // A name that matches one of the game's files lands in the media folder, never on that file.
    Calls prefs;
    sdk()->GetFileMp3("prefs", prefs.Fail(), prefs.Success());
    Step(5);
    EXPECT_EQ(prefs.paths, std::vector<std::string>{MediaFile("prefs.db")});
    EXPECT_NE(engine::Files::ReadFile(data.prefsPath()).data, Mp3());

    // Plain http to a host that is not this machine is never fetched.
    Share::Reset();
    StartWith(Config(2, "c", {{"s1", {{".mp3", "a.mp3"}}}}, "b", "http://cdn.example.com/"));
    Calls remote;
    sdk()->GetFileMp3("s1", remote.Fail(), remote.Success());
    Step(3);
    EXPECT_EQ(remote.fails, std::vector<std::string>{kDownloadFailed});
    // The caller gets the same text as for any failed download; only the trace tells that the
    // address was refused.
    EXPECT_TRUE(Traced(DownloadFileUtil::kRefusedAddress));
}

// One request makes up to four attempts, the first and three retries. The fallback address keeps
// what follows the configured base, so "d/a.mp3" is looked for under /Qdv/media/ with its folder.
TEST_F(QsmFileTest, RetriesGoTwiceToTheLinkThenTwiceToTheFallbackHost) {
    StartWith(Config(1, "c", {{"s1", {{".mp3", "d/a.mp3"}}}}, "b", server.Url("/primary/")));
    server.Set("/primary/d/a.mp3", LoopbackRoute::Status(500));
    server.Set("/Qdv/media/d/a.mp3", LoopbackRoute::Status(404));
    Calls audio;
    sdk()->GetFileMp3("s1", audio.Fail(), audio.Success());
    Step(8);
    EXPECT_EQ(server.CountFor("/primary/d/a.mp3"), 2u);
    EXPECT_EQ(server.CountFor("/Qdv/media/d/a.mp3"), 2u);
    EXPECT_EQ(audio.fails, std::vector<std::string>{kDownloadFailed});
    EXPECT_FALSE(engine::Files::FileExists(MediaFile("a.mp3")));
}

// Uses the downloader directly. The second callback runs after each failed attempt with the retry
// count and the address just tried, and the first callback runs once at the end. The last two
// numbers are the time-out in seconds and the number of retries.
TEST_F(QsmFileTest, DownloaderReportsEachAttemptAndSucceedsOnTheLast) {
    InitConfig config;
    config.bundle_id = "b";
    config.link = server.Url("/primary/");
    Share::SetInHouseQsmInitConfig(config);
    server.Set("/primary/a.mp3", LoopbackRoute::Status(500));
    server.Set("/Qdv/media/a.mp3", LoopbackRoute::Status(503));
    std::vector<std::pair<int, std::string>> attempts;
    std::vector<std::optional<ExtraInfoDownload>> results;
    auto* downloader = DownloadFileUtil::Instance();
    downloader->OnDownloadFile(
        server.Url("/primary/a.mp3"), [&](const std::optional<ExtraInfoDownload>& r) { results.push_back(r); },
        [&](const std::string&, int retry, const std::string& url) {
            attempts.emplace_back(retry, url);
            // The callback runs before the next attempt goes out, so the route changed here is the
            // one that the fourth and last attempt meets.
            if (retry == 2) server.Set("/Qdv/media/a.mp3", LoopbackRoute::Ok("FILE"));  // the host recovers
        },
        nullptr, 10, 3);
    Step(8);
    EXPECT_EQ(attempts, (std::vector<std::pair<int, std::string>>{{0, server.Url("/primary/a.mp3")},
                                                                  {1, server.Url("/primary/a.mp3")},
                                                                  {2, server.Url("/Qdv/media/a.mp3")}}));
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].has_value());
    // Retries are counted from 0, so the fourth attempt is number 3. It succeeded, which is why
    // only three failures were listed.
    EXPECT_EQ(results[0]->retryTime, 3);
    EXPECT_EQ(results[0]->text(), "FILE");

    // Every attempt failing: retry counts 0 to 3, then the result callback with nothing.
    server.Set("/Qdv/media/a.mp3", LoopbackRoute::Status(503));
    attempts.clear();
    results.clear();
    downloader->OnDownloadFile(
        server.Url("/primary/a.mp3"), [&](const std::optional<ExtraInfoDownload>& r) { results.push_back(r); },
        [&](const std::string&, int retry, const std::string& url) { attempts.emplace_back(retry, url); }, nullptr, 10,
        3);
    Step(8);
    // This time the last attempt is reported as a failure too, before the empty result arrives.
    ASSERT_EQ(attempts.size(), 4u);
    EXPECT_EQ(attempts[3].first, 3);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].has_value());
}

// A success adds 1 and a failure adds 100, so a final 1 means exactly one call, and a successful
// one. A callback that was overwritten by the other download would leave 0 and 2.
TEST_F(QsmFileTest, TwoDownloadsOfOneUrlKeepTheirOwnCallbacks) {
    server.Set("/f.bin", LoopbackRoute::Ok("OK"));
    int first = 0, second = 0;
    auto* downloader = DownloadFileUtil::Instance();
    const auto a = downloader->OnDownloadFile(
        server.Url("/f.bin"), [&](const std::optional<ExtraInfoDownload>& r) { first += r ? 1 : 100; }, nullptr,
        nullptr, 10, 0);
    const auto b = downloader->OnDownloadFile(
        server.Url("/f.bin"), [&](const std::optional<ExtraInfoDownload>& r) { second += r ? 1 : 100; }, nullptr,
        nullptr, 10, 0);
    EXPECT_NE(a, b);
    Step(5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // An empty address starts nothing, and 0 is the id that says so.
    EXPECT_EQ(downloader->OnDownloadFile("", nullptr, nullptr, nullptr, 10, 0), 0u);
}

// The route is held, so only the time-out can end the download, and with no retries the first
// time-out is final. done becomes true only for an empty result. It is still false after 0.9 s and
// true by 1.2 s.
TEST_F(QsmFileTest, NegativeTimeOutBecomesOneSecond) {
    auto held = LoopbackRoute::Ok("x");
    held.hold = true;
    server.Set("/slow", held);
    bool done = false;
    DownloadFileUtil::Instance()->OnDownloadFile(server.Url("/slow"),
                                                 [&](const std::optional<ExtraInfoDownload>& r) { done = !r; }, nullptr,
                                                 nullptr, -5, 0);
    StepSeconds(0.9);
    EXPECT_FALSE(done);
    StepSeconds(0.3);
    EXPECT_TRUE(done);
}

TEST_F(QsmFileTest, WaitPathRunsTenSecondsAndDropsALateResult) {
    // The first load finds a configuration that is not usable yet.
    server.Set(ConfigPath(), LoopbackRoute::Ok(Config(1, "early", {}, "")));
    sdk()->Initialize(qsmtest::kKey, init.InitFail(), init.InitSuccess());
    Step(3);
    ASSERT_FALSE(QsmSDK::IsConfigReady());
    // By the time a song is asked for, the service has a newer one.
    server.Set(ConfigPath(), LoopbackRoute::Ok(Config(2, "ready", {{"s1", {{".mp3", "a.mp3"}}}})));
    auto held = LoopbackRoute::Ok("LATE");
    held.hold = true;
    server.Set("/media/a.mp3", held);
    Calls audio;
    // The configuration is not ready, so this call first reloads it and looks the song up only
    // when that wait is over.
    sdk()->GetFileMp3("s1", audio.Fail(), audio.Success());
    Step(3);
    EXPECT_TRUE(QsmSDK::IsConfigReady());
    StepSeconds(1.0);  // the reload's second ends, the lookup runs and the download starts
    EXPECT_TRUE(Arrived("/media/a.mp3", 1));
    // Over ten seconds have gone by since the song was asked for, yet nothing has failed: the
    // second spent on the reload is not taken from the ten. One second more brings the failure.
    StepSeconds(9.0);
    EXPECT_TRUE(audio.fails.empty());
    StepSeconds(1.0);
    EXPECT_EQ(audio.fails, std::vector<std::string>{kDownloadFailed});
    // Lets the held answer through after the caller has already been told of the failure.
    server.Release("/media/a.mp3");
    Step(5);
    EXPECT_EQ(audio.outcomes(), 1u);  // the late file reaches no one
    // The unusable first document was never stored, so the reload reports the downloaded one.
    EXPECT_EQ(init.initSuccesses, (std::vector<std::string>{"early", "ready"}));
}

TEST_F(QsmFileTest, WaitPathFailsWhenNoConfigurationCanBeHad) {
    server.Set(ConfigPath(), LoopbackRoute::Status(500));
    sdk()->Initialize(qsmtest::kKey, init.InitFail(), init.InitSuccess());
    Step(6);
    ASSERT_EQ(init.initFails, std::vector<std::string>{EventCallback::parse_config_failed});
    Calls audio, chart;
    sdk()->GetFileMp3("s1", audio.Fail(), audio.Success());
    sdk()->GetFileMidi("s1", chart.Fail(), chart.Success());
    Step(10);
    // Passes the second that a request waits for its reload. Each kind then fails with its own
    // text about the configuration, not with the one for an unknown song.
    StepSeconds(1.1);
    EXPECT_EQ(audio.fails, std::vector<std::string>{EventCallback::config_not_found_mp3});
    EXPECT_EQ(chart.fails, std::vector<std::string>{EventCallback::config_not_found_midi});
    // Each reload failed again and told the start-up caller.
    EXPECT_EQ(init.initFails.size(), 3u);
}

// The first download is held open while the second runs to its end, so the newer request does not
// wait behind the older. Giving the two songs different audio lets the last check tell whose bytes
// were stored under which name.
TEST_F(QsmFileTest, NewerRequestSupersedesTheOlderOneOfItsKind) {
    StartWith(Config(1, "c", {{"s1", {{".mp3", "one.mp3"}}}, {"s2", {{".mp3", "two.mp3"}}}}));
    auto held = LoopbackRoute::Ok(Mp3());
    held.hold = true;
    server.Set("/media/one.mp3", held);
    server.Set("/media/two.mp3", LoopbackRoute::Ok(OtherMp3()));
    Calls older, newer;
    sdk()->GetFileMp3("s1", older.Fail(), older.Success());
    // Steps without letting time pass, so the older request can get under way before it is
    // superseded.
    Step(2, 0);
    sdk()->GetFileMp3("s2", newer.Fail(), newer.Success());
    Step(3, 0.5);
    EXPECT_EQ(newer.paths, std::vector<std::string>{MediaFile("two.mp3")});
    server.Release("/media/one.mp3");
    Step(5);
    EXPECT_EQ(older.outcomes(), 0u);  // never told, and never mistaken for the newer one
    EXPECT_EQ(newer.outcomes(), 1u);
    EXPECT_EQ(engine::Files::ReadFile(MediaFile("one.mp3")).data, Mp3());  // the good file is kept
}

// The download itself succeeds and only the saving fails, yet the caller gets the usual download
// text and no path. The blocking file can be planted only while no folder of that name exists, so
// it is written before the first song is asked for.
TEST_F(QsmFileTest, FailedSaveIsReportedAsAFailure) {
    StartWith(Config(1, "c", {{"s1", {{".mp3", "a.mp3"}}}}));
    server.Set("/media/a.mp3", LoopbackRoute::Ok(Mp3()));
    // The media folder cannot be made: a file stands in its place.
    { std::ofstream(data.file("qsm")) << "x"; }
    Calls audio;
    sdk()->GetFileMp3("s1", audio.Fail(), audio.Success());
    Step(5);
    EXPECT_EQ(audio.fails, std::vector<std::string>{kDownloadFailed});
    EXPECT_TRUE(audio.paths.empty());
    EXPECT_TRUE(Traced("Save file fail: "));
}
