// play/PointContr3.h — a combo reward flying to the gem counter's animation.
//
// Launched by the play controller at each combo checkpoint reached. Launch speed 100, growing by
// 0.5 % every fixed step, no trail. On arrival the finish particles play and the play controller
// pays the reward (InGameControl::claim); then the sprite is hidden and, when a pool gave it out,
// ready for the next checkpoint.
#pragma once

#include "engine/Weak.h"
#include "play/HomingSprite.h"

namespace engine {
class ParticleSystem;
}

class PointContr3 : public HomingSprite {
public:
    static constexpr float kLaunchSpeed = 100.0f;
    static constexpr float kGrowth = 1.005f;

    // The play controller's finish particles (its `finishfx`), wired by the scene.
    engine::Weak<engine::ParticleSystem> finishfx;

    float LaunchSpeed() const override { return kLaunchSpeed; }
    float Growth() const override { return kGrowth; }

protected:
    void Arrive() override;
};
