/*
 * Ties a collider's life to the physics registry: construction enters it, destruction removes it,
 * and disabling only drops its contacts and sweep start.
 */
#include "engine/physics/Collider.h"

#include "engine/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() { Physics::Register(this); }

Collider::~Collider() { Physics::Unregister(this); }

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

void Collider::OnDisable() { Physics::Forget(this); }

}  // namespace engine
