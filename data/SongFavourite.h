// data/SongFavourite.h — one entry of the favourites list (rebuilt from the like flags, never saved).
#pragma once

#include "engine/JsonRecord.h"

struct SongFavourite {
    int Index = 0;              // catalog index, or own-song index when IsSongCustom
    bool IsSongCustom = false;  // an imported song

    SongFavourite() = default;
    SongFavourite(int index, bool isSongCustom) : Index(index), IsSongCustom(isSongCustom) {}

    int GetIndex() const { return Index; }
    bool GetIsSong() const { return IsSongCustom; }
};
GB_JSON_RECORD(SongFavourite, Index, IsSongCustom)
