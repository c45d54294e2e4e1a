#include "engine/AudioClip.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "songs/FrameSpectrum.h"
#include "songs/OnsetDetector.h"
#include "songs/RhythmAnalyzer.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <thread>
#include <vector>

namespace {

using engine::AudioClip;
using engine::AudioClipPtr;
using Palvert::OnsetDetector;
using Palvert::RhythmAnalyzer;

constexpr int kRate = 44100;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Mono PCM: a faint noise floor (`floor` 0 gives digital silence) with a short burst of decaying
// noise at each time.
std::vector<float> Clicks(const std::vector<double>& times, double seconds, float floor = 0.003f, int rate = kRate) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    std::vector<float> pcm(static_cast<std::size_t>(seconds * rate), 0.0f);
    for (float& v : pcm) v = floor * noise(rng);
    const int burst = rate / 100;
    for (double t : times) {
        const auto at = static_cast<std::size_t>(t * rate);
        for (int i = 0; i < burst && at + i < pcm.size(); ++i)
            pcm[at + i] += 0.8f * std::exp(-6.0f * i / burst) * noise(rng);
    }
    return pcm;
}

AudioClipPtr Mono(std::vector<float> pcm, int rate = kRate) {
    auto result = AudioClip::FromSamples("test", 1, rate, std::move(pcm));
    EXPECT_TRUE(result) << result.error;
    return result.clip;
}

AudioClipPtr StereoOf(const std::vector<float>& left, const std::vector<float>& right, int rate = kRate) {
    std::vector<float> pcm;
    for (std::size_t i = 0; i < left.size(); ++i) {
        pcm.push_back(left[i]);
        pcm.push_back(right[i]);
    }
    return AudioClip::FromSamples("stereo", 2, rate, std::move(pcm)).clip;
}

// Frame index nearest a time, in the analyser's hop units.
int FrameOf(double seconds, int rate = kRate) { return static_cast<int>(std::lround(seconds * rate / 1024.0)); }

// An analysis that forwards to an onset detector and notes at which frame each onset came out.
struct Recorder : Palvert::Analysis {
    OnsetDetector detector;
    std::vector<float> times;
    std::vector<int> reportedAt;
    int current = -1;
    Recorder() {
        detector.onOnset = [this](float t) {
            times.push_back(t);
            reportedAt.push_back(current);
        };
    }
    void Init(int rate, int frameSize, int hopSize) override { detector.Init(rate, frameSize, hopSize); }
    void ProcessFrame(std::span<const float> mono, std::span<const float> m, int f) override {
        current = f;
        detector.ProcessFrame(mono, m, f);
    }
};

// ---- the signal path ----

TEST(FrameSpectrumTest, PackedLayoutMatchesADirectDft) {
    constexpr int n = 64;
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    std::vector<float> x(n);
    for (float& v : x) v = u(rng) - 0.3f;  // a non-zero (negative) DC term

    Palvert::FrameSpectrum spectrum(n);
    std::vector<float> packed(n);
    spectrum.Forward(x, packed);

    auto dft = [&](int k) {
        double re = 0, im = 0;
        for (int i = 0; i < n; ++i) {
            re += x[i] * std::cos(2 * std::numbers::pi * k * i / n);
            im -= x[i] * std::sin(2 * std::numbers::pi * k * i / n);
        }
        return std::pair{re, im};
    };
    EXPECT_NEAR(packed[0], dft(0).first, 1e-4);
    EXPECT_NEAR(packed[1], dft(n / 2).first, 1e-4);
    for (int k = 1; k < n / 2; ++k) {
        EXPECT_NEAR(packed[2 * k], dft(k).first, 1e-4) << k;
        EXPECT_NEAR(packed[2 * k + 1], dft(k).second, 1e-4) << k;
    }

    std::vector<float> magnitudes(n / 2);
    Palvert::MagnitudesFromPacked(packed, magnitudes);
    for (int j = 0; j + 2 < n / 2; ++j) {
        const auto [re, im] = dft(j + 1);
        EXPECT_NEAR(magnitudes[j], std::hypot(re, im), 1e-4) << j;
    }
    EXPECT_LT(magnitudes[n / 2 - 2], 0.0f);  // DC kept signed
    EXPECT_FLOAT_EQ(magnitudes[n / 2 - 2], packed[0]);
    EXPECT_FLOAT_EQ(magnitudes[n / 2 - 1], packed[1]);
}

TEST(FrameSpectrumTest, WindowAndMonoMix) {
    const auto w = Palvert::HannWindow(2048);
    ASSERT_EQ(w.size(), 2048u);
    EXPECT_FLOAT_EQ(w[0], 0.0f);
    EXPECT_NEAR(w[2047], 0.0f, 1e-6);
    EXPECT_NEAR(w[1023], 1.0f, 1e-5);
    EXPECT_NEAR(w[100], w[1947], 1e-6);

    const float stereo[] = {1.0f, 0.0f, -0.5f, -0.5f, 0.25f, 0.75f};
    float mono[3];
    Palvert::MixToMono(stereo, 2, mono);
    EXPECT_FLOAT_EQ(mono[0], 0.7f);
    EXPECT_FLOAT_EQ(mono[1], -0.7f);
    EXPECT_FLOAT_EQ(mono[2], 0.7f);
}

// ---- the onset detector's steps ----

TEST(OnsetDetectorTest, NormalizationFollowsRunningPopulationStatistics) {
    OnsetDetector d;
    d.Init(kRate, 2048, 1024);
    // First frame: no spread yet, so the value is NaN whatever the difference.
    EXPECT_TRUE(std::isnan(d.Normalize(2.0f, 0)));
    EXPECT_FLOAT_EQ(d.mean, 2.0f);
    EXPECT_FLOAT_EQ(d.m2, 0.0f);
    // Second: mean 3, m2 2, σ 1, z 1, v = 4 + (1 − 4) × 0.2.
    EXPECT_FLOAT_EQ(d.Normalize(4.0f, 1), 3.4f);
    EXPECT_FLOAT_EQ(d.mean, 3.0f);
    EXPECT_FLOAT_EQ(d.m2, 2.0f);

    // The weight is clamped to 0..1: 1 gives the z-score, 0 the raw difference.
    OnsetDetector z;
    z.normalization = 5.0f;
    z.Init(kRate, 2048, 1024);
    z.Normalize(2.0f, 0);
    EXPECT_FLOAT_EQ(z.Normalize(4.0f, 1), 1.0f);
    OnsetDetector raw;
    raw.normalization = -1.0f;
    raw.Init(kRate, 2048, 1024);
    raw.Normalize(2.0f, 0);
    EXPECT_FLOAT_EQ(raw.Normalize(4.0f, 1), 4.0f);
}

TEST(OnsetDetectorTest, SpectralDifferenceComparesTheRangeAndRemembersTheFrame) {
    OnsetDetector d;
    d.start = 1;
    d.end = 3;
    d.Init(kRate, 8, 4);  // 4 magnitudes
    const float first[] = {9.0f, 3.0f, 4.0f, 9.0f};
    // sqrt(|9 − 0|) + sqrt(|16 − 0|) over 2 positions
    EXPECT_FLOAT_EQ(d.SpectralDifference(first), (3.0f + 4.0f) / 2.0f);
    const float second[] = {0.0f, 5.0f, 0.0f, 0.0f};
    // sqrt(|25 − 9|) + sqrt(|0 − 16|): falls count as much as rises
    EXPECT_FLOAT_EQ(d.SpectralDifference(second), (4.0f + 4.0f) / 2.0f);
    EXPECT_EQ(d.prevMagnitude, std::vector<float>(std::begin(second), std::end(second)));

    // A range past the array is cut to it rather than read out of bounds.
    OnsetDetector wide;
    wide.end = 5000;
    wide.Init(kRate, 8, 4);
    EXPECT_FLOAT_EQ(wide.SpectralDifference(first), (9.0f + 3.0f + 4.0f + 9.0f) / 5000.0f);
}

TEST(OnsetDetectorTest, PeakTestCases) {
    struct Case {
        const char* what;
        int frame;       // frame just stored
        int peakAt;      // ring position holding the peak (-1: none)
        float peak;
        float fill;      // every other position
        int expected;    // onset frame or -1
    };
    const Case cases[] = {
        {"clear peak half a ring back", 30, 30 - 6, 5.0f, 0.0f, 24},
        {"peak elsewhere in the ring", 30, 25, 5.0f, 0.0f, -1},
        {"peak not above mean + threshold", 30, 24, 0.5f, 0.2f, -1},
        {"just above mean + threshold", 30, 24, 0.6f, 0.2f, 24},
        {"NaN at the peak position", 30, 24, kNaN, 0.0f, -1},
        {"NaN anywhere poisons the mean", 30, 24, 5.0f, kNaN, -1},
        {"before half a ring: negative frame", 3, 0, 5.0f, 0.0f, -1},
        {"frame 0 can only show at frame 6", 6, 0, 5.0f, 0.0f, 0},
    };
    for (const Case& c : cases) {
        OnsetDetector d;
        d.Init(kRate, 2048, 1024);
        std::fill(d.buffer.begin(), d.buffer.end(), c.fill);
        if (c.peakAt >= 0) d.buffer[static_cast<std::size_t>(c.peakAt % 12)] = c.peak;
        EXPECT_EQ(d.PeakFrame(c.frame), c.expected) << c.what;
    }
    // A NaN at position 0 keeps the scan on position 0, hiding a real peak elsewhere.
    OnsetDetector d;
    d.Init(kRate, 2048, 1024);
    d.buffer[0] = kNaN;
    d.buffer[6] = 5.0f;
    EXPECT_EQ(d.PeakFrame(12), -1);
}

TEST(OnsetDetectorTest, FrameTimeUsesTheHop) {
    OnsetDetector d;
    d.Init(44100, 2048, 1024);
    EXPECT_NEAR(d.FrameTime(100), 2.322f, 0.0005f);
    EXPECT_FLOAT_EQ(d.FrameTime(100), 100.0f / (44100.0f / 1024.0f));
    d.Init(22050, 2048, 512);
    EXPECT_FLOAT_EQ(d.FrameTime(43), 43.0f / (22050.0f / 512.0f));
}

// ---- whole clips ----

TEST(BeatAnalysisTest, ClicksAreFoundAtTheirFramesAndReportedSixFramesLate) {
    const std::vector<double> clicks = {1.0, 1.6, 2.2, 3.0, 3.9};
    const auto clip = Mono(Clicks(clicks, 5.0));
    Recorder recorder;
    Palvert::Analysis* analyses[] = {&recorder};
    ASSERT_TRUE(Palvert::AnalyzeClip(*clip, analyses));

    std::vector<int> found(clicks.size(), 0);
    for (std::size_t i = 0; i < recorder.times.size(); ++i) {
        const float t = recorder.times[i];
        const int frame = static_cast<int>(std::lround(t * kRate / 1024.0));
        EXPECT_FLOAT_EQ(t, frame / (kRate / 1024.0f)) << "onset times sit on frame boundaries";
        EXPECT_EQ(recorder.reportedAt[i] - frame, 6) << "reported half a window late";
        bool nearClick = false;
        for (std::size_t k = 0; k < clicks.size(); ++k) {
            if (std::abs(frame - FrameOf(clicks[k])) <= 2) {
                ++found[k];
                nearClick = true;
            }
        }
        // The first half second may see the noise floor while the statistics settle.
        if (t > 0.5f) {
            EXPECT_TRUE(nearClick) << "stray onset at " << t;
        }
    }
    for (std::size_t k = 0; k < clicks.size(); ++k) EXPECT_EQ(found[k], 1) << "click at " << clicks[k];
    EXPECT_EQ(Palvert::FindOnsets(*clip), recorder.times);
}

TEST(BeatAnalysisTest, SilenceGivesNoOnsetsAndNaNValues) {
    const auto clip = Mono(std::vector<float>(3 * kRate, 0.0f));
    Recorder recorder;
    Palvert::Analysis* analyses[] = {&recorder};
    ASSERT_TRUE(Palvert::AnalyzeClip(*clip, analyses));
    EXPECT_TRUE(recorder.times.empty());
    for (float v : recorder.detector.buffer) EXPECT_TRUE(std::isnan(v));
}

TEST(BeatAnalysisTest, LeadingDigitalSilenceHidesTheFirstClick) {
    // Until the difference first moves it has no spread, so every value is NaN; the first click's
    // window still holds those NaNs and fails the peak test. Later clicks are found.
    const std::vector<double> clicks = {1.0, 1.6, 2.2};
    const auto onsets = Palvert::FindOnsets(*Mono(Clicks(clicks, 3.0, 0.0f)));
    ASSERT_EQ(onsets.size(), 2u);
    EXPECT_NEAR(onsets[0], 1.6, 0.05);
    EXPECT_NEAR(onsets[1], 2.2, 0.05);
}

TEST(BeatAnalysisTest, StereoGivesTheSameOnsetsAsMono) {
    const auto pcm = Clicks({0.7, 1.5, 2.1}, 3.0);
    const auto mono = Palvert::FindOnsets(*Mono(pcm));
    ASSERT_FALSE(mono.empty());
    EXPECT_EQ(Palvert::FindOnsets(*StereoOf(pcm, pcm)), mono);
}

TEST(BeatAnalysisTest, TooShortForThePeakWindowGivesNoOnsets) {
    // Six frames: the peak test never looks at a frame of its own.
    auto pcm = Clicks({0.05}, 6 * 1024.0 / kRate + 0.001);
    ASSERT_EQ(pcm.size() / 1024, 6u);
    EXPECT_TRUE(Palvert::FindOnsets(*Mono(pcm)).empty());
    // Shorter than one hop: no frames at all.
    EXPECT_TRUE(Palvert::FindOnsets(*Mono(std::vector<float>(1000, 0.5f))).empty());
}

TEST(BeatAnalysisTest, DecodedMp3ClicksAreFound) {
    const auto result = AudioClip::FromFile(std::string(GATEBEAT_FIXTURES_DIR) + "/audio/clicks_mono_44k.mp3");
    ASSERT_TRUE(result) << result.error;
    const auto onsets = Palvert::FindOnsets(*result.clip);
    const double clicks[] = {0.5, 1.0, 1.5, 2.0, 2.5};
    ASSERT_EQ(onsets.size(), std::size(clicks));
    for (std::size_t i = 0; i < onsets.size(); ++i) EXPECT_NEAR(onsets[i], clicks[i], 0.05) << i;
}

// ---- the threaded driver ----

// Steps the analyser as the main thread would until it is done; gives up (and fails) after a
// generous bound so a broken hand-over fails the test instead of hanging it.
bool StepUntilDone(RhythmAnalyzer& analyzer) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!analyzer.isDone()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        analyzer.Step();
        std::this_thread::yield();
    }
    return true;
}

TEST(RhythmAnalyzerTest, ThreadedRunMatchesTheSynchronousOne) {
    const auto clip = Mono(Clicks({0.4, 1.1, 2.0, 2.9, 3.3, 4.4, 5.0, 6.2, 7.1}, 7.5));
    const auto expected = Palvert::FindOnsets(*clip);
    ASSERT_GE(expected.size(), 8u);

    for (int bufferCount : {128, 16, 1}) {
        RhythmAnalyzer analyzer;
        analyzer.bufferCount = bufferCount;
        OnsetDetector detector;
        std::vector<float> notes;
        detector.onOnset = [&notes](float t) { notes.push_back(t); };
        analyzer.AddAnalysis(&detector);
        analyzer.Analyze(clip, 5.0f);
        EXPECT_EQ(analyzer.totalFrames(), clip->samples() / 1024);
        ASSERT_TRUE(StepUntilDone(analyzer)) << bufferCount;
        EXPECT_EQ(notes, expected) << "blocks of " << bufferCount;
        EXPECT_FLOAT_EQ(analyzer.progress(), 1.0f);
        EXPECT_TRUE(analyzer.initialLengthReady());
    }
}

TEST(RhythmAnalyzerTest, AnalyzeAgainStartsFresh) {
    const auto clip = Mono(Clicks({0.5, 1.3, 2.2}, 3.0));
    const auto expected = Palvert::FindOnsets(*clip);
    RhythmAnalyzer analyzer;
    analyzer.bufferCount = 8;
    OnsetDetector detector;
    std::vector<float> notes;
    detector.onOnset = [&notes](float t) { notes.push_back(t); };
    analyzer.AddAnalysis(&detector);

    analyzer.Analyze(clip, 5.0f);
    for (int i = 0; i < 3; ++i) analyzer.Step();  // part-way, then replaced
    analyzer.Analyze(clip, 5.0f);
    EXPECT_FALSE(analyzer.isDone());
    notes.clear();  // as the callers do before each analysis
    ASSERT_TRUE(StepUntilDone(analyzer));
    EXPECT_EQ(notes, expected);
}

TEST(RhythmAnalyzerTest, StopsAndJoinsWhileWaitingForSamples) {
    const auto clip = Mono(Clicks({0.5}, 10.0));
    OnsetDetector detector;
    {
        RhythmAnalyzer analyzer;
        analyzer.AddAnalysis(&detector);
        analyzer.Analyze(clip, 5.0f);
        // Nobody steps it, so the worker waits for its first block.
        EXPECT_FALSE(analyzer.isDone());
        analyzer.Stop();
        EXPECT_FALSE(analyzer.isRunning());
        EXPECT_FALSE(analyzer.isDone()) << "a stopped run is not a finished one";
        analyzer.Step();  // harmless after a stop

        analyzer.Analyze(clip, 5.0f);
        analyzer.Step();
    }  // the destructor joins the waiting worker
    SUCCEED();
}

TEST(RhythmAnalyzerTest, OnItsObjectItIsFedByTheFrameLoopWhileActive) {
    gatebeat::test::Harness h;
    engine::GameObject* object = engine::GameObject::Create("Analyzer");
    auto* analyzer = object->AddComponent<RhythmAnalyzer>();
    auto* detector = object->AddComponent<OnsetDetector>();
    analyzer->bufferCount = 8;
    std::vector<float> notes;
    detector->onOnset = [&notes](float t) { notes.push_back(t); };
    const auto clip = Mono(Clicks({0.6, 1.4, 2.3}, 3.0));

    object->SetActive(false);
    analyzer->Analyze(clip, 5.0f);
    h.step(20);
    EXPECT_FLOAT_EQ(analyzer->progress(), 0.0f) << "a hidden analyser is not fed";
    EXPECT_FALSE(analyzer->isDone());

    object->SetActive(true);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!analyzer->isDone() && std::chrono::steady_clock::now() < giveUp) {
        h.step();
        std::this_thread::yield();
    }
    ASSERT_TRUE(analyzer->isDone());
    EXPECT_EQ(notes, Palvert::FindOnsets(*clip));

    // Destroying the object mid-run joins the worker.
    analyzer->Analyze(clip, 5.0f);
    h.step();
    engine::Object::Destroy(object);
    h.step();
}

TEST(RhythmAnalyzerTest, RunsWithNothingToDoEndAtOnce) {
    engine::Debug::SetEcho(false);
    std::vector<std::string> errors;
    engine::Debug::SetCallback([&errors](const std::string& m, const std::string&, engine::LogType type) {
        if (type == engine::LogType::Error) errors.push_back(m);
    });
    RhythmAnalyzer analyzer;
    OnsetDetector detector;
    analyzer.AddAnalysis(&detector);

    analyzer.Analyze(Mono(std::vector<float>(500, 0.1f)), 5.0f);  // under one hop
    EXPECT_TRUE(analyzer.isDone());
    EXPECT_EQ(analyzer.totalFrames(), 0);
    EXPECT_TRUE(errors.empty());

    analyzer.Analyze(nullptr, 5.0f);
    EXPECT_TRUE(analyzer.isDone());
    EXPECT_EQ(errors.size(), 1u);

    analyzer.frameSize = 1023;  // odd: cannot be transformed
    analyzer.Analyze(Mono(std::vector<float>(kRate, 0.1f)), 5.0f);
    EXPECT_TRUE(analyzer.isDone());
    EXPECT_EQ(errors.size(), 2u);
    engine::Debug::ClearCallback();
    engine::Debug::SetEcho(true);
}

}  // namespace
