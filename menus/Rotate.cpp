/*
 * Adds a time-scaled step to a stored angle and writes it each frame.
 */
#include "menus/Rotate.h"

#include "engine/Time.h"
#include "engine/Transform.h"

void Rotate::Start() { angle = transform()->eulerAngles(); }

void Rotate::Update() {
    angle.y += kDegreesPerSecond * engine::Time::deltaTime;
    transform()->SetEulerAngles(angle);
}
