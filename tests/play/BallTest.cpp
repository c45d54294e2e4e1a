// The ball in play: touch steering (a table of finger sequences), the tilt bounds, the reset, the
// forward run, and the ball view's trail and effects.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/database.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/InputField.h"
#include "play/Ball.h"
#include "play/GamePlayScene.h"
#include "play/PlayConfig.h"
#include "play/PlayerControl.h"
#include "tests/support/Harness.h"
#include "tests/support/TempDir.h"

using engine::GameObject;
using engine::Input;
using engine::TouchPhase;
using engine::Vector3;
using gatebeat::test::Harness;
using gatebeat::test::TempDataDir;

namespace {

// Moves the run's clock on by the frame and calls BallRunner every frame while `running`, the way
// the play controller does in Playing.
class RunDriver : public engine::MonoBehaviour {
public:
    // Held weakly, so a player that is gone reads as null and Update returns early instead of
    // calling into it.
    engine::Weak<PlayerControl> player;
    // Switched off, it stops both the run's clock and the forward run, which leaves a test free to
    // move the ball with its own calls.
    bool running = true;
    void Update() override {
        if (!running || !player) return;
        // The clock moves first, so BallRunner already sees this frame's time when it runs.
        player->RunSeconds += engine::Time::deltaTime;
        player->BallRunner();
    }
};

// One ball rig on a bare runner, with RunDriver in the play controller's place. Tests inject
// touches, step the harness and read the tilt back. A step is 0.02 s, so 50 steps make one second
// of running.
class BallTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        // The scene is built inside the harness's callback, so the raw pointers below are set by
        // the time its constructor returns.
        harness = std::make_unique<Harness>([this] {
            GameObject* store = GameObject::Create("database");
            store->AddComponent<database>()->SetEnabled(false);  // the store's values, not its start-up
            GameObject* cam = GameObject::Create("Camera");
            // DegreesFor asks for Camera::main(), which is looked up by this tag.
            cam->tag = "MainCamera";
            cam->AddComponent<engine::Camera>();
            runner = GameObject::Create("Runner")->transform();
            player = gameplayscene::BuildBallRig(runner);
            GameObject* driverObject = GameObject::Create("Driver");
            driver = driverObject->AddComponent<RunDriver>();
            driver->player = player;
        });
        // No play controller resets the run here, so the fixture does it; the tests count on
        // starting from a tilt of 180.
        player->ResetData();
    }
    void TearDown() override {
        // The scene goes first, while the temporary data directory still exists; echo comes back
        // on for the tests that follow.
        harness.reset();
        engine::Debug::SetEcho(true);
    }

    // Rotation about z in degrees, where 180 is the ball at the bottom of the tube.
    float Tilt() const { return player->transform()->localEulerAngles().z; }
    // Degrees of tilt for a finger travel of `pixels` (the camera at the origin, 10 units deep).
    float DegreesFor(float pixels) const {
        const engine::Camera::View view = engine::Camera::main()->view();
        const float x0 = engine::Camera::ScreenToWorld(view, {0, 0, 10}).x;
        const float x1 = engine::Camera::ScreenToWorld(view, {pixels, 0, 10}).x;
        // Only the distance between the two points counts, so where pixel 0 lies in the world
        // cancels out. The result depends on the Senstivity of the moment: a value worked out
        // earlier no longer holds once that field changes.
        return (x1 - x0) * player->Senstivity;
    }
    // Only x varies in these tests; the height stays at 900.
    void Touch(int finger, TouchPhase phase, float x) { Input::InjectTouch(finger, phase, {x, 900}); }

    // Declared ahead of the harness, so it is created before any scene and destroyed after the
    // harness member.
    TempDataDir dir;
    std::unique_ptr<Harness> harness;
    engine::Transform* runner = nullptr;
    PlayerControl* player = nullptr;
    RunDriver* driver = nullptr;
};

}  // namespace

TEST_F(BallTest, SteeringFollowsTheFingersTravelOnlyWhileItMoves) {
    const float right = DegreesFor(108);  // a tenth of the screen
    // The target has to lie well away from 180, or the one-degree margin in the "stays short" case
    // would prove little.
    ASSERT_GT(right, 10.0f);
    // A target at or past the bound would be clamped, and the cases that expect an exact travel
    // could not tell steering from clamping.
    ASSERT_LT(180 + right, PlayConfig::kMaxRotate);

    struct Frame {
        int finger;
        TouchPhase phase = TouchPhase::Stationary;
        float x = 0;
    };
    struct Case {
        const char* name;
        std::vector<Frame> frames;  // one event a frame; finger -1 is a frame without events
        std::function<void(float tilt)> expect;
    };
    // On a 1080-pixel screen 540 is the middle, so a move to 648 is a travel of 108 pixels, the
    // distance that `right` was worked out for.
    const std::vector<Case> cases = {
        {"down and never moving", {{0, TouchPhase::Began, 540}, {-1}, {-1}, {-1}},
         [](float t) { EXPECT_NEAR(t, 180.0f, 1e-3f); }},
        {"one move then rest stays short of the target",
         {{0, TouchPhase::Began, 540}, {0, TouchPhase::Moved, 648}, {-1}, {-1}, {-1}, {-1}},
         [&](float t) {
             // One Moved frame closes only part of the gap. The tilt must have left 180, yet after
             // four frames without events it must still be more than a degree short.
             EXPECT_GT(t, 180.0f);
             EXPECT_LT(t, 180.0f + right - 1.0f);
         }},
        {"moving on reaches the target", [&] {
             std::vector<Frame> f{{0, TouchPhase::Began, 540}};
             // The finger's x stays at 648, but each frame still reports Moved, and that is what
             // keeps the tilt closing in. Sixty frames are 1.2 s, enough to come within 0.05
             // degrees.
             for (int i = 0; i < 60; ++i) f.push_back({0, TouchPhase::Moved, 648});
             return f;
         }(),
         [&](float t) { EXPECT_NEAR(t, 180.0f + right, 0.05f); }},
        {"far past the right edge", [] {
             std::vector<Frame> f{{0, TouchPhase::Began, 540}};
             // A travel of 8000 pixels asks for a tilt far beyond the range, so the ball must come
             // to rest on the upper bound itself.
             for (int i = 0; i < 40; ++i) f.push_back({0, TouchPhase::Moved, 540 + 8000});
             return f;
         }(),
         [](float t) { EXPECT_NEAR(t, PlayConfig::kMaxRotate, 1e-3f); }},
        {"far past the left edge", [] {
             std::vector<Frame> f{{0, TouchPhase::Began, 540}};
             // The same towards the lower bound, with a finger position that is negative and so
             // off the screen.
             for (int i = 0; i < 40; ++i) f.push_back({0, TouchPhase::Moved, -8000});
             return f;
         }(),
         [](float t) { EXPECT_NEAR(t, PlayConfig::kMinRotate, 1e-3f); }},
        {"a second finger is not read",
         {{0, TouchPhase::Began, 540}, {1, TouchPhase::Began, 300}, {1, TouchPhase::Moved, 900},
          {1, TouchPhase::Moved, 1000}, {1, TouchPhase::Moved, 1080}},
         [](float t) { EXPECT_NEAR(t, 180.0f, 1e-3f); }},
        {"a new touch-down steers from the tilt it finds", [&] {
             // The first drag ends at 180 + right. The second touch travels from 100 to 154, which
             // is 54 pixels or half of 108, and adds half of `right` to the tilt it found: 180 +
             // 1.5 * right.
             std::vector<Frame> f{{0, TouchPhase::Began, 540}};
             for (int i = 0; i < 60; ++i) f.push_back({0, TouchPhase::Moved, 648});
             f.push_back({0, TouchPhase::Ended, 648});
             f.push_back({-1});
             f.push_back({0, TouchPhase::Began, 100});  // far left of where it lifted: no jump
             for (int i = 0; i < 60; ++i) f.push_back({0, TouchPhase::Moved, 154});
             return f;
         }(),
         [&](float t) { EXPECT_NEAR(t, 180.0f + 1.5f * right, 0.05f); }},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rig is shared by all cases, so each one has to start again from 180.
        player->ResetData();
        for (const Frame& f : c.frames) {
            // Injected ahead of the step, so that the frame about to run is the one that reads it.
            if (f.finger >= 0) Touch(f.finger, f.phase, f.x);
            harness->step();
        }
        c.expect(Tilt());
        // Lifts both fingers, whichever the case used, and runs two frames, so that no touch is
        // still held when the next case begins.
        Touch(0, TouchPhase::Ended, 0);
        Touch(1, TouchPhase::Ended, 0);
        harness->step(2);
    }
}

TEST_F(BallTest, SmallSensitivityOrHugeDragsNeverLeaveTheBounds) {
    for (float sensitivity : {0.01f, 55.0f, 5000.0f}) {
        player->ResetData();
        // Set after the reset, because ResetData loads Senstivity from the store and would
        // overwrite it.
        player->Senstivity = sensitivity;
        Touch(0, TouchPhase::Began, 540);
        harness->step();
        for (float x : {-20000.0f, 30000.0f, 540.0f, -1.0f, 1081.0f}) {
            for (int i = 0; i < 10; ++i) {
                // The added `i` moves the finger by a pixel a frame, so the bounds are checked on
                // every frame of the drag and not just where it ends.
                Touch(0, TouchPhase::Moved, x + float(i));
                harness->step();
                // The tilt lives in a rotation, so it reads back within float noise of a bound.
                EXPECT_GE(Tilt(), PlayConfig::kMinRotate - 1e-3f);
                EXPECT_LE(Tilt(), PlayConfig::kMaxRotate + 1e-3f);
            }
        }
        Touch(0, TouchPhase::Ended, 0);
        harness->step(2);
    }
}

TEST_F(BallTest, ResetPutsTheCurrentBallAtTheBottomWhateverTheLastRunLeft) {
    database::Instance->sensitive_control = 70;
    // A new choice of ball takes effect at the next ResetData, not here.
    database::Instance->dataConfig.CharacterCurrent = 3;
    Touch(0, TouchPhase::Began, 540);
    harness->step();
    for (int i = 0; i < 30; ++i) {
        Touch(0, TouchPhase::Moved, 900);
        harness->step();
    }
    player->RunWhenWin();
    // Both checks make sure the run really left something behind; without them the reset below
    // could pass by doing nothing.
    ASSERT_NE(Tilt(), 180.0f);
    ASSERT_NE(player->transform()->localPosition, Vector3::zero);

    player->ResetData();
    EXPECT_NEAR(Tilt(), 180.0f, 1e-3f);
    EXPECT_EQ(player->transform()->localPosition, Vector3::zero);
    EXPECT_FLOAT_EQ(player->Senstivity, 70.0f);
    ASSERT_EQ(player->BallCurrent.get(), player->Balls[3].get());
    // Just one view may be active, or two balls would be drawn in the same place.
    for (std::size_t i = 0; i < player->Balls.size(); ++i)
        EXPECT_EQ(player->Balls[i]->gameObject()->activeSelf, i == 3) << "view " << i;
    EXPECT_TRUE(player->GlowBall->activeSelf);

    // An index past the end must fall back to view 0 and still hide the view shown before.
    database::Instance->dataConfig.CharacterCurrent = 999;  // a saved index with no view
    player->ResetData();
    EXPECT_EQ(player->BallCurrent.get(), player->Balls[0].get());
    EXPECT_FALSE(player->Balls[3]->gameObject()->activeSelf);
}

TEST_F(BallTest, RunnerCarriesTheBallAtTheSongsSpeedAndTheRunOutMovesOnlyThePivot) {
    EXPECT_FLOAT_EQ(player->GetVelocity(), PlayConfig::kBallSpeed * 10.0f);
    // Fifty steps are one second, so the distance covered equals the velocity.
    harness->step(50);
    EXPECT_NEAR(runner->localPosition.z, PlayConfig::kBallSpeed * 10.0f, 1e-3f);

    database::Instance->bmpscale = 2.0f;
    // With the driver off nothing calls BallRunner, so any movement of the runner below would come
    // from RunWhenWin.
    driver->running = false;
    const float before = runner->localPosition.z;
    for (int i = 0; i < 50; ++i) {
        harness->step();
        player->RunWhenWin();  // the run-out takes no speed scale
    }
    // The pivot covers one second at the unscaled speed. Had the scale of 2 been applied, it would
    // be twice as far along.
    EXPECT_FLOAT_EQ(runner->localPosition.z, before);
    EXPECT_NEAR(player->transform()->localPosition.z, PlayConfig::kBallSpeed * 10.0f, 1e-3f);
}

TEST_F(BallTest, EffectSwitches) {
    Ball* ball = player->BallCurrent;
    ASSERT_NE(ball, nullptr);
    player->StartEffect();
    EXPECT_TRUE(ball->DustBall->isPlaying());
    EXPECT_TRUE(player->Lighting->isPlaying());
    player->StopRun();
    EXPECT_FALSE(ball->DustBall->isPlaying());
    EXPECT_FALSE(player->Lighting->isPlaying());

    // Started again so that FallWall has running effects to stop; after StopRun the checks below
    // would hold anyway.
    player->StartEffect();
    player->FallWall();
    EXPECT_FALSE(ball->ballTranf->gameObject()->activeSelf);
    EXPECT_FALSE(ball->BallGlow->activeSelf);
    EXPECT_FALSE(player->GlowBall->activeSelf);
    EXPECT_TRUE(ball->Dropwall->isPlaying());
    EXPECT_FALSE(ball->DustBall->isPlaying());
    EXPECT_FALSE(player->Lighting->isPlaying());
    player->ContinueGame();
    EXPECT_TRUE(ball->ballTranf->gameObject()->activeSelf);
    EXPECT_TRUE(ball->BallGlow->activeSelf);
    EXPECT_TRUE(player->GlowBall->activeSelf);
}

TEST_F(BallTest, GlassAnimationRestartsOnEveryGate) {
    Ball* ball = player->BallCurrent;
    player->DropGlassAnim();
    harness->step(3);
    // Three steps into the pulse; a restart has to bring the time back below this.
    const float later = ball->DropGlass->time();
    ASSERT_GT(later, 0.0f);
    ASSERT_TRUE(ball->DropGlass->isPlaying());
    player->DropGlassAnim();  // a second gate before the first pulse ended
    EXPECT_LT(ball->DropGlass->time(), later);
    EXPECT_TRUE(ball->DropGlass->isPlaying());
    EXPECT_EQ(ball->DropGlass->log().back(), "play DropGlass");
}

TEST_F(BallTest, TuningFieldsIgnoreTextThatIsNotANumber) {
    auto* field = GameObject::CreateUI("Field")->AddComponent<engine::InputField>();
    player->SensitivityIP = field;
    const float before = player->Senstivity;
    // "12abc" must not be read as 12, and "1e99" is a number but too large for a float. In each
    // case the old value stays.
    for (const char* text : {"", "abc", "12abc", "nan", "inf", "1e99"}) {
        field->SetTextWithoutNotify(text);
        player->OnChangedIPSensitivity();
        EXPECT_FLOAT_EQ(player->Senstivity, before) << text;
    }
    // Spaces around a number are accepted.
    field->SetTextWithoutNotify(" 42.5 ");
    player->OnChangedIPSensitivity();
    EXPECT_FLOAT_EQ(player->Senstivity, 42.5f);
}

TEST(BallTrail, TimingFollowsTheSpeedScale) {
    struct Case {
        float scale, lifetime, distance;
    };
    // Below 1 both values are divided by the scale: 0.25 / 0.5 = 0.5 s and 0.1 / 0.5 = 0.2. From 1
    // upward they stay at 0.25 and 0.1, and a scale of 0 gives those too rather than a division by
    // zero.
    for (const Case& c : {Case{0.5f, 0.5f, 0.2f}, Case{0.25f, 1.0f, 0.4f}, Case{1.0f, 0.25f, 0.1f},
                          Case{2.0f, 0.25f, 0.1f}, Case{0.0f, 0.25f, 0.1f}}) {
        const Ball::TrailTiming t = Ball::TrailTimingFor(c.scale);
        EXPECT_FLOAT_EQ(t.lifetime, c.lifetime) << c.scale;
        EXPECT_FLOAT_EQ(t.minVertexDistance, c.distance) << c.scale;
    }
}

TEST_F(BallTest, TrailChoiceAndTheCustomTrailsScrollCarryingOverRuns) {
    Ball* ball = player->BallCurrent;
    database::Instance->bmpscale = 0.5f;
    harness->step(10);  // the default trail
    EXPECT_TRUE(ball->TrailDefault->gameObject()->activeSelf);
    EXPECT_FALSE(ball->TrailCustom->gameObject()->activeSelf);
    EXPECT_FLOAT_EQ(ball->TrailDefault->time, 0.5f);
    EXPECT_FLOAT_EQ(ball->TrailDefault->minVertexDistance, 0.2f);
    // The scroll belongs to the custom trail, so it stands still while the default one is shown.
    EXPECT_FLOAT_EQ(ball->OffsetY, 0.0f);

    database::Instance->dataConfig.TrailCurrent = 2;
    player->ResetData();
    EXPECT_FALSE(ball->TrailDefault->gameObject()->activeSelf);
    EXPECT_TRUE(ball->TrailCustom->gameObject()->activeSelf);
    EXPECT_EQ(ball->TrailCustom->material.name, database::Instance->baseTrail[2].Mat);
    harness->step(10);
    const float v = player->GetVelocity();
    // Ten steps are 0.2 s. The offset falls by a fifteenth of the velocity per second, and despite
    // its name it is applied to the texture's x.
    EXPECT_NEAR(ball->OffsetY, v / -15.0f * 0.2f, 1e-4f);
    EXPECT_FLOAT_EQ(ball->TrailCustom->material.GetTextureOffset("_MainTex").x, ball->OffsetY);

    const float carried = ball->OffsetY;
    database::Instance->dataConfig.TrailCurrent = 0;
    player->ResetData();
    EXPECT_TRUE(ball->TrailDefault->gameObject()->activeSelf);
    EXPECT_EQ(ball->TrailCustom->material.name, database::Instance->baseTrail[2].Mat);  // left as it was
    database::Instance->dataConfig.TrailCurrent = 2;
    player->ResetData();
    // No frame ran since `carried` was taken, so any difference would come from the two resets.
    EXPECT_FLOAT_EQ(ball->OffsetY, carried);
}
