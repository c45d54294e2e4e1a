// The current song on the home screen: the CD button's starts and unlocks (gems, rewarded
// advertisements with scripted outcomes), the song events' context, the big CD picture, and the
// preview loop on the stepped clock.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Paths.h"
#include "engine/Time.h"
#include "menus/LoopScrollVertical.h"
#include "menus/thanhSong.h"
#include "songs/ContentFiles.h"
#include "tests/menus/HomeFixture.h"

namespace {

using home_test::HomeFixture;
using platform::ads::RewardedOutcome;

// This number is used as an index into dataConfig.dataSong and as the value of lastSongPlay, so
// reordering the built-in songs would point these tests at other songs.
constexpr int kGemSong = 3;   // "Night Circuit", 150 gems, bpm 128
constexpr int kAdsSong = 2;   // "Copper Sky", bpm 120
// Must equal the price the song itself carries. The tests give the player this amount and expect
// exactly 0 gems left.
constexpr int kPrice = 150;

// Keeps only the click, start and purchase events, in the order they were logged. An empty result
// therefore says that no purchase was logged either, whatever other events arrived.
std::vector<std::string> SongEvents(const HomeFixture& f) {
    std::vector<std::string> names;
    for (const auto& e : f.events)
        if (e.name == Data::song_click || e.name == Data::song_start || e.name == Data::item_buy) names.push_back(e.name);
    return names;
}

TEST(CdButton, AnUnlockedSongStartsWithItsEventsItsSpeedAndTheMusicPaused) {
    HomeFixture f([](database& db) { db.dataConfig.lastSongPlay = 1; });
    ASSERT_TRUE(f.RunUntil([&] { return f.menu->audioBG->isPlaying(); }, 1.0));
    f.menu->EnlessMode(true);  // left over from an endless start of a row
    // Moves the clock to at least 2 seconds, so that the ResponseTime check below can tell a
    // stored click time from a field left at zero.
    f.h->stepSeconds(2.0);
    // Drops what the launch logged, so that the events checked below come from the click alone.
    f.events.clear();

    EXPECT_TRUE(f.ui->Click("Vornell/Home/CD"));
    EXPECT_TRUE(f.Shown("Vornell/Loading/LoadingGame"));
    EXPECT_FALSE(f.menu->audioBG->isPlaying());
    EXPECT_FALSE(f.menu->EnlessMode());
    EXPECT_FALSE(f.menu->MusicOn);
    // The speed is the song's bpm divided by 100: the tests below expect 1.28 for 128 bpm and 1.2
    // for 120 bpm.
    EXPECT_FLOAT_EQ(f.store->BmpScaleSpeed(), 1.1f);
    EXPECT_EQ(f.store->Source, "Others_CdMenu");
    EXPECT_EQ(f.store->ResponseTime, static_cast<int>(engine::Time::time));
    EXPECT_GE(f.store->ResponseTime, 2);

    // Compares the order as well as the names. It has to be an ASSERT, because the pointers from
    // Last are dereferenced right after it and need both events to exist.
    ASSERT_EQ(SongEvents(f), (std::vector<std::string>{"song_click", "song_start"}));
    const auto& click = *f.Last(Data::song_click);
    const auto& start = *f.Last(Data::song_start);
    // The comparison includes key order. The two events carry the same four keys, but the click
    // puts unlock before item_source and the start puts it after.
    EXPECT_EQ(click.Keys(), (std::vector<std::string>{"song_id", "level", "unlock", "item_source"}));
    EXPECT_EQ(start.Keys(), (std::vector<std::string>{"song_id", "level", "item_source", "unlock"}));
    EXPECT_EQ(click.Text("song_id"), "Neon Drift");
    EXPECT_EQ(click.Text("level"), "2");
    EXPECT_EQ(click.Text("unlock"), "Default");
    EXPECT_EQ(start.Text("item_source"), "Others_CdMenu");
    EXPECT_EQ(click.module, ANALYTIC_MODULE::CLOUD);
}

TEST(CdButton, AGemSongUnlocksAtItsPriceAndNotOneGemBelow) {
    // Tests both sides of the limit: 150 gems is just enough and leaves 0, while 149 is refused. A
    // fixture is built for each pass, so the unlock of the first pass cannot help the second.
    for (const int gems : {kPrice, kPrice - 1}) {
        SCOPED_TRACE(gems);
        HomeFixture f([gems](database& db) {
            db.dataConfig.lastSongPlay = kGemSong;
            db.dataConfig.diamond = gems;
        });
        f.events.clear();
        EXPECT_TRUE(f.ui->Click("Vornell/Home/CD"));
        const DataSongBase& progress = f.store->dataConfig.dataSong[kGemSong];
        if (gems == kPrice) {
            EXPECT_EQ(f.store->dataConfig.diamond, 0);
            EXPECT_EQ(f.Text("Vornell/Home/TopBar/Gems/Value"), "0");
            EXPECT_TRUE(progress.unlock);
            EXPECT_EQ(progress.GiftState, Data::StateGiftSong::Unlock);
            EXPECT_FLOAT_EQ(f.store->BmpScaleSpeed(), 1.28f);
            EXPECT_TRUE(f.Shown("Vornell/Loading/LoadingGame"));
            EXPECT_EQ(f.Popup(), "(none)");
            EXPECT_TRUE(SongEvents(f).empty());  // this road logs no song events and no purchase
            EXPECT_EQ(engine::PlayerPrefs::GetInt(Data::total_unlocksong, 0), 1);  // but counts the unlock
            EXPECT_EQ(engine::PlayerPrefs::GetInt("achiprocess6", 0), 1);
        } else {
            EXPECT_EQ(f.Popup(), "Out of gems");
            EXPECT_EQ(f.store->dataConfig.diamond, kPrice - 1);
            EXPECT_FALSE(progress.unlock);
            EXPECT_EQ(progress.GiftState, Data::StateGiftSong::Lock);
            EXPECT_FALSE(f.Shown("Vornell/Loading/LoadingGame"));
            // Stricter than SongEvents: a refused purchase logs no event of any kind, not even the
            // click.
            EXPECT_TRUE(f.events.empty());
        }
    }
}

TEST(CdButton, ChargesTheSongThatWasSelectedLastNotTheOneTheMenuStartedWith) {
    HomeFixture f([](database& db) {
        db.dataConfig.lastSongPlay = 0;
        db.dataConfig.diamond = 500;
    });
    ASSERT_EQ(f.menu->lastsong, 0);
    // A row switches the music to the gem song and saves the choice, as the song list does.
    f.menu->swapMusic(kGemSong, false);
    f.store->dataConfig.lastSongPlay = kGemSong;
    // The menu's own index still says 0 while the saved one says 3, and this disagreement is the
    // point of the test. The click has to follow the saved index, so 500 - 150 = 350 gems remain
    // and lastsong then moves to 3.
    ASSERT_EQ(f.menu->lastsong, 0);

    EXPECT_TRUE(f.ui->Click("Vornell/Home/CD"));
    EXPECT_EQ(f.store->dataConfig.diamond, 500 - kPrice);
    EXPECT_TRUE(f.store->dataConfig.dataSong[kGemSong].unlock);
    EXPECT_EQ(f.menu->lastsong, kGemSong);
    EXPECT_TRUE(f.Shown("Vornell/Loading/LoadingGame"));
    // The audio put into the menu source for play is the charged song's.
    ASSERT_TRUE(f.RunUntil([&] { return f.menu->audioBG->clip && f.menu->audioBG->clip->name() == "night_circuit"; }, 0.5));
    EXPECT_FALSE(f.menu->audioBG->isPlaying());
}

TEST(CdButton, AnOwnSongStartsWithTheLocalSongContext) {
    HomeFixture f([](database& db) {
        for (int i = 0; i < 3; ++i)
            db.MyDataCustom.dataMySong.emplace_back(i, 0, "Mine " + std::to_string(i),
                                                    engine::Paths::streamingAssetsPath() + "/Archive/first_steps.mp3", 0, 0,
                                                    0, false, 100);
        // With this flag set, lastSongPlay counts in the list of own songs. Index 2 is therefore
        // "Mine 2" and not the built-in song with the same index.
        db.dataConfig.IsSelectMySong = true;
        db.dataConfig.lastSongPlay = 2;
    });
    EXPECT_EQ(f.Text("Vornell/Home/SongName"), "Mine 2");
    f.events.clear();
    EXPECT_TRUE(f.ui->Click("Vornell/Home/CD"));
    EXPECT_TRUE(f.Shown("Vornell/Loading/LoadingGame"));
    EXPECT_FLOAT_EQ(f.store->BmpScaleSpeed(), 1.0f);
    const auto* click = f.Last(Data::song_click);
    ASSERT_NE(click, nullptr);
    // An own song is reported under one fixed id, so its title "Mine 2" does not appear as
    // song_id, whereas a built-in song sends its title.
    EXPECT_EQ(click->Text("song_id"), "local_song");
    EXPECT_EQ(click->Text("level"), "3a");
    EXPECT_EQ(click->Text("unlock"), "Default");
}

TEST(CdButton, AnAdsSongUnlocksOnlyForAWatchedVideo) {
    // One row per way the video can end. The offline row has no outcome, because no show is
    // scripted for it.
    struct Case {
        const char* name;
        bool offline;
        std::optional<RewardedOutcome> outcome;
        bool unlocked;
        const char* popup;
    };
    const std::vector<Case> cases{
        {"offline", true, std::nullopt, false, "Internet connection error!"},
        {"watched", false, RewardedOutcome::Complete, true, "(none)"},
        {"closed early", false, RewardedOutcome::ClosedEarly, false, "Watch ads Failed!"},
        {"show failed", false, RewardedOutcome::ShowFail, false, "Watch ads Failed!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HomeFixture f([](database& db) {
            db.dataConfig.lastSongPlay = kAdsSong;
            db.dataConfig.diamond = 40;
        });
        std::vector<platform::ads::RewardedShow> shows;
        if (c.outcome) shows.push_back({*c.outcome, 0.1, 0.5});
        f.EnableAds(shows);
        // The music has to be running before the click. Otherwise the check at the end, that it
        // goes on after a failed video, would prove nothing.
        ASSERT_TRUE(f.RunUntil([&] { return f.menu->audioBG->isPlaying(); }, 1.0));
        platform::SetOffline(c.offline);

        EXPECT_TRUE(f.ui->Click("Vornell/Home/CD"));
        // The source and reward type are checked only for the rows that are online, where a video
        // is really requested.
        if (!c.offline) {
            EXPECT_EQ(f.store->SourceRewardads, "home");
            EXPECT_EQ(f.store->TypeReward, "unlocksong");
        }
        // Gives the scripted show time to finish on the stepped clock. The results below are read
        // only after its outcome has been delivered.
        f.h->stepSeconds(2.0);
        const DataSongBase& progress = f.store->dataConfig.dataSong[kAdsSong];
        EXPECT_EQ(progress.unlock, c.unlocked);
        EXPECT_EQ(progress.GiftState, c.unlocked ? Data::StateGiftSong::Unlock : Data::StateGiftSong::Lock);
        EXPECT_EQ(f.Shown("Vornell/Loading/LoadingGame"), c.unlocked);
        EXPECT_EQ(f.Popup(), c.popup);
        EXPECT_EQ(f.store->dataConfig.diamond, 40);  // never charged
        EXPECT_EQ(engine::PlayerPrefs::GetInt(Data::total_unlocksong, 0), c.unlocked ? 1 : 0);
        if (c.unlocked) {
            EXPECT_FLOAT_EQ(f.store->BmpScaleSpeed(), 1.2f);
            EXPECT_FALSE(f.menu->audioBG->isPlaying());
        } else {
            EXPECT_TRUE(f.menu->audioBG->isPlaying());  // the menu music goes on after a failed video
        }
    }
}

TEST(CdPicture, FollowsTheSongAndItsTheme) {
    HomeFixture f([](database& db) { db.dataConfig.lastSongPlay = 1; });
    EXPECT_EQ(f.ui->SpriteAt("Vornell/Home/CD"), "cd_disc_01");
    // The calls build on each other. Theme 7 is tried while cd_disc_01 is showing and must leave
    // it, then theme 0 must replace it with cd_disc_15.
    f.menu->UploadCDTheme(7);
    EXPECT_EQ(f.ui->SpriteAt("Vornell/Home/CD"), "cd_disc_01");  // unchanged
    f.menu->UploadCDTheme(0);
    EXPECT_EQ(f.ui->SpriteAt("Vornell/Home/CD"), "cd_disc_15");
    f.menu->lastsong = kGemSong;  // a theme-5 song is current
    f.menu->UploadCDTheme(4);
    EXPECT_EQ(f.ui->SpriteAt("Vornell/Home/CD"), "cd_disc_15");
    EXPECT_EQ(f.menu->GetCD(17), "cd_disc_01");
}

TEST(CdPicture, SongNamesAreShownAsWritten) {
    HomeFixture f([](database& db) {
        // The name mixes a closed tag, a bare ampersand and a tag that is never closed. The check
        // reads the displayed text, from which live markup would be missing, so a name treated as
        // markup would fail.
        db.dataBaseSong.data[1].Name_Song = "<color=#FF0000>Red</color> & <b>bold";
        db.dataConfig.lastSongPlay = 1;
    });
    EXPECT_EQ(f.ui->DisplayTextAt("Vornell/Home/SongName"), "<color=#FF0000>Red</color> & <b>bold");
}

// ---- The current row's loading ring ---------------------------------------------------------

// The content service's answers, given when the test says so.
class HeldContent : public ContentFiles {
public:
    std::vector<std::pair<Fail, Success>> requests;  // audio, then chart
    // Registers itself as the global content service, so it has to exist before the home screen
    // asks for a song. The destructor clears the pointer again, so that later tests do not reach a
    // destroyed object.
    HeldContent() { ContentFiles::current = this; }
    ~HeldContent() override { ContentFiles::current = nullptr; }
    void GetFileMp3(const std::string&, Fail onFail, Success onSuccess) override {
        requests.emplace_back(std::move(onFail), std::move(onSuccess));
    }
    void GetFileMidi(const std::string&, Fail onFail, Success onSuccess) override {
        requests.emplace_back(std::move(onFail), std::move(onSuccess));
    }
    // Answers the held requests in the order they came. Index 0 gets the .mp3 path and later ones
    // the .bin path, so this depends on the audio being requested first. The requests stay in the
    // list, and a second call would run their callbacks again.
    void Answer(bool ok) {
        const std::string archive = engine::Paths::streamingAssetsPath() + "/Archive/first_steps";
        for (std::size_t i = 0; i < requests.size(); ++i) {
            if (ok) requests[i].second(Melvaran::Qsm::ExtraInfoDownload{}, archive + (i == 0 ? ".mp3" : ".bin"));
            else requests[i].first("Failed to download mp3 file, request timed out.");
        }
    }
};

// Searches the list's rows for the one now showing this song, skipping empty slots. A row without
// a ring object counts as showing none, and a ring under an inactive parent counts as hidden.
bool RingShown(const HomeFixture& f, int song) {
    for (const auto& row : f.menu->LoopScroll->LstSong)
        if (row && row->indexSong == song) return row->Loading && row->Loading->activeInHierarchy();
    // A missing row is reported as a failure of its own. Returning false alone would let a check
    // that expects no ring pass without having looked at one.
    ADD_FAILURE() << "no row shows song " << song;
    return false;
}

TEST(CurrentSongRing, ASongFromTheDeviceIsInBeforeTheRowsStartAndShowsNoRing) {
    HomeFixture f;
    f.h->stepSeconds(0.5);
    ASSERT_TRUE(f.menu->audioBG->isPlaying());
    EXPECT_FALSE(RingShown(f, 0));
    EXPECT_FALSE(RingShown(f, 1));
}

TEST(CurrentSongRing, ADownloadShowsTheRingUntilItEndsWhetherOrNotTheAudioCame) {
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "audio in" : "download failed");
        // Declared before the fixture so that it is in place when the launch requests the song,
        // and so that it is destroyed after the fixture.
        HeldContent content;
        HomeFixture f([](database& db) {
            db.UsingQsm = true;
            db.dataBaseSong.data[0].Qsm_id = "q1";
        });
        f.h->stepSeconds(0.5);
        EXPECT_TRUE(RingShown(f, 0));
        content.Answer(ok);
        f.h->stepSeconds(0.5);
        EXPECT_FALSE(RingShown(f, 0));
        EXPECT_EQ(f.menu->audioBG->isPlaying(), ok);
        EXPECT_EQ(f.Popup(), ok ? "(none)" : "Internet connection error!");
    }
}

// ---- Preview loop ------------------------------------------------------------------------------

class PreviewLoop : public ::testing::Test {
protected:
    // Returns once the launch song is playing, so a test can remember that clip and recognise the
    // preview's clip by its different address.
    void Start(std::function<void(database&)> prepare) {
        f = std::make_unique<HomeFixture>(std::move(prepare));
        ASSERT_TRUE(f->RunUntil([&] { return f->menu->audioBG->isPlaying(); }, 1.0));
        // Owns the preview loop in place of a song row. The loop runs on this object and its fade
        // on the menu, so the tests can stop either one without the other.
        row = engine::GameObject::Create("Row")->AddComponent<MenuRoutines>();
    }
    void TearDown() override { f.reset(); }

    // Steps until the game clock reaches `t`.
    void StepTo(double t) {
        while (engine::Time::time < t - 1e-6) f->h->step();
    }
    float Volume() const { return f->menu->audioBG->volume; }
    float Position() const { return f->menu->audioBG->time(); }

    std::unique_ptr<HomeFixture> f;
    // Not owned here: a plain pointer to the component made in Start, valid only while the fixture
    // lives.
    MenuRoutines* row = nullptr;
};

TEST_F(PreviewLoop, ASongWithoutAPreviewPlaysElevenAndAHalfSecondsFadesAndRewindsEverySixteen) {
    Start([](database& db) { db.dataConfig.lastSongPlay = 1; });
    // Only compared with the later clip's address, never dereferenced, so it does not matter if
    // the old clip is released.
    const engine::AudioClip* before = f->menu->audioBG->clip.get();
    f->menu->previewclick(0, false);
    row->StartCoroutine(f->menu->Replaypreview(true, 0));
    ASSERT_TRUE(f->RunUntil([&] { return f->menu->audioBG->clip.get() != before; }, 1.0));
    const double t0 = engine::Time::time;  // the loop times itself from the new clip
    EXPECT_EQ(f->store->dataConfig.lastSongPlay, 0);
    EXPECT_EQ(f->menu->lastsong, 0);

    // Two rounds show that the loop repeats and that its 16 seconds do not drift, as both are
    // measured from the same t0.
    for (int loop = 0; loop < 2; ++loop) {
        const double base = t0 + 16.0 * loop;
        StepTo(base + 11.48);
        EXPECT_FLOAT_EQ(Volume(), 1.0f);
        // The fade starts at 11.5 and falls evenly to zero over 3 seconds. At 11.8 it has lost 0.3
        // / 3 = 0.1, at 13.0 half, and at 14.5 everything.
        StepTo(base + 11.8);
        EXPECT_NEAR(Volume(), 0.9f, 1e-5);
        StepTo(base + 13.0);
        EXPECT_NEAR(Volume(), 0.5f, 1e-5);
        StepTo(base + 14.5);
        EXPECT_FLOAT_EQ(Volume(), 0.0f);
        StepTo(base + 15.98);
        EXPECT_FLOAT_EQ(Volume(), 0.0f);
        // The clip keeps playing silently until the rewind, so the position is still well past the
        // start just before 16 seconds.
        EXPECT_GT(Position(), 1.0f);
        StepTo(base + 16.0);
        EXPECT_FLOAT_EQ(Volume(), 1.0f);
        EXPECT_FLOAT_EQ(Position(), 0.0f);
    }
}

TEST_F(PreviewLoop, APreviewClipFadesThreeAndAHalfSecondsBeforeItsEndTimedFromItsArrival) {
    Start([](database& db) {
        db.dataConfig.lastSongPlay = 1;
        db.dataBaseSong.data[0].linkPreview = "https://preview.invalid/first_steps.mp3";
    });
    platform::SetOffline(true);  // the download fails; the test hands the clip in itself, late
    f->menu->previewclick(0, false);
    row->StartCoroutine(f->menu->Replaypreview(true, 0));
    f->h->stepSeconds(0.5);
    EXPECT_FLOAT_EQ(Volume(), 1.0f);

    // 30000 samples at 1000 per second in one channel make a 30 second clip. The fade should start
    // at 30 - 3.5 = 26.5, reach zero at 29.5, and the rewind follows at 31.0, the same 4.5 seconds
    // after the fade's start as in the loop without a preview.
    auto clip = engine::AudioClip::FromSamples("preview", 1, 1000, std::vector<float>(30000, 0.0f));
    ASSERT_TRUE(clip);
    f->menu->audioBG->clip = clip.clip;
    f->menu->audioBG->Play();
    f->h->step();  // the loop sees the new clip in the next frame, and times itself from there
    const double t0 = engine::Time::time;
    StepTo(t0 + 26.48);
    EXPECT_FLOAT_EQ(Volume(), 1.0f);
    StepTo(t0 + 26.8);
    EXPECT_NEAR(Volume(), 0.9f, 1e-5);
    StepTo(t0 + 29.5);
    EXPECT_FLOAT_EQ(Volume(), 0.0f);
    StepTo(t0 + 31.0);
    EXPECT_FLOAT_EQ(Volume(), 1.0f);
    EXPECT_FLOAT_EQ(Position(), 0.0f);
}

TEST_F(PreviewLoop, AnotherPlayTapEndsTheLoopAndItsFadeAtFullVolume) {
    Start([](database& db) { db.dataConfig.lastSongPlay = 1; });
    const engine::AudioClip* before = f->menu->audioBG->clip.get();
    f->menu->previewclick(0, false);
    row->StartCoroutine(f->menu->Replaypreview(true, 0));
    ASSERT_TRUE(f->RunUntil([&] { return f->menu->audioBG->clip.get() != before; }, 1.0));
    const double t0 = engine::Time::time;
    StepTo(t0 + 12.4);
    ASSERT_NEAR(Volume(), 0.7f, 1e-5);

    // Any row's play button stops the rows' loops, then switches the music.
    row->StopAllCoroutines();
    // Stopping the row's routines does not stop the fade, which belongs to the menu. The switch
    // has to end it and restore full volume, or the new song would sink to silence.
    f->menu->swapMusic(1, false);
    EXPECT_FLOAT_EQ(Volume(), 1.0f);
    StepTo(t0 + 17.0);
    EXPECT_FLOAT_EQ(Volume(), 1.0f);
    // The switch came at 12.4, so by 17.0 the song is over 4 seconds in. A loop still alive would
    // have rewound it at 16.0 and left it at about 1 second.
    EXPECT_GT(Position(), 3.0f);  // never rewound
    EXPECT_EQ(f->menu->lastMusic, 1);
}

TEST_F(PreviewLoop, AScrollStopsOnlyTheFadeAndTheLoopPutsTheVolumeBackWhenItRewinds) {
    Start([](database& db) { db.dataConfig.lastSongPlay = 1; });
    const engine::AudioClip* before = f->menu->audioBG->clip.get();
    f->menu->previewclick(0, false);
    row->StartCoroutine(f->menu->Replaypreview(true, 0));
    ASSERT_TRUE(f->RunUntil([&] { return f->menu->audioBG->clip.get() != before; }, 1.0));
    const double t0 = engine::Time::time;
    StepTo(t0 + 12.4);
    f->menu->StopAllCoroutines();  // what a scroll of the song list does to the menu's routines
    // By now a running fade would have reached zero. The volume still at 0.7, its value at 12.4,
    // shows that the fade was cut off halfway.
    StepTo(t0 + 15.0);
    EXPECT_NEAR(Volume(), 0.7f, 1e-5);
    StepTo(t0 + 16.0);
    // The row's loop survived the menu's stop and sets the volume itself when it rewinds. Without
    // that, the song would stay at 0.7 from here on.
    EXPECT_FLOAT_EQ(Volume(), 1.0f);
    EXPECT_FLOAT_EQ(Position(), 0.0f);
}

}  // namespace
