/*
 * Pins down the conventions of the engine's math types by comparing results with known values:
 * rounding, angle wrapping, vector conversion, rotation order and 8-bit colours. The functions are
 * called directly, without an engine running. Vectors that pick up rounding error are compared
 * through ExpectNear, which allows a small difference per component.
 */
#include "engine/MathTypes.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Mathf, RoundingClampingAndInterpolation) {
    // Halves round to even.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::RoundToInt(-2.5f), -2);
    EXPECT_EQ(Mathf::Round(0.5f), 0.0f);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(0.1f), 1);
    // Out of range and NaN saturate instead of being undefined.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), 2147483647);
    // -1e20 is far below the int range, so the result stops at the smallest int.
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), -2147483647 - 1);
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);

    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    // Lerp limits the factor to 1, so 2 gives the end value 10; the unclamped form goes on to 20.
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f);
    // With equal ends the formula would divide by zero; the result is 0 instead.
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 5.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(0.0f, 4.0f, 1.0f), 0.25f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 0.3f), 0.3f);
    // The 0.1 that is left is less than the step of 0.3, so it lands on the target instead of
    // passing it.
    EXPECT_EQ(Mathf::MoveTowards(0.9f, 1.0f, 0.3f), 1.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -1.0f, 0.25f), -0.25f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
}

TEST(Mathf, AnglesAndWrapping) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(370.0f, 360.0f), 10.0f);
    // A plain fmod would give -10; Repeat brings negative input into the range from 0 to 360.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-10.0f, 360.0f), 350.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    // The short way from 350 to 10 is +20, and half of it gives 360, which is not wrapped to 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
    EXPECT_FALSE(Mathf::Approximately(0.1f, 0.1001f));
}

TEST(Mathf, SmoothDampReachesTargetWithoutOvershoot) {
    float v = 0.0f;
    float x = 0.0f;
    for (int i = 0; i < 500; ++i) {
        // v goes in and comes back by reference, carrying the speed from one call to the next. 500
        // steps of 0.02 s make 10 s, long against the 0.3 s smoothing time.
        x = Mathf::SmoothDamp(x, 10.0f, v, 0.3f, Mathf::Infinity, 0.02f);
        ASSERT_LE(x, 10.0f);
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
}

TEST(Vectors, BasicOperations) {
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    EXPECT_FLOAT_EQ(Vector3(3, 4, 0).magnitude(), 5.0f);
    // A zero vector stays zero; dividing it by its length of 0 would give NaN.
    EXPECT_EQ(Vector3::zero.normalized(), Vector3::zero);
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), Vector3(3, 0, 0));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), Vector3(1, 0, 0));
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward, Vector3::right), 90.0f);
    EXPECT_EQ(Vector3::ClampMagnitude({10, 0, 0}, 2), Vector3(2, 0, 0));
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 2, 2}, 0.5f), Vector3::one);
    Vector2 flat = Vector3(1, 2, 3);
    EXPECT_EQ(flat, Vector2(1, 2));
    EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
    EXPECT_FLOAT_EQ(Vector2::Angle(Vector2::up, Vector2::right), 90.0f);
}

TEST(Quaternions, EulerFollowsTheEngineConvention) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward, Vector3::right);
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward, Vector3::down);
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right, Vector3::up);
    // z first, then x, then y.
    Quaternion composed = Quaternion::Euler(0, 30, 0) * Quaternion::Euler(20, 0, 0) * Quaternion::Euler(0, 0, 10);
    EXPECT_EQ(Quaternion::Euler(20, 30, 10), composed);
}

TEST(Quaternions, EulerAnglesReadBackInZeroTo360) {
    const Vector3 cases[] = {{0, 0, 0},   {10, 20, 30},  {350, 0, 0},  {0, 270, 0},
                             {45, 180, 90}, {80, 10, 200}, {0, 0, 359}, {300, 120, 60}};
    for (Vector3 e : cases) {
        Vector3 back = Quaternion::Euler(e).eulerAngles();
        EXPECT_GE(back.x, 0.0f);
        EXPECT_LT(back.x, 360.0f);
        // The same rotation, whatever triple it reads back as.
        EXPECT_EQ(Quaternion::Euler(back), Quaternion::Euler(e)) << e.x << "," << e.y << "," << e.z;
        // This holds because x stays within 90 degrees of zero in the cases above, 300 counting as
        // -60; past that, a different triple would describe the same rotation.
        ExpectNear(back, e, 0.05f);
    }
    // Straight down keeps working at the pole.
    Vector3 pole = Quaternion::Euler(90, 30, 0).eulerAngles();
    // At x = 90 the y and z turns share one axis, so many triples fit and just the rotation is
    // compared.
    EXPECT_EQ(Quaternion::Euler(pole), Quaternion::Euler(90, 30, 0));
}

TEST(Quaternions, LookRotationSlerpAndInverse) {
    ExpectNear(Quaternion::LookRotation(Vector3::right) * Vector3::forward, Vector3::right);
    ExpectNear(Quaternion::LookRotation(Vector3::back) * Vector3::forward, Vector3::back);
    ExpectNear(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up);
    Quaternion q = Quaternion::Euler(10, 70, -20);
    EXPECT_EQ(q * Quaternion::Inverse(q), Quaternion::identity);
    ExpectNear(Quaternion::Slerp(Quaternion::identity, Quaternion::Euler(0, 90, 0), 0.5f).eulerAngles(), {0, 45, 0});
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity,
                                  Quaternion::RotateTowards(Quaternion::identity, Quaternion::Euler(0, 90, 0), 30)),
                30.0f, 1e-2f);
    ExpectNear(Quaternion::FromToRotation(Vector3::up, Vector3::forward) * Vector3::up, Vector3::forward);
    // Opposite vectors have a zero cross product, which yields no turning axis, so one has to be
    // picked.
    ExpectNear(Quaternion::FromToRotation(Vector3::up, Vector3::down) * Vector3::up, Vector3::down);
}

TEST(Colors, EightBitRoundTripAndLerp) {
    Color32 c = Color(1.0f, 0.5f, 0.0f, 2.0f);
    // 0.5 x 255 = 127.5 becomes 128, and the alpha of 2 is limited to 255.
    EXPECT_EQ(c, Color32(255, 128, 0, 255));
    Color back = Color32(255, 0, 51, 102);
    EXPECT_FLOAT_EQ(back.b, 0.2f);
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 2.0f), Color::white);
}

}  // namespace
