// play/UnlockedSongs.h — the counter of songs the player has unlocked, and the two achievements it
// feeds.
//
// Every unlock of a song, however it is paid (gems, an advertisement, the song gift of a run),
// calls CountUnlockedSong once: the song mode panel, the catalog row, the suggested song and the
// end of a run all go through this one function, so the count and its achievements never differ
// by who unlocked the song.
//
// Achievement 6 ("Unlock 5 new songs") is reached once the count is at least its goal in the
// achievement table; its progress is the count. Achievement 7 ("Unlock all songs") is reached once
// every catalog song is open, however many came free with the save, and its progress is the number
// of open catalog songs, so its bar is full exactly then. The shared unlock step's claim-key guard
// makes each of them unlock once.
//
// Main thread only.
#pragma once

#include <optional>

namespace unlockedsongs {

struct Reached {
    bool six = false;
    bool seven = false;
    bool operator==(const Reached&) const = default;
};
// What a count of `unlocked` songs reaches, for achievement 6's goal (none: no such achievement),
// with `openSongs` of a catalog of `catalogSongs` songs open (an empty catalog reaches no 7).
Reached ReachedAt(int unlocked, std::optional<int> goalSix, int catalogSongs, int openSongs);

// Adds one to "total_unlocksong" (1 when absent), stores the progress of achievements 6 and 7,
// and runs the unlock step of those it reaches. Call it once the song's record is unlocked.
// Returns the new count.
int CountUnlockedSong();

}  // namespace unlockedsongs
