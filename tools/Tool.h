// tools/Tool.h — what every subcommand of gatebeat-tools shares.
//
// A subcommand gets its arguments (after its own name) and the two output streams, and returns the
// process's exit code: 0 on success, 1 when its input could not be read, 2 for a usage mistake.
// Failures are one line on `err`; results go to `out` only.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace tools {

using Args = std::vector<std::string>;

struct Command {
    const char* name;
    const char* usage;    // the arguments after the name
    const char* summary;  // one line for the help text
    int (*run)(const Args& args, std::FILE* out, std::FILE* err);
};

// A float with exactly `decimals` decimals, '.' as the mark whatever the locale.
std::string Fixed(double value, int decimals);

// Prints "gatebeat-tools: <text>" as one line on err.
void Fail(std::FILE* err, const std::string& text);

}  // namespace tools
