// Flying sprites: launch angle, speed growth, arrival by height or by the flight limit, pooling.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "play/PlayConfig.h"
#include "play/PointContr2.h"
#include "play/PointContr3.h"
#include "play/PointControl.h"
#include "play/PointPool.h"
#include "tests/support/Harness.h"

using engine::GameObject;
using engine::Vector3;
using gatebeat::test::Harness;

namespace {

// Builds a sprite by hand for the pool, with the body and trail it flies with. It is left
// inactive, since launching is what switches it on. Rotatespeed is set only here, so a reused
// sprite keeps whatever value it last had.
template <class T>
engine::GameObject* MakeSprite(engine::Transform* parent) {
    GameObject* go = GameObject::Create("Sprite", parent);
    go->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* trail = go->AddComponent<engine::TrailRenderer>();
    T* sprite = go->AddComponent<T>();
    sprite->Trail = trail;
    sprite->Rotatespeed = PlayConfig::kSpriteRotatespeed;
    go->SetActive(false);
    return go;
}

// Sprites come from a pool that builds them with MakeSprite when none is idle. Each arrival adds
// one to `arrivals`, which is how the tests see a flight end.
class FlyingSpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        harness = std::make_unique<Harness>([this] { layer = GameObject::Create("Layer")->transform(); });
        pool.prefab = &MakeSprite<PointContr2>;
        pool.parent = layer;
    }
    void TearDown() override {
        harness.reset();
        engine::Debug::SetEcho(true);
    }

    PointContr2* Launch(Vector3 target, Vector3 start) {
        PointContr2* sprite = pool.Take();
        // Set before the flight starts and again at each launch, so a reused sprite reports to
        // this test as well.
        sprite->onArrived = [this] { ++arrivals; };
        sprite->SetUpTarget(target, start);
        return sprite;
    }

    std::unique_ptr<Harness> harness;
    engine::Transform* layer = nullptr;
    PointPool<PointContr2> pool;
    int arrivals = 0;
};

}  // namespace

TEST_F(FlyingSpriteTest, LeavesBetweenSixtyAndOneTwentyDegreesFromStraightUp) {
    // The first argument picks the side, 0 for a negative angle and 1 for a positive one.
    EXPECT_EQ(HomingSprite::LaunchEuler(0, 75.0f), Vector3(0, 0, -75.0f));
    EXPECT_EQ(HomingSprite::LaunchEuler(1, 75.0f), Vector3(0, 0, 75.0f));
    int left = 0, right = 0;
    for (int i = 0; i < 200; ++i) {
        PointContr2* sprite = Launch({0, 100, 0}, {0, 0, 0});
        float z = sprite->transform()->eulerAngles().z;  // 0..360
        // Brings the angle back to a signed one: a launch at -75 reads as 285, and 285 - 360 is
        // -75 again.
        if (z > 180.0f) z -= 360.0f;
        EXPECT_GE(std::abs(z), 60.0f - 1e-3f);
        EXPECT_LE(std::abs(z), 120.0f + 1e-3f);
        (z < 0 ? left : right)++;
        pool.Return(sprite);
    }
    // The side is random. An even choice gives about 100 of 200, so 50 is a loose limit that
    // chance will hardly ever miss.
    EXPECT_GT(left, 50);
    EXPECT_GT(right, 50);
}

TEST_F(FlyingSpriteTest, ATargetBelowTheStartIsReachedOnTheFirstStep) {
    // The start is already above the target's height, and height alone decides arrival: the 5
    // units still missing in x do not matter.
    PointContr2* sprite = Launch({5, -3, 0}, {0, 0, 0});
    EXPECT_TRUE(sprite->gameObject()->activeSelf);
    harness->step();
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(sprite->gameObject()->activeSelf);
    EXPECT_EQ(sprite->transform()->localPosition, Vector3::zero);  // it did not move that step
    // The test never calls Return here; arriving is what puts the sprite back in the pool.
    EXPECT_EQ(pool.idleCount(), 1u);
}

TEST_F(FlyingSpriteTest, SpeedGrowsEveryPhysicsStep) {
    struct Case {
        float launch, growth, after60;
    };
    // About 2,600 (140 x 1.05^60) for a gem sprite and about 135 for a combo sprite after 60 steps.
    for (const Case& c : {Case{PointControl::kLaunchSpeed, PointControl::kGrowth, 2615.1f},
                          Case{PointContr3::kLaunchSpeed, PointContr3::kGrowth, 134.9f}}) {
        float speed = c.launch;
        for (int i = 0; i < 60; ++i)
            speed = HomingSprite::Steer({}, Vector3::up, {0, 1, 0}, 1.0f, speed, c.growth, 0.02f).nextSpeed;
        // The expected speeds are written out as numbers, so a change to a launch speed or growth
        // constant shows up here. The tolerance is a tenth of a percent.
        EXPECT_NEAR(speed, c.after60, c.after60 * 1e-3f);
    }
    EXPECT_EQ(PointContr2::kLaunchSpeed, PointControl::kLaunchSpeed);
    EXPECT_EQ(PointContr2::kGrowth, PointControl::kGrowth);

    const HomingSprite::Step step = HomingSprite::Steer({0, 0, 0}, Vector3::up, {10, 0, 0}, 2.0f, 100.0f, 1.05f, 0.02f);
    // 100 x 0.02 = 2.0: the step moves at the speed it was given, and the growth of 1.05 counts
    // only from the next one.
    EXPECT_EQ(step.velocity, Vector3(0, 2.0f, 0));  // along its up, speed x step time
    EXPECT_LT(step.angularVelocity.z, 0.0f);       // a target to the right turns it clockwise
}

TEST_F(FlyingSpriteTest, ASpriteRisingToItsTargetArrivesAndIsReused) {
    PointContr2* first = Launch({3, 6, 0}, {0, 0, 0});
    first->Trail->Advance(0);  // leave a point behind, which the next launch clears
    // 120 steps are 2.4 s, longer than the flight limit, so an arrival by either route ends the
    // loop. The flightTime check below then shows that it was the height and not the limit.
    for (int i = 0; i < 120 && arrivals == 0; ++i) harness->step();
    ASSERT_EQ(arrivals, 1);
    EXPECT_GE(first->transform()->position().y, 6.0f);
    EXPECT_LT(first->flightTime(), PlayConfig::kSpriteMaxFlight);
    EXPECT_FALSE(first->gameObject()->activeSelf);

    PointContr2* second = Launch({-3, 6, 0}, {0, 0, 0});
    EXPECT_EQ(second, first);
    EXPECT_EQ(pool.createdCount(), 1u);
    EXPECT_EQ(second->Trail->positionCount(), 0);
    // The first flight had sped the sprite up, so the launch has to put its speed back.
    EXPECT_EQ(second->Speed, PointContr2::kLaunchSpeed);
}

TEST_F(FlyingSpriteTest, ASpriteThatNeverRisesCountsAsArrivedAfterTwoSeconds) {
    PointContr2* sprite = Launch({0, 50, 0}, {0, 0, 0});
    // Changed after the launch, since SetUpTarget picks a heading of its own. Turned by 180
    // degrees the sprite's up points down, and without turning it only sinks.
    sprite->Rotatespeed = 0.0f;  // it can never turn up to the target
    sprite->transform()->SetEulerAngles({0, 0, 180});
    int steps = 0;
    // The cap of 500 steps, or 10 s, ends the test if the sprite never arrives.
    while (arrivals == 0 && steps < 500) {
        harness->step();
        ++steps;
    }
    EXPECT_EQ(arrivals, 1);
    EXPECT_LT(sprite->transform()->position().y, 50.0f);
    // The limit may be met a step or two early or late: 0.05 s is two and a half steps.
    EXPECT_NEAR(steps * 0.02f, PlayConfig::kSpriteMaxFlight, 0.05f);
}

TEST_F(FlyingSpriteTest, SeveralInFlightComeFromSeveralObjectsAndAllComeBack) {
    for (int i = 0; i < 4; ++i) Launch({float(i), 4, 0}, {0, 0, 0});
    EXPECT_EQ(pool.createdCount(), 4u);
    // Longer than the flight limit, so all four are back whether or not they reached their height.
    harness->stepSeconds(2.5);
    EXPECT_EQ(arrivals, 4);
    EXPECT_EQ(pool.idleCount(), 4u);
    for (int i = 0; i < 4; ++i) Launch({0, 4, 0}, {0, 0, 0});
    // The second four launches were served from the idle sprites, with no new object built.
    EXPECT_EQ(pool.createdCount(), 4u);
}
