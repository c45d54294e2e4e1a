// Own songs: notes from the beat file, a missing beat file made again by the beat analysis, and an
// audio file that went away.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "data/BaseMySong.h"
#include "songs/BeatFile.h"
#include "tests/songs/LoaderScene.h"

namespace {

using loader_test::LoaderScene;
using loader_test::ReadAll;

struct OwnSong {
    LoaderScene s;
    std::string audio;

    explicit OwnSong(const std::string& name = "clicks") {
        audio = s.CacheFile("music/" + name + ".mp3");
        EXPECT_TRUE(engine::Files::CreateDirectories(s.CacheFile("music")));
        EXPECT_TRUE(engine::Files::WriteFileAtomic(audio, loader_test::Fixture("audio/clicks_mono_44k.mp3")));
        s.store->MyDataCustom.dataMySong.push_back(BaseMySong(0, 0, name, audio, 0, 0, 0, false, 100));
    }
    std::string BeatFile() const { return s.CacheFile(s.store->MyDataCustom.dataMySong[0].Name_Song + ".txt"); }
};

TEST(OwnSong, NotesComeFromTheBeatFileInFileOrder) {
    OwnSong o;
    ASSERT_TRUE(engine::Files::WriteFileAtomic(o.BeatFile(), "0.75\n1.5\r\n\n2.25\n"));
    o.s.StartSong(0, true);
    ASSERT_TRUE(o.s.RunUntil([&] { return o.s.PlayOpened() || o.s.popup->activeSelf; }, 6.0));
    EXPECT_TRUE(o.s.PlayOpened()) << o.s.PopupText();
    EXPECT_EQ(o.s.Notes(), (std::vector<float>{0.75f, 1.5f, 2.25f}));
}

TEST(OwnSong, AMissingBeatFileIsMadeAgainByTheBeatAnalysisAndPlayOpens) {
    OwnSong o;
    o.s.StartSong(0, true);
    // The analysis thread works in wall-clock time while the frames are stepped much faster, so
    // each frame gives it a moment.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!o.s.PlayOpened() && !o.s.popup->activeSelf && std::chrono::steady_clock::now() < until) {
        o.s.h->step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(o.s.PlayOpened()) << o.s.PopupText();
    EXPECT_FALSE(o.s.menu->hub.analyzer->gameObject()->activeSelf);  // shown only while it analysed

    const BeatFile::ParseResult file = BeatFile::Parse(ReadAll(o.BeatFile()));
    EXPECT_EQ(file.times, o.s.Notes());
    // The clicks stand at 0.5, 1, 1.5, 2 and 2.5 s; the first is found a hair after 0.5 s.
    ASSERT_EQ(file.times.size(), 5u);
    const float expected[] = {0.5f, 1.0f, 1.5f, 2.0f, 2.5f};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(file.times[i], expected[i], 0.05f) << i;
    for (float t : file.times) EXPECT_GT(t, 0.5f);

    // The next start reads the file: no analysis this time.
    o.s.loadingGame->SetActive(false);
    o.s.menu->hub.analyzer = nullptr;
    o.s.StartSong(0, true);
    ASSERT_TRUE(o.s.RunUntil([&] { return o.s.playScenesBuilt == 2 || o.s.popup->activeSelf; }, 6.0));
    EXPECT_EQ(o.s.Notes(), file.times);
}

TEST(OwnSong, AnAudioFileThatWentAwayFailsWithTheTwoLineMessage) {
    OwnSong o;
    ASSERT_TRUE(engine::Files::DeleteFile(o.audio));
    o.s.StartSong(0, true);
    ASSERT_TRUE(o.s.RunUntil([&] { return o.s.popup->activeSelf; }, 3.0));
    EXPECT_EQ(o.s.PopupText(), "Song load fail! \n<size=35>Please check your internet connection</size>");
    EXPECT_FALSE(o.s.loadingGame->activeSelf);
    EXPECT_FALSE(o.s.PlayOpened());
}

TEST(OwnSong, ABeatFileOrABeatAnalysisWithoutANoteFailsTheLoadAndPlayStaysShut) {
    {
        OwnSong o;
        ASSERT_TRUE(engine::Files::WriteFileAtomic(o.BeatFile(), ""));
        o.s.StartSong(0, true);
        ASSERT_TRUE(o.s.RunUntil([&] { return o.s.PlayOpened() || o.s.popup->activeSelf; }, 6.0));
        EXPECT_EQ(o.s.PopupText(), "Song load fail!");
        EXPECT_FALSE(o.s.loadingGame->activeSelf);
        EXPECT_FALSE(o.s.PlayOpened());
    }
    {
        // The analysis found onsets only in the first half second: nothing is left to play.
        OwnSong o;
        o.s.StartSong(0, true);
        std::vector<float> found{0.2f, 0.5f};
        o.s.loader->CreateFileText(found);
        ASSERT_TRUE(o.s.RunUntil([&] { return o.s.PlayOpened() || o.s.popup->activeSelf; }, 6.0));
        EXPECT_EQ(o.s.PopupText(), "Song load fail!");
        EXPECT_FALSE(o.s.PlayOpened());
        // The empty file is kept, so the next start fails at once instead of analysing again.
        EXPECT_EQ(ReadAll(o.BeatFile()), "");
    }
}

TEST(OwnSong, AudioThatDoesNotDecodeFailsTheImport) {
    OwnSong o;
    ASSERT_TRUE(engine::Files::WriteFileAtomic(o.audio, "<html>not audio</html>"));
    o.s.StartSong(0, true);
    ASSERT_TRUE(o.s.RunUntil([&] { return o.s.popup->activeSelf; }, 3.0));
    EXPECT_EQ(o.s.PopupText(), "Import song fail!");
    EXPECT_FALSE(o.s.loadingGame->activeSelf);
    EXPECT_FALSE(engine::Files::FileExists(o.BeatFile()));
}

TEST(OwnSong, ASongNameThatIsNotAPlainFileNameGetsItsBeatFileUnderASafeStandIn) {
    OwnSong o("../escape");
    o.s.StartSong(0, true);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!o.s.PlayOpened() && !o.s.popup->activeSelf && std::chrono::steady_clock::now() < until) {
        o.s.h->step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(o.s.PlayOpened()) << o.s.PopupText();
    EXPECT_TRUE(engine::Files::FileExists(o.s.CacheFile(".._escape.txt")));
    EXPECT_FALSE(engine::Files::FileExists(o.s.CacheFile("../escape.txt")));
}

}  // namespace
