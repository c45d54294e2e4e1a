// menus/AchievementRules.h — the achievements screen's rules as plain functions of values.
//
// The panel (AchievementManager), its rows (achievedItem) and the pop-up (notificationController)
// call these; the tests hit them directly. The table itself and the unlock step live with the
// counters (play/AchievementTable.h); this file turns a table into rows and a row's stored state
// into what the row shows.
//
// A row is addressed by its position in the table, the same number the counters unlock and the
// keys carry ("achiclaim" + position), so a remote table whose first field disagrees with its
// position still claims what was unlocked. Rows that do not read are not shown, and the rows
// after them keep their positions.
#pragma once

#include <string>
#include <vector>

namespace achievements {
class AchievementTable;
}

namespace achievementrules {

// One row of the panel, as the table gives it.
struct RowSpec {
    int id = 0;              // position in the table; the number in the keys
    int number = 0;          // the first field as written (the same as id in the built-in table)
    std::string description; // as written, blanks at its ends included
    int pointtofinish = 0;   // the goal (9999 read as the catalog size)
    int rewardvalue = 0;     // gems
    int icon = 0;            // index into the panel's icons, 0 when the table's is out of range
};

// Rows for every position of `table` that reads, in table order. `iconCount` is the number of
// icons the panel has (an icon index outside 0..iconCount-1 becomes 0).
std::vector<RowSpec> BuildRows(const achievements::AchievementTable& table, int catalogSize, int iconCount);

// What a row keeps from the store.
struct RowState {
    int currentpoint = 0;  // "achiprocess" + id (absent: 0)
    bool unlocked = false; // "achiunlock" + id is 1
    bool shownoti = true;  // "achiclaim" + id is not 1 (not claimed yet)
};
RowState ReadRowState(int id);

// What a row shows for its state.
struct RowLook {
    bool claimable = false;      // reached and not claimed: the claim button, counted on the dot
    bool claimedLook = false;    // reached and claimed
    bool inProgressLook = false; // not reached
    int bar = 1;                 // the hub's row bar picture: 0 when reached, else 1
    float fill = 0.0f;           // progress bar, 0..1
};
RowLook LookOf(const RowState& state, int pointtofinish);

// currentpoint / pointtofinish, held to 0..1. A goal of 0 or less (an empty catalog for "all
// songs", a broken remote row) is no goal to divide by: full once reached, else empty.
float ProgressFill(int currentpoint, int pointtofinish, bool unlocked);

// The pop-up's reward line.
std::string PopupRewardText(int reward);

// Analytics parameter key of a claim; the trailing blank is part of the key.
inline constexpr const char* kClaimQuestKey = "quest ";
inline constexpr const char* kClaimPositionKey = "position";
inline constexpr const char* kPositionHome = "home";
inline constexpr const char* kPositionPopup = "Pop_up";

// Pays achievement `id` once: only while "achiclaim" + id is not 1. Marks it claimed, adds
// `reward` to the gem balance of the running data store (held at the int range) and has the store
// write the balance at once, so a claim is never saved without its gems. Without a data store
// nothing is marked (the claim waits). True when it paid.
bool PayOnce(int id, int reward);

}  // namespace achievementrules
