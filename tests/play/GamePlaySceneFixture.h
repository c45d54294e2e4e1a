// tests/play/GamePlaySceneFixture.h — the game's own play scene ("GamePlay", built by
// BuildGamePlayScene) with a data store and a home stand-in on inactive objects (only their fields
// matter) and a silent song of `clipSeconds`. The first-play guide is switched off.
//
//     GamePlaySceneFixture f({1.0f, 2.0f, 3.0f});
//     f.Tap();                          // starts play
//     f.harness->step(50);
#pragma once

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "data/Data.h"
#include "data/MenuHub.h"
#include "data/RunSession.h"
#include "data/database.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "play/BallControl.h"
#include "play/GamePlayScene.h"
#include "play/InGameControl.h"
#include "play/PlayerControl.h"
#include "tests/support/Harness.h"
#include "tests/support/HomeStandIn.h"
#include "tests/support/TempDir.h"

namespace playtest {

// What a play test leaves behind in the game's single instances and the engine's clock: cleared
// after its harness (and with it every object) is gone, so the next test starts from nothing.
inline void ClearPlayGlobals() {
    database::Instance = nullptr;
    RunSession::Current = nullptr;
    MenuHub::Current = nullptr;
    engine::Time::timeScale = 1.0f;
    engine::Debug::SetEcho(true);
}

class GamePlaySceneFixture {
public:
    gatebeat::test::TempDataDir dir;  // first: it outlives everything below
    std::unique_ptr<gatebeat::test::Harness> harness;
    database* store = nullptr;
    gatebeat::test::HomeStandIn* menu = nullptr;
    InGameControl* ctrl = nullptr;
    PlayerControl* player = nullptr;
    BallControl* ball = nullptr;

    explicit GamePlaySceneFixture(std::vector<float> notes, float clipSeconds = 120.0f) {
        engine::Debug::SetEcho(false);
        engine::PlayerPrefs::SetInt(Data::FirstLogin, 1);
        harness = std::make_unique<gatebeat::test::Harness>([&] {
            engine::GameObject* storeObject = engine::GameObject::Create("Store");
            storeObject->SetActive(false);
            store = storeObject->AddComponent<database>();
            database::Instance = store;
            BaseSong row;
            row.Name_Song = "Test song";
            row.Theme = static_cast<int>(Data::GameStyle::China);
            store->dataBaseSong.data = {row, row};
            store->dataConfig.dataSong.resize(2);
            store->dataConfig.lastSongPlay = 1;

            engine::GameObject* hub = engine::GameObject::Create("MenuHub");
            hub->SetActive(false);
            menu = hub->AddComponent<gatebeat::test::HomeStandIn>();
            menu->run.notes = notes;
            auto* music = engine::GameObject::Create("Music")->AddComponent<engine::AudioSource>();
            music->clip = engine::AudioClip::FromSamples(
                              "song", 1, 1000, std::vector<float>(static_cast<std::size_t>(clipSeconds * 1000.0f), 0.0f))
                              .clip;
            menu->hub.audioBG = music;

            BuildGamePlayScene();
        });
        ctrl = InGameControl::Instance;
        player = ctrl ? ctrl->Player.get() : nullptr;
        ball = player ? player->GetComponentInChildren<BallControl>(true) : nullptr;
    }

    ~GamePlaySceneFixture() {
        harness.reset();
        ClearPlayGlobals();
    }

    // A press of touch 0 in the middle of the track, and its release a frame later.
    void Tap() {
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, {540.0f, 600.0f});
        harness->step();
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, {540.0f, 600.0f});
        harness->step();
    }

    void SetTilt(float degrees) { player->transform()->SetLocalEulerAngles({0.0f, 0.0f, degrees}); }
};

}  // namespace playtest
