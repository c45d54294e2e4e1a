// contentsdk/InitConfig.h — the content configuration: which songs the content service holds and
// where their files are.
//
// Read from the JSON document "Qsm_Config.json" (downloaded, stored or shipped). Keys the records
// do not declare are ignored; a missing key or a value of the wrong type leaves the field empty
// (0 for the timestamp), so a half-filled document still reads. A syntax error reads nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/JsonRecord.h"

namespace Melvaran::Qsm {

// One file of a song: ".mp3" marks the audio; the chart is the first element whose type holds
// ".blueprint" or does not hold ".mp3".
struct ContentElement {
    std::string file_type;
    std::string content_link;  // path appended to InitConfig::link
    std::string id;            // content id, kept for event reports
};
GB_JSON_RECORD(ContentElement, file_type, content_link, id)

struct CrossElement {
    std::string song_id;  // the catalog's Qsm_id
    std::vector<ContentElement> content_link;
};
GB_JSON_RECORD(CrossElement, song_id, content_link)

struct InitConfig {
    std::string bundle_id;        // non-empty: the configuration is usable
    std::int64_t timestamp = 0;   // version: only a greater one replaces the held configuration
    std::string url_api;          // event endpoint override
    std::string game_name;
    std::string link;             // URL prefix of every content_link
    std::vector<CrossElement> data;

    // Whether the document is a configuration at all: an error document in JSON form has no
    // bundle, whatever its timestamp says.
    bool Usable() const { return !bundle_id.empty(); }

    // Parses a configuration document; nullopt (with the reason) when it is not a JSON object.
    static std::optional<InitConfig> Parse(std::string_view text, std::string* error = nullptr) {
        return engine::FromJson<InitConfig>(text, error);
    }
};
GB_JSON_RECORD(InitConfig, bundle_id, timestamp, url_api, game_name, link, data)

}  // namespace Melvaran::Qsm
