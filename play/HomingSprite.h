// play/HomingSprite.h — a sprite that flies to a point like a homing missile, and says when it got
// there. The three flying sprites of the game (PointControl, PointContr3, PointContr2) are this
// flight with their own launch speed, growth and arrival.
//
// Launch (SetUpTarget): the sprite goes to its start (local to its parent), turns 60..120 degrees
// left or right of straight up at random, takes its launch speed and is shown; a trail, if it has
// one, is cleared. Each fixed step it then turns toward the target in the x-y plane, moves along
// its own up axis and speeds up by its growth factor, until it has risen to the target's height
// (sideways position does not count). A sprite that has been in flight for kSpriteMaxFlight
// seconds of step time counts as arrived too: a sprite circling its target must not hold back the
// count it carries. On arrival it stops, runs its kind's action (Arrive) and goes back to the pool
// that gave it out (hidden), or is just hidden when it has none.
#pragma once

#include <functional>

#include "engine/Behaviour.h"
#include "engine/Vector3.h"
#include "engine/Weak.h"

namespace engine {
class Rigidbody;
class TrailRenderer;
class Transform;
}  // namespace engine

class HomingSprite : public engine::MonoBehaviour {
public:
    // One step of the flight as values.
    struct Step {
        engine::Vector3 velocity;
        engine::Vector3 angularVelocity;
        float nextSpeed;
    };
    static Step Steer(engine::Vector3 position, engine::Vector3 up, engine::Vector3 target, float rotatespeed,
                      float speed, float growth, float dt);
    // The launch turn: (0, 0, -magnitude) for side 0, else (0, 0, magnitude).
    static engine::Vector3 LaunchEuler(int side, float magnitude);

    // ---- Fields, in declared order ----
    engine::Vector3 Target;                       // world point to fly to
    engine::Weak<engine::Transform> tranf;        // the sprite's transform
    engine::Weak<engine::Rigidbody> My_body;
    float Rotatespeed = 8.0f;                     // turning gain
    float Speed = 0.0f;                           // current forward speed
    engine::Weak<engine::TrailRenderer> Trail;    // cleared at launch (kinds that have one)

    // Launches toward `target` (world) from `start` (local to the sprite's parent).
    void SetUpTarget(engine::Vector3 target, engine::Vector3 start);
    // Arrived: risen to the target's height, or in flight for too long.
    bool CheckPosEat() const;
    bool inFlight() const { return flying_; }
    float flightTime() const { return flight_; }

    virtual float LaunchSpeed() const = 0;
    virtual float Growth() const = 0;

    void Awake() override;
    void FixedUpdate() override;

protected:
    // The kind's action on arrival (before the sprite is hidden).
    virtual void Arrive() {}

private:
    template <class T>
    friend class PointPool;
    std::function<void()> returnToPool_;
    bool flying_ = false;
    float flight_ = 0.0f;
};
