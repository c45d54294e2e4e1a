// engine/physics/Collider.h — the base of the trigger shapes (SphereCollider, BoxCollider).
//
// A collider takes part in the trigger step while it is enabled and its object is active in the
// hierarchy. Two colliders meet when at least one is a trigger and at least one has a Rigidbody
// (on its own object or a parent; colliders of the same body never meet each other). Contacts are
// reported to the behaviours of both objects (and of a body's object when the body sits on a
// parent) as OnTriggerEnter(other) and OnTriggerExit(other); see Physics.h for the order.
//
// Disabling a collider, hiding its object or destroying it forgets its contacts without an exit;
// when it comes back it starts afresh where it then stands (no sweep from where it was).
// The tag of a collider is its object's tag (`tag()`, `CompareTag()` from Component).
#pragma once

#include "engine/Behaviour.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/SweepMath.h"

#include <cstdint>

namespace engine {

class Rigidbody;

class Collider : public Behaviour {
public:
    enum class Shape { Sphere, Box };

    bool isTrigger = false;

    ~Collider() override;

    // The body that moves this collider: on this object or the nearest parent; null if static.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape as it stands now.
    virtual Bounds bounds() const = 0;
    virtual Shape shape() const = 0;

    // The shape in world space, for the trigger step (double precision).
    virtual physics::SphereShape WorldSphere() const { return {}; }
    virtual physics::BoxShape WorldBox() const { return {}; }
    virtual physics::Vec3d WorldCenter() const = 0;

    void OnDisable() override;

protected:
    Collider();

private:
    friend class Physics;
    std::uint64_t order_ = 0;  // creation order: ties in contact time are reported in it
    bool hasPrevious_ = false;
    physics::Vec3d previousCenter_;
};

}  // namespace engine
