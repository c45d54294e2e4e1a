// gatebeat-tools — small command-line tools for the game's developers.
//
//     gatebeat-tools notes FILE [--tab N] [--line N] [--snap N]
//     gatebeat-tools onsets FILE.mp3
//     gatebeat-tools catalog FILE [--qsm]
//
// Each subcommand reads its input exactly as the game does, so what it prints is what the game
// would see. Add a subcommand by writing its function in a file of its own and listing it in the
// table below.
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "platform/device/SystemInfo.h"
#include "tools/Tool.h"

namespace tools {
int RunNotes(const Args& args, std::FILE* out, std::FILE* err);
int RunOnsets(const Args& args, std::FILE* out, std::FILE* err);
int RunCatalog(const Args& args, std::FILE* out, std::FILE* err);
}  // namespace tools

namespace {

constexpr tools::Command kCommands[] = {
    {"notes", "FILE [--tab N] [--line N] [--snap N]",
     "the notes of one tab of a chart, as the song loader reads them", &tools::RunNotes},
    {"onsets", "FILE.mp3", "the onset times of an audio file, as the beat file would hold them", &tools::RunOnsets},
    {"catalog", "FILE [--qsm]",
     "a song catalog's settings and songs as JSON lines, parsed as the game does (--qsm: content-service mode)",
     &tools::RunCatalog},
};

void PrintUsage(std::FILE* to) {
    std::fputs("usage: gatebeat-tools COMMAND [ARGS]\n\ncommands:\n", to);
    for (const auto& command : kCommands) {
        std::fprintf(to, "  %s %s\n      %s\n", command.name, command.usage, command.summary);
    }
}

}  // namespace

namespace tools {

std::string Fixed(double value, int decimals) {
    char buffer[64];
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string("nan");
}

void Fail(std::FILE* err, const std::string& text) { std::fprintf(err, "gatebeat-tools: %s\n", text.c_str()); }

}  // namespace tools

int main(int argc, char** argv) {
    // The tools find the game's folders as the game does.
    engine::Application::SetProductName(platform::SystemInfo::ProductName());
    // The tools print their own errors; the engine's log lines would only repeat them.
    engine::Debug::SetEcho(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        PrintUsage(args.empty() ? stderr : stdout);
        return args.empty() ? 2 : 0;
    }
    for (const auto& command : kCommands) {
        if (args[0] == command.name) return command.run(tools::Args(args.begin() + 1, args.end()), stdout, stderr);
    }
    tools::Fail(stderr, "unknown command '" + args[0] + "'");
    PrintUsage(stderr);
    return 2;
}
