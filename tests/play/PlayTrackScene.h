// tests/play/PlayTrackScene.h — a small play scene for the controller's tests.
//
// A data store and a home stand-in on inactive objects (only their fields matter), and the play root
// "GamePlayControl" with the controller, a runner carrying the ball and the two markers, a gate
// template with its opening and wall, three gem rows, the end gates and the HUD objects the
// controller shows and hides. The ball runs at Speed 2 (20 units a second at speed scale 1).
#pragma once

#include "data/database.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/DoorItem.h"
#include "play/GemBonus.h"
#include "play/InGameControl.h"
#include "play/PlayerControl.h"
#include "tests/support/HomeStandIn.h"

#include <string>
#include <vector>

namespace playtest {

inline constexpr float kSpeed = 2.0f;     // PlayerControl.Speed
// Written out rather than computed from kSpeed, so the two must change together. At 20 units a
// second the 70 units to the spawn marker take 3.5 s.
inline constexpr float kVelocity = 20.0f; // Speed × 10
inline constexpr float kSpawnZ = 70.0f;   // the spawn marker's local z
// Negative, so the marker rides 15 units behind the runner.
inline constexpr float kRetireZ = -15.0f;

// What a test sets before the scene is built.
struct Setup {  // one run's song and mode
    std::vector<float> notes;
    bool endless = false;
    bool tutorial = false;
    bool ownSong = false;
    // Keep it within 0 to 7, the ids of the rows built below; with 9, storedStars would land on no
    // row.
    int song = 1;          // dataConfig.lastSongPlay
    int storedStars = 0;   // progress of the current catalog song
    int theme = 2;         // catalog row Theme (Normal)
    float startTime = 0.0f;
    float endTime = 0.0f;
    float clipSeconds = 120.0f;
};

// The gate template: root (DoorItem) > "Turn" (the turning part) > "Opening" ("Door" sphere at
// the bottom of the ring) and "Wall" (box); a glass pane and a gem.
inline engine::GameObject* BuildGate(engine::Transform* parent) {
    using engine::GameObject;
    GameObject* root = GameObject::Create("Gate", parent);
    DoorItem* door = root->AddComponent<DoorItem>();
    GameObject* turn = GameObject::Create("Turn", root);
    GameObject* opening = GameObject::Create("Opening", turn);
    opening->tag = "Door";
    // Two units below the centre of Turn, so rotating Turn about z swings the opening around the
    // ring.
    opening->transform()->localPosition = {0.0f, -2.0f, 0.0f};
    auto* sphere = opening->AddComponent<engine::SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 0.8f;
    GameObject* wall = GameObject::Create("Wall", turn);
    wall->tag = "Wall";
    auto* box = wall->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    // Reaches 2.7 from the centre, so it overlaps the opening, which spans y -2.8 to -1.2. A ball
    // in the opening can touch both colliders, and the tags tell them apart.
    box->size = {5.4f, 5.4f, 0.2f};
    GameObject* glass = GameObject::Create("Glass", opening);
    GameObject* gem = GameObject::Create("Gem", opening);
    gem->tag = "Gem";
    gem->SetActive(false);
    GameObject* frame = GameObject::Create("Frame", turn);
    GameObject* ring = GameObject::Create("Ring", turn);
    // SmallScale and NormalScale are empty objects that only lend their transforms as size
    // references. They hang from the root, so turning the gate leaves them alone.
    GameObject* small = GameObject::Create("SmallScale", root);
    small->transform()->localScale = {0.8f, 0.8f, 0.8f};
    GameObject* normal = GameObject::Create("NormalScale", root);

    // Tranf is the turning child and My_Tranf the whole gate, so a turn does not disturb the
    // gate's place on the track.
    door->Tranf = turn->transform();
    door->My_Tranf = root->transform();
    door->SpeedRun = 60.0f;
    door->ColliderDoor = sphere;
    door->ColliderWall = box;
    door->Glass = glass;
    door->Gem = gem;
    door->GateSP = root->AddComponent<engine::SpriteRenderer>();
    door->gate = frame->transform();
    door->circle = ring->transform();
    // Frame and ring share one small and one normal reference, so a change to either reference
    // affects both.
    door->smallgate = door->smallcircle = small->transform();
    door->prvgate = door->prvcircle = normal->transform();
    return root;
}

// Builds the store, the home stand-in and the play scene. Call inside a Harness scene builder.
inline void BuildPlayScene(const Setup& s) {
    using engine::GameObject;

    GameObject* storeObject = GameObject::Create("Store");
    // The object is switched off before the component is added, and Instance is assigned directly,
    // so finding the store does not depend on its own start-up.
    storeObject->SetActive(false);
    database* store = storeObject->AddComponent<database>();
    database::Instance = store;
    store->dataConfig.lastSongPlay = s.song;
    store->dataConfig.IsSelectMySong = s.ownSong;
    // Each id equals its index, in the catalog and in the progress list alike, so looking up by id
    // or by position finds the same song.
    for (int i = 0; i < 8; ++i) {
        BaseSong row;
        row.id = i;
        row.Name_Song = "Song " + std::to_string(i);
        // Song 2 is the one row with an unlock type; choose it to test a song unlocked by ads.
        row.Type_Unlock = i == 2 ? "ads" : "";
        row.Theme = s.theme;
        row.Start_Time = s.startTime;
        row.End_Time = s.endTime;
        store->dataBaseSong.data.push_back(row);
        DataSongBase progress;
        progress.id = i;
        // With song 1 and storedStars 2, row 1 gets 2 stars and the other seven get 0.
        progress.star = i == s.song ? s.storedStars : 0;
        store->dataConfig.dataSong.push_back(progress);
    }
    // Added even when ownSong is false; that flag only sets the selection.
    BaseMySong own;
    own.Name_Song = "My tune";
    store->MyDataCustom.dataMySong.push_back(own);

    GameObject* menuObject = GameObject::Create("MenuHub");
    menuObject->SetActive(false);
    auto* menu = menuObject->AddComponent<gatebeat::test::HomeStandIn>();
    menu->run.notes = s.notes;
    menu->run.endless = s.endless;
    menu->run.tutorial = s.tutorial;
    GameObject* music = GameObject::Create("Music");
    auto* musicSource = music->AddComponent<engine::AudioSource>();
    // Silence at 1000 samples a second: the default 120 s needs 120,000 zeros, so the clip has a
    // real length at little cost.
    musicSource->clip = engine::AudioClip::FromSamples(
                            "song", 1, 1000, std::vector<float>(static_cast<std::size_t>(s.clipSeconds * 1000.0f), 0.0f))
                            .clip;
    menu->hub.audioBG = musicSource;

    GameObject* root = GameObject::Create("GamePlayControl");
    GameObject* runner = GameObject::Create("Runner", root);
    GameObject* ball = GameObject::Create("Ball", runner);
    PlayerControl* player = ball->AddComponent<PlayerControl>();
    player->Tranf = ball->transform();
    player->TranfRun = runner->transform();
    player->Speed = kSpeed;
    // Both markers are children of the runner and keep their distance as it moves: with the runner
    // at z 100, spawn is at 170 and retire at 85.
    GameObject* spawn = GameObject::Create("PosInstan", runner);
    spawn->transform()->localPosition = {0.0f, 0.0f, kSpawnZ};
    GameObject* retire = GameObject::Create("PosAtv", runner);
    retire->transform()->localPosition = {0.0f, 0.0f, kRetireZ};
    GameObject* track = GameObject::Create("Track", root);
    GameObject* endDoor = GameObject::Create("EndDoor", root);
    // Unlike EndDoor, which hangs from the root, the decoy travels with the runner and stays 60
    // ahead, 10 short of the spawn marker.
    GameObject* decoy = GameObject::Create("EndDoorFake", runner);
    decoy->transform()->localPosition = {0.0f, 0.0f, 60.0f};
    GameObject* phaseDoor = GameObject::Create("Phasedoor", root);
    GameObject* hud = GameObject::Create("Hud", root);
    GameObject* guide = GameObject::Create("Guide", hud);
    GameObject* pause = GameObject::Create("Pausepn", hud);
    GameObject* guideFirst = GameObject::Create("GuideFirst", hud);
    GameObject* way = GameObject::Create("WayNorm", hud);
    GameObject* wayEndless = GameObject::Create("Wayenless", hud);
    GameObject* rebornPn = GameObject::Create("RebornPn", hud);
    GameObject* result = GameObject::Create("ResultGame", hud);
    GameObject* audio = GameObject::Create("PlayAudio", root);
    for (GameObject* hidden : {pause, guideFirst, rebornPn, result}) hidden->SetActive(false);

    // The component goes on before its references are filled in, so the wiring below has to be
    // complete before the scene is stepped.
    InGameControl* c = root->AddComponent<InGameControl>();
    c->Player = player;
    c->Tranf = runner->transform();
    c->PosInstan = spawn->transform();
    c->PosAtv = retire->transform();
    // Each call builds a new gate under the given parent, so gates share no colliders or
    // transforms.
    c->Door = [](engine::Transform* parent) { return BuildGate(parent); };
    c->Parent = track->transform();
    c->EndDoor = endDoor->transform();
    c->EndDoorFake = decoy->transform();
    c->Phasedoor = phaseDoor->transform();
    c->Guide = guide;
    c->Pausepn = pause;
    c->GuideFirst = guideFirst;
    c->WayNorm = way;
    c->Wayenless = wayEndless;
    // Sits on the WayNorm object itself, so hiding WayNorm hides this image too.
    c->WayFinish = way->AddComponent<engine::Image>();
    c->RebornPn = rebornPn;
    c->ResultGame = result;
    c->GamePlayControl = root;
    c->AdSource = audio->AddComponent<engine::AudioSource>();
    c->audiomix = std::make_shared<engine::AudioMixerGroup>();
    c->audiomix->audioMixer = std::make_shared<engine::AudioMixer>();
    c->speedtext = GameObject::Create("SpeedText", hud)->AddComponent<engine::Text>();
    c->phaseText = GameObject::Create("PhaseText", hud)->AddComponent<engine::Text>();
    c->phaseSpeedtxt = GameObject::Create("PhaseSpeed", hud)->AddComponent<engine::Text>();
    c->Phasetxt = GameObject::Create("NextPhase", hud)->AddComponent<engine::Text>();
    for (int k = 0; k < 3; ++k) {
        GameObject* row = GameObject::Create("GemRow" + std::to_string(k), root);
        GemBonus* gems = row->AddComponent<GemBonus>();
        gems->tranf = row->transform();
        gems->Gem_1 = GameObject::Create("Gem1", row);
        gems->Gem_2 = GameObject::Create("Gem2", row);
        gems->Gem_3 = GameObject::Create("Gem3", row);
        c->LtGemBonus.emplace_back(gems);
    }
    for (int i = 0; i < 10; ++i) {
        c->StyleBgs.emplace_back(GameObject::Create("Bg" + std::to_string(i), root));
        // Runs parallel to StyleBgs, and red encodes the index: entry 3 has red 0.3, so a test can
        // tell from the colour which style was picked.
        c->LstColor.push_back(engine::Color{0.1f * float(i), 0.0f, 0.0f, 1.0f});
    }
    for (int i = 0; i < 3; ++i) {
        GameObject* snowman = GameObject::Create("Snowman" + std::to_string(i), root);
        c->ManSnows.emplace_back(snowman->transform());
    }
    GameObject* pointReset = GameObject::Create("PointReset", runner);
    // Also carried by the runner, 30 units beyond the spawn marker.
    pointReset->transform()->localPosition = {0.0f, 0.0f, 100.0f};
    c->PointReset = pointReset->transform();
}

// Active gates of the controller, oldest first.
inline std::vector<DoorItem*> ActiveGates() {
    std::vector<DoorItem*> out;
    // Null entries are skipped and the order is kept, so {A, null, B} gives {A, B} and positions
    // may differ from LtDoorAtv. The result is a snapshot; fetch it again after stepping.
    for (DoorItem* d : InGameControl::Instance->LtDoorAtv)
        if (d) out.push_back(d);
    return out;
}

}  // namespace playtest
