// The achievements screen's rules as values: rows from the table texts, the progress bar, the
// row looks and the pop-up's reward line.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "menus/AchievementRules.h"
#include "play/AchievementTable.h"
#include "services/RemoteConfigController.h"

namespace {

using achievementrules::BuildRows;
using achievementrules::RowSpec;
using achievements::AchievementTable;

struct Expected {
    const char* description;
    int target;
    int reward;
    int icon;
};

// Table A as the rows show it, with 120 catalog songs; table B differs only in row 0's blanks.
const Expected kTableA[15] = {
    {"Gain 1000 point in 1 song ", 1000, 10, 0}, {"Gain 2000 point in 1 song ", 2000, 20, 0},
    {"Gain 4000 point in 1 song ", 4000, 30, 0}, {"Gain 8000 point in 1 song ", 8000, 50, 0},
    {"First time got 3 stars ", 1, 10, 0},       {"Got 3 stars with 10 songs ", 10, 50, 0},
    {"Unlock 5 new songs ", 5, 10, 1},           {"Unlock all songs ", 120, 1000, 1},
    {"Revive 20 times ", 20, 20, 0},             {"Revive 50 times ", 50, 50, 0},
    {"Replay 50 times ", 50, 20, 0},             {"Replay 100 times ", 100, 50, 0},
    {"All perfect 1 song ", 1, 30, 0},           {"All perfect 3 songs ", 3, 50, 0},
    {"All perfect 10 songs ", 10, 100, 0},
};

void ExpectRows(const std::vector<RowSpec>& rows, const char* row0Description) {
    ASSERT_EQ(rows.size(), 15u);
    for (int i = 0; i < 15; ++i) {
        const RowSpec& row = rows[static_cast<std::size_t>(i)];
        const Expected& want = kTableA[i];
        EXPECT_EQ(row.id, i);
        EXPECT_EQ(row.description, i == 0 ? row0Description : want.description) << i;
        EXPECT_EQ(row.pointtofinish, want.target) << i;
        EXPECT_EQ(row.rewardvalue, want.reward) << i;
        EXPECT_EQ(row.icon, want.icon) << i;
    }
}

TEST(AchievementRows, TablesAAndBGiveFifteenRowsWithTheirTextsAsWritten) {
    ExpectRows(BuildRows(AchievementTable::Parse(RemoteConfigController::kAchievementTable), 120, 2),
               "Gain 1000 point in 1 song ");
    ExpectRows(BuildRows(AchievementTable::Parse(RemoteConfigController::kAchievementFallback), 120, 2),
               " Gain 1000 point in 1 song ");
    // The built-in table of the counters is table B.
    ExpectRows(BuildRows(AchievementTable::Parse(achievements::kDefaultAchievementConfig), 120, 2),
               " Gain 1000 point in 1 song ");
}

TEST(AchievementRows, BadOrShortTablesKeepEveryRowAtItsPosition) {
    // Row 1 has four fields, row 3 a target that is not a number; row 4's icon is out of range and
    // row 5 is numbered 9 but sits at position 5.
    const std::vector<RowSpec> rows = BuildRows(
        AchievementTable::Parse("head,0-A-10-1-0,1-B-2-3,2-C- 7 -5-1,3-D-x-1-0,4-E-3-2-9,9-F-4-4-0,6-G-9999-1--1"), 0, 2);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].id, 0);
    EXPECT_EQ(rows[1].id, 2);
    EXPECT_EQ(rows[1].pointtofinish, 7);
    EXPECT_EQ(rows[1].icon, 1);
    EXPECT_EQ(rows[2].id, 4);
    EXPECT_EQ(rows[2].icon, 0);  // icon 9 of 2: the first icon
    EXPECT_EQ(rows[3].id, 5);
    EXPECT_EQ(rows[3].number, 9);
    // "6-G-9999-1--1" splits into six fields: no row. An empty catalog makes "all songs" 0.
    EXPECT_EQ(BuildRows(AchievementTable::Parse("h,0-All-9999-5-0"), 0, 2)[0].pointtofinish, 0);
    EXPECT_TRUE(BuildRows(AchievementTable::Parse("just a header"), 10, 2).empty());
    EXPECT_TRUE(BuildRows(AchievementTable::Parse(""), 10, 2).empty());
    // No icons at all: index 0 (the panel then leaves the row's picture alone).
    EXPECT_EQ(BuildRows(AchievementTable::Parse("h,0-A-1-1-1"), 0, 0)[0].icon, 0);
}

TEST(AchievementRows, ProgressFillIsHeldToTheBarAndNeverDividesByNothing) {
    const struct {
        int current, target;
        bool unlocked;
        float fill;
    } cases[] = {
        {0, 10, false, 0.0f},  {5, 10, false, 0.5f},  {15, 10, true, 1.0f},    {-3, 10, false, 0.0f},
        {3, 0, false, 0.0f},   {3, 0, true, 1.0f},    {1, -5, true, 1.0f},     {INT_MAX, 1, true, 1.0f},
        {60, 120, false, 0.5f}, {INT_MIN, 1, false, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(achievementrules::ProgressFill(c.current, c.target, c.unlocked), c.fill)
            << c.current << "/" << c.target;
}

TEST(AchievementRows, LooksFollowReachedAndClaimed) {
    using achievementrules::LookOf;
    using achievementrules::RowState;
    const auto inProgress = LookOf(RowState{3, false, true}, 10);
    EXPECT_TRUE(inProgress.inProgressLook);
    EXPECT_FALSE(inProgress.claimable);
    EXPECT_FALSE(inProgress.claimedLook);
    EXPECT_EQ(inProgress.bar, 1);
    EXPECT_FLOAT_EQ(inProgress.fill, 0.3f);
    const auto reached = LookOf(RowState{12, true, true}, 10);
    EXPECT_TRUE(reached.claimable);
    EXPECT_FALSE(reached.inProgressLook);
    EXPECT_EQ(reached.bar, 0);
    const auto claimed = LookOf(RowState{12, true, false}, 10);
    EXPECT_TRUE(claimed.claimedLook);
    EXPECT_FALSE(claimed.claimable);
    EXPECT_EQ(achievementrules::PopupRewardText(30), "You get <color=#19CFFF> +30 </color>");
}

}  // namespace
