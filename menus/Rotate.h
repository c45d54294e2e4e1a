// menus/Rotate.h — spins its object about y at 100 degrees a second.
//
// The angles are read once at start and then only written, so the spin never depends on how a
// rotation reads back as angles.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Vector3.h"

class Rotate : public engine::MonoBehaviour {
public:
    static constexpr float kDegreesPerSecond = 100.0f;

    engine::Vector3 angle;

    void Start() override;
    void Update() override;
};
