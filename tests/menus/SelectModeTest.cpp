// The song mode panel: what its opener shows, the start in both modes, the gem unlock's events,
// and the rank icon of the saved song.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiGeometry.h"
#include "menus/thanhSong.h"
#include "tests/menus/ShopFixture.h"

namespace {

using namespace gatebeat::test;
using engine::PlayerPrefs;

// Adds nothing to ShopTest; it only gives these tests a suite name of their own.
class SelectModeTest : public ShopTest {};

TEST_F(SelectModeTest, OpenerShowsTheSongAndItsButtons) {
    // One row is one opening of the panel: the save and switch it starts from, then the buttons
    // expected. Song 0 is open, song 3 costs gems and song 2 costs an advertisement.
    struct Case {
        int song;
        int stars;
        bool endlessOn;
        bool endlessPath;
        const char* shown;  // which of the three start buttons shows
        bool endless;
    };
    // Endless opens only in the row where the song is playable, has three stars and the switch is
    // on. In the last row the endless path overrides the lock: song 2 would otherwise show
    // AdsButton.
    const Case cases[] = {
        {0, 2, true, false, "PlayButton", false},     // two stars: endless stays closed
        {0, 3, false, false, "PlayButton", false},    // endless switched off
        {0, 3, true, false, "PlayButton", true},
        {3, 0, true, false, "GemButton", false},
        {2, 0, true, false, "AdsButton", false},
        {2, 0, true, true, "PlayButton", false},      // a row's endless button shows play only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("song " + std::to_string(c.song) + " stars " + std::to_string(c.stars));
        Fresh();
        // The row is captured by value and written into the save through LaunchHome, before the
        // panel is opened and reads stars and scores.
        LaunchHome(BuiltInSongs(), [c](database& d) {
            DataSongBase& p = d.dataConfig.dataSong[static_cast<std::size_t>(c.song)];
            p.star = c.stars;
            p.normalsscore = 1234;
            p.score = 56;
        });
        // The helper's instance is used after the launch, and the switch must be set before
        // OpenMode because the panel settles its buttons on opening.
        Melvaran::Utils::AdHelper::instance->enlessmodeconfig = c.endlessOn;
        SelectMode* mode = OpenMode(c.song, c.endlessPath);
        ASSERT_NE(mode, nullptr);
        EXPECT_TRUE(Shown("Vornell/Home/SelectModePanel"));
        EXPECT_EQ(mode->idsong, c.song);
        EXPECT_FALSE(mode->mysong);
        EXPECT_EQ(Text(At(kMode, "SongName")), "Song " + std::to_string(c.song));
        EXPECT_EQ(Text(At(kMode, "ScoreNormal")), "High Score: 1234");
        EXPECT_EQ(Text(At(kMode, "ScoreEndless")), "High Score: 56");
        for (const char* button : {"PlayButton", "GemButton", "AdsButton"})
            EXPECT_EQ(Shown(At(kMode, button)), std::string(button) == c.shown) << button;
        EXPECT_EQ(Shown(At(kMode, "EndlessButton")), c.endless);
        // The open and the locked endless button exclude each other, so exactly one of them shows
        // in every row.
        EXPECT_EQ(Shown(At(kMode, "EndlessLocked")), !c.endless);
        if (std::string(c.shown) == "GemButton") {
            EXPECT_EQ(Text(At(kMode, "GemButton/Price")), "150");
        }
    }
    // A song with no catalog entry opens nothing.
    EXPECT_EQ(OpenMode(9), nullptr);
}

TEST_F(SelectModeTest, ACatalogRowOpensThePanelForItsSong) {
    LaunchHome(BuiltInSongs());
    // Rows share one name, so the row of song 1 is pressed where it is drawn.
    engine::Transform* play = nullptr;
    for (thanhSong* row : menu->gameObject()->GetComponentsInChildren<thanhSong>())
        if (row->indexSong == 1) play = row->transform()->Find("Buttons/Play");
    // play stays null when no row carries song 1, and the geometry below would then work on
    // nothing.
    ASSERT_NE(play, nullptr);
    // The rectangle is read without a frame having passed, so the layout has to be brought up to
    // date by hand or the tap could land beside the button.
    engine::Canvas::ForceUpdateCanvases();
    const engine::Rect r = engine::ui::CanvasRect(play);
    // Tap reports the object that was hit. Comparing it with the button proves that nothing drawn
    // on top of the row's centre takes the press.
    EXPECT_EQ(ui->Tap({r.x + r.width / 2, r.y + r.height / 2}), play->gameObject());
    EXPECT_TRUE(Shown("Vornell/Home/SelectModePanel"));
    EXPECT_EQ(Text(At(kMode, "SongName")), "Song 1");
    EXPECT_TRUE(Shown(At(kMode, "PlayButton")));
    EXPECT_FALSE(Shown("Vornell/Loading/LoadingGame"));  // the panel waits for the player's choice
    ui->Click(At(kMode, "Close"));
    EXPECT_FALSE(Shown("Vornell/Home/SelectModePanel"));
}

TEST_F(SelectModeTest, StartingWritesTheChoiceLogsAndHandsOverToLoading) {
    database* data = LaunchHome(BuiltInSongs(), [](database& d) {
        // Three stars together with the switch set below are what make EndlessButton pressable.
        d.dataConfig.dataSong[1].star = 3;
        d.dataBaseSong.data[1].bpm = 120;
    });
    Melvaran::Utils::AdHelper::instance->enlessmodeconfig = true;
    OpenMode(1);
    ASSERT_TRUE(ui->Click(At(kMode, "EndlessButton")));
    EXPECT_TRUE(menu->_enlessmode);
    EXPECT_EQ(data->dataConfig.lastSongPlay, 1);
    EXPECT_FALSE(data->dataConfig.IsSelectMySong);
    // The 120 bpm written above come out as a speed of 1.2.
    EXPECT_FLOAT_EQ(data->BmpScaleSpeed(), 1.2f);
    EXPECT_TRUE(Shown("Vornell/Loading/LoadingGame"));
    EXPECT_FALSE(Shown("Vornell/Home/SelectModePanel"));
    EXPECT_EQ(data->Source, "Songlist");
    EXPECT_EQ(PlayerPrefs::GetString(Data::levellist), "0,1");
    EXPECT_EQ(Names(), (Words{"song_click", "song_start"}));
    const LoggedEvent* click = Last("song_click");
    // The two events carry the same four keys in a different order, and both orders are part of
    // the check: song_click puts unlock before item_source, song_start after it.
    EXPECT_EQ(click->Keys(), (Words{"song_id", "level", "unlock", "item_source"}));
    EXPECT_EQ(click->Text("song_id"), "Song 1");
    // Levels are logged counting from one, so song 1 is level "2".
    EXPECT_EQ(click->Text("level"), "2");
    EXPECT_EQ(click->Text("unlock"), "Default");
    EXPECT_EQ(Last("song_start")->Keys(), (Words{"song_id", "level", "item_source", "unlock"}));
    EXPECT_EQ(click->module, ANALYTIC_MODULE::CLOUD);
}

TEST_F(SelectModeTest, GemUnlockLogsThePurchaseThenStartsAndCounts) {
    // Exactly the price of song 3, so this pins the boundary: 150 gems buy it, and 149 further
    // down do not.
    database* data = LaunchHome(BuiltInSongs(), [](database& d) { d.dataConfig.diamond = 150; });
    // Song 3 is made the one in the music source with its play button switched off, so the unlock
    // itself has to switch the button on.
    menu->lastMusic = 3;
    menu->Playsong->interactable = false;
    OpenMode(3);
    ASSERT_TRUE(ui->Click(At(kMode, "GemButton")));
    EXPECT_TRUE(data->dataConfig.dataSong[3].unlock);
    EXPECT_EQ(data->dataConfig.dataSong[3].GiftState, Data::StateGiftSong::Unlock);
    EXPECT_TRUE(menu->Playsong->interactable);  // the song in the music source can be played now
    EXPECT_EQ(Names(), (Words{"item_buy", "song_click", "song_start", "button_click"}));
    // Gems spent are logged as a negative amount.
    EXPECT_EQ(Last("item_buy")->Text("value"), "-150");
    EXPECT_EQ(Last("item_buy")->Text("get_type"), "gem");
    EXPECT_EQ(Last("song_click")->Text("unlock"), "diamond");
    EXPECT_EQ(Last("button_click")->Text("name"), "Unlock song by Gem");
    EXPECT_EQ(PlayerPrefs::GetInt(Data::total_unlocksong), 1);

    // Short of gems: the pop-up, one event, and the pop-up's close opens the reward panel.
    Fresh();
    data = LaunchHome(BuiltInSongs(), [](database& d) { d.dataConfig.diamond = 149; });
    OpenMode(3);
    ASSERT_TRUE(ui->Click(At(kMode, "GemButton")));
    // A refused purchase logs the press alone; item_buy or a song start here would count a sale
    // that never happened.
    EXPECT_EQ(Names(), (Words{"button_click"}));
    EXPECT_EQ(Popup(), "Out of gems");
    EXPECT_FALSE(data->dataConfig.dataSong[3].unlock);
    ClosePopup();
    // The reward panel is tied to closing this particular message, and the frames let the pop-up
    // go before both are checked.
    harness->step(2);
    EXPECT_EQ(Popup(), "(none)");
    EXPECT_TRUE(Shown("Vornell/Home/Panels/PanelReward"));
}

TEST_F(SelectModeTest, ClosingAnotherMessageOnlyHidesIt) {
    LaunchHome(BuiltInSongs());
    // Any text other than the out-of-gems one must not lead to the reward panel, so the whole
    // Panels object has to be hidden after closing.
    menu->ShowMessage("Watch ads Failed!");
    ClosePopup();
    harness->step(2);
    EXPECT_EQ(Popup(), "(none)");
    EXPECT_FALSE(Shown("Vornell/Home/Panels"));
}

TEST_F(SelectModeTest, RankIconOfTheSavedSong) {
    // Pairs of saved rank and expected icon index, chosen at the edges: 29 and 30 fall on either
    // side of one step, 97 and 98 on either side of another. Rank 0 has icon 7 to itself instead
    // of sharing icon 0 with 29.
    const std::pair<int, int> ranks[] = {{0, 7}, {29, 0}, {30, 1}, {97, 5}, {98, 6}, {100, 6}};
    for (const auto& [rank, icon] : ranks) {
        Fresh();
        // The init-capture makes a plain copy, because C++17 does not let a lambda capture a
        // structured binding by name.
        LaunchHome(BuiltInSongs(), [rank = rank](database& d) {
            // The panel is opened for song 0 while the saved song is 1, so a right icon proves it
            // follows the last played song and not the one being shown.
            d.dataConfig.lastSongPlay = 1;
            d.dataConfig.dataSong[1].star = 1;
            d.dataConfig.dataSong[1].rank = rank;
        });
        SelectMode* mode = OpenMode(0);
        EXPECT_TRUE(mode->enablerankimg);
        EXPECT_TRUE(Shown(At(kMode, "RankIcon")));
        EXPECT_EQ(ui->SpriteAt(At(kMode, "RankIcon")), mode->rankIconlst[static_cast<std::size_t>(icon)]) << rank;
    }
    // A saved song without stars shows no icon.
    Fresh();
    // The rank alone is not enough: 50 would have an icon, but the song has no stars set.
    LaunchHome(BuiltInSongs(), [](database& d) { d.dataConfig.dataSong[0].rank = 50; });
    SelectMode* mode = OpenMode(0);
    EXPECT_FALSE(mode->enablerankimg);
    EXPECT_FALSE(Shown(At(kMode, "RankIcon")));
}

}  // namespace
