// The menu speaker: band volumes, the loudest-band scan, the crossover curve, and the speaker at
// rest in silence and pulsing with a tone.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioListener.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "menus/AudioSourceGetSpectrumData.h"
#include "menus/SpectrumRules.h"
#include "tests/support/Harness.h"

namespace {

using gatebeat::test::Harness;

TEST(SpeakerSpectrum, BandVolumeOverItsRangeNeverReadsPastTheLastBin) {
    std::vector<float> ramp(128);
    std::iota(ramp.begin(), ramp.end(), 0.0f);  // bin i holds i
    const float fMax = 24000.0f;                // 187.5 Hz a bin
    const struct {
        float lo, hi, mean;
    } cases[] = {
        {1.0f, 4.0f, 0.0f},          // held up to 20 Hz: bin 0 alone
        {187.5f, 375.0f, 1.5f},      // bins 1 and 2, both ends included
        {1000.0f, 500.0f, 5.0f},     // the top is held up to the bottom: bin 5
        {0.0f, 24000.0f, 63.5f},     // every bin, the top end held to the last bin
        {23999.0f, 24000.0f, 127.0f},
        {30000.0f, 90000.0f, 127.0f},  // above fMax: the last bin
        {-50.0f, -10.0f, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(spectrumrules::BandVol(ramp, fMax, c.lo, c.hi), c.mean) << c.lo << ".." << c.hi;
    EXPECT_FLOAT_EQ(spectrumrules::BandVol({}, fMax, 20.0f, 100.0f), 0.0f);
    EXPECT_FLOAT_EQ(spectrumrules::BandVol(ramp, 0.0f, 20.0f, 100.0f), 0.0f);
    EXPECT_FLOAT_EQ(spectrumrules::BandVol(ramp, 10.0f, 1.0f, 100.0f), 127.0f);  // an fMax under 20 Hz
}

TEST(SpeakerSpectrum, CrossoverAndTheLoudestBand) {
    const struct {
        float t, v;
    } curve[] = {{-1.0f, 1.0f}, {0.0f, 1.0f}, {0.5f, 1.0f}, {0.8f, 1.0f}, {0.9f, 0.5f}, {1.0f, 0.0f}, {3.0f, 0.0f}};
    for (const auto& c : curve) EXPECT_FLOAT_EQ(spectrumrules::Evaluate(spectrumrules::kCrossover, c.t), c.v) << c.t;
    EXPECT_FLOAT_EQ(spectrumrules::Evaluate({}, 0.5f), 0.0f);

    // 187.5 Hz a bin: the bands of 1..301 Hz read bins 0 and 1. The first band to reach bin 1
    // (187..190 Hz) is louder than nothing and takes half of bin 1; the next one reads bin 1 alone.
    std::vector<float> bins(128, 0.0f);
    bins[1] = 0.8f;
    const spectrumrules::Loudest loud = spectrumrules::Scan(bins, 24000.0f, {});
    EXPECT_FLOAT_EQ(loud.vol, 0.8f);
    EXPECT_FLOAT_EQ(loud.freq, 191.5f);
    const spectrumrules::Loudest quiet = spectrumrules::Scan(std::vector<float>(128, 0.0f), 24000.0f, {});
    EXPECT_FLOAT_EQ(quiet.vol, 0.0f);
    EXPECT_FLOAT_EQ(quiet.freq, 0.0f);
    EXPECT_FLOAT_EQ(spectrumrules::SpeakerScale(1.2f, 0.5f, 0.0f, 3.7, 191.5f), 1.2f);
    EXPECT_FLOAT_EQ(spectrumrules::SpeakerScale(1.0f, 0.5f, 0.8f, M_PI / 2.0, 1.0f), 1.4f);
}

struct SpeakerScene {
    Harness h;
    // The published spectrum outlives an engine: start from silence whatever ran before.
    explicit SpeakerScene(bool tone) : h([tone] { Build(tone); }) {
        const std::vector<float> silence(engine::AudioListener::kSpectrumBins, 0.0f);
        engine::AudioListener::SetOutputSpectrum(silence);
    }
    static void Build(bool tone) {
        engine::GameObject* root = engine::GameObject::Create("Speaker");
        engine::GameObject* cone = engine::GameObject::Create("Cone", root);
        cone->transform()->localScale = {1.3f, 1.3f, 1.3f};
        auto* visualiser = root->AddComponent<AudioSourceGetSpectrumData>();
        visualiser->speaker = cone->transform();
        visualiser->x = 5.0f;
        if (!tone) return;
        // A 190 Hz tone, loud and long enough for every tick of the test.
        const int rate = 48000;
        std::vector<float> samples(static_cast<std::size_t>(rate * 4));
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = 0.9f * static_cast<float>(std::sin(2.0 * M_PI * 190.0 * static_cast<double>(i) / rate));
        auto* source = root->AddComponent<engine::AudioSource>();
        source->clip = engine::AudioClip::FromSamples("tone", 1, rate, std::move(samples)).clip;
        source->Play();
    }
    AudioSourceGetSpectrumData& visualiser() { return *h.find("Speaker")->GetComponent<AudioSourceGetSpectrumData>(); }
    engine::Vector3 cone() { return h.find("Speaker/Cone")->transform()->localScale; }
};

TEST(SpeakerSpectrum, SilenceLeavesTheSpeakerAtRestAndTicksComeEveryPeriod) {
    SpeakerScene s(false);
    s.h.step();
    EXPECT_FLOAT_EQ(s.visualiser().DefaultScale, 1.3f);
    EXPECT_FLOAT_EQ(s.visualiser().fMax, 24000.0f);
    EXPECT_EQ(s.visualiser().spectrum.size(), 128u);
    s.h.stepSeconds(1.0);
    EXPECT_FLOAT_EQ(s.cone().x, 1.3f);
    EXPECT_FLOAT_EQ(s.cone().y, 1.3f);
    EXPECT_FLOAT_EQ(s.visualiser().vol, 0.0f);
    // Ticks at 0 and every 0.3 s after (a frame late each time): four turns of 5 degrees in 1 s.
    EXPECT_NEAR(s.h.find("Speaker")->transform()->eulerAngles().z, 20.0f, 1e-3f);
}

TEST(SpeakerSpectrum, AToneMakesTheSpeakerPulse) {
    SpeakerScene s(true);
    float biggest = 0.0f;
    for (int i = 0; i < 150; ++i) {
        s.h.step();
        biggest = std::max(biggest, s.cone().x);
        EXPECT_FLOAT_EQ(s.cone().z, 1.3f);
        EXPECT_GE(s.cone().x, 1.3f);
    }
    EXPECT_GT(biggest, 1.35f);
    EXPECT_GT(s.visualiser().vol, 0.1f);
    EXPECT_NEAR(s.visualiser().freq, 191.5f, 0.01f);
}

}  // namespace
