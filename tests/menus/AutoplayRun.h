// tests/menus/AutoplayRun.h — whole runs by the scripted finger, from a fresh install.
//
//     class EndOfRun : public gatebeat::test::AutoplayRun {};
//     TEST_F(EndOfRun, ...) {
//         Launch({.song = 2, .misses = {4}});
//         ASSERT_TRUE(RunToTheEnd()) << failure;
//         EXPECT_EQ(report->state, Data::StateGame::Win);
//     }
//
// Launch() starts the game the way `--headless --autoplay` does: the data store as start-up makes
// it, the menu scene (an empty stand-in unless the start gives one, such as the home screen), the
// play scene, and a kept "AutoRun" object with the run recorder, the scripted player and, when a
// song is named, the launcher that opens it. Without a song the game takes its own road (a fresh
// install opens on its tutorial). The recorder's report and trace lines and the launcher's failure
// land in the fixture's fields; the data folder is the fixture's own, so a second Launch() in one
// test is a restart that keeps the saved progress.
//
// The fixture runs offline (nothing reaches the network) with the engine's log echo off.
// Header-only. The menus start the song (SongLauncher), so the menus' tests and those above use it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/SFXControl.h"
#include "data/database.h"
#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "menus/SongLauncher.h"
#include "platform/device/Reachability.h"
#include "play/AutoPlayer.h"
#include "play/GamePlayScene.h"
#include "play/RunRecorder.h"
#include "songs/PlayHandOver.h"
#include "tests/support/Harness.h"
#include "tests/support/TempDir.h"

namespace gatebeat::test {

class AutoplayRun : public ::testing::Test {
protected:
    struct Start {
        std::optional<int> song{};         // the catalog song to open; none: the game's own road
        std::vector<int> misses{};         // gates the player misses on purpose (by note index)
        bool reviveByAd = false;           // take the paid revive instead of declining it
        std::function<void()> menu{};      // the menu scene; empty: a bare stand-in
    };

    void SetUp() override {
        engine::Debug::SetEcho(false);
        platform::SetOffline(true);
        PlayHandOver::Clear();
    }
    void TearDown() override {
        harness.reset();
        PlayHandOver::Clear();
        platform::SetOffline(false);
        engine::Time::timeScale = 1.0f;
        engine::Debug::SetEcho(true);
    }

    void Launch(Start start) {
        harness.reset();
        report.reset();
        trace.clear();
        failure.clear();
        harness = std::make_unique<Harness>([] {
            engine::GameObject* store = engine::GameObject::Create("database");
            SFXControl* sfx = store->AddComponent<SFXControl>();
            sfx->SFXaudio = store->AddComponent<engine::AudioSource>();
            store->AddComponent<database>()->sfxcontrol = sfx;
        });
        std::function<void()> menu = start.menu ? std::move(start.menu) : [] { engine::GameObject::Create("Menu"); };
        harness->registerScene(1, "Menu", std::move(menu));
        harness->registerScene(2, "GamePlay", &BuildGamePlayScene);

        engine::GameObject* host = engine::GameObject::Create("AutoRun");
        engine::DontDestroyOnLoad(host);
        RunRecorder* recorder = host->AddComponent<RunRecorder>();
        recorder->stuckSeconds = 15.0f;
        recorder->onRunEnd = [this](const RunRecorder::RunReport& r) { report = r; };
        recorder->onTrace = [this](const std::string& line) { trace.push_back(line); };
        AutoPlayer* player = host->AddComponent<AutoPlayer>();
        player->misses = std::move(start.misses);
        player->reviveByAd = start.reviveByAd;
        if (start.song) {
            SongLauncher* launcher = host->AddComponent<SongLauncher>();
            launcher->song = *start.song;
            launcher->onFailed = [this](const std::string& reason) { failure = reason; };
        }
    }

    // Steps until `done` (or the launch failed), at most `seconds` of game frames.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 50.0); ++i) {
            if (done() || !failure.empty()) return done();
            harness->step();
        }
        return done();
    }
    // Steps until the run is reported (or the launch failed).
    bool RunToTheEnd(double seconds = 200.0) {
        return StepUntil([this] { return report.has_value(); }, seconds);
    }

    TempDataDir dir;  // a fresh install, kept across restarts within a test
    std::unique_ptr<Harness> harness;
    std::optional<RunRecorder::RunReport> report;
    std::vector<std::string> trace;
    std::string failure;
};

}  // namespace gatebeat::test
