// Chart reading: a one-track chart of N note pairs and a tempo event, the shape of a long song's
// chart (bench/make_chart.py writes the same file for timing the notes tool by hand).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "chart/BinaryContentFile.h"
#include "chart/ContentNoteGenerator.h"

namespace {

using Melvaran::ContentReader::ContentNoteGenerator;
using Melvaran::ContentReader::NoteTab;
using Melvaran::Synth::BinaryContent::BinaryContentFile;

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// 480 ticks per quarter note; a note every 120 ticks lasting 60, in the Easy band.
std::vector<std::uint8_t> MakeChart(int notes) {
    std::vector<std::uint8_t> body = {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20};
    for (int i = 0; i < notes; ++i) {
        const auto note = static_cast<std::uint8_t>(72 + i % 5);
        body.insert(body.end(), {static_cast<std::uint8_t>(i == 0 ? 0 : 60), 0x90, note, 100, 60, 0x80, note, 64});
    }
    body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
    std::vector<std::uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k'};
    PutU32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

void BM_ChartLoad(benchmark::State& state) {
    const auto chart = MakeChart(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto load = BinaryContentFile::Load(chart);
        benchmark::DoNotOptimize(load.file->Tracks.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * chart.size()));
}
BENCHMARK(BM_ChartLoad)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_ChartLoadAndMerge(benchmark::State& state) {
    const auto chart = MakeChart(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto load = BinaryContentFile::Load(chart);
        benchmark::DoNotOptimize(load.file->CombinedTrack());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * chart.size()));
}
BENCHMARK(BM_ChartLoadAndMerge)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

// What the song loader pays: read, merge, pair and time the notes of one tab.
void BM_ChartNotes(benchmark::State& state) {
    const auto chart = MakeChart(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto notes = ContentNoteGenerator::Extract(chart, NoteTab::Easy);
        if (notes.notes.size() != static_cast<std::size_t>(state.range(0))) state.SkipWithError("wrong note count");
        benchmark::DoNotOptimize(notes.notes.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * chart.size()));
}
BENCHMARK(BM_ChartNotes)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
