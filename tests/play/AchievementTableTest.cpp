// The achievement table text and the shared unlock step.
#include "play/AchievementTable.h"

#include "engine/PlayerPrefs.h"

#include <gtest/gtest.h>

using namespace achievements;
using engine::PlayerPrefs;

namespace {

class AchievementStore : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::OpenInMemory();
        AchievementTable::ResetForTests();
    }
    void TearDown() override {
        AchievementTable::ResetForTests();
        PlayerPrefs::Close();
    }
};

}  // namespace

TEST(AchievementTableText, TheDefaultReadsFifteenRowsByPosition) {
    std::vector<std::string> problems;
    const AchievementTable table = AchievementTable::Parse(kDefaultAchievementConfig, &problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(table.size(), 15);
    for (int i = 0; i < 15; ++i) {
        ASSERT_NE(table.Row(i), nullptr) << i;
        EXPECT_EQ(table.Row(i)->number, i);
    }
    EXPECT_EQ(table.Row(0)->description, " Gain 1000 point in 1 song ");  // as written
    EXPECT_EQ(table.Row(0)->reward, 10);
    EXPECT_EQ(table.Row(6)->icon, 1);
    EXPECT_EQ(table.Target(3, 0), 8000);
    EXPECT_EQ(table.Target(7, 120), 120);  // 9999 = the catalog size
    EXPECT_EQ(table.Target(14, 120), 10);
    EXPECT_EQ(table.Row(15), nullptr);
    EXPECT_EQ(table.Row(-1), nullptr);
}

TEST(AchievementTableText, BadRowsAreNoAchievementAndKeepTheirPlace) {
    std::vector<std::string> problems;
    const AchievementTable table =
        AchievementTable::Parse("head,0-A-10-1-0,1-B-x-1-0,2-C-5-1,3-Well-known-10-1-0,,5-F- 7 -2-0", &problems);
    EXPECT_EQ(table.size(), 6);
    EXPECT_NE(table.Row(0), nullptr);
    EXPECT_EQ(table.Row(1), nullptr);  // target not a number
    EXPECT_EQ(table.Row(2), nullptr);  // four fields
    EXPECT_EQ(table.Row(3), nullptr);  // a '-' in the description
    EXPECT_EQ(table.Row(4), nullptr);  // empty entry
    EXPECT_EQ(table.Target(5, 0), 7);  // positions after bad rows do not shift
    EXPECT_EQ(problems.size(), 4u);
    EXPECT_EQ(AchievementTable::Parse("").size(), 0);
    EXPECT_EQ(AchievementTable::Parse("only a header").size(), 0);
}

TEST_F(AchievementStore, LoadWritesTheDefaultOnceAndReadsTheStoredText) {
    EXPECT_EQ(AchievementTable::Current().size(), 15);
    EXPECT_EQ(PlayerPrefs::GetString("AchievementConfig"), kDefaultAchievementConfig);

    AchievementTable::ResetForTests();
    PlayerPrefs::SetString("AchievementConfig", "h,0-Only-2-5-0");
    EXPECT_EQ(AchievementTable::Current().size(), 1);
    // Read once: a later remote text waits for the next start.
    PlayerPrefs::SetString("AchievementConfig", kDefaultAchievementConfig);
    EXPECT_EQ(AchievementTable::Current().size(), 1);
}

TEST_F(AchievementStore, UnlockStepRunsOncePerAchievement) {
    EXPECT_TRUE(Unlock(8));
    EXPECT_EQ(PlayerPrefs::GetInt("achiunlock8", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("achiclaim8", -1), 0);
    EXPECT_FALSE(Unlock(8));
    PlayerPrefs::SetInt("achiclaim9", 1);  // claimed before
    EXPECT_FALSE(Unlock(9));
    EXPECT_FALSE(Unlock(40));               // no such row
    EXPECT_EQ(RewardListGame(), std::vector<int>{8});
    EXPECT_FALSE(PlayerPrefs::HasKey("achiunlock40"));
}

TEST_F(AchievementStore, GoalsUnlockAtTargetOrPastIt) {
    // Revive 20 times: ≥ target, so a count that jumped past it (a lowered remote target) still counts.
    EXPECT_FALSE(UnlockWhenReached(8, 19));
    EXPECT_TRUE(UnlockWhenReached(8, 20));
    EXPECT_TRUE(UnlockWhenReached(9, 51));
    // Best score 1000: equal is not enough, one more is.
    EXPECT_FALSE(UnlockWhenAbove(0, 1000));
    EXPECT_TRUE(UnlockWhenAbove(0, 1001));

    SetProgress(8, 20);
    EXPECT_EQ(PlayerPrefs::GetInt("achiprocess8"), 20);
    EXPECT_EQ(BumpCounter("totalreplay"), 1);
    EXPECT_EQ(BumpCounter("totalreplay"), 2);
    PlayerPrefs::SetInt("totalrevive", 2147483647);
    EXPECT_EQ(BumpCounter("totalrevive"), 2147483647);
}
