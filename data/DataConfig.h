// data/DataConfig.h — the player's saved state, stored as JSON under "dataconfig".
//
// The data store keeps `dataSong` in step with the catalog and the three ownership lists in step
// with the ball, trail and theme definitions; this record only holds them.
#pragma once

#include <vector>

#include "data/DataNV.h"
#include "data/DataSongBase.h"
#include "data/DataTheme.h"
#include "data/DataTrail.h"
#include "engine/JsonRecord.h"

struct DataConfig {
    std::vector<DataSongBase> dataSong;  // progress of each catalog song
    std::vector<DataNV> dataNV;          // one per ball definition
    std::vector<DataTrail> dataTrail;    // one per trail definition
    std::vector<DataTheme> dataTheme;    // one per theme definition
    int diamond = 10;                    // gem balance
    int stamina = 10;                    // kept and saved; nothing spends it
    int allstar = 0;                     // total stars over catalog and own songs
    int lastSongPlay = 0;                // current song: catalog index, or own-song index when IsSelectMySong
    int CharacterCurrent = 0;            // current ball
    int TrailCurrent = 0;                // current trail
    int themecurrent = 2;                // current theme (Data::GameStyle::Normal)
    bool IsSelectMySong = false;         // the current song is an imported one
};
GB_JSON_RECORD(DataConfig, dataSong, dataNV, dataTrail, dataTheme, diamond, stamina, allstar, lastSongPlay,
               CharacterCurrent, TrailCurrent, themecurrent, IsSelectMySong)
