// play/objControl.h — on the win animation: its event hands the run over to the result screen
// (InGameControl::SetResultGame, which runs once per run whoever calls it first).
#pragma once

#include "engine/Behaviour.h"

class objControl : public engine::MonoBehaviour {
public:
    void Wingame();
};
