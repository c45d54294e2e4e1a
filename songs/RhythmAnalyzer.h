// songs/RhythmAnalyzer.h — the beat analyser: frames a clip and feeds its analyses on a worker.
//
// Analyze(clip) starts a worker thread that walks frames f = 0 .. samples / hopSize − 1. Frame f is
// the frameSize samples from sample f × hopSize. The worker never reads the clip itself: every
// bufferCount frames it raises a request and waits; the main thread's Step() copies the next block
// (bufferCount × hopSize + frameSize − hopSize sample frames, interleaved) out of the clip and
// releases it. So the analysis only advances while something calls Step() once a frame, and only
// one block of samples is held at a time.
//
// Each frame is mixed to mono (× 1.4), windowed, transformed (FrameSpectrum) and handed to every
// analysis in order. progress() = frames done / total; isDone() turns true after the last frame
// (at once for a clip shorter than one hop). Results written by analyses may be read once isDone()
// is true: the flag is published after their last write.
//
// It is a component: its Update() is the main-thread step, so the analysis advances only while
// its object is active (hiding the object before isDone() stalls the run; showing it again
// resumes). It feeds the analyses added with AddAnalysis and every Analysis component on its
// object (gathered at Analyze()).
//
// Analyze() while a run is going stops it first. Stop(), OnDestroy() and the destructor wake and
// join the worker, so no thread outlives the analyser. A stopped run never reports done.
//
// AnalyzeClip() runs the same frames synchronously on the calling thread (tools, tests).
#pragma once

#include "engine/AudioClip.h"
#include "engine/Behaviour.h"
#include "songs/Analysis.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace Palvert {

class RhythmAnalyzer : public engine::Behaviour {
public:
    int frameSize = 2048;   // samples per frame
    int hopSize = 1024;     // samples between frame starts
    int bufferCount = 128;  // frames per block of samples read from the clip
    float initialLength = 5.0f;

    RhythmAnalyzer() = default;
    ~RhythmAnalyzer() override;
    RhythmAnalyzer(const RhythmAnalyzer&) = delete;
    RhythmAnalyzer& operator=(const RhythmAnalyzer&) = delete;

    // Analyses fed with every frame besides the Analysis components of this object, in order.
    // Not owned; they must outlive the run. Change the list only while no analysis is running.
    void AddAnalysis(Analysis* analysis);
    void RemoveAnalysis(Analysis* analysis);
    const std::vector<Analysis*>& analyses() const { return analyses_; }

    // Stops any running analysis and starts one over `clip`. `initialLength` (seconds) only
    // decides when initialLengthReady() turns true. A missing clip or unusable settings are
    // logged and end the run at once (done, no frames), so a caller polling isDone() never hangs.
    void Analyze(engine::AudioClipPtr clip, float initialLength);

    // The main-thread step: hands the worker the block it asked for, if any.
    void Step();
    void Update() override { Step(); }
    void OnDestroy() override { Stop(); }

    // Wakes the worker and joins it; the current run is abandoned (isDone stays false).
    void Stop();

    bool isDone() const { return done_.load(std::memory_order_acquire); }
    float progress() const { return progress_.load(std::memory_order_relaxed); }
    // True once the frames processed cover initialLength seconds (or the run is done).
    bool initialLengthReady() const { return initialReady_.load(std::memory_order_relaxed); }
    bool isRunning() const { return worker_.joinable() && !isDone(); }
    int totalFrames() const { return totalFrames_; }

private:
    void Run();

    std::vector<Analysis*> analyses_;  // added by hand
    std::vector<Analysis*> running_;   // the current run's: analyses_ then this object's components
    engine::AudioClipPtr clip_;
    int channels_ = 1;
    int sampleRate_ = 44100;
    int totalFrames_ = 0;

    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable signal_;
    bool blockRequested_ = false;  // guarded by mutex_
    bool blockReady_ = false;      // guarded by mutex_
    bool stopping_ = false;        // guarded by mutex_
    long long blockStart_ = 0;     // guarded by mutex_
    std::vector<float> block_;     // written by Step() only while the worker waits for it

    std::atomic<bool> done_{false};
    std::atomic<bool> initialReady_{false};
    std::atomic<float> progress_{0.0f};
};

// Runs every analysis over `clip` on the calling thread, exactly as RhythmAnalyzer would.
// Returns false (after logging) when the settings cannot frame the clip.
bool AnalyzeClip(const engine::AudioClip& clip, std::span<Analysis* const> analyses, int frameSize = 2048,
                 int hopSize = 1024);

// Onset times of `clip` found by an OnsetDetector with its default settings.
std::vector<float> FindOnsets(const engine::AudioClip& clip);

}  // namespace Palvert
