/*
 * Turns the local sphere into a world centre and radius, which feed both the exact sweeps and the
 * axis-aligned bounds.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

float SphereCollider::worldRadius() const {
    const Vector3 s = transform()->lossyScale();
    // Radius 0.5 with scale (1, -3, 2) gives 1.5; without the inner abs the mirrored axis would
    // lose to 2.
    return std::abs(radius) * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}

physics::Vec3d SphereCollider::WorldCenter() const {
    const Vector3 c = transform()->TransformPoint(center);
    return {c.x, c.y, c.z};
}

physics::SphereShape SphereCollider::WorldSphere() const { return {WorldCenter(), worldRadius()}; }

Bounds SphereCollider::bounds() const {
    const float r = worldRadius();
    return Bounds(transform()->TransformPoint(center), Vector3(r, r, r) * 2.0f);
}

}  // namespace engine
