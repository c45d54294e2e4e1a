// chart/NoteData.h — one note of a chart, as play and the loader see it.
#pragma once

namespace Melvaran::ContentReader {

// Slash and Shake are never produced by the chart reader; they exist for stored values.
enum class NoteDataType : int {
    Single = 0,
    Multi = 1,
    Slash = 2,
    Shake = 3,
};

struct NoteData {
    // Start time in seconds from the start of the chart.
    float timeAppear = 0.0f;
    // The MIDI note number.
    int nodeID = 0;
    // Length in seconds; 0 for a short note.
    float duration = 0.0f;
    // The lane: note number modulo 12.
    int stringIndex = 0;
    // Position in the list the note was produced in.
    int noteOrder = 0;
    // Multi when the note has a length, else Single.
    NoteDataType type = NoteDataType::Single;
};

}  // namespace Melvaran::ContentReader
