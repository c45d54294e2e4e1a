// The pure rules of a run: the state table, progress and stars, gate types, the cluster rule,
// placement, endless phases, the swing, small gates and styles.
#include "play/TrackRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

using namespace playrules;
using S = Data::StateGame;

namespace {

constexpr S kAll[] = {S::Win, S::Lose, S::Continue, S::Pause, S::Playing, S::Stop, S::FirstPlay};

}  // namespace

TEST(RunStateTable, EveryTransitionAndNothingElse) {
    struct Case {
        RunEvent event;
        std::vector<S> from;
        S to;
    };
    const std::vector<Case> table = {
        {RunEvent::GuideButton, {S::FirstPlay}, S::Stop},
        {RunEvent::Tap, {S::Stop}, S::Playing},
        {RunEvent::PauseButton, {S::Playing, S::Stop}, S::Pause},
        {RunEvent::ResumeButton, {S::Pause}, S::Stop},
        {RunEvent::AppPaused, {S::Playing}, S::Stop},
        {RunEvent::WallHit, {S::Playing}, S::Continue},
        {RunEvent::EndGate, {S::Playing}, S::Win},
        {RunEvent::Revive, {S::Continue}, S::Stop},
        {RunEvent::NoRevive, {S::Continue}, S::Lose},
    };
    for (const Case& c : table) {
        for (S from : kAll) {
            const bool acts = std::find(c.from.begin(), c.from.end(), from) != c.from.end();
            const std::optional<S> next = NextState(from, c.event);
            SCOPED_TRACE(testing::Message() << "event " << int(c.event) << " from " << int(from));
            if (acts) {
                ASSERT_TRUE(next.has_value());
                EXPECT_EQ(*next, c.to);
            } else {
                EXPECT_FALSE(next.has_value());
            }
        }
    }
}

TEST(RunStateTable, ResetFromAnyStateLandsInStopOrTheFirstPlayGuide) {
    for (S from : kAll) {
        EXPECT_EQ(NextState(from, RunEvent::Reset, 1), S::Stop);
        EXPECT_EQ(NextState(from, RunEvent::Reset, 0), S::FirstPlay);
    }
}

TEST(RunStateTable, EntryActions) {
    EXPECT_TRUE(EntryOf(S::Stop).showGuide);
    EXPECT_TRUE(EntryOf(S::Stop).stopBall);
    EXPECT_TRUE(EntryOf(S::Stop).pauseAudio);
    EXPECT_TRUE(EntryOf(S::Playing).hideGuide);
    EXPECT_FALSE(EntryOf(S::Playing).pauseAudio);
    EXPECT_TRUE(EntryOf(S::Pause).showPausePanel);
    EXPECT_TRUE(EntryOf(S::Pause).stopBall);
    EXPECT_TRUE(EntryOf(S::Pause).pauseAudio);
    EXPECT_TRUE(EntryOf(S::Continue).wallHit);
    EXPECT_TRUE(EntryOf(S::Lose).lose);
    EXPECT_TRUE(EntryOf(S::Win).win);
    const StateEntry none = EntryOf(S::FirstPlay);
    EXPECT_FALSE(none.showGuide || none.hideGuide || none.stopBall || none.pauseAudio || none.showPausePanel ||
                 none.wallHit || none.lose || none.win);
}

TEST(Progress, StarsComeAtThirdsAndNeverPassThree) {
    struct Case {
        float clock, end;
        int stars;
    };
    for (const Case c : {Case{0, 90, 0}, Case{29.9f, 90, 0}, Case{30, 90, 1}, Case{59.9f, 90, 1}, Case{60, 90, 2},
                         Case{89.9f, 90, 2}, Case{90, 90, 3}, Case{500, 90, 3}, Case{-4, 90, 0}, Case{10, 0, 0},
                         Case{10, -5, 0}}) {
        SCOPED_TRACE(testing::Message() << c.clock << " / " << c.end);
        const float fill = ProgressFill(c.clock, c.end);
        EXPECT_GE(fill, 0.0f);
        EXPECT_LE(fill, 1.0f);
        EXPECT_EQ(StarsForFill(fill), c.stars);
    }
    EXPECT_EQ(ProgressFill(std::numeric_limits<float>::quiet_NaN(), 90), 0.0f);
    EXPECT_EQ(StarsForFill(1.7f), 3);
}

TEST(GateType, ThresholdsByModeAndSong) {
    struct Case {
        bool endless, own;
        int song, threshold;
    };
    for (const Case c : {Case{false, false, 0, 0}, Case{false, false, 1, 4}, Case{false, false, 2, 4},
                         Case{false, false, 3, 5}, Case{false, false, 5, 5}, Case{false, false, 6, 6},
                         Case{false, false, 40, 6}, Case{true, false, 0, 0}, Case{true, false, 1, 2},
                         Case{true, false, 2, 4}, Case{true, false, 9, 4}, Case{false, true, 0, 4},
                         Case{true, true, 0, 4}}) {
        EXPECT_EQ(RotateThreshold(c.endless, c.own, c.song), c.threshold)
            << "endless " << c.endless << " own " << c.own << " song " << c.song;
    }
    // Song 0 never swings, whatever the draw.
    for (int r = 0; r < 10; ++r) EXPECT_EQ(GateType(0, r), Data::TypeDoor::Idle);
    EXPECT_EQ(GateType(4, 3), Data::TypeDoor::Rotate);
    EXPECT_EQ(GateType(4, 4), Data::TypeDoor::Idle);
}

TEST(ClusterRule, ChainsOfCloseNotes) {
    // Right after a reset (counter 0), notes 0.2 s apart, all gates new: gates 2..7 copy the first;
    // the eighth close note is fresh only if it comes more than 0.3 s after the previous one.
    int doorins = 0;
    ClusterChoice first = ClusterStep(std::nullopt, false, doorins);
    EXPECT_TRUE(first.fresh);
    doorins = first.doorins;
    for (int gate = 2; gate <= 7; ++gate) {
        const ClusterChoice c = ClusterStep(0.2f, false, doorins);
        EXPECT_FALSE(c.fresh) << "gate " << gate;
        doorins = c.doorins;
    }
    EXPECT_EQ(doorins, 6);
    EXPECT_FALSE(ClusterStep(0.2f, false, doorins).fresh);
    EXPECT_EQ(ClusterStep(0.2f, false, doorins).doorins, 7);   // a new gate keeps counting
    EXPECT_EQ(ClusterStep(0.2f, true, doorins).doorins, 0);    // a pooled gate restarts the count
    const ClusterChoice broken = ClusterStep(0.35f, false, doorins);
    EXPECT_TRUE(broken.fresh);
    EXPECT_EQ(broken.doorins, 0);
}

TEST(ClusterRule, GapBoundaryAndPooledGates) {
    // 0.4 s is still a copy, 0.41 s is fresh; the same gap read back from float note times too.
    EXPECT_FALSE(ClusterStep(0.4f, true, 0).fresh);
    EXPECT_TRUE(ClusterStep(0.41f, true, 0).fresh);
    EXPECT_FALSE(ClusterStep(2.4f - 2.0f, true, 0).fresh);
    EXPECT_FALSE(ClusterStep(117.4f - 117.0f, true, 0).fresh);
    // A fresh gate from the pool leaves the counter, a new one zeroes it.
    EXPECT_EQ(ClusterStep(std::nullopt, true, 5).doorins, 5);
    EXPECT_EQ(ClusterStep(std::nullopt, false, 5).doorins, 0);
    EXPECT_EQ(ClusterStep(1.0f, true, 5).doorins, 5);
    EXPECT_EQ(ClusterStep(1.0f, false, 5).doorins, 0);
}

TEST(Placement, SortedCopyWithoutBrokenTimes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<float> raw{3.0f, 1.0f, nan, 2.0f, inf, 1.0f};
    EXPECT_EQ(SortedNotes(raw), (std::vector<float>{1.0f, 1.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(SortedNotes({}).empty());
}

TEST(Placement, InitialGatesInsideTheHorizonAtMostSeven) {
    // v = 20: the horizon (70 ahead) holds notes before 3.5 s.
    const std::vector<float> sparse{0.5f, 1.0f, 3.4f, 3.5f, 4.0f};
    EXPECT_EQ(InitialGateCount(sparse, 0, 0.0f, 20.0f), 3);
    const std::vector<float> dense{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f};
    EXPECT_EQ(InitialGateCount(dense, 0, 0.0f, 20.0f), 7);
    EXPECT_EQ(InitialGateCount(dense, 5, 0.0f, 20.0f), 4);
    EXPECT_EQ(InitialGateCount(std::vector<float>{}, 0, 0.0f, 20.0f), 0);
    // The loop pre-placement's 35-unit lead moves the gates and the horizon alike.
    EXPECT_EQ(InitialGateCount(sparse, 0, 500.0f, 20.0f, 35.0f), 3);
    EXPECT_FLOAT_EQ(GateZ(0.0f, 20.0f, 3.4f), 68.0f);
}

TEST(Placement, EndGateAndGemRows) {
    // Not yet at three stars: rows at z0 + v(L + 1.5) + 5k, end gate at z0 + v(L + 4.5).
    const EndLayout rows = NormalEndLayout(70.0f, 20.0f, 30.0f, false, 2, 3);
    EXPECT_TRUE(rows.gemRows);
    ASSERT_EQ(rows.gemRowZ.size(), 3u);
    EXPECT_FLOAT_EQ(rows.gemRowZ[0], 70.0f + 20.0f * 31.5f);
    EXPECT_FLOAT_EQ(rows.gemRowZ[2], 70.0f + 20.0f * 31.5f + 10.0f);
    EXPECT_FLOAT_EQ(rows.endGateZ, 70.0f + 20.0f * 34.5f);
    // Three stars already, or an own song: no rows, end gate at z0 + v(L + 1.5).
    for (const EndLayout& none : {NormalEndLayout(70.0f, 20.0f, 30.0f, false, 3, 3),
                                  NormalEndLayout(70.0f, 20.0f, 30.0f, true, 0, 3)}) {
        EXPECT_FALSE(none.gemRows);
        EXPECT_TRUE(none.gemRowZ.empty());
        EXPECT_FLOAT_EQ(none.endGateZ, 70.0f + 20.0f * 31.5f);
    }
}

TEST(EndlessPhases, GatePositionsAndSpeeds) {
    // One loop spans v(L + 1 + delay); loop n ends at z0 + that × n.
    EXPECT_FLOAT_EQ(PhaseGateZ(70.0f, 20.0f, 30.0f, 1.0f, 1), 70.0f + 20.0f * 32.0f);
    EXPECT_FLOAT_EQ(PhaseGateZ(70.0f, 20.0f, 30.0f, 1.0f, 3), 70.0f + 20.0f * 32.0f * 3.0f);
    EXPECT_FLOAT_EQ(PhaseSpeed(1), 1.25f);
    EXPECT_FLOAT_EQ(PhaseSpeed(2), 1.5f);
    EXPECT_FLOAT_EQ(PhaseSpeed(3), 1.75f);
}

TEST(Swing, TurnsAtTheBoundItReached) {
    // Set up at 223 going up: it holds 223 for one frame, then swings down.
    Swing s = SwingStep(223.0f, 1.0f, 60.0f, 0.02f);
    EXPECT_FLOAT_EQ(s.tilt, 223.0f);
    EXPECT_FLOAT_EQ(s.direction, -1.0f);
    s = SwingStep(s.tilt, s.direction, 60.0f, 0.02f);
    EXPECT_FLOAT_EQ(s.tilt, 221.8f);
    // An overshooting step stops at the bound and turns, it never sticks there.
    s = SwingStep(138.0f, -1.0f, 60.0f, 0.1f);
    EXPECT_FLOAT_EQ(s.tilt, 137.0f);
    EXPECT_FLOAT_EQ(s.direction, 1.0f);
    s = SwingStep(s.tilt, s.direction, 60.0f, 0.1f);
    EXPECT_FLOAT_EQ(s.tilt, 143.0f);
    // Many frames of any length stay inside the bounds.
    Swing w{180.0f, 1.0f};
    for (int i = 0; i < 1000; ++i) {
        w = SwingStep(w.tilt, w.direction, 60.0f, 0.001f * float(i % 97));
        ASSERT_GE(w.tilt, kSwingLow);
        ASSERT_LE(w.tilt, kSwingHigh);
    }
}

TEST(SmallGate, NeedsRoomOnBothSidesTheCountAndTheDraw) {
    EXPECT_TRUE(TurnsSmall(1.0f, 1.7f, 2.4f, 6.0f, 2));
    EXPECT_FALSE(TurnsSmall(1.0f, 1.7f, 2.4f, 6.0f, 3));   // the draw
    EXPECT_FALSE(TurnsSmall(1.0f, 1.7f, 2.4f, 5.0f, 0));   // only from the sixth check on
    EXPECT_FALSE(TurnsSmall(1.2f, 1.7f, 2.4f, 9.0f, 0));   // too close before
    EXPECT_FALSE(TurnsSmall(1.0f, 1.7f, 2.2f, 9.0f, 0));   // too close after
    EXPECT_FALSE(TurnsSmall(1.0f, 1.6f, 2.2f, 9.0f, 0));   // exactly 0.6 on both sides is not enough
}

TEST(Style, LookByStyleAndTheNormalCountdown) {
    int randcity = 3;
    const StyleLook start{0, 0, false};
    const StyleLook xmas = LookOf(int(Data::GameStyle::Xmas), start, randcity);
    EXPECT_EQ(xmas.styleId, 4);
    EXPECT_TRUE(xmas.snowmen);
    EXPECT_EQ(LookOf(int(Data::GameStyle::Japan), start, randcity).gateId, 2);
    EXPECT_EQ(LookOf(int(Data::GameStyle::Summer), start, randcity).styleId, 9);
    EXPECT_EQ(randcity, 3);  // other styles leave the countdown alone

    // An unknown style keeps the look it had.
    const StyleLook kept = LookOf(42, xmas, randcity);
    EXPECT_EQ(kept.styleId, 4);
    EXPECT_TRUE(kept.snowmen);

    // Normal runs walk the city backgrounds down to 0 and start over.
    StyleLook look = start;
    std::vector<int> backgrounds;
    for (int run = 0; run < 8; ++run) {
        look = LookOf(int(Data::GameStyle::Normal), look, randcity);
        backgrounds.push_back(look.styleId);
        EXPECT_FALSE(look.snowmen);
    }
    EXPECT_EQ(backgrounds, (std::vector<int>{3, 2, 1, 0, 3, 2, 1, 0}));
}

TEST(LineColours, ThreeColoursAndAFallback) {
    EXPECT_EQ(LineColor(0), (engine::Color{0.0f, 0.4627f, 0.5176f, 1.0f}));
    EXPECT_EQ(LineColor(1), (engine::Color{0.5176f, 0.2863f, 0.0f, 1.0f}));
    EXPECT_EQ(LineColor(2), (engine::Color{0.2588f, 0.0f, 0.5176f, 1.0f}));
    EXPECT_EQ(LineColor(7), LineColor(0));
}
