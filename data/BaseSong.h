// data/BaseSong.h — one catalog song, filled by the catalog reader.
//
// Every field starts at 0, empty or false; the catalog reader decides what each CSV column puts
// here (bpm included: the reader, not this record, supplies 100 for an empty column).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "chart/NoteTypes.h"
#include "data/Data.h"
#include "engine/JsonRecord.h"

struct BaseSong {
    int id = 0;
    int Sort_By = 0;          // row position in the catalog, made consecutive by the first-run build
    std::string File_name;    // base name of the song's .mp3 and .bin
    std::string Name_Song;
    std::string Name_Band;
    std::string Type_Unlock;  // "" (free), Data::LockByads or Data::LockByGem
    int Price = 0;            // gems, when Type_Unlock is Data::LockByGem
    std::string Type_Song;
    std::string Link_mp3;
    std::string Link_BIN;
    int Theme = 0;
    float Start_Time = 0;     // seconds: start of the playable part
    float End_Time = 0;       // seconds; below 1 means "to the end of the audio"
    // Qualified on purpose: the field names reuse the type names.
    Melvaran::ContentReader::NoteLine Line = Melvaran::ContentReader::NoteLine::All;
    Melvaran::ContentReader::NoteTab Tab = Melvaran::ContentReader::NoteTab::SupperEasy;
    Melvaran::ContentReader::GridSnap GridSnap = Melvaran::ContentReader::GridSnap::OneByFour;
    Data::TypeCategory Category = Data::TypeCategory::ALL;
    std::string Qsm_id;       // id at the content service; "0" or "" when not served by it
    std::string Tag;
    std::string author;
    std::string linkPreview;
    float bpm = 0;

    // Column parsers of the catalog reader (data/CatalogParser.cpp). Both trim the text first.
    // "1/4" .. "1/64" name their grid; anything else is the finest grid, OneByNinetySix.
    static Melvaran::ContentReader::GridSnap GetSnap(std::string_view text);
    // "edm", "pop", "classical", "rock", "popular" in any case; anything else is Other.
    static Data::TypeCategory Get_Category(std::string_view text);
    // The songs whose audio and chart ship inside the app (StreamingAssets/Archive).
    static const std::array<std::string_view, 4> kLocalFileNames;
    static bool IsLocal(std::string_view fileName);
};
GB_JSON_RECORD(BaseSong, id, Sort_By, File_name, Name_Song, Name_Band, Type_Unlock, Price, Type_Song, Link_mp3,
               Link_BIN, Theme, Start_Time, End_Time, Line, Tab, GridSnap, Category, Qsm_id, Tag, author,
               linkPreview, bpm)
