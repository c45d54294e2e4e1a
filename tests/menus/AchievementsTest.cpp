// The achievements panel, its rows, the notification dot and the pop-up on the home screen.
#include <gtest/gtest.h>

#include <vector>

#include "engine/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/notificationController.h"
#include "tests/menus/HomeExtrasFixture.h"

namespace {

using home_test::ExtrasFixture;
using home_test::kAchievementPanel;
using home_test::kDot;
using home_test::kNoti;
using home_test::Reach;
using engine::PlayerPrefs;

TEST(AchievementsPanel, RowsShowTheStoredProgressAndTheDotCountsWhatCanBeClaimed) {
    ExtrasFixture x([](database&) {
        Reach(0, 1200);                               // reached, waiting
        PlayerPrefs::SetInt("achiprocess7", 2);       // 2 of the catalog's 4 songs
        Reach(8, 20);
        Reach(12, 1);
        PlayerPrefs::SetInt("achiclaim12", 1);        // reached and claimed
    });
    EXPECT_EQ(x.panel().achievementItems.size(), 15u);
    EXPECT_TRUE(x.f.Shown(kDot));
    EXPECT_EQ(x.f.Text(kDot + "/Count"), "2");
    EXPECT_FALSE(x.f.Shown(kAchievementPanel));

    EXPECT_TRUE(x.f.ui->Click("Vornell/Home/AchievementButton"));
    EXPECT_TRUE(x.f.Shown(kAchievementPanel));
    ASSERT_NE(x.f.Last("achievement_click"), nullptr);
    EXPECT_EQ(x.f.Text(kAchievementPanel + "/Box/Gems/Value"), std::to_string(x.gems()));

    const std::string reached = x.rowPath(0), progress = x.rowPath(7), claimed = x.rowPath(12);
    EXPECT_EQ(x.f.Text(reached + "/Description"), " Gain 1000 point in 1 song ");
    EXPECT_TRUE(x.f.Shown(reached + "/Claim"));
    EXPECT_FALSE(x.f.Shown(reached + "/Locked"));
    EXPECT_FALSE(x.f.Shown(reached + "/Claimed"));
    EXPECT_EQ(x.f.Text(reached + "/Claim/Reward"), "10");
    EXPECT_FLOAT_EQ(x.f.ui->FillAt(reached + "/Progress/Fill"), 1.0f);  // 1200 of 1000, held at full
    EXPECT_EQ(x.f.ui->SpriteAt(reached), x.f.menu->GetBarsp(0));

    EXPECT_TRUE(x.f.Shown(progress + "/Locked"));
    EXPECT_FALSE(x.f.Shown(progress + "/Claim"));
    EXPECT_EQ(x.f.Text(progress + "/Current"), "2");
    EXPECT_EQ(x.f.Text(progress + "/Finish"), "4");  // 9999 = the catalog size
    EXPECT_FLOAT_EQ(x.f.ui->FillAt(progress + "/Progress/Fill"), 0.5f);
    EXPECT_EQ(x.f.ui->SpriteAt(progress), x.f.menu->GetBarsp(1));
    EXPECT_EQ(x.row(7).Logo->sprite, x.panel().avatalogo[1]);

    EXPECT_TRUE(x.f.Shown(claimed + "/Claimed"));
    EXPECT_FALSE(x.f.Shown(claimed + "/Claim"));

    // Reopening counts afresh rather than adding to the last count.
    x.panel().HidePanel();
    x.panel().ShowPanel();
    EXPECT_EQ(x.f.Text(kDot + "/Count"), "2");
}

TEST(AchievementsPanel, AClaimPaysOnceAndTheDotAndCountFollow) {
    ExtrasFixture x([](database& db) {
        db.dataConfig.diamond = 50;
        Reach(0, 1500);
        Reach(8, 20);
    });
    notificationController::rewardListGame() = {8, 0, 0};
    x.panel().ShowPanel();
    x.f.h->step();

    EXPECT_TRUE(x.f.ui->Click(x.rowPath(0) + "/Claim"));
    EXPECT_EQ(x.gems(), 60);
    EXPECT_EQ(PlayerPrefs::GetInt("achiclaim0", -1), 1);
    EXPECT_EQ(x.f.Text("Vornell/Home/TopBar/Gems/Value"), "60");
    EXPECT_EQ(notificationController::rewardListGame(), std::vector<int>{8});
    EXPECT_TRUE(x.f.Shown(x.rowPath(0) + "/Claimed"));
    EXPECT_TRUE(x.f.Shown(kDot));  // 8 still waits
    EXPECT_EQ(x.f.Text(kDot + "/Count"), "1");
    // The balance is written with the claim, not only at the next pause.
    EXPECT_NE(PlayerPrefs::GetString("dataconfig").find("\"diamond\":60"), std::string::npos);

    // The button is gone; a tap on it, or a second call in the same frame, pays nothing.
    EXPECT_FALSE(x.f.ui->Click(x.rowPath(0) + "/Claim"));
    x.row(0).clickClaim();
    EXPECT_EQ(x.gems(), 60);
    EXPECT_EQ(x.claimEvents("home"), 1);
    const home_test::LoggedEvent* claim = x.f.Last("achievement_claim");
    ASSERT_NE(claim, nullptr);
    EXPECT_EQ(claim->Text("quest "), " Gain 1000 point in 1 song ");
    EXPECT_EQ(claim->module, ANALYTIC_MODULE::ATTRIBUTION);

    // The claimed gem flies to the panel's counter, which then shows the balance.
    x.f.Find(kAchievementPanel + "/Box/Gems/Value")->GetComponent<engine::Text>()->text = "";
    ASSERT_TRUE(x.f.RunUntil([&] { return x.f.Text(kAchievementPanel + "/Box/Gems/Value") == "60"; }, 5.0));
    EXPECT_EQ(x.panel().QuePoint.idleCount(), 1u);

    x.row(8).clickClaim();
    EXPECT_EQ(x.gems(), 80);
    EXPECT_TRUE(notificationController::rewardListGame().empty());
    EXPECT_FALSE(x.f.Shown(kDot));
    EXPECT_EQ(x.f.Text(kDot + "/Count"), "0");
}

TEST(AchievementsPanel, ARowThatIsNotReachedPaysNothing) {
    ExtrasFixture x([](database& db) { db.dataConfig.diamond = 5; });
    x.row(3).clickClaim();
    EXPECT_EQ(x.gems(), 5);
    EXPECT_FALSE(PlayerPrefs::HasKey("achiclaim3"));
    EXPECT_EQ(x.claimEvents("home"), 0);
}

TEST(AchievementPopup, ClaimsTheLastQueuedOnceEvenWhenTappedTwice) {
    ExtrasFixture x([](database& db) { db.dataConfig.diamond = 0; });
    ASSERT_TRUE(achievements::Unlock(4));
    ASSERT_TRUE(achievements::Unlock(12));
    ASSERT_TRUE(notificationController::ShowLastReached());
    x.f.h->step(2);
    ASSERT_TRUE(x.f.Shown(kNoti));
    EXPECT_EQ(x.f.Text(kNoti + "/Descript"), "All perfect 1 song ");
    EXPECT_EQ(x.f.ui->DisplayTextAt(kNoti + "/Reward"), "You get  +30 ");

    EXPECT_TRUE(x.f.ui->Click(kNoti + "/ClaimButton"));
    x.f.ui->Click(kNoti + "/ClaimButton");  // a second tap while it goes out
    EXPECT_EQ(x.gems(), 30);
    EXPECT_EQ(x.claimEvents("Pop_up"), 1);
    EXPECT_EQ(x.f.Last("achievement_claim")->Text("quest "), "All perfect 1 song ");
    EXPECT_EQ(x.f.Text("Vornell/Home/TopBar/Gems/Value"), "30");
    EXPECT_EQ(PlayerPrefs::GetInt("achiclaim12", -1), 1);

    ASSERT_TRUE(x.f.RunUntil([&] { return !x.f.Shown(kNoti); }, 2.0));
    EXPECT_EQ(notificationController::rewardListGame(), std::vector<int>{4});
    // The one left can still be claimed in the panel; the dot says so.
    EXPECT_TRUE(x.f.Shown(kDot));
    EXPECT_EQ(x.f.Text(kDot + "/Count"), "1");
}

TEST(AchievementPopup, LeftAloneItClosesUnclaimedAndTheAchievementStaysClaimable) {
    ExtrasFixture x([](database& db) { db.dataConfig.diamond = 0; });
    ASSERT_TRUE(achievements::Unlock(8));
    EXPECT_FALSE(achievements::Unlock(8));  // reached once
    notificationController::ShowLastReached();
    ASSERT_TRUE(x.f.RunUntil([&] { return x.f.Shown(kNoti + "/Effect"); }, 1.0));
    // The effect hides itself after a second, the pop-up closes two seconds after it came.
    ASSERT_TRUE(x.f.RunUntil([&] { return !x.f.Shown(kNoti + "/Effect"); }, 1.5));
    EXPECT_TRUE(x.f.Shown(kNoti));
    ASSERT_TRUE(x.f.RunUntil([&] { return !x.f.Shown(kNoti); }, 2.0));
    EXPECT_EQ(x.gems(), 0);
    EXPECT_TRUE(notificationController::rewardListGame().empty());
    x.panel().ShowPanel();
    EXPECT_TRUE(x.f.Shown(x.rowPath(8) + "/Claim"));
    EXPECT_FALSE(notificationController::ShowLastReached());  // nothing waits
}

// As a player meets it: a run reaches the first score goal, the result screen announces it, the
// player comes home with the pop-up up and claims it there.
TEST(AchievementPopup, AfterARunThePopupIsOnTheHomeScreenAndPaysOnce) {
    ExtrasFixture x([](database& db) { db.dataConfig.diamond = 100; });
    engine::GameObject* home = x.f.Find("Vornell/Home");
    home->SetActive(false);  // play takes the screen
    // The result screen's best-score step for a final score of 1500.
    for (int i = 0; i < 4; ++i) achievements::SetProgress(i, 1500);
    for (int i = 0; i < 4; ++i) achievements::UnlockWhenAbove(i, 1500);
    ASSERT_EQ(notificationController::rewardListGame(), std::vector<int>{0});
    ASSERT_TRUE(notificationController::ShowLastReached());
    x.f.h->step(5);
    home->SetActive(true);  // home again
    x.f.h->step();
    ASSERT_TRUE(x.f.ui->IsVisible(kNoti));
    EXPECT_TRUE(x.f.Shown(kDot));

    EXPECT_TRUE(x.f.ui->Click(kNoti + "/ClaimButton"));
    EXPECT_EQ(x.gems(), 110);
    EXPECT_EQ(x.f.Text("Vornell/Home/TopBar/Gems/Value"), "110");
    EXPECT_FALSE(x.f.Shown(kDot));
    ASSERT_TRUE(x.f.RunUntil([&] { return !x.f.Shown(kNoti); }, 2.0));
    x.panel().ShowPanel();
    EXPECT_TRUE(x.f.Shown(x.rowPath(0) + "/Claimed"));
    x.row(0).clickClaim();
    EXPECT_EQ(x.gems(), 110);
}

}  // namespace
