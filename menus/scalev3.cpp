/*
 * Scales whatever localScale the object has at start, once, so later screen changes are not
 * followed.
 */
#include "menus/scalev3.h"

#include "engine/Application.h"
#include "engine/Transform.h"
#include "menus/ScreenRules.h"

void scalev3::Start() {
    const float a = screenrules::AspectFactor(engine::Screen::width, engine::Screen::height);
    transform()->localScale = screenrules::ScaleV3(transform()->localScale, a);
}
