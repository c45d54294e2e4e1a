// engine/AudioListener.h — the ears of the scene: global pause, global volume, output spectrum.
//
// `pause` holds every source that does not set ignoreListenerPause (their time() stands still and
// they are silent; isPlaying() stays true). `volume` scales everything heard. Both are static and
// safe to touch from any thread. The component itself carries nothing; scenes put one on the
// camera as a marker.
//
// Output spectrum: kSpectrumBins (128) amplitude bins of the last kSpectrumBins × 2 mono samples
// that were output, rectangular window: bin k = |X_k| × 2 / N (bin 0: |X_0| / N), N = 256, so a
// full-scale sine on bin k reads about 1. With a sound device the mixer publishes each rendered
// block through SetOutputSpectrum; headless, the frame service computes it
// from what the live sources are playing at their current time (at each clip's own rate), so the
// menu visualiser moves in tests too.
#pragma once

#include "engine/Behaviour.h"

#include <atomic>
#include <span>

namespace engine {

class AudioListener : public Behaviour {
public:
    static inline std::atomic<bool> pause{false};
    static inline std::atomic<float> volume{1.0f};

    static constexpr int kSpectrumBins = 128;

    // Copies the latest spectrum into `samples` (up to kSpectrumBins values; any further values are
    // set to 0). `channel` is accepted for familiarity; the spectrum is of the mono mix.
    static void GetOutputSpectrum(std::span<float> samples, int channel = 0);

    // ---- for the mixer ----
    // Replaces the published spectrum (any thread).
    static void SetOutputSpectrum(std::span<const float> bins);
    // Spectrum of `block` (kSpectrumBins × 2 mono samples) into `bins` (kSpectrumBins values).
    static void SpectrumOf(std::span<const float> block, std::span<float> bins);
    // Headless: mixes the last N samples of every audible voice and publishes their spectrum.
    // Needs AudioSource::Mutex() held.
    static void UpdateSpectrumFromSourcesLocked();
};

}  // namespace engine
