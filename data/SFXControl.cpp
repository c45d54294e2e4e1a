/*
 * Builds the game's short sounds from sine tones and plays them through one audio source.
 * LoadBuiltInClips walks a table that ties each clip field to its notes and gain, and has
 * Synthesize render the fields that are still empty. PlayOnce then starts a clip on SFXaudio, so
 * the clips must be loaded or assigned beforehand to be heard.
 */
#include "data/SFXControl.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Debug.h"

namespace {

constexpr int kRate = 44100;

}  // namespace

namespace sfx {

std::shared_ptr<engine::AudioClip> Synthesize(const char* name, const std::vector<Tone>& notes, float gain) {
    float total = 0.0f;
    // The clip lasts until the latest note end, not the sum of the lengths: RankDtoA ends at 0.15
    // + 0.3 = 0.45 s.
    for (const Tone& n : notes) total = std::max(total, n.startSeconds + n.seconds);
    std::vector<float> samples(static_cast<std::size_t>(std::ceil(total * kRate)), 0.0f);
    for (const Tone& n : notes) {
        const auto first = static_cast<std::size_t>(n.startSeconds * kRate);
        const auto count = static_cast<std::size_t>(n.seconds * kRate);
        double phase = 0.0;
        // Start and length are cut to whole samples separately from the buffer size, so the second
        // test keeps rounding from writing past the end. A note too short for one sample skips the
        // loop, which also avoids dividing by zero seconds.
        for (std::size_t i = 0; i < count && first + i < samples.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double progress = t / n.seconds;
            const double hz = n.fromHz + (n.toHz - n.fromHz) * progress;
            // Phase is summed step by step because the pitch changes during the note. Using sin(2
            // * pi * hz * t) instead would make a 440 to 880 glide end near 1320 Hz.
            phase += 2.0 * std::numbers::pi * hz / kRate;
            // A 3 ms ramp, about 132 samples, starts the note from silence and avoids a click.
            const double attack = std::min(1.0, t / 0.003);
            // The fade follows the note's own length: at its end the level is exp(-5), about 0.7
            // percent.
            const double decay = std::exp(-5.0 * progress);
            // Adding rather than assigning lets overlapping notes mix, as in the fever chords.
            samples[first + i] += static_cast<float>(gain * attack * decay * std::sin(phase));
        }
    }
    for (float& s : samples) s = std::clamp(s, -1.0f, 1.0f);
    engine::AudioClipResult made = engine::AudioClip::FromSamples(name, 1, kRate, std::move(samples));
    if (!made) engine::Debug::LogError(std::string("SFXControl: cannot make the clip ") + name + ": " + made.error);
    return made.clip;
}

}  // namespace sfx

void SFXControl::PlayOnce(const Clip& clip) {
    // An empty clip returns before the source is checked, so it does not use up the single
    // warning.
    if (!clip) return;
    if (engine::AudioSource* source = SFXaudio) {
        source->PlayOneShot(clip);
    } else if (!warnedNoSource_) {
        warnedNoSource_ = true;
        engine::Debug::LogWarning("SFXControl: no sound-effect source is set; sound effects are silent");
    }
}

void SFXControl::LoadBuiltInClips() {
    struct Entry {
        Clip SFXControl::*field;
        const char* name;
        std::vector<sfx::Tone> notes;
        float gain;
    };
    // The size must match the number of rows: a missing row would leave a null field pointer that
    // the loop below dereferences.
    const std::array<Entry, 17> entries{{
        {&SFXControl::Clicknothank, "Clicknothank", {{700, 500, 0.05f, 0}}, 0.5f},
        {&SFXControl::Clickanysong, "Clickanysong", {{1200, 1100, 0.04f, 0}}, 0.5f},
        {&SFXControl::ClickHome, "ClickHome", {{900, 800, 0.05f, 0}}, 0.5f},
        {&SFXControl::ClickReplay, "ClickReplay", {{600, 900, 0.08f, 0}}, 0.5f},
        {&SFXControl::ClickDiamon, "ClickDiamon", {{1500, 2000, 0.08f, 0}}, 0.4f},
        {&SFXControl::Great, "Great", {{880, 880, 0.12f, 0}}, 0.4f},
        {&SFXControl::GreatFever, "GreatFever", {{880, 880, 0.12f, 0}, {1320, 1320, 0.12f, 0}}, 0.3f},
        {&SFXControl::Perfect, "Perfect", {{1320, 1320, 0.15f, 0}}, 0.4f},
        {&SFXControl::PerfectFever, "PerfectFever", {{1320, 1320, 0.15f, 0}, {1760, 1760, 0.15f, 0}}, 0.3f},
        {&SFXControl::RankF, "RankF", {{440, 220, 0.5f, 0}}, 0.4f},
        {&SFXControl::RankDtoA, "RankDtoA", {{523, 523, 0.2f, 0}, {659, 659, 0.3f, 0.15f}}, 0.35f},
        {&SFXControl::RankS, "RankS", {{523, 523, 0.2f, 0}, {659, 659, 0.2f, 0.15f}, {784, 784, 0.35f, 0.3f}}, 0.3f},
        {&SFXControl::RankSSS,
         "RankSSS",
         {{523, 523, 0.2f, 0}, {659, 659, 0.2f, 0.12f}, {784, 784, 0.2f, 0.24f}, {1047, 1047, 0.5f, 0.36f}},
         0.3f},
        {&SFXControl::UnlockSongads, "UnlockSongads", {{660, 990, 0.25f, 0}}, 0.4f},
        {&SFXControl::UnlocksongDiamon, "UnlocksongDiamon", {{990, 1480, 0.25f, 0}, {1980, 1980, 0.2f, 0.1f}}, 0.3f},
        {&SFXControl::UnlockAchievement, "UnlockAchievement", {{784, 784, 0.2f, 0}, {1175, 1175, 0.4f, 0.15f}}, 0.35f},
        {&SFXControl::Playsong, "Playsong", {{440, 880, 0.3f, 0}}, 0.4f},
    }};
    for (const Entry& e : entries) {
        Clip& clip = this->*e.field;
        // Clips assigned earlier are kept, and calling this again retries only those still null.
        if (clip) continue;
        clip = sfx::Synthesize(e.name, e.notes, e.gain);
    }
}
