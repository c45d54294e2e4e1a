// play/DoorItem.h — one gate of the track: a frame with an opening, tilted about the track axis.
//
// The ball passes through the opening (the "Door" sphere); touching the frame (the "Wall" box)
// ends the run. A gate stands (`Idle`) or swings (`Rotate`) between 137° and 223°. Gates are
// pooled by the play controller, which sets them up for a note and retires them once they are
// behind the ball; a gate object lives as long as the play root.
//
// The scene's gate template creates this component and wires its public fields; any left empty is
// skipped. The gate swings and tests for retiring only while it is `Active` and the run is in
// `Playing`.
// Main thread only.
#pragma once

#include "data/Data.h"
#include "engine/Behaviour.h"
#include "engine/Coroutine.h"
#include "engine/Vector3.h"
#include "engine/Weak.h"

#include <string>

namespace engine {
class Animation;
class BoxCollider;
class GameObject;
class ParticleSystem;
class SphereCollider;
class SpriteRenderer;
class Transform;
}  // namespace engine

class DoorItem : public engine::MonoBehaviour {
public:
    engine::Weak<engine::Transform> Tranf;       // the turning part; its local z angle is the tilt
    engine::Weak<engine::Transform> My_Tranf;    // the gate itself; its world z decides retiring
    Data::TypeDoor _isDoor = Data::TypeDoor::Idle;
    float SpeedRun = 60.0f;                      // swing speed, degrees per second of game time
    float IsLeft = 1.0f;                         // current swing direction
    float _isLeftConst = 1.0f;                   // side chosen at set-up
    engine::Vector3 Angle;                       // the turning part's euler angles
    engine::Weak<engine::SphereCollider> ColliderDoor;  // the opening, tag "Door"
    engine::Weak<engine::BoxCollider> ColliderWall;     // the wall, tag "Wall"
    engine::Weak<engine::ParticleSystem> DropGlassEf, DropGlasFxFever;
    engine::Weak<engine::GameObject> Glass;
    float _timeStart = 0.0f;                     // the gate's note time
    float _AngleStart = 180.0f;                  // tilt chosen at set-up
    engine::Weak<engine::Animation> GlowDoorFall;
    engine::Weak<engine::Animation> DoorAnim;
    bool Active = true;
    engine::Weak<engine::GameObject> Gem;        // the gem in the opening, tag "Gem"
    engine::Weak<engine::SpriteRenderer> GateSP;
    std::string gatespr;                         // the normal picture chosen at set-up
    std::string gatefever = "GateFever";         // the fever picture
    engine::Weak<engine::Transform> gate, circle;            // frame and ring: their scales size the gate
    engine::Weak<engine::Transform> smallgate, smallcircle;  // carry the scales of a small gate
    engine::Weak<engine::Transform> prvgate, prvcircle;      // carry the scales of a normal gate
    int State = 0;                               // grade of the pass: 2 Perfect, 3 Great
    int Id = 0;                                  // index of the gate's note
    bool showgem = false;
    float smallgatecount = 0.0f;                 // small-gate checks since it was last made small

    Data::TypeDoor IsDoor() const { return _isDoor; }
    void IsDoor(Data::TypeDoor value) { _isDoor = value; }
    float IsLeftConst() const { return _isLeftConst; }
    float TimeStart() const { return _timeStart; }
    float AngleStart() const { return _AngleStart; }
    // The current tilt (the turning part's z angle as set by the gate).
    float Tilt() const { return Angle.z; }

    void SetUp(int state, float AxisAngleZ, float isleft, float timestart, int id);
    void checksmallgate(float timeprev, float timecurrent, float timenext);
    bool IsSmall() const { return small_; }
    void SetfeverOn();
    void SetfeverOff();
    // The ball passed (true) or hit the wall (false). Either way the opening stops counting, so a
    // gate is passed at most once per set-up (or per revive, which turns both colliders back on).
    void IsPass(bool state);
    void ResetForCountinue(bool x);
    void EatGem();
    void SetState(int value) { State = value; }
    int GetId() const { return Id; }
    bool IsShowGem() const;
    void animshow1(float time);

    void Update() override;

private:
    engine::Coroutine ShowAfter(float time);
    void ApplyTilt();
    void ShowGem(bool show);
    bool small_ = false;
};
