/*
 * Reads and writes the map record as JSON, delegating the field handling to the engine's record
 * helpers.
 */
#include "songs/authoring/DataSongFinal.h"

std::optional<DataSongFinal> DataSongFinal::CreatFromJson(std::string_view text, std::string* error) {
    return engine::FromJson<DataSongFinal>(text, error);
}

bool DataSongFinal::LoadFromJson(std::string_view text, std::string* error) {
    std::optional<engine::Json> parsed = engine::ParseJson(text, error);
    if (!parsed) return false;
    // Fails on well-formed JSON of the wrong kind, such as an array, which the message then names.
    if (!engine::ReadJsonValue(*parsed, *this)) {
        if (error) *error = std::string("expected a JSON object, found ") + parsed->type_name();
        return false;
    }
    return true;
}

std::string DataSongFinal::SaveToJson() const { return engine::ToJson(*this); }
