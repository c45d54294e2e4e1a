/*
 * Splits raw catalog text into rows, then turns the rows or the '|' elements into BaseSong records
 * collected in a ParsedCatalog. Both parsers work on string views into the caller's text and copy
 * into strings only what a record keeps. Problems go two ways: Fail abandons the whole result,
 * while a note in warnings costs only a link or a song. Each song is parsed in full before its
 * file name is judged, and only an accepted song is moved into the list. BaseSong's column parsers
 * and ParseUnlock are shared by both forms, so a change there affects both.
 */
#include "data/CatalogParser.h"

#include <cstddef>
#include <utility>

#include "engine/Files.h"
#include "engine/Text.h"

namespace {

using engine::text::Lower;
using engine::text::Split;
using engine::text::Trim;
using Melvaran::ContentReader::GridSnap;
using Melvaran::ContentReader::NoteLine;
using Melvaran::ContentReader::NoteTab;

constexpr int kSettingsRows = 4;
// Row 4, the column header, is neither read nor checked. A catalog of just four or five rows
// therefore succeeds with no songs.
constexpr int kFirstSongRow = 5;
// The highest column read is 18, the tempo, so this check makes every f[...] below valid. Raise it
// when a later column is read; extra columns are accepted and ignored.
constexpr std::size_t kSongFields = 19;
constexpr std::size_t kQsmSongFields = 12;  // 0..11 are read; 12 is there but unused

struct SnapName {
    std::string_view text;
    GridSnap snap;
};
// Entries are compared as whole texts, so "1/4" cannot match "1/48" and the order of the table
// does not matter.
constexpr std::array<SnapName, 8> kSnaps{{
    {"1/4", GridSnap::OneByFour},
    {"1/8", GridSnap::OneByEight},
    {"1/12", GridSnap::OneByTwelve},
    {"1/16", GridSnap::OneBySixTeen},
    {"1/24", GridSnap::OneByTwentyFour},
    {"1/32", GridSnap::OneByThirtyTwo},
    {"1/48", GridSnap::OneByFortyEight},
    {"1/64", GridSnap::OneBySixtyFour},
}};

struct CategoryName {
    std::string_view text;
    Data::TypeCategory category;
};
// Names must be written in lower case here, because Get_Category lowers the column before
// comparing.
constexpr std::array<CategoryName, 5> kCategories{{
    {"edm", Data::TypeCategory::DanceEDM},
    {"pop", Data::TypeCategory::Pop},
    {"classical", Data::TypeCategory::Classical},
    {"rock", Data::TypeCategory::Rock},
    {"popular", Data::TypeCategory::Popular},
}};

// A decimal integer, blanks around it allowed (catalogs edited by hand often have them).
std::optional<int> ParseInt(std::string_view text) { return engine::text::ParseInt(text, {.blanks = true}); }

// Keeps messages short: a text of 41 bytes is shown as its first 40 followed by "...", one of 40
// is shown whole.
std::string Quote(std::string_view text) {
    constexpr std::size_t kShown = 40;
    std::string shown(text.substr(0, kShown));
    if (text.size() > kShown) shown += "...";
    return "\"" + shown + "\"";
}

// Failure of a row's column: "row 7, column 6 (theme): "x" is not a number".
std::string ColumnError(int row, std::size_t column, const char* what, std::string_view value) {
    // Both numbers count from zero, so row 7 is the eighth line. For the '|' form the row is the
    // element's number, with the header as 0.
    return "row " + std::to_string(row) + ", column " + std::to_string(column) + " (" + what + "): " + Quote(value) +
           " is not a number";
}

// The catalog stays empty, which makes the result test false. Whatever the caller had gathered so
// far, warnings included, is dropped with its local ParsedCatalog.
CatalogParseResult Fail(std::string error) { return CatalogParseResult{std::nullopt, std::move(error)}; }

// A link the game may download from; anything else is dropped with a note.
std::string WebLinkOrNothing(std::string_view link, const char* what, int row, std::vector<std::string>& warnings) {
    // An empty link is allowed and gives no note. Callers trim catalog columns first, since a
    // leading blank would hide the scheme and lose the link.
    if (link.empty() || IsWebLink(link)) return std::string(link);
    warnings.push_back("row " + std::to_string(row) + ": the " + what + " link " + Quote(link) +
                       " is not an http or https address and is not used");
    return {};
}

// The name's check shared by both catalog forms; false (with a note) when the row must be skipped.
bool AcceptFileName(std::string_view name, int row, std::vector<std::string>& warnings) {
    if (engine::Files::SafeFileName(name)) return true;
    warnings.push_back("row " + std::to_string(row) + ": the file name " + Quote(name) +
                       " is not a plain file name; the song is skipped");
    return false;
}

// The chart settings every song gets in plain mode.
void PlainChartSettings(BaseSong& song) {
    // Sets every field that content-service mode would read from chart columns, so a plain song
    // does not depend on BaseSong's defaults, which differ (SupperEasy and OneByFour).
    song.Line = NoteLine::All;
    song.Tab = NoteTab::Easy;
    song.GridSnap = GridSnap::OneByEight;
    song.Category = Data::TypeCategory::Other;
    song.Qsm_id = "0";
}

}  // namespace

// ---- BaseSong's column parsers -----------------------------------------------------------------

const std::array<std::string_view, 4> BaseSong::kLocalFileNames{
    "first_steps", "neon_drift", "copper_sky", "night_circuit"};

// Only outer blanks are ignored: " 1/8 " gives OneByEight, while "1 / 8" and an empty column fall
// through to the finest grid.
GridSnap BaseSong::GetSnap(std::string_view text) {
    text = Trim(text);
    for (const SnapName& entry : kSnaps)
        if (entry.text == text) return entry.snap;
    return GridSnap::OneByNinetySix;
}

Data::TypeCategory BaseSong::Get_Category(std::string_view text) {
    const std::string key = Lower(Trim(text));
    for (const CategoryName& entry : kCategories)
        if (entry.text == key) return entry.category;
    return Data::TypeCategory::Other;
}

// The comparison is exact, with case and blanks counting, so the caller must pass the name as it
// is to be used.
bool BaseSong::IsLocal(std::string_view fileName) {
    for (std::string_view local : kLocalFileNames)
        if (local == fileName) return true;
    return false;
}

// Flags are only ever switched on, so marking a category twice is harmless. ALL, Favorite and
// MySong fall to the default; Get_Category never returns them.
void CatalogCategories::Mark(Data::TypeCategory category) {
    switch (category) {
        case Data::TypeCategory::Popular: HavPopular = true; break;
        case Data::TypeCategory::DanceEDM: HavDanceEDM = true; break;
        case Data::TypeCategory::Pop: HavPop = true; break;
        case Data::TypeCategory::Rock: HavRock = true; break;
        case Data::TypeCategory::Classical: HavClassic = true; break;
        case Data::TypeCategory::Other: HavOther = true; break;
        default: break;
    }
}

// ---- Small helpers -----------------------------------------------------------------------------

bool IsWebLink(std::string_view link) {
    const std::string lower = Lower(link.substr(0, 8));
    return lower.starts_with("http://") || lower.starts_with("https://");
}

bool ParseUnlock(std::string_view field, BaseSong& song) {
    const std::string_view unlock = Trim(field);
    if (unlock == "free") {
        song.Type_Unlock.clear();
        song.Price = 0;
        return true;
    }
    if (unlock == Data::LockByads) {
        song.Type_Unlock = Data::LockByads;
        song.Price = 0;
        return true;
    }
    // The words above are case-sensitive, so "Free" lands here and fails as a price. On failure
    // Type_Unlock has already been changed, so the caller must discard the song, as both parsers
    // do.
    song.Type_Unlock = Data::LockByGem;
    const std::optional<int> price = ParseInt(unlock);
    if (!price) return false;
    song.Price = *price;
    return true;
}

std::vector<std::string> SplitCatalogLines(std::string_view text, CatalogLineBreaks breaks) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text.starts_with(kBom)) text.remove_prefix(kBom.size());

    std::vector<std::string> lines;
    if (breaks == CatalogLineBreaks::LfOnly) {
        for (std::string_view piece : Split(text, '\n')) {
            // Removes the CR of a CR LF pair; a CR elsewhere in the piece stays part of the row.
            if (piece.ends_with('\r')) piece.remove_suffix(1);
            lines.emplace_back(piece);
        }
        return lines;
    }
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        // Takes CR LF as one break. Without this step each such pair would add a blank row and
        // shift the row numbers, the settings rows and Sort_By.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Adds a last row that has no line break. "a\r\nb\n" ends with start at the text's size and
    // gives two rows, not three.
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

// ---- The CSV form ------------------------------------------------------------------------------

CatalogParseResult ParseCatalog(const std::vector<std::string>& lines, bool usingQsm) {
    ParsedCatalog out;

    if (lines.size() < static_cast<std::size_t>(kSettingsRows))
        return Fail("the catalog has " + std::to_string(lines.size()) + " rows; the " + std::to_string(kSettingsRows) +
                    " settings rows are missing");
    std::array<std::string_view, kSettingsRows> values;
    static constexpr std::array<const char*, kSettingsRows> kSettingNames{"data version", "mediation id",
                                                                          "attribution id", "steering sensitivity"};
    for (int row = 0; row < kSettingsRows; ++row) {
        const std::vector<std::string_view> fields = Split(lines[static_cast<std::size_t>(row)], ',');
        // Settings are recognised by position; the name in column 0 is not compared. "name"
        // without a comma fails here, "name," passes with an empty value, and in "name,a,b" only
        // "a" is used.
        if (fields.size() < 2)
            return Fail("row " + std::to_string(row) + " (" + kSettingNames[static_cast<std::size_t>(row)] +
                        ") has no value: " + Quote(lines[static_cast<std::size_t>(row)]));
        values[static_cast<std::size_t>(row)] = fields[1];
    }
    const std::optional<int> version = ParseInt(values[0]);
    if (!version) return Fail(ColumnError(0, 1, kSettingNames[0], values[0]));
    const std::optional<int> sensitivity = ParseInt(values[3]);
    if (!sensitivity) return Fail(ColumnError(3, 1, kSettingNames[3], values[3]));
    out.settings.data_version = *version;
    out.settings.mediation_id = std::string(values[1]);
    out.settings.attribution_id = std::string(values[2]);
    out.settings.sensitive_control = *sensitivity;

    for (std::size_t index = kFirstSongRow; index < lines.size(); ++index) {
        const int row = static_cast<int>(index);
        const std::string& line = lines[index];
        // Skipped after the row number is taken, so later songs keep their numbers: with row 6
        // blank, rows 5 and 7 get Sort_By 0 and 2.
        if (Trim(line).empty()) continue;

        const std::vector<std::string_view> f = Split(line, ',');
        if (f.size() < kSongFields)
            return Fail("row " + std::to_string(row) + " has " + std::to_string(f.size()) + " fields; a song needs " +
                        std::to_string(kSongFields));
        // Plain mode serves only the songs the app can fetch itself.
        if (!usingQsm && !Trim(f[13]).empty()) continue;

        // Plain mode has already passed over rows with a content id, so a bad number in one of
        // those cannot fail the catalog, though too few fields still does.
        BaseSong song;
        const std::optional<int> id = ParseInt(f[0]);
        if (!id) return Fail(ColumnError(row, 0, "song id", f[0]));
        song.id = *id;
        song.Sort_By = row - kFirstSongRow;
        song.File_name = std::string(f[1]);
        song.Name_Song = std::string(f[2]);
        if (!ParseUnlock(f[3], song)) return Fail(ColumnError(row, 3, "unlock", f[3]));
        song.Link_mp3 = WebLinkOrNothing(Trim(f[4]), "audio", row, out.warnings);
        song.Link_BIN = WebLinkOrNothing(Trim(f[5]), "chart", row, out.warnings);
        const std::optional<int> theme = ParseInt(f[6]);
        if (!theme) return Fail(ColumnError(row, 6, "theme", f[6]));
        song.Theme = *theme;
        // Columns 7 and 8 are not read. Zero for both means the song plays from its start to the
        // end of the audio.
        song.Start_Time = 0;
        song.End_Time = 0;
        if (usingQsm) {
            const std::optional<int> noteLine = ParseInt(f[9]);
            if (!noteLine) return Fail(ColumnError(row, 9, "note line", f[9]));
            const std::optional<int> tab = ParseInt(f[10]);
            if (!tab) return Fail(ColumnError(row, 10, "difficulty tab", f[10]));
            // The catalog holds the enumerators' own numbers, so renumbering NoteLine or NoteTab
            // would change what existing catalogs mean.
            song.Line = static_cast<NoteLine>(*noteLine);
            song.Tab = static_cast<NoteTab>(*tab);
            song.GridSnap = BaseSong::GetSnap(f[11]);
            song.Category = BaseSong::Get_Category(f[12]);
            song.Qsm_id = std::string(f[13]);
        } else {
            PlainChartSettings(song);
        }
        song.Tag = std::string(f[15]);
        song.author = std::string(f[16]);
        song.linkPreview = WebLinkOrNothing(Trim(f[17]), "preview", row, out.warnings);
        if (Trim(f[18]).empty()) {
            song.bpm = 100;
        } else {
            // The tempo must be a whole number although the field is a float: "128" becomes 128.0,
            // while "128.5" fails the catalog.
            const std::optional<int> bpm = ParseInt(f[18]);
            if (!bpm) return Fail(ColumnError(row, 18, "tempo", f[18]));
            song.bpm = static_cast<float>(*bpm);
        }

        // Checked last so that a broken row fails the catalog the same way whatever its name.
        if (!AcceptFileName(song.File_name, row, out.warnings)) continue;
        // Runs only for accepted songs, so a skipped row cannot switch on a category that has no
        // song. In plain mode all flags stay false.
        if (usingQsm) {
            out.categories.Mark(song.Category);
            out.rowFieldCounts.push_back(static_cast<int>(f.size()));
        }
        out.songs.push_back(std::move(song));
    }
    return CatalogParseResult{std::move(out), {}};
}

// ---- The '|' form ------------------------------------------------------------------------------

CatalogParseResult ParseQsmSongConfig(std::string_view text, bool usingQsm, std::string_view link) {
    ParsedCatalog out;
    const std::vector<std::string_view> elements = Split(text, '|');
    // Element 0 is the header, so a text without any '|' succeeds with no songs.
    for (std::size_t index = 1; index < elements.size(); ++index) {
        const int element = static_cast<int>(index);
        // A '|' at the end of the text leaves a blank element, which is passed over here instead
        // of failing the field count.
        if (Trim(elements[index]).empty()) continue;
        const std::vector<std::string_view> f = Split(elements[index], ',');
        if (f.size() < kQsmSongFields)
            return Fail("row " + std::to_string(element) + " has " + std::to_string(f.size()) +
                        " fields; a song needs " + std::to_string(kQsmSongFields));

        BaseSong song;
        const std::optional<int> id = ParseInt(f[0]);
        if (!id) return Fail(ColumnError(element, 0, "song id", f[0]));
        song.id = *id;
        // Trimmed because the name is matched exactly by IsLocal and becomes part of both links
        // below.
        song.File_name = std::string(Trim(f[1]));
        song.Name_Song = std::string(Trim(f[2]));
        if (!ParseUnlock(f[3], song)) return Fail(ColumnError(element, 3, "unlock", f[3]));
        const std::optional<int> theme = ParseInt(f[4]);
        if (!theme) return Fail(ColumnError(element, 4, "theme", f[4]));
        song.Theme = *theme;
        song.Start_Time = 0;
        song.End_Time = 0;
        if (usingQsm) {
            const std::optional<int> noteLine = ParseInt(f[7]);
            if (!noteLine) return Fail(ColumnError(element, 7, "note line", f[7]));
            const std::optional<int> tab = ParseInt(f[8]);
            if (!tab) return Fail(ColumnError(element, 8, "difficulty tab", f[8]));
            song.Line = static_cast<NoteLine>(*noteLine);
            song.Tab = static_cast<NoteTab>(*tab);
            song.GridSnap = BaseSong::GetSnap(f[9]);
            song.Category = BaseSong::Get_Category(f[10]);
            song.Qsm_id = std::string(Trim(f[11]));
        } else {
            // Unlike ParseCatalog, plain mode keeps elements that carry a content id here and
            // gives them "0" instead.
            PlainChartSettings(song);
        }
        song.Sort_By = element - 1;
        if (!AcceptFileName(song.File_name, element, out.warnings)) continue;
        // Built only after the name is accepted, since it goes into the address. If `link` is not
        // a web address, the song is still added, with both links empty and two warnings.
        if (!BaseSong::IsLocal(song.File_name)) {
            song.Link_mp3 = WebLinkOrNothing(std::string(link) + song.File_name + ".mp3", "audio", element, out.warnings);
            song.Link_BIN = WebLinkOrNothing(std::string(link) + song.File_name + ".bin", "chart", element, out.warnings);
        }
        if (usingQsm) out.categories.Mark(song.Category);
        out.songs.push_back(std::move(song));
    }
    return CatalogParseResult{std::move(out), {}};
}
