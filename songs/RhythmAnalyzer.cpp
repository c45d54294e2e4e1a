/*
 * Cuts a clip into overlapping frames and passes each one, as mono samples and as a spectrum, to a
 * list of analyses. In a threaded run, Analyze resets the state and starts Run on a worker, which
 * asks for one block of samples at a time and sleeps until Step has copied it in on the main
 * thread. The mutex guards the request flags, while the block itself changes hands through them
 * without a lock of its own. Progress and completion are published through atomics. AnalyzeClip
 * sends its frames through the same pipeline without a thread.
 */
#include "songs/RhythmAnalyzer.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "songs/FrameSpectrum.h"
#include "songs/OnsetDetector.h"

#include <algorithm>
#include <exception>
#include <string>

namespace Palvert {
namespace {

// Largest block the analyser will hold (values): keeps odd settings from asking for gigabytes.
constexpr long long kMaxBlockValues = 1LL << 26;

// Sample frames needed for bufferCount overlapping frames. With the defaults, 128 × 1024 + 2048 −
// 1024 = 132096: the last frame starts at 127 × 1024 = 130048 and ends exactly there.
long long BlockFrames(int frameSize, int hopSize, int bufferCount) {
    return static_cast<long long>(bufferCount) * hopSize + frameSize - hopSize;
}

// Why these settings cannot frame a clip, or empty when they can.
std::string SettingsProblem(int frameSize, int hopSize, int bufferCount, int channels) {
    if (frameSize < 4 || frameSize % 2 != 0) return "frame size must be even and at least 4";
    if (hopSize < 1) return "hop size must be positive";
    if (bufferCount < 1) return "buffer count must be positive";
    if (BlockFrames(frameSize, hopSize, bufferCount) * channels > kMaxBlockValues) return "block too large";
    return {};
}

// One frame's trip from interleaved samples to every analysis; shared by the threaded and the
// synchronous runs so both see identical numbers.
class FramePipeline {
public:
    FramePipeline(int frameSize, int channels)
        : channels_(channels), spectrum_(frameSize), mono_(static_cast<std::size_t>(frameSize)),
          magnitudes_(static_cast<std::size_t>(frameSize / 2)) {}

    // Both buffers are overwritten by the next frame, so an analysis must copy whatever it wants
    // to keep.
    void Process(std::span<const float> interleaved, int frameIndex, std::span<Analysis* const> analyses) {
        MixToMono(interleaved, channels_, mono_);
        spectrum_.Magnitudes(mono_, magnitudes_);
        for (Analysis* analysis : analyses) analysis->ProcessFrame(mono_, magnitudes_, frameIndex);
    }

private:
    int channels_;
    FrameSpectrum spectrum_;
    std::vector<float> mono_;
    std::vector<float> magnitudes_;
};

}  // namespace

// Destroying a std::thread that is still joinable terminates the program, so the worker is joined
// first.
RhythmAnalyzer::~RhythmAnalyzer() { Stop(); }

void RhythmAnalyzer::AddAnalysis(Analysis* analysis) {
    // Null is ignored, and a duplicate is refused because it would receive every frame twice.
    if (analysis != nullptr && std::find(analyses_.begin(), analyses_.end(), analysis) == analyses_.end())
        analyses_.push_back(analysis);
}

void RhythmAnalyzer::RemoveAnalysis(Analysis* analysis) {
    analyses_.erase(std::remove(analyses_.begin(), analyses_.end(), analysis), analyses_.end());
}

void RhythmAnalyzer::Analyze(engine::AudioClipPtr clip, float initialLengthSeconds) {
    // The old worker must be joined before anything below is reset, since it reads these fields
    // without a lock.
    Stop();
    {
        std::lock_guard lock(mutex_);
        stopping_ = false;
        blockRequested_ = false;
        blockReady_ = false;
        blockStart_ = 0;
    }
    done_.store(false, std::memory_order_release);
    initialReady_.store(false);
    progress_.store(0.0f);
    totalFrames_ = 0;
    initialLength = initialLengthSeconds;
    clip_ = std::move(clip);

    // Both flags are set so that a caller polling either one stops waiting when no worker gets
    // started.
    const auto finishEmpty = [this] {
        initialReady_.store(true);
        done_.store(true, std::memory_order_release);
    };
    if (!clip_) {
        engine::Debug::LogError("RhythmAnalyzer: no clip to analyse");
        finishEmpty();
        return;
    }
    channels_ = clip_->channels();
    sampleRate_ = clip_->frequency();
    if (const std::string problem = SettingsProblem(frameSize, hopSize, bufferCount, channels_); !problem.empty()) {
        engine::Debug::LogError("RhythmAnalyzer: cannot analyse " + clip_->name() + ": " + problem);
        finishEmpty();
        return;
    }
    // Whole hops only: 44100 samples with a hop of 1024 give 43 frames.
    totalFrames_ = clip_->samples() / hopSize;
    // The worker iterates over this copy. The search below keeps a component that was also added
    // by hand from being fed twice.
    running_ = analyses_;
    if (gameObject() != nullptr) {
        for (Analysis* analysis : GetComponents<Analysis>())
            if (std::find(running_.begin(), running_.end(), analysis) == running_.end()) running_.push_back(analysis);
    }
    // Every Init finishes here, before the worker exists, so it cannot overlap with ProcessFrame.
    for (Analysis* analysis : running_) analysis->Init(sampleRate_, frameSize, hopSize);
    if (totalFrames_ == 0) {  // shorter than one hop: nothing to analyse, but the run still ends
        progress_.store(1.0f);
        finishEmpty();
        return;
    }
    try {
        // The block gets its full size before the thread starts and is not resized during the run.
        // Either this allocation or the thread's creation can throw, and both then end the run as
        // empty.
        block_.assign(static_cast<std::size_t>(BlockFrames(frameSize, hopSize, bufferCount) * channels_), 0.0f);
        worker_ = std::thread(&RhythmAnalyzer::Run, this);
    } catch (const std::exception& e) {
        engine::Debug::LogException(std::string("RhythmAnalyzer: cannot start: ") + e.what());
        finishEmpty();
    }
}

void RhythmAnalyzer::Run() {
    // An exception leaving a thread's function would terminate the program, so even building the
    // pipeline happens inside the try.
    try {
        FramePipeline pipeline(frameSize, channels_);
        const std::size_t frameValues = static_cast<std::size_t>(frameSize) * static_cast<std::size_t>(channels_);
        const double initialSamples = static_cast<double>(initialLength) * sampleRate_;
        for (int f = 0; f < totalFrames_; ++f) {
            // With the defaults a new block is requested at frames 0, 128, 256 and so on; frame
            // 128 sets blockStart_ to 131072. The wait releases the mutex so that Step can take
            // it, and the predicate also covers a Stop that came before the wait. Leaving through
            // stopping_ skips the completion flags below.
            if (f % bufferCount == 0) {
                std::unique_lock lock(mutex_);
                blockStart_ = static_cast<long long>(f) * hopSize;
                blockReady_ = false;
                blockRequested_ = true;
                signal_.wait(lock, [this] { return blockReady_ || stopping_; });
                if (stopping_) return;
            }
            // Position inside the current block, counted in interleaved values: frame 130 of a
            // stereo clip starts at 2 × 1024 × 2 = 4096.
            const std::size_t offset = static_cast<std::size_t>(f % bufferCount) * static_cast<std::size_t>(hopSize) *
                                       static_cast<std::size_t>(channels_);
            pipeline.Process(std::span<const float>(block_).subspan(offset, frameValues), f, running_);
            progress_.store(static_cast<float>(f + 1) / static_cast<float>(totalFrames_), std::memory_order_relaxed);
            // For 5 s at 44100 Hz the target is 220500 samples, reached after 216 frames (216 ×
            // 1024 = 221184).
            if (static_cast<double>(f + 1) * hopSize >= initialSamples) initialReady_.store(true);
        }
    } catch (const std::exception& e) {
        // The run ends with what was found so far; callers waiting for the end are not left hanging.
        engine::Debug::LogException(std::string("RhythmAnalyzer: analysis failed: ") + e.what());
    }
    initialReady_.store(true);
    done_.store(true, std::memory_order_release);
}

void RhythmAnalyzer::Step() {
    long long start = 0;
    {
        std::lock_guard lock(mutex_);
        if (!blockRequested_ || blockReady_ || stopping_) return;
        start = blockStart_;
    }
    // The worker is parked on the signal until blockReady_, so the block is ours to fill.
    clip_->GetData(block_, start);
    {
        // The flags change only after the copy is complete. The worker rechecks them under the
        // same mutex, so it sees the filled block when it wakes.
        std::lock_guard lock(mutex_);
        blockRequested_ = false;
        blockReady_ = true;
    }
    signal_.notify_one();
}

void RhythmAnalyzer::Stop() {
    {
        // Setting the flag under the mutex keeps the wake-up from falling between the worker's
        // check and its sleep. The worker looks at the flag only when it requests a block, so the
        // join can last for the rest of the current one.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    signal_.notify_all();
    if (worker_.joinable()) worker_.join();
}

bool AnalyzeClip(const engine::AudioClip& clip, std::span<Analysis* const> analyses, int frameSize, int hopSize) {
    // A buffer count of 1 makes the block exactly one frame, which is all this version holds.
    if (const std::string problem = SettingsProblem(frameSize, hopSize, 1, clip.channels()); !problem.empty()) {
        engine::Debug::LogError("AnalyzeClip: cannot analyse " + clip.name() + ": " + problem);
        return false;
    }
    for (Analysis* analysis : analyses) analysis->Init(clip.frequency(), frameSize, hopSize);
    const int total = clip.samples() / hopSize;
    // A clip shorter than one hop still counts as success: the analyses are initialised but
    // receive no frame.
    if (total == 0) return true;
    FramePipeline pipeline(frameSize, clip.channels());
    std::vector<float> frame(static_cast<std::size_t>(frameSize) * static_cast<std::size_t>(clip.channels()));
    for (int f = 0; f < total; ++f) {
        clip.GetData(frame, static_cast<long long>(f) * hopSize);
        pipeline.Process(frame, f, analyses);
    }
    return true;
}

std::vector<float> FindOnsets(const engine::AudioClip& clip) {
    OnsetDetector detector;
    std::vector<float> onsets;
    detector.onOnset = [&onsets](float t) { onsets.push_back(t); };
    Analysis* analyses[] = {&detector};
    // The detector reports into the local list during this call. An empty result means either that
    // no onset was reported or that the clip could not be framed, which is logged.
    AnalyzeClip(clip, analyses);
    return onsets;
}

}  // namespace Palvert
