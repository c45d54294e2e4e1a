/*
 * At the default x of -6, sixty updates make one full turn.
 */
#include "menus/rota.h"

#include "engine/Transform.h"

void rota::Update() { transform()->Rotate({0.0f, 0.0f, x}); }
