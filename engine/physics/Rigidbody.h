// engine/physics/Rigidbody.h — marks the moving side of trigger contacts, and moves by its velocity.
//
// There is no collision response, gravity or drag: each trigger step first moves every body on an
// object active in the hierarchy by `velocity` (world units per second) and turns it by
// `angularVelocity` (radians per second about a world axis), kinematic or not, then sweeps the
// colliders of every body from where the previous step left them to where they are now. So a body
// moved by a script between steps is swept along that straight line too — at any speed.
//
// A jump that is not a motion (putting the ball back at the start of a run) must not sweep through
// everything in between: call ResetSweep() after moving it, and the next step starts from there.
// `isKinematic` and `useGravity` are kept as the scene sets them; neither changes the motion.
#pragma once

#include "engine/Component.h"
#include "engine/Vector3.h"

#include <vector>

namespace engine {

class Rigidbody final : public Component {
public:
    bool isKinematic = false;
    bool useGravity = false;
    Vector3 velocity = Vector3::zero;
    Vector3 angularVelocity = Vector3::zero;

    Rigidbody();
    ~Rigidbody() override;

    Vector3 position() const;
    // Moves the body (swept by the next step, like any scripted move).
    void MovePosition(Vector3 worldPosition);
    // The colliders of this body start their next sweep where they are now.
    void ResetSweep();

    static const std::vector<Rigidbody*>& all();
};

}  // namespace engine
