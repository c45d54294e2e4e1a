// Gem purchases at the price and one gem below, across every place that sells for gems: the song
// mode panel, the suggested song, a ball, a trail and a theme (a fixed 500).
#include "menus/ShopScene.h"
#include "menus/SuggestItem.h"
#include "tests/menus/ShopFixture.h"

namespace {

using namespace gatebeat::test;
using engine::PlayerPrefs;

class GemUnlockTest : public ShopTest {};

struct Sale {
    const char* what;
    int price;
    // Opens the place and presses its gem button.
    std::function<void(GemUnlockTest&)> buy;
    // The item is the player's now.
    std::function<bool(const database&)> owned;
    bool popupWhenShort;  // the suggested card says nothing when the gems fall short
};

TEST_F(GemUnlockTest, AtThePriceItUnlocksAndOneBelowNothingIsSpent) {
    const Sale sales[] = {
        {"mode panel song", 150,
         [](GemUnlockTest& t) {
             t.OpenMode(3);
             t.ui->Click(At(kMode, "GemButton"));
         },
         [](const database& d) { return d.dataConfig.dataSong[3].unlock; }, true},
        {"suggested song", 150,
         [](GemUnlockTest& t) {
             SuggestItem* card = shopscene::BuildSuggestCard(t.menu->transform(), {});
             t.harness->step();
             card->SetState(true);
             card->SetUpSong(3);
             t.ui->Click("Vornell/Home/SuggestItem/Song/UnlockCtn/GemButton");
         },
         [](const database& d) { return d.dataConfig.dataSong[3].unlock; }, false},
        {"ball", 150,
         [](GemUnlockTest& t) {
             t.OpenBallShop();
             t.ui->Click(At(kBalls, "Ball1"));
             t.ui->Click(At(kShop, "MainButton"));
         },
         [](const database& d) { return d.dataConfig.dataNV[1].Unlock; }, true},
        {"trail", 200,
         [](GemUnlockTest& t) {
             t.OpenBallShop(1);
             t.ui->Click(At(kTrails, "Trail1"));
             t.ui->Click(At(kShop, "MainButton"));
         },
         [](const database& d) { return d.dataConfig.dataTrail[1].IsUnlock; }, true},
        {"theme", 500,
         [](GemUnlockTest& t) {
             t.OpenThemeShop();
             t.ui->Click(At(kThemes, "Cards/Theme0"));
             t.ui->Click(At(kThemes, "UnlockButton"));
         },
         [](const database& d) { return d.dataConfig.dataTheme[0].IsUnlock; }, true},
    };
    for (const Sale& sale : sales) {
        for (const int gems : {sale.price, sale.price - 1}) {
            SCOPED_TRACE(std::string(sale.what) + " with " + std::to_string(gems) + " gems");
            const bool enough = gems == sale.price;
            Fresh();
            database* data = LaunchHome(BuiltInSongs(), [gems](database& d) { d.dataConfig.diamond = gems; });
            sale.buy(*this);
            harness->step();
            EXPECT_EQ(sale.owned(*data), enough);
            EXPECT_EQ(data->dataConfig.diamond, enough ? 0 : gems);
            EXPECT_EQ(Text("Vornell/Home/TopBar/Gems/Value"), std::to_string(data->dataConfig.diamond));
            EXPECT_EQ(Popup(), enough || !sale.popupWhenShort ? "(none)" : "Out of gems");
        }
    }
}

}  // namespace
