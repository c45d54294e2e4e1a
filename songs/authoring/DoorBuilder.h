// songs/authoring/DoorBuilder.h — one gate of the map tool.
//
// SetUp places it at a note time with a swing angle; while IsDoor is Rotate it swings about z
// between 126 and 234 degrees at SpeedRun degrees per second, turning back at each end. The swing
// keeps its own angles (Angle) rather than reading them back from the rotation, so 180 stays 180.
#pragma once

#include "data/Data.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"
#include "engine/Weak.h"

class DoorBuilder : public engine::MonoBehaviour {
public:
    static constexpr float kMinAngle = 126.0f;
    static constexpr float kMaxAngle = 234.0f;

    engine::Weak<engine::Transform> Tranf;
    engine::Weak<engine::Transform> My_Tranf;  // the swinging part; this object's own when unset
    Data::TypeDoor IsDoor = Data::TypeDoor::Idle;
    float SpeedRun = 90.0f;  // degrees per second
    float IsLeft = 1.0f;     // swing direction, +1 or -1
    float IsLeft2 = 1.0f;    // nothing reads it
    engine::Vector3 Angle;
    engine::Weak<engine::GameObject> ColliderDoor;
    engine::Weak<engine::GameObject> ColliderWall;
    engine::Weak<engine::GameObject> DropGlassEf;
    engine::Weak<engine::GameObject> Glass;
    float AngleZ = 0.0f;  // nothing reads it
    float TimeStart = 0.0f;

    void SetUp(Data::TypeDoor state, float angleZ, float isLeft, float time);
    void Update() override;
    void Move();

    // One swing step as a value: the new z angle and direction.
    struct Swing {
        float angleZ;
        float isLeft;
    };
    static Swing SwingStep(float angleZ, float isLeft, float speed, float deltaTime);

private:
    engine::Transform* Swinging();
};
