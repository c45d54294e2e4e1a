/*
 * Turns the ball's trigger contacts into run events. OnTriggerEnter asks Route what the touched
 * tag means in the current state and then acts on the answer. The state is read afresh at each
 * contact, so once a wall or the end gate has taken the run out of Playing, later contacts other
 * than WallEnd come back as None.
 */
#include "play/BallControl.h"

#include <array>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "data/RunSession.h"
#include "play/DoorItem.h"
#include "play/InGameControl.h"

namespace {

// One row pairs a tag with its contact. A new contact needs a row in kRules and a case in
// OnTriggerEnter; without the row its tag routes to None and is ignored.
struct Rule {
    std::string_view tag;
    BallControl::Contact contact;
    bool onlyWhilePlaying;
};

// In the order they are tested.
constexpr std::array kRules{
    Rule{"Door", BallControl::Contact::Door, true},
    Rule{"Wall", BallControl::Contact::Wall, true},
    Rule{"Gem", BallControl::Contact::Gem, true},
    Rule{"EndDoor", BallControl::Contact::EndDoor, true},
    Rule{"Phase", BallControl::Contact::Phase, true},
    Rule{"Instanephase", BallControl::Contact::Instanephase, true},
    Rule{"WallEnd", BallControl::Contact::WallEnd, false},
};

// The speed step of the next endless phase.
constexpr float kPhaseSpeedStep = 0.25f;

// Null when the collider belongs to no gate. The Door case then stops with a warning, Wall carries
// on without a gate, and Gem takes it as the sign of a gem row.
DoorItem* GateOf(engine::Collider* other) { return other->GetComponentInParent<DoorItem>(); }

}  // namespace

BallControl::Contact BallControl::Route(std::string_view tag, Data::StateGame state) {
    for (const Rule& rule : kRules)
        if (rule.tag == tag) {
            if (rule.onlyWhilePlaying && state != Data::StateGame::Playing) return Contact::None;
            return rule.contact;
        }
    return Contact::None;
}

void BallControl::OnTriggerEnter(engine::Collider* other) {
    InGameControl* ctrl = InGameControl::Instance;
    if (!ctrl || !other) return;
    switch (Route(other->tag(), ctrl->IsState())) {
        case Contact::None:
            return;
        case Contact::Door: {
            DoorItem* gate = GateOf(other);
            engine::Transform* opening = other->transform()->parent();
            if (!gate || !opening) {
                engine::Debug::LogWarning("BallControl: a \"Door\" collider outside a gate: " + other->DebugName());
                return;
            }
            // The grade has to be stored before IsPass, which picks the passed gate's sprite from
            // State.
            gate->State = ctrl->CheckPerfect(opening->localEulerAngles().z);
            gate->IsPass(true);
            ctrl->ReSelectcolor();
            ctrl->DropGlass();
            onDoorPassed.Invoke(gate);
            return;
        }
        case Contact::Wall: {
            DoorItem* gate = GateOf(other);
            // The revive puts back the speed of the moment (an endless phase runs faster than 1).
            if (RunSession* run = RunSession::Current) run->timeScaleHold = engine::Time::timeScale;
            // Must come after the hold above: reset first, a run at 1.25 would be held as 1.
            engine::Time::timeScale = 1.0f;
            ctrl->IsState(Data::StateGame::Continue);
            ctrl->DoorDie = gate;
            ctrl->DropWall();
            ctrl->diefever();
            if (gate) gate->IsPass(false);
            // Invoked even when no gate was found, so listeners must accept null here;
            // onDoorPassed always carries a gate.
            onWallHit.Invoke(gate);
            return;
        }
        case Contact::Gem: {
            ctrl->CreatePointGem();
            if (DoorItem* gate = GateOf(other)) gate->EatGem();
            else other->gameObject()->SetActive(false);  // a gem of a gem row
            return;
        }
        case Contact::EndDoor:
            ctrl->IsState(Data::StateGame::Win);
            ctrl->diefever();
            return;
        case Contact::Phase:
            ctrl->NextPhase();
            ctrl->RenderPhase();
            return;
        case Contact::Instanephase:
            ctrl->render4();
            // Only hands over the figures of the coming phase: with phasecount 2 at time scale
            // 1.25 the call gets 3 and 1.5. The time scale is not written here.
            ctrl->playamimphase(ctrl->phasecount + 1, engine::Time::timeScale + kPhaseSpeedStep);
            return;
        case Contact::WallEnd:
            ctrl->DropWallWin();
            return;
    }
}

engine::Coroutine BallControl::nextphase() { co_await engine::WaitForSeconds(1.0f); }
