// engine/physics/Physics.h — the trigger step.
//
// The frame loop calls Physics::Simulate(fixedDeltaTime) after each fixed step's FixedUpdate. One
// step:
//   1. moves every body by its velocity and angular velocity (Rigidbody.h);
//   2. for every pair that can meet (Collider.h), finds the part of the step during which they
//      touch, with the body side swept in a straight line from where the previous step left it to
//      where it is now, and the other side standing where it is now (SweepMath.h);
//   3. reports, in order of time along the step (ties in collider creation order), an enter for
//      each pair that starts touching and an exit for each pair that stops — a pair crossed within
//      one step gets both, enter first;
//   4. before each report checks both colliders again: one that an earlier report in the same step
//      disabled, hid or destroyed reports nothing further.
// Rotation during the step is not swept: a turning gate is taken as it stands at the step's end.
// Everything runs on the main thread.
#pragma once

#include <utility>
#include <vector>

namespace engine {

class Collider;

class Physics {
public:
    static void Simulate(float dt);
    // Makes the running Engine call Simulate after each FixedUpdate (a fixed service named
    // "physics"); colliders and bodies call it when they are made.
    static void EnsureStep();

    static bool AreTouching(const Collider* a, const Collider* b);
    // Every pair touching after the last step, for tests and debugging.
    static std::vector<std::pair<Collider*, Collider*>> TouchingPairs();

private:
    friend class Collider;
    friend class Rigidbody;
    static void ResetSweep(Collider* c);
    static void Register(Collider* c);
    static void Unregister(Collider* c);
    static void Forget(Collider* c);
};

}  // namespace engine
