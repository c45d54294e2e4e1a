// console/ConsoleText.h — the few text helpers the console's parser and help need.
//
// ASCII only and independent of the locale: command names and the words the conversions accept
// are plain ASCII, and anything else passes through untouched.
#pragma once

#include <string>
#include <string_view>

#include "engine/Text.h"

namespace Tarq::GMConsole::text {

// The engine's blanks and trimming (engine/Text.h).
using engine::text::IsSpace;
using engine::text::Trim;
inline std::string ToLower(std::string_view s) { return engine::text::Lower(s); }
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// Every occurrence of `from` replaced by `to`.
std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to);

}  // namespace Tarq::GMConsole::text
