/*
 * Converts a chart to and from JSON through the engine's record helpers, either as a new record or
 * into an existing one.
 */
#include "songs/authoring/DataSong.h"

std::optional<DataSong> DataSong::CreateFromJson(std::string_view text, std::string* error) {
    return engine::FromJson<DataSong>(text, error);
}

bool DataSong::LoadFormJson(std::string_view text, std::string* error) {
    std::optional<engine::Json> parsed = engine::ParseJson(text, error);
    // Returning before ReadJsonValue is what leaves the record untouched on a syntax error.
    if (!parsed) return false;
    if (!engine::ReadJsonValue(*parsed, *this)) {
        if (error) *error = std::string("expected a JSON object, found ") + parsed->type_name();
        return false;
    }
    return true;
}

std::string DataSong::SaveToJson() const { return engine::ToJson(*this); }
