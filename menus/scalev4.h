// menus/scalev4.h — like scalev3, with a gentler width: at start, scale
// (x / (1 + 0.5 × (a − x)), y / a, 1) with a = screenrules::AspectFactor of the screen.
#pragma once

#include "engine/Behaviour.h"

class scalev4 : public engine::MonoBehaviour {
public:
    void Start() override;
};
