// songs/Analysis.h — one analysis of the beat analyser's frames.
//
// The beat analyser (RhythmAnalyzer) cuts a clip into overlapping frames and hands every frame, in
// order, to each analysis it holds. Analyses run on the analyser's worker thread: they must not
// touch game state other than what their owner handed them for that purpose, and they must not
// block (a slow analysis holds up the frames of every other one).
#pragma once

#include <span>

namespace Palvert {

class Analysis {
public:
    virtual ~Analysis() = default;

    // Called once per analysis run, on the main thread, before the worker starts.
    virtual void Init(int sampleRate, int frameSize, int hopSize) = 0;

    // Called on the worker thread for frames 0, 1, 2, ... in order.
    // `mono`: the frame's single-channel samples (frameSize values, before the window).
    // `magnitudes`: frameSize / 2 values in FrameSpectrum's magnitude layout.
    virtual void ProcessFrame(std::span<const float> mono, std::span<const float> magnitudes, int frameIndex) = 0;
};

}  // namespace Palvert
