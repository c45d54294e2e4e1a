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
#include "tests/menus/AutoplayRun.h"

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
