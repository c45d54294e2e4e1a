/*
 * Turns a stream of magnitude frames into onset times. ProcessFrame passes each frame through
 * SpectralDifference and Normalize, stores the result in the ring and lets PeakFrame judge the
 * frame half a ring earlier. The previous magnitudes, the running mean and the ring carry over
 * between calls, so frames must arrive in order, counted from 0, with Init before each new song.
 */
#include "songs/OnsetDetector.h"

#include <algorithm>
#include <cmath>

namespace Palvert {

void OnsetDetector::Init(int sampleRate, int frameSize, int hopSize) {
    sampleRate_ = sampleRate;
    frameSize_ = frameSize;
    hopSize_ = hopSize;
    // A ring of zero frames would make "frame mod bufferSize" undefined.
    if (bufferSize < 1) bufferSize = 1;
    buffer.assign(static_cast<std::size_t>(bufferSize), 0.0f);
    prevMagnitude.assign(static_cast<std::size_t>(std::max(frameSize / 2, 0)), 0.0f);
    // The starting mean has no lasting effect: at frame 0 n is 1, so the mean moves all the way to
    // the first difference.
    mean = 1.0f;
    m2 = 0.0f;
}

float OnsetDetector::SpectralDifference(std::span<const float> magnitudes) {
    // Positions added here hold zero, so they are compared with silence once.
    if (prevMagnitude.size() < magnitudes.size()) prevMagnitude.resize(magnitudes.size(), 0.0f);
    // The compared range never reaches outside the arrays, whatever the scene set.
    const int lo = std::clamp(start, 0, static_cast<int>(magnitudes.size()));
    const int hi = std::clamp(end, lo, static_cast<int>(magnitudes.size()));
    float sum = 0.0f;
    for (int k = lo; k < hi; ++k) {
        const float m = magnitudes[static_cast<std::size_t>(k)];
        const float p = prevMagnitude[static_cast<std::size_t>(k)];
        sum += std::sqrt(std::fabs(m * m - p * p));
    }
    std::copy(magnitudes.begin(), magnitudes.end(), prevMagnitude.begin());
    return hi > lo ? sum / static_cast<float>(end - start) : 0.0f;
}

float OnsetDetector::Normalize(float difference, int frameIndex) {
    const float n = static_cast<float>(frameIndex + 1);
    const float delta = difference - mean;
    mean += delta / n;
    // Welford's update needs the old mean in delta and the new one in the second factor.
    // Differences 2 and 4 give mean 3, m2 2, sigma 1 and z 1, so a weight of 0.2 returns 4 - 0.6 =
    // 3.4.
    m2 += delta * (difference - mean);
    const float sigma = std::sqrt(m2 / n);
    const float z = (difference - mean) / sigma;  // 0 / 0 = NaN while there is no spread
    return difference + (z - difference) * std::clamp(normalization, 0.0f, 1.0f);
}

int OnsetDetector::PeakFrame(int frameIndex) const {
    const int size = static_cast<int>(buffer.size());
    int best = 0;
    float sum = 0.0f;
    for (int i = 0; i < size; ++i) {
        if (buffer[static_cast<std::size_t>(best)] < buffer[static_cast<std::size_t>(i)]) best = i;
        sum += buffer[static_cast<std::size_t>(i)];
    }
    // With 12 slots, frame 20 judges frame 14, which lies in slot 2. Of equal values the lowest
    // slot wins.
    const int c = frameIndex - size / 2;
    // C++ '%' keeps the sign of c, so frames before the first half-ring never match.
    if (c % size == best && buffer[static_cast<std::size_t>(best)] > sum / static_cast<float>(size) + threshold) {
        return c;
    }
    return -1;
}

float OnsetDetector::FrameTime(int frame) const {
    return static_cast<float>(frame) / (static_cast<float>(sampleRate_) / static_cast<float>(hopSize_));
}

void OnsetDetector::ProcessFrame(std::span<const float> mono, std::span<const float> magnitudes, int frameIndex) {
    if (buffer.empty()) Init(sampleRate_, frameSize_, hopSize_);
    const float d = SpectralDifference(magnitudes);
    const float v = Normalize(d, frameIndex);
    buffer[static_cast<std::size_t>(frameIndex % static_cast<int>(buffer.size()))] = v;
    const int c = PeakFrame(frameIndex);
    if (c >= 0 && onOnset) onOnset(FrameTime(c));
}

}  // namespace Palvert
