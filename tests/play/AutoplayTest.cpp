// Autoplay from a fresh install, the way `gatebeat --headless --autoplay --song N` runs it: the
// start-up, the built-in catalog, the song loader and the loading panel, the play scene, and a
// scripted finger through the normal input path.
#include <gtest/gtest.h>

#include <cmath>
#include <mutex>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "play/AutoPlayer.h"
#include "play/InGameControl.h"
#include "play/RunRecorder.h"
#include "tests/support/AutoplayRun.h"

using S = Data::StateGame;

namespace {

class AutoplayTest : public gatebeat::test::AutoplayRun {};

}  // namespace

TEST_F(AutoplayTest, TheTutorialSongPlaysFromItsFirstNoteToWinWithEveryGatePassed) {
    Launch({.song = 0});
    ASSERT_TRUE(RunToTheEnd()) << failure;
    EXPECT_EQ(report->state, S::Win);
    EXPECT_FALSE(report->stuck);
    ASSERT_GT(report->gates, 20);
    EXPECT_EQ(report->passed, report->gates);
    EXPECT_EQ(report->perfect + report->great, report->passed);
    EXPECT_EQ(report->wallHits, 0);
    EXPECT_EQ(report->stars, 3);
    // Gates stand at their note's z: the ball crosses each within a frame (20 ms) of its note.
    EXPECT_LT(report->driftMs, 20.0f);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(RunRecorder::SummaryLine(*report).rfind("result song=0 state=Win score=", 0), 0u);
}

TEST_F(AutoplayTest, EverySongOfTheCatalogIsWonWithSwingingGatesToo) {
    for (int song = 1; song < 4; ++song) {
        SCOPED_TRACE(song);
        Launch({.song = song});
        ASSERT_TRUE(RunToTheEnd()) << failure;
        EXPECT_EQ(report->state, S::Win);
        EXPECT_EQ(report->passed, report->gates);
        EXPECT_EQ(report->wallHits, 0);
        EXPECT_LT(report->driftMs, 20.0f);
    }
}

TEST_F(AutoplayTest, APlannedMissHitsThatGatesWallAndTheRunReachesContinue) {
    Launch({.song = 0, .misses = {3}});
    for (int i = 0; i < 50 * 60 && trace.empty() && failure.empty(); ++i) harness->step();
    ASSERT_EQ(trace.size(), 1u) << failure;
    EXPECT_EQ(trace[0], "autoplay state=Continue gate=3");
    InGameControl* ctrl = InGameControl::Instance;
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(ctrl->IsState(), S::Continue);
    ASSERT_NE(ctrl->DoorDie.get(), nullptr);
    EXPECT_EQ(ctrl->DoorDie->Id, 3);
    EXPECT_EQ(ctrl->NodePass, 3);  // gates 0, 1 and 2 were passed
}

namespace {

// A sound device whose clock runs `rate` times the frame clock: it asks for 10 ms blocks at its
// own pace and hears each a block's worth of latency later. Installed as a frame service, the
// way the mixer thread would hand sources on between frames.
struct FakeDevice {
    static inline double rate = 1.0;
    static inline double nextStamp = 0.0;
    static double Clock() { return engine::Time::realtimeSinceStartup; }
    static void Install(double deviceRate) {
        rate = deviceRate;
        nextStamp = engine::Time::realtimeSinceStartup;
        engine::AudioSource::mixerDrivesTime = true;
        engine::AudioSource::deviceClock = &Clock;
        engine::AudioSource::deviceLatency = 0.01;
        engine::Engine::AddFrameService("fake-device", [] {
            const double block = 0.01;
            while (nextStamp <= Clock()) {
                std::lock_guard lock(engine::AudioSource::Mutex());
                for (engine::AudioSource* s : engine::AudioSource::LiveSourcesLocked())
                    s->HandedLocked(block * rate, nextStamp);
                engine::AudioSource::BlockDoneLocked();
                nextStamp += block;
            }
        });
    }
    static void Remove() {
        engine::Engine::RemoveService("fake-device");
        engine::AudioSource::mixerDrivesTime = false;
        engine::AudioSource::deviceClock = nullptr;
        engine::AudioSource::deviceLatency = 0.0;
    }
};

}  // namespace

TEST_F(AutoplayTest, GatesMeetTheMusicOfADeviceThatRunsFastOrSlow) {
    for (double rate : {1.03, 0.97}) {
        SCOPED_TRACE(rate);
        Launch({.song = 0});
        FakeDevice::Install(rate);
        // The run's clock against the wall clock while the music plays: the device's pace, not
        // the frames'. (Past the end of the audio, up to the end gate, it is the frame clock.)
        double musicWall = 0.0;
        double runAtMusicEnd = 0.0;
        for (int i = 0; i < 50 * 200 && !report && failure.empty(); ++i) {
            harness->step();
            const InGameControl* ctrl = InGameControl::Instance;
            if (!ctrl || ctrl->IsState() != S::Playing || !ctrl->AdSource || !ctrl->AdSource->isPlaying()) continue;
            musicWall += engine::Time::unscaledDeltaTime;
            runAtMusicEnd = ctrl->RunSeconds();
        }
        FakeDevice::Remove();
        ASSERT_TRUE(report) << failure;
        EXPECT_EQ(report->state, S::Win);
        EXPECT_EQ(report->passed, report->gates);
        EXPECT_LE(report->driftMs, 5.0f);
        ASSERT_GT(musicWall, 30.0);
        EXPECT_NEAR(runAtMusicEnd / musicWall, rate, 0.002);
    }
}

TEST_F(AutoplayTest, ASongOutsideTheCatalogIsRefused) {
    Launch({.song = 99});
    EXPECT_FALSE(RunToTheEnd(30.0));
    EXPECT_NE(failure.find("no song 99"), std::string::npos) << failure;
}

TEST(AutoplayAim, AMissAimsFarOutsideTheOpeningAndAPassRightAtIt) {
    for (float opening = 137.0f; opening <= 223.0f; opening += 4.3f) {
        EXPECT_FLOAT_EQ(AutoPlayer::AimTilt(opening, false, 110.0f, 250.0f), opening);
        const float miss = AutoPlayer::AimTilt(opening, true, 110.0f, 250.0f);
        EXPECT_GE(std::abs(miss - opening), 60.0f) << opening;  // the opening reaches about 30
        EXPECT_GE(miss, 110.0f);
        EXPECT_LE(miss, 250.0f);
    }
}

TEST(AutoplayAim, ASwingingOpeningIsFollowedThroughItsTurns) {
    // 60 degrees a second from 200 upward, in frames of 0.02 s like the gate: the 20th frame stops
    // at 223 and turns, and the 48 frames after it come down 57.6 degrees.
    EXPECT_NEAR(AutoPlayer::PredictTilt(200.0f, 1.0f, 60.0f, true, 0.3f), 218.0f, 0.01f);
    EXPECT_NEAR(AutoPlayer::PredictTilt(200.0f, 1.0f, 60.0f, true, 1.36f), 165.4f, 0.01f);
    EXPECT_FLOAT_EQ(AutoPlayer::PredictTilt(200.0f, 1.0f, 60.0f, false, 5.0f), 200.0f);
    // The finger x that asks for a tilt is where the steering reads that tilt back.
    const float x = AutoPlayer::FingerX(200.0f, 150.0f, 55.0f, -3.0f, 3.0f, 1080.0f);
    EXPECT_NEAR(150.0f + 55.0f * (-3.0f + 6.0f * x / 1080.0f), 200.0f, 1e-3f);
}

TEST(RunReportLine, SaysTheRunInOneLineAndMeasuresDriftAtTheCrossing) {
    RunRecorder::RunReport r;
    r.song = 2;
    r.state = S::Lose;
    r.score = 2025;
    r.stars = 1;
    r.gems = 12;
    r.perfect = 80;
    r.great = 20;
    r.driftMs = 3.25f;
    EXPECT_EQ(RunRecorder::SummaryLine(r),
              "result song=2 state=Lose score=2025 stars=1 gems=12 perfect=80 great=20 drift_ms=3.2");
    // The ball is 0.3 units past the gate at 15 u/s: it crossed 20 ms of audio ago.
    EXPECT_NEAR(RunRecorder::PassDriftMs(12.52f, 0.3f, 15.0f, 1.0f, 1.0f, 10.0f, 2.5f), 0.0f, 0.01f);
    EXPECT_NEAR(RunRecorder::PassDriftMs(12.56f, 0.3f, 15.0f, 1.0f, 1.0f, 10.0f, 2.5f), 40.0f, 0.01f);
    // An endless phase: time scale and pitch 1.5 cancel out.
    EXPECT_NEAR(RunRecorder::PassDriftMs(2.53f, 0.3f, 15.0f, 1.5f, 1.5f, 0.0f, 2.5f), 10.0f, 0.01f);
}
