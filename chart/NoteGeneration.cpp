#include "chart/NoteGeneration.h"

#include <exception>
#include <utility>

#include "chart/ContentNoteGenerator.h"
#include "chart/NoteTranslator.h"
#include "engine/Debug.h"

namespace Melvaran::ContentReader {

namespace {

std::string CurrentExceptionMessage() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}

// The error callback is the last stop: if it throws too, the failure ends in the log.
void ReportError(const NoteGeneration::ErrorCallback& onError, const std::string& message) {
    if (!onError) return;
    try {
        onError(message);
    } catch (...) {
        engine::Debug::LogError("[Content Reader] Error callback failed on \"" + message +
                                "\": " + CurrentExceptionMessage());
    }
}

}  // namespace

void NoteGeneration::GetNotes(std::span<const std::uint8_t> data, NoteTab tab, const CompleteCallback& onComplete,
                              const ErrorCallback& onError) {
    try {
        GenerateNotes(data, tab, onComplete, onError);
    } catch (...) {
        ReportError(onError, CurrentExceptionMessage());
    }
}

void NoteGeneration::GenerateNotes(std::span<const std::uint8_t> data, NoteTab tab,
                                   const CompleteCallback& onComplete, const ErrorCallback& onError) {
    ContentNoteGenerator generator;
    try {
        generator.GetNotes(
            data, tab, [](float, const std::vector<NoteData>&) {},
            [&](std::vector<NoteData> notes, float bpm) {
                if (onComplete) onComplete(std::move(notes), bpm);
            },
            [&](const std::string& message) { ReportError(onError, message); });
    } catch (...) {
        ReportError(onError, CurrentExceptionMessage());
    }
}

std::vector<NoteData> NoteGeneration::Translate(float bpm, const std::vector<NoteData>& notes, GridSnap grid) {
    try {
        return NoteTranslator::SetGrid(bpm, notes, grid);
    } catch (...) {
        engine::Debug::LogError("[Content Reader] Translate error. " + CurrentExceptionMessage());
        return notes;
    }
}

std::vector<NoteData> NoteGeneration::Filter(const std::vector<NoteData>& notes, NoteLine line) {
    try {
        return NoteTranslator::SetLine(notes, line);
    } catch (...) {
        engine::Debug::LogError("[Content Reader] Filter error. " + CurrentExceptionMessage());
        return notes;
    }
}

}  // namespace Melvaran::ContentReader
