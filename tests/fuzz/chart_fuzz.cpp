// Chart files (Standard MIDI Files from the network or the cache): the reader's front, for every
// difficulty tab, and the two steps the song loader takes after it.
#include "chart/NoteGeneration.h"
#include "tests/fuzz/FuzzInput.h"

using namespace Melvaran::ContentReader;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const fuzz::Input input{data, size};
    for (NoteTab tab : {NoteTab::SupperEasy, NoteTab::Easy, NoteTab::Medium, NoteTab::Hard, NoteTab::Expert}) {
        NoteGeneration::GetNotes(
            input.bytes(), tab,
            [](std::vector<NoteData> notes, float bpm) {
                notes = NoteGeneration::Filter(notes, NoteLine::All);
                NoteGeneration::Translate(bpm, notes, GridSnap::OneByEight);
            },
            [](const std::string&) {});
    }
    return 0;
}
