// menus/SpectrumRules.h — the menu speaker's response to the music, as plain functions.
//
// The speaker visualiser (AudioSourceGetSpectrumData) reads the output spectrum once per tick and
// hands it here: the volume of a frequency band, the loudest band weighed by the crossover curve,
// and the speaker's pulse. The tests hit these directly.
#pragma once

#include <span>
#include <vector>

namespace spectrumrules {

// A key of a curve: value `value` at `time`.
struct Key {
    float time;
    float value;
};

// A curve through its keys (sorted by time), straight between neighbouring keys and flat beyond
// the first and the last. No keys: 0.
float Evaluate(std::span<const Key> keys, float time);

// The crossover: full weight up to 0.8 of maxFreq, falling to nothing at maxFreq.
inline constexpr Key kCrossover[] = {{0.0f, 1.0f}, {0.8f, 1.0f}, {1.0f, 0.0f}};

// Mean of the bins from ⌊fLow × n / fMax⌋ to ⌊fHigh × n / fMax⌋, both included, with fLow held to
// [20, fMax] and fHigh to [fLow, fMax] (n = spectrum.size()). The band's ends never go past the
// last bin, so a band that reaches fMax reads the last bin rather than one beyond it. An empty
// spectrum or an fMax that is not above 0 gives 0.
float BandVol(std::span<const float> spectrum, float fMax, float fLow, float fHigh);

// The scan of one tick: for bands i = 0 .. samplesLength − 1 from lo = minFreq + fidelity × i to
// hi = lo + fidelity, a band louder than the best so far becomes the best: its volume weighed by
// the crossover at (the previous best's centre / maxFreq), then its centre is kept.
struct Loudest {
    float freq = 0.0f;
    float vol = 0.0f;
};
struct ScanSettings {
    int samplesLength = 100;
    float fidelity = 3.0f;
    float minFreq = 1.0f;
    float maxFreq = 300.0f;
};
Loudest Scan(std::span<const float> spectrum, float fMax, const ScanSettings& settings);

// The speaker's x and y scale: rest + excursion × vol × |sin(t × freq)|.
float SpeakerScale(float rest, float excursion, float vol, double t, float freq);

}  // namespace spectrumrules
