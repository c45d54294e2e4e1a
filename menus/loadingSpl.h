// menus/loadingSpl.h — a marker component of the splash's loading art; it does nothing.
#pragma once

#include "engine/Behaviour.h"

class loadingSpl : public engine::MonoBehaviour {};
