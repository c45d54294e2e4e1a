// The first run of a process against the second, in the game's own play scene loaded the way the
// loading panel loads it: a menu root "Vornell" that the play root moves under when its controller
// is created. Everything the creation prepares (the spawn marker's base, the gate-pass light, the
// combo and fever settings) must be in place before that first run is reset.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/baseCharacter.h"
#include "data/database.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "play/GamePlayScene.h"
#include "play/GemBonus.h"
#include "play/InGameControl.h"
#include "play/PlayConfig.h"
#include "play/PlayerControl.h"
#include "services/RemoteConfigController.h"
#include "tests/play/GamePlaySceneFixture.h"
#include "tests/support/Harness.h"
#include "tests/support/HomeStandIn.h"
#include "tests/support/TempDir.h"

namespace {

using gatebeat::test::Harness;

// What a reset builds: where the track ends and how fever is tuned.
struct Track {
    float posStart = 0, endGate = 0, firstGem = 0, timeEnd = 0;
    int gates = 0;
    float fevertime = 0, maxfevertime = 0;
    int energyLimit = 0, comboOn = 0;

    static Track Of(const InGameControl& c) {
        Track t;
        t.posStart = c.PosStart.z;
        t.endGate = c.EndDoor->position().z;
        t.firstGem = c.LtGemBonus.front()->transform()->position().z;
        t.timeEnd = c.TimeEnd;
        t.gates = static_cast<int>(c.LtDoorAtv.size());
        t.fevertime = c.fevertime;
        t.maxfevertime = c.maxfevertime;
        t.energyLimit = c.fever_energy_limit;
        t.comboOn = c.enablecomboreward;
        return t;
    }
};

void ExpectSame(const Track& a, const Track& b) {
    EXPECT_FLOAT_EQ(a.posStart, b.posStart);
    EXPECT_FLOAT_EQ(a.endGate, b.endGate);
    EXPECT_FLOAT_EQ(a.firstGem, b.firstGem);
    EXPECT_FLOAT_EQ(a.timeEnd, b.timeEnd);
    EXPECT_EQ(a.gates, b.gates);
    EXPECT_FLOAT_EQ(a.fevertime, b.fevertime);
    EXPECT_FLOAT_EQ(a.maxfevertime, b.maxfevertime);
    EXPECT_EQ(a.energyLimit, b.energyLimit);
    EXPECT_EQ(a.comboOn, b.comboOn);
}

class PlayRootFirstRun : public ::testing::Test {
protected:
    gatebeat::test::TempDataDir dir;
    std::unique_ptr<Harness> h;
    database* store = nullptr;
    gatebeat::test::HomeStandIn* menu = nullptr;

    // The menu scene (data store, Vornell with the home on a child, its music), then "GamePlay".
    void Open(int effectOption) {
        engine::Debug::SetEcho(false);
        engine::PlayerPrefs::SetInt(Data::FirstLogin, 1);
        engine::PlayerPrefs::SetInt(RemoteConfigController::kOptionEffect, effectOption);
        h = std::make_unique<Harness>([this] {
            engine::GameObject* storeObject = engine::GameObject::Create("database");
            engine::Object::DontDestroyOnLoad(storeObject);
            store = storeObject->AddComponent<database>();
            store->SetEnabled(false);  // no start-up
            BaseSong row;
            row.Name_Song = "Test song";
            row.Theme = static_cast<int>(Data::GameStyle::China);
            store->dataBaseSong.data = {row, row};
            store->dataConfig.dataSong.resize(2);
            store->dataConfig.lastSongPlay = 1;
            // A ball that lengthens fever by 2 s; fever of 5 s after 40 Perfects.
            baseCharacter ball;
            ball.EffectSkin = baseCharacter::bonuseffect::bonustimefever;
            ball.Rarity = baseCharacter::rarity::rare;
            store->baseNV = {ball};
            store->dataConfig.CharacterCurrent = 0;

            engine::GameObject* vornell = engine::GameObject::Create("Vornell");
            engine::GameObject* home = engine::GameObject::CreateUI("Home", vornell->transform());
            engine::Object::DontDestroyOnLoad(vornell);  // kept across scene loads, as the home screen keeps it
            menu = home->AddComponent<gatebeat::test::HomeStandIn>();
            menu->hub.Vornell = vornell;
            menu->run.notes = {2.0f, 4.0f, 6.0f, 30.0f};
            menu->hub.audioBG = home->AddComponent<engine::AudioSource>();
            menu->hub.audioBG->clip =
                engine::AudioClip::FromSamples("song", 1, 1000, std::vector<float>(40 * 1000, 0.0f)).clip;
        });
        // The settings texts as the store holds them once it has started.
        store->FeverModeConfigtxt = "checkpoint:40, time:5, coinmax:6-3";
        store->ComboRewardConfigtxt = "1 : 10-20 : 1-3";
        h->registerScene(2, "GamePlay", [] { BuildGamePlayScene(); });
        ASSERT_TRUE(h->loadSceneNow(2));
        h->step();
        ASSERT_NE(InGameControl::Instance, nullptr);
    }

    void TearDown() override {
        h.reset();
        playtest::ClearPlayGlobals();
    }
};

}  // namespace

TEST_F(PlayRootFirstRun, TheFirstRunOfTheProcessBuildsTheSameTrackAsTheSecond) {
    Open(0);
    InGameControl* ctrl = InGameControl::Instance;
    // The play root lives under the menu root, as the menus expect.
    EXPECT_EQ(ctrl->GamePlayControl->transform()->parent(), menu->hub.Vornell->transform());
    const Track first = Track::Of(*ctrl);

    // The second song: home hides the play root, the loading panel shows it again.
    ctrl->Home();
    h->step();
    ctrl->GamePlayControl->SetActive(true);
    h->step();
    const Track second = Track::Of(*ctrl);
    ExpectSame(first, second);

    // And both are the track the rules give: the spawn marker's base 70 ahead, the end gate after
    // the gem rows (the song has no stars yet), fevers of 5 + 2 + 2 s (the ball's 2 s count twice)
    // after 40 Perfects.
    const float v = ctrl->Velocity();
    EXPECT_FLOAT_EQ(first.posStart, PlayConfig::kSpawnAhead);
    EXPECT_NEAR(first.endGate, PlayConfig::kSpawnAhead + v * (30.0f + 4.5f), 1e-3f);
    EXPECT_NEAR(first.firstGem, PlayConfig::kSpawnAhead + v * (30.0f + 1.5f), 1e-3f);
    EXPECT_FLOAT_EQ(first.fevertime, 9.0f);
    EXPECT_FLOAT_EQ(first.maxfevertime, 7.0f);
    EXPECT_EQ(first.energyLimit, 40);
    EXPECT_EQ(first.comboOn, 1);
    EXPECT_EQ(first.gates, 2);  // the notes inside the horizon, 70 ahead
}

TEST_F(PlayRootFirstRun, TheGatePassLightIsShownUnlessOptionEffectIsOne) {
    for (int option : {0, 1, 2}) {
        Open(option);
        InGameControl* ctrl = InGameControl::Instance;
        ASSERT_TRUE(ctrl->FxLedLight);
        EXPECT_EQ(ctrl->FxLedLight->gameObject()->activeSelf, option != 1) << "Option_Effect " << option;
        // Every gate pass plays it (hidden, it makes no light).
        const int before = ctrl->FxLedLight->playCount();
        ctrl->DropGlass();
        EXPECT_EQ(ctrl->FxLedLight->playCount(), before + 1);
        TearDown();
    }
}
