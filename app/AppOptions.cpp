/*
 * Turns the argument list into an AppOptions or the first error met, driven by one table of rows.
 * ParseAppOptions finds the row for each argument and lets the row's own function check the value
 * and store it; rules between options are tested once all are read. AppUsage prints the same
 * table, so the help and the parser cannot drift apart. Nothing is printed and the process is not
 * ended here: the caller reads the error and the help flag.
 */
#include "app/AppOptions.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/Text.h"

namespace {

// Option values are the bare number: no blanks, no '+'.
template <class N>
bool Take(const std::optional<N>& value, N& out) {
    // On a failed parse the target keeps its old value, so callers must test the result before
    // they use it.
    if (value) out = *value;
    return value.has_value();
}
// The type of the variable a row declares picks the overload, and with it the range of numbers
// accepted.
bool ParseNumber(std::string_view text, int& out) { return Take(engine::text::ParseInt(text), out); }
bool ParseNumber(std::string_view text, std::int64_t& out) { return Take(engine::text::ParseInt64(text), out); }
bool ParseNumber(std::string_view text, double& out) { return Take(engine::text::ParseDouble(text), out); }

// One row of the table. A function in apply should write its field only after the value has passed
// its checks, and its error text should name the option, since the parser passes that text on
// unchanged.
struct Option {
    const char* name;
    const char* valueName;  // null: a switch without a value
    const char* help;
    // Applies the value (empty for switches); returns an error text, empty when fine.
    std::function<std::string(AppOptions&, std::string_view)> apply;
};

// Built on the first call and constant from then on, so the parser may keep a pointer to a row.
// The order of the rows is the order of the help text.
const std::vector<Option>& Options() {
    static const std::vector<Option> kOptions{
        {"--headless", nullptr, "run without a window or sound (tests, CI, servers)",
         [](AppOptions& o, std::string_view) {
             o.headless = true;
             return std::string();
         }},
        {"--data-dir", "DIR", "keep saved data in DIR instead of $XDG_DATA_HOME/gatebeat",
         [](AppOptions& o, std::string_view v) {
             // An empty value can arrive as "--data-dir=". Stored, it would silently mean the
             // default folder.
             if (v.empty()) return std::string("--data-dir needs a folder");
             o.dataDir = std::string(v);
             return std::string();
         }},
        {"--frames", "N", "stop after N frames",
         [](AppOptions& o, std::string_view v) {
             std::int64_t n = 0;
             // Negative counts are refused because a negative field means no limit; 0 is a real
             // budget.
             if (!ParseNumber(v, n) || n < 0) return "--frames needs a whole number of 0 or more, not \"" + std::string(v) + "\"";
             o.frames = n;
             return std::string();
         }},
        {"--offline", nullptr, "behave as a device without a network connection",
         [](AppOptions& o, std::string_view) {
             o.offline = true;
             return std::string();
         }},
        {"--seed", "N", "seed the random numbers with N, for a repeatable run",
         [](AppOptions& o, std::string_view v) {
             // Any int will do, negative or 0. The field is optional, so seed 0 differs from no
             // seed given.
             int n = 0;
             if (!ParseNumber(v, n)) return "--seed needs a whole number, not \"" + std::string(v) + "\"";
             o.seed = n;
             return std::string();
         }},
        {"--remote-config", "URL", "fetch remote configuration (a JSON object) from URL, http or https",
         [](AppOptions& o, std::string_view v) {
             // Only the start of the address is checked, and only in lower case.
             if (!v.starts_with("http://") && !v.starts_with("https://"))
                 return "--remote-config needs an http or https address, not \"" + std::string(v) + "\"";
             o.remoteConfigUrl = std::string(v);
             return std::string();
         }},
        {"--song", "INDEX", "start catalog song INDEX at once; in the window the game then goes on to the result screen and home, headless it exits after the run with its result line",
         [](AppOptions& o, std::string_view v) {
             int n = 0;
             // Only the lower bound can be tested here, as the table knows nothing of the
             // catalog's length.
             if (!ParseNumber(v, n) || n < 0) return "--song needs a song index of 0 or more, not \"" + std::string(v) + "\"";
             o.song = n;
             return std::string();
         }},
        {"--quit-after-run", nullptr, "with --song in the window: exit after the run with its result line, as headless runs do (scripted window runs)",
         [](AppOptions& o, std::string_view) {
             o.quitAfterRun = true;
             return std::string();
         }},
        {"--autoplay", nullptr, "a scripted finger steers the ball through every gate",
         [](AppOptions& o, std::string_view) {
             o.autoplay = true;
             return std::string();
         }},
        {"--autoplay-miss", "N", "with --autoplay: hit the wall of gate N (its note's index); repeatable",
         [](AppOptions& o, std::string_view v) {
             int n = 0;
             if (!ParseNumber(v, n) || n < 0) return "--autoplay-miss needs a gate index of 0 or more, not \"" + std::string(v) + "\"";
             // Adds to the list where most rows overwrite, so "--autoplay-miss 3 --autoplay-miss
             // 7" keeps both gates in the order given.
             o.autoplayMisses.push_back(n);
             return std::string();
         }},
        {"--autoplay-revive-ad", nullptr, "with --autoplay: take a revive that costs a rewarded video and watch the video",
         [](AppOptions& o, std::string_view) {
             o.autoplayReviveAd = true;
             return std::string();
         }},
        {"--cd-runs", "N", "with --autoplay and no --song: start the current song from the home screen's CD N times, going home after each result, then quit",
         [](AppOptions& o, std::string_view v) {
             int n = 0;
             // 0 is refused because the field uses it for "not asked for", which the check between
             // options also relies on.
             if (!ParseNumber(v, n) || n < 1) return "--cd-runs needs a count of 1 or more, not \"" + std::string(v) + "\"";
             o.cdRuns = n;
             return std::string();
         }},
        {"--size", "WxH", "open the window W by H pixels (default 540x960; the picture keeps its portrait shape)",
         [](AppOptions& o, std::string_view v) {
             const auto x = v.find('x');
             int w = 0, h = 0;
             // The test for a missing x must come first, since the substr calls count on a real
             // position. "540x960" splits at 3 into 540 and 960; a capital X is not a separator.
             // The limits themselves are accepted, and neither field changes unless both numbers
             // pass.
             if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) ||
                 w < 90 || h < 160 || w > 8192 || h > 8192)
                 return "--size needs a width and height such as 540x960 (90x160 to 8192x8192), not \"" + std::string(v) + "\"";
             o.windowWidth = w;
             o.windowHeight = h;
             return std::string();
         }},
        {"--screenshot", "FILE", "write a PNG of the window to FILE at the time --at gives, then quit",
         [](AppOptions& o, std::string_view v) {
             if (v.empty()) return std::string("--screenshot needs a file name");
             o.screenshotPath = std::string(v);
             return std::string();
         }},
        {"--at", "SECONDS", "game time of the --screenshot, in seconds from the start",
         [](AppOptions& o, std::string_view v) {
             double s = 0;
             // Written as a negated comparison so that a NaN fails too; "s < 0.0" would let it
             // through. The upper limit also stops infinity.
             if (!ParseNumber(v, s) || !(s >= 0.0) || s > 86400.0)
                 return "--at needs a number of seconds of 0 or more, not \"" + std::string(v) + "\"";
             o.screenshotAt = s;
             // Time 0 is both the default and a valid request, so a flag records that the option
             // was given.
             o.screenshotAtGiven = true;
             return std::string();
         }},
        {"--console", nullptr, "show the developer console from the start (F1 opens it at any time)",
         [](AppOptions& o, std::string_view) {
             o.console = true;
             return std::string();
         }},
        {"--music-dir", "DIR", "search DIR for the player's own MP3 songs instead of the music and home folders; repeatable",
         [](AppOptions& o, std::string_view v) {
             if (v.empty()) return std::string("--music-dir needs a folder");
             o.musicDirs.emplace_back(v);
             return std::string();
         }},
        {"--help", nullptr, "show this help",
         [](AppOptions& o, std::string_view) {
             // Only sets a flag. Parsing goes on, so a bad option later in the line still gives an
             // error, which main handles before the help.
             o.help = true;
             return std::string();
         }},
    };
    return kOptions;
}

}  // namespace

// Expects the arguments without the program name. Stops at the first error, when the options may
// be partly filled and should not be used. A repeated option overwrites its earlier value, except
// for the rows that add to a list.
ParseResult ParseAppOptions(const std::vector<std::string>& args) {
    ParseResult result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view inlineValue;
        bool hasInline = false;
        // Splits at the first equals sign only, so "--data-dir=a=b" gives the value "a=b".
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            // The value has to be taken before the name is cut, because afterwards this position
            // lies outside the shortened view.
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasInline = true;
        }
        const Option* option = nullptr;
        // Names must match in full; abbreviations are unknown options. Each name stands in the
        // table once.
        for (const Option& o : Options())
            if (arg == o.name) option = &o;
        if (option == nullptr) {
            result.error = "unknown option \"" + std::string(args[i]) + "\"";
            return result;
        }
        std::string_view value;
        if (option->valueName != nullptr) {
            // Tests the flag and not the text, so "--data-dir=" passes on an empty value instead
            // of swallowing the next argument.
            if (hasInline) {
                value = inlineValue;
            } else if (i + 1 < args.size()) {
                // Takes the next argument whatever it looks like and moves past it. That lets
                // "--seed -5" work, but "--data-dir --offline" names a folder "--offline".
                value = args[++i];
            } else {
                result.error = std::string(option->name) + " needs a value (" + option->valueName + ")";
                return result;
            }
        } else if (hasInline) {
            result.error = std::string(option->name) + " takes no value";
            return result;
        }
        if (std::string error = option->apply(result.options, value); !error.empty()) {
            result.error = std::move(error);
            return result;
        }
    }
    // These rules wait until the loop is done, so "--autoplay-miss 3 --autoplay" is as good as the
    // other order. Only the first broken rule is reported. Testing song asks whether it was given,
    // so song 0 counts.
    if (!result.options.autoplayMisses.empty() && !result.options.autoplay)
        result.error = "--autoplay-miss needs --autoplay";
    else if (result.options.autoplayReviveAd && !result.options.autoplay)
        result.error = "--autoplay-revive-ad needs --autoplay";
    else if (result.options.cdRuns > 0 && (!result.options.autoplay || result.options.song))
        result.error = "--cd-runs needs --autoplay and no --song";
    else if (result.options.quitAfterRun && !result.options.song)
        result.error = "--quit-after-run needs --song";
    else if (!result.options.screenshotPath.empty() && result.options.headless)
        result.error = "--screenshot needs the window; leave out --headless";
    else if (result.options.screenshotAtGiven && result.options.screenshotPath.empty())
        result.error = "--at only goes with --screenshot";
    return result;
}

std::string AppUsage() {
    std::string text = "Usage: gatebeat [options]\n\nOptions:\n";
    for (const Option& o : Options()) {
        std::string left = std::string("  ") + o.name;
        if (o.valueName) left += std::string(" ") + o.valueName;
        // Help starts at column 22. "  --frames N" has 12 characters and gets 10 blanks; "
        // --autoplay-revive-ad" already has 22, so it takes two blanks and its help starts further
        // right.
        if (left.size() < 22) left.resize(22, ' ');
        else left += "  ";
        text += left + o.help + "\n";
    }
    return text;
}
