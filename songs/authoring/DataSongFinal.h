// songs/authoring/DataSongFinal.h — the map tool's export record: the map's end time and its
// beats. Only EndTime is filled by the map tool; QueBeats is there for maps written by hand.
//
// JSON form: {"EndTime": 12.5, "QueBeats": [{"StartTime": 1.5, "AngleZ": 180, "IsLeft": 1,
// "TypeState": 0}]}, read under the rules of engine/JsonRecord.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/JsonRecord.h"

struct Beats {
    float StartTime = 0.0f;
    float AngleZ = 0.0f;
    float IsLeft = 0.0f;
    std::int32_t TypeState = 0;
};
GB_JSON_RECORD(Beats, StartTime, AngleZ, IsLeft, TypeState)

struct DataSongFinal {
    float EndTime = 0.0f;
    std::vector<Beats> QueBeats;

    static std::optional<DataSongFinal> CreatFromJson(std::string_view text, std::string* error = nullptr);
    // Overwrites this record with the fields of the text; a syntax error changes nothing.
    bool LoadFromJson(std::string_view text, std::string* error = nullptr);
    std::string SaveToJson() const;
};
GB_JSON_RECORD(DataSongFinal, EndTime, QueBeats)
