// The home screen controller's creation, enables and start: the first run and later runs, the
// one-time list build and its favourites, saved indexes out of range, the theme look and its
// step, the panels, the pop-up and the quality setting.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

#include "data/MenuHub.h"
#include "data/RunSession.h"
#include "engine/AudioSource.h"
#include "engine/JsonRecord.h"
#include "engine/PlayerPrefs.h"
#include "engine/QualitySettings.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/menus/HomeFixture.h"

namespace {

using home_test::HomeFixture;

// Which of the seven theme effects are shown, as a string of 0s and 1s.
std::string EffectsShown(const HomeFixture& f) {
    std::string shown;
    for (int i = 0; i < 7; ++i) shown += f.Shown("Vornell/Home/Effects/Effect" + std::to_string(i)) ? '1' : '0';
    return shown;
}

TEST(HomeLifecycle, AFirstRunStartsTheTutorialOnTheSavedSongWithoutMusic) {
    HomeFixture f({}, /*firstLogin=*/false);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(Data::FirstLogin));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Data::FirstLogin, -1), 0);
    EXPECT_TRUE(f.Shown("Vornell/Loading/LoadingGame"));
    EXPECT_TRUE(f.menu->IsTutorial);
    EXPECT_FALSE(f.menu->MusicOn);
    EXPECT_FALSE(f.menu->EnlessMode());
    EXPECT_EQ(f.Text("Vornell/Home/SongName"), "First Steps");
    EXPECT_FLOAT_EQ(f.store->BmpScaleSpeed(), 0.9f);
    // The audio arrives paused: the loading panel and play take it from here.
    f.RunUntil([&] { return f.menu->audioBG->clip != nullptr; }, 1.0);
    ASSERT_NE(f.menu->audioBG->clip, nullptr);
    EXPECT_FALSE(f.menu->audioBG->isPlaying());
}

// Another process holding the store's lock stands in for a read-only folder or a full disk (root
// ignores file permissions): the store cannot take writes, but what was saved must still show.
TEST(HomeLifecycle, AStoreThatCannotBeWrittenShowsTheSavedProgressAndSaysSoOnce) {
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> other(nullptr, &sqlite3_close);
    HomeFixture f([&](database& store) {
        DataConfig saved = store.dataConfig;
        saved.diamond = 4321;
        engine::PlayerPrefs::SetString(database::kDataConfigKey, engine::ToJson(saved));
        const std::string path = engine::PlayerPrefs::filePath();
        engine::PlayerPrefs::Close();
        sqlite3* lock = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &lock), SQLITE_OK);
        other.reset(lock);
        ASSERT_EQ(sqlite3_exec(lock, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // The next start: the store opens on a copy of the file.
        EXPECT_FALSE(engine::PlayerPrefs::Open(path));
        const auto read = engine::FromJson<DataConfig>(engine::PlayerPrefs::GetString(database::kDataConfigKey));
        ASSERT_TRUE(read);
        store.dataConfig = *read;
    });
    EXPECT_EQ(f.store->dataConfig.diamond, 4321);
    ASSERT_TRUE(f.menu->panelOutOF->activeSelf);
    EXPECT_EQ(f.menu->txtoutof->text, ControllMenu::kProgressNotSaved);
    // Once a run: a later start of the home screen does not say it again.
    f.menu->panelOutOF->SetActive(false);
    f.menu->Start();
    EXPECT_FALSE(f.menu->panelOutOF->activeSelf);
    engine::PlayerPrefs::Close();
}

TEST(HomeLifecycle, ALaterRunPlaysTheLastSongAsMenuMusic) {
    HomeFixture f([](database& db) { db.dataConfig.lastSongPlay = 1; });
    EXPECT_FALSE(f.menu->IsTutorial);
    EXPECT_TRUE(f.menu->MusicOn);
    EXPECT_FALSE(f.Shown("Vornell/Loading/LoadingGame"));
    ASSERT_TRUE(f.RunUntil([&] { return f.menu->audioBG->isPlaying(); }, 1.0));
    EXPECT_FLOAT_EQ(f.menu->audioBG->volume, 1.0f);
    EXPECT_EQ(f.Text("Vornell/Home/SongName"), "Neon Drift");
}

TEST(HomeLifecycle, TheHomeScreenOwnsTheCurrentRunSessionAndHubWhileItLives) {
    {
        HomeFixture f([](database& db) { db.dataConfig.lastSongPlay = 1; });
        ASSERT_EQ(RunSession::Current, &f.menu->run);
        // The menu's names are views of the session that play reads.
        f.menu->EnlessMode(true);
        f.menu->_queDataSong = {1.0f, 2.0f};
        f.menu->CurrentAbilityrankResult(baseCharacter::rarity::rare);
        f.menu->CurrentEffect(baseCharacter::bonuseffect::changegreat);
        EXPECT_TRUE(RunIsEndless());
        EXPECT_EQ(RunSession::Current->notes, (std::vector<float>{1.0f, 2.0f}));
        EXPECT_EQ(RunSession::Current->ability.changegreat, 5);
        EXPECT_EQ(f.menu->changegreat, 5);
        f.menu->getdefautAbi();
        EXPECT_EQ(RunSession::Current->ability, scoring::BallAbility{});

        // The hub lends the menu's objects and answers the calls from below with the menu's own.
        ASSERT_EQ(MenuHub::Current, &f.menu->hub);
        EXPECT_EQ(MenuHub::Current->audioBG.get(), f.menu->audioBG.get());
        EXPECT_EQ(MenuHub::Current->owner, f.menu);
        f.store->dataConfig.diamond = 4321;
        MenuGemsChanged();
        EXPECT_EQ(f.menu->txtDiamond->text, "4321");
        MenuHub::Current->ShowMessage("Hello there");
        EXPECT_EQ(f.menu->txtoutof->text, "Hello there");
    }
    EXPECT_EQ(RunSession::Current, nullptr);
    EXPECT_EQ(MenuHub::Current, nullptr);
    EXPECT_FALSE(RunIsEndless());
    MenuGemsChanged();  // without a home screen: nothing to update, and no crash
}

TEST(HomeLifecycle, SavedLikesBecomeFavouritesOnceAndALaterEnableOnlyRefreshes) {
    HomeFixture f([](database& db) {
        db.listFavorite.emplace_back(0, true);  // an own song's, added by the data store at start
        db.dataConfig.dataSong[1].like = true;
        db.dataConfig.dataSong[3].like = true;
        db.dataConfig.dataSong[0].like = true;
    });
    ASSERT_EQ(f.store->listFavorite.size(), 4u);
    EXPECT_TRUE(f.store->listFavorite[0].IsSongCustom);
    for (std::size_t i = 1; i < 4; ++i) EXPECT_FALSE(f.store->listFavorite[i].IsSongCustom);
    EXPECT_EQ(f.store->listFavorite[1].Index, 0);  // catalog order
    EXPECT_EQ(f.store->listFavorite[2].Index, 1);
    EXPECT_EQ(f.store->listFavorite[3].Index, 3);

    int builds = 0, refreshes = 0;
    f.menu->songList.firstBuild = [&] { ++builds; };
    f.menu->songList.refresh = [&] { ++refreshes; };
    engine::GameObject* home = f.Find("Vornell/Home");
    home->SetActive(false);  // what a run of play does
    f.h->step();
    f.store->dataConfig.lastSongPlay = 2;
    home->SetActive(true);   // and coming home
    EXPECT_EQ(builds, 0);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(f.store->listFavorite.size(), 4u);
    EXPECT_EQ(f.menu->lastsong, 2);  // the current song follows the saved one on every enable
    EXPECT_EQ(f.menu->lastMusic, 2);
}

TEST(HomeLifecycle, SavedIndexesOutOfRangeAreRepairedToTheFirstEntry) {
    {
        HomeFixture f([](database& db) {
            db.dataConfig.lastSongPlay = 9;
            db.dataConfig.CharacterCurrent = 999;
        });
        EXPECT_EQ(f.store->dataConfig.lastSongPlay, 0);
        EXPECT_EQ(f.menu->lastsong, 0);
        EXPECT_EQ(f.store->dataConfig.CharacterCurrent, 0);
        EXPECT_EQ(f.menu->CharacterId, 0);
    }
    HomeFixture own([](database& db) {
        db.dataConfig.IsSelectMySong = true;  // an own song that is no longer there
        db.dataConfig.lastSongPlay = 1;
    });
    EXPECT_FALSE(own.store->dataConfig.IsSelectMySong);
    EXPECT_EQ(own.store->dataConfig.lastSongPlay, 0);
    EXPECT_EQ(own.Text("Vornell/Home/SongName"), "First Steps");
}

TEST(HomeLifecycle, TheFirstBuildCountsOnlyTheCatalogSongsThatHaveProgress) {
    {
        HomeFixture shortProgress([](database& db) { db.dataConfig.dataSong.resize(2); });
        EXPECT_EQ(shortProgress.menu->countSong, 2);
    }
    HomeFixture longProgress([](database& db) { db.dataConfig.dataSong.resize(6); });
    EXPECT_EQ(longProgress.menu->countSong, 4);
}

TEST(HomeLifecycle, TheStoredThemePicksTheLookAndAnythingElseFallsBackToNormal) {
    struct Case {
        std::function<void()> store;
        const char* effects;
        const char* background;
    };
    const std::vector<Case> cases{
        {[] {}, "0010000", "bg_home_2"},
        {[] { engine::PlayerPrefs::SetInt(Data::themeDefaultName, 5); }, "0000010", "bg_home_5"},
        {[] { engine::PlayerPrefs::SetInt(Data::themeDefaultName, 9); }, "0010000", "bg_home_2"},
        {[] { engine::PlayerPrefs::SetInt(Data::themeDefaultName, -3); }, "0010000", "bg_home_2"},
        {[] { engine::PlayerPrefs::SetString(Data::themeDefaultName, "5"); }, "0010000", "bg_home_2"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        HomeFixture f([&](database&) { cases[i].store(); });
        EXPECT_EQ(EffectsShown(f), cases[i].effects);
        EXPECT_EQ(f.ui->SpriteAt("Vornell/Home/Background"), cases[i].background);
    }
}

TEST(HomeLifecycle, TheStyleButtonStepsTheStoredStyleAndStopsAtHalloween) {
    HomeFixture f;
    ASSERT_EQ(engine::PlayerPrefs::GetInt(Data::StyleGame, -1), 2);  // the data store's first value
    int restyles = 0;
    f.menu->AddItem(f.menu, [&] { ++restyles; });
    const std::vector<std::pair<int, std::string>> steps{{0, "1000000"}, {1, "0100000"}, {5, "0000010"}, {5, "0000010"}};
    for (const auto& [stored, effects] : steps) {
        EXPECT_TRUE(f.ui->Click("Vornell/Home/TopBar/StyleButton"));
        EXPECT_EQ(engine::PlayerPrefs::GetInt(Data::StyleGame, -1), stored);
        EXPECT_EQ(EffectsShown(f), effects);
    }
    EXPECT_EQ(restyles, 6);  // each applied step restyles twice; the stuck one not at all
}

TEST(HomeLifecycle, LeavingTheShopReselectsTheCurrentBallBeforeItHides) {
    HomeFixture f([](database& db) { db.dataConfig.CharacterCurrent = 2; });
    std::vector<std::string> calls;
    f.menu->peers.shopSetCharacterCurrent = [&](int id) { calls.push_back("shop " + std::to_string(id)); };
    f.menu->peers.modeSelectBall = [&](int id) { calls.push_back("mode " + std::to_string(id)); };
    f.menu->CharacterId = 4;  // browsing another ball

    EXPECT_TRUE(f.ui->Click("Vornell/Home/TopBar/ShopButton"));
    f.h->step();
    EXPECT_TRUE(f.Shown("Vornell/Home/Panels/PanelShop"));
    EXPECT_TRUE(f.Shown("Vornell/Home/Panels/PanelShop/Box/Page0"));
    EXPECT_EQ(f.Last(Data::button_click)->Text("name"), "Open Shop Gem");
    EXPECT_TRUE(calls.empty());

    EXPECT_TRUE(f.ui->Click("Vornell/Home/Panels/PanelShop/Box/Close"));
    EXPECT_EQ(calls, (std::vector<std::string>{"shop 4", "mode 2"}));
    EXPECT_FALSE(f.Shown("Vornell/Home/Panels"));

    // A panel that is hidden is only shown, without the shop's re-selection.
    f.menu->showPanel(f.Find("Vornell/Home/Panels"));
    EXPECT_TRUE(f.Shown("Vornell/Home/Panels"));
    EXPECT_EQ(calls.size(), 2u);
}

TEST(HomeLifecycle, PanelsPlayByNameAndThePopupShowsOneLine) {
    HomeFixture f;
    EXPECT_TRUE(f.ui->Click("Vornell/Home/TopBar/QuitButton"));
    f.h->step();
    EXPECT_TRUE(f.Shown("Vornell/Home/Panels/PanelExitGame"));
    EXPECT_FALSE(f.Shown("Vornell/Home/Panels/PanelShop"));
    EXPECT_TRUE(f.ui->Click("Vornell/Home/Panels/PanelExitGame/Box/No"));
    EXPECT_FALSE(f.Shown("Vornell/Home/Panels"));

    f.menu->ShowPopup("PanelReward");
    f.menu->ShowPopup("PanelReward");  // played again, it shows again
    f.h->step();
    EXPECT_TRUE(f.Shown("Vornell/Home/Panels/PanelReward"));
    f.menu->Panelcontrol(false);

    EXPECT_TRUE(f.ui->Click("Vornell/Home/TopBar/RankButton"));
    EXPECT_EQ(f.Popup(), "Coming Soon");
    EXPECT_TRUE(f.ui->Click("Vornell/Popup/PanelOutOf/Box/OkButton"));
    EXPECT_EQ(f.Popup(), "(none)");
}

TEST(HomeLifecycle, QualityIsLowOnlyWhenTheDeviceWasMarkedLow) {
    {
        HomeFixture f;
        f.menu->SetQualityGame();
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 3);
        engine::PlayerPrefs::SetInt(Data::Quanlity, 1);
        f.menu->SetQualityGame();
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    }
    engine::QualitySettings::SetQualityLevel(engine::QualitySettings::kLevelCount - 1);
    // A stored low setting holds from the start.
    HomeFixture low([](database&) { engine::PlayerPrefs::SetInt(Data::Quanlity, 1); });
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    engine::QualitySettings::SetQualityLevel(engine::QualitySettings::kLevelCount - 1);
}

TEST(HomeLifecycle, TheThemeShopButtonShowsOnlyWhenSwitchedOn) {
    {
        HomeFixture hidden;
        EXPECT_FALSE(hidden.Shown("Vornell/Home/TopBar/ThemeShopButton"));
    }
    HomeFixture shown([](database&) { engine::PlayerPrefs::SetInt(Data::EnableThemeShop, 1); });
    EXPECT_TRUE(shown.Shown("Vornell/Home/TopBar/ThemeShopButton"));
}

TEST(HomeLifecycle, HomeButtonsGiveWayWhilePressed) {
    for (const char* path : {"Vornell/Home/TopBar/ShopButton", "Vornell/Home/SettingButton", "Vornell/Home/CD"}) {
        SCOPED_TRACE(path);
        HomeFixture f;
        engine::Transform* button = f.Find(path)->transform();
        const engine::Vector2 centre = f.ui->RectAt(path).center();
        // A finger that slides off lets go of the button (and presses nothing).
        f.ui->Press(centre);
        EXPECT_FLOAT_EQ(button->localScale.x, 0.9f);
        EXPECT_FLOAT_EQ(button->localScale.z, 0.9f);
        f.ui->MoveTo({5, 5});
        EXPECT_FLOAT_EQ(button->localScale.y, 1.0f);
        f.ui->Release();
        f.ui->Press(centre);
        EXPECT_FLOAT_EQ(button->localScale.x, 0.9f);
        f.ui->Release();
        EXPECT_FLOAT_EQ(button->localScale.x, 1.0f);
    }
}

}  // namespace
