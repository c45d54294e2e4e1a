// play/RunRecorder.h — watches the runs of the play controller and reports each one.
//
// For every run (from the reset that begins it to Win or Lose) it counts the gates passed, the
// Perfects and Greats and the wall hits, and keeps the drift: the largest difference, over the
// gates passed, between a gate's note time and the play audio's time at the moment the ball
// crossed the gate (the audio as heard at the song clock's step that moved the ball there). Once the run is over — Win or Lose with its result panel shown (or after
// kResultWait) — it hands the report to `onRunEnd`, with the score, stars and gems the play
// controller ended on. A run that stands still in Continue or Pause for `stuckSeconds` (0: never)
// is reported too, marked stuck, with the state it stands in.
//
// It lives on an object of its own that survives scene loads and follows whichever play
// controller is running. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "data/Data.h"
#include "engine/Behaviour.h"
#include "engine/Weak.h"

class BallControl;
class DoorItem;
class InGameControl;

class RunRecorder : public engine::MonoBehaviour {
public:
    static constexpr float kResultWait = 8.0f;  // real seconds a finished run waits for its result

    struct RunReport {
        int song = 0;                               // dataConfig.lastSongPlay
        Data::StateGame state = Data::StateGame::Stop;
        int score = 0;
        int stars = 0;
        int gems = 0;
        int perfect = 0;
        int great = 0;
        int passed = 0;                             // gates passed
        int gates = 0;                              // note times of the run
        int wallHits = 0;
        float driftMs = 0.0f;
        bool stuck = false;
    };
    // "result song=<id> state=<State> score=<n> stars=<n> gems=<n> perfect=<n> great=<n> drift_ms=<x>"
    static std::string SummaryLine(const RunReport& report);
    static const char* StateName(Data::StateGame state);
    // The drift of one pass, in milliseconds: the audio time when the ball's centre crossed the
    // gate's plane (`ballAhead` units past it at `audioTime`), against start offset + note time.
    static float PassDriftMs(float audioTime, float ballAhead, float velocity, float pitch, float timeScale,
                             float startOffset, float noteTime);

    float stuckSeconds = 0.0f;
    std::function<void(const RunReport&)> onRunEnd;
    // "autoplay state=Continue gate=<id>" each time a run reaches Continue.
    std::function<void(const std::string&)> onTrace;

    const RunReport& current() const { return report_; }
    bool runActive() const { return runActive_; }

    void Update() override;

private:
    void Follow(InGameControl* ctrl);
    void BeginRun(InGameControl* ctrl);
    void EndRun(InGameControl* ctrl, bool stuck);
    void OnPassed(DoorItem* gate);
    void OnWall(DoorItem* gate);

    engine::Weak<InGameControl> ctrl_;
    engine::Weak<BallControl> ball_;
    RunReport report_;
    bool runActive_ = false;
    int lastNodePass_ = 0;
    Data::StateGame lastState_ = Data::StateGame::Stop;
    float stateTime_ = 0.0f;  // real seconds in the current state
};
