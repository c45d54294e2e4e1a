// play/Ball.h — the view of one ball of the ball table: mesh, glow, two trails, four effects.
//
// The play scene holds one Ball per ball index under the ball's pivot; PlayerControl shows the one
// of the current ball and calls the operations below. Nothing here decides anything about the
// run; it only shows it.
//
// The trail keeps its on-screen length at every song speed: a slower song (speed scale s below 1)
// gets a longer-lived trail with wider vertex spacing (TrailTimingFor). The custom trail takes the
// chosen trail's material and scrolls its texture backwards at a fifteenth of the forward speed;
// that scroll (OffsetY) carries on from run to run.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Weak.h"

namespace engine {
class Animation;
class Animator;
class GameObject;
class ParticleSystem;
class TrailRenderer;
class Transform;
}  // namespace engine

class Ball : public engine::MonoBehaviour {
public:
    // Lifetime and minimum vertex distance of the trail at the song's speed scale.
    struct TrailTiming {
        float lifetime;
        float minVertexDistance;
    };
    static TrailTiming TrailTimingFor(float speedScale);

    // ---- Scene fields ----
    engine::Weak<engine::ParticleSystem> DustBall;  // dust under the running ball
    engine::Weak<engine::ParticleSystem> Dropwall;  // burst when the ball hits a wall
    engine::Weak<engine::Transform> ballTranf;      // the mesh: rolls, hidden when the ball breaks
    engine::Weak<engine::Animation> DropGlass;      // on each gate passed
    engine::Weak<engine::Animation> DropGem;        // on each gem picked up
    engine::Weak<engine::GameObject> BallGlow;
    engine::Weak<engine::TrailRenderer> TrailDefault;
    engine::Weak<engine::TrailRenderer> TrailCustom;
    // ---- Run-time ----
    engine::Weak<engine::Animator> animglow;  // found on BallGlow at set-up; bool "fever"
    bool IsCustomTrail = false;
    float OffsetY = 0.0f;

    // Shows the view and picks its trail from the saved trail index (0: the default trail).
    void SetUp();
    // Turns the mesh about its own right axis, so it rolls forward whatever the tilt.
    void RotateBall(float degrees);
    // Shows or hides the mesh and the glow.
    void SetState(bool shown);
    void DustBallEf(bool on);
    void DropWallEf();
    // Both restart their animation from the start, also when it is still playing.
    void DropGlassEf();
    void DropGemEf();
    // Every frame while playing: trail timing and the custom trail's scroll.
    void TrailUpdate(float velocity);
};
