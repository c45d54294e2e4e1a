// The home scene as built in code: its widgets are where tests and the renderer look for them,
// and the menu's first enable fills the counters and the current song.
#include <gtest/gtest.h>

#include "engine/AudioSource.h"
#include "engine/ui/Image.h"
#include "tests/menus/HomeFixture.h"

namespace {

using home_test::HomeFixture;

TEST(HomeScene, ShowsTheCountersTheCdAndTheCurrentSong) {
    HomeFixture f([](database& db) {
        db.dataConfig.diamond = 75;
        db.dataConfig.allstar = 7;
        db.dataConfig.lastSongPlay = 1;
    });
    for (const char* path : {"Vornell/Home/TopBar/Gems/Value", "Vornell/Home/TopBar/Stars/Value", "Vornell/Home/CD",
                             "Vornell/Home/SongName", "Vornell/Home/SongList", "Vornell/Home/TopBar/GemsAdd"})
        EXPECT_TRUE(f.ui->IsVisible(path)) << path;
    EXPECT_EQ(f.Text("Vornell/Home/TopBar/Gems/Value"), "75");
    EXPECT_EQ(f.Text("Vornell/Home/TopBar/Stars/Value"), "7");
    EXPECT_EQ(f.Text("Vornell/Home/SongName"), "Neon Drift");
    EXPECT_EQ(f.menu->lastsong, 1);
    EXPECT_EQ(f.menu->lastMusic, 1);
    // The song list's area is the lower part of the screen, under the song name.
    const engine::Rect list = f.ui->RectAt("Vornell/Home/SongList");
    EXPECT_FLOAT_EQ(list.yMin(), 0.0f);
    EXPECT_FLOAT_EQ(list.yMax(), homescene::kSongListTop);
    EXPECT_FLOAT_EQ(list.width, 1080.0f);
    EXPECT_FALSE(f.Shown("Vornell/Home/GiftPanel"));
    EXPECT_FALSE(f.Shown("Vornell/Home/Panels"));
    EXPECT_FALSE(f.Shown("Vornell/Loading/LoadingGame"));
    EXPECT_FALSE(f.Shown("Vornell/Popup/PanelOutOf"));
}

}  // namespace
