/*
 * Parses the achievement text into rows and runs the unlock step against the player's stored keys.
 * Load fills one table for the process from PlayerPrefs, and Current hands it out, loading it if
 * needed. The UnlockWhen functions compare a count with the row's target and pass on to Unlock,
 * which writes the keys and queues the position in RewardListGame.
 */
#include "play/AchievementTable.h"

#include "data/Data.h"
#include "data/database.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Text.h"
#include "play/ScoringRules.h"

#include <memory>

using engine::PlayerPrefs;

namespace achievements {

const char* const kDefaultAchievementConfig =
    "Enable- 1 , 0 - Gain 1000 point in 1 song - 1000 - 10- 0, 1-Gain 2000 point in 1 song - 2000 - 20-0,2-Gain "
    "4000 point in 1 song - 4000 - 30-0,3-Gain 8000 point in 1 song - 8000 - 50-0, 4-First time got 3 stars - 1 - "
    "10-0,5-Got 3 stars with 10 songs - 10 - 50-0,6-Unlock 5 new songs - 5 - 10-1,7-Unlock all songs - 9999- "
    "1000-1,8-Revive 20 times - 20 - 20-0,9-Revive 50 times - 50 - 50-0,10-Replay 50 times - 50 - 20-0,11-Replay "
    "100 times - 100 - 50-0,12-All perfect 1 song - 1 - 30-0,13-All perfect 3 songs - 3 - 50-0,14-All perfect 10 "
    "songs - 10 - 100-0";

namespace {

using engine::text::Split;

// Null means not loaded yet, which is what Load tests.
std::unique_ptr<AchievementTable>& Table() {
    static std::unique_ptr<AchievementTable> table;
    return table;
}

}  // namespace

AchievementTable AchievementTable::Parse(std::string_view text, std::vector<std::string>* problems) {
    AchievementTable table;
    const std::vector<std::string_view> entries = Split(text, ',');
    for (std::size_t e = 1; e < entries.size(); ++e) {
        // The separator cannot appear inside a field: a '-' in a description or a negative number
        // gives more than five fields, and the row does not read.
        const std::vector<std::string_view> fields = Split(entries[e], '-');
        const int position = static_cast<int>(e - 1);
        std::optional<AchievementRow> row;
        if (fields.size() == 5) {
            const std::optional<int> number = scoring::ReadInt(fields[0]);
            const std::optional<int> target = scoring::ReadInt(fields[2]);
            const std::optional<int> reward = scoring::ReadInt(fields[3]);
            const std::optional<int> icon = scoring::ReadInt(fields[4]);
            if (number && target && reward && icon)
                row = AchievementRow{*number, std::string(fields[1]), *target, *reward, *icon};
        }
        if (!row && problems != nullptr)
            problems->push_back("achievement row " + std::to_string(position) + " does not read: \"" +
                                std::string(entries[e]) + "\"");
        // An unreadable row still takes its slot, so later ones keep their positions: if entry 4
        // is bad, position 3 is empty and entry 5 stays at position 4.
        table.rows_.push_back(std::move(row));
    }
    return table;
}

const AchievementRow* AchievementTable::Row(int position) const {
    if (position < 0 || position >= size()) return nullptr;
    const std::optional<AchievementRow>& row = rows_[static_cast<std::size_t>(position)];
    return row ? &*row : nullptr;
}

std::optional<int> AchievementTable::Target(int position, int catalogSize) const {
    const AchievementRow* row = Row(position);
    if (row == nullptr) return std::nullopt;
    // With 120 songs in the catalog, a stored target of 9999 becomes 120; other targets pass
    // through unchanged.
    return row->target == kCatalogTarget ? catalogSize : row->target;
}

std::optional<int> AchievementTable::Target(int position) const {
    const database* store = database::Instance;
    const int catalog = store != nullptr ? static_cast<int>(store->dataBaseSong.data.size()) : 0;
    return Target(position, catalog);
}

void AchievementTable::Load() {
    // Once loaded, a change to the stored text has no effect until ResetForTests.
    if (Table()) return;
    if (!PlayerPrefs::HasKey(Data::AchievementConfig))
        PlayerPrefs::SetString(Data::AchievementConfig, kDefaultAchievementConfig);
    std::vector<std::string> problems;
    Table() = std::make_unique<AchievementTable>(
        Parse(PlayerPrefs::GetString(Data::AchievementConfig, kDefaultAchievementConfig), &problems));
    for (const std::string& line : problems) engine::Debug::LogWarning(line + "; it counts as no achievement");
}

const AchievementTable& AchievementTable::Current() {
    Load();
    return *Table();
}

// References from Current and pointers from Row dangle after this. The pending list goes too,
// because its positions belong to the dropped table.
void AchievementTable::ResetForTests() {
    Table().reset();
    RewardListGame().clear();
}

std::vector<int>& RewardListGame() {
    static std::vector<int> list;
    return list;
}

std::string ProcessKey(int i) { return std::string(Data::achiprocess) + std::to_string(i); }
std::string UnlockKey(int i) { return std::string(Data::achiunlock) + std::to_string(i); }
std::string ClaimKey(int i) { return std::string(Data::achiclaim) + std::to_string(i); }

bool Unlock(int i) {
    if (AchievementTable::Current().Row(i) == nullptr) return false;
    // Tests that the key is present, not its value, so the 0 written below already blocks a second
    // unlock before anything is claimed.
    if (PlayerPrefs::HasKey(ClaimKey(i))) return false;
    PlayerPrefs::SetInt(UnlockKey(i), 1);
    PlayerPrefs::SetInt(ClaimKey(i), 0);
    RewardListGame().push_back(i);
    return true;
}

void SetProgress(int i, int count) { PlayerPrefs::SetInt(ProcessKey(i), count); }

bool UnlockWhenReached(int i, int count) {
    const std::optional<int> target = AchievementTable::Current().Target(i);
    // Also false when the goal is met but the achievement was unlocked earlier, so true marks the
    // moment of unlocking.
    return target && count >= *target && Unlock(i);
}

bool UnlockWhenAbove(int i, int count) {
    const std::optional<int> target = AchievementTable::Current().Target(i);
    // For a target of 1000, a count of 1000 is not enough and 1001 unlocks; UnlockWhenReached
    // would accept 1000.
    return target && count > *target && Unlock(i);
}

int BumpCounter(std::string_view key) {
    // The addition saturates, so a counter at the largest int stays there instead of overflowing.
    const int value = scoring::SaturatingAdd(PlayerPrefs::GetInt(key, 0), 1);
    PlayerPrefs::SetInt(key, value);
    return value;
}

}  // namespace achievements
