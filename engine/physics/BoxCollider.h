// engine/physics/BoxCollider.h — a box of `size` around `center` (local space), turned with its
// object's rotation and scaled with its scale (a gate's wall tilts with the gate).
#pragma once

#include "engine/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    Vector3 center = Vector3::zero;
    Vector3 size = Vector3::one;

    Shape shape() const override { return Shape::Box; }
    Bounds bounds() const override;
    physics::BoxShape WorldBox() const override;
    physics::Vec3d WorldCenter() const override;
};

}  // namespace engine
