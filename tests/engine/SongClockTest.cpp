// The song clock: the frame clock exactly when there is no music to follow; with music, it keeps
// within a couple of milliseconds of a device whose clock runs off the frame clock, and it never
// steps backwards.
#include "engine/SongClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::SongClock;

constexpr double kFrame = 0.02;

TEST(SongClockTest, WithoutMusicItIsTheFrameClockExactly) {
    SongClock clock;
    for (int i = 0; i < 15000; ++i) clock.Step(kFrame, std::nullopt);
    EXPECT_NEAR(clock.time(), 300.0, 1e-9);
    // A heard position without an anchor says nothing; a frame of 0 (time scale 0) holds.
    clock.Step(kFrame, 12.0);
    clock.Step(0.0, 12.0);
    EXPECT_NEAR(clock.time(), 300.02, 1e-9);
    clock.Reset(1.5);
    EXPECT_DOUBLE_EQ(clock.time(), 1.5);
    EXPECT_FALSE(clock.anchored());
    clock.Anchor(3.0, 0.0);
    EXPECT_FALSE(clock.anchored()) << "a rate that is not positive is no tie";
}

TEST(SongClockTest, KeepsWithADeviceThatRunsFastOrSlowAndNeverStepsBack) {
    struct Case { double deviceRate; double clipStart; double clockPerClip; };
    const Case cases[] = {
        {1.03, 0.0, 1.0}, {0.97, 0.0, 1.0}, {1.0, 4.5, 1.0},
        {1.03, 2.0, 1.25 / 1.25},  // an endless phase: time scale and pitch go up together
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deviceRate);
        SongClock clock;
        clock.Anchor(c.clipStart, c.clockPerClip);
        double worst = 0.0;
        double last = clock.time();
        for (int i = 1; i <= 3000; ++i) {
            const double wall = i * kFrame;
            // The device asks for 10 ms blocks; between them the heard position steps, so it
            // jitters by up to a block against the frames.
            const double deviceSeconds = std::floor(wall * c.deviceRate / 0.01) * 0.01;
            const double heard = c.clipStart + deviceSeconds;
            clock.Step(kFrame, heard);
            ASSERT_GE(clock.time(), last);
            last = clock.time();
            if (i > 50) worst = std::max(worst, std::abs(clock.time() - (heard - c.clipStart) * c.clockPerClip));
        }
        EXPECT_LT(worst * 1000.0, 12.0) << "within a block of the steps the device hears in";
        // A minute on, the clock has gone the device's way, not the frames' (1.8 s apart at 3 %).
        EXPECT_NEAR(clock.time(), 60.0 * c.deviceRate * c.clockPerClip, 0.011);
    }
}

TEST(SongClockTest, AheadOfTheMusicItHoldsAndBehindItCatchesUp) {
    SongClock clock;
    clock.Anchor(0.0, 1.0);
    for (int i = 1; i <= 100; ++i) clock.Step(kFrame, i * kFrame);
    ASSERT_NEAR(clock.time(), 2.0, 1e-3);
    // The music stalls for half a second: the clock slows to a stop a frame or two on, never back.
    double last = clock.time();
    for (int i = 0; i < 25; ++i) {
        clock.Step(kFrame, 2.0);
        ASSERT_GE(clock.time(), last);
        last = clock.time();
    }
    EXPECT_LT(clock.time(), 2.0 + 2.5 * kFrame);
    clock.Step(kFrame, 2.0);
    EXPECT_NEAR(clock.time(), last, 1e-4) << "stands while the music stands";
    // A frame that came late (a third of a second) while the music went on a whole second.
    clock.Step(1.0 / 3.0, 3.0);
    EXPECT_GT(clock.time(), 2.9);
    for (int i = 1; i <= 10; ++i) clock.Step(kFrame, 3.0 + i * kFrame);
    EXPECT_NEAR(clock.time(), 3.2, 2e-3);
}

TEST(SongClockTest, AStepBackThatMovesTheMusicTooKeepsTheTie) {
    SongClock clock;
    clock.Anchor(10.0, 1.0);
    for (int i = 1; i <= 100; ++i) clock.Step(kFrame, 10.0 + i * kFrame);
    clock.Shift(-0.5, -0.5);
    EXPECT_NEAR(clock.time(), 1.5, 1e-3);
    ASSERT_TRUE(clock.MusicTime(11.5));
    EXPECT_NEAR(*clock.MusicTime(11.5), 1.5, 1e-9);
    // The audio could only go back to its start: the tie follows the clip's real move.
    SongClock early;
    early.Anchor(0.0, 1.0);
    for (int i = 1; i <= 10; ++i) early.Step(kFrame, i * kFrame);
    early.Shift(-0.5, -0.2);
    EXPECT_NEAR(*early.MusicTime(0.0), -0.3, 1e-9);
}

}  // namespace
