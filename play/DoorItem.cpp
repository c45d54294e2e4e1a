#include "play/DoorItem.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "play/InGameControl.h"
#include "play/TrackRules.h"

using engine::Random;

namespace {

void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

void CopyScale(engine::Transform* to, engine::Transform* from) {
    if (to && from) to->localScale = from->localScale;
}

}  // namespace

void DoorItem::SetUp(int state, float AxisAngleZ, float isleft, float timestart, int id) {
    Id = id;
    showgem = false;
    IsLeft = _isLeftConst = isleft;

    const engine::Vector3 current = Tranf ? Tranf->localEulerAngles() : engine::Vector3{};
    Angle = engine::Vector3{current.x, current.y, AxisAngleZ};
    _AngleStart = AxisAngleZ;
    ApplyTilt();

    Active = true;
    IsDoor(static_cast<Data::TypeDoor>(state));
    gameObject()->SetActive(true);
    if (DoorAnim) {
        DoorAnim->Stop();  // a reused gate plays its appear animation from the start
        DoorAnim->Play();
    }
    _timeStart = timestart;

    ResetForCountinue(true);
    Show(Glass, true);

    gatespr = InGameControl::Instance ? InGameControl::Instance->GetGate() : gatespr;
    if (GateSP) GateSP->sprite = gatespr;

    CopyScale(gate, prvgate);
    CopyScale(circle, prvcircle);
    small_ = false;

    if (InGameControl::Instance && InGameControl::Instance->isfever())
        SetfeverOn();
    else
        SetfeverOff();
}

void DoorItem::checksmallgate(float timeprev, float timecurrent, float timenext) {
    smallgatecount += 1.0f;
    // The random number is drawn only once the gaps and the count allow a small gate, so gates
    // that cannot turn small leave the game's random sequence alone.
    if (!playrules::TurnsSmall(timeprev, timecurrent, timenext, smallgatecount, 0)) return;
    if (!playrules::TurnsSmall(timeprev, timecurrent, timenext, smallgatecount, Random::Range(0, 10))) return;
    CopyScale(gate, smallgate);
    CopyScale(circle, smallcircle);
    smallgatecount = 0.0f;
    small_ = true;
}

void DoorItem::ShowGem(bool show) { Show(Gem, show); }

void DoorItem::SetfeverOn() {
    ShowGem(playrules::FeverGemShows(Random::Range(0, 30)));
    if (GateSP) GateSP->sprite = gatefever;
}

void DoorItem::SetfeverOff() {
    if (GateSP) GateSP->sprite = gatespr;
    if (Gem && Gem->activeSelf) Gem->SetActive(false);
}

void DoorItem::IsPass(bool state) {
    // A hit gate keeps only its wall. A passed gate keeps neither: its wall must not end the run
    // once the ball is through, and its opening must not count the same gate again when the ball
    // swings back into it while still crossing the gate.
    if (ColliderDoor) ColliderDoor->SetEnabled(false);
    if (ColliderWall) ColliderWall->SetEnabled(!state);
    if (!state) return;
    if (GateSP && InGameControl::Instance) GateSP->sprite = InGameControl::Instance->GetGate(State);
    Show(Glass, false);
    if (GlowDoorFall) {
        GlowDoorFall->Stop();
        GlowDoorFall->Play();
    }
    const bool fever = InGameControl::Instance && InGameControl::Instance->isfever();
    if (engine::ParticleSystem* fx = fever ? DropGlasFxFever.get() : DropGlassEf.get()) fx->Play();
}

void DoorItem::ResetForCountinue(bool x) {
    if (ColliderDoor) ColliderDoor->SetEnabled(x);
    if (ColliderWall) ColliderWall->SetEnabled(x);
}

void DoorItem::EatGem() { ShowGem(false); }

bool DoorItem::IsShowGem() const { return playrules::FeverGemShows(Random::Range(0, 30)); }

void DoorItem::animshow1(float time) { StartCoroutine(ShowAfter(time)); }

engine::Coroutine DoorItem::ShowAfter(float time) {
    co_await engine::WaitForSeconds(time);
    if (DoorAnim) DoorAnim->Play();
}

void DoorItem::ApplyTilt() {
    if (Tranf) Tranf->SetLocalEulerAngles(Angle);
}

void DoorItem::Update() {
    InGameControl* control = InGameControl::Instance;
    if (!Active || !control || control->IsState() != Data::StateGame::Playing) return;

    if (IsDoor() == Data::TypeDoor::Rotate) {
        const playrules::Swing s = playrules::SwingStep(Angle.z, IsLeft, SpeedRun, engine::Time::deltaTime);
        Angle.z = s.tilt;
        IsLeft = s.direction;
        ApplyTilt();
    }

    const engine::Transform* self = My_Tranf ? My_Tranf.get() : transform();
    if (self->position().z <= control->GetPosUnAtive()) {
        Active = false;
        control->HandleDoorUnAtv(this);
    }
}
