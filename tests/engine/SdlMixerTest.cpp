// The desktop mixer: every playing source into one stream, and the sources' time from what was
// played. Rendered straight into buffers, so no sound device is needed.
#include "engine/AudioClip.h"
#include "engine/AudioListener.h"
#include "engine/AudioMixer.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/backend/sdl/SourceMixer.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace engine;
using engine::sdl::SourceMixer;
using gatebeat::test::Harness;

namespace {

constexpr int kRate = 48000;

AudioClipPtr Constant(float value, float seconds, int rate = kRate, int channels = 1) {
    return AudioClip::FromSamples("dc", channels, rate,
                                  std::vector<float>(static_cast<std::size_t>(seconds * rate) * channels, value)).clip;
}

AudioClipPtr Sine(float hz, float seconds, int rate = kRate) {
    std::vector<float> s(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(2 * std::numbers::pi_v<float> * hz * i / rate);
    return AudioClip::FromSamples("sine", 1, rate, std::move(s)).clip;
}

// Zero crossings per second of the left channel: twice the frequency heard.
float Frequency(const std::vector<float>& stereo, int skipFrames) {
    int crossings = 0;
    const std::size_t frames = stereo.size() / 2;
    for (std::size_t i = static_cast<std::size_t>(skipFrames) + 1; i < frames; ++i)
        if ((stereo[(i - 1) * 2] < 0) != (stereo[i * 2] < 0)) ++crossings;
    return crossings / 2.0f / (static_cast<float>(frames - skipFrames) / kRate);
}

class SdlMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioListener::pause = false;
        AudioListener::volume = 1.0f;
    }
    void TearDown() override {
        AudioListener::pause = false;
        AudioListener::volume = 1.0f;
    }
    AudioSource* Source(AudioClipPtr clip) {
        auto* s = GameObject::Create("Source")->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        return s;
    }
    std::vector<float> Render(SourceMixer& m, int frames) {
        std::vector<float> out(static_cast<std::size_t>(frames) * m.channels(), 9.0f);
        m.Render(out.data(), frames);
        return out;
    }
    Harness h;
};

TEST_F(SdlMixerTest, MixesSourcesAtTheirVolumesAndAdvancesTheirTime) {
    SourceMixer mixer(kRate, 2);
    AudioSource* a = Source(Constant(0.25f, 2.0f));
    AudioSource* b = Source(Constant(0.1f, 2.0f, 24000));  // another rate, still in time
    b->volume = 0.5f;
    a->Play();
    b->Play();
    const auto out = Render(mixer, 4800);
    EXPECT_NEAR(out[100], 0.25f + 0.05f, 1e-5);
    EXPECT_NEAR(out[101], 0.25f + 0.05f, 1e-5);  // mono reaches both ears
    EXPECT_NEAR(a->time(), 0.1f, 1e-4);
    EXPECT_NEAR(b->time(), 0.1f, 1e-4);

    AudioListener::volume = 0.5f;
    b->mute = true;
    EXPECT_NEAR(Render(mixer, 10)[0], 0.125f, 1e-5);
}

TEST_F(SdlMixerTest, PausedHeldAndEndedSourcesFollowTheirRules) {
    SourceMixer mixer(kRate, 2);
    AudioSource* music = Source(Constant(0.5f, 0.05f));
    music->Play();
    // Past its end a plain source stops and reads 0; the rest of the block is silence.
    auto out = Render(mixer, 4800);
    EXPECT_NEAR(out[2 * 100], 0.5f, 1e-5);
    EXPECT_NEAR(out[2 * 4000], 0.0f, 1e-6);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_NEAR(music->time(), 0.0f, 1e-6);

    // A looping one wraps.
    music->loop = true;
    music->Play();
    out = Render(mixer, 4800);
    EXPECT_NEAR(out[2 * 4000], 0.5f, 1e-5);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), std::fmod(0.1f, 0.05f), 1e-3);

    // The listener's pause holds it, silent and still, unless it ignores the pause.
    const float held = music->time();
    AudioListener::pause = true;
    EXPECT_NEAR(Render(mixer, 480)[0], 0.0f, 1e-6);
    EXPECT_NEAR(music->time(), held, 1e-6);
    music->ignoreListenerPause = true;
    EXPECT_NEAR(Render(mixer, 480)[0], 0.5f, 1e-5);
    AudioListener::pause = false;

    music->Pause();
    EXPECT_NEAR(Render(mixer, 480)[0], 0.0f, 1e-6);
}

TEST_F(SdlMixerTest, OneShotsPlayOnTopAndLoudMixesAreClamped) {
    SourceMixer mixer(kRate, 1);
    AudioSource* s = Source(Constant(0.7f, 1.0f));
    s->Play();
    s->PlayOneShot(Constant(0.7f, 0.01f), 1.0f);
    auto out = Render(mixer, 960);
    EXPECT_FLOAT_EQ(out[0], 1.0f);              // 1.4 clamped
    EXPECT_NEAR(out[900], 0.7f, 1e-4);          // the one-shot is over after 10 ms (16-bit samples)
    EXPECT_TRUE(s->OneShotsLocked().empty());
    for (float v : out) ASSERT_LE(std::abs(v), 1.0f);
}

TEST_F(SdlMixerTest, PitchSpeedsUpTimeAndPitchmixKeepsTheKey) {
    auto mixerGroup = std::make_shared<AudioMixerGroup>();
    mixerGroup->audioMixer = std::make_shared<AudioMixer>();
    {
        SourceMixer mixer(kRate, 2);
        AudioSource* s = Source(Sine(440, 3.0f));
        s->pitch = 1.25f;
        s->Play();
        const auto out = Render(mixer, 24000);
        EXPECT_NEAR(s->time(), 0.625f, 1e-3);
        EXPECT_NEAR(Frequency(out, 0), 550.0f, 6.0f);  // a plain speed-up raises the key
        s->Stop();
    }
    {
        SourceMixer mixer(kRate, 2);
        AudioSource* s = Source(Sine(440, 3.0f));
        s->outputAudioMixerGroup = mixerGroup;
        mixerGroup->audioMixer->SetFloat(kPitchmixParameter, 1.0f / 1.25f);
        s->pitch = 1.25f;
        s->Play();
        std::vector<float> all;
        for (int i = 0; i < 40; ++i) {  // blocks as the device asks for them
            const auto block = Render(mixer, 1200);
            all.insert(all.end(), block.begin(), block.end());
        }
        EXPECT_NEAR(s->time(), 1.25f, 1e-3);  // the song still moves on 1.25 times as fast
        EXPECT_NEAR(Frequency(all, 9600), 440.0f, 10.0f);  // in its own key, once the shifter runs
    }
}

TEST_F(SdlMixerTest, PublishesTheSpectrumOfWhatWasPlayed) {
    SourceMixer mixer(kRate, 2);
    // Bin k of a 256-sample window at 48 kHz is k × 187.5 Hz.
    AudioSource* s = Source(Sine(187.5f * 8, 1.0f));
    s->Play();
    Render(mixer, 1024);
    float bins[AudioListener::kSpectrumBins];
    AudioListener::GetOutputSpectrum(bins);
    int loudest = 0;
    for (int k = 1; k < AudioListener::kSpectrumBins; ++k)
        if (bins[k] > bins[loudest]) loudest = k;
    EXPECT_EQ(loudest, 8);
    s->Stop();
    Render(mixer, 1024);
    AudioListener::GetOutputSpectrum(bins);
    EXPECT_NEAR(bins[8], 0.0f, 1e-4);
}

}  // namespace
