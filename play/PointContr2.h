// play/PointContr2.h — an achievement's reward flying to the achievements screen's gem counter.
//
// Launched by an achievement row when its reward is claimed, from the achievements screen's pool.
// Launch speed 140, growing by 5 % every fixed step, trail cleared at launch. On arrival it calls
// the screen's counter refresh (`onArrived`, its changetextdiamon) and goes back to the pool.
#pragma once

#include <functional>

#include "play/HomingSprite.h"

class PointContr2 : public HomingSprite {
public:
    static constexpr float kLaunchSpeed = 140.0f;
    static constexpr float kGrowth = 1.05f;

    std::function<void()> onArrived;

    float LaunchSpeed() const override { return kLaunchSpeed; }
    float Growth() const override { return kGrowth; }

protected:
    void Arrive() override {
        if (onArrived) onArrived();
    }
};
