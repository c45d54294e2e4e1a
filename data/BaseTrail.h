// data/BaseTrail.h — the definition of one trail.
//
// The shop takes a locked trail's lock kind from the ball definition at the same index, so there
// are never more trails than balls; `Locktype` only says whether it is owned from the start.
#pragma once

#include <string>

#include "engine/JsonRecord.h"

struct BaseTrail {
    int Id = 0;           // its index in the trail list
    int Price = 0;        // gems
    int Locktype = 0;     // 0 = owned from the start
    std::string Strail;   // sprite id of the shop card
    std::string Mat;      // material id drawn behind the ball
};
GB_JSON_RECORD(BaseTrail, Id, Price, Locktype, Strail, Mat)
