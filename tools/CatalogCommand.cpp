// gatebeat-tools catalog FILE [--qsm]
//
// Parses a song catalog as the game does (plain mode, or content-service mode with --qsm) and prints
// its four settings as one JSON line, then one JSON line per song with the fields in declared order.
// The file is read like the game's cache file (CR LF, LF and CR end rows; a byte-order mark is
// dropped). Rows the game would skip are reported on err and left out; a catalog that fails prints
// the failure on err and nothing on out.
#include <cstdio>
#include <string>

#include "data/CatalogParser.h"
#include "engine/Files.h"
#include "engine/JsonRecord.h"
#include "tools/Tool.h"

namespace tools {

int RunCatalog(const Args& args, std::FILE* out, std::FILE* err) {
    std::string file;
    bool usingQsm = false;
    for (const std::string& arg : args) {
        if (arg == "--qsm") {
            usingQsm = true;
        } else if (file.empty() && !arg.starts_with("--")) {
            file = arg;
        } else {
            Fail(err, "catalog: unexpected argument '" + arg + "' (usage: catalog FILE [--qsm])");
            return 2;
        }
    }
    if (file.empty()) {
        Fail(err, "catalog: no file given (usage: catalog FILE [--qsm])");
        return 2;
    }

    const engine::FileRead read = engine::Files::ReadFile(file);
    if (!read) {
        Fail(err, "catalog: " + read.error);
        return 1;
    }
    const CatalogParseResult parsed = ParseCatalog(SplitCatalogLines(read.data, CatalogLineBreaks::Any), usingQsm);
    if (!parsed) {
        Fail(err, "catalog: " + file + ": " + parsed.error);
        return 1;
    }
    for (const std::string& warning : parsed.catalog->warnings) Fail(err, "catalog: " + file + ": " + warning);

    std::fprintf(out, "%s\n", engine::ToJson(parsed.catalog->settings).c_str());
    for (const BaseSong& song : parsed.catalog->songs) std::fprintf(out, "%s\n", engine::ToJson(song).c_str());
    return 0;
}

}  // namespace tools
