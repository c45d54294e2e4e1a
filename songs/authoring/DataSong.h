// songs/authoring/DataSong.h — a chart authored as sections of keys, as the authoring tools read it.
//
// JSON form (keys are the field names):
//   {"startTime": 0, "endTime": 12.5, "section": [{"start": 0, "speed": 1,
//     "keys": [{"time": 1500, "type": 0, "duration": 0, "anim": 0, "road": 1}]}]}
// A key's `time` is in milliseconds. Reading follows engine/JsonRecord.h: unknown keys are
// ignored, a missing or wrong-typed field keeps its default, a syntax error reads nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/JsonRecord.h"

struct Key {
    float time = 0.0f;  // milliseconds
    std::int32_t type = 0;
    std::int32_t duration = 0;
    std::int32_t anim = 0;
    std::int32_t road = 0;
};
GB_JSON_RECORD(Key, time, type, duration, anim, road)

struct Sector {
    float start = 0.0f;
    float speed = 0.0f;
    std::vector<Key> keys;
};
GB_JSON_RECORD(Sector, start, speed, keys)

struct DataSong {
    float startTime = 0.0f;
    float endTime = 0.0f;
    std::vector<Sector> section;

    // A new record from the text; nullopt (with `error` saying why) when the text is not a JSON
    // object.
    static std::optional<DataSong> CreateFromJson(std::string_view text, std::string* error = nullptr);
    // Overwrites this record with the fields of the text. On a syntax error the record is left as
    // it was and false comes back.
    bool LoadFormJson(std::string_view text, std::string* error = nullptr);
    std::string SaveToJson() const;
};
GB_JSON_RECORD(DataSong, startTime, endTime, section)
