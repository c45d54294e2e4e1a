/*
 * Runs a slow tick from Update that drives the menu's speaker, song list and exit prompt. Start
 * has to come before the first tick, since it supplies fMax for the band scan and the speaker's
 * rest size.
 */
#include "menus/AudioSourceGetSpectrumData.h"

#include "data/Data.h"
#include "engine/AudioListener.h"
#include "engine/AudioSettings.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/BackKey.h"
#include "menus/MenuHooks.h"
#include "menus/SpectrumRules.h"

float AudioSourceGetSpectrumData::BandVol(float fLow, float fHigh) const {
    return spectrumrules::BandVol(spectrum, fMax, fLow, fHigh);
}

void AudioSourceGetSpectrumData::Tick() {
    menuhooks::ScrollViewUpdate();
    transform()->Rotate({0.0f, 0.0f, x});

    // A change to nSamples takes effect at the next tick; zero or a negative count gives an empty
    // buffer.
    if (static_cast<int>(spectrum.size()) != nSamples) spectrum.assign(static_cast<std::size_t>(nSamples > 0 ? nSamples : 0), 0.0f);
    engine::AudioListener::GetOutputSpectrum(spectrum, 0);
    const spectrumrules::Loudest loudest =
        spectrumrules::Scan(spectrum, fMax, {samplesLength, fidelity, minFreq, maxFreq});
    freq = loudest.freq;
    vol = loudest.vol;

    if (speaker) {
        // At rest size 1, excursion 0.5 and volume 0.4, the scale moves between 1 and 1.2.
        const float s = spectrumrules::SpeakerScale(DefaultScale, excursion, vol, engine::Time::time, freq);
        speaker->localScale = {s, s, DefaultScale};
    }

    // A press of back that closed a pop-up is not also a request to leave.
    if (engine::Input::GetKey(engine::KeyCode::Escape) && !engine::BackKey::PressTaken())
        menuhooks::ShowPopup(Data::PanelExitGame);
    // Counted from now: a tick due at 0.3 that runs at 0.5 sets the next to 0.8, so a long frame
    // causes no burst.
    nextActionTime = static_cast<float>(engine::Time::time) + period;
}

void AudioSourceGetSpectrumData::Start() {
    spectrum.assign(static_cast<std::size_t>(nSamples > 0 ? nSamples : 0), 0.0f);
    fMax = static_cast<float>(engine::AudioSettings::outputSampleRate / 2);
    if (speaker) DefaultScale = speaker->localScale.x;
}

void AudioSourceGetSpectrumData::Update() {
    if (engine::Time::time > nextActionTime) Tick();
}
