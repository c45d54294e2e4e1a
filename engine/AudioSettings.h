// engine/AudioSettings.h — facts about the sound output that game code may read.
//
// outputSampleRate is the rate the mix is made at: the SDL backend opens its device at this rate
// (48 kHz), and the output spectrum (AudioListener.h) spans 0 .. outputSampleRate / 2 across its
// bins. Main thread only.
#pragma once

namespace engine {

class AudioSettings {
public:
    static constexpr int kDefaultOutputSampleRate = 48000;
    static inline int outputSampleRate = kDefaultOutputSampleRate;
};

}  // namespace engine
