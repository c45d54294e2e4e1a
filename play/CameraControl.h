// play/CameraControl.h — the play camera: follows the runner at a fixed offset inside fixed bounds.
//
// At Start the camera takes its offset from the target and its lowest height (start y - Low).
// Each frame in Playing (LateUpdate, after the ball has moved) it moves toward target + Offset —
// eased at `Smoothing` per second when the store's camera setting is on, straight there when it
// is off — and is then kept at or above LowY and within Left..Right in x; z is never bounded.
// In every other state it stays put: in Win the play controller moves the camera itself, and at
// each reset it puts the camera's local position back to PosReset.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Vector3.h"
#include "engine/Weak.h"

namespace engine {
class Transform;
}

class CameraControl : public engine::MonoBehaviour {
public:
    struct Bounds {
        float lowY;
        float left;
        float right;
    };
    // One camera step as a value. `smooth` false: the camera snaps to `desired`.
    static engine::Vector3 Follow(engine::Vector3 current, engine::Vector3 desired, bool smooth,
                                  float smoothing, float dt, Bounds bounds);

    float Smoothing = 10.0f;
    float Left = -1.0f;
    float Right = 1.0f;
    float Low = 1.0f;
    engine::Vector3 Offset;
    engine::Weak<engine::Transform> target;
    float LowY = 0.0f;
    engine::Vector3 PosReset{0.0f, 2.0f, -10.0f};

    engine::Vector3 GetPosReset() const { return PosReset; }
    void SetStateGlow(bool state) {}

    void Start() override;
    void LateUpdate() override;
};
