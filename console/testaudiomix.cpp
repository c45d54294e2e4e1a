/*
 * Pairs a doubled playback pitch with a mixer parameter that offsets it, then lets a key press
 * change the parameter alone.
 */
#include "console/testaudiomix.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"

void testaudiomix::Start() {
    audio = gameObject()->GetComponent<engine::AudioSource>();
    if (engine::AudioSource* source = audio.get()) source->pitch = 2.0f;
    else engine::Debug::LogWarning("testaudiomix: no audio source on " + gameObject()->name);
    // 0.5 is the inverse of the pitch 2 set above: 2 * 0.5 = 1.
    SetPitchmix(0.5f);
}

void testaudiomix::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::A)) SetPitchmix(0.6666667f);
}

void testaudiomix::SetPitchmix(float value) {
    if (audiomix && audiomix->audioMixer) audiomix->audioMixer->SetFloat(engine::kPitchmixParameter, value);
}
