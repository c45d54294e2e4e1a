// engine/physics/SweepMath.h — time of first contact between moving shapes.
//
// Pure geometry, in double precision, with no engine types: the trigger step converts colliders
// into these shapes and asks when, along one step's straight-line motion, two of them start and stop
// touching. "Touching" includes grazing contact (distance exactly 0).
//
// Every query here reduces to a function f(t) on the step's parameter t in [0, 1] that is convex
// (distance of a moving point to a convex set, or the largest separation over the separating axes of
// two boxes) and is at most 0 exactly while the shapes touch. A convex function is at most 0 on one
// interval, so the contact is one interval [enter, exit] and is found by a minimum search followed by
// two bisections. That holds at any speed: a shape crossing a thin wall in one step is still found.
//
// What it does not do: rotation during the step (each shape keeps its orientation for the whole
// step), penetration depth, contact points.
#pragma once

#include <array>

namespace engine::physics {

struct Vec3d {
    double x = 0, y = 0, z = 0;
};

inline Vec3d operator+(Vec3d a, Vec3d b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3d operator-(Vec3d a, Vec3d b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3d operator*(Vec3d a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline double Dot(Vec3d a, Vec3d b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3d Cross(Vec3d a, Vec3d b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

struct SphereShape {
    Vec3d center;
    double radius = 0;
};

// An oriented box: centre, three orthonormal axes and the half size along each.
struct BoxShape {
    Vec3d center;
    std::array<Vec3d, 3> axes{Vec3d{1, 0, 0}, Vec3d{0, 1, 0}, Vec3d{0, 0, 1}};
    Vec3d half;  // half extents along axes[0], axes[1], axes[2]; never negative
};

// The part of the step during which two shapes touch, as fractions of the step.
struct ContactSpan {
    bool touches = false;  // false: they never touch during the step; enter/exit are meaningless
    double enter = 0;      // first instant of contact
    double exit = 0;       // last instant of contact (1 when still touching at the end)
};

// The first shape moves by `motion` over the step (starting where it is given); the second stands
// still. For two moving shapes pass the first one's motion relative to the second.
ContactSpan SweepSphereSphere(const SphereShape& moving, Vec3d motion, const SphereShape& still);
ContactSpan SweepSphereBox(const SphereShape& moving, Vec3d motion, const BoxShape& still);
ContactSpan SweepBoxSphere(const BoxShape& moving, Vec3d motion, const SphereShape& still);
ContactSpan SweepBoxBox(const BoxShape& moving, Vec3d motion, const BoxShape& still);

// Distance from a point to a box (0 inside it).
double DistancePointBox(Vec3d point, const BoxShape& box);

}  // namespace engine::physics
