// songs/OnsetDetector.h — finds note onsets in the beat analyser's frames.
//
// For each frame it measures how much the magnitude spectrum changed from the previous frame
// (spectral difference), blends that with its running z-score, keeps the last `bufferSize` values
// in a ring, and calls a frame an onset when it is the largest value of the ring and rises more
// than `threshold` above the ring's mean. The peak test looks at the frame half a ring back, so an
// onset is reported `bufferSize / 2` frames after the frame it belongs to (6 with the defaults).
//
// NaN is part of the rules, not an accident: the first frame (and any run of frames while the
// difference has had no spread yet, such as leading digital silence) has σ = 0, so its value is
// NaN; every comparison with a NaN is false, so such frames never become onsets and a NaN in the
// ring blocks the peak test until it is overwritten. This is why the game never builds with
// -ffast-math.
//
// It is a component so it can sit on the analyser's object (the analyser feeds every Analysis
// component of its object), and a plain object for tools and tests.
//
// Onset times (seconds) go to `onOnset`, called on the analysis thread. Whoever wires it must only
// read what it wrote after the analyser reports it is done.
#pragma once

#include "engine/Behaviour.h"
#include "songs/Analysis.h"

#include <functional>
#include <span>
#include <vector>

namespace Palvert {

class OnsetDetector : public engine::Behaviour, public Analysis {
public:
    float normalization = 0.2f;  // weight of the normalised value against the raw difference
    float threshold = 0.3f;      // how far a peak must rise above the window's mean
    int bufferSize = 12;         // peak window, in frames
    int start = 0;               // magnitude positions compared: start .. end - 1
    int end = 1022;

    std::vector<float> buffer;         // last bufferSize values, at frame mod bufferSize
    float mean = 1.0f;                 // running mean of the difference
    float m2 = 0.0f;                   // running sum of squared deviations
    std::vector<float> prevMagnitude;  // previous frame's magnitudes

    // Receives each onset time in seconds, on the analysis thread.
    std::function<void(float)> onOnset;

    void Init(int sampleRate, int frameSize, int hopSize) override;
    void ProcessFrame(std::span<const float> mono, std::span<const float> magnitudes, int frameIndex) override;

    // The steps of ProcessFrame, for tests and tools. Each mutates the detector's state exactly as
    // ProcessFrame does.
    // d = mean over k in [start, end) of sqrt(|m[k]² − prev[k]²|); then prev = m.
    float SpectralDifference(std::span<const float> magnitudes);
    // Updates mean/m2 with frame `frameIndex`'s difference and returns the blended value v.
    float Normalize(float difference, int frameIndex);
    // The peak test on the ring as it stands after frame `frameIndex` was stored: the onset
    // frame (frameIndex − bufferSize / 2), or -1.
    int PeakFrame(int frameIndex) const;

    // Frame index → seconds, c / (sampleRate / hopSize) in float.
    float FrameTime(int frame) const;

private:
    int sampleRate_ = 44100;
    int frameSize_ = 2048;
    int hopSize_ = 1024;
};

}  // namespace Palvert
