// data/DataMySong.h — the player's imported songs, stored as JSON under "MySongConfig".
#pragma once

#include <vector>

#include "data/BaseMySong.h"
#include "engine/JsonRecord.h"

struct DataMySong {
    std::vector<BaseMySong> dataMySong;
};
GB_JSON_RECORD(DataMySong, dataMySong)
