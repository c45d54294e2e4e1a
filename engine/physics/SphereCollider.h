// engine/physics/SphereCollider.h — a sphere around `center` (local space) of `radius`.
//
// In the world the radius grows with the largest of the object's scale factors, so a scaled
// sphere stays a sphere that encloses the scaled shape.
#pragma once

#include "engine/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    Vector3 center = Vector3::zero;
    float radius = 0.5f;

    Shape shape() const override { return Shape::Sphere; }
    Bounds bounds() const override;
    physics::SphereShape WorldSphere() const override;
    physics::Vec3d WorldCenter() const override;
    float worldRadius() const;
};

}  // namespace engine
