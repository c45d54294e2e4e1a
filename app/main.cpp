// gatebeat — a ball rolls through gates that stand at the note times of a song.
//
// main() reads the command line, points the game at its folders, picks the backend, registers
// the scenes and runs the frame loop until the game quits (window close, SIGINT/SIGTERM) or the
// frame budget of --frames is spent. Either way the game gets its quit event, so the player data
// store saves before the process ends.
//
// --song INDEX starts that catalog song as soon as the catalog is in. In the window the game then
// goes on as after any run (result screen, home); headless, or with --quit-after-run, the process
// ends after the run. --autoplay lets a scripted finger play. Every run ends with one line on stdout:
//   result song=<index> state=<Win|Lose> score=<n> stars=<n> gems=<n> perfect=<n> great=<n> drift_ms=<x>
// and each time a run reaches Continue, "autoplay state=Continue gate=<index>". When --song ends the
// process, the exit code says how the run went: 0 for a run that ended in Win or Lose, 1 for a song
// that did not start or a run that got stuck on the way.
//
// --autoplay without --song starts songs from the home screen's CD and goes home after each result
// (app/HomeAutoRun.h); with --cd-runs N it quits after N of them.
//
// Without a display the window does not open: the game says so and stops (--headless runs without one).
#include <csignal>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/AdOverlay.h"
#include "app/AppOptions.h"
#include "app/HomeAutoRun.h"
#include "app/Scenes.h"
#include "console/DeveloperSwitch.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Weak.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/OpenUrl.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "platform/cloud/CloudStandIn.h"
#include "platform/cloud/RemoteConfig.h"
#include "platform/device/OpenUrl.h"
#include "platform/device/Reachability.h"
#include "platform/device/Storage.h"
#include "platform/device/SystemInfo.h"
#include "play/AutoPlayer.h"
#include "play/RunRecorder.h"
#include "menus/SongLauncher.h"

namespace {

extern "C" void OnQuitSignal(int) { engine::Engine::RequestQuitFromSignal(); }

void InstallQuitSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// How long a scripted run may stand in Continue or Pause before it counts as stuck.
constexpr float kAutoplayStuckSeconds = 15.0f;

// The objects that start a song at once, play it and report each run. They survive scene loads.
void AddAutoRun(const AppOptions& options, int& exitCode) {
    engine::GameObject* host = engine::GameObject::Create("AutoRun");
    engine::DontDestroyOnLoad(host);
    // A song asked for on the command line ends the process after its run headless, or in the
    // window when a script says so; a player in the window goes on to the result screen and home.
    const bool once = options.song.has_value() && (options.headless || options.quitAfterRun);

    RunRecorder* recorder = host->AddComponent<RunRecorder>();
    // A scripted run that stands still has nobody to move it on.
    if (options.autoplay || once) recorder->stuckSeconds = kAutoplayStuckSeconds;
    recorder->onTrace = [](const std::string& line) {
        std::fprintf(stdout, "%s\n", line.c_str());
        std::fflush(stdout);
    };
    recorder->onRunEnd = [once, &exitCode](const RunRecorder::RunReport& report) {
        std::fprintf(stdout, "%s\n", RunRecorder::SummaryLine(report).c_str());
        std::fflush(stdout);
        if (!once) return;
        const bool ended = !report.stuck && (report.state == Data::StateGame::Win || report.state == Data::StateGame::Lose);
        exitCode = ended ? 0 : 1;
        engine::Engine::Quit();
    };

    if (options.autoplay) {
        auto* player = host->AddComponent<AutoPlayer>();
        player->misses = options.autoplayMisses;
        player->reviveByAd = options.autoplayReviveAd;
    }

    // Without --song the scripted player starts songs from the home screen and comes back home.
    if (options.autoplay && !options.song) {
        HomeAutoRun* home = host->AddComponent<HomeAutoRun>();
        home->cdRuns = options.cdRuns;
        home->onTrace = recorder->onTrace;
        home->onDone = [&exitCode](bool ok, const std::string& why) {
            if (!ok) std::fprintf(stderr, "gatebeat: the scripted run cannot go on: %s\n", why.c_str());
            exitCode = ok ? 0 : 1;
            engine::Engine::Quit();
        };
        engine::Weak<HomeAutoRun> weakHome(home);
        recorder->onRunEnd = [report = recorder->onRunEnd, weakHome](const RunRecorder::RunReport& r) {
            report(r);
            if (weakHome) weakHome->RunEnded();
        };
    }

    if (options.song) {
        SongLauncher* launcher = host->AddComponent<SongLauncher>();
        launcher->song = *options.song;
        // A player sees the failure on the home screen; a scripted run gets the exit code.
        launcher->onFailed = [once, &exitCode](const std::string& reason) {
            std::fprintf(stderr, "gatebeat: %s\n", reason.c_str());
            if (!once) return;
            exitCode = 1;
            engine::Engine::Quit();
        };
    }
}

int SeedFromClock() {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<int>(ticks & 0x7fffffff);
}

}  // namespace

int main(int argc, char** argv) {
    // The engine names the data folder, the window and the web user agent after the app.
    engine::Application::SetProductName(platform::SystemInfo::ProductName());
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParseResult parsed = ParseAppOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "gatebeat: %s\n\n%s", parsed.error.c_str(), AppUsage().c_str());
        return 2;
    }
    const AppOptions& options = parsed.options;
    if (options.help) {
        std::fputs(AppUsage().c_str(), stdout);
        return 0;
    }

    if (!options.dataDir.empty()) engine::Paths::SetPersistentDataPath(options.dataDir);
    platform::SetOffline(options.offline);
    if (!options.musicDirs.empty()) platform::SetStorageRoots(options.musicDirs);
    platform::cloud::RemoteConfig::SetSourceUrl(options.remoteConfigUrl);
    engine::Random::InitState(options.seed.value_or(SeedFromClock()));
    InstallQuitSignals();
    Tarq::GMConsole::DeveloperSwitch::showAtStart = options.console;

    std::unique_ptr<engine::Backend> backend;
    engine::SdlBackend* window = nullptr;
    if (!options.headless) {
        engine::SdlOptions sdl;
        sdl.width = options.windowWidth;
        sdl.height = options.windowHeight;
        // A screenshot run steps exactly 1/50 s a frame and stays silent, so the picture at a
        // given time is the same on every machine.
        sdl.fixedStep = !options.screenshotPath.empty();
        sdl.screenshotPath = options.screenshotPath;
        sdl.screenshotAt = options.screenshotAt;
        std::string error;
        auto sdlBackend = engine::SdlBackend::Create(sdl, error);
        if (sdlBackend) {
            window = sdlBackend.get();
            backend = std::move(sdlBackend);
            // With a desktop, web pages (privacy policy, store page) open in the user's browser.
            platform::SetUrlOpener(&engine::sdl::OpenUrl);
        } else {
            // A window nobody can see would run on forever in silence: stop and say how to go on.
            std::fprintf(stderr, "gatebeat: %s\ngatebeat: start it with --headless to run without a window\n",
                         error.c_str());
            return 1;
        }
    }
    if (!backend) backend = std::make_unique<engine::HeadlessBackend>();
    auto engineLoop = std::make_unique<engine::Engine>(std::move(backend));

    RegisterGameScenes();
    engineLoop->LoadSceneNow(0);
    int exitCode = 0;
    if (options.song || options.autoplay) AddAutoRun(options, exitCode);
    // In the window an advertisement is drawn over the game; a person closes it, while a scripted
    // or screenshot run lets the network end it by itself.
    if (window) AdOverlay::Create(!options.autoplay && options.screenshotPath.empty());
    engineLoop->Run(options.frames);
    // A spent frame budget ends the run like a window close: the game saves on its quit event.
    if (!engineLoop->quitRequested()) engine::Engine::SendQuit();

    // The cloud stand-in's threads end before the world they answer to goes away.
    platform::cloud::CloudStandIn::Shutdown();
    const bool screenshotFailed = window && !options.screenshotPath.empty() && !window->screenshotWritten();
    if (screenshotFailed)
        std::fprintf(stderr, "gatebeat: no screenshot written%s%s\n", window->screenshotError().empty() ? "" : ": ",
                     window->screenshotError().c_str());
    engineLoop.reset();
    engine::PlayerPrefs::Close();
    return screenshotFailed ? 1 : exitCode;
}
