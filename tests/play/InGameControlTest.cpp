// The play controller in a small scene: the state machine and its entry actions, the tap that
// starts play (and the one a widget takes), pause and resume, the app pausing, the first-play
// guide, placement and pooling, retiring and swinging gates, the end gate and gem rows, endless
// phases, stars, time scale and the run's delayed calls.
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/render/RenderSettings.h"
#include "engine/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "services/AdHelper.h"
#include "services/AnalyticService.h"
#include "tests/play/GamePlaySceneFixture.h"
#include "tests/play/PlayTrackScene.h"
#include "tests/support/Harness.h"
#include "tests/support/TempDir.h"
#include "tests/support/UiDriver.h"
#include "tests/support/LoggedEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using engine::PlayerPrefs;
using gatebeat::test::LoggedEvent;
using engine::Time;
using gatebeat::test::Harness;
using gatebeat::test::TempDataDir;
using gatebeat::test::UiDriver;
using S = Data::StateGame;
using namespace playtest;

namespace {

// Each time is computed from its index instead of adding the gap again and again, so rounding does
// not build up. Evenly(3, 0.5f, 0.5f) gives 0.5, 1.0 and 1.5; a count of 0 gives an empty list.
std::vector<float> Evenly(int count, float first, float gap) {
    std::vector<float> out;
    for (int i = 0; i < count; ++i) out.push_back(first + gap * float(i));
    return out;
}

// Base of the tests below: each builds its scene with Start, drives it through the harness and
// reads back the controller and the logged events. The scene is not built in SetUp because every
// test passes its own notes and options.
class InGameControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetEcho(false);
        // Set before any scene exists, so events logged while the scene is being built are
        // recorded too; the tests of the run context depend on these.
        AnalyticService::testObserver = gatebeat::test::RecordInto(events);
    }
    void TearDown() override {
        // The scene goes first, while the observer and the game's single instances are still in
        // place for whatever its objects do on the way out. The observer writes into `events`, so
        // it has to be removed before that member is destroyed.
        harness.reset();
        AnalyticService::testObserver = nullptr;
        playtest::ClearPlayGlobals();
    }

    // To start a second scene in one test, call harness.reset() first. The assignment below
    // creates the new harness before it deletes the old one, so without the reset two scenes would
    // exist at once and share the same instances.
    InGameControl* Start(playtest::Setup s, bool firstLogin = true) {
        // Has to be stored before the scene is built, because the controller chooses between
        // FirstPlay and Stop as it starts. Pass false to see the scene as a fresh install does.
        if (firstLogin) PlayerPrefs::SetInt(Data::FirstLogin, 1);
        harness = std::make_unique<Harness>([s] { BuildPlayScene(s); });
        return InGameControl::Instance;
    }

    // A press of touch 0 on the empty middle of the screen, and its release a frame later.
    void Tap() {
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, {540.0f, 900.0f});
        harness->step();
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, {540.0f, 900.0f});
        harness->step();
    }

    // Looks through everything since the test began or since `events` was last cleared, so it does
    // not tell which action logged the event.
    bool Logged(const std::string& name) const {
        return std::any_of(events.begin(), events.end(), [&](const LoggedEvent& e) { return e.name == name; });
    }
    // Returns the first event of that name that carries parameters, or null. The pointer leads
    // into `events`, so it must not be used after the list is cleared or has grown.
    const AnalyticParams* Params(const std::string& name) const {
        for (const LoggedEvent& e : events)
            if (e.name == name && e.params) return &*e.params;
        return nullptr;
    }

    // Declared first and so destroyed last: the data folder is still there while the other members
    // go.
    TempDataDir dir;
    std::unique_ptr<Harness> harness;
    std::vector<LoggedEvent> events;
};

// Asks for activeInHierarchy, so an object under an inactive parent counts as hidden even if it is
// active itself. A path that is not found counts as hidden too.
bool Shown(Harness& h, const char* path) {
    engine::GameObject* go = h.find(path);
    return go && go->activeInHierarchy();
}

}  // namespace

// ---- State machine -------------------------------------------------------------------------------

TEST_F(InGameControlTest, ResetWaitsForATapThenPlays) {
    InGameControl* c = Start({.notes = Evenly(20, 1.0f, 1.0f)});
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->IsState(), S::Stop);
    EXPECT_TRUE(Shown(*harness, "GamePlayControl/Hud/Guide"));
    harness->step(10);
    EXPECT_EQ(c->IsState(), S::Stop);
    EXPECT_FLOAT_EQ(c->Tranf->position().z, 0.0f);  // nothing moves before the tap

    Tap();
    EXPECT_EQ(c->IsState(), S::Playing);
    EXPECT_FALSE(Shown(*harness, "GamePlayControl/Hud/Guide"));
    EXPECT_TRUE(c->AdSource->isPlaying());
    harness->step(50);
    // 1.02 s is the 50 frames plus the release frame of Tap at 0.02 s each. The margin of 0.5
    // units is 0.025 s of travel at 20 units a second, a little over one frame.
    EXPECT_NEAR(c->Tranf->position().z, kVelocity * 1.02f, 0.5f);
    EXPECT_NEAR(c->TimeRun(), 1.02f, 0.03f);
}

TEST_F(InGameControlTest, FiveMinutesInTheBallAndTheRunClockStillStandWhereTheAudioIs) {
    // One far note, so the run only rolls on: positions come from the clock, not from adding up
    // 15000 frame steps (which, in floats, leaves the ball tens of milliseconds off the music).
    InGameControl* c = Start({.notes = {400.0f}, .clipSeconds = 420.0f});
    ASSERT_NE(c, nullptr);
    Tap();
    // 15000 frames of 0.02 s are the 300 s expected below. The clip of 420 s and the note at 400 s
    // both lie beyond that, so neither the song's end nor a gate ends the run.
    harness->step(15000);
    ASSERT_EQ(c->IsState(), S::Playing);
    const double audio = c->AdSource->time();
    // The audio may be a frame or so away from 300 s, but the ball and the run clock are then held
    // to within 1 ms of the audio itself, not of the nominal time.
    EXPECT_NEAR(audio, 300.0, 0.03);
    EXPECT_NEAR(c->Tranf->position().z / kVelocity, audio, 1e-3);
    EXPECT_NEAR(c->TimeRun(), audio, 1e-3);
}

TEST_F(InGameControlTest, APressOnAWidgetDoesNotStartPlay) {
    InGameControl* c = Start({.notes = Evenly(20, 1.0f, 1.0f)});
    engine::GameObject* canvas = engine::GameObject::CreateUI("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* button = engine::GameObject::CreateUI("PauseButton", canvas->transform());
    button->AddComponent<engine::Image>()->rectTransform()->sizeDelta = {200.0f, 200.0f};
    button->AddComponent<engine::Button>()->onClick.AddListener([c] { c->PauseGame(); });
    // Gives the widgets added to the running scene a frame before the first press looks for them.
    harness->step();

    UiDriver ui(*harness);
    EXPECT_TRUE(ui.Click("Canvas/PauseButton"));
    EXPECT_EQ(c->IsState(), S::Pause);  // the button acted, play did not start
    c->Resume();
    // Resume has put the controller back in Stop, the state in which a tap starts play, so this
    // press would start it if the button did not take it.
    ui.Click("Canvas/PauseButton");
    EXPECT_NE(c->IsState(), S::Playing);
    c->Resume();
    ui.Tap({540.0f, 1700.0f});  // the same tap away from the widget
    EXPECT_EQ(c->IsState(), S::Playing);
}

TEST_F(InGameControlTest, PauseResumeAndTheAppPausing) {
    InGameControl* c = Start({.notes = Evenly(40, 1.0f, 1.0f)});
    Tap();
    harness->step(20);
    c->PauseGame();
    EXPECT_EQ(c->IsState(), S::Pause);
    EXPECT_TRUE(Shown(*harness, "GamePlayControl/Hud/Pausepn"));
    EXPECT_FALSE(c->AdSource->isPlaying());
    // Song time and ball position are both kept: the position must hold still during the pause,
    // and the song must continue from this time after the next tap.
    const float paused = c->AdSource->time();
    const float z = c->Tranf->position().z;
    harness->step(20);
    EXPECT_FLOAT_EQ(c->Tranf->position().z, z);

    c->Resume();
    EXPECT_EQ(c->IsState(), S::Stop);
    EXPECT_TRUE(Shown(*harness, "GamePlayControl/Hud/Guide"));
    EXPECT_FALSE(Shown(*harness, "GamePlayControl/Hud/Pausepn"));
    c->Resume();  // only from Pause
    EXPECT_EQ(c->IsState(), S::Stop);
    Tap();
    EXPECT_EQ(c->IsState(), S::Playing);
    // The margin of 0.05 s covers the two frames of Tap, during which the song is already running
    // again.
    EXPECT_NEAR(c->AdSource->time(), paused, 0.05f);  // the song goes on from where it stopped

    // The app pausing in Playing leads to Stop with no panel, unlike PauseGame, which leads to
    // Pause. The player comes back to the tap hint.
    engine::Engine::SendPause(true);
    EXPECT_EQ(c->IsState(), S::Stop);
    c->PauseGame();  // pausing from the tap hint is allowed
    EXPECT_EQ(c->IsState(), S::Pause);
    engine::Engine::SendPause(true);
    EXPECT_EQ(c->IsState(), S::Pause);  // the app pausing acts in Playing only
}

TEST_F(InGameControlTest, PauseDoesNothingAtAWallOrAfterTheRun) {
    InGameControl* c = Start({.notes = Evenly(10, 1.0f, 1.0f)});
    for (S state : {S::Continue, S::Win, S::Lose, S::FirstPlay}) {
        c->_IsState = state;  // without the entry action
        c->PauseGame();
        // PauseGame is the only thing that could have changed the state here, as the bare field
        // was written and no frame is stepped in between.
        EXPECT_EQ(c->IsState(), state);
        EXPECT_FALSE(Shown(*harness, "GamePlayControl/Hud/Pausepn"));
    }
}

TEST_F(InGameControlTest, EveryAssignmentRunsTheEntryAction) {
    InGameControl* c = Start({.notes = Evenly(10, 1.0f, 1.0f)});
    Tap();
    EXPECT_TRUE(c->AdSource->isPlaying());
    // Switched off by hand so that the hint can only be showing again if the assignment to Stop
    // ran its entry action.
    c->Guide->SetActive(false);
    c->IsState(S::Stop);
    EXPECT_TRUE(c->Guide->activeSelf);
    EXPECT_FALSE(c->AdSource->isPlaying());
    c->Guide->SetActive(false);
    // The setter must not return early for an equal value: it would leave the hint hidden here,
    // and a second Stop would not restore the screen.
    c->IsState(S::Stop);  // the same value again
    EXPECT_TRUE(c->Guide->activeSelf);
    c->IsState(S::Pause);
    EXPECT_TRUE(c->Pausepn->activeSelf);
}

TEST_F(InGameControlTest, FirstPlayGuideOnAFreshInstall) {
    // The false leaves the first-login entry unset, which is what makes the controller begin in
    // FirstPlay.
    InGameControl* c = Start({.notes = Evenly(10, 1.0f, 1.0f), .tutorial = true, .song = 0}, false);
    EXPECT_EQ(c->IsState(), S::FirstPlay);
    EXPECT_TRUE(Shown(*harness, "GamePlayControl/Hud/GuideFirst"));
    EXPECT_TRUE(Logged(Data::ingame_screen));
    Tap();
    EXPECT_EQ(c->IsState(), S::FirstPlay);  // the tap waits for the guide

    // Closing the guide does three things that are checked below: it moves on to Stop, stores the
    // first-login entry so that the guide does not come again, and logs the start of the tutorial.
    c->OffGuideFirst();
    EXPECT_EQ(c->IsState(), S::Stop);
    EXPECT_EQ(PlayerPrefs::GetInt(Data::FirstLogin), 1);
    EXPECT_FALSE(Shown(*harness, "GamePlayControl/Hud/GuideFirst"));
    const AnalyticParams* start = Params(Data::tutorial_start);
    ASSERT_NE(start, nullptr);
    // Song 0 is reported as level 1. std::get throws if the value holds another type, so these
    // lines also fix the types: the tutorial's level is an integer, while the level of song_ap is
    // a string.
    EXPECT_EQ(std::get<int32_t>(*start->Find("level")), 1);
    EXPECT_EQ(std::get<std::string>(*start->Find("song_id")), "Song 0");
    EXPECT_FALSE(Logged(Data::song_ap));  // not during the tutorial
}

TEST_F(InGameControlTest, RunContextOfCatalogAndOwnSongs) {
    Start({.notes = Evenly(10, 1.0f, 1.0f), .song = 2});
    const AnalyticParams* ap = Params(Data::song_ap);
    ASSERT_NE(ap, nullptr);
    EXPECT_EQ(std::get<std::string>(*ap->Find("song_id")), "Song 2");
    // The level is the song's index plus one, as text: index 2 gives "3". An own song at index 0
    // gets "1a" further down, with a letter that keeps it apart from the catalog's first song.
    EXPECT_EQ(std::get<std::string>(*ap->Find("level")), "3");
    EXPECT_EQ(std::get<std::string>(*ap->Find("unlock")), "ads");
    ASSERT_NE(ap->Find("item_source"), nullptr);

    // Params returns the first match, so the event of the catalog song has to go before the own
    // song is started.
    events.clear();
    harness.reset();
    Start({.notes = Evenly(10, 1.0f, 1.0f), .ownSong = true, .song = 0});
    const AnalyticParams* own = Params(Data::song_ap);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(std::get<std::string>(*own->Find("song_id")), "local_song");
    EXPECT_EQ(std::get<std::string>(*own->Find("level")), "1a");
    EXPECT_EQ(std::get<std::string>(*own->Find("unlock")), "Default");
}

// ---- Placement and pooling -------------------------------------------------------------------------

TEST_F(InGameControlTest, GatesStandAtVelocityTimesNoteTime) {
    // Unsorted on purpose: the track is built from a sorted copy.
    std::vector<float> notes = Evenly(30, 0.5f, 0.7f);
    // Swaps the notes at 2.6 s and 6.8 s. A track built in the given order would meet 6.8 as its
    // fourth note, beyond the horizon, and the count of five below would not come out.
    std::swap(notes[3], notes[9]);
    Start({.notes = notes});
    std::vector<DoorItem*> gates = ActiveGates();
    ASSERT_EQ(gates.size(), 5u);  // 0.5 .. 3.3 s lie inside the horizon of 3.5 s
    Tap();
    std::vector<float> seenTimes;
    // 1100 frames are 22 s, longer than the last note at 0.5 + 29 × 0.7 = 20.8 s, so every gate
    // has been active at some time before the loop ends.
    for (int frame = 0; frame < 1100; ++frame) {
        for (DoorItem* d : ActiveGates()) {
            ASSERT_FLOAT_EQ(d->transform()->position().z, kVelocity * d->TimeStart()) << "note " << d->Id;
            // Gates are reused for later notes, so they are told apart by their note time and not
            // by the object. Each time is listed once, in the order in which it first appeared.
            if (std::find(seenTimes.begin(), seenTimes.end(), d->TimeStart()) == seenTimes.end())
                seenTimes.push_back(d->TimeStart());
        }
        harness->step();
    }
    // Thirty different times mean that no note was skipped, and their sorted order means that the
    // track was built from front to back.
    ASSERT_EQ(seenTimes.size(), notes.size());
    EXPECT_TRUE(std::is_sorted(seenTimes.begin(), seenTimes.end()));
}

TEST_F(InGameControlTest, NotesInsideTheHorizonAllSpawnInOneFrame) {
    // Forty notes within the first 3 s: seven at the reset, the rest on the first frame of play.
    InGameControl* c = Start({.notes = Evenly(40, 0.05f, 0.07f)});
    EXPECT_EQ(ActiveGates().size(), 7u);
    EXPECT_EQ(c->Indexnumber(), 7);
    Tap();
    // Indexnumber is the index of the next note to place, so 40 means that none is left.
    EXPECT_EQ(c->Indexnumber(), 40);
    // Pooled gates are counted with the active ones, so the sum holds even if the earliest have
    // already been retired. It is 40 because no gate was free for reuse while they were all being
    // placed.
    EXPECT_EQ(ActiveGates().size() + c->QueDoor.size(), 40u);
}

TEST_F(InGameControlTest, GatesBehindTheBallGoBackToThePoolAndAreReused) {
    InGameControl* c = Start({.notes = Evenly(60, 1.0f, 0.5f)});
    Tap();
    harness->stepSeconds(8.0);
    // Everything more than 15 units behind the ball has been retired, oldest first.
    const float retireZ = c->GetPosUnAtive();
    for (DoorItem* d : ActiveGates()) EXPECT_GT(d->transform()->position().z, retireZ);
    // Gates are made only while the pool is empty: far fewer objects than notes placed so far.
    const int made = c->Parent->childCount();
    // At about 8 s the horizon reaches 11.5 s, and with notes from 1.0 s every 0.5 s that makes
    // some 22 placed.
    EXPECT_GT(c->Indexnumber(), 20);
    // Gates stay in use from 15 units behind the ball (0.75 s at 20 units a second) to 3.5 s
    // ahead. That span of 4.25 s holds about nine notes 0.5 s apart, so ten objects are enough
    // however long the song is.
    EXPECT_LE(made, 10);
    for (int i = 0; i < made; ++i) {
        DoorItem* d = c->Parent->GetChild(i)->gameObject()->GetComponent<DoorItem>();
        // Three records of the same fact have to agree for every gate object: its place in the
        // active list, its game object being on, and its own Active flag.
        const std::vector<DoorItem*> active = ActiveGates();
        const bool isActive = std::find(active.begin(), active.end(), d) != active.end();
        EXPECT_EQ(isActive, d->gameObject()->activeSelf);
        EXPECT_EQ(isActive, d->Active);
    }

    // A restart retires every gate and builds the new run from the pool: no new gate objects.
    c->RestartGame();
    EXPECT_EQ(c->Parent->childCount(), made);
    // Every gate is either active or in the pool, so what is not active must be found in the
    // queue.
    EXPECT_EQ(c->QueDoor.size(), std::size_t(made) - ActiveGates().size());
    EXPECT_EQ(ActiveGates().size(), 5u);  // 1.0 to 3.0 s lie inside the horizon
}

TEST_F(InGameControlTest, CloseNotesRepeatTheGateBeforeThem) {
    InGameControl* c = Start({.notes = Evenly(9, 0.5f, 0.2f), .song = 7});
    Tap();
    std::vector<DoorItem*> gates = ActiveGates();
    ASSERT_EQ(gates.size(), 9u);
    for (int i = 1; i < 7; ++i) {
        EXPECT_EQ(gates[i]->AngleStart(), gates[0]->AngleStart()) << i;
        EXPECT_EQ(gates[i]->IsLeftConst(), gates[0]->IsLeftConst()) << i;
        EXPECT_EQ(gates[i]->IsDoor(), gates[0]->IsDoor()) << i;
    }
    // Nine notes make eight gaps, and each gate after the first counts as one more link of the
    // chain.
    EXPECT_EQ(c->doorins, 8);  // new gates: the chain of 0.2 s gaps never breaks
}

TEST_F(InGameControlTest, AnEmptyNoteListBuildsNothing) {
    InGameControl* c = Start({.notes = {}});
    EXPECT_TRUE(ActiveGates().empty());
    // The end gate and the phase gate are placed at a distance from the last note. Without any
    // note there is nothing to measure from, so both stay off.
    EXPECT_FALSE(c->EndDoor->gameObject()->activeSelf);
    EXPECT_FALSE(c->Phasedoor->gameObject()->activeSelf);
}

// ---- Gates ---------------------------------------------------------------------------------------

TEST_F(InGameControlTest, SwingingGatesTurnAtTheBoundsOnlyWhilePlaying) {
    Start({.notes = Evenly(30, 1.0f, 1.0f)});
    DoorItem* gate = ActiveGates().front();
    // 223 is the upper bound of the swing and 137 the lower, 43 degrees either side of 180.
    // Starting right at the bound makes the first frame of play turn the gate round. Its own time
    // and id are passed again so that it still belongs to the same note.
    gate->SetUp(int(Data::TypeDoor::Rotate), 223.0f, 1.0f, gate->TimeStart(), gate->Id);
    DoorItem* idle = ActiveGates()[1];
    idle->SetUp(int(Data::TypeDoor::Idle), 150.0f, 1.0f, idle->TimeStart(), idle->Id);
    harness->step(5);
    EXPECT_FLOAT_EQ(gate->Tilt(), 223.0f);  // not in Playing: nothing swings

    Tap();  // two frames of play: one at the bound, one on the way down
    EXPECT_LT(gate->Tilt(), 223.0f);
    EXPECT_FLOAT_EQ(gate->IsLeft, -1.0f);
    float low = 223.0f;
    for (int i = 0; i < 150; ++i) {
        harness->step();
        low = std::min(low, gate->Tilt());
        ASSERT_GE(gate->Tilt(), 137.0f);
        // The gate at z 20 is retired once the ball is 15 units past it, at about 1.75 s. The loop
        // stops there, since a pooled gate may be set up for another note with a different tilt.
        if (!gate->Active) break;
    }
    // Together with the check inside the loop this says that the swing reaches the bound exactly
    // and never goes past it, so the tilt is clamped and not just reversed.
    EXPECT_FLOAT_EQ(low, 137.0f);
    EXPECT_FLOAT_EQ(idle->Tilt(), 150.0f);
    EXPECT_FLOAT_EQ(gate->Tranf->localEulerAngles().z, gate->Tilt());
}

TEST_F(InGameControlTest, IdleGatesRetireBehindTheBallToo) {
    InGameControl* c = Start({.notes = Evenly(30, 1.0f, 1.0f), .song = 0});
    DoorItem* first = ActiveGates().front();
    EXPECT_EQ(first->IsDoor(), Data::TypeDoor::Idle);
    Tap();
    harness->stepSeconds(2.0);  // the ball is 40 units on; the gate at 20 is 5 units behind the retire marker
    EXPECT_FALSE(first->Active);
    // The pool still holds this gate because the next note to be placed, at 6 s, only comes inside
    // the horizon of 3.5 s at 2.5 s. With a longer run the gate could already be in use again.
    EXPECT_EQ(c->QueDoor.front().get(), first);
}

TEST_F(InGameControlTest, PassAndWallSwitchTheColliders) {
    Start({.notes = Evenly(10, 1.0f, 1.0f)});
    DoorItem* gate = ActiveGates().front();
    // The grade has to be set before IsPass, which picks the sprite by it: State 2 shows
    // GetGate(2).
    gate->State = 2;
    gate->IsPass(true);
    EXPECT_FALSE(gate->ColliderDoor->enabled);  // the same gate never counts twice
    EXPECT_FALSE(gate->ColliderWall->enabled);
    EXPECT_FALSE(gate->Glass->activeSelf);
    EXPECT_EQ(gate->GateSP->sprite, InGameControl::Instance->GetGate(2));
    // The argument false is the wall hit: the opening's collider goes off so that the same gate
    // cannot also count as passed, while the wall stays on.
    gate->IsPass(false);
    EXPECT_FALSE(gate->ColliderDoor->enabled);
    EXPECT_TRUE(gate->ColliderWall->enabled);
    // A revive needs both colliders again, because a wall hit has switched the opening's off and a
    // pass switches off both.
    gate->ResetForCountinue(true);
    EXPECT_TRUE(gate->ColliderDoor->enabled && gate->ColliderWall->enabled);
}

TEST_F(InGameControlTest, FeverGivesEveryActiveGateItsLook) {
    InGameControl* c = Start({.notes = Evenly(10, 0.5f, 0.4f)});
    c->isfever(true);
    int gems = 0;
    for (DoorItem* d : ActiveGates()) {
        EXPECT_EQ(d->GateSP->sprite, d->gatefever);
        gems += d->Gem->activeSelf ? 1 : 0;
    }
    // Leaving fever has to undo both changes on the gates already standing: the normal sprite
    // comes back, and the gems that fever brought out are hidden.
    c->isfever(false);
    for (DoorItem* d : ActiveGates()) {
        EXPECT_EQ(d->GateSP->sprite, d->gatespr);
        EXPECT_FALSE(d->Gem->activeSelf);
    }
    EXPECT_LE(gems, int(ActiveGates().size()));
}

// ---- End of the track ----------------------------------------------------------------------------

TEST_F(InGameControlTest, EndGateAndGemRowsAfterTheLastNote) {
    InGameControl* c = Start({.notes = Evenly(10, 1.0f, 1.0f), .storedStars = 2});
    const float last = 10.0f;
    EXPECT_TRUE(c->EndDoor->gameObject()->activeSelf);
    // With kSpawnZ 70 and kVelocity 20 the end gate stands at 70 + 20 × 14.5 = 360.
    EXPECT_FLOAT_EQ(c->EndDoor->position().z, kSpawnZ + kVelocity * (last + 4.5f));
    for (std::size_t k = 0; k < c->LtGemBonus.size(); ++k) {
        GemBonus* row = c->LtGemBonus[k];
        EXPECT_TRUE(row->gameObject()->activeSelf);
        EXPECT_TRUE(row->Gem_2->activeSelf);
        // The rows begin at 70 + 20 × 11.5 = 300 and follow every 5 units, in the 3 s of track
        // between the last gate's tail and the end gate.
        EXPECT_FLOAT_EQ(row->transform()->position().z, kSpawnZ + kVelocity * (last + 1.5f) + 5.0f * float(k));
    }
    EXPECT_TRUE(c->EndDoorFake->gameObject()->activeSelf);
    EXPECT_FLOAT_EQ(c->TimeEnd, last);

    harness.reset();
    c = Start({.notes = Evenly(10, 1.0f, 1.0f), .storedStars = 3});
    // With all three stars already stored there are no gem rows, and the end gate moves up to 300,
    // where the first row would have stood.
    EXPECT_FLOAT_EQ(c->EndDoor->position().z, kSpawnZ + kVelocity * (last + 1.5f));
    for (GemBonus* row : c->LtGemBonus) EXPECT_FALSE(row->gameObject()->activeSelf);
}

TEST_F(InGameControlTest, TheDecoyEndGateGivesWayToTheRealOne) {
    InGameControl* c = Start({.notes = Evenly(3, 0.5f, 0.5f), .storedStars = 3});
    // Real end gate at 70 + 20 × 3 = 130; the decoy rides 60 ahead of the runner.
    Tap();
    // After 3 s the runner is at about 60 and the decoy at 120, still short of the real gate at
    // 130. They meet when the runner reaches 70, at 3.5 s, so the further 0.6 s takes the decoy
    // just past that point.
    harness->stepSeconds(3.0);
    EXPECT_TRUE(c->EndDoorFake->gameObject()->activeSelf);
    harness->stepSeconds(0.6);
    EXPECT_FALSE(c->EndDoorFake->gameObject()->activeSelf);
}

// ---- Stars and progress --------------------------------------------------------------------------

TEST_F(InGameControlTest, StarsAtThirdsOfTheLastNoteAndNeverDown) {
    // The last note is at 90 s, so the stars fall due at 30, 60 and 90 s. The first note only
    // gives the track a beginning.
    InGameControl* c = Start({.notes = {0.5f, 90.0f}});
    EXPECT_EQ(c->Star(), 0);
    // Setting the run clock is enough to award stars; no frame has to pass.
    c->TimeRun(29.9f);
    EXPECT_EQ(c->Star(), 0);
    c->TimeRun(30.0f);
    EXPECT_EQ(c->Star(), 1);
    c->TimeRun(60.0f);
    EXPECT_EQ(c->Star(), 2);
    c->TimeRun(95.0f);
    EXPECT_EQ(c->Star(), 3);
    EXPECT_EQ(c->ProgressGame(), 100);
    // Moving the clock back lowers the progress, 10 / 90 = 11.1 % cut to 11, but leaves the stars
    // alone. Progress follows the clock, stars keep their highest value.
    c->TimeRun(10.0f);
    EXPECT_EQ(c->Star(), 3);
    EXPECT_EQ(c->ProgressGame(), 11);
}

// ---- Endless -------------------------------------------------------------------------------------

TEST_F(InGameControlTest, EndlessPhasesSpeedUpAndMoveThePhaseGate) {
    InGameControl* c = Start({.notes = Evenly(30, 1.0f, 1.0f), .endless = true, .song = 3});
    const float loop = kVelocity * (30.0f + 1.0f + 1.0f);  // last note 30 s, delay 1 s
    // The time scale is 1 + 0.25 × phase: 1.25 in the first phase, then 1.5 and 1.75. The song's
    // pitch is raised by the same factor, so that it keeps pace with the faster track.
    EXPECT_FLOAT_EQ(Time::timeScale, 1.25f);
    EXPECT_FLOAT_EQ(c->AdSource->pitch, 1.25f);
    float pitchmix = 0.0f;
    ASSERT_TRUE(c->audiomix->audioMixer->GetFloat("Pitchmix", pitchmix));
    // The mixer gets the inverse of the speed, 1 / 1.25 = 0.8, so that the two factors multiply to
    // 1.
    EXPECT_FLOAT_EQ(pitchmix, 0.8f);
    EXPECT_EQ(c->speedtext->text, "Speed: 1.25x");
    EXPECT_EQ(c->Star(), 3);  // the stars of an endless run are won from the start
    EXPECT_FALSE(c->EndDoor->gameObject()->activeSelf);
    EXPECT_TRUE(c->Phasedoor->gameObject()->activeSelf);
    // One loop is 20 × 32 = 640 units, which puts the first phase gate at 70 + 640 = 710. Each
    // later one stands another 640 further on.
    EXPECT_FLOAT_EQ(c->Phasedoor->position().z, kSpawnZ + loop);

    Tap();
    EXPECT_EQ(c->phaseText->text, "Phase 1");
    EXPECT_EQ(c->phaseSpeedtxt->text, "Speed 125%");

    // The ball meets the pre-placement trigger 35 before the phase gate: the next loop's notes go
    // from the phase gate on.
    c->Tranf->SetPosition({0.0f, 0.0f, kSpawnZ + loop - 35.0f});
    // Called directly, in place of the contact with the trigger. It announces phase 2 and places
    // its notes while phase 1 is still running, so the time scale does not change yet.
    c->render4();
    EXPECT_FLOAT_EQ(c->phasepos, kSpawnZ + loop);
    EXPECT_EQ(c->phaseText->text, "Phase 2");
    EXPECT_EQ(c->phaseSpeedtxt->text, "Speed 150%");
    for (DoorItem* d : ActiveGates()) {
        // Picks out the gates of the new loop, which are measured from the phase gate: a note at
        // 1.0 s stands at 710 + 20 = 730. Gates left from the first loop end at 600 and are not
        // compared. The 1 unit of slack allows for rounding.
        if (d->Id < c->Indexnumber() && d->transform()->position().z > c->phasepos - 1.0f) {
            EXPECT_FLOAT_EQ(d->transform()->position().z, c->phasepos + kVelocity * d->TimeStart());
        }
    }

    // The ball reaching the phase gate: the count and speed go up, the run clock starts again from
    // 0 for the new loop, and the gate moves on to 70 + 1280 = 1350, already labelled with the
    // phase it will open.
    c->NextPhase();
    c->RenderPhase();
    EXPECT_EQ(c->phasecount, 2);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.5f);
    EXPECT_FLOAT_EQ(c->TimeRun(), 0.0f);
    EXPECT_FLOAT_EQ(c->Phasedoor->position().z, kSpawnZ + 2.0f * loop);
    EXPECT_EQ(c->Phasetxt->text, "Phase 3");

    // A second round in the same order, pre-placement first and then the gate, to show that
    // distances and speeds keep adding up and are not fixed to the first change.
    c->render4();
    EXPECT_EQ(c->phaseText->text, "Phase 3");
    EXPECT_EQ(c->phaseSpeedtxt->text, "Speed 175%");
    c->NextPhase();
    c->RenderPhase();
    EXPECT_FLOAT_EQ(Time::timeScale, 1.75f);
    EXPECT_FLOAT_EQ(c->AdSource->pitch, 1.75f);
    EXPECT_EQ(c->speedtext->text, "Speed: 1.75x");
    ASSERT_TRUE(c->audiomix->audioMixer->GetFloat("Pitchmix", pitchmix));
    EXPECT_FLOAT_EQ(pitchmix, 1.0f / 1.75f);
    EXPECT_FLOAT_EQ(c->Phasedoor->position().z, kSpawnZ + 3.0f * loop);
}

TEST_F(InGameControlTest, ThePhaseGateWaitsTheAdFrontsEndlessDelay) {
    InGameControl* c = Start({.notes = Evenly(30, 1.0f, 1.0f), .endless = true});
    engine::GameObject* front = engine::GameObject::Create("AdFront");
    // Kept inactive because only its delaytime field is needed.
    front->SetActive(false);
    auto* ads = front->AddComponent<Melvaran::Utils::AdHelper>();
    Melvaran::Utils::AdHelper::instance = ads;
    ads->delaytime = 2.5f;
    // The first build ran without an ad front and used a delay of 1 s. The gate is placed again on
    // a restart, which reads the new delay: 70 + 20 × 33.5 = 740 instead of 710.
    c->RestartGame();
    EXPECT_FLOAT_EQ(c->Phasedoor->position().z, kSpawnZ + kVelocity * (30.0f + 1.0f + 2.5f));
    // ClearPlayGlobals does not reset this instance, so it is cleared here. Otherwise the next
    // test would reach for an object that went with this scene.
    Melvaran::Utils::AdHelper::instance = nullptr;
}

TEST_F(InGameControlTest, TheBannerShowsOnTheFirstStartOnly) {
    InGameControl* c = Start({.notes = Evenly(30, 1.0f, 1.0f), .endless = true});
    Tap();
    EXPECT_EQ(c->phaseText->text, "Phase 1");
    // Emptied by hand, so that a second showing of the banner after the resume would leave its
    // text here.
    c->phaseText->text = "";
    c->PauseGame();
    c->Resume();
    Tap();
    EXPECT_EQ(c->IsState(), S::Playing);
    EXPECT_EQ(c->phaseText->text, "");
}

TEST_F(InGameControlTest, ANormalResetAndGoingHomeSetTheTimeScaleBack) {
    InGameControl* c = Start({.notes = Evenly(30, 1.0f, 1.0f), .endless = true});
    EXPECT_FLOAT_EQ(Time::timeScale, 1.25f);
    // The mode is read from the session on every restart, so changing the flag is enough to turn
    // the same scene into a normal run.
    RunSession::Current->endless = false;
    c->RestartGame();
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(c->Phasedoor->gameObject()->activeSelf);
    EXPECT_TRUE(c->EndDoor->gameObject()->activeSelf);

    // Back to endless so that going home starts from 1.25 as well. The time scale is global and
    // outlasts the run, so both ways out have to set it back.
    RunSession::Current->endless = true;
    c->RestartGame();
    EXPECT_FLOAT_EQ(Time::timeScale, 1.25f);
    c->Home();
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(c->GamePlayControl->activeSelf);
    EXPECT_TRUE(Logged(Data::button_click));
}

// ---- The run's delayed calls ---------------------------------------------------------------------

TEST_F(InGameControlTest, TheResetAndGoingHomeCancelTheRunsDelayedCalls) {
    InGameControl* c = Start({.notes = Evenly(30, 1.0f, 1.0f)});
    // Each of the run's call names gets a callback that fails the test when it fires. A delayed
    // call added to the run is covered as soon as its name is in kRunCalls.
    for (const char* name : InGameControl::kRunCalls) c->Invoke(name, 0.5f, [] { FAIL() << "a delayed call outlived its run"; });
    c->RestartGame();
    for (const char* name : InGameControl::kRunCalls) EXPECT_FALSE(c->IsInvoking(name));
    for (const char* name : InGameControl::kRunCalls) c->Invoke(name, 0.5f, [] { FAIL() << "a delayed call outlived its run"; });
    c->Home();
    // Runs past the 0.5 s of the delays, so a call that was not cancelled would fire within this
    // second and fail.
    harness->stepSeconds(1.0);
}

TEST_F(InGameControlTest, AGameOverThatComesLateDoesNothing) {
    InGameControl* c = Start({.notes = Evenly(30, 1.0f, 1.0f)});
    // The scene is waiting in Stop, where a game over has no meaning and must leave the state as
    // it is. Only from Continue does it lead to Lose, as the second half shows.
    c->GameOver();
    EXPECT_EQ(c->IsState(), S::Stop);
    c->_IsState = S::Continue;
    c->GameOver();
    EXPECT_EQ(c->IsState(), S::Lose);
}

// ---- Style ---------------------------------------------------------------------------------------

TEST_F(InGameControlTest, XmasSnowmenAreRecycledAheadOfTheRunner) {
    InGameControl* c = Start({.notes = Evenly(60, 1.0f, 1.0f), .theme = int(Data::GameStyle::Xmas)});
    EXPECT_EQ(c->StyleId, 4);
    EXPECT_TRUE(c->StyleBgs[4]->activeSelf);
    EXPECT_TRUE(engine::RenderSettings::fog);
    EXPECT_EQ(engine::RenderSettings::fogColor, c->LstColor[4]);
    for (std::size_t i = 0; i < c->ManSnows.size(); ++i) {
        EXPECT_TRUE(c->ManSnows[i]->gameObject()->activeSelf);
        // The snowmen start in a row at 100, 150, 200 and so on, all ahead of the runner at 0.
        EXPECT_FLOAT_EQ(c->ManSnows[i]->position().z, 100.0f + 50.0f * float(i));
    }
    Tap();
    harness->stepSeconds(6.0);  // the runner passes the first snowman at z 100
    const float runner = c->Tranf->position().z;
    // At 6 s the runner is at about 120, past the first one's starting place at 100. That snowman
    // must have been moved ahead again, since none may be more than 1 unit behind.
    for (engine::Transform* snowman : c->ManSnows) EXPECT_GE(snowman->position().z, runner - 1.0f);

    harness.reset();
    c = Start({.notes = Evenly(60, 1.0f, 1.0f), .theme = int(Data::GameStyle::China)});
    for (engine::Transform* snowman : c->ManSnows) EXPECT_FALSE(snowman->gameObject()->activeSelf);
}

TEST_F(InGameControlTest, TheFirstLineColourOfARunIsColourZero) {
    InGameControl* c = Start({.notes = Evenly(10, 1.0f, 1.0f)});
    EXPECT_EQ(c->IndexTex, 0);
    EXPECT_EQ(c->Thorn.color, c->GetColor(0));
    EXPECT_EQ(c->LineColor.texture, c->TexLine[0]);
    EXPECT_EQ(c->LightLine.color, playrules::kResetLightColor);
    // Moves the colour away from 0 first, so that finding 0 after the restart shows a real reset.
    c->ReSelectcolor();
    c->RestartGame();
    EXPECT_EQ(c->IndexTex, 0);
}

TEST_F(InGameControlTest, TheSongFadesOverItsLastSecond) {
    InGameControl* c = Start({.notes = Evenly(30, 1.0f, 1.0f), .endTime = 3.0f});
    Tap();
    // With the end at 3 s the fade begins at 2 s: at 1.5 s the volume is still full, and at 2.5 s,
    // after the next step, it has dropped.
    harness->stepSeconds(1.5);
    EXPECT_FLOAT_EQ(c->AdSource->volume, 1.0f);
    harness->stepSeconds(1.0);
    EXPECT_LT(c->AdSource->volume, 1.0f);

    // Without an end time the song's own end counts.
    harness.reset();
    c = Start({.notes = Evenly(30, 1.0f, 1.0f), .endTime = 0.0f, .clipSeconds = 4.0f});
    Tap();
    // The clip of 4 s puts the start of the fade at 3 s, so full volume at 2.5 s also shows that
    // the end time of the first run is not still in force.
    harness->stepSeconds(2.5);
    EXPECT_FLOAT_EQ(c->AdSource->volume, 1.0f);
    harness->stepSeconds(1.0);
    EXPECT_LT(c->AdSource->volume, 1.0f);

    // Never in endless mode.
    harness.reset();
    c = Start({.notes = Evenly(30, 1.0f, 1.0f), .endless = true, .endTime = 3.0f});
    Tap();
    // The same moment at which the first run was already fading.
    harness->stepSeconds(2.5);
    EXPECT_FLOAT_EQ(c->AdSource->volume, 1.0f);
}

// ---- Small gates ---------------------------------------------------------------------------------

namespace {

// Every draw gives the lowest value of its range.
class LowestDraws : public engine::RandomSource {
public:
    // Ignores the seed, so a reseed by the code under test cannot change the draws.
    void Seed(std::uint32_t) override {}
    std::uint32_t NextUInt() override { return 0; }
};

}  // namespace

TEST_F(InGameControlTest, AGateTurnsSmallFromItsSixthCheckBetweenSparseNeighbours) {
    Start({.notes = Evenly(10, 1.0f, 1.0f)});
    DoorItem* gate = ActiveGates().front();
    // The gate may already have been checked while the track was being built, so its count is put
    // back to 0 for the six checks to start evenly.
    gate->smallgatecount = 0.0f;
    // Installed only after the scene is built, so just the checks below draw from it. With every
    // draw at its lowest, chance plays no part and the count of checks alone decides.
    engine::Random::SetSource(std::make_unique<LowestDraws>());
    for (int check = 1; check <= 5; ++check) {
        // The gate's own time is the middle value, with its neighbours 1 s away on both sides.
        gate->checksmallgate(1.0f, 2.0f, 3.0f);
        EXPECT_FALSE(gate->IsSmall()) << check;
    }
    gate->checksmallgate(1.0f, 2.0f, 3.0f);
    EXPECT_TRUE(gate->IsSmall());
    EXPECT_EQ(gate->gate->localScale, gate->smallgate->localScale);
    // Turning small uses up the count, so it starts from 0 again for the next time.
    EXPECT_FLOAT_EQ(gate->smallgatecount, 0.0f);
    // Close neighbours never make it small; a new set-up brings the normal size back.
    gate->SetUp(0, 180.0f, 1.0f, 2.0f, gate->Id);
    EXPECT_FALSE(gate->IsSmall());
    EXPECT_EQ(gate->gate->localScale, gate->prvgate->localScale);
    // Here the earlier neighbour is only 0.5 s away. Ten checks are well over the six that were
    // enough before, so it is the spacing that keeps the gate at its normal size.
    for (int check = 0; check < 10; ++check) gate->checksmallgate(1.5f, 2.0f, 3.0f);
    EXPECT_FALSE(gate->IsSmall());
    // The random source is global and not reset by TearDown, so it is given back here; later tests
    // would otherwise draw only lowest values.
    engine::Random::SetSource(nullptr);
}
