// data/RunSession.h — what the next run is set up with: its note times, its mode and the current
// ball's abilities.
//
// The home screen owns one record (ControllMenu::run) and makes it `Current` while it exists; the
// song loader and the beat analysis write the note list, the menu and the result screen set the
// flags, and play reads them all. Without a current record (tools, some tests) a run has no
// notes, is neither tutorial nor endless, and plays with neutral abilities.
//
// Threads: main-thread state, except `notes` while a beat analysis runs: the analysis appends its
// onset times from its own thread, and nothing else touches the list until the analyser reports
// that it is done.
#pragma once

#include <vector>

#include "data/BallAbility.h"
#include "data/baseCharacter.h"

struct RunSession {
    // The record of the live home screen; null while there is none.
    static inline RunSession* Current = nullptr;

    // Note times of the song about to be played, in seconds from the start of its played part.
    std::vector<float> notes;
    bool tutorial = false;       // the run about to start is the first-run tutorial
    bool endless = false;        // the run about to start is in endless mode
    float timeScaleHold = 1.0f;  // time scale kept while the ball stands at a wall

    // The current ball's abilities: its effect at its rarity. They follow the current ball only:
    // ApplyCurrentBall runs when a ball becomes current and at each run's reset, never for a ball
    // that is merely looked at. Not saved.
    baseCharacter::rarity rank = baseCharacter::rarity::common;
    baseCharacter::bonuseffect effect = baseCharacter::bonuseffect::nobonus;
    scoring::BallAbility ability;

    // Stores the effect and sets the values of the effect at `rank` (every other value neutral).
    void SetEffect(baseCharacter::bonuseffect value) {
        effect = value;
        ability = scoring::AbilityFor(value, rank);
    }
    // Every value back to neutral (the rank and effect stay).
    void ResetAbilities() { ability = scoring::BallAbility{}; }
    // The abilities of the saved current ball (dataConfig.CharacterCurrent; an index outside the
    // ball list reads as ball 0, no data store or ball list as no abilities).
    void ApplyCurrentBall();
};

// The current record's flags, false without one.
inline bool RunIsTutorial() { return RunSession::Current && RunSession::Current->tutorial; }
inline bool RunIsEndless() { return RunSession::Current && RunSession::Current->endless; }
