// The scripted finger's aim and the run's summary line, without a run: where the finger aims for a
// pass or a planned miss, how a swinging opening is followed, and how drift at a crossing is
// measured.
#include <gtest/gtest.h>

#include <cmath>

#include "play/AutoPlayer.h"
#include "play/RunRecorder.h"

using S = Data::StateGame;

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
