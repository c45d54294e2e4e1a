// Decoding a song's MP3 into a clip, from bytes already in memory (what the song loader does), and
// measuring its length alone (what the loader does for a song the menu is not playing), and
// checking that a download or a cached file is audio at all (what the content service does).
// BENCH_DECODE_FILE=path decodes that file instead of the built-in songs.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/AudioClip.h"

namespace {

// The file's bytes; none, with the benchmark marked skipped, when it cannot be read.
std::vector<std::uint8_t> BytesOrSkip(benchmark::State& state, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.empty()) state.SkipWithError(("cannot read " + path).c_str());
    return bytes;
}

void DecodeFile(benchmark::State& state, const std::string& path) {
    const std::vector<std::uint8_t> bytes = BytesOrSkip(state, path);
    if (bytes.empty()) return;
    double seconds = 0.0;
    for (auto _ : state) {
        // A fresh clip each time: nothing may hold the previous one, or the decode is skipped.
        engine::AudioClipResult clip = engine::AudioClip::FromMp3Bytes(bytes, "bench");
        if (!clip) {
            state.SkipWithError(clip.error.c_str());
            return;
        }
        seconds = clip.clip->length();
        benchmark::DoNotOptimize(clip.clip->pcm().data());
    }
    state.counters["audio_s"] = seconds;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void MeasureFile(benchmark::State& state, const std::string& path) {
    const std::vector<std::uint8_t> bytes = BytesOrSkip(state, path);
    if (bytes.empty()) return;
    double seconds = 0.0;
    for (auto _ : state) {
        const engine::AudioLength length = engine::AudioClip::MeasureMp3Bytes(bytes, "bench");
        if (!length) {
            state.SkipWithError(length.error.c_str());
            return;
        }
        seconds = length.length();
    }
    state.counters["audio_s"] = seconds;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void CheckFile(benchmark::State& state, const std::string& path) {
    const std::vector<std::uint8_t> bytes = BytesOrSkip(state, path);
    if (bytes.empty()) return;
    for (auto _ : state) {
        std::string why;
        if (!engine::AudioClip::Mp3HasSound(bytes, &why)) {
            state.SkipWithError(why.c_str());
            return;
        }
    }
}

const int kRegistered = [] {
    std::vector<std::string> files;
    if (const char* file = std::getenv("BENCH_DECODE_FILE")) {
        files.emplace_back(file);
    } else {
        for (const char* name : {"first_steps", "night_circuit"})
            files.push_back(std::string(GATEBEAT_ASSETS_DIR) + "/StreamingAssets/Archive/" + name + ".mp3");
    }
    for (const std::string& path : files) {
        const std::string file = path.substr(path.find_last_of('/') + 1);
        for (const auto& [kind, run] : {std::pair{"Decode/", &DecodeFile}, std::pair{"DecodeLength/", &MeasureFile},
                                        std::pair{"DecodeCheck/", &CheckFile}})
            benchmark::RegisterBenchmark((kind + file).c_str(), [path, run](benchmark::State& s) { run(s, path); })
                ->Unit(benchmark::kMillisecond);
    }
    return 0;
}();

}  // namespace
