// songs/FrameSpectrum.h — the per-frame signal path of the beat analysis.
//
// For one frame of interleaved samples: average the channels and apply the analysis gain (1.4),
// multiply by a Hann window, take the forward real FFT (kissfft, unnormalised), and turn it into
// the magnitude array the analyses read. Pure functions plus one reusable object that owns the FFT
// plan and scratch arrays, so a whole song is analysed without allocating per frame.
//
// Packed spectrum (frameSize values): [0] DC (real), [1] Nyquist (real), then for k = 1 ..
// frameSize/2 - 1 the pair (Re X_k, Im X_k) at [2k], [2k+1].
//
// Magnitudes (frameSize/2 values): positions 0 .. frameSize/2 - 3 hold |X_k| for k = 1 ..
// frameSize/2 - 2; the last two positions hold the DC and the Nyquist term as they are (signed).
// With 2048-sample frames, positions 0..1021 are bins 1..1022.
#pragma once

#include <span>
#include <vector>

struct kiss_fftr_state;

namespace Palvert {

// Gain applied after the channels are averaged.
inline constexpr float kMonoGain = 1.4f;

// w[i] = 0.5 × (1 − cos(2π i / (n − 1))).
std::vector<float> HannWindow(int frameSize);

// mono[i] = (sum of the channels of sample frame i / channels) × 1.4.
// `interleaved` holds at least mono.size() × channels values.
void MixToMono(std::span<const float> interleaved, int channels, std::span<float> mono);

// Magnitude layout from the packed layout (see the top of this file).
void MagnitudesFromPacked(std::span<const float> packed, std::span<float> magnitudes);

class FrameSpectrum {
public:
    // frameSize must be even and at least 4.
    explicit FrameSpectrum(int frameSize);
    ~FrameSpectrum();
    FrameSpectrum(const FrameSpectrum&) = delete;
    FrameSpectrum& operator=(const FrameSpectrum&) = delete;

    int frameSize() const { return frameSize_; }
    const std::vector<float>& window() const { return window_; }

    // Forward real FFT of frameSize values into the packed layout (frameSize values).
    void Forward(std::span<const float> timeData, std::span<float> packed);

    // Window, FFT and magnitudes of one mono frame (frameSize values → frameSize/2 values).
    void Magnitudes(std::span<const float> mono, std::span<float> magnitudes);

private:
    int frameSize_;
    kiss_fftr_state* cfg_ = nullptr;
    std::vector<float> window_;
    std::vector<float> windowed_;
    std::vector<float> packed_;
    std::vector<float> bins_;  // frameSize/2 + 1 complex values (re, im), kissfft's output
};

}  // namespace Palvert
