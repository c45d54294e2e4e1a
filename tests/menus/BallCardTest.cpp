// Ball cards in the song mode panel's picker and in the shop: the main button by the browsed
// ball's state and the ball count, the ball-count lock and its message, the trail tab following
// the browsed ball, the marks, browsing that leaves abilities alone, and making a ball current.
#include "engine/ui/Image.h"
#include "menus/BallItem.h"
#include "menus/TailItem.h"
#include "tests/menus/ShopFixture.h"

namespace {

using namespace gatebeat::test;
using engine::PlayerPrefs;
using State = Data::StateCharacter;

class BallCardTest : public ShopTest {};

// Built-in balls used below: 0 owned common, 1 common for 150 gems, 2 common by an advertisement,
// 7 uncommon (3 balls) by an advertisement, 10 rare (5 balls) for 600 gems.
struct LockCase {
    int ball;
    bool owned;
    bool current;
    int ballsUnlocked;
    State state;
    const char* sprite;   // the main button's picture; "" = the main button is hidden
    const char* price;    // "" = hidden
    const char* rankLog;  // "" = the ball-count lock is hidden
    const char* message;  // the lock button's pop-up in the mode panel
};

const LockCase kLockCases[] = {
    {0, true, true, 0, State::Selected, "button_selected", "", "", ""},
    {1, true, false, 0, State::Select, "button_select", "", "", ""},
    {2, false, false, 0, State::LockbyAds, "button_watch_video", "", "", ""},
    {1, false, false, 0, State::LockbyGem, "button_buy", "150", "", ""},
    {10, false, false, 2, State::LockbyGem, "", "", "2/5", "Buy 3 other balls to unlock Rare ball"},
    {10, false, false, 4, State::LockbyGem, "", "", "4/5", "Buy 1 other balls to unlock Rare ball"},
    {10, false, false, 5, State::LockbyGem, "button_buy", "600", "", ""},
    {7, false, false, 2, State::LockbyAds, "", "", "2/3", "Buy 1 other balls to unlock Uncommon ball"},
    {7, false, false, 3, State::LockbyAds, "button_watch_video", "", "", ""},
};

TEST_F(BallCardTest, ModePanelButtonByStateAndBallCount) {
    for (const LockCase& c : kLockCases) {
        SCOPED_TRACE("ball " + std::to_string(c.ball) + ", BallUnlock " + std::to_string(c.ballsUnlocked));
        Fresh();
        PlayerPrefs::SetInt(Data::totalballunlock, c.ballsUnlocked);
        LaunchHome(BuiltInSongs(), [c](database& d) {
            d.dataConfig.dataNV[static_cast<std::size_t>(c.ball)].Unlock = c.owned;
            if (c.current) d.dataConfig.CharacterCurrent = c.ball;
        });
        SelectMode* mode = OpenMode(0);
        ASSERT_NE(mode, nullptr);
        mode->GetBallitem(c.ball)->SelectItem();
        EXPECT_EQ(mode->StateCurrent, c.state);
        EXPECT_EQ(menu->CharacterId, c.ball);
        const std::string main = At(kMode, "SelectButton");
        EXPECT_EQ(Shown(main), *c.sprite != '\0');
        if (*c.sprite) {
            EXPECT_EQ(ui->SpriteAt(main), c.sprite);
        }
        EXPECT_EQ(Shown(main + "/Price"), *c.price != '\0');
        if (*c.price) {
            EXPECT_EQ(Text(main + "/Price"), c.price);
        }
        EXPECT_EQ(Shown(At(kMode, "Ranklock")), *c.rankLog != '\0');
        if (*c.rankLog) {
            EXPECT_EQ(Text(At(kMode, "Ranklock/Text")), c.rankLog);
            // The lock buttons are never disabled: the gate only stands in for the main button.
            EXPECT_TRUE(ui->Click(At(kMode, "Ranklock")));
            EXPECT_EQ(Popup(), c.message);
        }
        // Browsing showed the card's ability text without touching the current ball.
        EXPECT_EQ(Text(At(kMode, "Ability")), mode->GetBallitem(c.ball)->abilitystr);
        EXPECT_EQ(database::Instance->dataConfig.CharacterCurrent, c.current ? c.ball : 0);
    }
}

TEST_F(BallCardTest, ShopButtonShadowAndTheSizedLockMessage) {
    PlayerPrefs::SetInt(Data::totalballunlock, 2);
    LaunchHome(BuiltInSongs());
    ShopBallControll* shop = OpenBallShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->BallStore.size(), DefinitionAssets::Balls().size());

    // The current ball on opening: Selected, no shadow.
    EXPECT_EQ(shop->StateCurrent, State::Selected);
    EXPECT_FALSE(Shown(At(kShop, "Shadow")));
    EXPECT_TRUE(Shown(At(kShop, "MainButton")));
    EXPECT_TRUE(Shown(At(kBalls, "Ball0/Select")));
    EXPECT_TRUE(Shown(At(kShop, "BallDemo/Ball0")));

    shop->GetBallitem(10)->SelectItem();
    EXPECT_EQ(shop->StateCurrent, State::LockbyGem);
    EXPECT_FALSE(Shown(At(kShop, "MainButton")));
    EXPECT_FALSE(Shown(At(kShop, "Shadow")));
    EXPECT_EQ(Text(At(kShop, "Ranklock/Text")), "2/5");
    EXPECT_TRUE(ui->Click(At(kShop, "Ranklock")));
    EXPECT_EQ(ui->TextAt("Vornell/Popup/PanelOutOf/Box/Text"), " <size=75>Buy 3 other balls to unlock Rare ball</size>");
    EXPECT_EQ(ui->DisplayTextAt("Vornell/Popup/PanelOutOf/Box/Text"), " Buy 3 other balls to unlock Rare ball");
    ClosePopup();
    // Browsing moved the marks and the preview, and the list centred the card.
    EXPECT_FALSE(Shown(At(kBalls, "Ball0/Select")));
    EXPECT_TRUE(Shown(At(kBalls, "Ball10/Select")));
    EXPECT_FALSE(Shown(At(kShop, "BallDemo/Ball0")));
    EXPECT_TRUE(Shown(At(kShop, "BallDemo/Ball10")));
    EXPECT_TRUE(ui->IsVisible(At(kBalls, "Ball10")));

    shop->GetBallitem(1)->SelectItem();
    EXPECT_TRUE(Shown(At(kShop, "Shadow")));
    EXPECT_EQ(Text(At(kShop, "MainButton/Price")), "150");
    EXPECT_TRUE(Shown(At(kShop, "MainButton/Price")));
}

TEST_F(BallCardTest, TrailTabFollowsTheBrowsedBallsLockCount) {
    LaunchHome(BuiltInSongs());
    ShopBallControll* shop = OpenBallShop();
    // A rare ball is browsed: every locked trail waits behind its lock count.
    shop->GetBallitem(10)->SelectItem();
    ui->Click(At(kShop, "TabTrails"));
    EXPECT_TRUE(Shown(At(kShop, "ScrollTail")));
    EXPECT_FALSE(Shown(At(kShop, "ScrollBall")));
    EXPECT_TRUE(ui->Click(At(kTrails, "Trail1")));
    EXPECT_EQ(shop->StateCurrent, State::LockbyGem);
    EXPECT_EQ(Text(At(kShop, "Ranklock/Text")), "0/5");
    EXPECT_FALSE(Shown(At(kShop, "MainButton")));
    // Trail 2 is sold like ball 2, by an advertisement.
    EXPECT_TRUE(ui->Click(At(kTrails, "Trail2")));
    EXPECT_EQ(shop->StateCurrent, State::LockbyAds);

    // Back to a common ball: every locked trail's button opens.
    ui->Click(At(kShop, "TabBalls"));
    EXPECT_TRUE(ui->Click(At(kBalls, "Ball1")));
    ui->Click(At(kShop, "TabTrails"));
    EXPECT_EQ(shop->GetTailId(), 2);
    EXPECT_TRUE(Shown(At(kShop, "MainButton")));
    EXPECT_EQ(ui->SpriteAt(At(kShop, "MainButton")), "button_watch_video");
    EXPECT_TRUE(ui->Click(At(kTrails, "Trail1")));
    EXPECT_TRUE(Shown(At(kShop, "MainButton/Price")));
    EXPECT_EQ(Text(At(kShop, "MainButton/Price")), "200");
}

TEST_F(BallCardTest, BuyingAndSelectingABallAndATrail) {
    database* data = LaunchHome(BuiltInSongs(), [](database& d) { d.dataConfig.diamond = 1000; });
    ShopBallControll* shop = OpenBallShop();

    ASSERT_TRUE(ui->Click(At(kBalls, "Ball1")));
    ASSERT_TRUE(ui->Click(At(kShop, "MainButton")));  // 150 gems
    EXPECT_TRUE(data->dataConfig.dataNV[1].Unlock);
    EXPECT_EQ(data->dataConfig.CharacterCurrent, 1);
    EXPECT_EQ(PlayerPrefs::GetInt(Data::totalballunlock), 1);
    EXPECT_FALSE(Shown(At(kBalls, "Ball1/Lock")));
    EXPECT_TRUE(Shown(At(kBalls, "Ball1/Selected")));
    EXPECT_FALSE(Shown(At(kBalls, "Ball0/Selected")));
    EXPECT_EQ(shop->StateCurrent, State::Selected);
    EXPECT_TRUE(Names().empty());  // a gem purchase of a ball logs nothing

    // Back to the first ball: it becomes current with one press, the marks follow.
    ASSERT_TRUE(ui->Click(At(kBalls, "Ball0")));
    EXPECT_EQ(shop->StateCurrent, State::Select);
    ASSERT_TRUE(ui->Click(At(kShop, "MainButton")));
    EXPECT_EQ(data->dataConfig.CharacterCurrent, 0);
    EXPECT_TRUE(Shown(At(kBalls, "Ball0/Selected")));
    EXPECT_FALSE(Shown(At(kBalls, "Ball1/Selected")));
    // Making the current ball current again keeps its mark.
    shop->GetBallitem(0)->ItemSelected();
    EXPECT_TRUE(Shown(At(kBalls, "Ball0/Selected")));

    // A trail is bought without counting towards the balls.
    ui->Click(At(kShop, "TabTrails"));
    ASSERT_TRUE(ui->Click(At(kTrails, "Trail1")));
    ASSERT_TRUE(ui->Click(At(kShop, "MainButton")));  // 200 gems
    EXPECT_TRUE(data->dataConfig.dataTrail[1].IsUnlock);
    EXPECT_EQ(data->dataConfig.TrailCurrent, 1);
    EXPECT_EQ(data->dataConfig.diamond, 650);
    EXPECT_EQ(PlayerPrefs::GetInt(Data::totalballunlock), 1);
    EXPECT_TRUE(Shown(At(kTrails, "Trail1/Selected")));
    EXPECT_FALSE(Shown(At(kTrails, "Trail0/Selected")));
    shop->GetTailitem(1)->ItemSelected();
    EXPECT_TRUE(Shown(At(kTrails, "Trail1/Selected")));
}

TEST_F(BallCardTest, AbilitiesFollowTheCurrentBallNotTheBrowsedOne) {
    PlayerPrefs::SetInt(Data::totalballunlock, 5);
    database* data = LaunchHome(BuiltInSongs(), [](database& d) { d.dataConfig.diamond = 600; });
    ShopBallControll* shop = OpenBallShop();
    shop->GetBallitem(10)->SelectItem();  // Ember: rare, Greats to Perfects 5 times
    EXPECT_EQ(Text(At(kShop, "Ability")), "Change Great to Perfect 5 times");
    EXPECT_EQ(menu->changegreat, 0);
    ASSERT_TRUE(ui->Click(At(kShop, "MainButton")));
    EXPECT_EQ(data->dataConfig.CharacterCurrent, 10);
    EXPECT_EQ(menu->changegreat, 5);
    EXPECT_EQ(PlayerPrefs::GetInt(Data::totalballunlock), 6);
    shop->GetBallitem(0)->SelectItem();
    EXPECT_EQ(menu->changegreat, 5);
    ASSERT_TRUE(ui->Click(At(kShop, "MainButton")));
    EXPECT_EQ(menu->changegreat, 0);
}

TEST_F(BallCardTest, ModePanelPicksABallThatThenRollsInTheNextRun) {
    database* data = LaunchHome(BuiltInSongs(), [](database& d) { d.dataConfig.diamond = 150; });
    SelectMode* mode = OpenMode(0);
    ASSERT_TRUE(ui->Click(At(kPicker, "Ball1")));
    EXPECT_TRUE(Shown(At(kPicker, "Ball1/Select")));
    EXPECT_FALSE(Shown(At(kPicker, "Ball0/Select")));
    ASSERT_TRUE(ui->Click(At(kMode, "SelectButton")));  // buys it
    EXPECT_EQ(data->dataConfig.diamond, 0);
    EXPECT_EQ(data->dataConfig.CharacterCurrent, 1);
    EXPECT_EQ(mode->StateCurrent, State::Selected);
    EXPECT_TRUE(Shown(At(kPicker, "Ball1/Selected")));
    EXPECT_FALSE(Shown(At(kPicker, "Ball0/Selected")));

    // Browse the owned first ball and start: the browsed ball is the one that plays.
    ASSERT_TRUE(ui->Click(At(kPicker, "Ball0")));
    EXPECT_EQ(mode->StateCurrent, State::Select);
    EXPECT_EQ(data->dataConfig.CharacterCurrent, 1);  // browsing alone changes nothing
    ASSERT_TRUE(ui->Click(At(kMode, "PlayButton")));
    EXPECT_EQ(data->dataConfig.CharacterCurrent, 0);

    // A locked browsed ball is never made current by a start.
    Fresh();
    data = LaunchHome(BuiltInSongs());
    OpenMode(0);
    ASSERT_TRUE(ui->Click(At(kPicker, "Ball2")));
    ASSERT_TRUE(ui->Click(At(kMode, "PlayButton")));
    EXPECT_EQ(data->dataConfig.CharacterCurrent, 0);
}

TEST_F(BallCardTest, SavedIndexesOutOfRangeAreRepaired) {
    database* data = LaunchHome(BuiltInSongs(), [](database& d) {
        d.dataConfig.TrailCurrent = 99;
        d.unlockball = -4;
    });
    data->dataConfig.CharacterCurrent = 77;
    ShopBallControll* shop = OpenBallShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(data->dataConfig.CharacterCurrent, 0);
    EXPECT_EQ(data->dataConfig.TrailCurrent, 0);
    EXPECT_EQ(data->unlockball, 0);
    EXPECT_EQ(menu->CharacterId, 0);
    EXPECT_EQ(shop->StateCurrent, State::Selected);
}

}  // namespace
