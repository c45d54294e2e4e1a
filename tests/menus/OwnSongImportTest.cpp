// The own-song import on the home screen: the panel's free and paid states, the storage
// permission, the file browser's search and tap rules, and whole imports of generated MP3s
// (beat analysis, beat file, the new row, the song opening).
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/DoOnMainThread.h"
#include "engine/Files.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "menus/SongItem.h"
#include "platform/device/Storage.h"
#include "songs/BeatFile.h"
#include "songs/FileBrowser.h"
#include "songs/FileBrowserItem.h"
#include "songs/ImportSong.h"
#include "songs/LoadGameplay.h"
#include "songs/RecycledListView.h"
#include "songs/RhythmAnalyzer.h"
#include "tests/menus/HomeFixture.h"

namespace {

namespace fs = std::filesystem;
using gatebeat::test::TempDir;
using home_test::HomeFixture;
using platform::StoragePermission;
using platform::ads::RewardedOutcome;

const std::string kPanel = "Vornell/Home/ImportPanel";
const std::string kEntry = "Vornell/Home/ImportButton";
const std::string kBrowser = "Vornell/FileBrowser";
const std::string kFolderList = "Vornell/FileBrowser/Window/Body/Folder/List";
const std::string kFoundList = "Vornell/FileBrowser/Window/Body/Files/List";
const std::string kPermission = "Vornell/Home/Panels/PanelPermission";

std::string FixtureBytes(const std::string& relative) {
    const engine::FileRead read = engine::Files::ReadFile(std::string(GATEBEAT_FIXTURES_DIR) + "/" + relative);
    EXPECT_TRUE(read) << read.error;
    return read.data;
}

// A file of `bytes` bytes; only its size matters to the search.
void SparseFile(const std::string& path, std::uintmax_t bytes) {
    fs::create_directories(fs::path(path).parent_path());
    ASSERT_TRUE(engine::Files::WriteFileAtomic(path, ""));
    fs::resize_file(path, bytes);
}

// The home screen with a music folder of its own as the only storage root.
struct ImportScene {
    TempDir music;  // before the fixture: the browser reads the roots when it first starts
    std::unique_ptr<HomeFixture> f;

    explicit ImportScene(std::function<void(database&, const std::string& music)> prepare = {},
                         std::function<void(const std::string& music)> files = {}) {
        platform::SetStorageRoots({music.path()});
        platform::ResetStoragePermission();
        if (files) files(music.path());
        const std::string folder = music.path();
        f = std::make_unique<HomeFixture>([prepare, folder](database& db) {
            if (prepare) prepare(db, folder);
        });
        f->h->registerScene(2, LoadGameplay::kPlaySceneName, [] { engine::GameObject::Create("PlayRoot"); });
    }
    ~ImportScene() {
        f.reset();
        platform::SetStorageRoots({});
        platform::ResetStoragePermission();
    }

    std::string Song(const std::string& name, const std::string& fixture) const {
        const std::string path = music.file(name);
        EXPECT_TRUE(engine::Files::WriteFileAtomic(path, FixtureBytes(fixture)));
        return path;
    }
    ImportSong* Panel() const { return f->menu->ImportControl.get(); }
    Ostrel::FileBrowser* Browser() const { return f->h->find(kBrowser)->GetComponent<Ostrel::FileBrowser>(); }
    Ostrel::RecycledListView* List(const std::string& path) const {
        return f->h->find(path)->GetComponent<Ostrel::RecycledListView>();
    }
    // The row of `list` that shows `name` ("" when none does).
    std::string RowPath(const std::string& list, const std::string& name) const {
        engine::Transform* content = f->h->find(list + "/Viewport/Content")->transform();
        // A row named for an earlier tap may show another entry by now.
        for (int i = 0; i < content->childCount(); ++i)
            if (content->GetChild(i)->gameObject()->name == "Tapped") content->GetChild(i)->gameObject()->name = "Row";
        for (int i = 0; i < content->childCount(); ++i) {
            engine::GameObject* row = content->GetChild(i)->gameObject();
            auto* item = row->GetComponent<Ostrel::FileBrowserItem>();
            if (row->activeSelf && item && item->Name == name) {
                // Rows share the name "Row"; give the one we tap a name of its own.
                row->name = "Tapped";
                return list + "/Viewport/Content/Tapped";
            }
        }
        return "";
    }
    bool DoubleTap(const std::string& row) {
        if (row.empty()) return false;
        const bool first = f->ui->Click(row);
        return f->ui->Click(row) && first;
    }
    void OpenPanel() {
        ASSERT_TRUE(f->ui->Click(kEntry));
        ASSERT_TRUE(f->Shown(kPanel));
    }
    void OpenBrowser() {
        OpenPanel();
        ASSERT_TRUE(f->ui->Click(kPanel + "/Box/Open"));
        ASSERT_TRUE(f->Shown(kBrowser));
        f->h->step();  // the browser's Start: roots, quick links, the first folder
        // Folder mode, so the current folder's files can be picked.
        ASSERT_TRUE(f->ui->Click(kBrowser + "/Window/Header/BackStorage"));
    }
    // Steps with a moment of wall-clock time per frame, so the analysis thread keeps up.
    bool RunWall(const std::function<bool()>& done, int seconds = 20) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done() && std::chrono::steady_clock::now() < until) {
            f->h->step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    bool PlayOpened() const { return engine::SceneManager::GetActiveScene().name == LoadGameplay::kPlaySceneName; }
    // Imports the file through the browser's folder view and waits for the end.
    void ImportThroughBrowser(const std::string& fileName, const std::function<void()>& whileImporting = {}) {
        OpenBrowser();
        ASSERT_TRUE(DoubleTap(RowPath(kFolderList, fileName))) << fileName;
        ASSERT_TRUE(f->Shown(kBrowser + "/PnImport"));
        EXPECT_EQ(f->Text(kBrowser + "/PnImport/Box/Name"), fileName);
        ASSERT_TRUE(f->ui->Click(kBrowser + "/PnImport/Box/Yes"));
        EXPECT_FALSE(f->Shown(kBrowser));
        EXPECT_TRUE(f->Shown("Vornell/ImportLayer/Importing"));
        if (whileImporting) whileImporting();
        ASSERT_TRUE(RunWall([&] { return PlayOpened() || f->Popup() != "(none)"; }));
    }
};

// ---- The panel -----------------------------------------------------------------------------

TEST(ImportPanel, AFreeImportIsUsedUpByAnImportAndComesBackWithAWatchedVideo) {
    ImportScene s;
    const std::string clicks = s.Song("Clicks Demo.mp3", "audio/clicks_mono_44k.mp3");
    s.OpenPanel();
    EXPECT_EQ(s.f->Text(kPanel + "/Box/State"), "Free");
    EXPECT_TRUE(s.f->Shown(kPanel + "/Box/Open"));
    EXPECT_FALSE(s.f->Shown(kPanel + "/Box/WatchAds"));
    EXPECT_TRUE(s.f->ui->Click(kPanel + "/Box/Close"));
    EXPECT_FALSE(s.f->Shown(kPanel));

    s.ImportThroughBrowser("Clicks Demo.mp3");
    ASSERT_TRUE(s.PlayOpened()) << s.f->Popup();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Data::CustomSong, -1), 1);

    // The panel now asks for a video, and says so again each time it shows.
    EXPECT_EQ(s.f->Text(kPanel + "/Box/State"), "Watch ads");
    s.Panel()->gameObject()->SetActive(false);
    s.Panel()->gameObject()->SetActive(true);
    EXPECT_EQ(s.f->Text(kPanel + "/Box/State"), "Watch ads");
    EXPECT_FALSE(s.f->Shown(kPanel + "/Box/Open"));
    EXPECT_TRUE(s.f->Shown(kPanel + "/Box/WatchAds"));
}

TEST(ImportPanel, OnlyAWatchedVideoMakesTheNextImportFree) {
    struct Case {
        const char* name;
        bool offline;
        std::optional<RewardedOutcome> outcome;
        bool free;
        const char* popup;
    };
    const std::vector<Case> cases{
        {"offline", true, std::nullopt, false, "Internet connection error!"},
        {"watched", false, RewardedOutcome::Complete, true, "(none)"},
        {"closed early", false, RewardedOutcome::ClosedEarly, false, "Reward ads fail!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImportScene s([](database&, const std::string&) { engine::PlayerPrefs::SetInt(Data::CustomSong, 1); });
        std::vector<platform::ads::RewardedShow> shows;
        if (c.outcome) shows.push_back({*c.outcome, 0.1, 0.5});
        s.f->EnableAds(shows);
        s.OpenPanel();
        EXPECT_EQ(s.f->Text(kPanel + "/Box/State"), "Watch ads");
        platform::SetOffline(c.offline);
        EXPECT_TRUE(s.f->ui->Click(kPanel + "/Box/WatchAds"));
        if (!c.offline) {
            EXPECT_EQ(s.f->store->SourceRewardads, "home");
            EXPECT_EQ(s.f->store->TypeReward, "unlocksong");
        }
        s.f->h->stepSeconds(2.0);
        EXPECT_EQ(s.f->Popup(), c.popup);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(Data::CustomSong, -1), c.free ? 0 : 1);
        EXPECT_EQ(s.f->Text(kPanel + "/Box/State"), c.free ? "Free" : "Watch ads");
        EXPECT_EQ(s.f->Shown(kPanel + "/Box/Open"), c.free);
    }
}

TEST(ImportPanel, TheBrowserOpensOnlyOnceThePermissionIsGranted) {
    struct Case {
        const char* name;
        StoragePermission now;
        StoragePermission answer;
        bool opens;
    };
    const Case cases[] = {
        {"to be asked, granted", StoragePermission::ShouldAsk, StoragePermission::Granted, true},
        {"to be asked, refused", StoragePermission::ShouldAsk, StoragePermission::Denied, false},
        {"refused before, granted now", StoragePermission::Denied, StoragePermission::Granted, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImportScene s;
        platform::SetStoragePermission(c.now, c.answer);
        s.OpenPanel();
        EXPECT_TRUE(s.f->ui->Click(kPanel + "/Box/Open"));
        EXPECT_FALSE(s.f->Shown(kBrowser));
        ASSERT_TRUE(s.f->Shown(kPermission));
        EXPECT_TRUE(s.f->ui->Click(kPermission + "/Box/Allow"));
        EXPECT_EQ(s.f->Shown(kBrowser), c.opens);
        EXPECT_EQ(s.f->Shown(kPermission), !c.opens);
    }
}

// ---- The search ----------------------------------------------------------------------------

TEST(FileBrowserSearch, ListsTheBigMp3sOnItsOwnThreadAndHidesTheIndicatorAtTheEnd) {
    constexpr std::uintmax_t kBig = 2'000'001;
    ImportScene s({}, [](const std::string& music) {
        SparseFile(music + "/Album/one.mp3", kBig);
        SparseFile(music + "/two.MP3", kBig);
        SparseFile(music + "/exact.mp3", 2'000'000);
        SparseFile(music + "/short.mp3", 100);
        SparseFile(music + "/Android/media/three.mp3", kBig);
        SparseFile(music + "/Locked/four.mp3", kBig);
        fs::permissions(music + "/Locked", fs::perms::none);
        fs::create_directory_symlink(music, music + "/Album/loop");
    });
    s.OpenPanel();
    ASSERT_TRUE(s.f->ui->Click(kPanel + "/Box/Open"));
    Ostrel::FileBrowser* browser = s.Browser();
    s.f->h->step();
    EXPECT_FALSE(browser->Is_threadrunning);  // the search starts a second after the first showing
    EXPECT_EQ(browser->listPath, (std::vector<std::string>{s.music.path()}));
    ASSERT_TRUE(s.RunWall([&] { return browser->Is_threadrunning || !browser->LstSong.empty(); }, 5));
    ASSERT_TRUE(s.RunWall([&] { return !browser->Is_threadrunning; }, 10));
    fs::permissions(s.music.file("Locked"), fs::perms::owner_all);

    std::vector<std::string> expected{s.music.file("two.MP3"), s.music.file("Album/one.mp3")};
    if (::geteuid() == 0) expected.push_back(s.music.file("Locked/four.mp3"));  // nothing is locked to the superuser
    EXPECT_EQ(browser->LstSong, expected);
    EXPECT_FALSE(s.f->Shown(kBrowser + "/Window/Body/Files/Loading"));
    EXPECT_FALSE(s.f->Shown(kBrowser + "/Window/Body/Files/Empty"));
    EXPECT_TRUE(s.f->Shown(kBrowser + "/Window/Body/Files"));

    // The list catches up within a second and shows file names; the status line says what the
    // search left out for the size bound.
    s.f->h->stepSeconds(1.1);
    EXPECT_EQ(s.List(kFoundList)->totalCount(), static_cast<int>(expected.size()));
    EXPECT_FALSE(s.RowPath(kFoundList, "one.mp3").empty());
    EXPECT_EQ(s.f->Text(kBrowser + "/Window/Body/Files/Status"),
              Ostrel::FileBrowser::SearchStatusText(false, 0, static_cast<int>(expected.size()), 2));
}

TEST(FileBrowserSearch, TheStatusLineCountsWhileItSearchesAndSaysWhatItLeftOut) {
    const struct {
        bool running;
        int folders, found, small;
        const char* text;
    } cases[] = {
        {true, 0, 0, 0, "Searching: 0 folders looked at, 0 songs found"},
        {true, 1, 1, 5, "Searching: 1 folder looked at, 1 song found"},
        {false, 40, 2, 0, "2 songs found"},
        {false, 40, 0, 1, "0 songs found; 1 MP3 file of 2 MB or less left out"},
        {false, 40, 3, 12, "3 songs found; 12 MP3 files of 2 MB or less left out"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ostrel::FileBrowser::SearchStatusText(c.running, c.folders, c.found, c.small), c.text) << c.text;
}

TEST(FileBrowserSearch, NothingFoundShowsTheEmptyNotice) {
    ImportScene s({}, [](const std::string& music) { SparseFile(music + "/small.mp3", 10); });
    s.OpenPanel();
    ASSERT_TRUE(s.f->ui->Click(kPanel + "/Box/Open"));
    Ostrel::FileBrowser* browser = s.Browser();
    s.f->h->stepSeconds(1.1);
    ASSERT_TRUE(s.RunWall([&] { return !browser->Is_threadrunning; }, 10));
    s.f->h->step();
    EXPECT_TRUE(browser->LstSong.empty());
    EXPECT_TRUE(s.f->Shown(kBrowser + "/Window/Body/Files/Empty"));
    EXPECT_FALSE(s.f->Shown(kBrowser + "/Window/Body/Files/Loading"));
}

TEST(FileBrowserSearch, TheListFillsAgainEachTimeTheBrowserShowsAndAStoppedSearchEndsCleanly) {
    ImportScene s({}, [](const std::string& music) { SparseFile(music + "/a.mp3", 2'000'001); });
    s.OpenPanel();
    ASSERT_TRUE(s.f->ui->Click(kPanel + "/Box/Open"));
    Ostrel::FileBrowser* browser = s.Browser();
    s.f->h->step();
    // Closed before the search starts: it starts all the same, but nothing shows the list...
    ASSERT_TRUE(s.f->ui->Click(kBrowser + "/Window/Header/Close"));
    s.f->h->stepSeconds(1.1);
    ASSERT_TRUE(s.RunWall([&] { return !browser->Is_threadrunning; }, 10));
    s.f->h->stepSeconds(1.5);
    EXPECT_EQ(browser->LstSong.size(), 1u);
    EXPECT_EQ(s.List(kFoundList)->totalCount(), 0);
    // ...until it shows again.
    ASSERT_TRUE(s.f->ui->Click(kPanel + "/Box/Open"));
    s.f->h->stepSeconds(1.1);
    EXPECT_EQ(s.List(kFoundList)->totalCount(), 1);

    // A stop may come at any time; the search is joined and a second stop does nothing.
    browser->StopSearch();
    browser->StopSearch();
    EXPECT_FALSE(browser->Is_threadrunning);
}

TEST(FileBrowserSearch, TheHomeScreenGoingAwayMidSearchStopsAndJoinsTheThread) {
    ImportScene s({}, [](const std::string& music) {
        for (int i = 0; i < 1500; ++i) fs::create_directories(music + "/d" + std::to_string(i) + "/e");
        SparseFile(music + "/d1499/e/late.mp3", 2'000'001);
    });
    s.OpenPanel();
    ASSERT_TRUE(s.f->ui->Click(kPanel + "/Box/Open"));
    Ostrel::FileBrowser* browser = s.Browser();
    for (int i = 0; i < 100 && !browser->Is_threadrunning; ++i) s.f->h->step();
    ASSERT_TRUE(browser->Is_threadrunning);  // the frame the search started in
    s.f.reset();  // destroys the browser: its search is told to stop and joined
    // Whatever it queued before it stopped finds no browser and does nothing.
    Melvaran::Utils::DoOnMainThread::ClearTasks();
}

// ---- Browsing and tapping ------------------------------------------------------------------

TEST(FileBrowserTaps, ATapSelectsAndOnlyASecondTapWithinHalfASecondOpens) {
    ImportScene s;
    s.Song("a.mp3", "audio/clicks_mono_44k.mp3");
    fs::create_directories(s.music.file("Sub"));
    s.Song("Sub/b.mp3", "audio/clicks_mono_44k.mp3");
    s.OpenBrowser();
    Ostrel::FileBrowser* browser = s.Browser();
    EXPECT_EQ(browser->CurrentPath, s.music.path());
    ASSERT_EQ(browser->Entries().size(), 2u);  // the folder first, then the file
    EXPECT_TRUE(browser->Entries()[0].isFolder);

    const std::string row = s.RowPath(kFolderList, "a.mp3");
    ASSERT_TRUE(s.f->ui->Click(row));
    EXPECT_TRUE(s.f->Shown(row + "/Highlight"));
    s.f->h->stepSeconds(0.6);
    ASSERT_TRUE(s.f->ui->Click(row));  // too late: selects again
    EXPECT_FALSE(s.f->Shown(kBrowser + "/PnImport"));
    ASSERT_TRUE(s.f->ui->Click(row));
    EXPECT_TRUE(s.f->Shown(kBrowser + "/PnImport"));
    EXPECT_TRUE(s.f->ui->Click(kBrowser + "/PnImport/Box/No"));
    EXPECT_FALSE(s.f->Shown(kBrowser + "/PnImport"));

    // The Import button opens the highlighted file as a second tap does; with a folder
    // highlighted it cannot be pressed.
    const std::string importButton = kBrowser + "/Window/Footer/Import";
    s.f->h->stepSeconds(0.6);
    browser->ShowFolder(true);  // the search's list has come up over the folder by now
    ASSERT_TRUE(s.f->ui->Click(s.RowPath(kFolderList, "a.mp3")));
    s.f->h->step();
    ASSERT_TRUE(s.f->ui->Click(importButton));
    EXPECT_TRUE(s.f->Shown(kBrowser + "/PnImport"));
    EXPECT_EQ(browser->ChosenPath(), s.music.file("a.mp3"));
    EXPECT_TRUE(s.f->ui->Click(kBrowser + "/PnImport/Box/No"));
    ASSERT_TRUE(s.f->ui->Click(s.RowPath(kFolderList, "Sub")));
    s.f->h->step();
    EXPECT_FALSE(s.f->ui->IsInteractable(importButton));
    EXPECT_FALSE(s.f->ui->Click(importButton));
    EXPECT_FALSE(s.f->Shown(kBrowser + "/PnImport"));
    s.f->h->stepSeconds(0.6);

    // A folder opens the same way; up and back return.
    ASSERT_TRUE(s.DoubleTap(s.RowPath(kFolderList, "Sub")));
    EXPECT_EQ(browser->CurrentPath, s.music.file("Sub"));
    EXPECT_FALSE(s.RowPath(kFolderList, "b.mp3").empty());
    ASSERT_TRUE(s.f->ui->Click(kBrowser + "/Window/Nav/Back"));
    EXPECT_EQ(browser->CurrentPath, s.music.path());
    ASSERT_TRUE(s.f->ui->Click(kBrowser + "/Window/Nav/Forward"));
    EXPECT_EQ(browser->CurrentPath, s.music.file("Sub"));
    ASSERT_TRUE(s.f->ui->Click(kBrowser + "/Window/Nav/Up"));
    EXPECT_EQ(browser->CurrentPath, s.music.path());

    // "All files" lists what the sound filter hides.
    s.Song("notes.txt", "audio/junk.mp3");
    browser->RefreshFiles();
    EXPECT_TRUE(s.RowPath(kFolderList, "notes.txt").empty());
    ASSERT_TRUE(s.f->ui->Click(kBrowser + "/Window/Tools/Filter"));
    EXPECT_EQ(s.f->Text(kBrowser + "/Window/Tools/Filter"), "All files");
    EXPECT_FALSE(s.RowPath(kFolderList, "notes.txt").empty());
}

TEST(FileBrowserTaps, AFileAlreadyImportedShowsTheNoticeAndImportsNothing) {
    ImportScene s([](database& db, const std::string& music) {
        db.MyDataCustom.dataMySong.emplace_back(0, 0, "a", music + "/a.mp3", 0, 0, 0, false, 100);
        db.DicMySong[music + "/a.mp3"] = 0;
    });
    s.Song("a.mp3", "audio/clicks_mono_44k.mp3");
    s.OpenBrowser();
    ASSERT_TRUE(s.DoubleTap(s.RowPath(kFolderList, "a.mp3")));
    EXPECT_TRUE(s.f->Shown(kBrowser + "/PnNoti"));
    EXPECT_FALSE(s.f->Shown(kBrowser + "/PnImport"));
    EXPECT_TRUE(s.f->ui->Click(kBrowser + "/PnNoti/Box/Ok"));
    EXPECT_FALSE(s.f->Shown(kBrowser + "/PnNoti"));
    EXPECT_EQ(s.f->store->MyDataCustom.dataMySong.size(), 1u);
}

// ---- Whole imports -------------------------------------------------------------------------

TEST(OwnSongImport, AClickTrackBecomesASongWithGatesOnItsClicks) {
    ImportScene s([](database& db, const std::string&) { db.dataConfig.lastSongPlay = 1; });
    const std::string path = s.Song("Clicks Demo.mp3", "audio/clicks_mono_44k.mp3");
    s.ImportThroughBrowser("Clicks Demo.mp3", [&] {
        // The overlay takes the presses meant for the home screen, and a scroll of the list
        // (which stops the home controller's routines) does not stop the import.
        // The import panel closed when the import began: only the overlay is left over the CD,
        // and the panel does not wait on the home screen for the player's return.
        EXPECT_FALSE(s.f->Shown(kPanel));
        EXPECT_FALSE(s.f->ui->Click("Vornell/Home/CD"));
        s.f->menu->StopAllCoroutines();
    });
    ASSERT_TRUE(s.PlayOpened()) << s.f->Popup();

    // The beat file holds the clicks (0.5, 1, 1.5, 2, 2.5 s), all past half a second.
    const engine::FileRead beat = engine::Files::ReadFile(s.f->data.file("Clicks Demo.txt"));
    ASSERT_TRUE(beat) << beat.error;
    const BeatFile::ParseResult times = BeatFile::Parse(beat.data);
    ASSERT_EQ(times.times.size(), 5u);
    const float clicks[] = {0.5f, 1.0f, 1.5f, 2.0f, 2.5f};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(times.times[i], clicks[i], 0.05f) << i;
    for (float t : times.times) EXPECT_GT(t, 0.5f);
    EXPECT_EQ(beat.data.find(','), std::string::npos);
    EXPECT_EQ(s.f->menu->_queDataSong, times.times);  // play got the file's notes

    // The record, the path index and the current song.
    ASSERT_EQ(s.f->store->MyDataCustom.dataMySong.size(), 1u);
    const BaseMySong& song = s.f->store->MyDataCustom.dataMySong[0];
    EXPECT_EQ(song.id, 0);
    EXPECT_EQ(song.Name_Song, "Clicks Demo");
    EXPECT_EQ(song.Link_mp3, path);
    EXPECT_EQ(song.Bpm, 2);  // 5 onsets over 2.5 s
    EXPECT_EQ(song.MyStar, 0);
    EXPECT_FALSE(song.IsLike);
    EXPECT_EQ(s.f->store->DicMySong.at(path), 0);
    EXPECT_TRUE(s.f->store->dataConfig.IsSelectMySong);
    EXPECT_EQ(s.f->store->dataConfig.lastSongPlay, 0);
    EXPECT_EQ(s.f->menu->lastsong, 0);
    EXPECT_FALSE(s.f->menu->_enlessmode);
    EXPECT_FALSE(s.f->Shown("Vornell/ImportLayer/Importing"));
    EXPECT_FALSE(s.f->menu->analyzer->gameObject()->activeSelf);

    // Its row stands first among the own songs.
    engine::Transform* own = s.f->menu->SongCustomtranf.get();
    ASSERT_EQ(own->childCount(), 1);
    auto* row = own->GetChild(0)->gameObject()->GetComponent<SongItem>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->id, 0);
    EXPECT_EQ(s.f->Text("Vornell/Home/SongName"), "Clicks Demo");
    const auto* start = s.f->Last(Data::song_start);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->Text("level"), "1a");
}

TEST(OwnSongImport, ANameAlreadyInUseGetsANumberAndABeatFileOfItsOwn) {
    ImportScene s([](database& db, const std::string& music) {
        db.MyDataCustom.dataMySong.emplace_back(0, 2, "Clicks Demo", music + "/old/Clicks Demo.mp3", 0, 0, 0, false, 100);
        db.DicMySong[music + "/old/Clicks Demo.mp3"] = 0;
    });
    ASSERT_TRUE(engine::Files::WriteFileAtomic(s.f->data.file("Clicks Demo.txt"), "7.5"));
    s.Song("Clicks Demo.mp3", "audio/clicks_mono_44k.mp3");
    s.ImportThroughBrowser("Clicks Demo.mp3");
    ASSERT_TRUE(s.PlayOpened()) << s.f->Popup();

    ASSERT_EQ(s.f->store->MyDataCustom.dataMySong.size(), 2u);
    EXPECT_EQ(s.f->store->MyDataCustom.dataMySong[1].Name_Song, "Clicks Demo (2)");
    EXPECT_EQ(s.f->store->MyDataCustom.dataMySong[1].id, 1);
    EXPECT_EQ(engine::Files::ReadFile(s.f->data.file("Clicks Demo.txt")).data, "7.5");  // untouched
    EXPECT_EQ(BeatFile::Parse(engine::Files::ReadFile(s.f->data.file("Clicks Demo (2).txt")).data).times.size(), 5u);
    // The older row is now second.
    engine::Transform* own = s.f->menu->SongCustomtranf.get();
    ASSERT_EQ(own->childCount(), 2);
    EXPECT_EQ(own->GetChild(0)->gameObject()->GetComponent<SongItem>()->id, 1);
    EXPECT_EQ(own->GetChild(1)->gameObject()->GetComponent<SongItem>()->id, 0);
}

TEST(OwnSongImport, AFileWithoutBytesSoundOrBeatsFailsAndLeavesTheImportFree) {
    struct Case {
        const char* file;
        const char* fixture;
    };
    const Case cases[] = {
        {"empty.mp3", "audio/empty.mp3"},       // no bytes
        {"junk.mp3", "audio/junk.mp3"},         // does not decode
        {"tone.mp3", "songs/tone_5s.mp3"},      // a steady tone: no onset past 0.5 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ImportScene s;
        s.Song(c.file, c.fixture);
        s.ImportThroughBrowser(c.file);
        EXPECT_FALSE(s.PlayOpened());
        EXPECT_EQ(s.f->Popup(), "Import song fail!");
        EXPECT_FALSE(s.f->Shown("Vornell/ImportLayer/Importing"));
        EXPECT_FALSE(s.f->menu->analyzer->gameObject()->activeSelf);
        EXPECT_TRUE(s.f->store->MyDataCustom.dataMySong.empty());
        EXPECT_TRUE(s.f->store->DicMySong.empty());
        EXPECT_EQ(engine::PlayerPrefs::GetInt(Data::CustomSong, -1), 0);
        EXPECT_FALSE(s.f->menu->IsImporting());
    }
}

}  // namespace
