// menus/rota.h — turns its object by `x` degrees about z every frame (per frame, not per second).
// The own-song row switches it on while its song loads.
#pragma once

#include "engine/Behaviour.h"

class rota : public engine::MonoBehaviour {
public:
    float x = -6.0f;

    void Update() override;
};
