// chart/ContentNoteGenerator.h — the notes of one difficulty tab, read from chart bytes.
//
// A chart holds every difficulty at once, each in its own band of note numbers. `Extract` reads
// the chart, pairs note-ons with note-offs (last in, first out per note number, whatever the
// track or channel), keeps the pairs of the requested tab and times them with the chart's first
// tempo (500000 microseconds per quarter note when there is none; the reported bpm is then 0).
// Notes are listed in the order they end. Pure: bytes in, notes or an error message out.
//
// `GetNotes` is the callback form the facade uses; every callback is optional and all of them are
// called before it returns.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "chart/NoteData.h"
#include "chart/NoteTypes.h"

namespace Melvaran::ContentReader {

struct NoteExtraction {
    bool ok = false;
    std::vector<NoteData> notes;
    float bpm = 0.0f;
    std::string error;  // set when !ok
};

class ContentNoteGenerator {
public:
    using ProgressCallback = std::function<void(float progress, const std::vector<NoteData>& notes)>;
    using CompleteCallback = std::function<void(std::vector<NoteData> notes, float bpm)>;
    using ErrorCallback = std::function<void(const std::string& message)>;

    static constexpr const char* kEmptyWarning = "Trying to parse note data from empty MIDI content, stopping progress...";
    static constexpr const char* kEmptyError = "MIDI file is empty";
    // Pairs this many ticks long or shorter are short notes (no duration).
    static constexpr float kShortNoteTicks = 86.0f;

    // Inclusive band of note numbers of each tab, indexed by NoteTab.
    static constexpr std::array<std::uint8_t, 5> tabLowNotes{60, 72, 84, 96, 120};
    static constexpr std::array<std::uint8_t, 5> tabHighNotes{64, 76, 88, 102, 124};

    // The first tab whose band holds the note; Easy (1) when none does.
    static int GetNoteTab(int note);

    // The extraction itself. Empty data logs a warning and fails with "MIDI file is empty"; a
    // chart the reader rejects fails with "Midi Failed to Load!".
    static NoteExtraction Extract(std::span<const std::uint8_t> data, NoteTab tab);

    // Extract, then onProgress(1, notes) and onComplete(notes, bpm), or onError(message).
    void GetNotes(std::span<const std::uint8_t> data, NoteTab tab, const ProgressCallback& onProgress,
                  const CompleteCallback& onComplete, const ErrorCallback& onError);
};

}  // namespace Melvaran::ContentReader
