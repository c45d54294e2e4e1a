// data/baseTheme.h — the definition of one theme (an art style of the play scene).
#pragma once

#include <string>

#include "engine/JsonRecord.h"

struct baseTheme {
    std::string nameTheme;
    int themeId = 0;    // its index in the theme list, a Data::GameStyle value
    int price = 0;      // gems
    int lockType = 0;   // 0 = owned from the start
    std::string Sprt;   // sprite id of the shop card
};
GB_JSON_RECORD(baseTheme, nameTheme, themeId, price, lockType, Sprt)
