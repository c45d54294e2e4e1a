// The menu's song audio: which place it comes from, play or pause by MusicOn, and what the player
// is told when it cannot come.
#include <gtest/gtest.h>

#include <string>

#include "data/BaseMySong.h"
#include "engine/Time.h"
#include "menus/ControllMenu.h"
#include "tests/songs/LoaderScene.h"
#include "tests/support/LoopbackServer.h"

namespace {

using gatebeat::test::LoopbackRoute;
using gatebeat::test::LoopbackServer;
using gatebeat::test::ScopedRequestClock;
using loader_test::ArchiveFile;
// The loader's scene with the home screen itself, whose song calls these tests make.
using LoaderScene = loader_test::BasicLoaderScene<ControllMenu>;
using loader_test::ReadAll;

// Everything one case needs, built anew for each, so that no clip, popup or cached request carries
// over. Members are destroyed in reverse order, so the clock and the server go before the scene.
struct MenuAudio {
    LoaderScene s;
    LoopbackServer server;
    // Lets requests measure time by the engine's own clock, which is not affected by the time
    // scale.
    ScopedRequestClock clock{[] { return engine::Time::realtimeSinceStartup; }};
    engine::GameObject* spinner = nullptr;
    std::string audio = ReadAll(ArchiveFile("first_steps.mp3"));

    // Sends the loader's downloads to the local server; this must happen before the first
    // SetSongplay of a test.
    MenuAudio() {
        s.loader->linkCdn = server.Url("/content/");
        spinner = engine::GameObject::Create("LoadMp3");
        s.menu->LoadMp3 = spinner;
    }
    // Waits until the audio has arrived or a message is shown. A clip or popup left from an
    // earlier step would end the wait at once, so tests clear them before settling again.
    void Settle() {
        s.RunUntil([&] { return s.music->clip != nullptr || s.popup->activeSelf; }, 3.0);
    }
};

// The clip is loaded in both cases; the flag decides only whether it plays. The ring must be
// hidden afterwards, and the empty request list shows that the song came from the device.
TEST(MenuAudio, ABuiltInSongPlaysOrWaitsPausedByMusicOn) {
    for (bool play : {true, false}) {
        MenuAudio m;
        m.s.AddBuiltIn("first_steps");
        m.s.menu->SetSongplay(0, play);
        m.Settle();
        ASSERT_TRUE(m.s.music->clip) << m.s.PopupText();
        EXPECT_EQ(m.s.music->clip->name(), "first_steps");
        EXPECT_EQ(m.s.music->isPlaying(), play);
        EXPECT_FALSE(m.spinner->activeSelf);
        EXPECT_TRUE(m.server.Requests().empty());
    }
}

TEST(MenuAudio, ANetworkSongPlaysFromTheCacheElseFromTheNetworkWithoutCachingIt) {
    MenuAudio m;
    // Names ending in .invalid never resolve, so the song can arrive only if the loader takes the
    // file name from the link and asks its own linkCdn for it.
    m.s.AddRow("net", "http://elsewhere.invalid/net.mp3");
    m.server.Set("/content/net.mp3", LoopbackRoute::Ok(m.audio, "audio/mpeg"));
    m.s.menu->SetSongplay(0, true);
    m.Settle();
    ASSERT_TRUE(m.s.music->clip) << m.s.PopupText();
    EXPECT_TRUE(m.s.music->isPlaying());
    EXPECT_EQ(m.server.CountFor("/content/net.mp3"), 1u);
    EXPECT_FALSE(engine::Files::FileExists(m.s.CacheFile("net.mp3")));  // only a whole song download caches

    // The second half puts the file into the cache by hand, clears the old clip so that Settle
    // really waits, and goes offline. The clip must then come from the cache, with the request
    // count still at 1.
    ASSERT_TRUE(engine::Files::WriteFileAtomic(m.s.CacheFile("net.mp3"), m.audio));
    m.s.music->clip = nullptr;
    platform::SetOffline(true);
    m.s.menu->SetSongplay(0, true);
    m.Settle();
    EXPECT_TRUE(m.s.music->clip) << m.s.PopupText();
    EXPECT_EQ(m.server.CountFor("/content/net.mp3"), 1u);
}

// The message depends on where the search fails: no connection, no such file on the server or in
// the archive, or a file that is there but cannot be decoded. No case may leave a clip behind.
TEST(MenuAudio, WhatThePlayerIsToldWhenTheAudioCannotCome) {
    struct Case {
        const char* what;
        const char* link;       // "" for a built-in song
        bool offline;
        const char* cachedMp3;  // written to the cache first when set
        const char* expected;
    };
    const Case cases[] = {
        {"network song, not cached, offline", "http://x.invalid/a.mp3", true, nullptr, "Internet connection error!"},
        {"network song, 404", "http://x.invalid/a.mp3", false, nullptr, "Song not found!"},
        {"built-in song missing from the archive", "", false, nullptr, "Song not found!"},
        {"cached audio that does not decode", "http://x.invalid/a.mp3", false, "<html>oops</html>", "Song load fail!"},
    };
    for (const Case& c : cases) {
        MenuAudio m;
        m.s.AddRow("missing_song", c.link);
        if (c.cachedMp3) {
            ASSERT_TRUE(engine::Files::WriteFileAtomic(m.s.CacheFile("missing_song.mp3"), c.cachedMp3));
            // The chart is written beside the audio so that the check below can see both files of
            // the pair being removed.
            ASSERT_TRUE(engine::Files::WriteFileAtomic(m.s.CacheFile("missing_song.bin"), "chart"));
        }
        platform::SetOffline(c.offline);
        m.s.menu->SetSongplay(0, true);
        m.Settle();
        EXPECT_EQ(m.s.PopupText(), c.expected) << c.what;
        EXPECT_FALSE(m.s.music->clip) << c.what;
        if (c.cachedMp3) {  // the broken pair is gone, so the next start downloads it again
            EXPECT_FALSE(engine::Files::FileExists(m.s.CacheFile("missing_song.mp3"))) << c.what;
            EXPECT_FALSE(engine::Files::FileExists(m.s.CacheFile("missing_song.bin"))) << c.what;
        }
    }
}

// The slow song's answer is held back while a second song is chosen. The newer choice must end the
// older load at once, and the late answer must not replace its clip.
TEST(MenuAudio, ANewerRequestReplacesADownloadStillOnItsWay) {
    MenuAudio m;
    m.s.AddRow("slow", "http://elsewhere.invalid/slow.mp3");
    m.s.AddBuiltIn("first_steps");
    LoopbackRoute held = LoopbackRoute::Ok(m.audio, "audio/mpeg");
    held.hold = true;
    m.server.Set("/content/slow.mp3", held);

    m.s.menu->SetSongplay(0, true);
    m.s.h->stepSeconds(0.2);
    EXPECT_TRUE(m.s.loader->AudioLoading(m.s.music));
    // Switched on by hand, so that finding it off below proves the new request hid it.
    m.spinner->SetActive(true);  // the current row's ring

    m.s.menu->SetSongplay(1, true);  // read from the device at once
    // No frame has run since SetSongplay, so the old load, the ring and the new clip must all be
    // settled within the call itself.
    EXPECT_FALSE(m.s.loader->AudioLoading(m.s.music));
    EXPECT_FALSE(m.spinner->activeSelf);
    ASSERT_TRUE(m.s.music->clip);
    EXPECT_EQ(m.s.music->clip->name(), "first_steps");

    m.server.Release("/content/slow.mp3");
    // The condition is never true, so this runs for the full second and gives the released answer
    // time to arrive.
    m.s.RunUntil([] { return false; }, 1.0);
    EXPECT_EQ(m.s.music->clip->name(), "first_steps");  // the older song never lands over it
}

// With IsSelectMySong set, index 0 means the first entry of dataMySong. No catalog row is added,
// so the clip can come only from the own song's path.
TEST(MenuAudio, AnOwnSongPlaysItsOwnFile) {
    MenuAudio m;
    const std::string path = m.s.CacheFile("mine.mp3");
    ASSERT_TRUE(engine::Files::WriteFileAtomic(path, m.audio));
    m.s.store->MyDataCustom.dataMySong.push_back(BaseMySong(0, 0, "mine", path, 0, 0, 0, false, 100));
    m.s.store->dataConfig.IsSelectMySong = true;
    m.s.menu->SetSongplay(0, true);
    m.Settle();
    ASSERT_TRUE(m.s.music->clip) << m.s.PopupText();
    EXPECT_TRUE(m.s.music->isPlaying());
}

// The refused calls come first: an empty link, a local file, an own song selected and no
// connection. Only the last call, online and with a web link, may reach the server.
TEST(MenuAudio, APreviewStreamsOnlyFromTheNetwork) {
    MenuAudio m;
    m.s.AddBuiltIn("first_steps");
    m.server.Set("/preview.mp3", LoopbackRoute::Ok(m.audio, "audio/mpeg"));

    m.s.loader->clippreview_linkmp3("", m.s.music);  // no preview: nothing
    m.s.loader->clippreview_linkmp3("file://" + ArchiveFile("first_steps.mp3"), m.s.music);
    EXPECT_EQ(m.s.PopupText(), "Song load fail!");  // a catalog text never reads a local file
    EXPECT_FALSE(m.s.music->clip);

    // Hides the earlier message, so that the next one seen belongs to a later call.
    m.s.popup->SetActive(false);
    m.s.store->dataConfig.IsSelectMySong = true;  // own song selected: no preview
    m.s.loader->clippreview_linkmp3(m.server.Url("/preview.mp3"), m.s.music);
    m.s.store->dataConfig.IsSelectMySong = false;
    EXPECT_TRUE(m.server.Requests().empty());

    platform::SetOffline(true);
    m.s.loader->clippreview_linkmp3(m.server.Url("/preview.mp3"), m.s.music);
    EXPECT_EQ(m.s.PopupText(), "Internet connection error!");
    m.s.popup->SetActive(false);
    platform::SetOffline(false);

    // MusicOn is switched on first, because the preview is expected to be playing once its clip
    // arrives.
    m.s.menu->MusicOn = true;
    m.s.loader->clippreview_linkmp3(m.server.Url("/preview.mp3"), m.s.music);
    m.Settle();
    ASSERT_TRUE(m.s.music->clip) << m.s.PopupText();
    EXPECT_TRUE(m.s.music->isPlaying());
    // One request in total, so the offline call did not send one either.
    EXPECT_EQ(m.server.CountFor("/preview.mp3"), 1u);
}

}  // namespace
