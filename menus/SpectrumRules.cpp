/*
 * Reduces an output spectrum to one volume and frequency and turns these into a pulsing scale.
 * Scan steps through narrow bands, takes the mean of each from BandVol and weighs a new best
 * through Evaluate. SpeakerScale is separate and works from the numbers it is given. No state is
 * kept between calls.
 */
#include "menus/SpectrumRules.h"

#include <algorithm>
#include <cmath>

namespace spectrumrules {

float Evaluate(std::span<const Key> keys, float time) {
    if (keys.empty()) return 0.0f;
    // Written as a negation so that a NaN time also takes the first key's value.
    if (!(time > keys.front().time)) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        if (time > b.time) continue;
        const float span = b.time - a.time;
        if (!(span > 0.0f)) return b.value;
        // On kCrossover, time 0.9 lies halfway between 0.8 and 1.0, so the result is 1 + (0 - 1) *
        // 0.5 = 0.5.
        return a.value + (b.value - a.value) * ((time - a.time) / span);
    }
    return keys.back().value;
}

float BandVol(std::span<const float> spectrum, float fMax, float fLow, float fHigh) {
    const int n = static_cast<int>(spectrum.size());
    if (n == 0 || !(fMax > 0.0f)) return 0.0f;
    // std::clamp needs its low bound no higher than its high one, hence the min when fMax is below
    // 20.
    fLow = std::clamp(fLow, std::min(20.0f, fMax), fMax);
    fHigh = std::clamp(fHigh, fLow, fMax);
    const auto bin = [n, fMax](float f) {
        const double at = std::floor(static_cast<double>(f) * n / fMax);
        return std::clamp(static_cast<int>(at), 0, n - 1);
    };
    const int i1 = bin(fLow);
    const int i2 = bin(fHigh);
    double sum = 0.0;
    for (int i = i1; i <= i2; ++i) sum += spectrum[static_cast<std::size_t>(i)];
    // fHigh is at least fLow, so i2 >= i1 and the divisor is at least 1.
    return static_cast<float>(sum / (i2 - i1 + 1));
}

Loudest Scan(std::span<const float> spectrum, float fMax, const ScanSettings& settings) {
    Loudest best;
    for (int i = 0; i < settings.samplesLength; ++i) {
        const float lo = settings.minFreq + settings.fidelity * static_cast<float>(i);
        const float hi = lo + settings.fidelity;
        const float band = BandVol(spectrum, fMax, lo, hi);
        if (band > best.vol) {
            // Must run before best.freq is replaced; the first hit sees 0 and so gets full weight.
            const float weight = settings.maxFreq > 0.0f ? Evaluate(kCrossover, best.freq / settings.maxFreq) : 1.0f;
            best.vol = band * weight;
            best.freq = (lo + hi) * 0.5f;
        }
    }
    return best;
}

float SpeakerScale(float rest, float excursion, float vol, double t, float freq) {
    return rest + excursion * vol * static_cast<float>(std::fabs(std::sin(t * static_cast<double>(freq))));
}

}  // namespace spectrumrules
