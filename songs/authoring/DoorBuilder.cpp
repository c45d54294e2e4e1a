/*
 * Sets a gate's pose and swings it while it is in the Rotate state. SetUp stores the starting
 * angles, and each Update advances them through SwingStep and writes them to the transform.
 */
#include "songs/authoring/DoorBuilder.h"

#include <algorithm>

#include "engine/Time.h"

engine::Transform* DoorBuilder::Swinging() {
    if (engine::Transform* own = My_Tranf.get()) return own;
    return transform();
}

void DoorBuilder::SetUp(Data::TypeDoor state, float angleZ, float isLeft, float time) {
    IsLeft = isLeft;
    engine::Transform* t = Swinging();
    const engine::Vector3 current = t->localEulerAngles();
    Angle = engine::Vector3(current.x, current.y, angleZ);
    t->SetLocalEulerAngles(Angle);
    IsDoor = state;
    gameObject()->SetActive(true);
    if (engine::GameObject* glass = Glass.get()) glass->SetActive(true);
    TimeStart = time;
}

void DoorBuilder::Update() {
    if (IsDoor == Data::TypeDoor::Rotate) Move();
}

DoorBuilder::Swing DoorBuilder::SwingStep(float angleZ, float isLeft, float speed, float deltaTime) {
    const float z = std::clamp(angleZ + speed * deltaTime * isLeft, kMinAngle, kMaxAngle);
    // Exact comparison works because clamp returns the limit itself. From 233 at speed 90 over 0.1
    // s, 242 is cut to 234 and the direction becomes -1.
    if (z == kMinAngle || z == kMaxAngle) isLeft = -isLeft;
    return {z, isLeft};
}

void DoorBuilder::Move() {
    const Swing next = SwingStep(Angle.z, IsLeft, SpeedRun, engine::Time::deltaTime);
    Angle.z = next.angleZ;
    IsLeft = next.isLeft;
    Swinging()->SetLocalEulerAngles(Angle);
}
