// chart/NoteTypes.h — the chart's difficulty tabs, lanes and grid snaps.
//
// A chart carries every difficulty at once, each in its own band of note numbers; a catalog row
// picks one tab, optionally one lane and a grid to snap the note times to. These enums are shared
// by the chart reader and the catalog records, so they live alone in this header. Their values are
// stored in the catalog and must never be renumbered.
#pragma once

namespace Melvaran::ContentReader {

// Difficulty tab: which band of note numbers of the chart is played.
enum class NoteTab : int {
    SupperEasy = 0,
    Easy = 1,
    Medium = 2,
    Hard = 3,
    Expert = 4,
};

// Lane filter: All keeps every note, LineOne..LineFive keep lane 0..4.
enum class NoteLine : int {
    All = 0,
    LineOne = 1,
    LineTwo = 2,
    LineThree = 3,
    LineFour = 4,
    LineFive = 5,
};

// Beat grid the note times are snapped to (fractions of a whole note).
enum class GridSnap : int {
    OneByFour = 0,
    OneByEight = 1,
    OneByTwelve = 2,
    OneBySixTeen = 3,
    OneByTwentyFour = 4,
    OneByThirtyTwo = 5,
    OneByFortyEight = 6,
    OneBySixtyFour = 7,
    OneByNinetySix = 8,
};

}  // namespace Melvaran::ContentReader
