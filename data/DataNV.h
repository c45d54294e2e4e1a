// data/DataNV.h — the player's ownership of one ball.
#pragma once

#include <string>

#include "engine/JsonRecord.h"

struct DataNV {
    std::string nameCharacter;
    int charIndex = 0;  // index of the ball definition
    bool Unlock = false;
};
GB_JSON_RECORD(DataNV, nameCharacter, charIndex, Unlock)
