/*
 * Drives an audio source through an engine stepped frame by frame and checks its clock, playing
 * state, voices and output spectrum. The fixture puts one source with a two-second silent clip on
 * a game object, and a test moves time on by stepping frames of 0.02 s. Listener pause and volume,
 * the choice of clock owner and the time scale are statics that outlive a test, so the fixture
 * sets them back. Calls ending in Locked are made with the AudioSource mutex held. Where the mixer
 * owns the clock, the tests advance the source or hand it blocks themselves.
 */
#include "engine/AudioClip.h"
#include "engine/AudioListener.h"
#include "engine/AudioMixer.h"
#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioListener;
using engine::AudioSource;
using engine::GameObject;
using gatebeat::test::Harness;

constexpr float kFrame = 1.0f / 50.0f;

// The sample count is whole frames times channels, so 2 s at the default rate gives 2000 zeros. At
// 1000 Hz one sample is one millisecond, which keeps the sample positions in the tests easy to
// read.
AudioClipPtr Silence(float seconds, int rate = 1000, int channels = 1) {
    return AudioClip::FromSamples("silence", channels, rate,
                                  std::vector<float>(static_cast<std::size_t>(seconds * rate) * channels, 0.0f))
        .clip;
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioListener::pause = false;
        AudioListener::volume = 1.0f;
        AudioSource::mixerDrivesTime = false;
        source = GameObject::Create("Music")->AddComponent<AudioSource>();
        source->clip = Silence(2.0f);
    }
    // Puts back the time scale as well, since a test here sets it to 0 and leaves it there.
    void TearDown() override {
        AudioListener::pause = false;
        AudioListener::volume = 1.0f;
        AudioSource::mixerDrivesTime = false;
        engine::Time::timeScale = 1.0f;
    }

    // Declared as a member so that the engine exists before SetUp creates the game object, and is
    // still there during TearDown.
    Harness h;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, TimeFollowsRealTimeTimesPitchNotTimeScale) {
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    h.step(25);
    EXPECT_NEAR(source->time(), 25 * kFrame, 1e-4);

    engine::Time::timeScale = 0.0f;  // scaled time frozen; the music is not
    source->pitch = 2.0f;
    h.step(10);
    // 25 frames at pitch 1 give 0.5 s and 10 frames at pitch 2 add 0.4 s, so 0.9 s is expected
    // although the time scale is 0.
    EXPECT_NEAR(source->time(), 25 * kFrame + 10 * kFrame * 2, 1e-4);
    EXPECT_NEAR(source->timeSamples(), source->time() * 1000, 1.0);
    source->SetTimeSamples(250);
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
}

TEST_F(AudioSourceTest, PauseUnPauseStopAndPlayFromTheSetTime) {
    source->SetTime(0.5f);
    source->Play();
    h.step(5);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    const float held = source->time();
    EXPECT_NEAR(held, 0.5f + 5 * kFrame, 1e-4);
    h.step(10);
    // Exact equality with the held value: a paused source must not creep, even by a rounding
    // error.
    EXPECT_FLOAT_EQ(source->time(), held);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    h.step(5);
    EXPECT_NEAR(source->time(), held + 5 * kFrame, 1e-4);

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // Stop rewinds to 0, not to the 0.5 s that was set before Play.
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    h.step(3);
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, EndOfClipStopsOrWraps) {
    source->SetTime(1.9f);
    source->Play();
    h.step(10);  // 0.2 s: past the 2 s end
    // 1.9 s plus 0.2 s passes the end, so the source stops and rewinds to 0 rather than resting at
    // 2 s.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);

    source->loop = true;
    source->SetTime(1.9f);
    source->Play();
    h.step(10);
    EXPECT_TRUE(source->isPlaying());
    // The overshoot is kept when wrapping: 2.1 s less the 2 s length is 0.1 s.
    EXPECT_NEAR(source->time(), 0.1f, 1e-4);

    // Backwards: a looping source wraps to the end, another stops at 0.
    source->pitch = -1.0f;
    // Going back 0.2 s from 0.1 s gives -0.1 s, which wraps to 1.9 s.
    h.step(10);
    EXPECT_NEAR(source->time(), 1.9f, 1e-4);
    source->loop = false;
    // 100 frames are 2 s of backward play, enough to reach 0 from 1.9 s.
    h.step(100);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ListenerPauseHoldsAllButThoseThatIgnoreIt) {
    auto* ui = GameObject::Create("UiSound")->AddComponent<AudioSource>();
    ui->clip = Silence(5.0f);
    ui->ignoreListenerPause = true;
    source->Play();
    ui->Play();
    // The pause is set after Play and before the first step, so the held source must still read
    // exactly 0 afterwards. It keeps its playing state, which lets it carry on without a second
    // Play.
    AudioListener::pause = true;
    h.step(10);
    EXPECT_TRUE(source->isPlaying()) << "paused by the listener, still playing";
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    EXPECT_NEAR(ui->time(), 10 * kFrame, 1e-4);
    AudioListener::pause = false;
    h.step(10);
    EXPECT_NEAR(source->time(), 10 * kFrame, 1e-4);
}

TEST_F(AudioSourceTest, TimeClampsAndANewClipStartsOver) {
    struct Case { float set; float want; };
    // Finite values are clamped to 0 up to the clip length, so 5 becomes 2. NaN and infinity go to
    // 0; infinity is not treated as a very late time and clamped to the end.
    const Case cases[] = {{-1.0f, 0.0f}, {1.25f, 1.25f}, {5.0f, 2.0f},
                          {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                          {std::numeric_limits<float>::infinity(), 0.0f}};
    for (const Case& c : cases) {
        source->SetTime(c.set);
        EXPECT_FLOAT_EQ(source->time(), c.want) << c.set;
    }
    source->SetTime(1.0f);
    source->Play();
    h.step(2);
    // Assigning a clip to a playing source stops and rewinds it, visible before the next frame.
    // The steps after it show that the new clip does not start by itself.
    source->clip = Silence(3.0f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    h.step(2);
    EXPECT_FLOAT_EQ(source->time(), 0.0f);

    source->clip = nullptr;
    source->SetTime(1.0f);
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    // Without a clip Play has no effect, and a set time reads back as 0.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayOnTopAndEnd) {
    source->PlayOneShot(Silence(0.1f), 0.5f);
    EXPECT_TRUE(source->isPlaying());
    {
        // The lock is confined to this block so that it is released before the frame is stepped
        // below.
        std::lock_guard lock(AudioSource::Mutex());
        ASSERT_EQ(source->OneShotsLocked().size(), 1u);
        EXPECT_FLOAT_EQ(source->OneShotsLocked()[0].volumeScale, 0.5f);
        // A one-shot makes isPlaying true without creating a main voice, since Play was not
        // called.
        EXPECT_EQ(source->MainVoiceLocked(), nullptr);
    }
    h.step(6);  // 0.12 s
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f) << "one-shots leave the main time alone";

    source->Play();
    source->PlayOneShot(Silence(1.0f));
    // Stop ends the one-shots together with the main voice; the 1 s one-shot would otherwise still
    // be sounding.
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    std::lock_guard lock(AudioSource::Mutex());
    EXPECT_TRUE(source->OneShotsLocked().empty());
}

TEST_F(AudioSourceTest, DisabledSourcesDoNotPlayAndLeaveTheRegistry) {
    engine::Debug::SetEcho(false);
    int warnings = 0;
    // The callback captures a local counter by reference, so it has to be cleared before the test
    // returns.
    engine::Debug::SetCallback([&](const std::string&, const std::string&, engine::LogType type) {
        if (type == engine::LogType::Warning) ++warnings;
    });
    // Returns a copy of the list, so callers can look at it after the lock is released.
    auto live = [] {
        std::lock_guard lock(AudioSource::Mutex());
        return AudioSource::LiveSourcesLocked();
    };
    ASSERT_EQ(live().size(), 1u);
    source->Play();
    h.step(5);
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(live().empty());
    // Play on an inactive object does nothing but log a warning, the only one expected in the
    // whole sequence.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(warnings, 1);

    source->gameObject()->SetActive(true);
    EXPECT_EQ(live().size(), 1u);
    EXPECT_FALSE(source->isPlaying()) << "re-enabling does not restart";
    // With playOnAwake set, activating the object again starts playback, not just its first
    // awakening.
    source->playOnAwake = true;
    source->gameObject()->SetActive(false);
    source->gameObject()->SetActive(true);
    EXPECT_TRUE(source->isPlaying());

    engine::Object::Destroy(source->gameObject());
    // Destroy is deferred, so a frame has to pass before the registry is checked.
    h.step();
    EXPECT_TRUE(live().empty());
    engine::Debug::ClearCallback();
    engine::Debug::SetEcho(true);
}

TEST_F(AudioSourceTest, MixerSideDrivesTimeAndReadsPitchmix) {
    auto mixer = std::make_shared<engine::AudioMixer>();
    source->outputAudioMixerGroup = std::make_shared<engine::AudioMixerGroup>(engine::AudioMixerGroup{"Play", mixer});
    source->pitch = 1.25f;
    mixer->SetFloat("Pitchmix", 1.0f / 1.25f);
    source->Play();

    AudioSource::mixerDrivesTime = true;
    h.step(10);
    EXPECT_FLOAT_EQ(source->time(), 0.0f) << "the mixer owns the clock now";
    {
        std::lock_guard lock(AudioSource::Mutex());
        EXPECT_TRUE(source->AudibleLocked());
        EXPECT_FLOAT_EQ(source->PitchmixLocked(), 0.8f);
        // Time moves by pitch alone: 0.4 s × 1.25 = 0.5 s of clip. The 0.8 of Pitchmix is reported
        // separately and does not slow the clock.
        source->AdvanceLocked(0.4);
        ASSERT_NE(source->MainVoiceLocked(), nullptr);
        EXPECT_NEAR(source->MainVoiceLocked()->time, 0.5, 1e-6);
    }
    EXPECT_NEAR(source->time(), 0.5f, 1e-6);
    source->mute = true;
    std::lock_guard lock(AudioSource::Mutex());
    EXPECT_FLOAT_EQ(source->GainLocked(), 0.0f);
}

TEST_F(AudioSourceTest, HeadlessSpectrumShowsWhatPlays) {
    // 800 Hz at 25.6 kHz sits exactly on bin 8 of the 256-sample spectrum.
    const int rate = 25600;
    std::vector<float> sine(rate);
    for (int i = 0; i < rate; ++i) sine[static_cast<std::size_t>(i)] = 0.5f * std::sin(2 * std::numbers::pi_v<float> * 800 * i / rate);
    source->clip = AudioClip::FromSamples("sine", 1, rate, sine).clip;
    source->volume = 0.5f;
    source->Play();
    h.step(5);
    std::array<float, 128> bins{};
    AudioListener::GetOutputSpectrum(bins);
    // The sine's amplitude 0.5 times the source volume 0.5 gives 0.25; halving the listener volume
    // later halves it again to 0.125.
    EXPECT_NEAR(bins[8], 0.25f, 0.01f);
    for (int k = 0; k < 128; ++k) {
        if (k != 8) {
            EXPECT_LT(bins[static_cast<std::size_t>(k)], 0.01f) << k;
        }
    }

    AudioListener::volume = 0.5f;
    h.step();
    AudioListener::GetOutputSpectrum(bins);
    EXPECT_NEAR(bins[8], 0.125f, 0.01f);

    source->mute = true;
    h.step();
    std::array<float, 200> wide{};
    // Filled with ones so that an entry left unwritten would show. The buffer is longer than the
    // 128 bins used above, and its tail must be zeroed too.
    wide.fill(1.0f);
    AudioListener::GetOutputSpectrum(wide);
    for (float v : wide) EXPECT_FLOAT_EQ(v, 0.0f);
}

}  // namespace

namespace {
// The device time that FakeDeviceClock reports; a test moves the clock by assigning it.
double fakeDeviceNow = 0.0;
double FakeDeviceClock() { return fakeDeviceNow; }

// One block of `seconds` handed to the device at `stamp`, the way the mixer hands it.
void HandBlock(double seconds, double stamp) {
    // One lock covers the whole block. BlockDoneLocked comes after the sources have been handed
    // their share, as it closes the block and so settles which sources the newest one carried.
    std::lock_guard lock(AudioSource::Mutex());
    for (AudioSource* s : AudioSource::LiveSourcesLocked()) s->HandedLocked(seconds, stamp);
    AudioSource::BlockDoneLocked();
}
}  // namespace

TEST_F(AudioSourceTest, HeardTimeIsTheLastBlockMovedOnByTheDeviceClockLessItsLatency) {
    EXPECT_FALSE(source->heardTime()) << "headless, time() is exact and nothing is heard";
    AudioSource::mixerDrivesTime = true;
    AudioSource::deviceClock = &FakeDeviceClock;
    AudioSource::deviceLatency = 0.005;
    source->pitch = 2.0f;
    source->Play();
    EXPECT_FALSE(source->heardTime()) << "no block handed yet";

    HandBlock(0.01, 1.0);  // clip 0 .. 0.02 at pitch 2
    struct Case { double now; double heard; };
    const Case cases[] = {
        {0.999, 0.0 - 0.01},     // asked for a moment ago: its start, less the latency × pitch
        {1.004, 0.008 - 0.01},   // 4 ms of device time × pitch 2
        {1.5, 0.02 - 0.01},      // never past what was handed (a stalled device)
    };
    // The expected value is the block's start plus the device time since the stamp × pitch, held
    // between 0 and 0.02, less 0.005 × 2 = 0.01. The latency comes off after the limit, so a
    // result can be negative: at 1.004 it is 0.008 - 0.01 = -0.002.
    for (const Case& c : cases) {
        fakeDeviceNow = c.now;
        ASSERT_TRUE(source->heardTime()) << c.now;
        EXPECT_NEAR(*source->heardTime(), c.heard, 1e-9) << c.now;
    }

    // Paused, moved or left out of the newest block: nothing to follow until the next block.
    source->Pause();
    EXPECT_FALSE(source->heardTime());
    source->UnPause();
    source->SetTime(1.0f);
    EXPECT_FALSE(source->heardTime());
    HandBlock(0.01, 1.5);
    fakeDeviceNow = 1.5;
    ASSERT_TRUE(source->heardTime());
    // At the stamp itself nothing has elapsed, so the new block's start of 1.0 less the latency
    // share is heard.
    EXPECT_NEAR(*source->heardTime(), 1.0 - 0.01, 1e-6);
    source->Pause();
    // This block is handed while the source is paused, so resuming afterwards must not bring back
    // the older block's position.
    HandBlock(0.01, 1.51);
    source->UnPause();
    EXPECT_FALSE(source->heardTime()) << "the newest block did not carry it";

    // The fixture does not reset these two statics, so the test puts them back itself.
    AudioSource::deviceClock = nullptr;
    AudioSource::deviceLatency = 0.0;
}
