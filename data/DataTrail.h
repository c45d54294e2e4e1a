// data/DataTrail.h — the player's ownership of one trail.
#pragma once

#include "engine/JsonRecord.h"

struct DataTrail {
    int Id = 0;  // index of the trail definition
    bool IsUnlock = false;
};
GB_JSON_RECORD(DataTrail, Id, IsUnlock)
