// menus/scalev3.h — shrinks its object on screens of another shape than 9:19, at start:
// scale (x / a, y / a, 1) with a = screenrules::AspectFactor of the screen.
#pragma once

#include "engine/Behaviour.h"

class scalev3 : public engine::MonoBehaviour {
public:
    void Start() override;
};
