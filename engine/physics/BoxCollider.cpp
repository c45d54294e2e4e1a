/*
 * Places the local box in the world through its transform: the turned box serves the exact sweeps,
 * and an axis-aligned box around it serves the coarse test.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/Transform.h"

#include <cmath>

namespace engine {

physics::Vec3d BoxCollider::WorldCenter() const {
    const Vector3 c = transform()->TransformPoint(center);
    return {c.x, c.y, c.z};
}

physics::BoxShape BoxCollider::WorldBox() const {
    const Quaternion r = transform()->rotation();
    const Vector3 s = transform()->lossyScale();
    physics::BoxShape box;
    box.center = WorldCenter();
    const Vector3 axes[3] = {r * Vector3::right, r * Vector3::up, r * Vector3::forward};
    for (int i = 0; i < 3; ++i) box.axes[i] = {axes[i].x, axes[i].y, axes[i].z};
    // A mirrored scale must not give a negative half size: size 2 with scale -3 gives 3.
    box.half = {std::abs(size.x * s.x) * 0.5, std::abs(size.y * s.y) * 0.5, std::abs(size.z * s.z) * 0.5};
    return box;
}

Bounds BoxCollider::bounds() const {
    const physics::BoxShape box = WorldBox();
    const double half[3] = {box.half.x, box.half.y, box.half.z};
    // Each turned axis adds its reach along world x, y and z: half sizes of 1 turned 45 degrees
    // about z reach 0.707 + 0.707 = 1.414 in x.
    double e[3] = {0, 0, 0};
    for (int j = 0; j < 3; ++j) {
        e[0] += std::abs(box.axes[j].x) * half[j];
        e[1] += std::abs(box.axes[j].y) * half[j];
        e[2] += std::abs(box.axes[j].z) * half[j];
    }
    Bounds b;
    b.center = transform()->TransformPoint(center);
    b.extents = Vector3(float(e[0]), float(e[1]), float(e[2]));
    return b;
}

}  // namespace engine
