/*
 * Moves the camera after its target. Start must run while the camera stands at its intended
 * distance, because Offset and LowY are both measured from that position; LateUpdate then passes
 * them to Follow, which does the arithmetic without touching any state.
 */
#include "play/CameraControl.h"

#include "data/database.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "play/InGameControl.h"

engine::Vector3 CameraControl::Follow(engine::Vector3 current, engine::Vector3 desired, bool smooth,
                                      float smoothing, float dt, Bounds bounds) {
    // With smoothing off the camera goes straight to its place; left where it was, it would
    // fall further behind the ball every frame.
    engine::Vector3 p = smooth ? engine::Vector3::Lerp(current, desired, smoothing * dt) : desired;
    // The bounds are applied last, so they hold for an eased step and a snap alike.
    if (p.y < bounds.lowY) p.y = bounds.lowY;
    if (p.x > bounds.right) p.x = bounds.right;
    if (p.x < bounds.left) p.x = bounds.left;
    return p;
}

void CameraControl::Start() {
    if (target) Offset = transform()->position() - target->position();
    // A camera starting at y 2 with Low 1 never follows below y 1.
    LowY = transform()->position().y - Low;
}

void CameraControl::LateUpdate() {
    const InGameControl* ctrl = InGameControl::Instance;
    if (!ctrl || ctrl->IsState() != Data::StateGame::Playing || !target) return;
    const bool smooth = database::Instance ? database::Instance->Cameraconfig : true;
    transform()->SetPosition(Follow(transform()->position(), target->position() + Offset, smooth, Smoothing,
                                    engine::Time::deltaTime, {LowY, Left, Right}));
}
