// Autoplay from a fresh install, the way `gatebeat --headless --autoplay --song N` runs it: the
// start-up, the built-in catalog, the song loader and the loading panel, the play scene, and a
// scripted finger through the normal input path.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/SFXControl.h"
#include "data/database.h"
#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "menus/ControllMenu.h"
#include "platform/device/Reachability.h"
#include "play/AutoPlayer.h"
#include "play/GamePlayScene.h"
#include "play/InGameControl.h"
#include "play/RunRecorder.h"
#include "play/SongLauncher.h"
#include "songs/PlayHandOver.h"
#include "tests/support/Harness.h"
#include "tests/support/TempDir.h"

using gatebeat::test::Harness;
using gatebeat::test::TempDataDir;
using S = Data::StateGame;

namespace {

class AutoplayTest : public ::testing::Test {
protected:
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

    // A first start of the game that goes straight to catalog song `song`, autoplayed.
    void Launch(int song, std::vector<int> misses = {}) {
        harness.reset();
        harness = std::make_unique<Harness>([] {
            engine::GameObject* store = engine::GameObject::Create("database");
            SFXControl* sfx = store->AddComponent<SFXControl>();
            sfx->SFXaudio = store->AddComponent<engine::AudioSource>();
            store->AddComponent<database>()->sfxcontrol = sfx;
        });
        harness->registerScene(1, "Menu", [] { engine::GameObject::Create("Menu"); });
        harness->registerScene(2, "GamePlay", &BuildGamePlayScene);

        engine::GameObject* host = engine::GameObject::Create("AutoRun");
        engine::DontDestroyOnLoad(host);
        RunRecorder* recorder = host->AddComponent<RunRecorder>();
        recorder->stuckSeconds = 15.0f;
        recorder->onRunEnd = [this](const RunRecorder::RunReport& r) { report = r; };
        recorder->onTrace = [this](const std::string& line) { trace.push_back(line); };
        host->AddComponent<AutoPlayer>()->misses = std::move(misses);
        SongLauncher* launcher = host->AddComponent<SongLauncher>();
        launcher->song = song;
        launcher->onFailed = [this](const std::string& reason) { failure = reason; };
    }

    // Steps until the run is reported (or the launch failed), at most `seconds` of game frames.
    bool RunToTheEnd(double seconds = 200.0) {
        for (int i = 0; i < static_cast<int>(seconds * 50.0); ++i) {
            if (report || !failure.empty()) return report.has_value();
            harness->step();
        }
        return report.has_value();
    }

    TempDataDir dir;  // a fresh install
    std::unique_ptr<Harness> harness;
    std::optional<RunRecorder::RunReport> report;
    std::vector<std::string> trace;
    std::string failure;
};

}  // namespace

TEST_F(AutoplayTest, TheTutorialSongPlaysFromItsFirstNoteToWinWithEveryGatePassed) {
    Launch(0);
    ASSERT_TRUE(RunToTheEnd()) << failure;
    EXPECT_EQ(report->state, S::Win);
    EXPECT_FALSE(report->stuck);
    ASSERT_GT(report->gates, 20);
    EXPECT_EQ(report->passed, report->gates);
    EXPECT_EQ(report->perfect + report->great, report->passed);
    EXPECT_EQ(report->wallHits, 0);
    EXPECT_EQ(report->stars, 3);
    // Gates stand at their note's z: the ball crosses each within a frame (20 ms) of its note.
    EXPECT_LT(report->driftMs, 20.0f);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(RunRecorder::SummaryLine(*report).rfind("result song=0 state=Win score=", 0), 0u);
}

TEST_F(AutoplayTest, EverySongOfTheCatalogIsWonWithSwingingGatesToo) {
    for (int song = 1; song < 4; ++song) {
        SCOPED_TRACE(song);
        report.reset();
        Launch(song);
        ASSERT_TRUE(RunToTheEnd()) << failure;
        EXPECT_EQ(report->state, S::Win);
        EXPECT_EQ(report->passed, report->gates);
        EXPECT_EQ(report->wallHits, 0);
        EXPECT_LT(report->driftMs, 20.0f);
    }
}

TEST_F(AutoplayTest, APlannedMissHitsThatGatesWallAndTheRunReachesContinue) {
    Launch(0, {3});
    for (int i = 0; i < 50 * 60 && trace.empty() && failure.empty(); ++i) harness->step();
    ASSERT_EQ(trace.size(), 1u) << failure;
    EXPECT_EQ(trace[0], "autoplay state=Continue gate=3");
    InGameControl* ctrl = InGameControl::Instance;
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(ctrl->IsState(), S::Continue);
    ASSERT_NE(ctrl->DoorDie.get(), nullptr);
    EXPECT_EQ(ctrl->DoorDie->Id, 3);
    EXPECT_EQ(ctrl->NodePass, 3);  // gates 0, 1 and 2 were passed
}

TEST_F(AutoplayTest, ASongOutsideTheCatalogIsRefused) {
    Launch(99);
    EXPECT_FALSE(RunToTheEnd(30.0));
    EXPECT_NE(failure.find("no song 99"), std::string::npos) << failure;
}
