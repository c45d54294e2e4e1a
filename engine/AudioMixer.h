// engine/AudioMixer.h — mixer groups and their exposed parameters.
//
// A source routed to a group (AudioSource::outputAudioMixerGroup) is shaped by the group's mixer.
// The one effect the game uses is a pitch shifter exposed as "Pitchmix": the sound keeps playing at
// the source's `pitch` × real time (tempo), while its key is shifted by pitch × Pitchmix. So
// Pitchmix = 1 / pitch plays a faster song in its own key, and Pitchmix = 1 (the default) is a
// plain speed-up. The SDL mixer renders this with SoundTouch; headless, only the value is kept.
//
// Parameters are floats by name; SetFloat/GetFloat are safe from any thread (the mixer thread
// reads them while the game sets them).
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace engine {

class AudioMixer {
public:
    explicit AudioMixer(std::string name = "Mixer") : name(std::move(name)) {}

    const std::string name;

    // Sets an exposed parameter. Always succeeds (any name may be exposed).
    bool SetFloat(std::string_view parameter, float value);
    // Reads a parameter; false (and `value` untouched) when it was never set.
    bool GetFloat(std::string_view parameter, float& value) const;
    // Back to the mixer's own value (as if never set).
    bool ClearFloat(std::string_view parameter);

private:
    mutable std::mutex mutex_;
    std::map<std::string, float, std::less<>> values_;
};

// A group of a mixer: what a source's output is routed to.
struct AudioMixerGroup {
    std::string name;
    std::shared_ptr<AudioMixer> audioMixer;
};

using AudioMixerGroupPtr = std::shared_ptr<AudioMixerGroup>;

// The pitch-shifter parameter the SDL mixer applies to sources routed through a mixer.
inline constexpr std::string_view kPitchmixParameter = "Pitchmix";

}  // namespace engine
