// play/GamePlayScene.h — the play scene "GamePlay", built in code.
//
// BuildGamePlayScene() makes the play root "GamePlayControl" with everything a run needs: the
// play controller (InGameControl) with its fields wired, the runner with the tube, the track
// markers and the ball, the gate template with its "Door" sphere in the opening and its "Wall"
// box, the gem rows, the end gate with its "EndDoor" trigger and the "WallEnd" behind it, the decoy
// end gate, the endless "Phase" gate and its "Instanephase" trigger, the play camera with the
// flying-sprite layer, and the play display (HUD) on its own canvas. Every number it uses is in
// play/PlayConfig.h.
//
// The pieces are public so tests can build just what they exercise. Each returns the component
// that drives the piece; the objects are made under `parent`.
#pragma once

#include "engine/Object.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

class Ball;
class CameraControl;
class DoorItem;
class PlayerControl;

namespace gameplayscene {

// The ball: the pivot (PlayerControl) under `runner` with one Ball view per ball of the table, the
// glow, the light effect, and the trigger body "BallCollider" (sphere, kinematic body) at the
// ball's place on the orbit. The views are hidden until ResetData shows the current one.
PlayerControl* BuildBallRig(engine::Transform* runner);
// One Ball view, hidden.
Ball* BuildBallView(engine::Transform* pivot, int index);
// The play camera "PlayCamera" (tagged "MainCamera") following `target` from PlayConfig's
// offset, with the flying-sprite layer "ParentPoint", its two target markers ("PosGem" for gems,
// "ComboTarget" for combo rewards) and the finish particles of a combo reward.
struct PlayCameraRig {
    CameraControl* control = nullptr;
    engine::Transform* layer = nullptr;
    engine::Transform* gemTarget = nullptr;
    engine::Transform* comboTarget = nullptr;
    engine::ParticleSystem* finishfx = nullptr;
};
PlayCameraRig BuildCamera(engine::Transform* parent, engine::Transform* target);
// Templates of the flying sprites: a picked-up gem (PointControl) and a combo reward
// (PointContr3, playing `finishfx` when it arrives).
engine::GameObject* BuildPointGem(engine::Transform* parent);
engine::Prefab ComboFxTemplate(engine::ParticleSystem* finishfx);

// The gate template (a prefab factory for InGameControl::Door): the gate "Door" with its turning
// part, the "Door" sphere on the opening's ring, the "Wall" box, glass, gem and effects.
engine::GameObject* BuildGate(engine::Transform* parent);

}  // namespace gameplayscene

// The scene builder registered as "GamePlay".
void BuildGamePlayScene();
