/*
 * Keeps one shared set of spectrum bins and computes it from sample blocks. SetOutputSpectrum
 * writes the bins and GetOutputSpectrum copies them out, both under a lock used only for the bins.
 * UpdateSpectrumFromSourcesLocked mixes the latest samples of the voices to mono, passes the mix
 * through SpectrumOf and publishes the result, while its caller holds the source lock.
 */
#include "engine/AudioListener.h"

#include "engine/AudioSource.h"

#include <kiss_fftr.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <mutex>

namespace engine {
namespace {

constexpr int kBlock = AudioListener::kSpectrumBins * 2;

std::mutex& SpectrumMutex() {
    static std::mutex mutex;
    return mutex;
}

std::array<float, AudioListener::kSpectrumBins>& Spectrum() {
    static std::array<float, AudioListener::kSpectrumBins> bins{};
    return bins;
}

// kiss_fftr writes to scratch memory inside its plan, so SpectrumOf keeps one plan per thread,
// freed when that thread ends.
struct FftPlan {
    kiss_fftr_cfg cfg = kiss_fftr_alloc(kBlock, 0, nullptr, nullptr);
    ~FftPlan() { kiss_fftr_free(cfg); }
};

// Mono samples of `voice` ending at its current position, added into `out` × gain.
void AddVoiceTail(const AudioSource::Voice& voice, float gain, std::span<float> out) {
    if (!voice.clip || gain == 0.0f) return;
    const AudioClip& clip = *voice.clip;
    // At 1.0 s and 44100 Hz, end is 44100 and a 256-sample block reads frames 43844 to 44099. Near
    // a clip's start some frames are negative; they are skipped and add nothing to the block.
    const long long end = static_cast<long long>(voice.time * clip.frequency());
    const long long first = end - static_cast<long long>(out.size());
    const int ch = clip.channels();
    for (std::size_t i = 0; i < out.size(); ++i) {
        const long long frame = first + static_cast<long long>(i);
        if (frame < 0 || frame >= clip.samples()) continue;
        float sum = 0.0f;
        for (int c = 0; c < ch; ++c) sum += clip.Sample(frame, c);
        out[i] += gain * sum / static_cast<float>(ch);
    }
}

}  // namespace

void AudioListener::GetOutputSpectrum(std::span<float> samples, int channel) {
    (void)channel;
    std::lock_guard lock(SpectrumMutex());
    const auto& bins = Spectrum();
    const std::size_t n = std::min(samples.size(), bins.size());
    std::copy_n(bins.begin(), n, samples.begin());
    std::fill(samples.begin() + static_cast<std::ptrdiff_t>(n), samples.end(), 0.0f);
}

void AudioListener::SetOutputSpectrum(std::span<const float> bins) {
    std::lock_guard lock(SpectrumMutex());
    auto& out = Spectrum();
    // Clearing first leaves zeros, not older values, above a short input.
    out.fill(0.0f);
    std::copy_n(bins.begin(), std::min(bins.size(), out.size()), out.begin());
}

void AudioListener::SpectrumOf(std::span<const float> block, std::span<float> bins) {
    thread_local FftPlan plan;
    std::array<float, kBlock> input{};
    std::copy_n(block.begin(), std::min(block.size(), input.size()), input.begin());
    std::array<kiss_fft_cpx, kBlock / 2 + 1> out{};
    kiss_fftr(plan.cfg, input.data(), out.data());
    for (std::size_t k = 0; k < bins.size(); ++k) {
        // The real transform gives 129 values, 0 to 128; the last one is not published.
        if (k >= static_cast<std::size_t>(kSpectrumBins)) {
            bins[k] = 0.0f;
            continue;
        }
        const float magnitude = std::hypot(out[k].r, out[k].i);
        // A unit sine centred on bin 5 has magnitude 128, and 128 × 2 / 256 = 1. Bin 0 has no
        // mirrored half, so it is not doubled.
        bins[k] = magnitude * (k == 0 ? 1.0f : 2.0f) / static_cast<float>(kBlock);
    }
}

void AudioListener::UpdateSpectrumFromSourcesLocked() {
    std::array<float, kBlock> mix{};
    const float listenerGain = volume.load();
    for (const AudioSource* source : AudioSource::LiveSourcesLocked()) {
        if (!source->AudibleLocked()) continue;
        const float gain = source->GainLocked() * listenerGain;
        if (const AudioSource::Voice* main = source->MainVoiceLocked()) AddVoiceTail(*main, gain, mix);
        for (const AudioSource::Voice& shot : source->OneShotsLocked()) AddVoiceTail(shot, gain * shot.volumeScale, mix);
    }
    std::array<float, kSpectrumBins> bins{};
    SpectrumOf(mix, bins);
    SetOutputSpectrum(bins);
}

}  // namespace engine
