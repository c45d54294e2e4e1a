// app/HomeAutoRun.h — drives the home screen for a scripted run (--autoplay without --song).
//
// A second finger (the scripted player steers with finger 0) does what a player does on the home
// screen: once the home screen stands idle (shown, no loading panel, no pop-up, play hidden) it
// presses the big CD, which starts the current song; after each run's report (`RunEnded`) it goes
// home through the result screen's home button (play's own home when no result panel shows).
// A first run of the game starts its tutorial by itself; that run is played and followed home
// too, and only then is the CD pressed.
//
// After `cdRuns` runs started from the CD (0: no limit) have come home it reports `onDone(true)`;
// a home screen that does not come back, or a CD press that starts no run (nothing happens, or a
// panel such as a locked song's unlock panel opens instead), within `timeout` seconds reports
// `onDone(false, why)` with a sentence saying what did not happen. A message pop-up that comes
// instead of play ends it at once with the pop-up's text: "the song did not load: Song load fail!"
// after the loading panel showed, else the press was refused ("Out of gems"). `onTrace` gets one line per step:
//   home shown song=<lastSongPlay>      cd pressed song=<lastSongPlay>
#pragma once

#include <functional>
#include <string>

#include "engine/Behaviour.h"

class HomeAutoRun : public engine::MonoBehaviour {
public:
    static constexpr int kFinger = 1;

    int cdRuns = 0;
    float timeout = 60.0f;
    std::function<void(const std::string&)> onTrace;
    std::function<void(bool ok, const std::string& why)> onDone;

    // The run recorder's report of a finished run.
    void RunEnded();

    void Update() override;

private:
    enum class Phase { WaitHome, Pressing, Playing, Done };
    void Enter(Phase phase);
    void Finish(bool ok, const std::string& why);

    Phase phase_ = Phase::WaitHome;
    float inPhase_ = 0.0f;      // real seconds in the current phase
    float idle_ = 0.0f;         // real seconds the home screen has stood idle
    bool cdRun_ = false;        // the run being played was started from the CD
    bool runEnded_ = false;
    bool loadingSeen_ = false;  // the loading panel showed since the CD press
    bool returning_ = false;    // sent home; waiting for the home screen to stand
    int cdRunsHome_ = 0;
};
