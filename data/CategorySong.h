// data/CategorySong.h — the song-list tabs the data store builds at start.
#pragma once

#include <string>
#include <vector>

#include "engine/JsonRecord.h"

struct CategorySong {
    bool EnableTab = true;
    std::vector<std::string> Tabs{"ALL", "MY SONGS", "FAVORITES"};
};
GB_JSON_RECORD(CategorySong, EnableTab, Tabs)
