// console/testaudiomix.h — tries the "Pitchmix" key correction on a sound.
//
// When it starts, the audio source on its object plays at pitch 2 and the mixer's "Pitchmix" is
// set to 0.5 (the key is kept); each press of A sets "Pitchmix" to two thirds.
#pragma once

#include "engine/AudioMixer.h"
#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/Weak.h"

class testaudiomix : public engine::MonoBehaviour {
public:
    engine::Weak<engine::AudioSource> audio;
    engine::AudioMixerGroupPtr audiomix;

    void Start() override;
    void Update() override;

private:
    void SetPitchmix(float value);
};
