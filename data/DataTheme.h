// data/DataTheme.h — the player's ownership of one theme.
#pragma once

#include <string>

#include "engine/JsonRecord.h"

struct DataTheme {
    int id = 0;  // index of the theme definition (a Data::GameStyle value)
    bool IsUnlock = false;
    std::string nametheme;
};
GB_JSON_RECORD(DataTheme, id, IsUnlock, nametheme)
