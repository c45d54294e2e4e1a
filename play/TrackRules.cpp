#include "play/TrackRules.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace playrules {

namespace {

using S = Data::StateGame;

// Note times come out of charts and onset analysis as floats, so a gap meant as 0.4 s may read
// 0.4000001 s depending on where in the song it falls. The cluster and small-gate thresholds are
// compared with this much slack, so the same rhythm builds the same gates anywhere in a song.
constexpr float kTimeSlack = 1e-4f;

constexpr float kClusterGap = 0.4f;     // closer notes than this repeat the last gate
constexpr float kClusterBreak = 0.3f;   // a long chain breaks at a gap above this
constexpr int kClusterChain = 6;        // copies allowed before a chain may break
constexpr float kSparseGap = 0.6f;      // a small gate needs this much room on both sides

}  // namespace

std::optional<Data::StateGame> NextState(Data::StateGame from, RunEvent event, int firstLogin) {
    switch (event) {
        case RunEvent::Reset: return firstLogin == 0 ? S::FirstPlay : S::Stop;
        case RunEvent::GuideButton: if (from == S::FirstPlay) return S::Stop; break;
        case RunEvent::Tap: if (from == S::Stop) return S::Playing; break;
        // Pausing from the tap hint is allowed too: the pause button is on screen in both.
        case RunEvent::PauseButton: if (from == S::Playing || from == S::Stop) return S::Pause; break;
        case RunEvent::ResumeButton: if (from == S::Pause) return S::Stop; break;
        case RunEvent::AppPaused: if (from == S::Playing) return S::Stop; break;
        case RunEvent::WallHit: if (from == S::Playing) return S::Continue; break;
        case RunEvent::EndGate: if (from == S::Playing) return S::Win; break;
        case RunEvent::Revive: if (from == S::Continue) return S::Stop; break;
        case RunEvent::NoRevive: if (from == S::Continue) return S::Lose; break;
    }
    return std::nullopt;
}

StateEntry EntryOf(Data::StateGame state) {
    StateEntry e;
    switch (state) {
        case S::Stop: e.showGuide = e.stopBall = e.pauseAudio = true; break;
        case S::Playing: e.hideGuide = true; break;
        case S::Pause: e.showPausePanel = e.stopBall = e.pauseAudio = true; break;
        case S::Continue: e.wallHit = true; break;
        case S::Lose: e.lose = true; break;
        case S::Win: e.win = true; break;
        case S::FirstPlay: break;
    }
    return e;
}

float ProgressFill(float runClock, float timeEnd) {
    if (!(timeEnd > 0.0f) || std::isnan(runClock)) return 0.0f;
    return std::clamp(runClock / timeEnd, 0.0f, 1.0f);
}

int StarsForFill(float fill) {
    if (!(fill > 0.0f)) return 0;
    return std::min(3, static_cast<int>(std::min(fill, 1.0f) * 3.0f));
}

int RotateThreshold(bool endless, bool ownSong, int songIndex) {
    if (ownSong) return 4;
    if (songIndex <= 0) return 0;
    if (endless) return songIndex == 1 ? 2 : 4;
    if (songIndex <= 2) return 4;
    if (songIndex <= 5) return 5;
    return 6;
}

Data::TypeDoor GateType(int threshold, int random0to9) {
    return random0to9 < threshold ? Data::TypeDoor::Rotate : Data::TypeDoor::Idle;
}

// A pooled gate and a newly made one count the chain differently (a new gate restarts the counter
// where a pooled one keeps it, and the reverse when a long chain goes on). That asymmetry decides
// where chains break in the first run of a process versus later ones, so it is kept as it is.
ClusterChoice ClusterStep(std::optional<float> sinceLast, bool pooled, int doorins) {
    if (!sinceLast || *sinceLast > kClusterGap + kTimeSlack) return {true, pooled ? doorins : 0};
    const int chain = doorins + 1;
    if (chain <= kClusterChain) return {false, chain};
    if (*sinceLast > kClusterBreak + kTimeSlack) return {true, 0};
    return {false, pooled ? 0 : chain};
}

std::vector<float> SortedNotes(std::span<const float> notes) {
    std::vector<float> out;
    out.reserve(notes.size());
    for (float t : notes)
        if (std::isfinite(t)) out.push_back(t);
    std::sort(out.begin(), out.end());
    return out;
}

int InitialGateCount(std::span<const float> notes, int first, float ballZ, float velocity, float offset) {
    const float horizon = ballZ + kHorizon + offset;
    int count = 0;
    for (int k = std::max(first, 0); k < static_cast<int>(notes.size()) && count < kInitialGates; ++k) {
        if (!(ballZ + velocity * notes[k] + offset < horizon)) break;
        ++count;
    }
    return count;
}

EndLayout NormalEndLayout(float startZ, float velocity, float lastNote, bool ownSong, int storedStars, int gemRows) {
    EndLayout layout;
    const float afterLast = startZ + velocity * (lastNote + kEndGap);
    layout.gemRows = !ownSong && storedStars <= 2;
    if (!layout.gemRows) {
        layout.endGateZ = afterLast;
        return layout;
    }
    for (int k = 0; k < gemRows; ++k) layout.gemRowZ.push_back(afterLast + kGemRowSpacing * static_cast<float>(k));
    layout.endGateZ = startZ + velocity * (lastNote + kEndGapWithGems);
    return layout;
}

float PhaseGateZ(float startZ, float velocity, float lastNote, float delayTime, int phase) {
    return startZ + velocity * (lastNote + 1.0f + delayTime) * static_cast<float>(phase);
}

Swing SwingStep(float tilt, float direction, float speed, float deltaTime) {
    Swing s{tilt + speed * deltaTime * direction, direction};
    if (s.tilt >= kSwingHigh) {
        s.tilt = kSwingHigh;
        s.direction = -1.0f;
    } else if (s.tilt <= kSwingLow) {
        s.tilt = kSwingLow;
        s.direction = 1.0f;
    }
    return s;
}

bool TurnsSmall(float timePrev, float timeCurrent, float timeNext, float checksSinceSmall, int random0to9) {
    return timeNext - timeCurrent > kSparseGap + kTimeSlack && timeCurrent - timePrev > kSparseGap + kTimeSlack &&
           checksSinceSmall > 5.0f && random0to9 <= 2;
}

StyleLook LookOf(int style, const StyleLook& previous, int& randcity) {
    using G = Data::GameStyle;
    StyleLook look = previous;
    switch (static_cast<G>(style)) {
        case G::Xmas: return {4, 0, true};
        case G::NewYear: return {8, 0, false};
        case G::China: return {5, 0, false};
        case G::Japan: return {6, 2, false};
        case G::Halloween: return {7, 0, false};
        case G::Summer: return {9, 0, false};
        case G::Normal: {
            // The Normal style walks down the city backgrounds 3, 2, 1, 0 and starts over, so the
            // city background (0, the one with the moving city layers) comes round too.
            look.styleId = randcity;
            randcity -= 1;
            static constexpr std::array<int, 3> kGateFor{1, 0, 0};  // by the countdown's new value
            if (randcity >= 0 && randcity <= 2) {
                look.gateId = kGateFor[static_cast<std::size_t>(randcity)];
                look.snowmen = false;
            } else if (randcity < 0) {
                randcity = 3;
            }
            if (look.styleId < 0 || look.styleId > 3) look.styleId = 3;  // a countdown left out of range
            return look;
        }
    }
    return look;
}

engine::Color LineColor(int index) {
    static constexpr std::array<engine::Color, 3> kColors{
        engine::Color{0.0f, 0.4627f, 0.5176f, 1.0f},
        engine::Color{0.5176f, 0.2863f, 0.0f, 1.0f},
        engine::Color{0.2588f, 0.0f, 0.5176f, 1.0f},
    };
    return kColors[index >= 0 && index < 3 ? static_cast<std::size_t>(index) : 0];
}

}  // namespace playrules
