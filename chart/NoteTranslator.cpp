#include "chart/NoteTranslator.h"

#include <array>
#include <stdexcept>
#include <string>

namespace Melvaran::ContentReader {

namespace {

// Indexed by GridSnap: 128 / (denominator / 4), in whole units.
constexpr std::array<int, 9> kGridUnits{128, 64, 42, 32, 21, 16, 10, 8, 5};

}  // namespace

int NoteTranslator::GridUnits(GridSnap grid) {
    const int index = static_cast<int>(grid);
    if (index < 0 || index >= static_cast<int>(kGridUnits.size())) return 1;
    return kGridUnits[static_cast<std::size_t>(index)];
}

std::vector<NoteData> NoteTranslator::SetGrid(float bpm, const std::vector<NoteData>& notes, GridSnap grid) {
    return SnapToGrid(notes, grid, 60000.0f / (bpm * 128.0f));
}

std::vector<NoteData> NoteTranslator::SetLine(const std::vector<NoteData>& notes, NoteLine line) {
    return FilterByLine(notes, line);
}

std::vector<NoteData> NoteTranslator::SnapToGrid(const std::vector<NoteData>& notes, GridSnap grid,
                                                 float millisecondsPerUnit) {
    const float step = static_cast<float>(GridUnits(grid)) * millisecondsPerUnit;
    float a = 0.0f;  // the last grid point used
    float b = step;  // the one after it
    bool first = true;
    std::vector<NoteData> snapped;
    for (const NoteData& note : notes) {
        const float c = note.timeAppear * 1000.0f;
        if (c > (a + b) * 0.5f) {
            do {
                a = b;
                b = a + step;
                if (!(b > a)) {
                    throw std::invalid_argument("grid step of " + std::to_string(step) +
                                                " ms does not advance past " + std::to_string(a) + " ms");
                }
            } while (c > (a + b) * 0.5f);
            NoteData moved = note;
            moved.timeAppear = a / 1000.0f;
            snapped.push_back(moved);
        } else if (first) {
            NoteData moved = note;
            moved.timeAppear = a / 1000.0f;
            snapped.push_back(moved);
        }
        first = false;
    }
    return snapped;
}

std::vector<NoteData> NoteTranslator::FilterByLine(const std::vector<NoteData>& notes, NoteLine line) {
    if (line == NoteLine::All) return notes;
    const int index = static_cast<int>(line);
    if (index < static_cast<int>(NoteLine::LineOne) || index > static_cast<int>(NoteLine::LineFive)) return {};
    const int lane = index - 1;
    std::vector<NoteData> kept;
    for (const NoteData& note : notes) {
        if (note.stringIndex == lane) kept.push_back(note);
    }
    return kept;
}

}  // namespace Melvaran::ContentReader
