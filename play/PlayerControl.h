// play/PlayerControl.h — the ball in play: forward run, roll, touch steering and effect switches.
//
// The component sits on the ball's pivot (`Tranf` is its own transform): the pivot's z angle is
// the tilt that steering changes and that the play controller judges gates by. The pivot is a
// child of the runner (`TranfRun`), which carries it forward along +z. The play controller
// (InGameControl) decides everything and calls in:
//   BallRunner()  every frame in Playing: roll, steering, forward run
//   RunWhenWin()  every frame in Win: the pivot runs out past the end gate, and rolls
//   ResetData()   each run: the current ball's view, position zero, tilt 180
//   StartEffect / StopRun / FallWall / ContinueGame / DropGlassAnim / DropGemAnim   effects
//
// Steering: only touch 0 is read, and only its horizontal position: the finger's screen x at the
// bottom edge, 10 units in front of the main camera, scaled by `Senstivity` degrees per world
// unit. The tilt eases toward (tilt at touch-down + finger travel since touch-down) only on frames
// in which the finger moves, and never leaves MinRotate..MaxRotate.
//
// Forward run: the runner stands at velocity × RunSeconds along +z, RunSeconds being the seconds
// of the run so far on the play controller's song clock, which sets it before each BallRunner.
// Working from the clock (in double precision) rather than adding up frame steps keeps a long
// song's last gate on its note, and lets the clock follow the music.
//
// The ball is moved by script, so the trigger step sweeps every move. The jumps that are not
// motions (back to the start of a run, back half a second for a revive) must not sweep through
// the track: ResetData and ContinueGame ask for a fresh sweep start, taken in the next fixed step
// before the trigger step, once the play controller has put the runner where it belongs.
#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Vector3.h"
#include "engine/Weak.h"

namespace engine {
class GameObject;
class InputField;
class ParticleSystem;
class Slider;
class Text;
class Transform;
}  // namespace engine

class Ball;

class PlayerControl : public engine::MonoBehaviour {
public:
    // The steering step as a value: z eased toward target by t (limited to 0..1), then clamped.
    static float SteerTilt(float z, float target, float t, float minRotate, float maxRotate);
    // The text a tuning read-out shows for a value ("55", "0.5").
    static std::string ValueText(float value);

    // ---- Scene fields, in declared order ----
    engine::Weak<engine::Transform> Tranf;     // the pivot (this component's own transform)
    engine::Weak<engine::Transform> TranfRun;  // the runner
    float Speed = 1.0f;
    float OffsetY = 0.0f;                      // nothing reads it
    float Senstivity = 55.0f;                  // degrees per world unit; set from the store each run
    std::vector<engine::Weak<Ball>> Balls;     // one view per ball index
    float MinRotate = 110.0f;
    float MaxRotate = 250.0f;
    float OffsetR = 0.0f;                      // tilt at touch-down minus the finger's scaled x
    float SpeedLerp = 20.0f;
    engine::Vector3 StartPos;
    engine::Vector3 CurrentPos;
    engine::Weak<engine::ParticleSystem> Lighting;
    engine::Weak<Ball> BallCurrent;
    engine::Weak<engine::GameObject> GlowBall;
    engine::Weak<engine::Slider> SensitivitySL;
    engine::Weak<engine::Slider> SpeedLerpSL;
    engine::Weak<engine::Text> Sensitivitytxt;
    engine::Weak<engine::Text> SpeedLerptxt;
    engine::Weak<engine::InputField> SensitivityIP;
    engine::Weak<engine::InputField> SpeedLerpIP;
    double RunSeconds = 0.0;                   // song-clock seconds of the run (0 after each reset)

    // ---- Called by the play controller ----
    void BallRunner();
    void RunWhenWin();
    void StartEffect();
    void StopRun();
    void FallWall();
    void ResetData();
    void ContinueGame();
    void DropGlassAnim();
    void DropGemAnim();
    // Speed x 10 x the song's speed scale: the ball reaches a note's gate at the note's time.
    float GetVelocity() const;

    // ---- Steps ----
    void Rotate();
    void VerticalControl();
    void Run();
    // The runner to velocity × RunSeconds (z; x and y kept).
    void PlaceRunner();
    void HandleRotate(engine::Transform* transform, float target, float t);

    // ---- Tuning panel ----
    void OnChangedSLSensitivity();
    void OnChangedSLSpeedLerp();
    void OnChangedIPSensitivity();
    void OnChangedIPSpeedLerp();
    void Uploadvalue();

    void Awake() override;
    void FixedUpdate() override;

private:
    bool sweepRestartPending_ = false;
};
