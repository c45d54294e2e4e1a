// play/GemBonus.h — a row of three gems placed after the last note of a normal run.
//
// The play controller places the rows before the end gate (`SetUp`) or hides them; the ball
// picks gems up by their "Gem" tag, which hides the gem's object. The scene wires the fields.
// Main thread only.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Weak.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class GemBonus : public engine::MonoBehaviour {
public:
    engine::Weak<engine::Transform> tranf;
    engine::Weak<engine::GameObject> Gem_1, Gem_2, Gem_3;

    // Shows the row and its three gems at z = posZ (x and y kept).
    void SetUp(float posZ);
    // Shows the three gems.
    void reload();
};
