// data/baseSongDefinition.h — `baseSong`, a song definition asset. The catalog comes from the CSV,
// so nothing reads these; the record is kept so old definition files still have a type. (The
// file is not named after the class: "baseSong.h" and "BaseSong.h" would collide on a
// case-insensitive file system.)
#pragma once

#include <string>

#include "engine/JsonRecord.h"

struct baseSong {
    std::string nameSong;
    std::string nameBand;
    int id = 0;
    std::string typeUnlock;
    int priceUnlock = 0;
    int star = 0;
    int score = 0;
    std::string imgCD;  // sprite id
    bool typeNew = false;
    bool like = false;
    std::string Nameid;
};
GB_JSON_RECORD(baseSong, nameSong, nameBand, id, typeUnlock, priceUnlock, star, score, imgCD, typeNew, like, Nameid)
