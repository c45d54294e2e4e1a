// The player data store: creation and first-run values, the merge of saved progress with the
// catalog, the save rules, levels and session milestones, own songs, stars and scores.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/Data.h"
#include "data/DefinitionAssets.h"
#include "data/SFXControl.h"
#include "data/database.h"
#include "engine/Debug.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/JsonRecord.h"
#include "engine/PlayerPrefs.h"
#include "platform/device/DeviceInfo.h"
#include "tests/support/Harness.h"
#include "tests/support/TempDir.h"

using engine::PlayerPrefs;
using gatebeat::test::Harness;
using gatebeat::test::TempDataDir;
using Gift = Data::StateGiftSong;

namespace {

// Builds a catalog entry. The theme follows from the id, so tests can recompute it: id 10 gives 1,
// id 11 gives 2, id 12 gives 0. Without a name the song is called "Song" plus its id.
BaseSong Song(int id, int sortBy, std::string unlock = "", std::string name = {}) {
    BaseSong song;
    song.id = id;
    song.Sort_By = sortBy;
    song.Type_Unlock = std::move(unlock);
    song.Name_Song = name.empty() ? "Song " + std::to_string(id) : std::move(name);
    song.Theme = id % 3;
    return song;
}

// A saved progress entry whose score tells which song it belongs to.
DataSongBase Progress(int id, int star, bool unlock = true, Gift gift = Gift::Unlock) {
    DataSongBase entry;
    entry.id = id;
    entry.sortBy = id;
    entry.nameSong = "Song " + std::to_string(id);
    entry.star = star;
    // The two scores use different bases, so entry 3 carries 1003 and 2003 and a mix-up of songs
    // or of score fields shows in the value.
    entry.score = 1000 + id;
    entry.normalsscore = 2000 + id;
    entry.unlock = unlock;
    entry.GiftState = gift;
    return entry;
}

// Runs the real store inside a Harness on top of PlayerPrefs. Replacing the harness ends one run
// while the prefs stay, so a second Launch in a test behaves like the player's next session.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        // The callback captures this fixture, so TearDown has to clear it before the fixture is
        // destroyed. Log types other than errors and warnings are dropped.
        engine::Debug::SetCallback([this](const std::string& m, const std::string&, engine::LogType t) {
            if (t == engine::LogType::Error) errors.push_back(m);
            if (t == engine::LogType::Warning) warnings.push_back(m);
        });
        // What the store logs through its links to the services, recorded in place of them.
        links = database::Services();
        // Both replacements append to one list, so a test can check the order of milestones and
        // cloud events together.
        database::Services().attributionMilestone = [this](const char* name, int value) {
            events.push_back({name, value});
        };
        database::Services().cloudEvent = [this](const char* name) { events.push_back({name, std::nullopt}); };
    }
    void TearDown() override {
        // The store goes first, while the recording links and the log callback still work; the
        // original links and log settings come back afterwards.
        harness.reset();
        database::Services() = links;
        engine::Debug::ClearCallback();
        engine::Debug::SetEcho(true);
    }

    // A new process: a fresh engine with the store created (Awake has run, Start has not).
    database* Launch() {
        // The old engine must be gone before the new one is built. Assignment alone would
        // construct the new Harness first and release the old one after, leaving two alive at
        // once.
        harness.reset();
        harness = std::make_unique<Harness>([] { engine::GameObject::Create("database")->AddComponent<database>(); });
        return database::Instance;
    }

    // Launches and merges `catalog` with whatever is saved.
    database* LaunchWith(std::vector<BaseSong> catalog) {
        database* store = Launch();
        // The catalog has to be in place before runData, which merges it with the saved progress.
        store->dataBaseSong.data = std::move(catalog);
        store->runData();
        return store;
    }

    // Writes the same key the store loads at launch, so a test can prepare a save before the store
    // exists.
    static void SaveState(const DataConfig& config) { PlayerPrefs::SetString("dataconfig", engine::ToJson(config)); }
    // Text that can't be parsed yields a default DataConfig, so a failed save shows up as an empty
    // song list in the checks.
    static DataConfig SavedState() {
        auto parsed = engine::FromJson<DataConfig>(PlayerPrefs::GetString("dataconfig"));
        return parsed.value_or(DataConfig{});
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const StoreEvent& e : events) out.push_back(e.name);
        return out;
    }

    TempDataDir dir;  // first: outlives everything below
    std::unique_ptr<Harness> harness;
    // An attribution milestone (with its value) or a cloud event (without one).
    struct StoreEvent {
        std::string name;
        std::optional<int> value;
    };
    std::vector<StoreEvent> events;
    // The links as they were before SetUp replaced them. Services() hands out shared state, so
    // leaving the recorders in place would keep pointers to a dead fixture.
    database::ServiceLinks links;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

// ---- Creation ----------------------------------------------------------------------------------

TEST_F(DatabaseTest, FirstRunWritesItsValuesOnceAndLogsTheFirstMilestones) {
    // Nothing is saved yet, so the values below come from the store's own first-run setup.
    database* store = Launch();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(PlayerPrefs::GetString(Data::levellist), "0");
    EXPECT_EQ(PlayerPrefs::GetInt(Data::StyleGame), 2);
    EXPECT_EQ(PlayerPrefs::GetString(Data::ComboRewardConfig), "1: 10-20-30-50-100 : 1-3-5-10-20");
    EXPECT_EQ(store->level, (std::vector<std::string>{"0"}));
    EXPECT_EQ(store->ComboRewardConfigtxt, "1: 10-20-30-50-100 : 1-3-5-10-20");
    EXPECT_EQ(store->FeverModeConfigtxt, "");
    EXPECT_EQ(store->CountPlay, 0);

    // The order counts as well: the session milestone comes before the level one.
    ASSERT_EQ(Names(), (std::vector<std::string>{"session_start_1", "lv_up_1"}));
    for (const StoreEvent& e : events) EXPECT_EQ(e.value, std::optional<int>(1)) << e.name;  // milestones of 1

    // The next run keeps what the player (or remote configuration) changed since.
    PlayerPrefs::SetString(Data::ComboRewardConfig, "changed");
    PlayerPrefs::SetString(Data::FeverModeConfig, "fever");
    PlayerPrefs::SetInt(Data::KeyCountPlay, 12);
    // Drops the first run's events, so an empty list after the relaunch speaks for the second run
    // alone.
    events.clear();
    store = Launch();
    EXPECT_TRUE(events.empty());
    // The session counter goes up with each launch, and 2 is not a milestone, which is why no
    // event was logged.
    EXPECT_EQ(PlayerPrefs::GetInt(Data::SessionLog), 2);
    EXPECT_EQ(store->ComboRewardConfigtxt, "changed");
    EXPECT_EQ(store->FeverModeConfigtxt, "fever");
    EXPECT_EQ(store->CountPlay, 12);
}

TEST_F(DatabaseTest, SessionMilestonesAtOneFiveAndTen) {
    // The prefs are kept between the passes, so each Launch continues the count: pass 5 is the
    // fifth session of one install.
    for (int session = 1; session <= 11; ++session) {
        events.clear();
        Launch();
        const bool milestone = session == 1 || session == 5 || session == 10;
        const std::string name = "session_start_" + std::to_string(session);
        const auto names = Names();
        EXPECT_EQ(std::count(names.begin(), names.end(), name), milestone ? 1 : 0) << session;
        // Session 1 also logs lv_up_1, so the total number of events is compared from session 2
        // on.
        if (session > 1) {
            EXPECT_EQ(names.size(), milestone ? 1u : 0u) << session;
        }
    }
    EXPECT_EQ(PlayerPrefs::GetInt(Data::SessionLog), 11);
}

TEST_F(DatabaseTest, StartReadsTheAdSwitchAndTheStoredCatalogSource) {
    database* store = Launch();
    // Launch stops after Awake; this step runs Start, which reads the settings, and the first
    // frame.
    harness->step();
    // "EnableBehaviourads" absent; the start-of-game countdown has taken its first frame.
    EXPECT_NEAR(store->timestartads, -1.0f, 0.05f);

    PlayerPrefs::SetInt(Data::EnableBehaviourads, 1);
    PlayerPrefs::SetString("QsmConfig", R"({"EnableQsm":true,"Link":"https://example.invalid/c.csv"})");
    store = Launch();
    harness->step();
    // The switch set to 1 starts the countdown at 20 instead of -1. The tolerance leaves room for
    // the time the first frame takes off.
    EXPECT_NEAR(store->timestartads, 20.0f, 0.05f);
    EXPECT_TRUE(store->Qsmremote.EnableQsm);
    EXPECT_EQ(store->Qsmremote.Link, "https://example.invalid/c.csv");

    // A stored source that can't be parsed must fall back to the defaults and leave a warning, not
    // keep values from the run before.
    PlayerPrefs::SetString("QsmConfig", "{broken");
    store = Launch();
    harness->step();
    EXPECT_FALSE(store->Qsmremote.EnableQsm);
    EXPECT_EQ(store->Qsmremote.Link, QsmRemote::DefaultLink);
    EXPECT_FALSE(warnings.empty());
}

// ---- The merge ---------------------------------------------------------------------------------

TEST_F(DatabaseTest, FirstRunBuildsOneEntryPerSongAndPerAsset) {
    // Sort keys as a catalog with gaps would give them; the first run makes them consecutive.
    database* store = LaunchWith({Song(10, 4), Song(11, 9, Data::LockByads), Song(12, 12, Data::LockByGem)});
    // A reference into the store, valid as long as this launch's harness lives.
    const auto& progress = store->dataConfig.dataSong;
    ASSERT_EQ(progress.size(), 3u);
    const bool unlocked[] = {true, false, false};
    const Gift gifts[] = {Gift::Unlock, Gift::Lock, Gift::Lock};
    for (int i = 0; i < 3; ++i) {
        // Keys 4, 9 and 12 become 0, 1 and 2, so a song's sort key equals its index in both lists.
        EXPECT_EQ(store->dataBaseSong.data[i].Sort_By, i);
        EXPECT_EQ(progress[i].id, 10 + i);
        EXPECT_EQ(progress[i].sortBy, i);
        EXPECT_EQ(progress[i].nameSong, "Song " + std::to_string(10 + i));
        EXPECT_EQ(progress[i].theme, (10 + i) % 3);
        EXPECT_EQ(progress[i].star, 0);
        EXPECT_EQ(progress[i].unlock, unlocked[i]) << i;
        // The gift state starts in step with the lock: Unlock for the free song, Lock for the two
        // that cost an ad or gems.
        EXPECT_EQ(progress[i].GiftState, gifts[i]) << i;
    }
    // A player without a save starts with 10 diamonds.
    EXPECT_EQ(store->dataConfig.diamond, 10);

    const auto& balls = DefinitionAssets::Balls();
    ASSERT_EQ(store->dataConfig.dataNV.size(), balls.size());
    for (std::size_t k = 0; k < balls.size(); ++k) {
        EXPECT_EQ(store->dataConfig.dataNV[k].charIndex, balls[k].charIndex);
        EXPECT_EQ(store->dataConfig.dataNV[k].nameCharacter, balls[k].nameCharacter);
        // Lock type 0 means owned from the start; other balls begin locked.
        EXPECT_EQ(store->dataConfig.dataNV[k].Unlock, balls[k].lockType == 0) << k;
    }
    EXPECT_EQ(store->dataConfig.dataTrail.size(), DefinitionAssets::Trails().size());
    ASSERT_EQ(store->dataConfig.dataTheme.size(), DefinitionAssets::Themes().size());
    EXPECT_TRUE(store->dataConfig.dataTheme[2].IsUnlock);
    EXPECT_EQ(store->dataConfig.dataTheme[2].nametheme, DefinitionAssets::Themes()[2].nameTheme);
}

TEST_F(DatabaseTest, AGrownCatalogAppendsNewSongsAndKeepsProgress) {
    DataConfig saved;
    // Two saved songs meet a catalog of four: ids 0 and 1 must keep their entries, while 2 and 3
    // get fresh ones. The two gift states differ from what a fresh entry gets, so a rebuilt entry
    // would be noticed.
    saved.dataSong = {Progress(0, 3, true, Gift::OpenedGift), Progress(1, 2, true, Gift::OpenGift)};
    saved.dataSong[1].like = true;
    saved.dataSong[1].rank = 87;
    saved.lastSongPlay = 1;
    saved.diamond = 345;
    SaveState(saved);

    database* store = LaunchWith({Song(0, 0), Song(1, 1, Data::LockByGem), Song(2, 2), Song(3, 3, Data::LockByads)});
    const auto& progress = store->dataConfig.dataSong;
    ASSERT_EQ(progress.size(), 4u);
    EXPECT_EQ(progress[0].star, 3);
    EXPECT_EQ(progress[0].GiftState, Gift::OpenedGift);
    EXPECT_EQ(progress[1].star, 2);
    // Song 1 carries 1000 + 1 from the save, which shows that its entry was kept and not created
    // anew.
    EXPECT_EQ(progress[1].score, 1001);
    EXPECT_TRUE(progress[1].like);
    EXPECT_EQ(progress[1].rank, 87);
    EXPECT_TRUE(progress[1].unlock);  // no longer free, but an unlocked song stays unlocked
    EXPECT_EQ(progress[1].GiftState, Gift::OpenGift);
    EXPECT_TRUE(progress[2].unlock);
    EXPECT_EQ(progress[2].GiftState, Gift::Unlock);
    // New songs take their lock from the catalog: song 3 is sold for ads and starts locked, song 2
    // is free and starts open.
    EXPECT_FALSE(progress[3].unlock);
    EXPECT_EQ(progress[3].GiftState, Gift::Lock);
    EXPECT_EQ(store->dataConfig.lastSongPlay, 1);
    EXPECT_EQ(store->dataConfig.diamond, 345);
}

TEST_F(DatabaseTest, RemovedAndReorderedSongsKeepTheirOwnProgress) {
    DataConfig saved;
    // Song 2 is saved as locked on purpose, to see it open once the catalog makes it free.
    saved.dataSong = {Progress(0, 1), Progress(1, 2), Progress(2, 3, false, Gift::Lock), Progress(3, 0)};
    saved.lastSongPlay = 2;  // song id 2
    SaveState(saved);

    // Song 1 left the catalog; the others now come in the order 3, 0, 2, and song 2 became free.
    database* store = LaunchWith({Song(0, 1), Song(2, 2), Song(3, 0)});
    const auto& catalog = store->dataBaseSong.data;
    const auto& progress = store->dataConfig.dataSong;
    ASSERT_EQ(catalog.size(), 3u);
    ASSERT_EQ(progress.size(), 4u);
    // Ascending sort keys: song 3 has key 0, song 0 key 1 and song 2 key 2.
    const int expectedIds[] = {3, 0, 2};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(catalog[i].id, expectedIds[i]);
        // Catalog and progress run in parallel: index i must name the same song in both, because
        // the current song is stored as a plain index.
        EXPECT_EQ(progress[i].id, expectedIds[i]);
        EXPECT_EQ(progress[i].score, 1000 + expectedIds[i]);
        EXPECT_EQ(progress[i].sortBy, catalog[i].Sort_By);
    }
    EXPECT_EQ(progress[2].star, 3);
    EXPECT_TRUE(progress[2].unlock);  // became free
    // The removed song's progress waits behind the catalog's block.
    EXPECT_EQ(progress[3].id, 1);
    EXPECT_EQ(progress[3].star, 2);
    // The selection follows the song, not the number. Song 2 was at index 2 before and lands at
    // index 2 again, so the value happens to stay the same.
    EXPECT_EQ(store->dataConfig.lastSongPlay, 2);

    // When it comes back, its stars are there again.
    harness->backend().QueuePause(true);
    // The step delivers the queued pause, which saves the merged list; the next launch then starts
    // from the reordered entries with song 1 at the end.
    harness->step();
    store = LaunchWith({Song(0, 0), Song(1, 1), Song(2, 2), Song(3, 3)});
    EXPECT_EQ(store->dataConfig.dataSong.size(), 4u);
    // Song 1 moves from the tail back into the catalog's block, and the list stays at four
    // entries, so it was reused and not duplicated.
    EXPECT_EQ(store->dataConfig.dataSong[1].id, 1);
    EXPECT_EQ(store->dataConfig.dataSong[1].star, 2);
}

TEST_F(DatabaseTest, TheCurrentSongIsCarriedByIdOrFallsBackToAValidIndex) {
    // savedLast is an index into the saved song list, or into the own songs when mySong is set.
    // The expected values are read after the merge.
    struct Case {
        const char* what;
        int savedLast;
        bool mySong;
        int ownSongs;
        int expectedLast;
        bool expectedMySong;
    };
    const Case cases[] = {
        {"current song kept", 2, false, 0, 1, false},          // id 2 is now at index 1
        {"current song removed", 1, false, 0, 0, false},       // id 1 is gone
        {"index past the saved list", 9, false, 0, 0, false},
        {"negative index", -3, false, 0, 0, false},
        {"own song in range", 1, true, 2, 1, true},
        {"own song out of range", 5, true, 2, 0, true},
        {"own song but none left", 0, true, 0, 0, false},
    };
    for (const Case& c : cases) {
        // The cases share one prefs store, so each starts from an empty one.
        PlayerPrefs::DeleteAll();
        DataConfig saved;
        // The catalog below keeps ids 0 and 2. A saved index 2 therefore becomes 1, and a saved
        // index 1 has no song left and becomes 0.
        saved.dataSong = {Progress(0, 1), Progress(1, 1), Progress(2, 1)};
        saved.lastSongPlay = c.savedLast;
        saved.IsSelectMySong = c.mySong;
        SaveState(saved);
        DataMySong own;
        for (int i = 0; i < c.ownSongs; ++i)
            own.dataMySong.emplace_back(i, 0, "own", "/music/own" + std::to_string(i) + ".mp3", 0, 0, 0, false, 100);
        PlayerPrefs::SetString(Data::MySongConfig, engine::ToJson(own));

        database* store = Launch();
        // Own songs are loaded before the merge, which checks an own-song selection against their
        // number: with two songs index 5 falls back to 0, and with none the own-song mode is
        // switched off.
        store->LoadDataMySong();
        store->dataBaseSong.data = {Song(0, 0), Song(2, 1)};
        store->runData();
        EXPECT_EQ(store->dataConfig.lastSongPlay, c.expectedLast) << c.what;
        EXPECT_EQ(store->dataConfig.IsSelectMySong, c.expectedMySong) << c.what;
    }
}

TEST_F(DatabaseTest, AProgressList201LongerThanTheCatalogIsCutBack) {
    // surplus counts the saved entries beyond the two catalog songs. 200 are kept, giving 202
    // entries; from 201 on the list is cut to the catalog's 2.
    struct Case {
        int surplus;
        std::size_t expectedSize;
        int expectedLast;
    };
    // lastSongPlay is saved as 1 (song id 1, still in the catalog).
    const Case cases[] = {{201, 2, 0}, {250, 2, 0}, {200, 202, 1}};
    for (const Case& c : cases) {
        PlayerPrefs::DeleteAll();
        DataConfig saved;
        // Ids 0 and 1 come first and match the catalog; the rest belong to songs it does not have.
        // Stars cycle through 0 to 3, so song 1 has 1 star.
        for (int id = 0; id < 2 + c.surplus; ++id) saved.dataSong.push_back(Progress(id, id % 4));
        saved.lastSongPlay = 1;
        SaveState(saved);
        database* store = LaunchWith({Song(0, 0), Song(1, 1)});
        const auto& progress = store->dataConfig.dataSong;
        ASSERT_EQ(progress.size(), c.expectedSize) << c.surplus;
        EXPECT_EQ(progress[0].score, 1000);
        EXPECT_EQ(progress[1].score, 1001);
        EXPECT_EQ(progress[1].star, 1);
        // The cut also resets the selection to 0, even though song 1 is still there at index 1.
        // Without a cut the selection stays at 1.
        EXPECT_EQ(store->dataConfig.lastSongPlay, c.expectedLast) << c.surplus;
    }
}

TEST_F(DatabaseTest, AnEmptyCatalogKeepsEverySavedEntry) {
    DataConfig saved;
    saved.dataSong = {Progress(4, 3), Progress(5, 2)};
    saved.lastSongPlay = 1;
    SaveState(saved);
    // With no catalog songs, both saved entries count as removed ones and wait in the list. No
    // song can be current, so the selection falls back to 0.
    database* store = LaunchWith({});
    ASSERT_EQ(store->dataConfig.dataSong.size(), 2u);
    EXPECT_EQ(store->dataConfig.dataSong[0].star, 3);
    EXPECT_EQ(store->dataConfig.lastSongPlay, 0);
}

TEST_F(DatabaseTest, AnUnreadableSaveIsKeptAsideAndAFreshStateTakesOver) {
    // JSON cut off in the middle, as a broken write would leave it.
    PlayerPrefs::SetString("dataconfig", "{\"dataSong\":[{\"id\":0,");
    database* store = LaunchWith({Song(0, 0), Song(1, 1, Data::LockByGem)});
    // The text is copied unchanged to a second key, because the next save replaces the one under
    // the normal key.
    EXPECT_EQ(PlayerPrefs::GetString("dataconfig_unreadable"), "{\"dataSong\":[{\"id\":0,");
    EXPECT_FALSE(errors.empty());
    ASSERT_EQ(store->dataConfig.dataSong.size(), 2u);
    // The new state follows the catalog's own locks, so the song sold for gems starts locked.
    EXPECT_FALSE(store->dataConfig.dataSong[1].unlock);

    // The fresh state is saved at the next pause; the copy stays.
    harness->backend().QueuePause(true);
    harness->step();
    // SavedState returns an empty list for unreadable text, so two entries prove that the broken
    // save was replaced by a readable one.
    EXPECT_EQ(SavedState().dataSong.size(), 2u);
    EXPECT_EQ(PlayerPrefs::GetString("dataconfig_unreadable"), "{\"dataSong\":[{\"id\":0,");
}

TEST_F(DatabaseTest, OwnershipListsFollowTheDefinitions) {
    // Makes a ball definition with just the fields the ownership merge is checked on.
    auto ball = [](int index, int lockType) {
        baseCharacter b;
        b.charIndex = index;
        b.nameCharacter = "Ball " + std::to_string(index);
        b.lockType = lockType;
        return b;
    };
    DataConfig saved;
    saved.dataSong = {Progress(0, 0)};
    // The saved lists are wrong in both directions: one ball where four are defined, twelve trails
    // where two are, and one theme where the assets have more.
    saved.dataNV = {DataNV{"Ball 0", 0, true}};
    saved.dataTrail = std::vector<DataTrail>(12, DataTrail{0, true});
    saved.dataTheme = {DataTheme{0, true, "owned"}};
    SaveState(saved);

    database* store = Launch();
    // Small definitions replace the store's own lists before runData, so the lock types are known
    // here. Themes are not replaced and still come from DefinitionAssets.
    store->baseNV = {ball(0, 0), ball(1, 0), ball(2, 1), ball(3, 2)};
    store->baseTrail = {BaseTrail{0, 0, 0, "", ""}, BaseTrail{1, 50, 1, "", ""}};
    store->dataBaseSong.data = {Song(0, 0)};
    store->runData();

    const auto& nv = store->dataConfig.dataNV;
    ASSERT_EQ(nv.size(), 4u);
    EXPECT_TRUE(nv[0].Unlock);
    EXPECT_TRUE(nv[1].Unlock);  // owned from the start
    // A missing entry is unlocked just when its lock type is 0, so types 1 and 2 both start
    // locked.
    EXPECT_FALSE(nv[2].Unlock);
    EXPECT_FALSE(nv[3].Unlock);
    EXPECT_EQ(nv[3].charIndex, 3);
    EXPECT_EQ(nv[3].nameCharacter, "Ball 3");
    ASSERT_EQ(store->dataConfig.dataTrail.size(), 2u);  // surplus removed from the end
    EXPECT_TRUE(store->dataConfig.dataTrail[0].IsUnlock);
    EXPECT_TRUE(store->dataConfig.dataTrail[1].IsUnlock);  // kept entries are not touched
    ASSERT_EQ(store->dataConfig.dataTheme.size(), DefinitionAssets::Themes().size());
    // The saved name differs from the definition's and must survive: entries already present are
    // left alone, and the ones behind them are filled in.
    EXPECT_EQ(store->dataConfig.dataTheme[0].nametheme, "owned");
    EXPECT_EQ(store->dataConfig.dataTheme[1].id, DefinitionAssets::Themes()[1].themeId);
}

// ---- Saving ------------------------------------------------------------------------------------

TEST_F(DatabaseTest, PauseFocusLossCloseAndSignalsSaveWhileResumingDoesNot) {
    // The ways a run can be interrupted or resumed. Losing the foreground or quitting has to save;
    // coming back must not.
    enum class Trigger { Pause, Resume, FocusLoss, FocusGain, WindowClose, Signal };
    struct Case {
        const char* what;
        Trigger trigger;
        bool saves;
    };
    const Case cases[] = {
        {"pause", Trigger::Pause, true},           {"resume", Trigger::Resume, false},
        {"focus loss", Trigger::FocusLoss, true},  {"focus gain", Trigger::FocusGain, false},
        {"window close", Trigger::WindowClose, true}, {"SIGINT/SIGTERM", Trigger::Signal, true},
    };
    for (const Case& c : cases) {
        // Clears the previous case's save, so a key found after the step was written by this
        // trigger. Launching and merging alone do not write it, as the resume and focus gain cases
        // show.
        PlayerPrefs::DeleteAll();
        database* store = LaunchWith({Song(0, 0), Song(1, 1)});
        harness->step();
        // Changes one value in each of the three stored parts: progress, play count and own songs.
        // A trigger that saves just some of them fails below.
        store->dataConfig.dataSong[1].star = 3;
        store->CountPlay = 7;
        store->MyDataCustom.dataMySong.emplace_back(0, 2, "own", "/music/own.mp3", 0, 0, 0, false, 100);

        switch (c.trigger) {
            case Trigger::Pause: harness->backend().QueuePause(true); break;
            case Trigger::Resume: harness->backend().QueuePause(false); break;
            case Trigger::FocusLoss: harness->backend().QueueFocus(false); break;
            case Trigger::FocusGain: harness->backend().QueueFocus(true); break;
            case Trigger::WindowClose: harness->backend().QueueQuit(); break;
            // The request is made directly, without raising a real signal in the test process.
            case Trigger::Signal: engine::Engine::RequestQuitFromSignal(); break;
        }
        // Queued events and the quit request take effect in a step, so the keys are checked after
        // it.
        harness->step();

        EXPECT_EQ(PlayerPrefs::HasKey("dataconfig"), c.saves) << c.what;
        EXPECT_EQ(PlayerPrefs::HasKey(Data::MySongConfig), c.saves) << c.what;
        // Without a save there is nothing to read back.
        if (!c.saves) continue;
        // at() throws on a list that is too short, which fails the test instead of reading past
        // the end.
        EXPECT_EQ(SavedState().dataSong.at(1).star, 3) << c.what;
        EXPECT_EQ(PlayerPrefs::GetInt(Data::KeyCountPlay), 7) << c.what;
        auto own = engine::FromJson<DataMySong>(PlayerPrefs::GetString(Data::MySongConfig));
        ASSERT_TRUE(own.has_value());
        EXPECT_EQ(own->dataMySong.at(0).MyStar, 2) << c.what;
    }
}

TEST_F(DatabaseTest, AnEmptyProgressListNeverOverwritesASave) {
    DataConfig saved;
    saved.dataSong = {Progress(0, 3)};
    SaveState(saved);
    // The raw text is compared at the end, so a rewrite with even slightly different content is
    // noticed.
    const std::string before = PlayerPrefs::GetString("dataconfig");

    database* store = Launch();  // the catalog never arrived: no merge
    harness->step();
    harness->backend().QueuePause(true);
    harness->step();
    // The return value tells the caller that nothing was saved. The same refusal must hold for a
    // direct call, a pause and a quit.
    EXPECT_FALSE(store->SaveAll());
    harness->backend().QueueQuit();
    harness->step();
    EXPECT_EQ(PlayerPrefs::GetString("dataconfig"), before);
}

TEST_F(DatabaseTest, SavedProgressSurvivesAReopenOfTheStore) {
    database* store = LaunchWith({Song(0, 0), Song(1, 1)});
    store->dataConfig.dataSong[0].star = 2;
    store->dataConfig.diamond = 77;
    harness->backend().QueueQuit();
    harness->step();
    // The store is destroyed before the prefs close under it.
    harness.reset();

    // Closing and opening the prefs again makes the next launch depend on what reached the file.
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(dir.prefsPath()));
    store = LaunchWith({Song(0, 0), Song(1, 1)});
    EXPECT_EQ(store->dataConfig.dataSong[0].star, 2);
    EXPECT_EQ(store->dataConfig.diamond, 77);
}

// ---- Levels ------------------------------------------------------------------------------------

TEST_F(DatabaseTest, LevelCheckCountsDistinctSongs) {
    database* store = Launch();
    // The list starts as "0", so song 3 is new: it is appended and raises the level from 0 to 1.
    store->LevelCheck(3);
    EXPECT_TRUE(store->lvup);
    EXPECT_EQ(PlayerPrefs::GetString(Data::levellist), "0,3");
    EXPECT_EQ(PlayerPrefs::GetInt(Data::level), 1);
    EXPECT_EQ(store->level, (std::vector<std::string>{"0", "3"}));

    store->LevelCheck(3);
    EXPECT_FALSE(store->lvup);
    // Song 0 is in the list from the first run, so it counts as already played and the level
    // stays.
    store->LevelCheck(0);
    EXPECT_FALSE(store->lvup);
    EXPECT_EQ(PlayerPrefs::GetString(Data::levellist), "0,3");
    EXPECT_EQ(PlayerPrefs::GetInt(Data::level), 1);
}

TEST_F(DatabaseTest, LevelCheckSkipsDamagedEntries) {
    // Mixes a word, an empty entry, a number with a trailing letter, one with a leading space and
    // a duplicate among valid ids.
    PlayerPrefs::SetString(Data::levellist, "0,abc,,7x, 5,5");
    database* store = Launch();
    store->LevelCheck(5);
    EXPECT_FALSE(store->lvup);
    // "7x" must not pass for 7, so the song counts as new. It is appended behind the old text,
    // which keeps its damaged entries as they were.
    store->LevelCheck(7);
    EXPECT_TRUE(store->lvup);
    EXPECT_EQ(PlayerPrefs::GetString(Data::levellist), "0,abc,,7x, 5,5,7");
}

TEST_F(DatabaseTest, LevelMilestonesAtFiveAndTenAlsoForRepeatedSongs) {
    struct Case {
        int levelBefore;
        int song;              // 1 is already in the list, 50 is new
        const char* expected;  // event logged, or "" for none
        int value;
    };
    // The level after the call decides: 4 logs lv_up_5 and 9 logs lv_up_10, each with the level
    // plus one as its value. From 3 a new song reaches 4 and logs; from 4 a new song reaches 5 and
    // does not, while a repeated one stays at 4 and logs again.
    const Case cases[] = {
        {3, 50, "lv_up_5", 5},   // the fifth distinct song
        {4, 1, "lv_up_5", 5},    // repeated while at level 4: logged again
        {4, 50, "", 0},          // level 5
        {8, 50, "lv_up_10", 10},
        {9, 1, "lv_up_10", 10},
        {9, 50, "", 0},
    };
    for (const Case& c : cases) {
        // List and level are set independently, so the level can be placed right at a milestone
        // without a list of matching length.
        PlayerPrefs::SetString(Data::levellist, "0,1");
        PlayerPrefs::SetInt(Data::level, c.levelBefore);
        database* store = Launch();
        // Launching can log events of its own: the session count runs on through the cases, and
        // sessions 1 and 5 are milestones.
        events.clear();
        store->LevelCheck(c.song);
        if (std::string(c.expected).empty()) {
            EXPECT_TRUE(events.empty()) << c.levelBefore << "/" << c.song;
            continue;
        }
        ASSERT_EQ(events.size(), 1u) << c.levelBefore << "/" << c.song;
        EXPECT_EQ(events[0].name, c.expected);
        EXPECT_EQ(events[0].value, std::optional<int>(c.value));  // an attribution milestone
    }
}

// ---- Own songs ---------------------------------------------------------------------------------

TEST_F(DatabaseTest, OwnSongsGetAPlayableTempoAnIndexAndTheirFavourites) {
    DataMySong own;
    // Picked around the limits: 120 and 90 are kept, while 150, 89 and 0 are replaced.
    const int bpms[] = {150, 120, 90, 89, 0};
    for (int i = 0; i < 5; ++i)
        own.dataMySong.emplace_back(i, 0, "own", "/music/" + std::to_string(i) + ".mp3", 0, 0, 0, i % 2 == 1, bpms[i]);
    PlayerPrefs::SetString(Data::MySongConfig, engine::ToJson(own));

    database* store = Launch();
    store->LoadDataMySong();
    const auto& songs = store->MyDataCustom.dataMySong;
    ASSERT_EQ(songs.size(), 5u);
    // The replaced tempos are checked as a range from 90 to 119, because no exact value is
    // promised.
    for (int i : {0, 3, 4}) {
        EXPECT_GE(songs[i].Bpm, 90) << i;
        EXPECT_LE(songs[i].Bpm, 119) << i;
    }
    EXPECT_EQ(songs[1].Bpm, 120);
    EXPECT_EQ(songs[2].Bpm, 90);
    EXPECT_EQ(store->DicMySong.size(), 5u);
    // The dictionary leads from a song's path to its index in the list.
    EXPECT_EQ(store->DicMySong.at("/music/3.mp3"), 3);
    // Songs with an odd index were saved as favourites, which gives 1 and 3, in list order.
    ASSERT_EQ(store->listFavorite.size(), 2u);
    EXPECT_EQ(store->listFavorite[0].Index, 1);
    EXPECT_TRUE(store->listFavorite[0].IsSongCustom);
    EXPECT_EQ(store->listFavorite[1].Index, 3);
}

TEST_F(DatabaseTest, UnreadableOwnSongsAreKeptAside) {
    // Valid prefs text that is not the expected JSON, so reading it as own songs fails.
    PlayerPrefs::SetString(Data::MySongConfig, "[not an object]");
    database* store = Launch();
    store->LoadDataMySong();
    EXPECT_TRUE(store->MyDataCustom.dataMySong.empty());
    // The same rule as for the progress: the old text is copied to its own key before anything can
    // overwrite it.
    EXPECT_EQ(PlayerPrefs::GetString("MySongConfig_unreadable"), "[not an object]");
    EXPECT_FALSE(errors.empty());
}

// ---- Stars, scores, speed ---------------------------------------------------------------------

TEST_F(DatabaseTest, BestStarsAndScoresOfTheCurrentSong) {
    database* store = LaunchWith({Song(0, 0), Song(1, 1)});
    // Own songs are put straight into memory; the first one already has 1 star and a high score of
    // 500 to beat.
    store->MyDataCustom.dataMySong.emplace_back(0, 1, "own", "/music/own.mp3", 0, 500, 0, false, 100);
    store->MyDataCustom.dataMySong.emplace_back(1, 0, "own", "/music/own2.mp3", 0, 0, 0, false, 100);
    store->dataConfig.lastSongPlay = 1;

    store->checkStar(2);
    EXPECT_EQ(store->dataConfig.dataSong[1].star, 2);
    // allstar grows by the improvement alone: 2 for going from 0 to 2 stars, then 1 for going from
    // 2 to 3, which makes 3.
    EXPECT_EQ(store->dataConfig.allstar, 2);
    store->checkStar(1);  // lower: nothing
    store->checkStar(3);
    EXPECT_EQ(store->dataConfig.dataSong[1].star, 3);
    EXPECT_EQ(store->dataConfig.allstar, 3);

    store->checkScore(400);
    store->checkScore(300);
    EXPECT_EQ(store->dataConfig.dataSong[1].normalsscore, 400);
    // checkScore raises normalsscore when beaten and leaves the separate score field as it was.
    EXPECT_EQ(store->dataConfig.dataSong[1].score, 0);

    // The same index now selects an own song, since the CustomSg methods look it up in the own
    // list.
    store->dataConfig.lastSongPlay = 0;
    store->checkStarCustomSg(3);  // own song 0 had 1 star
    EXPECT_EQ(store->MyDataCustom.dataMySong[0].MyStar, 3);
    // Going from 1 to 3 stars adds 2 to the 3 collected so far. Catalog and own songs share this
    // total.
    EXPECT_EQ(store->dataConfig.allstar, 5);
    store->checkScoreCustomSg(200);
    EXPECT_EQ(store->MyDataCustom.dataMySong[0].HightScore, 500);
    store->checkScoreCustomSg(900);
    EXPECT_EQ(store->MyDataCustom.dataMySong[0].HightScore, 900);

    // A current song outside the lists is reported, not a crash.
    store->dataConfig.lastSongPlay = 7;
    store->checkStar(3);
    store->checkScore(10);
    store->checkStarCustomSg(3);
    store->checkScoreCustomSg(10);
    // One error for each of the four calls, and none from the valid calls before them.
    EXPECT_EQ(errors.size(), 4u);
    EXPECT_EQ(store->dataConfig.allstar, 5);
}

TEST_F(DatabaseTest, SpeedScaleIsOneForOwnSongs) {
    database* store = Launch();
    // With an argument the method sets the scale, without one it reads it.
    store->BmpScaleSpeed(1.28f);
    EXPECT_FLOAT_EQ(store->BmpScaleSpeed(), 1.28f);
    store->dataConfig.IsSelectMySong = true;
    store->BmpScaleSpeed(0.9f);
    // The 0.9 passed while an own song is selected has no effect on the result, which is exactly
    // 1.
    EXPECT_FLOAT_EQ(store->BmpScaleSpeed(), 1.0f);
}

TEST_F(DatabaseTest, TheDeviceIdIsMadeOncePerInstall) {
    database* store = LaunchWith({Song(0, 0)});  // the merge reports the user id
    const std::string id = PlayerPrefs::GetString(platform::kDeviceIdKey);
    // The id is 32 lowercase hexadecimal digits.
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    store->ReportUserId();
    // Reporting the user again and asking directly must both leave the stored id in use.
    EXPECT_EQ(platform::DeviceUniqueIdentifier(), id);

    PlayerPrefs::DeleteAll();  // a new install
    // A different id after the wipe shows that it depends on the stored value and not on the
    // machine alone.
    EXPECT_NE(platform::DeviceUniqueIdentifier(), id);

    store->CheckDevice();
    // The default of -1 tells a value that was not written from a stored 0.
    const int quality = PlayerPrefs::GetInt(Data::Quanlity, -1);
    EXPECT_TRUE(quality == 0 || quality == 1);
}

}  // namespace

// ---- Sounds ------------------------------------------------------------------------------------

namespace {

// These tests build their own Harness in the body, so the prefs directory in the fixture exists
// before it and outlives it.
class SoundTest : public ::testing::Test {
protected:
    TempDataDir dir;
};

TEST_F(SoundTest, BuiltInClipsAreShortAudibleAndInRange) {
    Harness h;
    SFXControl* sfx = engine::GameObject::Create("sfx")->AddComponent<SFXControl>();
    sfx->LoadBuiltInClips();
    // Pointers to members let one loop apply the same checks to each clip slot. A slot added to
    // SFXControl is covered here once it is listed.
    const SFXControl::Clip SFXControl::*fields[] = {
        &SFXControl::Clicknothank, &SFXControl::Clickanysong, &SFXControl::ClickHome,    &SFXControl::ClickReplay,
        &SFXControl::ClickDiamon,  &SFXControl::Great,        &SFXControl::GreatFever,   &SFXControl::Perfect,
        &SFXControl::PerfectFever, &SFXControl::RankF,        &SFXControl::RankDtoA,     &SFXControl::RankS,
        &SFXControl::RankSSS,      &SFXControl::UnlockSongads, &SFXControl::UnlocksongDiamon,
        &SFXControl::UnlockAchievement, &SFXControl::Playsong,
    };
    for (auto field : fields) {
        const SFXControl::Clip& clip = sfx->*field;
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->length(), 0.01f) << clip->name();
        EXPECT_LT(clip->length(), 1.0f) << clip->name();
        float peak = 0.0f;
        // Finds the loudest sample after scaling to floating point. Above 0.05 the clip is not
        // silent, and up to 1.0 it stays within full scale.
        for (std::int16_t s : clip->pcm()) peak = std::max(peak, std::abs(s * engine::AudioClip::kSampleScale));
        EXPECT_GT(peak, 0.05f) << clip->name();
        EXPECT_LE(peak, 1.0f) << clip->name();
    }
    // A clip the scene set is kept.
    SFXControl::Clip own = sfx->Great;
    // Perfect now holds the clip of Great, so a second load that refilled the slot would change
    // the pointer compared below.
    sfx->Perfect = own;
    sfx->LoadBuiltInClips();
    EXPECT_EQ(sfx->Perfect, own);
}

TEST_F(SoundTest, SfxplayPlaysOnceOnTheSourceWhileSoundsAreOn) {
    // The setup wires clips, audio source and store together, so the store can be used as soon as
    // the Harness is built.
    Harness h([] {
        engine::GameObject* go = engine::GameObject::Create("database");
        SFXControl* sfx = go->AddComponent<SFXControl>();
        sfx->SFXaudio = go->AddComponent<engine::AudioSource>();
        sfx->LoadBuiltInClips();
        go->AddComponent<database>()->sfxcontrol = sfx;
    });
    database* store = database::Instance;
    engine::AudioSource* source = store->sfxcontrol->SFXaudio;
    ASSERT_NE(source, nullptr);

    // With sounds off even a valid clip must not start the source.
    store->SfxConfig = false;
    store->Sfxplay(store->sfxcontrol->ClickHome);
    EXPECT_FALSE(source->isPlaying());

    store->SfxConfig = true;
    store->Sfxplay(nullptr);  // a missing clip is no sound, not a crash
    EXPECT_FALSE(source->isPlaying());
    store->Sfxplay(store->sfxcontrol->ClickHome);
    EXPECT_TRUE(source->isPlaying());
    // The test above bounds each built-in clip below one second, so the source must have stopped
    // by itself, without looping.
    h.stepSeconds(1.0);  // a click is over well within a second
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
