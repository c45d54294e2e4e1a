/*
 * Flies a sprite to a point by steering its rigidbody once per fixed step. SetUpTarget sets the
 * flight state and shows the object; FixedUpdate then asks CheckPosEat first and either ends the
 * flight or applies the values from Steer. Speed carries the growth from step to step, and flying_
 * lets each launch arrive once.
 */
#include "play/HomingSprite.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "play/PlayConfig.h"

namespace {

constexpr float kMinLaunchAngle = 60.0f;
constexpr float kMaxLaunchAngle = 120.0f;

}  // namespace

HomingSprite::Step HomingSprite::Steer(engine::Vector3 position, engine::Vector3 up, engine::Vector3 target,
                                       float rotatespeed, float speed, float growth, float dt) {
    engine::Vector3 direction{target.x - position.x, target.y - position.y, 0.0f};
    const float length = direction.magnitude();
    // A target at the sprite's own x and y would divide by zero, so it gives no direction and no
    // turn.
    direction = length > 1e-6f ? direction / length : engine::Vector3::zero;
    // The cross product gives the side to turn to: up (0, 1, 0) with the target to the right gives
    // z = 1, and times -8 that is a clockwise turn.
    return {up * (speed * dt), engine::Vector3::Cross(direction, up) * -rotatespeed, speed * growth};
}

engine::Vector3 HomingSprite::LaunchEuler(int side, float magnitude) {
    return {0.0f, 0.0f, side == 0 ? -magnitude : magnitude};
}

void HomingSprite::Awake() {
    if (!tranf) tranf = transform();
    if (!My_body) My_body = GetComponent<engine::Rigidbody>();
}

void HomingSprite::SetUpTarget(engine::Vector3 target, engine::Vector3 start) {
    Target = target;
    engine::Transform* self = tranf ? tranf.get() : transform();
    self->localPosition = start;
    const float magnitude = engine::Random::Range(kMinLaunchAngle, kMaxLaunchAngle);
    const int side = engine::Random::Range(0, 2);
    self->SetEulerAngles(LaunchEuler(side, magnitude));
    Speed = LaunchSpeed();
    flight_ = 0.0f;
    flying_ = true;
    if (My_body) {
        My_body->velocity = engine::Vector3::zero;
        My_body->angularVelocity = engine::Vector3::zero;
    }
    gameObject()->SetActive(true);
    // Cleared after the move to the start, or the trail would draw a streak from the last flight's
    // end.
    if (Trail) Trail->Clear();
}

bool HomingSprite::CheckPosEat() const {
    const engine::Transform* self = tranf ? tranf.get() : transform();
    return Target.y <= self->position().y || flight_ >= PlayConfig::kSpriteMaxFlight;
}

void HomingSprite::FixedUpdate() {
    if (!flying_) return;
    if (CheckPosEat()) {
        // Cleared first, so inFlight() is already false when Arrive and the pool callback run.
        flying_ = false;
        if (My_body) {
            My_body->velocity = engine::Vector3::zero;
            My_body->angularVelocity = engine::Vector3::zero;
        }
        Arrive();
        if (returnToPool_) returnToPool_();
        else gameObject()->SetActive(false);
        return;
    }
    const float dt = engine::Time::deltaTime;  // the fixed step inside FixedUpdate
    flight_ += dt;
    engine::Transform* self = tranf ? tranf.get() : transform();
    const engine::Vector3 position = My_body ? My_body->position() : self->position();
    const Step step = Steer(position, self->up(), Target, Rotatespeed, Speed, Growth(), dt);
    if (My_body) {
        My_body->angularVelocity = step.angularVelocity;
        My_body->velocity = step.velocity;
    }
    Speed = step.nextSpeed;
}
