#include "engine/physics/SweepMath.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {
namespace {

// Shapes closer than this count as touching; it only absorbs rounding at a graze.
constexpr double kTouch = 1e-12;
constexpr int kBisections = 60;
constexpr int kSearchSteps = 120;

// The span where a convex f(t) on [0, 1] is at most kTouch. See the header for why this is exact
// up to rounding: the set is one interval, so the first probe found inside it brackets both ends.
template <class F>
ContactSpan SolveConvex(F f) {
    ContactSpan span;
    double inside = -1;  // some t known to touch
    if (f(0.0) <= kTouch) {
        span.enter = 0;
        inside = 0;
    } else {
        // Golden-section search for the minimum, stopping at the first probe that touches.
        const double g = (std::sqrt(5.0) - 1) / 2;
        double a = 0, b = 1;
        double c = b - g * (b - a), d = a + g * (b - a);
        double fc = f(c), fd = f(d);
        for (int i = 0; i < kSearchSteps; ++i) {
            if (fc <= kTouch) { inside = c; break; }
            if (fd <= kTouch) { inside = d; break; }
            if (b - a < 1e-15) break;
            if (fc < fd) {
                b = d; d = c; fd = fc;
                c = b - g * (b - a); fc = f(c);
            } else {
                a = c; c = d; fc = fd;
                d = a + g * (b - a); fd = f(d);
            }
        }
        if (inside < 0) {
            if (f(1.0) <= kTouch) inside = 1;
            else return span;
        }
        // f(0) is outside and f(inside) inside: exactly one crossing between them.
        double lo = 0, hi = inside;
        for (int i = 0; i < kBisections; ++i) {
            double mid = (lo + hi) / 2;
            (f(mid) <= kTouch ? hi : lo) = mid;
        }
        span.enter = hi;
    }
    span.touches = true;
    if (f(1.0) <= kTouch) {
        span.exit = 1;
    } else {
        double lo = inside, hi = 1;
        for (int i = 0; i < kBisections; ++i) {
            double mid = (lo + hi) / 2;
            (f(mid) <= kTouch ? lo : hi) = mid;
        }
        span.exit = lo;
    }
    return span;
}

double Length(Vec3d v) { return std::sqrt(Dot(v, v)); }

// How far a box reaches along a unit axis from its centre.
double Reach(const BoxShape& box, Vec3d axis) {
    return box.half.x * std::abs(Dot(box.axes[0], axis)) + box.half.y * std::abs(Dot(box.axes[1], axis)) +
           box.half.z * std::abs(Dot(box.axes[2], axis));
}

}  // namespace

double DistancePointBox(Vec3d point, const BoxShape& box) {
    Vec3d d = point - box.center;
    const double half[3] = {box.half.x, box.half.y, box.half.z};
    double sq = 0;
    for (int i = 0; i < 3; ++i) {
        double along = Dot(d, box.axes[i]);
        double out = std::abs(along) - half[i];
        if (out > 0) sq += out * out;
    }
    return std::sqrt(sq);
}

ContactSpan SweepSphereSphere(const SphereShape& moving, Vec3d motion, const SphereShape& still) {
    // |d + m t| = R solved exactly; the quadratic's roots bound the touching span.
    const double reach = moving.radius + still.radius;
    const Vec3d d = moving.center - still.center;
    const double a = Dot(motion, motion);
    const double b = 2 * Dot(motion, d);
    const double c = Dot(d, d) - reach * reach;
    ContactSpan span;
    if (a < 1e-24) {
        if (c <= kTouch) span = {true, 0, 1};
        return span;
    }
    const double disc = b * b - 4 * a * c;
    if (!(disc >= 0)) return span;  // also NaN from a broken position
    const double root = std::sqrt(disc);
    const double t0 = (-b - root) / (2 * a);
    const double t1 = (-b + root) / (2 * a);
    if (t1 < 0 || t0 > 1) return span;
    span.touches = true;
    span.enter = std::max(0.0, t0);
    span.exit = std::min(1.0, t1);
    return span;
}

ContactSpan SweepSphereBox(const SphereShape& moving, Vec3d motion, const BoxShape& still) {
    return SolveConvex([&](double t) {
        return DistancePointBox(moving.center + motion * t, still) - moving.radius;
    });
}

ContactSpan SweepBoxSphere(const BoxShape& moving, Vec3d motion, const SphereShape& still) {
    // The same contact seen from the box: the sphere moves the other way.
    return SweepSphereBox(still, motion * -1.0, moving);
}

ContactSpan SweepBoxBox(const BoxShape& moving, Vec3d motion, const BoxShape& still) {
    // Separating axes: three face normals of each box and the nine edge cross products.
    std::array<Vec3d, 15> axes;
    int count = 0;
    for (const Vec3d& a : moving.axes) axes[count++] = a;
    for (const Vec3d& b : still.axes) axes[count++] = b;
    for (const Vec3d& a : moving.axes) {
        for (const Vec3d& b : still.axes) {
            Vec3d n = Cross(a, b);
            double len = Length(n);
            if (len > 1e-9) axes[count++] = n * (1 / len);  // parallel edges add no new axis
        }
    }
    std::array<double, 15> reach{};
    for (int i = 0; i < count; ++i) reach[i] = Reach(moving, axes[i]) + Reach(still, axes[i]);
    return SolveConvex([&](double t) {
        Vec3d d = moving.center + motion * t - still.center;
        double worst = -1e300;
        for (int i = 0; i < count; ++i) worst = std::max(worst, std::abs(Dot(d, axes[i])) - reach[i]);
        return worst;
    });
}

}  // namespace engine::physics
