// A new player's first run, played by the scripted finger from a fresh install: the tutorial, all
// Perfect with three stars, reaches "First time got 3 stars" and "All perfect 1 song"; the result
// screen announces the last of them, the player goes home with the pop-up still up and claims it
// there, once, and then claims the other one in the panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/database.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "menus/HomeScene.h"
#include "menus/notificationController.h"
#include "play/InGameControl.h"
#include "tests/menus/HomeExtrasFixture.h"
#include "tests/menus/AutoplayRun.h"
#include "tests/support/UiDriver.h"

namespace {

using gatebeat::test::UiDriver;

class FirstRun : public gatebeat::test::AutoplayRun {
protected:
    void TearDown() override {
        ui.reset();
        AutoplayRun::TearDown();
    }

    bool Shown(const std::string& path) const {
        engine::GameObject* go = harness->find(path);
        return go != nullptr && go->activeInHierarchy();
    }

    home_test::CleanExtras clean;
    std::unique_ptr<UiDriver> ui;
};

TEST_F(FirstRun, TheReachedGoalIsAnnouncedAndClaimedOnceAtHome) {
    Launch({.menu = &BuildHomeScene});
    ui = std::make_unique<UiDriver>(*harness, 1);  // finger 0 is the scripted player's

    // A fresh install opens on its tutorial; the scripted finger plays it to the end.
    ASSERT_TRUE(RunToTheEnd());
    ASSERT_EQ(report->state, Data::StateGame::Win);
    ASSERT_EQ(report->stars, 3);

    const std::string noti = home_test::kNoti;
    ASSERT_TRUE(StepUntil([&] { return Shown(noti); }, 20.0));
    EXPECT_EQ(notificationController::rewardListGame(), (std::vector<int>{4, 12}));
    EXPECT_EQ(ui->TextAt(noti + "/Descript"), "All perfect 1 song ");
    const int before = database::Instance->dataConfig.diamond;

    // Home, as the result screen's home button goes; the pop-up stays over the home screen.
    InGameControl::Instance->Home();
    ASSERT_TRUE(StepUntil([&] { return Shown("Vornell/Home"); }, 5.0));
    ASSERT_TRUE(ui->IsVisible(noti + "/ClaimButton"));
    EXPECT_TRUE(Shown(home_test::kDot));
    EXPECT_TRUE(ui->Click(noti + "/ClaimButton"));
    ui->Click(noti + "/ClaimButton");
    EXPECT_EQ(database::Instance->dataConfig.diamond, before + 30);
    EXPECT_EQ(ui->TextAt("Vornell/Home/TopBar/Gems/Value"), std::to_string(before + 30));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("achiclaim12", -1), 1);
    EXPECT_EQ(ui->TextAt(home_test::kDot + "/Count"), "1");  // the three stars still wait
    ASSERT_TRUE(StepUntil([&] { return !Shown(noti); }, 2.0));
    EXPECT_EQ(notificationController::rewardListGame(), std::vector<int>{4});

    // The panel shows the pop-up's claim done and the other one waiting.
    ASSERT_TRUE(ui->Click("Vornell/Home/AchievementButton"));
    EXPECT_TRUE(Shown(home_test::kRows + "/Row12/Claimed"));
    EXPECT_TRUE(Shown(home_test::kRows + "/Row4/Claim"));
    ASSERT_TRUE(ui->Click(home_test::kRows + "/Row4/Claim"));
    EXPECT_EQ(database::Instance->dataConfig.diamond, before + 40);
    EXPECT_FALSE(Shown(home_test::kDot));
    EXPECT_TRUE(notificationController::rewardListGame().empty());
}

}  // namespace
