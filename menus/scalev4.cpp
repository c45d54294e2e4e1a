/*
 * The aspect factor is read once, at start, and applied to the scale the object already has.
 */
#include "menus/scalev4.h"

#include "engine/Application.h"
#include "engine/Transform.h"
#include "menus/ScreenRules.h"

void scalev4::Start() {
    const float a = screenrules::AspectFactor(engine::Screen::width, engine::Screen::height);
    transform()->localScale = screenrules::ScaleV4(transform()->localScale, a);
}
