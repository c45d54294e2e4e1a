// play/AchievementTable.h — the achievement table and the shared unlock step.
//
// The table comes from the text stored under "AchievementConfig" (the built-in default is written
// there when the key is absent): entries split at ',', entry 0 a header, every further entry five
// fields split at '-': number, description, target, reward in gems, icon index. It is read once
// per process (Load at start-up, or the first use) and every counter of the game reads it.
//
// Rows are addressed by position (entry order, the header not counted), which is the number of
// the achievement in the default table. A position with no row, or a row that does not read
// (wrong field count, a number that is not an integer), is no achievement: it never unlocks.
// A target of 9999 stands for the number of catalog songs.
//
// Progress keys of achievement i: "achiprocess" + i (the counter shown), "achiunlock" + i
// (1 = reached), "achiclaim" + i (absent or 0 = not claimed, 1 = claimed). The unlock step runs
// only while "achiclaim" + i is absent, so each achievement unlocks once.
//
// Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace achievements {

struct AchievementRow {
    int number = 0;
    std::string description;  // as written, blanks at its ends included
    int target = 0;           // as written (9999 = the catalog size; see Target)
    int reward = 0;
    int icon = 0;
};

inline constexpr int kCatalogTarget = 9999;
// Written under "AchievementConfig" when the key is absent.
extern const char* const kDefaultAchievementConfig;

class AchievementTable {
public:
    // Reads a table text. `problems`, when given, receives one line per row that did not read.
    static AchievementTable Parse(std::string_view text, std::vector<std::string>* problems = nullptr);

    // The row at `position`, or null for no achievement.
    const AchievementRow* Row(int position) const;
    // The goal of the row at `position`, with 9999 read as `catalogSize`.
    std::optional<int> Target(int position, int catalogSize) const;
    // Same, with the catalog size of the running data store (0 without one).
    std::optional<int> Target(int position) const;
    int size() const { return static_cast<int>(rows_.size()); }

    // The process's table: writes the default text when "AchievementConfig" is absent, reads the
    // stored text and logs the rows that do not read. Later calls do nothing.
    static void Load();
    static const AchievementTable& Current();  // Load() on first use
    // Drops the process's table and the pending list, so the next use reads the store again.
    static void ResetForTests();

private:
    std::vector<std::optional<AchievementRow>> rows_;
};

// Numbers of the achievements reached and waiting for the pop-up, in the order reached; lives for
// the process, not saved (the pop-up claims or drops its last entry).
std::vector<int>& RewardListGame();

std::string ProcessKey(int i);  // "achiprocess" + i
std::string UnlockKey(int i);   // "achiunlock" + i
std::string ClaimKey(int i);    // "achiclaim" + i

// The unlock step: while "achiclaim" + i is absent and achievement i exists, "achiunlock" + i = 1,
// "achiclaim" + i = 0 and i joins RewardListGame. True when it unlocked.
bool Unlock(int i);
// "achiprocess" + i = count.
void SetProgress(int i, int count);
// The unlock step for i when count reaches its goal (count ≥ target). True when it unlocked.
bool UnlockWhenReached(int i, int count);
// The unlock step for i when count is past its goal (count > target), the rule of the best-score
// achievements. True when it unlocked.
bool UnlockWhenAbove(int i, int count);

// Adds 1 to the stored counter `key` (1 when absent, held at the int range) and returns it.
int BumpCounter(std::string_view key);

}  // namespace achievements
