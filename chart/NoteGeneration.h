// chart/NoteGeneration.h — the chart front the song loader calls.
//
// `GetNotes` never lets an exception out: a failure of the extraction, or an exception thrown by
// the completion callback itself, reaches `onError` with its message; should `onError` throw in
// turn, that is logged and swallowed. All callbacks run before `GetNotes` returns.
// `Translate` and `Filter` never fail outward either: on an error they log it and return the list
// they were given.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "chart/NoteData.h"
#include "chart/NoteTypes.h"

namespace Melvaran::ContentReader {

class NoteGeneration {
public:
    using CompleteCallback = std::function<void(std::vector<NoteData> notes, float bpm)>;
    using ErrorCallback = std::function<void(const std::string& message)>;

    // The notes of one tab of the chart `data`, and its bpm (0 when the chart has no tempo).
    static void GetNotes(std::span<const std::uint8_t> data, NoteTab tab, const CompleteCallback& onComplete,
                         const ErrorCallback& onError);
    static void GenerateNotes(std::span<const std::uint8_t> data, NoteTab tab, const CompleteCallback& onComplete,
                              const ErrorCallback& onError);

    // The notes snapped to the beat grid of `bpm`.
    static std::vector<NoteData> Translate(float bpm, const std::vector<NoteData>& notes, GridSnap grid);
    // The notes of one lane.
    static std::vector<NoteData> Filter(const std::vector<NoteData>& notes, NoteLine line);
};

}  // namespace Melvaran::ContentReader
