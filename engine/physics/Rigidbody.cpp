/*
 * Keeps the list of living bodies that the trigger step walks to move them, and lets scripts move
 * a body with or without a sweep.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<Rigidbody*>& Registry() {
    static auto* bodies = new std::vector<Rigidbody*>;  // outlives every body, even at exit
    return *bodies;
}

}  // namespace

Rigidbody::Rigidbody() {
    Physics::EnsureStep();
    Registry().push_back(this);
}

Rigidbody::~Rigidbody() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<Rigidbody*>& Rigidbody::all() { return Registry(); }

Vector3 Rigidbody::position() const { return transform()->position(); }

// Only the transform changes; the colliders keep their previous centres, which is why the next
// step sweeps the path.
void Rigidbody::MovePosition(Vector3 worldPosition) { transform()->SetPosition(worldPosition); }

void Rigidbody::ResetSweep() {
    // Colliders under a nested body turn up here too; they belong to that body, so their sweep
    // start is kept.
    for (Collider* c : gameObject()->GetComponentsInChildren<Collider>(true))
        if (c->attachedRigidbody() == this) Physics::ResetSweep(c);
}

}  // namespace engine
