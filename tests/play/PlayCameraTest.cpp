// The play camera: follow with and without smoothing, and the bounds (lowest height, left, right).
#include <gtest/gtest.h>

#include "play/CameraControl.h"

using engine::Vector3;

// Runs one table of single Follow calls against the same bounds, checks each axis of the result,
// and prints the row's name on a mismatch.
TEST(PlayCamera, FollowEasesOrSnapsThenKeepsItsBounds) {
    const CameraControl::Bounds bounds{1.0f, -1.0f, 1.0f};
    struct Case {
        const char* name;
        Vector3 current, desired;
        bool smooth;
        Vector3 expected;
    };
    const Case cases[] = {
        {"eases a fifth of the way at 10 per second over 0.02 s", {0, 2, 0}, {0, 2, 10}, true, {0, 2, 2}},
        {"smoothing off goes straight to the target", {0, 2, 0}, {0, 2, 10}, false, {0, 2, 10}},
        {"a target that sinks below the lowest height stops there", {0, 2, 0}, {0, -8, 0}, false, {0, 1, 0}},
        {"too far right", {0, 2, 0}, {5, 2, 0}, false, {1, 2, 0}},
        {"too far left", {0, 2, 0}, {-5, 2, 0}, false, {-1, 2, 0}},
        {"z is never bounded", {0, 2, 0}, {0, 2, -500}, false, {0, 2, -500}},
        {"bounds also apply when easing", {0, 1, 0}, {30, -30, 0}, true, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        // Rate 10 over 0.02 s gives a step of 0.2, so z eases from 0 to 2 of 10. In the last row x
        // eases to 6 and y to -5.2 before the bounds bring both to 1; bounding the target first
        // would leave x at 0.2.
        const Vector3 got = CameraControl::Follow(c.current, c.desired, c.smooth, 10.0f, 0.02f, bounds);
        EXPECT_NEAR(got.x, c.expected.x, 1e-4f) << c.name;
        EXPECT_NEAR(got.y, c.expected.y, 1e-4f) << c.name;
        EXPECT_NEAR(got.z, c.expected.z, 1e-4f) << c.name;
    }
}
