/*
 * Raises the stored count of unlocked songs by one per call, copies it into the progress of two
 * achievements and unlocks whichever of them ReachedAt finds reached.
 */
#include "menus/UnlockedSongs.h"

#include <algorithm>

#include "data/Data.h"
#include "data/database.h"
#include "play/AchievementTable.h"

namespace unlockedsongs {

namespace {
constexpr int kUnlockSongs = 6;
constexpr int kUnlockAllSongs = 7;
}  // namespace

// A missing goal leaves six false, and an empty catalog leaves seven false rather than complete.
// With a goal of 10, a count of 9 is not enough and 10 is. Widening to long long keeps the sum
// with kFreeSongs from overflowing int.
Reached ReachedAt(int unlocked, std::optional<int> goalSix, int catalogSongs) {
    Reached reached;
    reached.six = goalSix.has_value() && unlocked >= *goalSix;
    reached.seven = catalogSongs > 0 && static_cast<long long>(unlocked) + kFreeSongs >= catalogSongs;
    return reached;
}

int CountUnlockedSong() {
    const int count = achievements::BumpCounter(Data::total_unlocksong);
    achievements::SetProgress(kUnlockSongs, count);
    achievements::SetProgress(kUnlockAllSongs, count);

    // Only the block of the progress list that lines up with the catalog is catalog songs.
    int catalogSongs = 0;
    if (const database* data = database::Instance)
        catalogSongs = static_cast<int>(std::min(data->dataConfig.dataSong.size(), data->dataBaseSong.data.size()));
    const Reached reached =
        ReachedAt(count, achievements::AchievementTable::Current().Target(kUnlockSongs), catalogSongs);
    if (reached.six) achievements::Unlock(kUnlockSongs);
    if (reached.seven) achievements::Unlock(kUnlockAllSongs);
    return count;
}

}  // namespace unlockedsongs
