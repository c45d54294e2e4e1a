/*
 * Turns finger travel into the pivot's tilt and the song clock into the runner's z, and passes run
 * events on to the current ball and its effects. BallRunner rolls, steers, then places the runner,
 * computing its position afresh from RunSeconds rather than moving it by a step. ResetData chooses
 * BallCurrent, which the other steps and events use, so it has to come first in a run. The tuning
 * handlers change Senstivity and SpeedLerp directly, and steering picks the new values up on its
 * next moved touch.
 */
#include "play/PlayerControl.h"

#include <charconv>
#include <optional>
#include <string>
#include <system_error>

#include "data/database.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Mathf.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "play/Ball.h"
#include "play/PlayConfig.h"

namespace {

// The finger is read this far in front of the camera.
constexpr float kFingerDepth = 10.0f;

float SpeedScale() { return database::Instance ? database::Instance->bmpscale : 1.0f; }

// A number typed into a tuning field. Anything else, "nan" and "inf" included, is refused.
bool ParseValue(const std::string& text, float& out) {
    const std::optional<float> value = engine::text::ParseFloat(text, {.blanks = true, .plusSign = true});
    // Written only on success, so a refused entry leaves the caller's setting as it was.
    if (value) out = *value;
    return value.has_value();
}

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->text = value;
}

void SetField(engine::InputField* field, const std::string& value) {
    if (field) field->SetTextWithoutNotify(value);
}

// Set without notifying, as for the field above: slider and field handlers each update the other,
// and a notifying write could set them calling back and forth.
void SetSlider(engine::Slider* slider, float value) {
    if (slider) slider->SetValueWithoutNotify(value);
}

}  // namespace

float PlayerControl::SteerTilt(float z, float target, float t, float minRotate, float maxRotate) {
    // The clamp comes after the easing, so a target beyond the bounds still pulls at full
    // strength: from 180 toward 300 at t 0.75 gives 270, cut to 250. The default bounds also keep
    // clear of the 0/360 wrap, which a plain Lerp would cross the long way round.
    return engine::Mathf::Clamp(engine::Mathf::Lerp(z, target, t), minRotate, maxRotate);
}

std::string PlayerControl::ValueText(float value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the string is cut at the end it returns.
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

void PlayerControl::Awake() {
    if (!Tranf) Tranf = transform();
}

void PlayerControl::FixedUpdate() {
    if (!sweepRestartPending_) return;
    sweepRestartPending_ = false;
    for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>(true)) body->ResetSweep();
}

float PlayerControl::GetVelocity() const { return Speed * 10.0f * SpeedScale(); }

// ---- Frame steps -------------------------------------------------------------------------------

void PlayerControl::BallRunner() {
    Rotate();
    VerticalControl();
    Run();
}

// Moves the pivot, not the runner, so the pivot's local position stays off zero until the next
// ResetData.
void PlayerControl::RunWhenWin() {
    // No speed scale here: the run-out after the end gate looks the same for every song.
    if (Tranf) Tranf->Translate(engine::Vector3::forward * (Speed * 10.0f * engine::Time::deltaTime));
    Rotate();
}

void PlayerControl::Rotate() {
    // deltaTime is already scaled; the roll counts the time scale a second time on purpose, so a
    // faster endless phase spins the mesh faster than it runs.
    if (BallCurrent)
        BallCurrent->RotateBall(Speed * 6.0f * engine::Time::deltaTime * engine::Time::timeScale);
}

void PlayerControl::VerticalControl() {
    if (engine::Input::touchCount() <= 0 || !Tranf) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase != engine::TouchPhase::Began && touch.phase != engine::TouchPhase::Moved) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    // Only the horizontal travel steers: the finger is read at the bottom edge of the screen.
    const engine::Vector3 point =
        camera->ScreenToWorldPoint({touch.position.x, 0.0f, kFingerDepth}) * Senstivity;
    if (touch.phase == engine::TouchPhase::Began) {
        StartPos = point;
        // Stores the tilt relative to the finger, so touching down never makes the ball jump. Tilt
        // 200 with a scaled x of 30 gives 170; moving to 40 then aims at 210, and a 0.016 s frame
        // at SpeedLerp 20 eases by 0.32, to 203.2.
        OffsetR = Tranf->localEulerAngles().z - StartPos.x;
    } else {
        CurrentPos = point;
        HandleRotate(Tranf, OffsetR + CurrentPos.x, SpeedLerp * engine::Time::deltaTime);
    }
}

void PlayerControl::HandleRotate(engine::Transform* target, float angle, float t) {
    if (!target) return;
    const engine::Vector3 euler = target->localEulerAngles();
    target->SetLocalEulerAngles({euler.x, euler.y, SteerTilt(euler.z, angle, t, MinRotate, MaxRotate)});
}

void PlayerControl::Run() {
    PlaceRunner();
    if (BallCurrent) BallCurrent->TrailUpdate(GetVelocity());
}

void PlayerControl::PlaceRunner() {
    if (!TranfRun) return;
    engine::Vector3 p = TranfRun->position();
    // The velocity multiplies the whole elapsed time, so it has to stay constant during a run:
    // going from 15 to 16 at 60 s would shift the runner 60 units at once.
    p.z = static_cast<float>(static_cast<double>(GetVelocity()) * RunSeconds);
    TranfRun->SetPosition(p);
}

// ---- Run events --------------------------------------------------------------------------------

void PlayerControl::ResetData() {
    // Replaces any sensitivity set on the tuning panel; SpeedLerp is kept from run to run.
    if (database* data = database::Instance) Senstivity = static_cast<float>(data->sensitive_control);
    // Only the clock goes back here; the runner itself moves at the next PlaceRunner.
    RunSeconds = 0.0;

    // Hide the old ball before BallCurrent is pointed at another one, as the saved choice may have
    // changed since the last run.
    if (BallCurrent) BallCurrent->gameObject()->SetActive(false);
    int index = database::Instance ? database::Instance->dataConfig.CharacterCurrent : 0;
    if (index < 0 || index >= static_cast<int>(Balls.size()) || !Balls[static_cast<std::size_t>(index)]) {
        // Index 0 is already the fallback, so an empty first slot gives no warning.
        if (index != 0)
            engine::Debug::LogWarning("PlayerControl: saved ball " + std::to_string(index) +
                                      " has no view; the first ball is shown");
        index = 0;
    }
    BallCurrent = Balls.empty() ? nullptr : Balls[static_cast<std::size_t>(index)].get();
    if (BallCurrent) BallCurrent->SetUp();

    if (Tranf) {
        Tranf->localPosition = engine::Vector3::zero;
        Tranf->SetLocalEulerAngles({0.0f, 0.0f, PlayConfig::kStartTilt});
    }
    if (GlowBall) GlowBall->SetActive(true);
    sweepRestartPending_ = true;
}

void PlayerControl::StartEffect() {
    if (BallCurrent) BallCurrent->DustBallEf(true);
    if (Lighting) Lighting->Play();
}

void PlayerControl::StopRun() {
    if (BallCurrent) BallCurrent->DustBallEf(false);
    if (Lighting) Lighting->Stop();
}

// Unlike StopRun, this also switches off the ball's state and its glow. ContinueGame brings those
// two back, but dust and Lighting return only through StartEffect.
void PlayerControl::FallWall() {
    if (BallCurrent) {
        BallCurrent->SetState(false);
        BallCurrent->DropWallEf();
        BallCurrent->DustBallEf(false);
    }
    if (GlowBall) GlowBall->SetActive(false);
    if (Lighting) Lighting->Stop();
}

void PlayerControl::ContinueGame() {
    if (BallCurrent) BallCurrent->SetState(true);
    if (GlowBall) GlowBall->SetActive(true);
    sweepRestartPending_ = true;
}

void PlayerControl::DropGlassAnim() {
    if (BallCurrent) BallCurrent->DropGlassEf();
}

void PlayerControl::DropGemAnim() {
    if (BallCurrent) BallCurrent->DropGemEf();
}

// ---- Tuning panel ------------------------------------------------------------------------------

void PlayerControl::OnChangedSLSensitivity() {
    if (!SensitivitySL) return;
    Senstivity = SensitivitySL->value();
    const std::string text = ValueText(Senstivity);
    SetText(Sensitivitytxt, text);
    SetField(SensitivityIP, text);
}

void PlayerControl::OnChangedSLSpeedLerp() {
    if (!SpeedLerpSL) return;
    SpeedLerp = SpeedLerpSL->value();
    const std::string text = ValueText(SpeedLerp);
    SetText(SpeedLerptxt, text);
    SetField(SpeedLerpIP, text);
}

void PlayerControl::OnChangedIPSensitivity() {
    // A refused entry returns before any widget is touched, so slider and read-out go on showing
    // the value in force.
    if (!SensitivityIP || !ParseValue(SensitivityIP->text(), Senstivity)) return;
    SetSlider(SensitivitySL, Senstivity);
    SetText(Sensitivitytxt, ValueText(Senstivity));
}

void PlayerControl::OnChangedIPSpeedLerp() {
    if (!SpeedLerpIP || !ParseValue(SpeedLerpIP->text(), SpeedLerp)) return;
    SetSlider(SpeedLerpSL, SpeedLerp);
    SetText(SpeedLerptxt, ValueText(SpeedLerp));
}

// Copies the two settings out to all six widgets and changes neither setting.
void PlayerControl::Uploadvalue() {
    const std::string sensitivity = ValueText(Senstivity);
    const std::string lerp = ValueText(SpeedLerp);
    SetSlider(SensitivitySL, Senstivity);
    SetSlider(SpeedLerpSL, SpeedLerp);
    SetText(Sensitivitytxt, sensitivity);
    SetText(SpeedLerptxt, lerp);
    SetField(SensitivityIP, sensitivity);
    SetField(SpeedLerpIP, lerp);
}
