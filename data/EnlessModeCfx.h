// data/EnlessModeCfx.h — endless-mode settings record. The data store keeps one; the settings in
// use come from the ad front's own configuration text.
#pragma once

#include "engine/JsonRecord.h"

struct EnlessModeCfx {
    bool EnableEnlessMode = true;
    int ReviveLimit = 4;
    float DelayTime = 1;
};
GB_JSON_RECORD(EnlessModeCfx, EnableEnlessMode, ReviveLimit, DelayTime)
