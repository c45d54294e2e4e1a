// data/CatalogParser.h — the song catalog text turned into records, with nothing else touched.
//
//     std::vector<std::string> lines = SplitCatalogLines(text, CatalogLineBreaks::Any);
//     CatalogParseResult parsed = ParseCatalog(lines, /*usingQsm=*/false);
//     if (!parsed) { ... parsed.error ... }
//
// The catalog is a comma-separated text without quoting. Rows 0 to 3 are settings
// "<name>,<value>" (data version, mediation id, attribution id, steering sensitivity), row 4 is a
// column header, every later row is a song of at least 19 fields. Row numbers count every line,
// blank ones included, and a song's Sort_By is its row number minus 5, so blank and skipped rows
// leave gaps.
//
// Two modes: content-service mode (the catalog's songs come through the content SDK) takes every
// song row and reads the chart columns 9 to 13; plain mode takes only rows without a content-service
// id (column 13) and gives them the fixed chart settings every built-in song uses.
//
// What it guarantees:
// - All or nothing: a settings row without a value, a song row with fewer than 19 fields or a number
//   that does not parse fails the whole catalog with a message naming the row; no half catalog is
//   ever handed out.
// - A song whose file name is not a plain file name (a path, "..", a control character, empty) is
//   skipped with a warning: the game builds paths from that name. Links (audio, chart, preview) that
//   are not http or https are dropped with a warning, so a catalog can never make the game read a
//   local file.
// - No locale: numbers are read with std::from_chars, blanks are the ASCII ones.
//
// The data store applies a result (settings, songs, category flags) and logs its notes.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/BaseSong.h"
#include "engine/JsonRecord.h"

// The four settings rows.
struct CatalogSettings {
    int data_version = 0;
    std::string mediation_id;
    std::string attribution_id;
    int sensitive_control = 55;
};
GB_JSON_RECORD(CatalogSettings, data_version, mediation_id, attribution_id, sensitive_control)

// Which song-list categories have at least one song (set by Get_Category only).
struct CatalogCategories {
    bool HavPopular = false;
    bool HavDanceEDM = false;
    bool HavPop = false;
    bool HavRock = false;
    bool HavClassic = false;
    bool HavOther = false;

    void Mark(Data::TypeCategory category);
};

struct ParsedCatalog {
    CatalogSettings settings;
    std::vector<BaseSong> songs;
    CatalogCategories categories;
    // Content-service mode: the field count of each song row taken, in order (the store logs them).
    std::vector<int> rowFieldCounts;
    // Rows skipped and links dropped, one line each, for the log.
    std::vector<std::string> warnings;
};

struct CatalogParseResult {
    std::optional<ParsedCatalog> catalog;
    std::string error;  // set when catalog is empty
    explicit operator bool() const { return catalog.has_value(); }
};

enum class CatalogLineBreaks {
    Any,     // CR LF, LF and CR each end a row (how a file is read line by line)
    LfOnly,  // only LF ends a row; a CR left at the end of a row is dropped
};

// Rows of a catalog text. A leading UTF-8 byte-order mark is dropped. With Any, a final line break
// does not start another row; with LfOnly it leaves an empty last row (blank rows are skipped).
std::vector<std::string> SplitCatalogLines(std::string_view text, CatalogLineBreaks breaks);

// Rows (from SplitCatalogLines) into settings and songs.
CatalogParseResult ParseCatalog(const std::vector<std::string>& lines, bool usingQsm);

// The dormant second catalog form: songs separated by '|', element 0 a header, fields
// id, file name, title, unlock, theme, start, end, line, tab, grid snap, category, content id.
// Audio and chart links are `link` + file name + ".mp3" / ".bin", none for the built-in files
// (BaseSong::IsLocal). Settings are not part of this form and keep their defaults.
CatalogParseResult ParseQsmSongConfig(std::string_view text, bool usingQsm, std::string_view link);

// The unlock column: "free" (exactly, after trimming) is free, "ads" is unlocked by an
// advertisement, anything else is a gem price and must be a decimal integer. False when it is not.
bool ParseUnlock(std::string_view field, BaseSong& song);

// True for an "http://" or "https://" address (scheme in any case).
bool IsWebLink(std::string_view link);

