// data/DataSongBase.h — saved progress of one catalog song.
#pragma once

#include <string>

#include "data/Data.h"
#include "engine/JsonRecord.h"

struct DataSongBase {
    int id = 0;             // the catalog song's id
    int sortBy = 0;         // the catalog song's Sort_By after a merge
    std::string nameSong;   // title, copied from the catalog when the entry is made
    int star = 0;           // best stars, 0 to 3
    int normalsscore = 0;   // best score in normal mode
    int score = 0;          // best score in endless mode
    bool like = false;      // in the favourites
    bool unlock = false;
    int rank = 0;           // best rank percentage
    int theme = 0;          // the catalog song's Theme
    // A fresh record (and a save written before gifts existed) reads as Unlock; the data store
    // sets Lock itself when it makes the entry of a locked song.
    Data::StateGiftSong GiftState = Data::StateGiftSong::Unlock;
};
GB_JSON_RECORD(DataSongBase, id, sortBy, nameSong, star, normalsscore, score, like, unlock, rank, theme, GiftState)
