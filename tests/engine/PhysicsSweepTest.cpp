// The pure contact-time geometry under the trigger step.
#include "engine/physics/SweepMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace engine::physics;

namespace {

BoxShape AxisBox(Vec3d center, Vec3d half) {
    BoxShape b;
    b.center = center;
    b.half = half;
    return b;
}

BoxShape RotatedZ(Vec3d center, Vec3d half, double degrees) {
    const double a = degrees * M_PI / 180;
    BoxShape b = AxisBox(center, half);
    b.axes = {Vec3d{std::cos(a), std::sin(a), 0}, Vec3d{-std::sin(a), std::cos(a), 0}, Vec3d{0, 0, 1}};
    return b;
}

struct SweepCase {
    const char* name;
    SphereShape sphere;
    Vec3d motion;
    BoxShape box;
    bool touches;
    double enter;
    double exit;
};

}  // namespace

TEST(SweepMath, SphereAgainstBoxCases) {
    const SweepCase cases[] = {
        // A ball crossing a 2 cm wall at a thousand units a step still meets it, at the right moment.
        {"fast through thin wall", {{0, 0, -500}, 0.5}, {0, 0, 1000}, AxisBox({0, 0, 0}, {5, 5, 0.01}), true,
         (500 - 0.51) / 1000, (500 + 0.51) / 1000},
        {"passes beside", {{10, 0, -5}, 0.5}, {0, 0, 10}, AxisBox({0, 0, 0}, {5, 5, 0.1}), false, 0, 0},
        {"starts inside, stays", {{0, 0, 0}, 0.5}, {0.1, 0, 0}, AxisBox({0, 0, 0}, {5, 5, 5}), true, 0, 1},
        {"stops short", {{0, 0, -5}, 0.5}, {0, 0, 4}, AxisBox({0, 0, 0}, {1, 1, 0.1}), false, 0, 0},
        {"grazes a face", {{0, 1.5, -5}, 0.5}, {0, 0, 10}, AxisBox({0, 0, 0}, {1, 1, 1}), true, 0.4, 0.6},
        // The corner region is rounded: a sphere aimed past the corner diagonal misses it, though it
        // would hit the box grown by its radius on every side.
        {"misses rounded corner", {{1.45, 1.45, -5}, 0.5}, {0, 0, 10}, AxisBox({0, 0, 0}, {1, 1, 1}), false, 0, 0},
        // Turned 45 degrees about z, a 2x0.2 bar blocks x = 0.9 only near y = 0.9; a ball along y = 0
        // at x = 0.9 is clear of it, and one at x = 0 hits it.
        {"rotated bar, clear", {{0.9, 0, -5}, 0.1}, {0, 0, 10}, RotatedZ({0, 0, 0}, {1, 0.1, 1}, 45), false, 0, 0},
        {"rotated bar, hit", {{0, 0, -5}, 0.1}, {0, 0, 10}, RotatedZ({0, 0, 0}, {1, 0.1, 1}, 45), true, 0.39, 0.61},
    };
    for (const SweepCase& c : cases) {
        SCOPED_TRACE(c.name);
        ContactSpan s = SweepSphereBox(c.sphere, c.motion, c.box);
        ASSERT_EQ(s.touches, c.touches);
        if (!c.touches) continue;
        EXPECT_NEAR(s.enter, c.enter, 1e-6);
        EXPECT_NEAR(s.exit, c.exit, 1e-6);
        // Seen from the box, the same contact.
        ContactSpan mirrored = SweepBoxSphere(c.box, c.motion * -1.0, c.sphere);
        EXPECT_TRUE(mirrored.touches);
        EXPECT_NEAR(mirrored.enter, s.enter, 1e-6);
    }
}

TEST(SweepMath, SphereAgainstSphere) {
    // Head-on: centres 10 apart, radii sum 1, closing 20 a step.
    ContactSpan s = SweepSphereSphere({{0, 0, -10}, 0.5}, {0, 0, 20}, {{0, 0, 0}, 0.5});
    ASSERT_TRUE(s.touches);
    EXPECT_NEAR(s.enter, 9.0 / 20, 1e-12);
    EXPECT_NEAR(s.exit, 11.0 / 20, 1e-12);
    EXPECT_FALSE(SweepSphereSphere({{2, 0, -10}, 0.5}, {0, 0, 20}, {{0, 0, 0}, 0.5}).touches);
    EXPECT_FALSE(SweepSphereSphere({{0, 0, 5}, 0.5}, {0, 0, 20}, {{0, 0, 0}, 0.5}).touches) << "moving away";
    ContactSpan still = SweepSphereSphere({{0.2, 0, 0}, 0.5}, {0, 0, 0}, {{0, 0, 0}, 0.5});
    EXPECT_TRUE(still.touches);
    EXPECT_EQ(still.enter, 0);
    EXPECT_EQ(still.exit, 1);
}

// Against brute force: many random sweeps, checked by sampling the motion finely.
TEST(SweepMath, AgreesWithSampling) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> pos(-3, 3), size(0.05, 1.5), angle(0, 2 * M_PI);
    auto randomAxes = [&] {
        // Rotation from two random angles, good enough to cover oblique boxes.
        double a = angle(rng), b = angle(rng);
        Vec3d x{std::cos(a) * std::cos(b), std::sin(a) * std::cos(b), std::sin(b)};
        Vec3d helper = std::abs(x.z) < 0.9 ? Vec3d{0, 0, 1} : Vec3d{1, 0, 0};
        Vec3d y = Cross(helper, x);
        y = y * (1 / std::sqrt(Dot(y, y)));
        return std::array<Vec3d, 3>{x, y, Cross(x, y)};
    };
    int hits = 0;
    for (int i = 0; i < 300; ++i) {
        SphereShape sphere{{pos(rng), pos(rng), pos(rng)}, size(rng)};
        Vec3d motion{pos(rng) * 2, pos(rng) * 2, pos(rng) * 2};
        BoxShape box{{pos(rng) * 0.3, pos(rng) * 0.3, pos(rng) * 0.3}, randomAxes(), {size(rng), size(rng), size(rng)}};
        ContactSpan s = SweepSphereBox(sphere, motion, box);
        double firstSampled = -1, lastSampled = -1;
        const int samples = 4000;
        for (int k = 0; k <= samples; ++k) {
            double t = double(k) / samples;
            if (DistancePointBox(sphere.center + motion * t, box) <= sphere.radius) {
                if (firstSampled < 0) firstSampled = t;
                lastSampled = t;
            }
        }
        SCOPED_TRACE(i);
        if (firstSampled >= 0) {
            ++hits;
            ASSERT_TRUE(s.touches);
            EXPECT_LE(s.enter, firstSampled + 1e-9);
            EXPECT_GT(s.enter, firstSampled - 1.0 / samples - 1e-9);
            EXPECT_GE(s.exit, lastSampled - 1e-9);
        } else if (s.touches) {
            // Only a contact narrower than a sample may be missed by the sampling.
            EXPECT_LT(s.exit - s.enter, 1.0 / samples);
        }

    }
    EXPECT_GT(hits, 50) << "the random cases should include plenty of contacts";
}

TEST(SweepMath, BoxAgainstBoxTunnelAndEdge) {
    // A thin fast plate through a thin wall.
    BoxShape plate = AxisBox({0, 0, -1000}, {0.5, 0.5, 0.001});
    BoxShape wall = AxisBox({0, 0, 0}, {3, 3, 0.001});
    ContactSpan s = SweepBoxBox(plate, {0, 0, 2000}, wall);
    ASSERT_TRUE(s.touches);
    EXPECT_NEAR(s.enter, (1000 - 0.002) / 2000, 1e-9);
    // Two cubes, one turned 45 degrees about z: its edge reaches sqrt(2) from its centre.
    BoxShape cube = AxisBox({0, 0, 0}, {1, 1, 1});
    BoxShape turned = RotatedZ({5, 0, 0}, {1, 1, 1}, 45);
    ContactSpan e = SweepBoxBox(turned, {-5, 0, 0}, cube);
    ASSERT_TRUE(e.touches);
    EXPECT_NEAR(e.enter * 5, 5 - 1 - std::sqrt(2.0), 1e-6);
}
