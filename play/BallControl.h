// play/BallControl.h — the ball's trigger collider: every contact becomes a call of the play
// controller (InGameControl) or of a gate (DoorItem), chosen by the tag of the collider touched.
//
// The tags, in the order they are tested (the first match acts):
//   "Door"          the opening of a gate: the gate is graded and passed
//   "Wall"          a gate's wall: the time scale is kept for the revive, the run goes to Continue
//   "Gem"           a gem: counted, and eaten by its gate or hidden (a gem of a gem row)
//   "EndDoor"       the end gate: Win
//   "Phase"         endless: the next phase
//   "Instanephase"  endless: the next loop's first gates and the phase banner
// These act only while the run is Playing. "WallEnd" (the closing wall behind the end gate) acts
// in every state.
//
// The component decides nothing about score or states; it only routes. Observers (the run
// recorder, the autoplayer, tests) listen to passes and wall hits through onDoorPassed /
// onWallHit, invoked after the play controller has handled the contact.
#pragma once

#include <string_view>

#include "data/Data.h"
#include "engine/Behaviour.h"
#include "engine/Coroutine.h"
#include "engine/ui/UiEvent.h"

class DoorItem;

class BallControl : public engine::MonoBehaviour {
public:
    enum class Contact { None, Door, Wall, Gem, EndDoor, Phase, Instanephase, WallEnd };
    // What a contact with a collider of `tag` does in `state`.
    static Contact Route(std::string_view tag, Data::StateGame state);

    engine::UiEvent<DoorItem*> onDoorPassed;
    engine::UiEvent<DoorItem*> onWallHit;

    void OnTriggerEnter(engine::Collider* other) override;
    // Declared with the ball; waits a second and ends. Nothing starts it.
    engine::Coroutine nextphase();
};
