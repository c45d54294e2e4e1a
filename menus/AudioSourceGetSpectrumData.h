// menus/AudioSourceGetSpectrumData.h — the menu's speaker that pulses with the music, and the
// menu's two slow duties.
//
// Every `period` seconds of engine time (a tick):
//   1. the song list's menu bar is put back in place (ControllMenu.ScrollViewUpdate)
//   2. the object turns by `x` degrees about z
//   3. the output spectrum is read once, and the loudest band between minFreq and
//      minFreq + fidelity × samplesLength gives `freq` and `vol` (SpectrumRules.h)
//   4. the speaker's x and y scale = DefaultScale + excursion × vol × |sin(t × freq)|; z stays
//      DefaultScale (silence leaves it at rest)
//   5. while the back key (Escape) is held, the exit prompt shows ("PanelExitGame")
// Start sizes the spectrum buffer, takes fMax = output sample rate / 2 and the speaker's rest size.
#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Weak.h"

namespace engine {
class Transform;
}

class AudioSourceGetSpectrumData : public engine::MonoBehaviour {
public:
    // ---- Fields, with their construction values ---------------------------------------------
    std::vector<float> spectrum;
    int nSamples = 128;
    float fMax = 0.0f;
    engine::Weak<engine::Transform> speaker;
    float excursion = 0.5f;
    int samplesLength = 100;
    float fidelity = 3.0f;
    float minFreq = 1.0f;
    float maxFreq = 300.0f;
    bool debugExtra = false;
    float x = 0.0f;  // degrees the object turns per tick
    float freq = 0.0f;
    float vol = 0.0f;
    float DefaultScale = 1.0f;
    float nextActionTime = 0.0f;
    float period = 0.3f;

    // The volume of the band fLow..fHigh in the spectrum read this tick.
    float BandVol(float fLow, float fHigh) const;
    // One tick (what Update runs when one is due).
    void Tick();

    void Start() override;
    void Update() override;
};
