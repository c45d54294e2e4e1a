// menus/autohide.h — an object that hides itself 1 s (game time) after each time it is shown.
//
// The wait is in scaled time, so while the game is frozen (time scale 0) the object stays.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Coroutine.h"

class autohide : public engine::MonoBehaviour {
public:
    static constexpr float kSeconds = 1.0f;

    void OnEnable() override;

private:
    engine::Coroutine HideLater();
};
