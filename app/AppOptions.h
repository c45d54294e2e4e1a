// app/AppOptions.h — the command line of gatebeat.
//
// The options are one table (kOptions in AppOptions.cpp): a name, whether it takes a value, the
// value's name and a line of help, and what it sets. A new option is one more row and, if it
// needs one, one more field here.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    bool headless = false;
    std::string dataDir;           // empty: the default writable folder
    long frames = -1;              // negative: run until quit
    bool offline = false;
    std::optional<int> seed;       // none: seeded from the clock
    std::string remoteConfigUrl;   // empty: remote configuration from <data dir>/remote_config.json
    bool help = false;
    std::optional<int> song;          // --song: start this catalog song at once
    bool quitAfterRun = false;        // --quit-after-run: with --song in the window, quit after the run
    bool autoplay = false;            // --autoplay: a scripted finger plays
    std::vector<int> autoplayMisses;  // --autoplay-miss, once per listing
    bool autoplayReviveAd = false;    // --autoplay-revive-ad: take a revive that costs a rewarded video
    int cdRuns = 0;                   // --cd-runs: runs started from the home screen's CD, then quit
    // The window (ignored with --headless).
    int windowWidth = 540;
    int windowHeight = 960;
    std::string screenshotPath;    // empty: no screenshot
    double screenshotAt = 0.0;     // game seconds (unscaled) at which the screenshot is taken
    bool screenshotAtGiven = false;
    bool console = false;             // --console: the developer console's frame-rate box from the start
    std::vector<std::string> musicDirs;  // --music-dir, once per listing: the own-song import's storage roots
};

struct ParseResult {
    AppOptions options;
    std::string error;  // empty when the command line was understood
};

ParseResult ParseAppOptions(const std::vector<std::string>& args);
// The --help text.
std::string AppUsage();
