// Where a catalog song's files come from, against a loopback delivery network: the archive for a
// built-in song, the cache, the network, and the rules that keep a broken download out of the cache.
#include <gtest/gtest.h>

#include <string>

#include "engine/Time.h"
#include "tests/songs/LoaderScene.h"
#include "tests/support/LoopbackServer.h"

namespace {

using gatebeat::test::LoopbackRoute;
using gatebeat::test::LoopbackServer;
using gatebeat::test::ScopedRequestClock;
using loader_test::ArchiveFile;
using loader_test::Fixture;
using loader_test::LoaderScene;
using loader_test::ReadAll;

// A network song "net" served from /content/ (the row's link only marks it as a network song).
struct NetworkSong {
    // Members are destroyed in reverse order, so the clock override and the server go before the
    // scene they serve.
    LoaderScene s;
    LoopbackServer server;
    // Request time is read from the engine's clock, so the ten-second limit can run out in stepped
    // frames instead of real waiting.
    ScopedRequestClock clock{[] { return engine::Time::realtimeSinceStartup; }};
    // The built-in song's own pair serves as the download, so a refused load comes from what a
    // test broke, not from the material.
    std::string audio = ReadAll(ArchiveFile("first_steps.mp3"));
    std::string chart = ReadAll(ArchiveFile("first_steps.bin"));

    explicit NetworkSong(const std::string& name = "net") {
        // The loader takes its base address from here, so requests reach the loopback server and
        // not the host in the row's link.
        s.loader->linkCdn = server.Url("/content/");
        s.AddRow(name, "http://elsewhere.invalid/" + name + ".mp3");
    }
    void Serve(const std::string& name = "net") {
        server.Set("/content/" + name + ".mp3", LoopbackRoute::Ok(audio, "audio/mpeg"));
        server.Set("/content/" + name + ".bin", LoopbackRoute::Ok(chart, "application/octet-stream"));
    }
    // Starts the song from the menu and runs until play opens or a message shows.
    void Run(double seconds = 15.0) {
        s.StartSong(0);
        // The result is dropped: on a timeout neither play nor a message shows, and the caller's
        // checks fail. The default 15 s covers the 1 s wait before the load plus a full ten-second
        // request limit.
        s.RunUntil([&] { return s.PlayOpened() || s.popup->activeSelf; }, seconds);
    }
    bool Cached(const std::string& name = "net") const {
        // Either file counts as cached, so a false result means that both are absent.
        return engine::Files::FileExists(s.CacheFile(name + ".mp3")) || engine::Files::FileExists(s.CacheFile(name + ".bin"));
    }
};

TEST(SongSource, ABuiltInSongNeverTouchesTheNetwork) {
    NetworkSong n;
    // Run starts row 0, so the network row has to go before the built-in song can take that place.
    n.s.store->dataBaseSong.data.clear();
    n.s.AddBuiltIn("first_steps");
    n.Run();
    EXPECT_TRUE(n.s.PlayOpened()) << n.s.PopupText();
    EXPECT_TRUE(n.server.Requests().empty());
    ASSERT_TRUE(n.s.music->clip);
    EXPECT_EQ(n.s.music->clip->name(), "first_steps");  // CheckData made it the menu clip
}

TEST(SongSource, ADownloadIsCachedWholeAndTheNextStartNeedsNoNetwork) {
    NetworkSong n;
    n.Serve();
    n.Run();
    ASSERT_TRUE(n.s.PlayOpened()) << n.s.PopupText();
    EXPECT_EQ(n.server.CountFor("/content/net.mp3"), 1u);
    EXPECT_EQ(n.server.CountFor("/content/net.bin"), 1u);
    EXPECT_EQ(ReadAll(n.s.CacheFile("net.mp3")), n.audio);
    EXPECT_EQ(ReadAll(n.s.CacheFile("net.bin")), n.chart);
    ASSERT_TRUE(n.s.music->clip);
    // The load writes the clip's length into the row as its end time.
    EXPECT_FLOAT_EQ(n.s.store->dataBaseSong.data[0].End_Time, n.s.music->clip->length());
    // This is a copy, because the live list is cleared before the second start.
    const std::vector<float> firstNotes = n.s.Notes();
    EXPECT_FALSE(firstNotes.empty());

    // The next start, offline: the same notes from the cache, no request.
    platform::SetOffline(true);
    // Without this, notes left over from the first start would satisfy the comparison below.
    n.s.Notes().clear();
    n.s.loadingGame->SetActive(false);  // as play does when it starts
    n.s.StartSong(0);
    // The count of built play scenes tells the second opening from the first.
    ASSERT_TRUE(n.s.RunUntil([&] { return n.s.playScenesBuilt == 2 || n.s.popup->activeSelf; }, 8.0));
    EXPECT_EQ(n.s.playScenesBuilt, 2) << n.s.PopupText();
    EXPECT_EQ(n.s.Notes(), firstNotes);
    // Still the two requests of the first start, one for the audio and one for the chart.
    EXPECT_EQ(n.server.Requests().size(), 2u);
}

TEST(SongSource, OfflineWithACacheLoadsTheCachedPair) {
    NetworkSong n;
    ASSERT_TRUE(engine::Files::WriteFileAtomic(n.s.CacheFile("net.mp3"), n.audio));
    ASSERT_TRUE(engine::Files::WriteFileAtomic(n.s.CacheFile("net.bin"), n.chart));
    platform::SetOffline(true);
    n.Run();
    EXPECT_TRUE(n.s.PlayOpened()) << n.s.PopupText();
    EXPECT_FALSE(n.s.Notes().empty());
    EXPECT_TRUE(n.server.Requests().empty());
}

TEST(SongSource, BrokenDownloadsAreRefusedAndNothingIsCached) {
    const std::string audio = ReadAll(ArchiveFile("first_steps.mp3"));
    const std::string chart = ReadAll(ArchiveFile("first_steps.bin"));
    // The 200 dots bring the page to 266 bytes, well over the 100 bytes of the tiny body below, so
    // the page cases differ from that one in more than content.
    const std::string page = "<!DOCTYPE html><html><body><h1>Not Found</h1><p>" + std::string(200, '.') + "</p></body></html>";
    struct Case {
        const char* what;
        LoopbackRoute mp3, bin;
    };
    // Each case breaks one file and leaves the other whole, so a good half must not reach the
    // cache either. The 500 case shows that the status decides even when the body is a real song,
    // and the 5 s clip sits on the limit: exactly 5 s is still refused.
    const Case cases[] = {
        {"404 for the audio", LoopbackRoute::Status(404, page), LoopbackRoute::Ok(chart)},
        {"404 for the chart", LoopbackRoute::Ok(audio), LoopbackRoute::Status(404, page)},
        {"500 with a real song as its body", LoopbackRoute::Status(500, audio), LoopbackRoute::Ok(chart)},
        {"a tiny body", LoopbackRoute::Ok(audio), LoopbackRoute::Ok(chart.substr(0, 100))},
        {"a clip of exactly 5 s", LoopbackRoute::Ok(Fixture("songs/tone_5s.mp3")), LoopbackRoute::Ok(chart)},
        {"an error page as the audio", LoopbackRoute::Ok(page), LoopbackRoute::Ok(chart)},
        {"an error page as the chart", LoopbackRoute::Ok(audio), LoopbackRoute::Ok(page)},
        {"a chart cut short", LoopbackRoute::Ok(audio), LoopbackRoute::Ok(chart.substr(0, chart.size() / 2))},
    };
    for (const Case& c : cases) {
        // A new scene and server for each case, so no message or route carries over from the one
        // before.
        NetworkSong n;
        n.server.Set("/content/net.mp3", c.mp3);
        n.server.Set("/content/net.bin", c.bin);
        n.Run();
        EXPECT_FALSE(n.s.PlayOpened()) << c.what;
        EXPECT_EQ(n.s.PopupText(), "Song load fail!") << c.what;
        EXPECT_FALSE(n.s.loadingGame->activeSelf) << c.what;
        EXPECT_FALSE(n.Cached()) << c.what;
    }
}

TEST(SongSource, AServerThatNeverAnswersGivesUpAfterTenSeconds) {
    NetworkSong n;
    LoopbackRoute held = LoopbackRoute::Ok("late");
    held.hold = true;
    n.server.Set("/content/net.mp3", held);
    n.s.StartSong(0);
    // 1 s for the panel's wait before the load, then 9.5 s of the request's ten. The next step
    // brings the total to 12 s, which is 11 s into the request.
    n.s.h->stepSeconds(1.0 + 9.5);
    EXPECT_FALSE(n.s.popup->activeSelf);
    n.s.h->stepSeconds(1.5);  // no settling here: the answer is held, so only time passes
    EXPECT_EQ(n.s.PopupText(), "Song load fail!");
    EXPECT_FALSE(n.Cached());
}

TEST(SongSource, ACachedPairThatFailsToLoadIsDeletedSoTheNextStartDownloadsIt) {
    NetworkSong n;
    ASSERT_TRUE(engine::Files::WriteFileAtomic(n.s.CacheFile("net.mp3"), n.audio));
    // The audio is good and only the chart is bad, yet both files must go. The text begins like a
    // MIDI header, so a look at the first four bytes alone would let it through.
    ASSERT_TRUE(engine::Files::WriteFileAtomic(n.s.CacheFile("net.bin"), "MThd but not a chart"));
    n.Run();
    EXPECT_EQ(n.s.PopupText(), "Song load fail!");
    EXPECT_FALSE(n.Cached());
    // The failed start does not fall back to the network; only the next one downloads.
    EXPECT_TRUE(n.server.Requests().empty());

    // Run stops as soon as a message is showing, so the old one must be hidden or the second run
    // would end at once.
    n.s.popup->SetActive(false);
    n.Serve();
    n.Run();
    EXPECT_TRUE(n.s.PlayOpened()) << n.s.PopupText();
    EXPECT_EQ(n.server.CountFor("/content/net.bin"), 1u);
    EXPECT_EQ(ReadAll(n.s.CacheFile("net.bin")), n.chart);
}

TEST(SongSource, AFileNameThatIsNotAPlainNameFailsWithoutAnyReadOrRequest) {
    for (const char* name : {"../net", "a/b", "..", ""}) {
        NetworkSong n(name);
        n.Run();
        // The quotes keep the empty name visible in a failure message.
        EXPECT_EQ(n.s.PopupText(), "Song load fail!") << '"' << name << '"';
        EXPECT_TRUE(n.server.Requests().empty()) << '"' << name << '"';
    }
}

TEST(SongSource, TheNetworkAddressIsTheBaseAndTheEscapedFileName) {
    // Unescaped, the # would begin the fragment and cut the rest of the name off the address.
    NetworkSong n("my song#1");
    n.Serve("my song#1");
    n.Run();
    EXPECT_TRUE(n.s.PlayOpened()) << n.s.PopupText();
    // The sum accepts the path in decoded or escaped form, but requires exactly one request
    // between them.
    EXPECT_EQ(n.server.CountFor("/content/my song#1.mp3") + n.server.CountFor("/content/my%20song%231.mp3"), 1u);
    // The cache keeps the name as it is; only the address is escaped.
    EXPECT_TRUE(engine::Files::FileExists(n.s.CacheFile("my song#1.mp3")));
}

}  // namespace
