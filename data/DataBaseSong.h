// data/DataBaseSong.h — the song catalog as the data store holds it (never saved).
#pragma once

#include <vector>

#include "data/BaseSong.h"
#include "engine/JsonRecord.h"

struct DataBaseSong {
    std::vector<BaseSong> data;
};
GB_JSON_RECORD(DataBaseSong, data)
