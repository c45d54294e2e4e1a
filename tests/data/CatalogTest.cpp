// The catalog text turned into records: rows, unlocks, gaps, modes, column parsers, line breaks.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "data/CatalogParser.h"
#include "data/Data.h"
#include "data/DataBaseSong.h"
#include "engine/Paths.h"
#include "engine/Text.h"

namespace {

using Melvaran::ContentReader::GridSnap;
using Melvaran::ContentReader::NoteLine;
using Melvaran::ContentReader::NoteTab;

// Feeds small catalog texts through the parser and checks the records, flags, warnings and errors
// that come out. SplitCatalogLines cuts the text into lines and ParseCatalog reads them, in plain
// or content-service mode, which decides the columns and rows that count; ParseQsmSongConfig reads
// a second, shorter layout. Row and Parse build the input, so a test states just the column it is
// about. These five lines are rows 0 to 4, four settings and a header, so the first song is row 5
// in error texts and has Sort_By 0.
constexpr const char* kHead = "data_version,4\nmediation_id,med-1\nattribution_id,att-1\nsensitive_control,70\nheader\n";

// One song row with the given columns; the rest are filler that parses.
struct Row {
    std::string id = "1";
    std::string file = "song";
    std::string title = "Title";
    std::string unlock = "free";
    std::string mp3 = "https://cdn.test/song.mp3";
    std::string bin = "https://cdn.test/song.bin";
    std::string theme = "3";
    // This and the next three columns hold values that differ from plain mode's fixed results
    // (All, Easy, 1/8, Other), so a plain parse that read them would be caught.
    std::string line = "2";
    std::string tab = "3";
    std::string snap = "1/16";
    std::string category = "rock";
    // Empty by default, because plain mode drops a catalog row that carries an id here.
    std::string qsmId;
    std::string tag = "HOT";
    std::string author = "someone";
    std::string preview = "http://cdn.test/p.mp3";
    std::string bpm = "128";

    std::string Text() const {
        return id + "," + file + "," + title + "," + unlock + "," + mp3 + "," + bin + "," + theme + ",7,9," + line +
               "," + tab + "," + snap + "," + category + "," + qsmId + ",x," + tag + "," + author + "," + preview + "," +
               bpm;
    }
};

// Puts the body after kHead, so its first line is row 5, and accepts any style of line break.
CatalogParseResult Parse(const std::string& body, bool usingQsm = false) {
    return ParseCatalog(SplitCatalogLines(std::string(kHead) + body, CatalogLineBreaks::Any), usingQsm);
}

std::vector<int> SortKeys(const ParsedCatalog& catalog) {
    std::vector<int> keys;
    for (const BaseSong& song : catalog.songs) keys.push_back(song.Sort_By);
    return keys;
}

TEST(Catalog, SettingsAndAPlainSong) {
    const CatalogParseResult parsed = Parse(Row{}.Text() + "\n");
    ASSERT_TRUE(parsed) << parsed.error;
    const ParsedCatalog& c = *parsed.catalog;
    EXPECT_EQ(c.settings.data_version, 4);
    EXPECT_EQ(c.settings.mediation_id, "med-1");
    EXPECT_EQ(c.settings.attribution_id, "att-1");
    EXPECT_EQ(c.settings.sensitive_control, 70);
    ASSERT_EQ(c.songs.size(), 1u);
    const BaseSong& s = c.songs[0];
    EXPECT_EQ(s.id, 1);
    EXPECT_EQ(s.Sort_By, 0);
    EXPECT_EQ(s.File_name, "song");
    EXPECT_EQ(s.Name_Song, "Title");
    EXPECT_EQ(s.Link_mp3, "https://cdn.test/song.mp3");
    EXPECT_EQ(s.Link_BIN, "https://cdn.test/song.bin");
    EXPECT_EQ(s.Theme, 3);
    EXPECT_EQ(s.Start_Time, 0.0f);  // columns 7 and 8 are not read
    EXPECT_EQ(s.End_Time, 0.0f);
    EXPECT_EQ(s.Tag, "HOT");
    EXPECT_EQ(s.author, "someone");
    EXPECT_EQ(s.linkPreview, "http://cdn.test/p.mp3");
    EXPECT_EQ(s.bpm, 128.0f);
    // Plain mode: the fixed chart settings whatever columns 9 to 13 hold, and no category flags.
    EXPECT_EQ(s.Line, NoteLine::All);
    EXPECT_EQ(s.Tab, NoteTab::Easy);
    EXPECT_EQ(s.GridSnap, GridSnap::OneByEight);
    EXPECT_EQ(s.Category, Data::TypeCategory::Other);
    EXPECT_EQ(s.Qsm_id, "0");
    // The row says rock, yet the flags stay down in plain mode, even HavOther for a song that is
    // stored as Other.
    EXPECT_FALSE(c.categories.HavRock);
    EXPECT_FALSE(c.categories.HavOther);
    // Field counts are gathered in content-service mode only; the next test expects them there.
    EXPECT_TRUE(c.rowFieldCounts.empty());
}

TEST(Catalog, ContentServiceModeReadsTheChartColumns) {
    Row row;
    row.qsmId = "Q-17";
    row.category = "EDM ";
    Row second;
    second.id = "2";
    second.category = "jazz";
    // Two added columns make the first row 21 fields long against the usual 19: surplus fields are
    // tolerated and counted.
    const CatalogParseResult parsed = Parse(row.Text() + ",extra,columns\n" + second.Text() + "\n", true);
    ASSERT_TRUE(parsed) << parsed.error;
    const ParsedCatalog& c = *parsed.catalog;
    ASSERT_EQ(c.songs.size(), 2u);
    const BaseSong& s = c.songs[0];
    EXPECT_EQ(s.Line, NoteLine::LineTwo);
    EXPECT_EQ(s.Tab, NoteTab::Hard);
    EXPECT_EQ(s.GridSnap, GridSnap::OneBySixTeen);
    EXPECT_EQ(s.Category, Data::TypeCategory::DanceEDM);
    EXPECT_EQ(s.Qsm_id, "Q-17");
    EXPECT_TRUE(c.categories.HavDanceEDM);
    // Raised by the jazz row: a category without a value of its own becomes Other.
    EXPECT_TRUE(c.categories.HavOther);
    EXPECT_FALSE(c.categories.HavRock);
    EXPECT_EQ(c.rowFieldCounts, (std::vector<int>{21, 19}));
}

TEST(Catalog, UnlockColumn) {
    struct Case {
        const char* field;
        bool ok;
        // Checked for failures too: text that is neither free nor ads counts as a gem price, so
        // the type is "diamond" even when the number does not parse.
        const char* type;
        int price;
    };
    const Case cases[] = {
        {"free", true, "", 0},
        {"  free ", true, "", 0},
        {"ads", true, "ads", 0},
        {"250", true, "diamond", 250},
        {" 40 ", true, "diamond", 40},
        {"FREE", false, "diamond", 0},  // not "free": a price that is not a number
        {"Ads", false, "diamond", 0},
        {"", false, "diamond", 0},
        {"12gems", false, "diamond", 0},
    };
    for (const Case& c : cases) {
        Row row;
        row.unlock = c.field;
        const CatalogParseResult parsed = Parse(row.Text());
        // The same field goes through the whole parser and through ParseUnlock alone, so the two
        // cannot drift apart.
        EXPECT_EQ(static_cast<bool>(parsed), c.ok) << '"' << c.field << '"';
        BaseSong song;
        EXPECT_EQ(ParseUnlock(c.field, song), c.ok) << '"' << c.field << '"';
        EXPECT_EQ(song.Type_Unlock, c.type) << '"' << c.field << '"';
        if (c.ok) {
            EXPECT_EQ(song.Price, c.price) << '"' << c.field << '"';
        } else {
            EXPECT_NE(parsed.error.find("row 5, column 3"), std::string::npos) << parsed.error;
        }
    }
}

// A blank tempo falls back to 100, a space in front is ignored, and the rest must be a whole
// number: 12.5 is not rounded but fails the entire catalog.
TEST(Catalog, TempoColumn) {
    struct Case {
        const char* field;
        bool ok;
        float bpm;
    };
    for (const Case& c : {Case{"", true, 100}, Case{"   ", true, 100}, Case{"128", true, 128}, Case{" 90", true, 90},
                          Case{"12.5", false, 0}, Case{"fast", false, 0}}) {
        Row row;
        row.bpm = c.field;
        const CatalogParseResult parsed = Parse(row.Text() + "\n");
        ASSERT_EQ(static_cast<bool>(parsed), c.ok) << '"' << c.field << '"' << parsed.error;
        if (c.ok) {
            EXPECT_EQ(parsed.catalog->songs[0].bpm, c.bpm) << '"' << c.field << '"';
        }
    }
}

// Sort_By is the row number minus 5: blank rows, content-service rows in plain mode and rows with
// an unsafe file name all leave their number unused.
TEST(Catalog, SkippedRowsLeaveSortGaps) {
    Row a, qsm, unsafe, b, blanks;
    a.id = "10";
    qsm.id = "11";
    qsm.qsmId = " Q1 ";
    unsafe.id = "12";
    unsafe.file = "../../prefs";
    b.id = "13";
    const std::string body = a.Text() + "\n\n" + qsm.Text() + "\n" + unsafe.Text() + "\n \t \n" + b.Text() + "\n";

    const CatalogParseResult plain = Parse(body, false);
    ASSERT_TRUE(plain) << plain.error;
    EXPECT_EQ(SortKeys(*plain.catalog), (std::vector<int>{0, 5}));
    // Only the unsafe name warns; blank rows and the content-service row are dropped silently.
    ASSERT_EQ(plain.catalog->warnings.size(), 1u);
    EXPECT_NE(plain.catalog->warnings[0].find("not a plain file name"), std::string::npos);

    const CatalogParseResult qsmMode = Parse(body, true);
    ASSERT_TRUE(qsmMode) << qsmMode.error;
    EXPECT_EQ(SortKeys(*qsmMode.catalog), (std::vector<int>{0, 2, 5}));
    EXPECT_EQ(qsmMode.catalog->songs[1].Qsm_id, " Q1 ");  // as is
}

TEST(Catalog, UnsafeFileNamesAreSkipped) {
    for (const char* name : {"", "..", ".", "a/b", "a\\b", "/etc/passwd", "tab\there"}) {
        Row bad;
        bad.file = name;
        // The good row after the bad one is row 6, so Sort_By 1 shows that the bad row was skipped
        // without ending the parse.
        const CatalogParseResult parsed = Parse(bad.Text() + "\n" + Row{}.Text() + "\n");
        ASSERT_TRUE(parsed) << name << ": " << parsed.error;
        ASSERT_EQ(parsed.catalog->songs.size(), 1u) << name;
        EXPECT_EQ(parsed.catalog->songs[0].Sort_By, 1) << name;
    }
    std::string withNul = Row{}.Text();
    // Replaces the first "song", which is the file column, since the links come later in the row.
    // The length 5 keeps the NUL.
    withNul.replace(withNul.find("song"), 4, std::string("so\0ng", 5));
    const CatalogParseResult parsed = Parse(withNul + "\n");
    ASSERT_TRUE(parsed) << parsed.error;
    EXPECT_TRUE(parsed.catalog->songs.empty());
}

TEST(Catalog, OnlyWebLinksAreKept) {
    struct Case {
        const char* link;
        bool kept;
    };
    for (const Case& c : {Case{"https://cdn.test/a.mp3", true}, Case{"HTTP://cdn.test/a.mp3", true},
                          Case{" http://cdn.test/a.mp3 ", true}, Case{"", true}, Case{"file:///etc/passwd", false},
                          Case{"/home/player/.local/share/gatebeat/prefs.db", false}, Case{"song.mp3", false},
                          Case{"ftp://cdn.test/a.mp3", false}, Case{"httpx://cdn.test", false}}) {
        Row row;
        row.mp3 = c.link;
        row.bin = c.link;
        row.preview = c.link;
        const CatalogParseResult parsed = Parse(row.Text() + "\n");
        ASSERT_TRUE(parsed) << c.link;
        const BaseSong& s = parsed.catalog->songs.at(0);
        // A kept link is stored trimmed; a refused one becomes empty while its song stays in the
        // catalog.
        const std::string expected = c.kept ? std::string(engine::text::Trim(c.link)) : std::string();
        EXPECT_EQ(s.Link_mp3, expected) << c.link;
        EXPECT_EQ(s.Link_BIN, expected) << c.link;
        EXPECT_EQ(s.linkPreview, expected) << c.link;
        // The bad link sits in three columns and each gives a warning; an empty link is simply
        // absent and gives none.
        EXPECT_EQ(parsed.catalog->warnings.size(), c.kept ? 0u : 3u) << c.link;
    }
}

TEST(Catalog, FailuresNameTheRow) {
    Row badTheme;
    badTheme.theme = "blue";
    Row badLine;
    badLine.line = "x";
    struct Case {
        std::string text;
        bool qsm;
        // A fragment looked for in the error, which names the row counted from 0 and, for a bad
        // song value, its column.
        const char* error;
    };
    const Case cases[] = {
        {std::string(kHead) + "1,song,Title,free,,,3,0,0,0,1,1/8,pop,,x,,,\n", false, "row 5 has 18 fields"},
        {std::string(kHead) + Row{}.Text() + "\n1,short\n", false, "row 6 has 2 fields"},
        {std::string(kHead) + badTheme.Text(), false, "row 5, column 6"},
        {std::string(kHead) + badLine.Text(), true, "row 5, column 9"},
        {"data_version,4\nmediation_id\nattribution_id,\nsensitive_control,55\n", false, "row 1"},
        {"data_version,four\nmediation_id,\nattribution_id,\nsensitive_control,55\n", false, "row 0"},
        {"data_version,4\nmediation_id,\nattribution_id,\nsensitive_control,\n", false, "row 3"},
        {"data_version,4\nmediation_id,\n", false, "settings rows are missing"},
        {"", false, "settings rows are missing"},
    };
    for (const Case& c : cases) {
        const CatalogParseResult parsed = ParseCatalog(SplitCatalogLines(c.text, CatalogLineBreaks::Any), c.qsm);
        EXPECT_FALSE(parsed) << c.text;
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
    }
    // A bad row in plain mode's chart columns does not matter: they are not read there.
    EXPECT_TRUE(Parse(badLine.Text(), false));
    // Settings rows without songs are a valid, empty catalog; an empty value is still a value.
    const CatalogParseResult empty = Parse("");
    ASSERT_TRUE(empty) << empty.error;
    EXPECT_TRUE(empty.catalog->songs.empty());
}

TEST(Catalog, ColumnParsers) {
    struct Snap {
        const char* text;
        GridSnap snap;
    };
    // Spaces around the text are trimmed, and what is not a listed fraction falls to 1/96, so a
    // typing error gives the finest grid and no failure.
    for (const Snap& c : {Snap{"1/4", GridSnap::OneByFour}, Snap{"1/8", GridSnap::OneByEight},
                          Snap{"1/12", GridSnap::OneByTwelve}, Snap{" 1/16 ", GridSnap::OneBySixTeen},
                          Snap{"1/24", GridSnap::OneByTwentyFour}, Snap{"1/32", GridSnap::OneByThirtyTwo},
                          Snap{"1/48", GridSnap::OneByFortyEight}, Snap{"1/64", GridSnap::OneBySixtyFour},
                          Snap{"1/96", GridSnap::OneByNinetySix}, Snap{"", GridSnap::OneByNinetySix},
                          Snap{"1/3", GridSnap::OneByNinetySix}, Snap{"4", GridSnap::OneByNinetySix}})
        EXPECT_EQ(BaseSong::GetSnap(c.text), c.snap) << '"' << c.text << '"';

    struct Category {
        const char* text;
        Data::TypeCategory category;
    };
    // Compared trimmed and without regard to case, but as a whole: Popular is not taken for Pop,
    // and "dance edm" is not EDM.
    for (const Category& c : {Category{"EDM ", Data::TypeCategory::DanceEDM}, Category{"edm", Data::TypeCategory::DanceEDM},
                              Category{"Pop", Data::TypeCategory::Pop}, Category{"CLASSICAL", Data::TypeCategory::Classical},
                              Category{" rock", Data::TypeCategory::Rock}, Category{"Popular", Data::TypeCategory::Popular},
                              Category{"jazz", Data::TypeCategory::Other}, Category{"", Data::TypeCategory::Other},
                              Category{"dance edm", Data::TypeCategory::Other}})
        EXPECT_EQ(BaseSong::Get_Category(c.text), c.category) << '"' << c.text << '"';

    for (std::string_view name : BaseSong::kLocalFileNames) EXPECT_TRUE(BaseSong::IsLocal(name)) << name;
    EXPECT_FALSE(BaseSong::IsLocal("somebody_else"));
    EXPECT_FALSE(BaseSong::IsLocal(""));
}

TEST(Catalog, LineBreaksAndByteOrderMark) {
    // Eight lines: the five of kHead, a song, a blank line and a song. The final line break starts
    // no ninth line when splitting at any break.
    const std::string lf = std::string(kHead) + Row{}.Text() + "\n\n" + Row{}.Text() + "\n";
    std::string crlf;
    for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // The splitter has to remove the byte order mark, or the first line would differ from the
    // expected one.
    const std::string bomCrlf = "\xEF\xBB\xBF" + crlf;

    const std::vector<std::string> expected = SplitCatalogLines(lf, CatalogLineBreaks::Any);
    ASSERT_EQ(expected.size(), 8u);
    EXPECT_EQ(SplitCatalogLines(bomCrlf, CatalogLineBreaks::Any), expected);
    std::string cr = lf;
    for (char& c : cr)
        if (c == '\n') c = '\r';
    EXPECT_EQ(SplitCatalogLines(cr, CatalogLineBreaks::Any), expected);
    // Split at LF only, the built-in copy keeps a last empty row; it is blank and skipped.
    std::vector<std::string> lfOnly = SplitCatalogLines(bomCrlf, CatalogLineBreaks::LfOnly);
    // The ninth is the empty text after the last LF. The other lines equal the expected ones, so
    // LF-only splitting must also strip the CR and the mark.
    ASSERT_EQ(lfOnly.size(), 9u);
    EXPECT_EQ(lfOnly.back(), "");
    lfOnly.pop_back();
    EXPECT_EQ(lfOnly, expected);

    for (bool qsm : {false, true}) {
        const CatalogParseResult a = ParseCatalog(SplitCatalogLines(bomCrlf, CatalogLineBreaks::Any), qsm);
        const CatalogParseResult b = ParseCatalog(SplitCatalogLines(bomCrlf, CatalogLineBreaks::LfOnly), qsm);
        ASSERT_TRUE(a && b);
        // The songs are rows 5 and 7, with the blank row 6 between them.
        EXPECT_EQ(SortKeys(*a.catalog), (std::vector<int>{0, 2}));
        EXPECT_EQ(engine::ToJson(DataBaseSong{a.catalog->songs}), engine::ToJson(DataBaseSong{b.catalog->songs}));
        EXPECT_EQ(a.catalog->songs[0].bpm, 128.0f);  // the last column carries no CR
        EXPECT_EQ(a.catalog->settings.sensitive_control, 70);
    }
}

TEST(Catalog, ContentServiceSongList) {
    const std::string link = "https://cdn.test/content/";
    // Records are separated by "|" and numbered from the header at 0, and Sort_By is the record
    // number minus 1. The first song is record 1, key 0; record 2 is empty; neon_drift is 3, key
    // 2; ../up is 4 and dropped; last is 5, key 4.
    const std::string text =
        "id,file,name,unlock,theme,start,end,line,tab,snap,category,qsm,x|"
        "5, first ,  First Song ,free,2,0,0,1,2,1/32,Classical, Q5 ,x|"
        "|"
        "6,neon_drift,Neon,ads,1,0,0,0,0,1/4,pop,Q6,x|"
        "7,../up,Bad,free,1,0,0,0,0,1/4,pop,Q7,x|"
        "8,last,Last,300,4,0,0,0,0,1/4,pop,,x";

    const CatalogParseResult qsm = ParseQsmSongConfig(text, true, link);
    ASSERT_TRUE(qsm) << qsm.error;
    const std::vector<BaseSong>& songs = qsm.catalog->songs;
    ASSERT_EQ(songs.size(), 3u);
    EXPECT_EQ(SortKeys(*qsm.catalog), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(songs[0].File_name, "first");
    EXPECT_EQ(songs[0].Name_Song, "First Song");
    // Trimmed here, whereas the catalog rows keep this column with its spaces.
    EXPECT_EQ(songs[0].Qsm_id, "Q5");
    EXPECT_EQ(songs[0].Tab, NoteTab::Medium);
    EXPECT_EQ(songs[0].GridSnap, GridSnap::OneByThirtyTwo);
    EXPECT_EQ(songs[0].Category, Data::TypeCategory::Classical);
    // This layout has no link columns: a link is the base plus the trimmed file name and an
    // ending.
    EXPECT_EQ(songs[0].Link_mp3, link + "first.mp3");
    EXPECT_EQ(songs[0].Link_BIN, link + "first.bin");
    EXPECT_EQ(songs[1].Link_mp3, "");  // ships with the app
    EXPECT_EQ(songs[1].Type_Unlock, "ads");
    EXPECT_EQ(songs[2].Price, 300);
    EXPECT_TRUE(qsm.catalog->categories.HavClassic);

    const CatalogParseResult plain = ParseQsmSongConfig(text, false, link);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain.catalog->songs[0].Tab, NoteTab::Easy);
    EXPECT_EQ(plain.catalog->songs[0].Qsm_id, "0");
    EXPECT_FALSE(plain.catalog->categories.HavClassic);

    // A base link that is not a web address gives no links at all.
    const CatalogParseResult local = ParseQsmSongConfig(text, true, "");
    ASSERT_TRUE(local);
    EXPECT_EQ(local.catalog->songs[0].Link_mp3, "");

    // Too few fields, then an id that is not a number: both fail the whole list, where an unsafe
    // name costs only its own record.
    EXPECT_FALSE(ParseQsmSongConfig("header|5,short", true, link));
    EXPECT_FALSE(ParseQsmSongConfig("header|x,a,b,free,2,0,0,1,2,1/32,pop,Q,x", true, link));
}

// The copy that ships with the game: the full layout, and free, advertisement and gem songs.
TEST(Catalog, BuiltInCopy) {
    const std::optional<std::string> text = engine::Resources::LoadText("dataConfig");
    ASSERT_TRUE(text);
    const std::vector<std::string> lines = SplitCatalogLines(*text, CatalogLineBreaks::LfOnly);
    // Guards the index 6 used below, which is the second song row after the five head rows.
    ASSERT_GT(lines.size(), 6u);
    EXPECT_GT(std::count(lines[6].begin(), lines[6].end(), ',') + 1, 15);
    for (bool qsm : {false, true}) {
        const CatalogParseResult parsed = ParseCatalog(lines, qsm);
        ASSERT_TRUE(parsed) << parsed.error;
        EXPECT_TRUE(parsed.catalog->warnings.empty());
        bool free = false, ads = false, gems = false;
        for (const BaseSong& song : parsed.catalog->songs) {
            // A free song is stored with an empty unlock type, so emptiness is the test for it; a
            // gem song must also have a price above 0.
            free |= song.Type_Unlock.empty();
            ads |= song.Type_Unlock == Data::LockByads;
            gems |= song.Type_Unlock == Data::LockByGem && song.Price > 0;
        }
        EXPECT_TRUE(free && ads && gems);
    }
}

}  // namespace
