// Every text of the home screen and its panels fits its rectangle as the desktop lays it out with
// its fonts, at the window's default width and at the full canvas width.
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backend/sdl/TextFit.h"
#include "menus/AchievementManager.h"
#include "menus/notificationController.h"
#include "tests/menus/ShopFixture.h"

namespace {

using namespace gatebeat::test;

class MenuTextsFitTest : public ShopTest {
protected:
    std::map<std::string, std::string> overflowing;  // what overflows -> the screen where it was seen first

    // Records the texts shown now that overflow, under the name of what is on screen.
    void Check(const std::string& screen) {
        harness->step();
        for (const float width : {540.0f, 1080.0f}) {
            std::string error;
            for (const engine::sdl::TextOverflow& o : engine::sdl::FindTextOverflows(width, error)) {
                std::ostringstream line;
                line << o.path << " \"" << o.text << "\" at " << width << " needs " << o.textWidth << " x " << o.textHeight
                     << " (" << o.lines << " lines) in " << o.boxWidth << " x " << o.boxHeight;
                overflowing.emplace(line.str(), screen);
            }
            ASSERT_TRUE(error.empty()) << error;
        }
    }

    void Show(const std::string& path, bool shown = true) {
        engine::GameObject* go = harness->find(path);
        ASSERT_NE(go, nullptr) << path;
        go->SetActive(shown);
    }

    void Message(const std::string& text) {
        menu->ShowMessage(text);
        Check("message \"" + text + "\"");
        Show("Vornell/Popup/PanelOutOf", false);
    }
};

TEST_F(MenuTextsFitTest, NoLabelOfTheHomeScreenOrItsPanelsOverflows) {
    LaunchHome(BuiltInSongs(), [](database& d) {
        d.dataConfig.diamond = 123456;
        d.MyDataCustom.dataMySong.emplace_back(0, 3, "An own song with a long title", "/music/own.mp3", 0, 0, 0, true, 100);
        // A file's name is the title, as long and as unbroken as the file has it.
        d.MyDataCustom.dataMySong.emplace_back(1, 3, std::string(120, 'W'), "/music/wide.mp3", 0, 0, 0, true, 100);
        d.MyDataCustom.dataMySong.emplace_back(
            2, 3, "Mmmm mmmmm mmmmmmm mmmm mmmmmmmmm mmmmmm mmmmmmmmmmm mmmm mmmmmmm mmmmm mmmmmmmmmm mmmmmm mmmmmmmmm",
            "/music/words.mp3", 0, 0, 0, true, 100);
        d.dataConfig.IsSelectMySong = true;  // the wide one is the current song
        d.dataConfig.lastSongPlay = 1;
        d.listFavorite.emplace_back(0, true);
        d.dataConfig.dataSong[1].like = true;
    });
    Check("home with own songs");
    menu->HandStateCate(Data::TypeCategory::MySong);
    Check("own songs");
    menu->HandStateCate(Data::TypeCategory::Favorite);
    Check("favourites");
    menu->HandStateCate(Data::TypeCategory::ALL);
    Show("Vornell/Home/ImportPanel");
    Check("import panel");
    Show("Vornell/Home/ImportPanel", false);

    menu->OpenShop(0);
    Check("gem shop");
    OpenBallShop(0);
    Check("ball shop");
    ui->Click(At(kShop, "TabTrails"));
    Check("trail shop");
    OpenThemeShop();
    ui->Click(At(kThemes, "Cards/Theme5"));
    Check("theme shop");
    menu->Panelcontrol(false);
    for (const char* panel : {"PanelReward", "PanelExitGame", "PanelPermission"}) {
        menu->ShowPopup(panel);
        harness->step();
        Check(panel);
        menu->Panelcontrol(false);
    }

    menu->ShowGiftPanel();
    for (const char* part : {"GetGem", "X2Gift", "Close"}) Show(std::string("Vornell/Home/GiftPanel/") + part);
    Check("gift panel");
    menu->ExitGift();

    for (const char* panel : {"Achievements", "PanelSetting", "PanelRate"}) {
        Show(std::string("Vornell/Home/") + panel);
        Check(panel);
        Show(std::string("Vornell/Home/") + panel, false);
    }

    for (int song = 0; song < 4; ++song) {
        ASSERT_NE(OpenMode(song), nullptr);
        Check("mode panel of song " + std::to_string(song));
    }
    Show("Vornell/Home/SelectModePanel", false);

    // The one-line messages of the game, the ball-count lock's included with the longest rarity.
    for (const char* text : {"Internet connection error!", "Watch ads Failed!", "Out of gems", "Claim Fail!", "Coming Soon",
                             "Song load fail!", "Song not found!", "Buy 18 other balls to unlock Supper Rare ball",
                             " <size=75>Buy 18 other balls to unlock Supper Rare ball</size>"})
        Message(text);

    if (notificationController::instance) {
        notificationController::instance->changeNoti("Got 3 stars with 10 songs", 1000);
        harness->step(30);
        Check("achievement pop-up");
    }

    std::string all;
    for (const auto& [line, screen] : overflowing) all += "\n  " + line + " (" + screen + ")";
    EXPECT_TRUE(overflowing.empty()) << overflowing.size() << " texts do not fit:" << all;
}

}  // namespace
