// The game's play scene: a ball aimed at an opening passes it and one aimed elsewhere hits the
// wall (normal and small gates), the ball's contacts reach the controller by tag and state, the
// camera follows only in Playing, the display's buttons take their presses, and the flying
// sprites of the camera's layer reach their counters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/anim/Animation.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapeMakers.h"
#include "engine/ui/Text.h"
#include "play/FlyingPoints.h"
#include "play/DoorItem.h"
#include "play/GemBonus.h"
#include "play/PlayConfig.h"
#include "play/PlayShapes.h"
#include "play/ResultGameControl.h"
#include "play/StarControl.h"
#include "tests/play/GamePlaySceneFixture.h"
#include "tests/support/UiDriver.h"

using playtest::GamePlaySceneFixture;
using S = Data::StateGame;

namespace {

// The loudest sample of a clip: a made sound is no silent stand-in.
float Peak(const engine::AudioClip* clip) {
    // Stays 0 for a null clip or one without samples, so the sound test's floor of 0.1 rejects
    // both of these as well as a silent clip.
    float peak = 0.0f;
    if (clip)
        for (std::int16_t v : clip->pcm()) peak = std::max(peak, std::abs(static_cast<float>(v) * engine::AudioClip::kSampleScale));
    return peak;
}

// One far note: nothing of the song's own comes near the ball during a test.
const std::vector<float> kFarNote{60.0f};

// A standing gate at `z` with its opening at `angle`, optionally small.
DoorItem* PlaceGate(InGameControl* ctrl, float z, float angle, bool small, int id = 0) {
    // SetUp comes before the scales are touched because a set-up brings the normal size back.
    // Copying the scales of smallgate and smallcircle makes the gate small at once, with no run of
    // checksmallgate and no random draw. The type is Idle, so the opening stays at `angle` while
    // the ball approaches.
    DoorItem* gate = ctrl->InstanDoor({0.0f, 0.0f, z}, 1.0f);
    gate->SetUp(static_cast<int>(Data::TypeDoor::Idle), angle, 1.0f, 1.0f, id);
    if (small) {
        gate->gate->localScale = gate->smallgate->localScale;
        gate->circle->localScale = gate->smallcircle->localScale;
    }
    return gate;
}

// Takes the result of harness->find as it is: an object that was not found gives null here instead
// of a call through a null pointer.
engine::Collider* ColliderOf(engine::GameObject* go) { return go ? go->GetComponent<engine::Collider>() : nullptr; }

}  // namespace

TEST(GamePlayScene, AnAimedBallPassesAndAnyOtherHitsTheWall) {
    struct Case {
        float offset;  // ball tilt minus the opening's tilt
        bool small;
        bool passes;
        int grade;  // 2 Perfect, 3 Great (passes only)
    };
    // The offsets bracket the edges of each grade. On a normal gate 9 degrees off is still
    // Perfect, 15 and 25 are Great and 35 is the wall; on a small gate 18 is Great and 30 already
    // the wall. Both signs appear, so an opening that is wider on one side would show up.
    const Case cases[] = {
        {0, false, true, 2},    {5, false, true, 2},    {-9, false, true, 2},  {15, false, true, 3},
        {-25, false, true, 3},  {35, false, false, 0},  {-60, false, false, 0}, {0, true, true, 2},
        {-18, true, true, 3},   {30, true, false, 0},   {-45, true, false, 0},
    };
    // One opening on each side of 180 degrees, so the verdict has to come from the difference of
    // the two tilts and not from the ball's own angle. With offset -25 the ball stands at 125 for
    // the first opening and at 180 for the second, and both must be Great.
    for (float opening : {150.0f, 205.0f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "opening " << opening << " offset " << c.offset
                                            << (c.small ? " small" : ""));
            // Each case needs its own scene: a wall leaves the run in Continue, and NodePass is
            // expected to count from 0. The fixture's destructor clears the globals before the
            // next case builds.
            GamePlaySceneFixture f(kFarNote);
            f.Tap();
            ASSERT_EQ(f.ctrl->IsState(), S::Playing);
            const float ballZ = f.ctrl->BallZ();
            DoorItem* gate = PlaceGate(f.ctrl, ballZ + 8.0f, opening, c.small);
            f.SetTilt(opening + c.offset);
            // A wall ends the loop early because the state leaves Playing. After a pass all 60
            // frames run, which also shows that the wall behind the opening does not stop the ball
            // later.
            for (int i = 0; i < 60 && f.ctrl->IsState() == S::Playing; ++i) f.harness->step();

            if (c.passes) {
                EXPECT_EQ(f.ctrl->IsState(), S::Playing);
                EXPECT_FALSE(gate->ColliderWall->enabled);
                EXPECT_EQ(gate->State, c.grade);
                EXPECT_EQ(f.ctrl->NodePass, 1);
            } else {
                EXPECT_EQ(f.ctrl->IsState(), S::Continue);
                EXPECT_EQ(f.ctrl->DoorDie.get(), gate);
                EXPECT_FALSE(gate->ColliderDoor->enabled);
                EXPECT_EQ(f.ctrl->NodePass, 0);
            }
        }
    }
}

// Every renderer of the scene that names one of the play's own shapes names one the app registers:
// an unknown name would simply not be drawn.
TEST(GamePlayScene, EveryShapeThePlayNamesIsRegistered) {
    GamePlaySceneFixture f(kFarNote);
    // Gate objects are made on demand, so one is placed here to have the frame and ring renderers
    // in the list whatever the song itself has placed.
    PlaceGate(f.ctrl, f.ctrl->BallZ() + 8.0f, 180.0f, false);
    playshapes::RegisterPlayShapes();
    std::set<std::string> named;
    for (const engine::Renderer* r : engine::Renderer::all())
        if (!r->customShape.empty()) {
            named.insert(r->customShape);
            EXPECT_NE(engine::ShapeMakers::Find(r->customShape), nullptr) << r->customShape;
        }
    // Compares whole sets, so the test fails when a fifth shape name turns up and also when one of
    // these four is no longer used by any renderer. A new play shape has to be added here.
    EXPECT_EQ(named, (std::set<std::string>{playshapes::kGateFrame, playshapes::kGateRing, playshapes::kBall, playshapes::kGem}));
}

// Calls OnTriggerEnter directly, so neither the ball's position nor the physics step decides which
// contact happens. The states are written to _IsState, which skips the entry actions that
// IsState(state) would run.
TEST(GamePlayScene, ContactsReachTheControllerByTagOnlyWhilePlaying) {
    GamePlaySceneFixture f(kFarNote);
    InGameControl* ctrl = f.ctrl;
    int passes = 0, walls = 0;
    f.ball->onDoorPassed.AddListener([&](DoorItem*) { ++passes; });
    f.ball->onWallHit.AddListener([&](DoorItem*) { ++walls; });
    DoorItem* gate = PlaceGate(ctrl, 40.0f, 180.0f, false, 7);
    engine::Collider* door = gate->ColliderDoor;
    engine::Collider* wall = gate->ColliderWall;

    // Outside Playing nothing but the closing wall acts.
    for (S state : {S::Stop, S::Pause, S::Continue, S::Win, S::Lose, S::FirstPlay}) {
        ctrl->_IsState = state;
        for (engine::Collider* c : {door, wall}) f.ball->OnTriggerEnter(c);
        EXPECT_EQ(ctrl->_IsState, state);
        EXPECT_TRUE(gate->ColliderWall->enabled);
        EXPECT_EQ(ctrl->NodePass, 0);
    }
    EXPECT_EQ(passes + walls, 0);

    ctrl->_IsState = S::Playing;
    // The opening is at 180, so the ball is 5 degrees off, which is graded 2 (Perfect).
    f.SetTilt(185.0f);
    const int colourBefore = ctrl->IndexTex;
    f.ball->OnTriggerEnter(door);
    EXPECT_EQ(gate->State, 2);
    EXPECT_FALSE(gate->ColliderWall->enabled);
    EXPECT_EQ(ctrl->NodePass, 1);
    EXPECT_NE(ctrl->IndexTex, colourBefore);
    EXPECT_EQ(passes, 1);
    EXPECT_FALSE(door->enabled);  // the ball coming back into the opening counts nothing more

    // A gem on a gate is eaten by the gate, with the pick-up sound; a gem of a gem row is hidden.
    ASSERT_TRUE(ctrl->SoundEatGem);
    // Checked before the contact, so that the sound found playing afterwards must have been
    // started by the gem.
    EXPECT_FALSE(ctrl->SoundEatGem->isPlaying());
    gate->Gem->SetActive(true);
    f.ball->OnTriggerEnter(ColliderOf(gate->Gem));
    EXPECT_FALSE(gate->Gem->activeSelf);
    EXPECT_TRUE(ctrl->SoundEatGem->isPlaying());
    GemBonus* row = ctrl->LtGemBonus.front();
    row->SetUp(100.0f);
    f.ball->OnTriggerEnter(ColliderOf(row->Gem_2));
    EXPECT_FALSE(row->Gem_2->activeSelf);
    EXPECT_TRUE(row->Gem_1->activeSelf);
    // One gem from the gate and one from the row: both kinds add to the same total.
    EXPECT_EQ(ctrl->totalGem, 2);

    // A wall keeps the time scale of the moment for the revive and sets 1.
    DoorItem* second = PlaceGate(ctrl, 50.0f, 150.0f, false, 8);
    engine::Time::timeScale = 1.5f;
    f.ball->OnTriggerEnter(second->ColliderWall);
    EXPECT_EQ(ctrl->IsState(), S::Continue);
    EXPECT_FLOAT_EQ(f.menu->run.timeScaleHold, 1.5f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(ctrl->DoorDie.get(), second);
    EXPECT_FALSE(second->ColliderDoor->enabled);
    EXPECT_TRUE(second->ColliderWall->enabled);
    EXPECT_EQ(walls, 1);

    // The wall left the run in Continue, where contacts are ignored, so Playing is put back by
    // hand before the next contact. The same is needed after the win below.
    ctrl->_IsState = S::Playing;
    f.ball->OnTriggerEnter(ColliderOf(f.harness->find("GamePlayControl/Track/EndDoor")));
    EXPECT_EQ(ctrl->IsState(), S::Win);

    ctrl->_IsState = S::Playing;
    const float scale = engine::Time::timeScale;
    // Two triggers share the work of a phase change: Instanephase announces the coming phase, and
    // the phase gate itself raises phasecount and adds 0.25 to the time scale. The contacts are
    // sent in the order in which the ball meets them.
    f.ball->OnTriggerEnter(ColliderOf(f.harness->find("GamePlayControl/Track/Phasedoor/Instanephase")));
    EXPECT_EQ(ctrl->phaseText->text, "Phase 2");
    f.ball->OnTriggerEnter(ColliderOf(f.harness->find("GamePlayControl/Track/Phasedoor")));
    EXPECT_EQ(ctrl->phasecount, 2);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, scale + 0.25f);
}

TEST(GamePlayScene, TheCameraFollowsOnlyWhilePlayingAndSnapsWithSmoothingOff) {
    GamePlaySceneFixture f(kFarNote);
    engine::Transform* camera = f.ctrl->CamPlayer;
    ASSERT_EQ(engine::Camera::main()->transform(), camera);
    const engine::Vector3 start = camera->position();
    // Holds because the ball starts at the origin, so the camera's place is the bare offset.
    EXPECT_EQ(start, PlayConfig::kCameraOffset);
    f.harness->step(20);
    EXPECT_EQ(camera->position(), start);  // Stop: nothing moves

    f.Tap();
    f.harness->step(50);
    // The camera's target z minus its real z: positive while it still trails the ball, 0 when it
    // has caught up, negative if it ran ahead.
    const float behind = f.ctrl->BallZ() + PlayConfig::kCameraOffset.z - camera->position().z;
    EXPECT_GT(behind, 0.0f);   // eased: a little behind its place
    EXPECT_LT(behind, 5.0f);
    EXPECT_FLOAT_EQ(camera->position().y, start.y);

    f.store->Cameraconfig = false;
    f.harness->step();
    EXPECT_NEAR(camera->position().z, f.ctrl->BallZ() + PlayConfig::kCameraOffset.z, 1e-3f);
}

TEST(GamePlayScene, ThePauseButtonTakesItsPressAndTheTrackStartsPlay) {
    GamePlaySceneFixture f(kFarNote);
    gatebeat::test::UiDriver ui(*f.harness);
    // The press falls on a widget while the scene waits for a tap, so it must open the panel and
    // must not also start play.
    EXPECT_TRUE(ui.Click("GamePlayControl/PlayDisplay/PauseButton"));
    EXPECT_NE(f.ctrl->IsState(), S::Playing);
    EXPECT_TRUE(ui.IsVisible("GamePlayControl/PlayDisplay/Pausepn"));
    EXPECT_TRUE(ui.Click("GamePlayControl/PlayDisplay/Pausepn/Resume"));
    // Resume leads back to Stop with the tap hint, not straight into Playing; a further tap on the
    // track is needed.
    EXPECT_EQ(f.ctrl->IsState(), S::Stop);
    EXPECT_TRUE(ui.IsVisible("GamePlayControl/PlayDisplay/Guide"));
    f.Tap();
    EXPECT_EQ(f.ctrl->IsState(), S::Playing);
}

TEST(GamePlayScene, TheBackKeyResumesFromPauseAndDeclinesARevivalOnlyOnceItMay) {
    GamePlaySceneFixture f({3.0f, 20.0f});
    gatebeat::test::UiDriver ui(*f.harness);
    // The key goes down for one frame and up for the next, so every call is a new press rather
    // than one key held down.
    const auto back = [&] {
        engine::Input::InjectKey(engine::KeyCode::Escape, true);
        f.harness->step();
        engine::Input::InjectKey(engine::KeyCode::Escape, false);
        f.harness->step();
    };
    f.Tap();
    f.ctrl->PauseGame();
    f.harness->step();
    ASSERT_TRUE(ui.IsVisible("GamePlayControl/PlayDisplay/Pausepn"));
    back();
    EXPECT_FALSE(ui.IsVisible("GamePlayControl/PlayDisplay/Pausepn"));
    EXPECT_EQ(f.ctrl->IsState(), S::Stop);

    f.Tap();
    // Uses the setter and not _IsState, because the entry action is what brings up the revival
    // offer, some time after the state changes.
    f.ctrl->IsState(S::Continue);
    f.harness->stepSeconds(1.6);
    ASSERT_TRUE(ui.IsVisible("GamePlayControl/PlayDisplay/RebornPn"));
    back();  // the decline button is not there yet: the offer stands
    EXPECT_EQ(f.ctrl->IsState(), S::Continue);
    // Together with the 1.6 s and the two frames of the first back press this is about 5.1 s after
    // entering Continue, by when declining is allowed.
    f.harness->stepSeconds(3.5);
    back();
    EXPECT_EQ(f.ctrl->IsState(), S::Lose);
    EXPECT_FALSE(ui.IsVisible("GamePlayControl/PlayDisplay/RebornPn"));
}

TEST(GamePlayScene, FlyingSpritesRiseToTheirCountersWhileTheCameraRunsAndComeBackToTheirPools) {
    GamePlaySceneFixture f(kFarNote);
    FlyingPoints* points = FlyingPoints::Instance;
    ASSERT_NE(points, nullptr);
    f.Tap();
    // Written straight to the field, so the "4" checked below shows that the counter's text was
    // read from it again.
    f.ctrl->totalGem = 4;
    PointControl* gem = points->LaunchGem({0.0f, -1.5f, PlayConfig::kSpriteDepth});
    PointContr3* combo = points->LaunchCombo({0.8f, 3.0f, PlayConfig::kSpriteDepth});
    ASSERT_NE(gem, nullptr);
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(gem->Trail);
    // Stops as soon as both sprites have landed; the limit of 150 frames keeps a sprite that never
    // lands from hanging the test.
    for (int i = 0; i < 150 && (gem->inFlight() || combo->inFlight()); ++i) f.harness->step();
    EXPECT_FALSE(gem->inFlight());
    EXPECT_FALSE(combo->inFlight());
    EXPECT_LT(gem->flightTime(), PlayConfig::kSpriteMaxFlight);  // risen to the counter, not timed out
    EXPECT_LT(combo->flightTime(), PlayConfig::kSpriteMaxFlight);
    EXPECT_FALSE(gem->gameObject()->activeSelf);
    EXPECT_FALSE(combo->gameObject()->activeSelf);
    EXPECT_EQ(f.ctrl->GemTotal->text, "4");  // the counter was refreshed on arrival
    EXPECT_GE(combo->finishfx->playCount(), 1);
    // The second launch must hand back the very object that landed, and createdCount stays at 1: a
    // landed sprite is free for reuse.
    EXPECT_EQ(points->LaunchGem({0.0f, -1.5f, PlayConfig::kSpriteDepth}), gem);
    EXPECT_EQ(points->gems.createdCount(), 1u);
}

TEST(GamePlayScene, ThePlayAndResultSoundsAreShortClipsThatSound) {
    GamePlaySceneFixture f(kFarNote);
    auto* result = f.ctrl->ResultGame->GetComponent<ResultGameControl>();
    ASSERT_NE(result, nullptr);
    auto* stars = result->Starsobj->gameObject()->GetComponent<StarControl>();
    ASSERT_NE(stars, nullptr);
    // The names are only printed with a failure, to tell which of the five sources broke.
    const struct {
        const char* what;
        engine::AudioSource* source;
    } sounds[] = {
        {"gem pick-up", f.ctrl->SoundEatGem.get()},   {"fever start", f.ctrl->feversound.get()},
        {"count-up tick", result->Scoreaudio.get()},  {"new best", result->BestsCoreAud1.get()},
        {"star", stars->Starshow.get()},
    };
    for (const auto& s : sounds) {
        // ASSERT rather than EXPECT, since the source and its clip are both dereferenced by the
        // checks after them.
        ASSERT_NE(s.source, nullptr) << s.what;
        ASSERT_NE(s.source->clip, nullptr) << s.what;
        EXPECT_GT(Peak(s.source->clip.get()), 0.1f) << s.what;
        EXPECT_LT(s.source->clip->length(), 2.0f) << s.what;
    }
}
