// play/PointControl.h — a picked-up gem flying to the run's gem counter.
//
// Launched by the play controller for every gem picked up (from a pool, see PointPool.h). Launch
// speed 140, growing by 5 % every fixed step, trail cleared at launch. On arrival the play
// controller refreshes its gem counter, and the sprite goes back to its pool.
#pragma once

#include "play/HomingSprite.h"

class PointControl : public HomingSprite {
public:
    static constexpr float kLaunchSpeed = 140.0f;
    static constexpr float kGrowth = 1.05f;

    float LaunchSpeed() const override { return kLaunchSpeed; }
    float Growth() const override { return kGrowth; }

protected:
    void Arrive() override;
};
