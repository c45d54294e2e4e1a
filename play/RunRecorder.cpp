/*
 * Polls the play controller once per frame and listens to its ball's events to build one report
 * per run. Each update first attaches to the current controller and looks for a reset, then times
 * the current state, and last decides whether the active run is over. Between those updates the
 * gate and wall events add to the same report, but only while a run is active. Beginning a run
 * wipes the report; ending one fills in the final figures and calls the listener once.
 */
#include "play/RunRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/database.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "play/BallControl.h"
#include "play/DoorItem.h"
#include "play/InGameControl.h"
#include "play/PlayerControl.h"

namespace {

using S = Data::StateGame;

// Seconds into the clip at which the catalogue song starts. It is 0 without a database, for the
// player's own song, or when the last song index lies outside the list.
float StartOffset() {
    const database* data = database::Instance;
    if (!data || data->dataConfig.IsSelectMySong) return 0.0f;
    const int index = data->dataConfig.lastSongPlay;
    const auto& songs = data->dataBaseSong.data;
    return index >= 0 && index < static_cast<int>(songs.size()) ? songs[static_cast<std::size_t>(index)].Start_Time
                                                                  : 0.0f;
}

bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }

}  // namespace

const char* RunRecorder::StateName(Data::StateGame state) {
    switch (state) {
        case S::Win: return "Win";
        case S::Lose: return "Lose";
        case S::Continue: return "Continue";
        case S::Pause: return "Pause";
        case S::Playing: return "Playing";
        case S::Stop: return "Stop";
        case S::FirstPlay: return "FirstPlay";
    }
    return "Unknown";
}

std::string RunRecorder::SummaryLine(const RunReport& r) {
    char drift[32];
    std::snprintf(drift, sizeof drift, "%.1f", static_cast<double>(r.driftMs));
    return "result song=" + std::to_string(r.song) + " state=" + StateName(r.state) + " score=" +
           std::to_string(r.score) + " stars=" + std::to_string(r.stars) + " gems=" + std::to_string(r.gems) +
           " perfect=" + std::to_string(r.perfect) + " great=" + std::to_string(r.great) + " drift_ms=" + drift;
}

float RunRecorder::PassDriftMs(float audioTime, float ballAhead, float velocity, float pitch, float timeScale,
                               float startOffset, float noteTime) {
    // Game seconds since the crossing, in real seconds, in seconds of the clip.
    const float since = velocity > 0.0f && timeScale > 0.0f ? ballAhead / velocity / timeScale * pitch : 0.0f;
    // Early and late passes count alike, as the sign is dropped.
    return std::abs(audioTime - since - startOffset - noteTime) * 1000.0f;
}

void RunRecorder::Update() {
    InGameControl* ctrl = InGameControl::Instance;
    if (!ctrl || !ctrl->isActiveAndEnabled()) return;
    Follow(ctrl);

    const S state = ctrl->IsState();
    if (state != lastState_) {
        if (state == S::Continue && runActive_ && onTrace) {
            const DoorItem* fatal = ctrl->DoorDie;
            onTrace(std::string("autoplay state=Continue gate=") + (fatal ? std::to_string(fatal->Id) : "none"));
        }
        lastState_ = state;
        stateTime_ = 0.0f;
    } else {
        // Unscaled time keeps the waits running while the game's time scale is 0.
        stateTime_ += engine::Time::unscaledDeltaTime;
    }
    // State tracking above goes on between runs; this return keeps a finished run from being
    // reported again.
    if (!runActive_) return;

    switch (state) {
        case S::Win:
        case S::Lose:
            if (Shown(ctrl->ResultGame) || stateTime_ > kResultWait) EndRun(ctrl, false);
            return;
        case S::Continue:
        case S::Pause:
            if (stuckSeconds > 0.0f && stateTime_ > stuckSeconds) EndRun(ctrl, true);
            return;
        default:
            return;
    }
}

void RunRecorder::Follow(InGameControl* ctrl) {
    if (ctrl_.get() != ctrl) {
        ctrl_ = ctrl;
        ball_ = nullptr;
        runActive_ = false;
        lastNodePass_ = 0;
    }
    // Retried each frame until the ball exists. Setting ball_ afterwards keeps the listeners from
    // being added twice, which would double the counts.
    if (!ball_ && ctrl->Player) {
        if (BallControl* ball = ctrl->Player->GetComponentInChildren<BallControl>(true)) {
            // The listeners hold a weak reference, so an event that outlives the recorder does
            // nothing.
            engine::Weak<RunRecorder> self = this;
            ball->onDoorPassed.AddListener([self](DoorItem* gate) {
                if (self) self->OnPassed(gate);
            });
            ball->onWallHit.AddListener([self](DoorItem* gate) {
                if (self) self->OnWall(gate);
            });
            ball_ = ball;
        }
    }
    // A reset (a new song, a restart) begins a new report; so does the first sight of a run that
    // has not started to move yet.
    const S state = ctrl->IsState();
    const bool fresh = ctrl->TimeRun() == 0.0f && ctrl->NodePass == 0 && (state == S::Stop || state == S::FirstPlay);
    // A drop in the pass count, say 12 to 0, means a reset. A run waiting at its start stays fresh
    // for many frames, so it begins anew only if none is active or the report already holds
    // passes.
    const bool reset = ctrl->NodePass < lastNodePass_ || (fresh && (!runActive_ || report_.passed > 0));
    lastNodePass_ = ctrl->NodePass;
    if (reset) BeginRun(ctrl);
}

void RunRecorder::BeginRun(InGameControl* ctrl) {
    report_ = RunReport{};
    report_.song = database::Instance ? database::Instance->dataConfig.lastSongPlay : 0;
    report_.gates = static_cast<int>(ctrl->Notes().size());
    runActive_ = true;
}

void RunRecorder::EndRun(InGameControl* ctrl, bool stuck) {
    // Cleared before the callback, so nothing that happens during it alters the report. The report
    // stays readable until the next run begins.
    runActive_ = false;
    report_.state = ctrl->IsState();
    report_.score = ctrl->Score();
    report_.stars = ctrl->Star();
    report_.gems = ctrl->totalGem;
    report_.stuck = stuck;
    if (onRunEnd) onRunEnd(report_);
}

void RunRecorder::OnPassed(DoorItem* gate) {
    InGameControl* ctrl = ctrl_;
    if (!runActive_ || !gate || !ctrl) return;
    ++report_.passed;
    if (gate->State == 2) ++report_.perfect;
    else if (gate->State == 3) ++report_.great;
    // Endless loops start the audio over at each phase gate; only the first loop is measured.
    if (!ctrl->AdSource || ctrl->phasecount != 1) return;
    const engine::Transform* plane = gate->My_Tranf ? gate->My_Tranf.get() : gate->transform();
    // The audio as it stood when the ball was last moved (heard, with a sound device): the frame
    // the player saw the ball at this gate is the frame that must match the music.
    const float drift = PassDriftMs(static_cast<float>(ctrl->MusicAtClockStep()), ctrl->BallZ() - plane->position().z,
                                    ctrl->Velocity(),
                                    ctrl->AdSource->pitch.load(), engine::Time::timeScale, StartOffset(),
                                    gate->TimeStart());
    // Keeps the worst pass: drifts of 12, 30 and 8 ms leave 30.
    report_.driftMs = std::max(report_.driftMs, drift);
}

void RunRecorder::OnWall(DoorItem*) {
    if (runActive_) ++report_.wallHits;
}
