/*
 * Opens the home screen's shop on its ball page and checks that the page is visible, holds one
 * store entry per built-in ball and really shows one of the balls.
 */
#include "menus/ShopBallControll.h"
#include "menus/SelectMode.h"
#include "tests/menus/ShopFixture.h"

namespace {
using namespace gatebeat::test;
class ShopSmoke : public ShopTest {};

TEST_F(ShopSmoke, ShopOpens) {
    LaunchHome(BuiltInSongs());
    ASSERT_NE(menu, nullptr);
    menu->OpenShop(1);
    harness->step(20);
    EXPECT_TRUE(Shown("Vornell/Home/Panels/PanelShop/Box/Page1/BallShop"));
    ASSERT_NE(ShopBallControll::Instance, nullptr);
    EXPECT_EQ(ShopBallControll::Instance->BallStore.size(), DefinitionAssets::Balls().size());
    EXPECT_TRUE(Shown("Vornell/Home/Panels/PanelShop/Box/Page1/BallShop/ScrollBall/Viewport/Content/Ball3"));
}
}  // namespace
