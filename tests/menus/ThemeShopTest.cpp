// The theme shop page and the theme-art pictures.
#include "engine/ui/Image.h"
#include "menus/InitStyleArt.h"
#include "menus/ThemeItem.h"
#include "tests/menus/ShopFixture.h"

namespace {

using namespace gatebeat::test;
using engine::PlayerPrefs;

class ThemeShopTest : public ShopTest {};

// Without any saved choice the current theme is 2, which is owned, while theme 0 starts locked.
// The test keeps the page pointer from the first opening and reads it again after the second, so
// the page object has to survive being closed.
TEST_F(ThemeShopTest, ShownTwiceItHasEachThemeOnceAndPreviewsTheCurrentOne) {
    database* data = LaunchHome(BuiltInSongs(), [](database& d) { d.dataConfig.diamond = 42; });
    ShopthemeCtrl* page = OpenThemeShop();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->ThemeStore.size(), 7u);
    EXPECT_EQ(Text(At(kThemes, "Gems/Value")), "42");
    EXPECT_EQ(Text(At(kThemes, "Preview/Name")), "Normal");
    EXPECT_TRUE(Shown(At(kThemes, "Cards/Theme2/Selected")));
    // Select marks the card being previewed and Selected the theme in use. Both sit on card 2
    // here; once card 5 is tapped, Select leaves card 2.
    EXPECT_TRUE(Shown(At(kThemes, "Cards/Theme2/Select")));
    EXPECT_FALSE(Shown(At(kThemes, "Cards/Theme2/Lock")));
    EXPECT_TRUE(Shown(At(kThemes, "Cards/Theme0/Lock")));
    EXPECT_FALSE(Shown(At(kThemes, "UnlockButton")));

    // Browse a locked theme, leave, come back: the cards are the same and the current one shows.
    ASSERT_TRUE(ui->Click(At(kThemes, "Cards/Theme5")));
    EXPECT_TRUE(Shown(At(kThemes, "UnlockButton")));
    EXPECT_EQ(Text(At(kThemes, "Preview/Name")), "Halloween");
    EXPECT_FALSE(Shown(At(kThemes, "Cards/Theme2/Select")));
    menu->Panelcontrol(false);
    // The balance changes while the page is closed, so the 43 read below can only appear if
    // opening the page refreshes the text.
    data->dataConfig.diamond = 43;
    OpenThemeShop();
    // The list and the child objects are counted separately. Building the cards again on the
    // second opening would make either count 14.
    EXPECT_EQ(page->ThemeStore.size(), 7u);
    EXPECT_EQ(harness->find("Vornell/Home/Panels/PanelShop/Box/Page2/ThemeShop/Cards")->transform()->childCount(), 7);
    EXPECT_EQ(Text(At(kThemes, "Preview/Name")), "Normal");
    EXPECT_FALSE(Shown(At(kThemes, "UnlockButton")));
    EXPECT_EQ(Text(At(kThemes, "Gems/Value")), "43");
    // The shop's third tab is the theme page.
    EXPECT_EQ(ui->DisplayTextAt("Vornell/Home/Panels/PanelShop/Box/TabTrails"), "Themes");
}

TEST_F(ThemeShopTest, UnlockingForExactly500MakesItCurrentAndRestylesTheMenu) {
    // The balance equals the price, so the purchase has to accept equality and leave exactly 0.
    database* data = LaunchHome(BuiltInSongs(), [](database& d) { d.dataConfig.diamond = 500; });
    OpenThemeShop();
    ASSERT_TRUE(ui->Click(At(kThemes, "Cards/Theme5")));
    ASSERT_TRUE(ui->Click(At(kThemes, "UnlockButton")));
    // One click has to change the balance, the ownership, the current theme and the stored
    // StyleGame together. The page, the top bar and the home screen are then read without a
    // restart or an extra frame.
    EXPECT_EQ(data->dataConfig.diamond, 0);
    EXPECT_TRUE(data->dataConfig.dataTheme[5].IsUnlock);
    EXPECT_EQ(data->dataConfig.themecurrent, 5);
    EXPECT_EQ(PlayerPrefs::GetInt(Data::StyleGame), 5);
    EXPECT_FALSE(Shown(At(kThemes, "UnlockButton")));
    EXPECT_FALSE(Shown(At(kThemes, "Cards/Theme5/Lock")));
    EXPECT_TRUE(Shown(At(kThemes, "Cards/Theme5/Selected")));
    EXPECT_FALSE(Shown(At(kThemes, "Cards/Theme2/Selected")));
    EXPECT_EQ(Text(At(kThemes, "Gems/Value")), "0");
    EXPECT_EQ(Text("Vornell/Home/TopBar/Gems/Value"), "0");
    // The menu took the theme's look.
    EXPECT_EQ(ui->SpriteAt("Vornell/Home/Background"), menu->BGs[5]);
    EXPECT_TRUE(Shown("Vornell/Home/Effects/Effect5"));
    EXPECT_FALSE(Shown("Vornell/Home/Effects/Effect2"));
    const LoggedEvent* unlock = Last("unlock_themes ");
    ASSERT_NE(unlock, nullptr);
    // The theme's name is both the key and the value of the single parameter, so renaming a theme
    // changes the key of the event too.
    EXPECT_EQ(unlock->Keys(), (Words{"Halloween"}));
    EXPECT_EQ(unlock->Text("Halloween"), "Halloween");

    // An owned other theme becomes current with one tap; the current one only previews.
    ASSERT_TRUE(ui->Click(At(kThemes, "Cards/Theme2")));
    // Unlike the first tap on locked card 5, which only previewed it, a tap on an owned card
    // changes the current theme and its stored copy at once.
    EXPECT_EQ(data->dataConfig.themecurrent, 2);
    EXPECT_EQ(PlayerPrefs::GetInt(Data::StyleGame), 2);
    ASSERT_TRUE(ui->Click(At(kThemes, "Cards/Theme2")));
    EXPECT_TRUE(Shown(At(kThemes, "Cards/Theme2/Selected")));
    EXPECT_FALSE(Shown(At(kThemes, "UnlockButton")));
}

TEST_F(ThemeShopTest, ABoughtThemeIsTheMenusLookAfterEachRestart) {
    database* data = LaunchHome(BuiltInSongs(), [](database& d) { d.dataConfig.diamond = 600; });
    OpenThemeShop();
    ASSERT_TRUE(ui->Click(At(kThemes, "Cards/Theme5")));
    ASSERT_TRUE(ui->Click(At(kThemes, "UnlockButton")));
    ASSERT_EQ(data->dataConfig.themecurrent, 5);
    // This is a copy taken before the next launch, so the setup lambda doesn't depend on the
    // database object that belongs to the first one.
    const DataConfig saved = data->dataConfig;
    // Two starts are needed: the second one fails if the first start showed the right look but
    // overwrote the stored choice while doing so.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        LaunchHome(BuiltInSongs(), [saved](database& d) { d.dataConfig = saved; });
        EXPECT_EQ(ui->SpriteAt("Vornell/Home/Background"), menu->BGs[5]);
        EXPECT_TRUE(Shown("Vornell/Home/Effects/Effect5"));
        EXPECT_FALSE(Shown("Vornell/Home/Effects/Effect2"));
        OpenThemeShop();
        EXPECT_TRUE(Shown(At(kThemes, "Cards/Theme5/Selected")));
        menu->Panelcontrol(false);
    }
    // Choosing Normal again hands the look back to the remote default.
    PlayerPrefs::SetInt(Data::themeDefaultName, 0);
    OpenThemeShop();
    ASSERT_TRUE(ui->Click(At(kThemes, "Cards/Theme2")));
    LaunchHome(BuiltInSongs());
    // The expected background is 0 and not 2, although theme 2 was just chosen. Theme 2 doesn't
    // force its own look, so the stored default style of 0 decides.
    EXPECT_EQ(ui->SpriteAt("Vornell/Home/Background"), menu->BGs[0]);
}

TEST_F(ThemeShopTest, ASavedThemeOutOfRangeIsRepaired) {
    // Valid themes are 0 to 6. The value 12 becomes 0, not the usual starting theme 2, and the
    // repair must reach the saved config as well as the page's own id.
    database* data = LaunchHome(BuiltInSongs(), [](database& d) { d.dataConfig.themecurrent = 12; });
    ShopthemeCtrl* page = OpenThemeShop();
    EXPECT_EQ(data->dataConfig.themecurrent, 0);
    EXPECT_EQ(page->themecurentID, 0);
    // Theme 0 is not owned: the page offers to unlock it.
    EXPECT_TRUE(Shown(At(kThemes, "UnlockButton")));
}

TEST_F(ThemeShopTest, ArtPicturesFollowTheRemoteStyle) {
    // Each pair is the stored style and the picture expected for it. A missing style and the
    // out-of-range 9 and -1 all fall back to 2, while 4 is used as it is.
    const std::pair<std::optional<int>, int> cases[] = {{std::nullopt, 2}, {4, 4}, {9, 2}, {-1, 2}};
    for (const auto& [stored, expected] : cases) {
        // Every pass ends with style 6 stored and the mode page open, so the next one starts over
        // before storing its own style.
        Fresh();
        if (stored) PlayerPrefs::SetInt(Data::themeDefaultName, *stored);
        LaunchHome(BuiltInSongs());
        OpenMode(0);
        // The picture is read only after a frame has run.
        harness->step();
        EXPECT_EQ(ui->SpriteAt(At(kMode, "Art")), "gradient_banner_" + std::to_string(expected));
        // The home screen's restyle sets the picture again, from the same stored style.
        PlayerPrefs::SetInt(Data::themeDefaultName, 6);
        // No frame runs between this call and the check, so the call itself has to set the picture
        // rather than leave it to a later update.
        menu->ProcessStyleArt();
        EXPECT_EQ(ui->SpriteAt(At(kMode, "Art")), "gradient_banner_6");
    }
}

}  // namespace
