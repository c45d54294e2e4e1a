/*
 * Bumps the stored unlock count, recounts the open catalog songs, then writes both progress values
 * before unlocking what is reached. ReachedAt only decides; CountUnlockedSong gathers its inputs
 * and acts on the answer.
 */
#include "play/UnlockedSongs.h"

#include <algorithm>

#include "data/Data.h"
#include "data/database.h"
#include "play/AchievementTable.h"

namespace unlockedsongs {

namespace {
constexpr int kUnlockSongs = 6;
constexpr int kUnlockAllSongs = 7;
}  // namespace

Reached ReachedAt(int unlocked, std::optional<int> goalSix, int catalogSongs, int openSongs) {
    Reached reached;
    reached.six = goalSix.has_value() && unlocked >= *goalSix;
    // Without a database both numbers are 0, and 0 >= 0 alone would count as every song open.
    reached.seven = catalogSongs > 0 && openSongs >= catalogSongs;
    return reached;
}

int CountUnlockedSong() {
    const int count = achievements::BumpCounter(Data::total_unlocksong);
    // Only the block of the progress list that lines up with the catalog is catalog songs.
    int catalogSongs = 0, openSongs = 0;
    if (const database* data = database::Instance) {
        // With 32 progress entries and 30 catalog songs the loop covers 30, so neither list is
        // read past its end.
        catalogSongs = static_cast<int>(std::min(data->dataConfig.dataSong.size(), data->dataBaseSong.data.size()));
        for (int i = 0; i < catalogSongs; ++i)
            if (data->dataConfig.dataSong[static_cast<std::size_t>(i)].unlock) ++openSongs;
    }
    achievements::SetProgress(kUnlockSongs, count);
    achievements::SetProgress(kUnlockAllSongs, openSongs);
    const Reached reached =
        ReachedAt(count, achievements::AchievementTable::Current().Target(kUnlockSongs), catalogSongs, openSongs);
    if (reached.six) achievements::Unlock(kUnlockSongs);
    if (reached.seven) achievements::Unlock(kUnlockAllSongs);
    return count;
}

}  // namespace unlockedsongs
