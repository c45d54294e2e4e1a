// chart/NoteTranslator.h — lane filter and beat-grid snap of a note list.
//
// Pure functions over note lists. Grid units are 1/128 of a quarter note; coarse grids divide
// 128 by integer division, so a 1/12 grid steps 42 units and drifts from exact triplets.
// `SnapToGrid` keeps the first note (at 0 when it is nearest to 0) and then only notes that move
// on to a later grid point, so its output strictly increases after the first note. It throws
// std::invalid_argument when the step cannot advance the grid (negative, or too small for float
// time at that point), rather than looping forever; NoteGeneration::Translate turns that into a
// log line.
#pragma once

#include <vector>

#include "chart/NoteData.h"
#include "chart/NoteTypes.h"

namespace Melvaran::ContentReader {

class NoteTranslator {
public:
    // SnapToGrid with 60000 / (bpm x 128) milliseconds per unit. A bpm of 0 gives an endless step:
    // only the first note stays, at 0.
    static std::vector<NoteData> SetGrid(float bpm, const std::vector<NoteData>& notes, GridSnap grid);
    static std::vector<NoteData> SetLine(const std::vector<NoteData>& notes, NoteLine line);

    // The grid step in 1/128 of a quarter note; 1 for a value outside the enum.
    static int GridUnits(GridSnap grid);

    static std::vector<NoteData> SnapToGrid(const std::vector<NoteData>& notes, GridSnap grid,
                                            float millisecondsPerUnit);
    // All keeps every note; LineOne..LineFive keep the notes of lane 0..4; any other value none.
    static std::vector<NoteData> FilterByLine(const std::vector<NoteData>& notes, NoteLine line);
};

}  // namespace Melvaran::ContentReader
