// gatebeat — a ball rolls through gates that stand at the note times of a song.
//
// main() reads the command line, points the game at its folders, picks the backend, registers
// the scenes and runs the frame loop until the game quits (window close, SIGINT/SIGTERM) or the
// frame budget of --frames is spent. Either way the game gets its quit event, so the player data
// store saves before the process ends.
#include <csignal>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Scenes.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "platform/cloud/CloudStandIn.h"
#include "platform/cloud/RemoteConfig.h"
#include "platform/device/Reachability.h"

namespace {

extern "C" void OnQuitSignal(int) { engine::Engine::RequestQuitFromSignal(); }

void InstallQuitSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int SeedFromClock() {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<int>(ticks & 0x7fffffff);
}

}  // namespace

int main(int argc, char** argv) {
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
    platform::cloud::RemoteConfig::SetSourceUrl(options.remoteConfigUrl);
    engine::Random::InitState(options.seed.value_or(SeedFromClock()));
    InstallQuitSignals();

    if (!options.headless)
        engine::Debug::LogWarning("gatebeat: the window backend is not available yet; running headless");
    auto engineLoop = std::make_unique<engine::Engine>(std::make_unique<engine::HeadlessBackend>());

    RegisterGameScenes();
    engineLoop->LoadSceneNow(0);
    engineLoop->Run(options.frames);
    // A spent frame budget ends the run like a window close: the game saves on its quit event.
    if (!engineLoop->quitRequested()) engine::Engine::SendQuit();

    // The cloud stand-in's threads end before the world they answer to goes away.
    platform::cloud::CloudStandIn::Shutdown();
    engineLoop.reset();
    engine::PlayerPrefs::Close();
    return 0;
}
