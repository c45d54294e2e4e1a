// gatebeat-tools notes FILE [--tab N] [--line N] [--snap N]
//
// Reads a chart as the song loader does: the notes of one difficulty tab (default 1, Easy), then —
// only when asked — the lane filter and the grid snap, in the loader's order. Prints "bpm <value>"
// and one line per note: timeAppear nodeID duration stringIndex noteOrder type.
#include <charconv>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "chart/NoteGeneration.h"
#include "engine/Files.h"
#include "engine/Text.h"
#include "tools/Tool.h"

namespace tools {

using namespace Melvaran::ContentReader;

// Works in three stages: parse the arguments, read the chart through callbacks, then print. Exit
// code 2 is returned before the file is opened, and 1 before anything goes to `out`, so a failed
// run prints no partial result.
int RunNotes(const Args& args, std::FILE* out, std::FILE* err) {
    std::string file;
    int tab = static_cast<int>(NoteTab::Easy);
    std::optional<int> line;
    std::optional<int> snap;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--tab" || a == "--line" || a == "--snap") {
            if (i + 1 >= args.size()) {
                Fail(err, a + " needs a number");
                return 2;
            }
            // Stepping `i` here consumes the value, so `--tab -1` fails the range check below
            // instead of being taken for an unknown option. A repeated option keeps its last
            // value.
            const std::optional<int> value = engine::text::ParseInt(args[++i]);
            // The casts to NoteTab, NoteLine and GridSnap further down check nothing, so these
            // limits must stay in step with those enums.
            const int high = a == "--tab" ? 4 : a == "--line" ? 5 : 8;
            if (!value || *value < 0 || *value > high) {
                Fail(err, a + " takes a whole number from 0 to " + std::to_string(high) + ", not '" + args[i] + "'");
                return 2;
            }
            if (a == "--tab") {
                tab = *value;
            } else if (a == "--line") {
                line = *value;
            } else {
                snap = *value;
            }
        } else if (!a.empty() && a[0] == '-') {
            Fail(err, "unknown option '" + a + "'");
            return 2;
        } else if (file.empty()) {
            file = a;
        } else {
            Fail(err, "one chart file at a time");
            return 2;
        }
    }
    if (file.empty()) {
        Fail(err, "usage: notes FILE [--tab N] [--line N] [--snap N]");
        return 2;
    }

    const engine::FileRead read = engine::Files::ReadFile(file);
    if (!read) {
        Fail(err, read.error);
        return 1;
    }
    // A view into `read.data`, not a copy: `read` has to outlive the GetNotes call.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(read.data.data());

    std::vector<NoteData> notes;
    float bpm = 0.0f;
    std::string error;
    // Tells a chart with no notes, which succeeds and prints just the bpm line, from one that
    // failed.
    bool done = false;
    // The callbacks write to locals by reference and the results are used right after the call, so
    // this relies on them running before GetNotes returns.
    NoteGeneration::GetNotes(
        std::span<const std::uint8_t>(bytes, read.data.size()), static_cast<NoteTab>(tab),
        [&](std::vector<NoteData> list, float tempo) {
            notes = std::move(list);
            bpm = tempo;
            done = true;
        },
        [&](const std::string& message) { error = message; });
    if (!done) {
        Fail(err, error.empty() ? "the chart could not be read" : error);
        return 1;
    }
    if (line) notes = NoteGeneration::Filter(notes, static_cast<NoteLine>(*line));
    if (snap) notes = NoteGeneration::Translate(bpm, notes, static_cast<GridSnap>(*snap));

    std::fputs(("bpm " + Fixed(bpm, 6) + "\n").c_str(), out);
    // A chart may hold hundreds of thousands of notes: lines go out through one small buffer.
    std::string chunk;
    chunk.reserve(1 << 14);
    char number[64];
    auto fixed = [&](float value, char after) {
        // 64 characters hold any finite float: at most a sign, 39 digits, the point and 6
        // decimals, 47 in all. 1.5 becomes "1.500000". to_chars adds no terminator, so the end
        // pointer bounds the append.
        const auto end = std::to_chars(number, number + sizeof number, static_cast<double>(value),
                                       std::chars_format::fixed, 6);
        chunk.append(number, end.ec == std::errc() ? end.ptr : number).push_back(after);
    };
    auto whole = [&](int value, char after) {
        chunk.append(number, std::to_chars(number, number + sizeof number, value).ptr).push_back(after);
    };
    for (const NoteData& n : notes) {
        fixed(n.timeAppear, ' ');
        whole(n.nodeID, ' ');
        fixed(n.duration, ' ');
        whole(n.stringIndex, ' ');
        whole(n.noteOrder, ' ');
        whole(static_cast<int>(n.type), '\n');
        // A line takes at most about 150 characters, so flushing with 256 to spare keeps the chunk
        // within its reserved 16384 and it never reallocates.
        if (chunk.size() > (1 << 14) - 256) {
            std::fwrite(chunk.data(), 1, chunk.size(), out);
            chunk.clear();
        }
    }
    // Writes the lines left since the last flush.
    std::fwrite(chunk.data(), 1, chunk.size(), out);
    return 0;
}

}  // namespace tools
