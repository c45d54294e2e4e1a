// Frames of the game in its window: the home screen, the achievements panel over it, and a song in
// play with fever on. Each iteration is one whole frame (input, update, drawing, present) with
// frame pacing off; the CPU time is the main thread's. The window needs a display (run under
// `xvfb-run -a -s "-screen 0 1280x1024x24"`); without one these benchmarks report an error and
// the others still run. The game starts once per process in a scratch data folder, offline, past
// its first-run tutorial; the benchmarks take it from home to play, so run them in their order.
// Iterations run on the wall clock, so "fps" is what a player would see. Main.cpp closes the game
// (CloseDrawBenchGame) before the process ends.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/Scenes.h"
#include "data/Data.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/ui/Button.h"
#include "platform/cloud/CloudStandIn.h"
#include "platform/device/Reachability.h"
#include "play/AutoPlayer.h"
#include "play/InGameControl.h"
#include "menus/SongLauncher.h"

namespace {

class Game {
public:
    // The running game, started on first use; null (and `error` says why) without a window.
    static Game* Get(std::string& error) {
        if (!game_ && failure_.empty()) {
            game_.reset(new Game());
            if (!game_->Start(failure_)) game_.reset();
        }
        error = failure_;
        return game_.get();
    }
    // Before the process ends: the engine's statics must still be there while the game closes.
    static void Close() { game_.reset(); }

    ~Game() {
        if (loop_) {
            engine::Engine::SendQuit();
            platform::cloud::CloudStandIn::Shutdown();
            loop_.reset();
        }
        engine::PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(data_, ec);
    }

    void Frame() { loop_->Step(); }

    // Steps frames until `done` holds; false when it still does not after `frames` frames.
    bool StepUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

private:
    bool Start(std::string& error) {
        data_ = std::filesystem::temp_directory_path() / ("gatebeat-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(data_);
        engine::Paths::SetAssetsPath(GATEBEAT_ASSETS_DIR);
        engine::Paths::SetPersistentDataPath(data_.string());
        platform::SetOffline(true);
        engine::Random::InitState(1);
        engine::PlayerPrefs::SetInt(Data::FirstLogin, 1);  // straight to the home screen

        engine::SdlOptions options;
        options.audio = false;
        auto window = engine::SdlBackend::Create(options, error);
        if (!window) return false;
        loop_ = std::make_unique<engine::Engine>(std::move(window));
        RegisterGameScenes();
        loop_->LoadSceneNow(0);
        if (!StepUntil([] { return Shown("Vornell/Home"); }, 3000)) {
            error = "the home screen did not come up";
            return false;
        }
        return true;
    }

public:
    static bool Shown(const char* path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        return go != nullptr && go->activeInHierarchy();
    }

private:
    static inline std::unique_ptr<Game> game_;
    static inline std::string failure_;
    std::filesystem::path data_;
    std::unique_ptr<engine::Engine> loop_;
};

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The CPU column is the main thread's; "process_ms" adds every other thread (a software GL
// rasteriser draws in threads of its own).
void RunFrames(benchmark::State& state, Game& game, const std::function<void()>& keep = {}) {
    // Frames as fast as they come: the game asks for 50 a second, and EndFrame would wait for it.
    const int rate = engine::Application::targetFrameRate;
    engine::Application::targetFrameRate = 100000;
    const double start = ProcessCpuSeconds();
    for (auto _ : state) {
        if (keep) keep();
        game.Frame();
    }
    engine::Application::targetFrameRate = rate;
    const double frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["process_ms"] = (ProcessCpuSeconds() - start) * 1000.0 / frames;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_DrawHome(benchmark::State& state) {
    std::string error;
    Game* game = Game::Get(error);
    if (!game) return state.SkipWithError(error.c_str());
    game->StepUntil([] { return false; }, 100);  // let the home screen settle
    RunFrames(state, *game);
}
BENCHMARK(BM_DrawHome)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_DrawAchievements(benchmark::State& state) {
    std::string error;
    Game* game = Game::Get(error);
    if (!game) return state.SkipWithError(error.c_str());
    if (!Game::Shown("Vornell/Home/Achievements/Panel")) {
        engine::GameObject* button = engine::GameObject::Find("Vornell/Home/AchievementButton");
        if (button == nullptr) return state.SkipWithError("no achievements button");
        button->GetComponent<engine::Button>()->onClick.Invoke();
        if (!game->StepUntil([] { return Game::Shown("Vornell/Home/Achievements/Panel"); }, 200))
            return state.SkipWithError("the achievements panel did not open");
        game->StepUntil([] { return false; }, 100);  // its opening animation
    }
    RunFrames(state, *game);
}
BENCHMARK(BM_DrawAchievements)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The first catalog song, played by the scripted finger, with fever kept on.
void BM_DrawPlayWithFever(benchmark::State& state) {
    std::string error;
    Game* game = Game::Get(error);
    if (!game) return state.SkipWithError(error.c_str());
    auto playing = [] {
        return InGameControl::Instance != nullptr && InGameControl::Instance->IsState() == Data::StateGame::Playing;
    };
    if (!playing()) {
        engine::GameObject* host = engine::GameObject::Create("BenchRun");
        engine::DontDestroyOnLoad(host);
        host->AddComponent<AutoPlayer>();
        host->AddComponent<SongLauncher>()->song = 0;
        if (!game->StepUntil(playing, 3000)) return state.SkipWithError("the song did not start");
        game->StepUntil([] { return false; }, 150);  // the track fills the view
    }
    RunFrames(state, *game, [] {
        if (InGameControl::Instance != nullptr && !InGameControl::Instance->isfever()) InGameControl::Instance->isfever(true);
    });
}
BENCHMARK(BM_DrawPlayWithFever)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

void CloseDrawBenchGame() { Game::Close(); }
