/*
 * Compares and replaces text for the console, with case folding left to the engine's lower-casing.
 */
#include "console/ConsoleText.h"

namespace Tarq::GMConsole::text {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return a.size() == b.size() && ToLower(a) == ToLower(b); }

std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to) {
    std::string out;
    // An empty pattern would match without ever moving forward.
    if (from.empty()) return std::string(s);
    std::size_t start = 0;
    for (std::size_t at = s.find(from); at != std::string_view::npos; at = s.find(from, start)) {
        out.append(s.substr(start, at - start));
        out.append(to);
        // Resumes behind the match, so inserted text is not searched again.
        start = at + from.size();
    }
    out.append(s.substr(start));
    return out;
}

}  // namespace Tarq::GMConsole::text
