// play/TrackRules.h — the arithmetic of a run, as plain functions of values.
//
// The play controller (InGameControl), its track (RunTrack) and the gates (DoorItem) call these;
// the tests hit them directly. Nothing here touches the scene, the clock or the random source:
// where a rule needs a random number the caller draws it and passes it in, so every case can be
// written down.
//
// Units: note times in seconds of the song, z in world units along the track, angles in degrees.
#pragma once

#include "data/Data.h"
#include "engine/Color.h"

#include <optional>
#include <span>
#include <vector>

namespace playrules {

// ---- Run state machine -------------------------------------------------------------------------

// What can happen to a run. The controller feeds these to NextState and runs the entry action of
// whatever comes back.
enum class RunEvent {
    Reset,         // a restart, a new song, the play root enabled
    GuideButton,   // the first-play guide dismissed
    Tap,           // a press of touch 0 that no widget took
    PauseButton,
    ResumeButton,
    AppPaused,
    WallHit,       // the ball touched a gate's wall
    EndGate,       // the ball touched the end gate
    Revive,        // free or paid revive
    NoRevive,      // no revive left (after 1 s) or the decline button
};

// The state after `event` in `from`, or nothing when the event does not act in that state.
// `firstLogin` is the stored "FirstLogin" (0 when absent): a reset lands in FirstPlay while it is 0.
std::optional<Data::StateGame> NextState(Data::StateGame from, RunEvent event, int firstLogin = 1);

// What entering a state does, as flags the controller turns into calls. Every assignment of the
// state runs its entry, also when the value does not change.
struct StateEntry {
    bool showGuide = false;    // the tap hint
    bool hideGuide = false;
    bool stopBall = false;     // PlayerControl::StopRun
    bool pauseAudio = false;   // the play audio
    bool showPausePanel = false;
    bool wallHit = false;      // the Continue entry (ball falls, revive offer)
    bool lose = false;         // the Lose entry
    bool win = false;          // the Win entry
};
StateEntry EntryOf(Data::StateGame state);

// ---- Progress and stars ------------------------------------------------------------------------

// The bar's fill: run clock / time of the last note, kept within 0..1; 0 when the end time is not
// positive (or either value is not a number).
float ProgressFill(float runClock, float timeEnd);
// Stars (or endless marks) a fill is worth: fill × 3 truncated, at most 3.
int StarsForFill(float fill);

// ---- Gate type -----------------------------------------------------------------------------------

// A fresh gate swings when a random integer 0..9 is below this; 0 means it always stands.
int RotateThreshold(bool endless, bool ownSong, int songIndex);
Data::TypeDoor GateType(int threshold, int random0to9);

// ---- Cluster rule ------------------------------------------------------------------------------

// How the next gate is set up: fresh (new type, angle and side) or a copy of the last active gate,
// and the cluster counter afterwards.
struct ClusterChoice {
    bool fresh = true;
    int doorins = 0;
};
// `sinceLast` is the note time minus the last active gate's note time, or nothing when no gate is
// active. `pooled` says whether the gate came from the pool (the rule treats pooled and newly
// created gates differently on purpose: see the .cpp).
ClusterChoice ClusterStep(std::optional<float> sinceLast, bool pooled, int doorins);

// ---- Placement ---------------------------------------------------------------------------------

inline constexpr float kHorizon = 70.0f;            // the horizon stands this far ahead of the ball
inline constexpr int kInitialGates = 7;             // at most this many gates at a reset
inline constexpr float kPhaseLead = 35.0f;          // the pre-placement trigger's lead on the phase gate
inline constexpr float kEndGap = 1.5f;              // seconds after the last note: end gate, or first gem row
inline constexpr float kEndGapWithGems = 4.5f;      // seconds after the last note: end gate behind the gem rows
inline constexpr float kGemRowSpacing = 5.0f;       // z between gem rows

// z of a note's gate: start + velocity × note time.
inline float GateZ(float startZ, float velocity, float noteTime) { return startZ + velocity * noteTime; }

// The note times the track is built from: a copy of the list, sorted ascending, with every value
// that is not a finite number left out (a broken list must not stall the spawn test).
std::vector<float> SortedNotes(std::span<const float> notes);

// How many of the notes from `first` on fall inside the horizon at a reset (at most 7).
int InitialGateCount(std::span<const float> notes, int first, float ballZ, float velocity, float offset = 0.0f);

// Where the end of a normal run stands.
struct EndLayout {
    bool gemRows = false;
    float endGateZ = 0.0f;
    std::vector<float> gemRowZ;  // one per gem row, in list order
};
EndLayout NormalEndLayout(float startZ, float velocity, float lastNote, bool ownSong, int storedStars, int gemRows);

// z of the phase gate that closes endless loop `phase` (1 for the first loop).
float PhaseGateZ(float startZ, float velocity, float lastNote, float delayTime, int phase);

// Engine time scale and audio pitch of an endless phase: 1.25 for phase 1, + 0.25 per phase.
inline float PhaseSpeed(int phase) { return 1.0f + 0.25f * static_cast<float>(phase); }

// ---- Gates ---------------------------------------------------------------------------------------

inline constexpr float kSwingLow = 137.0f;
inline constexpr float kSwingHigh = 223.0f;

// One frame of a swinging gate: the new tilt and direction. The tilt stays within 137..223, and
// the direction turns at the bound the tilt reached (223 → down, 137 → up), also when the step
// overshoots it, so a gate never sticks at a bound.
struct Swing {
    float tilt;
    float direction;  // +1 or -1
};
Swing SwingStep(float tilt, float direction, float speed, float deltaTime);

// Whether a gate between two sparse neighbours turns small: both gaps above 0.6 s, more than 5
// checks since it was last made small, and a random integer 0..9 of at most 2.
bool TurnsSmall(float timePrev, float timeCurrent, float timeNext, float checksSinceSmall, int random0to9);

// The fever look shows the gate's gem for a random integer 0..29 above 10 (19 chances in 30).
inline bool FeverGemShows(int random0to29) { return random0to29 > 10; }

// ---- Style ---------------------------------------------------------------------------------------

// The look of a run: background (also the fog colour's index), gate sprite and snowmen.
struct StyleLook {
    int styleId = 0;
    int gateId = 0;
    bool snowmen = false;
};
// The look of `style`, starting from the previous look (a style the table does not know keeps
// it). `randcity` is the Normal style's countdown, kept across runs; Normal runs read and advance
// it, and a Normal run whose countdown fell below 0 keeps the gate sprite and snowmen it had.
StyleLook LookOf(int style, const StyleLook& previous, int& randcity);

// ---- Line colours --------------------------------------------------------------------------------

// The three track line colours, by texture index; an index out of range gives index 0.
engine::Color LineColor(int index);
inline constexpr engine::Color kResetLightColor{0.0f, 0.6196f, 1.0f, 1.0f};

}  // namespace playrules
