#include "chart/ContentNoteGenerator.h"

#include <exception>
#include <string>
#include <utility>

#include "chart/BinaryContentFile.h"
#include "engine/Debug.h"

namespace Melvaran::ContentReader {

namespace {

using Melvaran::Synth::BinaryContent::BinaryContentEvent;
using Melvaran::Synth::BinaryContent::BinaryContentFile;
using Melvaran::Synth::BinaryContent::BinaryContentHelper;
using Melvaran::Synth::BinaryContent::ParameterAsUInt32;

NoteExtraction Failure(std::string message) {
    NoteExtraction result;
    result.error = std::move(message);
    return result;
}

// Off minus on, as a float; a pair whose ticks wrapped around the merge order counts as zero
// length rather than as an enormous one.
float PairTicks(const BinaryContentEvent& on, const BinaryContentEvent& off) {
    if (off.deltaTimeFromStart >= on.deltaTimeFromStart) {
        return static_cast<float>(off.deltaTimeFromStart - on.deltaTimeFromStart);
    }
    return -static_cast<float>(on.deltaTimeFromStart - off.deltaTimeFromStart);
}

}  // namespace

int ContentNoteGenerator::GetNoteTab(int note) {
    for (std::size_t tab = 0; tab < tabLowNotes.size(); ++tab) {
        if (tabLowNotes[tab] <= note && note <= tabHighNotes[tab]) return static_cast<int>(tab);
    }
    return static_cast<int>(NoteTab::Easy);
}

NoteExtraction ContentNoteGenerator::Extract(std::span<const std::uint8_t> data, NoteTab tab) {
    if (data.empty()) {
        engine::Debug::LogWarning(kEmptyWarning);
        return Failure(kEmptyError);
    }

    auto load = BinaryContentFile::Load(data);
    if (!load) {
        engine::Debug::LogWarning("[Content Reader] Chart of " + std::to_string(data.size()) +
                                  " bytes not read: " + load.innerError);
        return Failure(load.error);
    }
    BinaryContentFile& file = *load.file;

    // One tempo, the first, times the whole chart.
    float bpm = 0.0f;
    const auto tempos = file.getAllMidiEventsofType(BinaryContentHelper::MidiChannelEvent::None,
                                                    BinaryContentHelper::MidiMetaEvent::Tempo, true);
    if (!tempos.empty()) {
        if (auto tempo = ParameterAsUInt32(tempos.front()->Parameters()[0])) {
            file.SetMicroSecondsPerQuarterNote(*tempo);
            bpm = 60.0f / (static_cast<float>(file.MicroSecondsPerQuarterNote()) / 1000000.0f);
        }
    }
    const float secondsPerTick = (static_cast<float>(file.MicroSecondsPerQuarterNote()) / 1000000.0f) /
                                 static_cast<float>(file.MidiHeader().deltaTicksPerQuarterNote);

    const auto* combined = file.CombinedTrack();
    if (combined == nullptr) return Failure("Chart has no tracks");

    // Pending note-ons per note number; data bytes are read as whole bytes, hence 256.
    std::array<std::vector<const BinaryContentEvent*>, 256> pending;
    NoteExtraction result;
    const int wantedTab = static_cast<int>(tab);
    for (const BinaryContentEvent* event : combined->midiEvents) {
        if (!event->isChannelEvent()) continue;
        const int note = event->parameter1;
        if (event->midiChannelEvent == BinaryContentHelper::MidiChannelEvent::Note_On) {
            pending[note].push_back(event);
            continue;
        }
        if (event->midiChannelEvent != BinaryContentHelper::MidiChannelEvent::Note_Off) continue;

        auto& stack = pending[note];
        if (stack.empty()) {
            return Failure("Note off without a note on: note " + std::to_string(note) + " at tick " +
                           std::to_string(event->deltaTimeFromStart));
        }
        const BinaryContentEvent& on = *stack.back();
        stack.pop_back();
        if (GetNoteTab(note) != wantedTab) continue;

        const float ticks = PairTicks(on, *event);
        NoteData noteData;
        noteData.timeAppear = static_cast<float>(on.deltaTimeFromStart) * secondsPerTick;
        noteData.nodeID = note;
        noteData.duration = ticks > kShortNoteTicks ? ticks * secondsPerTick : 0.0f;
        noteData.stringIndex = note % 12;
        noteData.noteOrder = static_cast<int>(result.notes.size());
        noteData.type = noteData.duration > 0.0f ? NoteDataType::Multi : NoteDataType::Single;
        result.notes.push_back(noteData);
    }

    result.ok = true;
    result.bpm = bpm;
    return result;
}

void ContentNoteGenerator::GetNotes(std::span<const std::uint8_t> data, NoteTab tab,
                                    const ProgressCallback& onProgress, const CompleteCallback& onComplete,
                                    const ErrorCallback& onError) {
    NoteExtraction result = Extract(data, tab);
    if (!result.ok) {
        if (onError) onError(result.error);
        return;
    }
    if (onProgress) onProgress(1.0f, result.notes);
    if (onComplete) onComplete(std::move(result.notes), result.bpm);
}

}  // namespace Melvaran::ContentReader
